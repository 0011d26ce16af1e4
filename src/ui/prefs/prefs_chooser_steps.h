// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

class QWidget;

namespace zn {

class AcsDataModel;

// What the dialog asks of other windows; the program's own are installed by
// default, tests put recording stand-ins in their place.
struct PrefsChoosers {
    // A folder for the Swiss Ephemeris files; "" when cancelled.
    std::function<std::string(QWidget* parent)> swissEphFolder;
    // The word processor: an executable file; "" when cancelled.
    std::function<std::string(QWidget* parent, const std::string& current)> wordProcessor;
    // A task file (".tsk"); "" when cancelled.
    std::function<std::string(QWidget* parent, const std::string& current)> taskFile;
    // A page of `charts` charts from the page browser; "" when cancelled.
    std::function<std::string(std::int16_t charts, const std::string& current)> page;
    // The chart e-mail options window.
    std::function<void()> emailOptions;
    // The place picker for a new favourite (atlas look-up or place file).
    std::function<void(QWidget* parent)> placePicker;
};

// The tag of the tab the dialog showed last; the next opening without a tag
// returns to it.
extern std::string PrefsLastTag;
// Makes the next opening without a tag open on the tab of `tag` (callers
// that open the dialog on a tab of their own through the menu command).
void SetNextPrefsTag(std::string_view tag);

// The plain steps of the windows the Preferences open beyond themselves.

// The e-mail options dialog: what OK leaves becomes the program's options,
// saved at once.
void EditProgramEmailOptions();
// The atlas look-up for a favourite place starts from the default place,
// today, at midnight.
void FillAtlasFromDefaultPlace(AcsDataModel& atlas);
// The place picker opened for the Places tab's favourites: it looks places
// up in the atlas the tab has chosen, which the program takes only with OK,
// and hands its choice back to the Preferences.
void PickWithTabAtlas(int atlas, const std::function<void()>& pick);

} // namespace zn
