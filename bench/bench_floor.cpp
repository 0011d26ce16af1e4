// SPDX-License-Identifier: AGPL-3.0-or-later
#include "bench_floor.h"

#include <algorithm>
#include <cmath>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include "calc/aspects/point_selection.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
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

QPointF At(double cx, double cy, double angle, double rotation, double r)
{
    const double d = (angle - rotation) * Pi / 180;
    return {cx - r * std::cos(d), cy + r * std::sin(d)};
}

QColor Qc(std::int32_t bgr)
{
    return QColor(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
}

BareWheelInput BareWheelInputOf(int slot)
{
    const CalcChartSlot& c = ChartSlot(slot);
    const GlyphMap& glyphs = TheGlyphMap();
    auto glyph = [&](const std::string& g) { return glyphs.ToDrawable(g); };
    BareWheelInput in;
    for (int s = 1; s <= 12; ++s) {
        in.signGlyphs[s - 1] = glyph(TheGlyphSet->Sign(static_cast<std::int16_t>(s)));
        in.signColours[s - 1] = Qc(SignColours[static_cast<size_t>(s)]);
    }
    auto split = [&](double longitude, QString& signGlyph, QString& degree, QString& minute,
                     QColor& signColour) {
        int sign = 1, deg = 0, min = 0;
        SplitZodiacPosition(longitude, sign, deg, min);
        signGlyph = in.signGlyphs[sign - 1];
        signColour = in.signColours[sign - 1];
        degree = QString::asprintf("%02d\u00B0", deg);
        minute = QString::asprintf("%02d'", min);
    };
    for (int h = 1; h <= 12; ++h) {
        BareWheelInput::Cusp cusp;
        cusp.longitude = c.Cusps[static_cast<size_t>(h)];
        split(cusp.longitude, cusp.signGlyph, cusp.degree, cusp.minute, cusp.signColour);
        in.cusps.push_back(cusp);
    }
    for (int i = 1; i <= c.DisplayedPointCount; ++i) {
        const auto pt = static_cast<size_t>(c.DisplayedPoints[static_cast<size_t>(i)]);
        BareWheelInput::Point point;
        point.longitude = c.Longitude[pt];
        point.glyph = glyph(TheGlyphSet->Point(static_cast<std::int16_t>(pt)));
        point.colour = Qc(PointColours[pt]);
        split(point.longitude, point.signGlyph, point.degree, point.minute, point.signColour);
        // A point that hardly moves is marked stationary, one moving back
        // retrograde.
        if (std::fabs(c.LongitudeSpeed[pt]) < 0.001)
            point.mark = glyph(TheGlyphSet->Station());
        else if (c.Retrograde[pt] != 0)
            point.mark = glyph(TheGlyphSet->Retrograde());
        in.points.push_back(point);
    }
    // The shipped aspect set: angle, natal orb, glyph and line style. The
    // wheel draws no conjunction lines.
    static const struct {
        double angle, orb;
        const char* glyph;
        Qt::PenStyle style;
    } kAspects[] = {{180, 9, "\u260D", Qt::SolidLine}, {120, 9, "\u25B3", Qt::SolidLine},
                    {90, 9, "\u25A1", Qt::SolidLine},  {60, 4, "\u26B9", Qt::DashLine},
                    {45, 2, "\u2220", Qt::DotLine},    {135, 2.5, "\u26BC", Qt::DashLine},
                    {30, 1.5, "\u26BA", Qt::DotLine},  {150, 2.5, "\u26BB", Qt::DashDotLine}};
    // A glyph that would fall on one already placed (the midpoints of
    // oppositions all lie near the centre) is left out, its line drawn whole.
    std::vector<QPointF> placed;
    const auto n = static_cast<int>(in.points.size());
    for (int i = 0; i < n; ++i)
        for (int j = i + 1; j < n; ++j) {
            const double a1 = in.points[static_cast<size_t>(i)].longitude;
            const double a2 = in.points[static_cast<size_t>(j)].longitude;
            double sep = std::fabs(a1 - a2);
            if (sep > 180)
                sep = 360 - sep;
            // The two lunar nodes, always opposed, are not an aspect.
            if (std::fabs(sep - 180) < 1e-9)
                continue;
            for (const auto& a : kAspects) {
                if (std::fabs(sep - a.angle) > a.orb)
                    continue;
                BareWheelInput::Aspect aspect{i, j, QString::fromUtf8(a.glyph), a.style};
                const QPointF mid = (At(400, 400, a1, 0, 144) + At(400, 400, a2, 0, 144)) / 2;
                for (const QPointF& q : placed)
                    if (std::hypot(q.x() - mid.x(), q.y() - mid.y()) < 14)
                        aspect.glyph.clear();
                if (!aspect.glyph.isEmpty())
                    placed.push_back(mid);
                in.aspects.push_back(aspect);
                break;
            }
        }
    return in;
}

void BareWheel(QImage& image, const BareWheelInput& in, BareKeptTexts* kept, const QRectF& area)
{
    // The sizes of the program's single-wheel design at 800 x 800.
    const QRectF square = area.isEmpty() ? QRectF(image.rect()) : area;
    const double k = square.width() / 800.0;
    const double cx = square.center().x(), cy = square.center().y();
    const double rot = in.cusps[0].longitude; // the ascendant on the left
    auto at = [&](double longitude, double r) { return At(cx, cy, longitude, rot, r * k); };
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);

    struct Face {
        QFont font;
        QFontMetricsF metrics;
        int key;
    };
    auto face = [&](int pixels, bool bold) {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(static_cast<int>(std::lround(pixels * k)));
        f.setBold(bold);
        return Face{f, QFontMetricsF(f, &image), pixels * 2 + (bold ? 1 : 0)};
    };
    const Face signFace = face(26, false), pointFace = face(24, false),
               cuspSignFace = face(21, false), aspectFace = face(18, false),
               houseFace = face(16, false), cuspDegreeFace = face(16, true),
               smallFace = face(13, false), smallBoldFace = face(13, true);
    const Face* current = nullptr;
    // Text centred on a point.
    auto text = [&](const Face& f, const QPointF& centre, const QString& t, const QColor& colour) {
        if (current != &f) {
            p.setFont(f.font);
            current = &f;
        }
        p.setPen(colour);
        if (kept) {
            auto [at, made] = kept->texts.try_emplace({f.key, t}, t);
            if (made) {
                at->second.setTextFormat(Qt::PlainText);
                at->second.prepare(QTransform(), f.font);
            }
            const QSizeF size = at->second.size();
            p.drawStaticText(QPointF(centre.x() - size.width() / 2, centre.y() - size.height() / 2),
                             at->second);
            return;
        }
        p.drawText(QPointF(centre.x() - f.metrics.horizontalAdvance(t) / 2,
                           centre.y() + (f.metrics.ascent() - f.metrics.descent()) / 2),
                   t);
    };

    const QColor frame(0x3C, 0x40, 0x48), tick(0x5A, 0x60, 0x68), cuspLine(0xA3, 0xA8, 0xAF),
        grey(0x80, 0x80, 0x80);
    const struct {
        double r;
        int width;
        QColor pen, fill;
    } kCircles[] = {{400, 3, frame, Qt::white},
                    {360, 2, frame, QColor(0xF6, 0xF4, 0xEF)},
                    {308, 2, frame, Qt::white},
                    {180, 2, QColor(0x8E, 0x94, 0x9C), QColor(0xF4, 0xF2, 0xED)},
                    {152, 2, frame, Qt::white}};
    // Each circle as two fills, its outline's outer edge in the pen colour
    // and its inner edge in the fill colour: the shape of a stroked filled
    // circle without the stroker, the lean way to paint one.
    p.setPen(Qt::NoPen);
    for (const auto& c : kCircles) {
        const double r = c.r * k - 1, half = c.width / 2.0;
        p.setBrush(c.pen);
        p.drawEllipse(QPointF(cx, cy), r + half, r + half);
        p.setBrush(c.fill);
        p.drawEllipse(QPointF(cx, cy), r - half, r - half);
    }
    p.setBrush(Qt::NoBrush);

    // The sign ring: boundaries, glyphs, degree ticks.
    QPen flat(tick, 2);
    flat.setCapStyle(Qt::FlatCap);
    p.setPen(flat);
    for (int s = 0; s < 12; ++s)
        p.drawLine(at(s * 30, 306), at(s * 30, 362));
    for (int d = 0; d < 360; ++d)
        p.drawLine(at(d, 308), at(d, d % 5 == 0 ? 320 : 314));
    for (int s = 0; s < 12; ++s)
        text(signFace, at(s * 30 + 15, 334), in.signGlyphs[s], in.signColours[s]);

    // Cusps: lines through the house band, marks, arrows on the ascendant
    // and the midheaven, positions outside the sign ring, house numbers.
    for (int h = 0; h < 12; ++h) {
        const double a = in.cusps[static_cast<size_t>(h)].longitude;
        p.setPen(h % 3 == 0 ? QPen(frame, 3) : QPen(cuspLine, 2));
        p.drawLine(at(a, 151), at(a, 307));
        p.drawLine(at(a, 361), at(a, 367));
        p.drawLine(at(a, 393), at(a, 399));
    }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(frame);
    for (int h : {0, 9}) {
        const double a = in.cusps[static_cast<size_t>(h)].longitude;
        const QPointF arrow[] = {at(a, 308), at(a + 1.4, 290), at(a, 294), at(a - 1.4, 290)};
        p.drawPolygon(arrow, 4);
    }
    p.setBrush(Qt::NoBrush);
    for (int h = 0; h < 12; ++h) {
        const BareWheelInput::Cusp& c = in.cusps[static_cast<size_t>(h)];
        const double a = c.longitude;
        // Degree before the cusp, sign glyph on it, minutes after, read
        // from left to right on both halves of the wheel.
        const double s = std::fmod(a - rot + 720, 360) < 180 ? -1 : 1;
        text(cuspDegreeFace, at(a + 6 * s, 381), c.degree, Qt::black);
        text(cuspSignFace, at(a + 1.8 * s, 380), c.signGlyph, c.signColour);
        text(smallFace, at(a - 4.5 * s, 380), c.minute, Qt::black);
        const double next = in.cusps[static_cast<size_t>((h + 1) % 12)].longitude;
        const double middle = a + std::fmod(next - a + 360, 360) / 2;
        text(houseFace, at(middle, 166), QString::number(h + 1), Qt::black);
    }

    // The points: glyph and pointer, sign, degree, minute and mark, and the
    // position mark on the aspect circle.
    for (const BareWheelInput::Point& pt : in.points) {
        const double a = pt.longitude;
        text(pointFace, at(a, 284), pt.glyph, pt.colour);
        p.setPen(QPen(pt.colour, 2));
        const QPointF pointer[] = {at(a, 308), at(a, 303), at(a, 299), at(a, 295)};
        p.drawPolyline(pointer, 4);
        p.drawLine(at(a, 152), at(a, 144));
        text(smallBoldFace, at(a, 257), pt.degree, Qt::black);
        text(smallFace, at(a, 236), pt.signGlyph, pt.signColour);
        text(smallFace, at(a, 217), pt.minute, Qt::black);
        if (!pt.mark.isEmpty())
            text(smallFace, at(a, 196), pt.mark, grey);
    }

    // Aspect lines, broken around their glyphs.
    for (const BareWheelInput::Aspect& asp : in.aspects) {
        const QPointF p1 = at(in.points[static_cast<size_t>(asp.p1)].longitude, 144);
        const QPointF p2 = at(in.points[static_cast<size_t>(asp.p2)].longitude, 144);
        QPen pen(Qt::black, 2, asp.style, asp.style == Qt::SolidLine ? Qt::SquareCap : Qt::RoundCap,
                 Qt::RoundJoin);
        p.setPen(pen);
        if (asp.glyph.isEmpty()) {
            p.drawLine(p1, p2);
            continue;
        }
        const double length = std::max(std::hypot(p2.x() - p1.x(), p2.y() - p1.y()), 3.0);
        const double g = 0.5 - 400 * k * 0.06 / length * 0.75;
        p.drawLine(p1, p1 + (p2 - p1) * g);
        p.drawLine(p2 + (p1 - p2) * g, p2);
        text(aspectFace, (p1 + p2) / 2, asp.glyph, Qt::black);
    }
}

} // namespace zn::bench
