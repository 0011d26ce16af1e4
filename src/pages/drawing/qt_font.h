// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

#include "pages/drawing/font_request.h"

// The Qt side of a font request, for the code that paints; the request itself
// stays free of Qt so that code deciding fonts needs none.
namespace zn {

// The QFont of a font request: the family list of its face, pixel size and
// weight. Width and turn are not font properties in Qt: DrawFontText applies
// them as a transform.
QFont ToQFont(const FontRequest& request);

// Horizontal scale that gives the font request's average character width
// (1 when the width is natural).
double FontWidthScale(const FontRequest& request);

// Writes text with the font of `request`, its top centre at (x, y) before the
// turn, as the device's centred-top text alignment places it. Turns follow
// Qt's clockwise sense: a counter-clockwise escapement is negated.
void DrawFontText(QPainter& painter, const FontRequest& request, double x, double y,
                  const QString& text);

} // namespace zn
