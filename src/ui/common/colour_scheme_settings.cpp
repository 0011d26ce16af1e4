// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/colour_scheme_settings.h"

#include "core/basic/numeric.h"
#include "core/settings/program_settings.h"
#include "ui/common/control_helpers.h"

namespace zn {

// Copies a colour scheme between its record and the program settings. ColourSchemeOfSettings only
// reads the settings it is given, while LoadColourSchemeIntoSettings writes the global ones and
// loads the scheme's colours into a slot. Slot 0 also takes over the background and palette; other
// slots leave those as they are.
ColourSchemeRecord ColourSchemeOfSettings(const ProgramSettingsData& s)
{
    ColourSchemeRecord scheme;
    scheme.Aspects = s.ColAspFileName;
    scheme.Points = s.ColPntFileName;
    scheme.Signs = s.ColSgnFileName;
    scheme.SignFill = s.ColSgnFillFileName;
    scheme.Nakshatra = s.ColNakFileName;
    scheme.NakshatraFill = s.ColNakFillFileName;
    scheme.BackColor = s.BackColor;
    scheme.BackGraphic = s.BackGraphic;
    scheme.TileGraphic = s.TileBackGraphic != 0;
    // Brings the setting into 0 to 2 before it is narrowed to 8 bits, so 5 becomes 2.
    scheme.Palette = static_cast<uint8_t>(ClampInt(s.Palette, 0, 2));
    return scheme;
}

void LoadColourSchemeIntoSettings(const ColourSchemeRecord& scheme, int slot,
                                  const NakshatraColourReader& readNakshatra)
{
    ProgramSettingsData& s = ProgramSettings;
    // The file names are stored for every slot, not just for slot 0.
    s.ColAspFileName = scheme.Aspects;
    s.ColPntFileName = scheme.Points;
    s.ColSgnFileName = scheme.Signs;
    s.ColSgnFillFileName = scheme.SignFill;
    s.ColNakFileName = scheme.Nakshatra;
    s.ColNakFillFileName = scheme.NakshatraFill;
    LoadColourScheme(scheme, slot, readNakshatra);
    if (slot == 0) {
        s.BackColor = scheme.BackColor;
        s.BackGraphic = SchemeBackGraphicPath(scheme);
        // True is stored as -1; reading back tests for nonzero, so the value survives the round
        // trip.
        s.TileBackGraphic = scheme.TileGraphic ? -1 : 0;
        s.Palette = scheme.Palette;
        // Texts the windows draw on the chart background follow its shade.
        UpdateContrastColor();
    }
}

} // namespace zn
