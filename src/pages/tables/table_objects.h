// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/page_settings.h"
#include "pages/drawing/draw_context.h"
#include "pages/model/page_class.h"
#include "pages/model/page_object_class.h"
#include "pages/output/page_output.h"

namespace zn {

class PageTableLinkSink;

// How a table object is drawn: the page's context, its chart window (0 for
// none) and the charts of its placements (element 0 unused).
struct TableObjectContext {
    DrawContext* Dc = nullptr;
    int Window = 0;
    std::vector<int> Slots;
    const PageClass* Page = nullptr;
    const PageFormat* Format = nullptr;
    std::string PageFile;
    bool CopyIncludeCaptions = true;
    int UserPointsInUse = 50; // points in use; above 50 user-defined points exist
    // The settings the page is drawn with (the drawing command's snapshot).
    PageSettings Settings;
    // Where the clickable cells go (the report window's tabulation); none
    // elsewhere.
    PageTableLinkSink* Links = nullptr;
};

// Draws a table object: fills its tables through the filler of its type
// (with the object's charts, point and aspect files in force only for the
// object), fits the object to its lines, draws its frame, then the tables,
// picture or diagram into it. On the screen the drawn-object entry is added
// to the window's list. Everything the object changes for its drawing (the
// current point file, the aspect set, the calendar style, fonts) is put back
// by scope guards, also when the filler throws.
void RenderTableObject(const TableObjectContext& context, const PageObject& object);

// The one-cell table of a caption-kind object.
// Its size follows the device's traits.
void DrawPageFooter(const DeviceTraits& traits, int firstSlot, int secondSlot,
                    const PageClass& page, const PageObject& object, const std::string& pageFile);
// The text of a caption-kind object type.
std::string PageFooterText(int objectType, const PageClass& page, const PageObject& object,
                           const std::string& pageFile);

// The page title as one line, in the object's font size, bold.
void DrawCaptionLine(DrawContext& dc, PageObject& object, const std::string& text);

// Where an object's text starts and its alignment (taUpdateCP included).
void ObjectTextOrigin(PageObject& object, std::int32_t& x, std::int32_t& y, std::uint32_t& align);

// Shrinks a table object to the lines it needs and keeps it on the page;
// rowScale is the object's height ratio after fitting.
void FitTableObject(PageObject& object, int neededLines, float& rowScale);

// The object's rectangle in the drawing area, 32-bit device units.
DeviceBox ObjectBox(const PageObject& object);

} // namespace zn
