// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_chooser_steps.h"

#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "data/places/place_lists.h"
#include "platform/clock.h"
#include "platform/program_state.h"
#include "ui/database/chart_email.h"
#include "ui/places/acs_data_model.h"
#include "ui/places/atlas_hand_back.h"

namespace zn {

// Carries out the small steps the Preferences take around other windows: remembering the tab to
// return to, editing the e-mail options, preparing the atlas and lending it the tab's choice. They
// work directly on the program-wide settings.
std::string PrefsLastTag;
ZN_PROGRAM_STATE_RESET(kResetUi + 62, PrefsLastTag, [] { PrefsLastTag.clear(); });

void SetNextPrefsTag(std::string_view tag)
{
    PrefsLastTag = std::string(tag);
}

void EditProgramEmailOptions()
{
    EmailOptions options = ProgramSettings.Email;
    // The window edits a copy, so the settings stay untouched when it returns false.
    if (ShowEmailOptions(options)) {
        ProgramSettings.Email = options;
        SaveEmailOptions(options);
    }
}

void FillAtlasFromDefaultPlace(AcsDataModel& atlas)
{
    const LocalTime today = CurrentClock().Today();
    atlas.Place = TrimBlanks(DefaultPlace.placeName) + ", " + TrimBlanks(DefaultPlace.country);
    atlas.LDate = FormatDateText(today.day, today.month, today.year);
    atlas.LTime = "0:00 AM";
}

void PickWithTabAtlas(int atlas, const std::function<void()>& pick)
{
    LookupCallerName = "frmPrefs";
    const bool storedAtlas = ProgramSettings.ACSAtlas;
    // Ids 1 and 2, the built-in and the standalone ACS atlas, set the same flag; id 0 clears it.
    ProgramSettings.ACSAtlas = atlas != 0;
    pick();
    ProgramSettings.ACSAtlas = storedAtlas;
}

} // namespace zn
