// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/disc_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zn {

namespace {

// `colour` over `under` with a coverage of 0..255, each channel (alpha too)
// multiplied as the raster engine's byte multiply rounds it, two channels at
// a time: no channel's sum of the two products passes 255.
QRgb Blend(QRgb colour, QRgb under, std::uint32_t coverage)
{
    const std::uint32_t rest = 255 - coverage;
    auto mul = [](std::uint32_t x, std::uint32_t a) {
        std::uint32_t t = (x & 0xFF00FFu) * a;
        t = (t + ((t >> 8) & 0xFF00FFu) + 0x800080u) >> 8;
        return t & 0xFF00FFu;
    };
    return (mul(colour, coverage) + mul(under, rest)) |
           ((mul(colour >> 8, coverage) + mul(under >> 8, rest)) << 8);
}

// floor and ceil of a value well inside the int range, without a call.
int FloorInt(double x)
{
    const int i = static_cast<int>(x);
    return i - (x < i ? 1 : 0);
}

int CeilInt(double x)
{
    const int i = static_cast<int>(x);
    return i + (x > i ? 1 : 0);
}

// A run of pixels set to one colour, four at a time where the processor can.
void FillRun(QRgb* from, QRgb* to, QRgb colour)
{
#if defined(__SSE2__)
    for (; from < to && (reinterpret_cast<std::uintptr_t>(from) & 15) != 0; ++from)
        *from = colour;
    const __m128i four = _mm_set1_epi32(static_cast<int>(colour));
    for (; to - from >= 8; from += 8) {
        _mm_store_si128(reinterpret_cast<__m128i*>(from), four);
        _mm_store_si128(reinterpret_cast<__m128i*>(from + 4), four);
    }
#endif
    std::fill(from, to, colour);
}

inline double Share(double d, double a, double b)
{
    const double outer = (a + b) / 2;
    if (d >= outer)
        return 0;
    if (d <= -outer)
        return 1;
    const double inner = (a - b) / 2;
    if (std::fabs(d) <= inner)
        return 0.5 - d / a;
    // The edge cuts a corner off: a right triangle with legs of corner / b
    // and corner / a.
    const double corner = outer - std::fabs(d);
    const double triangle = corner * corner / (2 * a * b);
    return d > 0 ? triangle : 1 - triangle;
}

} // namespace

double SquareShareInside(double d, double a, double b)
{
    return Share(d, a, b);
}

