// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

namespace zn {

class AcsDataModel;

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
