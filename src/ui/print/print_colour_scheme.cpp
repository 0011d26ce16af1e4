// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/print/print_wait_model.h"

#include <cstddef>

#include "core/tables/colour_files.h"
#include "pages/fonts/nakshatra_set.h"
#include "ui/common/colour_scheme_settings.h"

namespace zn {

void LoadPrintColourScheme(int slot)
{
    // A scheme slot the settings never filled names no files: the colours
    // stay as they are.
    const ColourSchemeRecord& scheme = ColourSchemeTable[static_cast<std::size_t>(slot)];
    if (scheme.Points.empty() && scheme.Aspects.empty() && scheme.Signs.empty())
        return;
    LoadColourSchemeIntoSettings(scheme, slot, ReadNakshatraColourFile);
}

} // namespace zn