bool FillDiscOnImage(QImage& image, QPointF centre, double radius, QRgb colour, double hole)
{
    const QImage::Format format = image.format();
    if ((format != QImage::Format_RGB32 && format != QImage::Format_ARGB32_Premultiplied) ||
        qAlpha(colour) != 255 || !(radius >= kMinDiscFillRadius) || !std::isfinite(centre.x()) ||
        !std::isfinite(centre.y()) || radius > 1e6)
        return false;
    const double cx = centre.x(), cy = centre.y(), r2 = radius * radius;
    const int width = image.width(), height = image.height();
    if (cx + radius <= 0 || cy + radius <= 0 || cx - radius >= width || cy - radius >= height)
        return true; // no pixel of the image is touched
    const double inverseRadius = 1 / radius, halfInverseRadius = 0.5 / radius;
    const int top = std::max(0, FloorInt(cy - radius));
    const int bottom = std::min(height, CeilInt(cy + radius));
    // About a centre on a whole or half pixel the rows below mirror those
    // above and the columns right of it those left of it, to the last bit of
    // each distance: a mirrored row takes its spans and coverages from its
    // twin, a right edge its coverages from the left one.
    const double rowSum = 2 * cy - 1, columnSum = 2 * cx;
    const bool mirrorRows = rowSum == std::floor(rowSum);
    const bool mirrorColumns = columnSum == std::floor(columnSum);
    const int rowTwins = mirrorRows ? static_cast<int>(rowSum) : 0;
    const int columnTwins = mirrorColumns ? static_cast<int>(columnSum) : 0;
    struct Row {
        bool touched = false;
        int from = 0, fullFrom = 0, fullTo = 0, to = 0, skipFrom = 0, skipTo = 0;
        size_t coverages = 0; // where the row's edge coverages start, left then right
    };
    std::vector<Row> rows(static_cast<size_t>(bottom - top));
    std::vector<std::uint8_t> coverages;
    coverages.reserve(static_cast<size_t>(8 * radius) + 16);
    for (int j = top; j < bottom; ++j) {
        Row& row = rows[static_cast<size_t>(j - top)];
        const int twin = rowTwins - j; // as far above the centre as j is below
        if (mirrorRows && twin >= top && twin < j) {
            row = rows[static_cast<size_t>(twin - top)];
        } else {
            // The row's nearest and farthest heights from the centre: the
            // disc is widest across the row at the first, narrowest at the
            // second.
            const double y0 = j - cy, y1 = j + 1 - cy;
            const double nearest =
                (y0 <= 0 && y1 >= 0) ? 0.0 : std::min(std::fabs(y0), std::fabs(y1));
            const double farthest = std::max(std::fabs(y0), std::fabs(y1));
            if (nearest >= radius)
                continue;
            const double widest = std::sqrt(r2 - nearest * nearest);
            const double narrowest = farthest < radius ? std::sqrt(r2 - farthest * farthest) : 0.0;
            // Pixels touched, and those wholly inside (all four corners).
            const int from = std::max(0, FloorInt(cx - widest));
            const int to = std::min(width, CeilInt(cx + widest));
            int fullFrom = CeilInt(cx - narrowest);
            int fullTo = FloorInt(cx + narrowest);
            if (fullTo <= fullFrom)
                fullFrom = fullTo = to;
            fullFrom = std::clamp(fullFrom, from, to);
            fullTo = std::clamp(fullTo, fullFrom, to);
            // Pixels wholly inside the hole are left alone.
            int skipFrom = fullTo, skipTo = fullTo;
            if (hole > 0 && farthest < hole) {
                const double across = std::sqrt(hole * hole - farthest * farthest);
                skipFrom = std::clamp(CeilInt(cx - across), fullFrom, fullTo);
                skipTo = std::clamp(FloorInt(cx + across), skipFrom, fullTo);
            }
            row = {true, from, fullFrom, fullTo, to, skipFrom, skipTo, coverages.size()};
            const double dy = j + 0.5 - cy;
            const double ay = std::fabs(dy) * inverseRadius;
            auto coverage = [&](int i) {
                // Over one pixel the edge is as good as straight: its
                // distance from the pixel's centre and its normal, from the
                // radius.
                const double dx = i + 0.5 - cx;
                const double d = (dx * dx + dy * dy - r2) * halfInverseRadius;
                const double ax = std::fabs(dx) * inverseRadius;
                const double share = Share(d, std::max(ax, ay), std::min(ax, ay));
                return static_cast<std::uint8_t>(std::min(255.0, share * 256));
            };
            for (int i = from; i < fullFrom; ++i)
                coverages.push_back(coverage(i));
            const bool twinColumns =
                mirrorColumns && from + to == columnTwins && fullFrom + fullTo == columnTwins;
            for (int i = fullTo; i < to; ++i)
                coverages.push_back(
                    twinColumns
                        ? coverages[row.coverages + static_cast<size_t>(columnTwins - 1 - i - from)]
                        : coverage(i));
        }
        if (!row.touched)
            continue;
        auto* line = reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constScanLine(j)));
        const std::uint8_t* c = coverages.data() + row.coverages;
        for (const auto& [first, last] :
             {std::pair{row.from, row.fullFrom}, std::pair{row.fullTo, row.to}})
            for (int i = first; i < last; ++i, ++c) {
                if (*c >= 255)
                    line[i] = colour;
                else if (*c > 0)
                    line[i] = Blend(colour, line[i], *c);
            }
        FillRun(line + row.fullFrom, line + row.skipFrom, colour);
        FillRun(line + row.skipTo, line + row.fullTo, colour);
    }
    return true;
}

} // namespace zn
