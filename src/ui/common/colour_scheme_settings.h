// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/tables/colour_files.h"

namespace zn {

struct ProgramSettingsData;

// The colour scheme in force as the settings name it: the six colour files
// and the screen background (palette brought into 0..2).
ColourSchemeRecord ColourSchemeOfSettings(const ProgramSettingsData& settings);

// Loads a scheme into the colour tables (LoadColourScheme) and takes its
// colour files into the program settings; the screen scheme (slot 0) brings
// its background, picture, tiling and palette too.
void LoadColourSchemeIntoSettings(const ColourSchemeRecord& scheme, int slot,
                                  const NakshatraColourReader& readNakshatra);

} // namespace zn
