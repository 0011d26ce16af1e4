// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
#include <QImage>
#include <QPointF>

namespace zn::bench {

// The floors the benches compare the program against: the bare library
// work of a small chart and a bare QPainter wheel, shared so that a bench
// measures its floor in its own binary.

// The bare library work of a small chart: Delta T, nutation and obliquity,
// 13 bodies and Placidus cusps (see the definition).
double Bare13BodyPlacidusChart(double jdUT, double latitude, double longitude);

struct AspectLine {
    int p1, p2;
    std::int32_t colour;
};
// The major aspects among the displayed points of the chart in `slot`.
std::vector<AspectLine> ChartAspects(int slot);

// The point at `angle` (degrees of longitude, the wheel turned by
// `rotation`) and radius r from the centre (cx, cy).
QPointF At(double cx, double cy, double angle, double rotation, double r);
// A colour of the program's 0x00BBGGRR form.
QColor Qc(std::int32_t bgr);

// A minimal wheel of the chart in `slot` with its aspect lines, painted
// straight onto the image (square; its width sets the size).
void BareWheel(QImage& image, int slot);

} // namespace zn::bench
