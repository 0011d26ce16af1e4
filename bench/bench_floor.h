// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QStaticText>
#include <QString>

namespace zn::bench {

// The floors the benches compare the program against: the bare library
// work of a small chart and a bare QPainter wheel, shared so that a bench
// measures its floor in its own binary.

// The bare library work of a small chart: Delta T, nutation and obliquity,
// 13 bodies and Placidus cusps (see the definition).
double Bare13BodyPlacidusChart(double jdUT, double latitude, double longitude);

// The point at `angle` (degrees of longitude, the wheel turned by
// `rotation`) and radius r from the centre (cx, cy).
QPointF At(double cx, double cy, double angle, double rotation, double r);
// A colour of the program's 0x00BBGGRR form.
QColor Qc(std::int32_t bgr);

// What the bare wheel draws, as plain values: the chart's longitudes and
// cusps, the glyph texts, the colours, and the aspects with their glyphs and
// line styles. Made once from a calculated chart; the bare wheel itself
// reads nothing else.
struct BareWheelInput {
    struct Point {
        double longitude = 0;
        QString glyph, signGlyph, degree, minute, mark;
        QColor colour, signColour;
    };
    struct Cusp {
        double longitude = 0;
        QString signGlyph, degree, minute;
        QColor signColour;
    };
    struct Aspect {
        int p1 = 0, p2 = 0; // indexes into points
        QString glyph;      // empty: the line drawn whole
        Qt::PenStyle style = Qt::SolidLine;
    };
    std::vector<Point> points;
    std::vector<Cusp> cusps; // houses 1 to 12
    std::vector<Aspect> aspects;
    QString signGlyphs[12];
    QColor signColours[12];
};
// The bare wheel's values of the chart in `slot`, with the aspects of the
// shipped aspect set (conjunction to quincunx, natal orbs) among its
// displayed points.
BareWheelInput BareWheelInputOf(int slot);

// Texts laid out once and drawn from then on (QStaticText), kept from one
// draw to the next, as the program keeps its laid-out texts.
struct BareKeptTexts {
    std::map<std::pair<int, QString>, QStaticText> texts; // by font and text
};

// The wheel of `input` painted straight onto the image with QPainter and
// QFont alone, in the square `area` (the whole image when empty): what the
// program's single-wheel design shows, drawn the plain way, its sizes
// scaled from an 800-pixel wheel. With `kept`, texts are drawn from the
// layouts kept there (made at their first draw).
void BareWheel(QImage& image, const BareWheelInput& input, BareKeptTexts* kept = nullptr,
               const QRectF& area = {});

} // namespace zn::bench
