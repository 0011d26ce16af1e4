// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/chart/chart_rotation.h"

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// What was found last for one side: the base chart, the code and its position.
struct RememberedBase {
    bool valid = false;
    ChartDetails details;
    int code = 0;
    double position = 0;
};
// One memory per side, so that turned and reference charts with different bases or codes do not
// push each other out on every call.
RememberedBase g_turned, g_reference;
int g_calculations = 0;

// The position of `code` in the slot's chart, or in its base chart when the
// chart is derived and the option asks for it.
double PositionOf(int slotNumber, int code, bool useRadixPoint, RememberedBase& memory,
                  const CalcSettings& options)
{
    const CalcChartSlot& slot = ChartSlot(slotNumber);
    if (!useRadixPoint || IsRadixChartKind(slot.Chart.ChartClass, slot.Chart.ChartType))
        return PointOrCuspLongitude(slot, code);
    if (memory.valid && memory.code == code &&
        SameChartMoment(memory.details, slot.Chart.BaseDetails))
        return memory.position;

    // Only the details are exchanged; zodiac, house system and the other fields of the record stay
    // those of the derived chart.
    ChartRecord record = slot.Chart;
    record.Details = slot.Chart.BaseDetails;
    TempChartSlot temp("ChartRotationAngle");
    // Without a temporary slot the derived chart itself is measured. Nothing is remembered then,
    // so the next call tries the base chart again.
    if (!temp)
        return PointOrCuspLongitude(slot, code);
    CalcRadixChart(record, "", EventList{}, "", 0, temp.number(), options);
    ++g_calculations;
    memory.valid = true;
    memory.details = slot.Chart.BaseDetails;
    memory.code = code;
    // Copied out now, because temp goes out of scope on return.
    memory.position = PointOrCuspLongitude(temp.slot(), code);
    return memory.position;
}

} // namespace

double ChartRotationAngle(int referenceSlot, int turnedSlot, int rotationType,
                          const RotationSettings& settings, const CalcSettings& options)
{
    if (rotationType != kRotateBySign && rotationType != kRotateExact)
        return 0;
    const int referenceCode = referenceSlot == turnedSlot ? settings.point : settings.point2;
    const double turned =
        PositionOf(turnedSlot, settings.point, settings.useRadixPoint, g_turned, options);
    const double reference =
        PositionOf(referenceSlot, referenceCode, settings.useRadixPoint, g_reference, options);
    // Adding 12 keeps the remainder from going negative, as % keeps the sign of its left side: a
    // turned point in sign 2 against a reference in sign 11 gives -9 + 12 = 3, so 90 degrees.
    if (rotationType == kRotateBySign)
        return ModReal(((SignOfLongitude(turned) - SignOfLongitude(reference) + 12) % 12) * 30.0,
                       360);
    // For example 10 against 350 gives -340, which ModReal brings to 20.
    return ModReal(turned - reference, 360);
}

int RotationBaseCalculations()
{
    return g_calculations;
}

void ResetChartRotation()
{
    g_turned = {};
    g_reference = {};
    g_calculations = 0;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 15, ChartRotation, ResetChartRotation);

// The comparison is exact, without tolerance, so the smallest change of place or zone makes
// PositionOf calculate the base chart again.
bool SameChartMoment(const ChartDetails& a, const ChartDetails& b)
{
    const DateTimeRecord& x = a.DateTime;
    const DateTimeRecord& y = b.DateTime;
    return x.year == y.year && x.month == y.month && x.day == y.day && x.hour == y.hour &&
           x.minute == y.minute && x.second == y.second && a.Zone.hours == b.Zone.hours &&
           a.Longitude == b.Longitude && a.Latitude == b.Latitude;
}

} // namespace zn
