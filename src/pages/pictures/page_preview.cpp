// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/pictures/page_preview.h"

#include <algorithm>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "pages/drawing/image_draw.h"
#include "pages/drawing/page_device.h"
#include "pages/model/page_object_class.h"
#include "pages/pictures/image_cache.h"

namespace zn {

// Draws a reduced page layout by shrinking a rectangle in stages: the drawing area gives the
// sheet, the sheet gives the printable part, and each object is fitted into that. A graphic object
// is tried as a picture first and falls back to the outline of its shape when the picture fails.
// The disc fill is shared state: DrawPagePreview sets it before the objects are drawn, and a
// direct call to DrawPreviewObject uses whatever the last page left there.
DrawColour PreviewPageColour = kPreviewWheelFill;

namespace {

std::int32_t Rounded(double x)
{
    return CLng(x);
}

DeviceBox BoxOf(std::int32_t left, std::int32_t top, std::int32_t right, std::int32_t bottom)
{
    return {left, top, right, bottom};
}

} // namespace

// Compares height-to-width ratios to find which side of the area limits the sheet. In an area of
// 200 x 100 (ratio 0.5), a YRatio of 1.25 takes the full height, so the width is 100 / 1.25 = 80
// and the left edge moves in by 60. A YRatio of 0.25 takes the full width, giving height 50 and a
// top offset of 25. The area's width must not be zero.
RectClass PreviewPageRect(const RectClass& area, const PageFormat& format)
{
    const float ratio = static_cast<float>(area.Height) / static_cast<float>(area.Width);
    std::int32_t w = 0, h = 0;
    if (format.YRatio >= ratio) {
        h = Rounded(area.Height);
        w = format.YRatio > 0 ? Rounded(h / static_cast<double>(format.YRatio)) : 0;
    } else {
        w = Rounded(area.Width);
        h = Rounded(w * static_cast<double>(format.YRatio));
    }
    RectClass r;
    r.InitTo(Rounded((area.Width - w) * 0.5 + area.Left),
             Rounded((area.Height - h) * 0.5 + area.Top), w, h);
    return r;
}

// Margins are fractions of the sheet, with the first index choosing the axis and the second the
// near or far side. On a sheet 80 wide with 0.1 on both sides, the left edge moves in by 8 and 64
// remain.
RectClass PreviewMarginRect(const RectClass& pageRect, const PageFormat& format)
{
    const double m11 = format.Margin(1, 1), m12 = format.Margin(1, 2);
    const double m21 = format.Margin(2, 1), m22 = format.Margin(2, 2);
    RectClass r;
    r.InitTo(Rounded(m11 * pageRect.Width + pageRect.Left),
             Rounded(m21 * pageRect.Height + pageRect.Top),
             Rounded((1 - m11 - m12) * pageRect.Width), Rounded((1 - m21 - m22) * pageRect.Height));
    return r;
}

bool DrawPreviewImage(DrawContext& dc, const PageObject& object, const RectClass& objectRect,
                      const ImageCache* cache)
{
    const RectClass rect = objectRect;
    std::string file = object.GenericFile;
    if (file.find('\\') == std::string::npos && file.find('/') == std::string::npos)
        file = FolderPaths[fpPages] + file;
    if (!DataFileExists(file))
        return false;
    // The cached copy already has the rectangle's exact size. If it is absent or stale and cannot
    // be made, false is returned, although the source file exists, and the caller draws an
    // outline.
    if (cache) {
        const std::int32_t w = rect.Width, h = rect.Height;
        if (!cache->Contains(file, w, h) && !cache->CreateCache(file, w, h))
            return false;
        file = cache->GetCacheName(file, w, h);
    }
    DrawImageFile(dc, file, BoxOf(rect.Left, rect.Top, rect.Right(), rect.Bottom()));
    return true;
}

void DrawPreviewObject(DrawContext& dc, const PageObjectClass& kind, const RectClass& marginRect,
                       const PageFormat& format, const PageObject& object,
                       const RectClass& objectRect, bool showImages, const ImageCache* cache)
{
    // A drawn picture replaces the outline and frame completely, so the return comes before any
    // pen is selected.
    if (kind.ObjectType == potGraphic && showImages &&
        DrawPreviewImage(dc, object, objectRect, cache))
        return;
    const std::int32_t d = format.GetFrameSize(&object, kind, marginRect, true);
    const std::int32_t left = objectRect.Left, top = objectRect.Top;
    const std::int32_t right = objectRect.Right(), bottom = objectRect.Bottom();
    const std::int32_t cx = left + objectRect.Width / 2;
    const std::int32_t cy = top + objectRect.Height / 2;
    const SelectedPen pen(dc, SolidPen(kPreviewObjectOutline));
    switch (kind.Shape) {
    case shapeRectangle: {
        dc.Rectangle(BoxOf(left, top, right, bottom));
        if (d != 0)
            dc.Rectangle(BoxOf(left + d, top + d, right - d, bottom - d));
        const int columns = object.HorzBlocks;
        const double innerW = objectRect.Width - 2.0 * d;
        // Starts at 2 because n columns need n - 1 dividers; a count of 0 or 1 draws none and
        // never divides by zero. With an inner width of 100 and 4 columns, the lines fall 25, 50
        // and 75 inside the frame.
        for (int j = 2; j <= columns; ++j) {
            const std::int32_t x = Rounded((j - 1) * innerW / columns + left + d);
            dc.Line({x, top + d}, {x, bottom - d});
        }
        const int rows = object.BlockLines();
        const double innerH = (bottom - top) - 2.0 * d;
        for (int k = 2; k <= rows; ++k) {
            const std::int32_t y = Rounded((k - 1) * innerH / rows + top + d);
            dc.Line({left + d, y}, {right - d, y});
        }
        break;
    }
    case shapeCircle: {
        const std::int32_t r = std::min(objectRect.Width, objectRect.Height) / 2;
        const SelectedBrush fill(dc, SolidBrush(PreviewPageColour));
        dc.Ellipse(CircleBox({cx, cy}, r));
        dc.Ellipse(CircleBox({cx, cy}, r - d));
        const int n = kind.NumCharts;
        // The discs are filled, so they go from largest to smallest or the later ones would cover
        // the earlier. Two charts give radii of 0.65 r and 0.3 r.
        for (int i = n; i >= 1; --i)
            dc.Ellipse(CircleBox({cx, cy}, Rounded(((i - 1) * 0.7 / n + 0.3) * r)));
        // With no charts the loop draws nothing, and this still gives the wheel its centre disc.
        dc.Ellipse(CircleBox({cx, cy}, Rounded(0.3 * r)));
        break;
    }
    case shapeTriangle:
        // The inner triangle moves in by d at the left and bottom edges but by 2d at the top and
        // right corners, which keeps the slanted side inside the outer one.
        for (const std::int32_t t : {0, d}) {
            QPolygon corners;
            corners << QPoint(left + t, top + 2 * t) << QPoint(left + t, bottom - t)
                    << QPoint(right - 2 * t, bottom - t);
            dc.Polygon(corners);
        }
        break;
    default:
        break;
    }
}

void DrawPagePreview(DrawContext& dc, std::optional<RectClass>& area, const PageFormat& format,
                     bool showImages, const ImageCache* cache, bool unsuitable)
{
    if (!area) {
        const DeviceCaps caps = dc.Caps();
        RectClass whole;
        whole.InitTo(0, 0, caps.HorzRes, caps.VertRes);
        area = whole;
    }
    // Also protects PreviewPageRect from dividing by a zero width.
    if (area->Width < 1 || area->Height < 1)
        return;
    const RectClass pageRect = PreviewPageRect(*area, format);
    const RectClass marginRect = PreviewMarginRect(pageRect, format);
    DrawColour fill = kPreviewSheetFill, outline = kPreviewSheetOutline;
    // Set again on every call, since the grey of an earlier unsuitable page would otherwise remain
    // in the global.
    PreviewPageColour = kPreviewWheelFill;
    if (unsuitable) {
        fill = kPreviewUnsuitableFill;
        outline = kPreviewUnsuitableOutline;
        PreviewPageColour = kPreviewUnsuitableFill;
    }
    {
        const SelectedPen pen(dc, SolidPen(outline));
        const SelectedBrush brush(dc, SolidBrush(fill));
        dc.Rectangle(BoxOf(pageRect.Left, pageRect.Top, pageRect.Right(), pageRect.Bottom()));
    }
    const SelectedBrush objects(dc, SolidBrush(kPreviewObjectFill));
    // Objects are numbered from 1. One without a class, or one that cannot be fitted to the page,
    // is skipped without stopping the rest.
    for (int16_t i = 1; i <= format.NumObjects(); ++i) {
        const PageObjectPtr& object = format.Object(i);
        if (!object || !object->POClass())
            continue;
        const RectPtr objectRect = object->FitObjectOnPage(marginRect);
        if (!objectRect)
            continue;
        DrawPreviewObject(dc, *object->POClass(), marginRect, format, *object, *objectRect,
                          showImages, cache);
    }
}

} // namespace zn
