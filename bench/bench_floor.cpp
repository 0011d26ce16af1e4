// SPDX-License-Identifier: AGPL-3.0-or-later
#include "bench_floor.h"

#include <cmath>

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include "calc/aspects/point_selection.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"

#include <swephexp.h>

namespace zn::bench {

// The bare library work of a small chart: Delta T, nutation and obliquity,
// the Sun, the Moon, Mercury to Pluto, the true node, Chiron and the mean
// apogee (13 bodies) and Placidus cusps. Kept out of line so that an
// instruction count (valgrind --tool=callgrind) can divide its inclusive cost
// by its calls, as for CalcRadixChart.
[[gnu::noinline]] double Bare13BodyPlacidusChart(double jdUT, double latitude, double longitude)
{
    static const int kBodies[13] = {SE_SUN,       SE_MOON,   SE_MERCURY,  SE_VENUS,   SE_MARS,
                                    SE_JUPITER,   SE_SATURN, SE_URANUS,   SE_NEPTUNE, SE_PLUTO,
                                    SE_TRUE_NODE, SE_CHIRON, SE_MEAN_APOG};
    double xx[6];
    char serr[AS_MAXCH];
    const double jdET = jdUT + swe_deltat(jdUT);
    swe_calc(jdET, SE_ECL_NUT, 0, xx, serr);
    double sum = xx[0];
    for (int body : kBodies) {
        swe_calc(jdET, body, SEFLG_SPEED, xx, serr);
        sum += xx[0];
    }
    double cusps[13], ascmc[10];
    swe_houses_ex(jdUT, 0, latitude, longitude, 'P', cusps, ascmc);
    return sum + cusps[1];
}

// The major aspects among the displayed points of a chart (conjunction,
// sextile, square, trine, opposition, 8 degrees of orb, 6 for the sextile),
// with colours of the standard scheme: the same list for both wheels.

std::vector<AspectLine> ChartAspects(int slot)
{
    static const struct {
        double angle, orb;
        std::int32_t colour;
    } kAspects[] = {{0, 8, 0x808080},
                    {60, 6, 0xC08000},
                    {90, 8, 0x0000D0},
                    {120, 8, 0x00A000},
                    {180, 8, 0x0000D0}};
    std::vector<AspectLine> lines;
    const CalcChartSlot& chart = ChartSlot(slot);
    for (int i = 1; i <= chart.DisplayedPointCount; ++i)
        for (int j = i + 1; j <= chart.DisplayedPointCount; ++j) {
            const int p1 = chart.DisplayedPoints[static_cast<size_t>(i)];
            const int p2 = chart.DisplayedPoints[static_cast<size_t>(j)];
            double sep = std::fabs(chart.Longitude[static_cast<size_t>(p1)] -
                                   chart.Longitude[static_cast<size_t>(p2)]);
            if (sep > 180)
                sep = 360 - sep;
            for (const auto& a : kAspects)
                if (std::fabs(sep - a.angle) <= a.orb && a.angle > 0)
                    lines.push_back({p1, p2, a.colour});
        }
    return lines;
}

QPointF At(double cx, double cy, double angle, double rotation, double r)
{
    const double d = (angle - rotation) * Pi / 180;
    return {cx - r * std::cos(d), cy + r * std::sin(d)};
}

QColor Qc(std::int32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

void BareWheel(QImage& image, int slot)
{
    const CalcChartSlot& c = ChartSlot(slot);
    const GlyphMap& glyphs = TheGlyphMap();
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    const double cx = image.width() / 2.0, cy = image.width() / 2.0, R = image.width() / 2.0 - 2;
    const double rot = c.Cusps[1];
    const double radii[] = {1.0, 0.9, 0.77, 0.45, 0.38};
    QFont glyphFont = FontForLogicalName(FontManager::kStdTTFont);
    glyphFont.setPixelSize(26);
    QFont small = glyphFont;
    small.setPixelSize(12);
    p.setPen(QPen(QColor(60, 64, 72), 1));
    for (double r : radii)
        p.drawEllipse(QPointF(cx, cy), R * r, R * r);
    for (int s = 1; s <= 12; ++s) {
        QPainterPath sector;
        sector.moveTo(At(cx, cy, (s - 1) * 30, rot, R * 0.9));
        sector.arcTo(QRectF(cx - R * 0.9, cy - R * 0.9, R * 1.8, R * 1.8), 180 + (s - 1) * 30 - rot,
                     30);
        sector.arcTo(QRectF(cx - R * 0.77, cy - R * 0.77, R * 1.54, R * 1.54), 180 + s * 30 - rot,
                     -30);
        sector.closeSubpath();
        p.fillPath(sector, Qc(SignFillColours[static_cast<size_t>(s)]));
        p.setFont(glyphFont);
        p.setPen(Qc(SignColours[static_cast<size_t>(s)]));
        const QPointF g = At(cx, cy, (s - 1) * 30 + 15, rot, R * 0.835);
        p.drawText(QRectF(g.x() - 20, g.y() - 16, 40, 32), Qt::AlignCenter,
                   glyphs.ToDrawable(TheGlyphSet->Sign(static_cast<std::int16_t>(s))));
    }
    p.setPen(QPen(QColor(90, 96, 104), 1));
    for (int d = 0; d < 360; ++d)
        p.drawLine(At(cx, cy, d, rot, R * 0.77),
                   At(cx, cy, d, rot, R * (d % 5 == 0 ? 0.80 : 0.785)));
    p.setFont(small);
    for (int h = 1; h <= 12; ++h) {
        p.setPen(QPen(QColor(60, 64, 72), h % 3 == 1 ? 2 : 1));
        p.drawLine(At(cx, cy, c.Cusps[h], rot, R * 0.38), At(cx, cy, c.Cusps[h], rot, R * 0.77));
        const QPointF n = At(cx, cy, c.Cusps[h] + 15, rot, R * 0.415);
        p.drawText(QRectF(n.x() - 10, n.y() - 8, 20, 16), Qt::AlignCenter, QString::number(h));
        int sign = 1, degree = 0, minute = 0;
        SplitZodiacPosition(c.Cusps[h], sign, degree, minute);
        const QPointF t = At(cx, cy, c.Cusps[h], rot, R * 0.95);
        p.drawText(QRectF(t.x() - 30, t.y() - 8, 60, 16), Qt::AlignCenter,
                   QString::asprintf("%02d\u00B0 %02d'", degree, minute));
    }
    for (int i = 1; i <= c.DisplayedPointCount; ++i) {
        const int pt = c.DisplayedPoints[static_cast<size_t>(i)];
        const double a = c.Longitude[static_cast<size_t>(pt)];
        p.setPen(Qc(PointColours[static_cast<size_t>(pt)]));
        p.setFont(glyphFont);
        const QPointF g = At(cx, cy, a, rot, R * 0.71);
        p.drawText(QRectF(g.x() - 20, g.y() - 16, 40, 32), Qt::AlignCenter,
                   glyphs.ToDrawable(TheGlyphSet->Point(static_cast<std::int16_t>(pt))));
        p.drawLine(At(cx, cy, a, rot, R * 0.77), At(cx, cy, a, rot, R * 0.75));
        p.setFont(small);
        int sign = 1, degree = 0, minute = 0;
        SplitZodiacPosition(a, sign, degree, minute);
        for (const auto& [r, text] :
             {std::pair{0.64, QString::asprintf("%02d\u00B0", degree)},
              std::pair{0.59,
                        glyphs.ToDrawable(TheGlyphSet->Sign(static_cast<std::int16_t>(sign)))},
              std::pair{0.54, QString::asprintf("%02d'", minute)}}) {
            const QPointF l = At(cx, cy, a, rot, R * r);
            p.drawText(QRectF(l.x() - 15, l.y() - 8, 30, 16), Qt::AlignCenter, text);
        }
    }
    for (const AspectLine& a : ChartAspects(slot)) {
        p.setPen(QPen(Qc(a.colour), 1));
        p.drawLine(At(cx, cy, c.Longitude[static_cast<size_t>(a.p1)], rot, R * 0.38),
                   At(cx, cy, c.Longitude[static_cast<size_t>(a.p2)], rot, R * 0.38));
    }
}

} // namespace zn::bench
