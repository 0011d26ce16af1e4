// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/output/object_properties.h"

#include <algorithm>
#include <cmath>

#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "pages/model/page_class.h"
#include "pages/model/page_file.h"
#include "pages/model/page_format.h"
#include "pages/model/page_object.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

std::int16_t SelectedObjectIndex = 0;
int SelectedObjectWindow = 0;
DrawnWheelRecord EditedObjectRecord;
bool PropertiesCancelled = false;

namespace {

// Window numbers start at 1, so slot 0 of WindowDrawnObjects is not handed out. A number out of
// range gives null, which both callers test before using the list.
PageWindowRecord* WindowList(int window)
{
    if (window < 1 || window > kChartWindows)
        return nullptr;
    return &PageWindows.WindowDrawnObjects[static_cast<size_t>(window)];
}

} // namespace

ScreenPoint PropertiesWindowPosition(const DrawnWheelRecord& entry, const PropertiesPlacement& p)
{
    // With Left 100 and Right 300 the centre is 200; a window at FormLeft 50 and a dialog 120 wide
    // then give X = 50 + 200 - 60 = 190.
    const int cx = CLng((entry.Right - entry.Left) * 0.5 + entry.Left);
    const int cy = CLng((entry.Bottom - entry.Top) * 0.5 + entry.Top);
    ScreenPoint at{p.FormLeft + cx - p.DialogWidth / 2, p.FormTop + cy - p.DialogHeight / 2};
    at.X = std::max(at.X, 0);
    at.Y = std::max(at.Y, 0);
    // The inner max keeps X at 0 when the dialog is wider than the clicked window.
    if (at.X + p.DialogWidth > p.ScreenWidth)
        at.X = std::max(p.FormWidth - p.DialogWidth, 0);
    if (at.Y + p.DialogHeight > p.ScreenHeight)
        at.Y = std::max(p.FormHeight - p.DialogHeight, 0);
    return at;
}

bool ShowObjectProperties(const PropertiesPlacement& placement, const PropertiesDialog& dialog)
{
    if (SelectedObjectIndex <= 0)
        return false;
    const int w = SelectedObjectWindow;
    PageWindowRecord* list = WindowList(w);
    // The index is 1-based, so an index equal to Count() is still the last valid entry.
    if (!list || SelectedObjectIndex > list->Count())
        return false;
    DrawnWheelRecord& entry = list->Objects[static_cast<size_t>(SelectedObjectIndex - 1)];
    // The dialog works on this copy, so cancelling leaves the list entry untouched.
    EditedObjectRecord = entry;
    PropertiesCancelled = true; // closing in any way but Save cancels
    // Without a dialog the flag set above stays true, and the call ends as a cancel.
    if (dialog)
        dialog(PropertiesWindowPosition(entry, placement));
    if (PropertiesCancelled) {
        PropertiesCancelled = false;
        return false;
    }
    // This must come before the save, which reads the settings back out of the list. The entry
    // keeps the edit even when the save then returns false.
    entry = EditedObjectRecord;
    return SavePageObjectSettings(list->PageFile, list->FormatIndex, w, SelectedObjectIndex);
}

bool SavePageObjectSettings(const std::string& pageFile, std::int16_t formatIndex, int window,
                            std::int16_t entryIndex)
{
    const PageWindowRecord* list = WindowList(window);
    if (!list || entryIndex < 1 || entryIndex > list->Count())
        return false;
    const DrawnWheelRecord& e = list->Objects[static_cast<size_t>(entryIndex - 1)];
    // The whole page is read, one object in it changed and the whole page written back, so the
    // file on disk supplies everything the entry does not hold.
    const PagePtr page = ReadPageFile(pageFile, -1, true);
    if (!page)
        return false;
    const PageFormatPtr& format = page->GetFormat(formatIndex);
    // The entry names its object; an entry without one (or one that no
    // longer fits the format) writes nothing rather than another object.
    if (!format || e.ObjectIndex < 1 || e.ObjectIndex > format->NumObjects())
        return false;
    const PageObjectPtr& object = format->Object(e.ObjectIndex);
    // The class must match as well as the position: if the page file has changed since the
    // drawing, the same index may now be a different kind of object.
    if (!object || object->ObjectClassID != e.ObjectClassID)
        return false;
    object->FrameType = e.FrameType;
    object->WheelFile = TrimBlanks(e.WheelFile);
    object->GenericFile = TrimBlanks(e.GenericFile);
    // SetPointsFile counts from 1 and the entry's array from 0, so k = 1 takes PointsFile[0].
    for (std::int16_t k = 1; k <= 4; ++k)
        object->SetPointsFile(k, TrimBlanks(e.PointsFile[static_cast<size_t>(k - 1)]));
    object->AspectsFile = TrimBlanks(e.AspectsFile);
    object->Rulerships = e.Rulerships;
    object->Modulus = e.Modulus;
    object->Orb = e.Orb;
    object->Weighted = e.Weighted != 0;
    object->UserCaption = e.UserCaption;
    object->Zodiac = e.Zodiac;
    return WritePageFile(pageFile, *page);
}

// The text is built in memory first and converted to code page 1252 in one go. A text Sun followed
// by the number 1.5 gives the lines "Sun" and 1.5, and an empty list gives an empty file.
bool WriteValuesToFile(const std::string& fileName, const std::vector<ListValue>& values)
{
    std::string text;
    for (const ListValue& v : values) {
        if (const auto* s = std::get_if<std::string>(&v))
            text += "\"" + *s + "\"";
        else
            text += FormatPlain(std::get<double>(v));
        text += "\r\n";
    }
    std::string error;
    if (WriteFileAtomically(fileName, Utf8ToCp1252(text), &error))
        return true;
    ShowMessage("Unable to write file " + fileName + "\r\n\r\n" + error, msg::Critical,
                "Cannot Write");
    return false;
}

void ResetObjectProperties()
{
    // Index 0 is what ShowObjectProperties takes as no selection.
    SelectedObjectIndex = 0;
    SelectedObjectWindow = 0;
    EditedObjectRecord = {};
    PropertiesCancelled = false;
}

ZN_PROGRAM_STATE_RESET(kResetPages + 2, ObjectProperties, ResetObjectProperties);

} // namespace zn
