// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dignities/dignity_rows.h"

#include <cmath>

#include "core/basic/numeric.h"
#include "core/values/chart_points.h"

namespace zn {

namespace {

// Turns a longitude into the holders of its dignity rows. DignityPositionOf first reduces the
// longitude to table indices: sign, opposite sign, element, degree and decan. DignityHoldersAt and
// DignityHolderOfRow then read the rulership, triplicity and degree records at those indices, and
// the almuten type selects the byte. DignityCandidates runs over the same bytes for the whole
// zodiac. Index 0 stays unused, because signs, elements and degrees count from 1.
constexpr int kLastScoredPoint = 50;

std::size_t RowAt(int index)
{
    return static_cast<std::size_t>(index);
}

int TermByte(const AlmutenType& type)
{
    return type.TermScheme == 0 ? 0 : type.TermScheme == 1 ? 1 : 2;
}

int TriplicityByte(int role, const AlmutenType& type)
{
    // Each role owns three consecutive bytes, one per scheme: role 2 with scheme 1 reads byte 4. A
    // scheme outside 0..2 would run into another role's bytes.
    return (role - 1) * 3 + type.TriplicityScheme;
}

} // namespace

DignityPosition DignityPositionOf(double longitude, int degreeOffset)
{
    DignityPosition p;
    p.sign = DignitySign(longitude, degreeOffset);
    // Six signs on, kept in 1..12: sign 1 gives 7, sign 7 gives 1.
    p.opposite = (p.sign + 5) % 12 + 1;
    p.element = DignityElement(p.sign);
    p.degree = DignityDegreeNumber(longitude);
    // Only the first degree of a sign moves, to the last of the sign before: 31 becomes 30, and 1
    // wraps to 360.
    if (degreeOffset == 1 && (p.degree - 1) % 30 == 0)
        p.degree = (p.degree + 358) % 360 + 1;
    p.decan = DignityDecan(longitude, degreeOffset);
    return p;
}

bool IsDayChart(const CalcChartSlot& chart)
{
    return ModReal(chart.Longitude[ptSun] - chart.Longitude[ptAscendant], 360) > 180;
}

DignityHolderRow DignityHoldersAt(const DignityTables& tables, double longitude,
                                  const AlmutenType& type, bool dayChart)
{
    const DignityPosition p = DignityPositionOf(longitude, type.DegreeOffset);
    const SignRulerBytes& sign = tables.rulers.sign[RowAt(p.sign)];
    const SignRulerBytes& opposite = tables.rulers.sign[RowAt(p.opposite)];
    const TriplicityRecord& trip = tables.triplicities[RowAt(p.element)];
    const int inSect = dayChart ? 1 : 2;
    const int outSect = dayChart ? 2 : 1;
    DignityHolderRow h{};
    h[1] = sign[0];
    h[2] = sign[2];
    h[3] = trip[RowAt(TriplicityByte(inSect, type))];
    h[4] = trip[RowAt(TriplicityByte(outSect, type))];
    h[5] = trip[RowAt(TriplicityByte(3, type))];
    h[6] = tables.degrees[RowAt(p.degree)][RowAt(TermByte(type))];
    // Decans 1..3 take bytes 6..8 of the sign record.
    h[7] = sign[RowAt(5 + p.decan)];
    h[8] = opposite[0];
    h[9] = opposite[2];
    return h;
}

// Reads the same bytes as DignityHoldersAt, so the two must change together. Rows outside the
// reception set give 0, the value for no holder.
int DignityHolderOfRow(const DignityTables& tables, double longitude, const AlmutenType& type,
                       bool dayChart, int row)
{
    const DignityPosition p = DignityPositionOf(longitude, type.DegreeOffset);
    const SignRulerBytes& sign = tables.rulers.sign[RowAt(p.sign)];
    switch (row) {
    case 1:
        return sign[0];
    case 2:
        return sign[2];
    case 3:
        return tables.triplicities[RowAt(p.element)][RowAt(TriplicityByte(dayChart ? 1 : 2, type))];
    case 6:
        return tables.degrees[RowAt(p.degree)][RowAt(TermByte(type))];
    case 7:
        return sign[RowAt(5 + p.decan)];
    default:
        return 0;
    }
}

std::array<bool, 51> DignityCandidates(const DignityTables& tables, const AlmutenType& type)
{
    // Detriment and fall need no pass of their own: they are bytes 0 and 2 of the opposite sign,
    // and the loop visits all twelve signs.
    std::array<bool, 51> c{};
    auto mark = [&c](int point) {
        if (point >= 1 && point <= kLastScoredPoint)
            c[RowAt(point)] = true;
    };
    for (int s = 1; s <= 12; ++s)
        for (int b : {0, 2, 6, 7, 8})
            mark(tables.rulers.sign[RowAt(s)][RowAt(b)]);
    for (int e = 1; e <= 4; ++e)
        for (int role = 1; role <= 3; ++role)
            mark(tables.triplicities[RowAt(e)][RowAt(TriplicityByte(role, type))]);
    for (int d = 1; d <= 360; ++d)
        mark(tables.degrees[RowAt(d)][RowAt(TermByte(type))]);
    // Cleared last, since the loops above may have marked the nodes.
    c[RowAt(ptNorthNode)] = false;
    c[RowAt(ptSouthNode)] = false;
    return c;
}

} // namespace zn
