// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPointF>

namespace zn {

// Fills a disc straight into an image's pixels, antialiased by the share of
// each edge pixel the disc covers, blended as the raster paint engine
// blends an opaque colour. `centre` and `radius` are in pixels, pixel (x, y)
// covering [x, x + 1) x [y, y + 1). The raster engine's antialiased fill of
// a large circle costs several times its pixel writes; this one writes the
// inside once and works out each edge pixel once.
//
// Only for RGB32 and premultiplied ARGB32 images, an opaque colour and a
// radius of at least kMinDiscFillRadius (an edge pixel is then taken as cut
// by a straight line); false, and nothing painted, otherwise. The image is
// written where it stands, shared or not, as a painter active on it writes.
//
// With a `hole` (a radius about the same centre), the pixels wholly inside
// it are left as they are: for a disc whose middle the caller paints over
// whole next, so what shows is the same as with the whole disc.
constexpr double kMinDiscFillRadius = 12;
bool FillDiscOnImage(QImage& image, QPointF centre, double radius, QRgb colour, double hole = 0);

// The share of a unit square on the inner side of a straight edge whose
// signed distance from the square's centre is `d` (positive: the centre lies
// outside), the edge's unit normal (a, b) with a >= b >= 0.
double SquareShareInside(double d, double a, double b);

} // namespace zn
