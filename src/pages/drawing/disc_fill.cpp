#include "pages/drawing/disc_fill.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace zn {

namespace {

// x * a / 255 rounded as the raster engine's byte multiply rounds it.
std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a)
{
    const std::uint32_t t = x * a;
    return (t + (t >> 8) + 0x80) >> 8;
}

// `colour` over `under` with a coverage of 0..255, each channel (alpha too).
QRgb Blend(QRgb colour, QRgb under, std::uint32_t coverage)
{
    const std::uint32_t rest = 255 - coverage;
    QRgb out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const std::uint32_t c = (colour >> shift) & 0xFF;
        const std::uint32_t u = (under >> shift) & 0xFF;
        out |= (ByteMul(c, coverage) + ByteMul(u, rest)) << shift;
    }
    return out;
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
    const double inverseRadius = 1 / radius, halfInverseRadius = 0.5 / radius;
    const int top = std::max(0, static_cast<int>(std::floor(cy - radius)));
    const int bottom = std::min(image.height(), static_cast<int>(std::ceil(cy + radius)));
    const int width = image.width();
    for (int j = top; j < bottom; ++j) {
        // The row's nearest and farthest heights from the centre: the disc
        // is widest across the row at the first, narrowest at the second.
        const double y0 = j - cy, y1 = j + 1 - cy;
        const double nearest = (y0 <= 0 && y1 >= 0) ? 0.0 : std::min(std::fabs(y0), std::fabs(y1));
        const double farthest = std::max(std::fabs(y0), std::fabs(y1));
        if (nearest >= radius)
            continue;
        const double widest = std::sqrt(r2 - nearest * nearest);
        const double narrowest = farthest < radius ? std::sqrt(r2 - farthest * farthest) : 0.0;
        // Pixels touched, and those wholly inside (all four corners).
        const int from = std::max(0, static_cast<int>(std::floor(cx - widest)));
        const int to = std::min(width, static_cast<int>(std::ceil(cx + widest)));
        int fullFrom = static_cast<int>(std::ceil(cx - narrowest));
        int fullTo = static_cast<int>(std::floor(cx + narrowest));
        if (fullTo <= fullFrom)
            fullFrom = fullTo = to;
        fullFrom = std::clamp(fullFrom, from, to);
        fullTo = std::clamp(fullTo, fullFrom, to);
        // Pixels wholly inside the hole are left alone.
        int skipFrom = fullTo, skipTo = fullTo;
        if (hole > 0 && farthest < hole) {
            const double across = std::sqrt(hole * hole - farthest * farthest);
            skipFrom = std::clamp(static_cast<int>(std::ceil(cx - across)), fullFrom, fullTo);
            skipTo = std::clamp(static_cast<int>(std::floor(cx + across)), skipFrom, fullTo);
        }
        auto* line = reinterpret_cast<QRgb*>(const_cast<uchar*>(image.constScanLine(j)));
        const double dy = j + 0.5 - cy;
        const double ay = std::fabs(dy) * inverseRadius;
        for (const auto& [first, last] : {std::pair{from, fullFrom}, std::pair{fullTo, to}})
            for (int i = first; i < last; ++i) {
                // Over one pixel the edge is as good as straight: its
                // distance from the pixel's centre and its normal, from the
                // radius.
                const double dx = i + 0.5 - cx;
                const double d = (dx * dx + dy * dy - r2) * halfInverseRadius;
                const double ax = std::fabs(dx) * inverseRadius;
                const double share = Share(d, std::max(ax, ay), std::min(ax, ay));
                const auto coverage = static_cast<std::uint32_t>(std::min(255.0, share * 256));
                if (coverage >= 255)
                    line[i] = colour;
                else if (coverage > 0)
                    line[i] = Blend(colour, line[i], coverage);
            }
        FillRun(line + fullFrom, line + skipFrom, colour);
        FillRun(line + skipTo, line + fullTo, colour);
    }
    return true;
}

} // namespace zn
