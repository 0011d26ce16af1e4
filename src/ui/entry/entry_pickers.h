// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

class QWidget;

namespace zn {

// What an entry window's boxes hold when its place button asks the atlas.
struct PlaceLookupText {
    std::string place;
    std::string country;
    std::string date;
    std::string time;
};

// The place button of an entry window: the place database, or the atlas
// asked for "place, country" at that moment. Either writes the place it
// hands back into the boxes of `callerName`'s window by name.
void ShowEntryPlacePicker(QWidget* caller, const char* callerName, const PlaceLookupText& typed);

// The zone button of an entry window: the time zone list, opened at the
// zone of the box's first four letters. It writes the chosen zone into the
// caller's boxes by name.
void ShowEntryZonePicker(QWidget* caller, const std::string& zoneBox);

} // namespace zn
