// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "calc/aspects/aspect_set.h"

namespace zn {

// One cell of an aspect matrix: the aspect (record position, 0 none) between
// the row point and the column point, arc = column longitude - row longitude
// in [0, 360), the signed and allowed orbs and the applying flag (-1/0).
struct AspectCell {
    std::int16_t aspect = 0;
    double arc = 0;
    double signedOrb = 0;
    double allowedOrb = 0;
    std::int16_t applying = 0;
};

// Cells (row, column) for points 1..size; a new matrix is all zero.
class AspectMatrix {
  public:
    void Resize(int size)
    {
        size_ = size, cells_.assign(static_cast<std::size_t>(size * size), {});
    }
    int Size() const { return size_; }
    AspectCell& operator()(int row, int column) { return cells_.at(Index(row, column)); }
    const AspectCell& operator()(int row, int column) const
    {
        return cells_.at(Index(row, column));
    }

  private:
    std::size_t Index(int row, int column) const
    {
        if (row < 1 || column < 1 || row > size_ || column > size_)
            return cells_.size(); // out of range: at() throws
        return static_cast<std::size_t>((row - 1) * size_ + (column - 1));
    }
    int size_ = 0;
    std::vector<AspectCell> cells_;
};

// The orb column of a chart class 1..18: progressed orbs for the progressed
// and directed classes, natal orbs otherwise.
int OrbColumnByChartClass(int chartClass);

// The aspects between the points selected (non-zero) in selectionA of chart
// slotA and those selected in selectionB of chart slotB; selections are
// indexed by point number 1..PointCount. The lower triangle mirrors the upper
// one with arc 360 - arc; the diagonal stays zero.
void BuildAspectMatrixInSet(const AspectSet& set, int slotA, int slotB,
                            std::span<const std::int16_t> selectionA,
                            std::span<const std::int16_t> selectionB, AspectMatrix& matrix,
                            bool includeDisabled);
void BuildAspectMatrix(int slotA, int slotB, std::span<const std::int16_t> selectionA,
                       std::span<const std::int16_t> selectionB, AspectMatrix& matrix,
                       bool includeDisabled);

// The aspect highlight settings (section "AspectHighlight").
enum HighlightAlgorithm : std::int32_t {
    haNone = 0,
    haLinear = 1,
    haSquareRoot = 2,
    haFourthRoot = 3,
    haPartile = 4,
    haOrbTable = 5,
};
struct AspectHighlightRule {
    std::int32_t Algorithm = haNone;
    std::uint8_t Multiplier = 7;
    std::vector<float> MaxOrb;             // orb table limits, in order
    std::vector<std::uint8_t> Multipliers; // the multiplier of each limit
    bool DrawConjunction = false;
    bool UseAppSepLineStyle = false;
};

// How much wider than its base width an aspect line is drawn (at least 1).
// closeness = |signedOrb / allowedOrb|: 0 exact, 1 at the orb limit. With the
// linear rule and multiplier 7, an exact aspect is 7 times wider, one at half
// its orb 4 times, one at the limit once. The orb table takes the first step
// whose limit is strictly greater than the orb.
int LineWidthFactor(float orb, float closeness, bool partile, const AspectHighlightRule& rule);

// The style (0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot) and width of
// an aspect line. width comes in as the base width (0 counts as 1) and goes
// out multiplied by LineWidthFactor and the device scale (rounded, at least
// 1); a negative LineStyle is a solid line of width -LineStyle. Without wide
// styled pens the caller's width is ignored and nothing is scaled.
void GetAspectLinePen(const AspectHighlightRule& rule, const AspectRecord& aspect, float signedOrb,
                      float closeness, bool partile, bool applying, std::int16_t& style,
                      std::int16_t& width, double deviceScale = 1.0, bool wideStyledPens = true);

} // namespace zn
