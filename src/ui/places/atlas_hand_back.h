// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/acs_data_model.h"

#include <string>
#include <vector>

class QWidget;

namespace zn {

// How the atlas look-up dialog hands its result back to the window that
// asked: that window stores its own window name here before it opens a
// place picker.
extern std::string LookupCallerName;

// A window that says "Lookup successful" after its place fields were filled
// (the chart, event and subsidiary entry windows).
class PlaceLookupTarget {
  public:
    virtual ~PlaceLookupTarget() = default;
    virtual void ShowLookupSuccess() = 0;
};

// Who takes a look-up's result back, by the caller's window name (trailing
// blanks ignored): the chart, event and subsidiary entry windows (their
// boxes and a success note), the other windows with place boxes, the
// preferences (a favourite place) and the main window (the default place).
enum class AtlasHandBack { EntryWindow, PlaceBoxes, Favourite, DefaultPlace, Nobody };
AtlasHandBack AtlasHandBackFor(const std::string& callerName);

// The hand-back that needs no window: the preferences' favourite place at
// position 2, or the main window's new default place (saved) and a
// favourite at position 1. False only for the main window when nothing was
// found (City blank).
bool KeepAtlasPlace(AtlasHandBack handBack, const AcsDataModel& dialog);

// The window's own box of a control name, a line edit or a combo box: its
// text, or "" without one. A child window's boxes are not the window's: a
// place picker left over it has boxes of the same names.
std::string OwnBoxText(const QWidget* window, const std::string& control);
// Writes the window's own line edit of that name, else its own editable
// combo box; nothing without either.
void SetOwnBoxText(QWidget* window, const std::string& control, const std::string& text);

// Copies the dialog's result into the target's own boxes by control name:
// ChartDate, ChartTime, Placename, Country, TimezoneEntry, Latitude,
// Longitude (trimmed). A box the target lacks is skipped; the others are
// still filled. Nothing happens when City is blank.
void CopyACSRec(QWidget* target, const AcsDataModel& dialog);

// The boxes CopyACSRec fills, by control name, with their trimmed texts;
// none when the look-up found no city.
struct AtlasBoxText {
    const char* name;
    std::string text;
};
std::vector<AtlasBoxText> AtlasRecordBoxTexts(const AcsDataModel& dialog);

// The hand-back by LookupCallerName (trailing blanks ignored): the entry
// windows get the result (and the chart, event and subsidiary ones their
// success note), the preferences a favourite place at position 2, the main
// window a new default place (saved) and a favourite at position 1. False
// only for the main window when nothing was found (City blank): the dialog
// then stays open.
bool DeliverAtlasLookup(const AcsDataModel& dialog, QWidget* caller);

} // namespace zn
