// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/entry_pickers.h"

#include <QApplication>
#include <QPointer>

#include "core/text/trim.h"
#include "ui/places/acs_data_dialog.h"
#include "ui/places/atlas_hand_back.h"
#include "ui/places/place_db_dialog.h"
#include "ui/places/time_zones_dialog.h"
#include "ui/places/time_zones_model.h"

namespace zn {

// Opens the shared place and zone pickers for an entry window. Each function first leaves a value
// in a global, the caller's name or the zone to start at, and then shows a picker for the caller.
// The atlas is filled in a callback that holds its own copy of the typed text.
void ShowEntryPlacePicker(QWidget* caller, const char* callerName, const PlaceLookupText& typed)
{
    LookupCallerName = callerName;
    ShowPlacePicker(caller, [caller, typed] {
        AcsDataDialog& atlas = SharedAcsDataDialog();
        atlas.Model().Place = TrimBlanks(typed.place) + ", " + TrimBlanks(typed.country);
        atlas.Model().LDate = TrimBlanks(typed.date);
        atlas.Model().LTime = TrimBlanks(typed.time);
        atlas.FromModel();
        atlas.ShowFor(caller);
    });
}

void ShowEntryZonePicker(QWidget* caller, const std::string& zoneBox)
{
    // Trimmed before the cut, so leading blanks do not use up the four letters; shorter text is
    // kept whole.
    ZonePickerZone = TrimBlanks(zoneBox).substr(0, 4);
    // One list for every entry window; made again should the window it
    // was first made for have gone.
    static QPointer<TimeZonesDialog> picker;
    if (!picker)
        picker = new TimeZonesDialog(QApplication::activeWindow());
    picker->ShowFor(caller);
}

} // namespace zn
