// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

class AcsDataModel;

// The plain steps of the windows the Preferences open beyond themselves.

// The e-mail options dialog: what OK leaves becomes the program's options,
// saved at once.
void EditProgramEmailOptions();
// The atlas look-up for a favourite place starts from the default place,
// today, at midnight.
void FillAtlasFromDefaultPlace(AcsDataModel& atlas);

} // namespace zn
