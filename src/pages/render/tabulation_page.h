// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QRectF>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/settings/page_settings.h"
#include "pages/drawing/draw_context.h"
#include "pages/text/page_report_list.h"

class QPainter;
class QPaintDevice;

namespace zn {

class PageTableLinkSink;
class PainterDrawContext;

// How big one tabulation object is drawn, before it is fitted to the page:
// objects with lines are sized from their line count and line height,
// objects without from their height-to-width ratio.
struct TabulationObjectMeasure {
    int FixedLines = 0;
    int TextLines = 0;
    int Blocks = 1;        // horizontal blocks
    double YRatio = 1;     // height / width
    double LinePixels = 0; // height of one line on the device
};

// Width and height in page pixels of an object on a page xPixels by
// yPixels whose top is at the fraction y: sized from its lines (or its
// ratio), then shrunk in both directions alike to the room below y and to the
// page's width. Whole pixels.
void SizeTabulationObject(const TabulationObjectMeasure& measure, double xPixels, double yPixels,
                          double y, double& width, double& height);

// Origin and length of an object as fractions of the page: y is its top; by
// the alignment x is its left edge (0), its right edge (1) or its centre (2);
// for 1 and 2 an x of 0 or less means the page's right edge or centre.
struct TabulationPlacement {
    double OriginX = 0, OriginY = 0, LengthX = 0, LengthY = 0;
};
TabulationPlacement PlaceTabulationObject(double width, double height, double xPixels,
                                          double yPixels, double x, double y,
                                          std::int16_t alignment);

// Lays out the items of an entry on a page area (device pixels): each item's
// x and y are taken from the rectangles of the items it names (the item
// above's bottom, the x anchor item's left, right or centre), its size from
// `measure`, and its rectangle is kept for the items after it. The
// rectangles, item n at index n - 1.
using TabulationMeasurer = std::function<TabulationObjectMeasure(const PageReportItem& item)>;
std::vector<QRectF> LayoutTabulation(const PageReportEntry& entry, const QRectF& area,
                                     const TabulationMeasurer& measure);

// The catalogue's measure of an item's class on a device whose "X" is
// `letterHeight` pixels high: its lines and blocks, the ratio of its columns
// for a flexible list, the device's line height (the letter plus 4 pixels).
TabulationObjectMeasure MeasureTabulationItem(const PageReportItem& item, double letterHeight);

// What a tabulation is drawn with.
struct TabulationDrawing {
    int ChartSlot = 0;
    std::int16_t Rulerships = 1;
    float Modulus = 90;
    double Orb = 1;
    bool Printer = false;
    std::int32_t TextColour = 0;
    std::int32_t BackColour = 0xFFFFFF;
    // The settings the objects are drawn with, taken once by the caller.
    PageSettings Settings;
    // Where the clickable cells of the tables go, in the painter's
    // coordinates (none: not kept).
    PageTableLinkSink* Links = nullptr;
    // Makes the context each object is drawn on, on the painter handed in
    // (one that also keeps what is written, to check it); none: a plain one.
    std::function<std::unique_ptr<PainterDrawContext>(QPainter&)> MakeContext;
};

// Draws entry `entry` (1-based) of PageReportList on the painter's device in
// `area` (device pixels). An object whose table routine is not installed
// yet is drawn as a framed note naming it. The drawn rectangles are returned.
std::vector<QRectF> DrawTabulation(QPainter& painter, int entry, const QRectF& area,
                                   const TabulationDrawing& drawing);

// The caps of a device in the units a painter on it paints: an image or
// pixmap of a device pixel ratio above 1 by its logical size.
DeviceCaps LogicalCaps(const QPaintDevice& device);

// The note drawn for an object that cannot be drawn yet.
std::string TabulationNoteText(std::int16_t classId);

} // namespace zn
