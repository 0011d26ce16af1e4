// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <optional>

#include "pages/drawing/draw_colour.h"
#include "pages/model/page_format.h"
#include "pages/model/page_object.h"
#include "pages/model/rect_class.h"

namespace zn {

class DrawContext;

class ImageCache;

// Colours of the page layout preview (0x00BBGGRR).
inline constexpr DrawColour kPreviewSheetFill = 0xFFFFFF;
inline constexpr DrawColour kPreviewSheetOutline = 0x000000;
inline constexpr DrawColour kPreviewUnsuitableFill = 0xE0E0E0;
inline constexpr DrawColour kPreviewUnsuitableOutline = 0x777777;
inline constexpr DrawColour kPreviewWheelFill = 0xEEDDDD;
inline constexpr DrawColour kPreviewObjectFill = 0xE0E0E0;
inline constexpr DrawColour kPreviewObjectOutline = 0x808080;

// The fill of wheel discs in the preview being drawn: kPreviewWheelFill on a
// page that suits the chart count, kPreviewUnsuitableFill on one that does not.
extern DrawColour PreviewPageColour;

// The sheet: the format's proportions fitted into the area and centred.
RectClass PreviewPageRect(const RectClass& area, const PageFormat& format);
// The printable part of the sheet inside the format's margins.
RectClass PreviewMarginRect(const RectClass& pageRect, const PageFormat& format);

// A small drawing of a page format's layout: the sheet, and every object as
// a grey outline of its shape where the renderer would place it (graphic
// objects as their picture when showImages is on, through the cache when one
// is given). An area that is missing becomes the context's whole drawing
// size and is handed back. Unsuitable: the page cannot take the browser's
// number of charts; it is drawn grey.
void DrawPagePreview(DrawContext& dc, std::optional<RectClass>& area, const PageFormat& format,
                     bool showImages, const ImageCache* cache, bool unsuitable);
// One object as its picture or as the outline of its shape.
void DrawPreviewObject(DrawContext& dc, const PageObjectClass& kind, const RectClass& marginRect,
                       const PageFormat& format, const PageObject& object,
                       const RectClass& objectRect, bool showImages, const ImageCache* cache);
// A graphic object's picture file in its rectangle; true when drawn. A name
// without a folder lies in the user "Pages" folder.
bool DrawPreviewImage(DrawContext& dc, const PageObject& object, const RectClass& objectRect,
                      const ImageCache* cache);

} // namespace zn
