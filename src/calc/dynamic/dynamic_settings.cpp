// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_settings.h"

#include <cmath>

#include "core/basic/vb.h"
#include "core/text/trim.h"

namespace zn {

ZoneRecord DynamicReportZoneRecord::ZoneAt(double jdUT) const
{
    // The atlas can answer only with a lookup and both place codes; if one of them is lacking, the
    // fixed zone applies to every date.
    if (!Lookup || AtlasCode1 == kNoAtlasPlaceCode || AtlasCode2 == kNoAtlasPlaceCode)
        return Zone;
    PlaceZoneContext context;
    context.codeA = static_cast<std::int16_t>(AtlasCode1);
    context.codeB = static_cast<std::int16_t>(AtlasCode2);
    context.longitude = Longitude;
    context.zone = Zone;
    context.lookup = Lookup;
    return Lookup->ZoneAtDate(jdUT, context);
}

// Seven boxes fill eight switches, which are then copied into the request switches.
// ApplyDynamicSettingsRecord reads the same places back, so the two mappings must change together.
void SetEphemerisSwitches(DynamicSettings& s, const std::array<bool, 7>& boxes)
{
    // The boxes' own values (1 ticked, 0 not) are what the request blocks
    // keep for these switches.
    auto box = [&](int n) {
        return static_cast<std::int16_t>(boxes[static_cast<std::size_t>(n)] ? 1 : 0);
    };
    auto& e = s.EphemerisSwitches;
    e[0] = box(0);
    // Both operands are 0 or 1, so the second switch is cleared whenever the first is off.
    e[1] = static_cast<std::int16_t>(box(1) & e[0]);
    e[2] = box(2);
    e[3] = box(3);
    e[4] = box(4);
    // The fifth box stands for both back shading switches.
    e[5] = box(5);
    e[6] = box(5);
    e[7] = box(6);
    s.DynamicSwitches[8] = e[0];
    s.DynamicSwitches[9] = e[1];
    // Switches 12 and 13 hold elements 3 and 2, in crossed order; reading back crosses them again.
    s.DynamicSwitches[12] = e[3];
    s.DynamicSwitches[13] = e[2];
    // One bit for each of elements 4 to 7: elements 4 and 7 alone give 1 + 8 = 9, and the shading
    // box alone gives 2 + 4 = 6.
    s.DynamicSwitches[14] = static_cast<std::int16_t>((e[4] ? 1 : 0) + (e[5] ? 2 : 0) +
                                                      (e[6] ? 4 : 0) + (e[7] ? 8 : 0));
}

void ApplyDynamicSettingsRecord(DynamicRequestBlock& block, DynamicSettings& s)
{
    s.ProgressionMethod = block.ProgressionMethod;
    s.DirectionMethod = block.DirectionMethod;
    for (int n = 0; n < kDynamicPointFileCount; ++n) {
        std::string& file = block.PointFiles[static_cast<std::size_t>(n)];
        // The name ends at the first NUL, if there is one. As file refers to the block's own
        // string, the cut and trimmed name is kept in the block too.
        if (const auto nul = file.find('\0'); nul != std::string::npos)
            file.resize(nul);
        file = TrimBlanks(file);
        s.DynamicPointFiles[static_cast<std::size_t>(n)] = file;
    }
    for (int n = 1; n <= kDynamicSwitchCount; ++n)
        s.DynamicSwitches[n] = block.Switches[n];
    // The two lowest bits hold the entry mode; the mask 252 takes the six bits above them.
    s.DynamicEntryMode = static_cast<std::int16_t>(block.Mode & 3);
    s.DynamicAutoDST = (block.Mode & 252) == kDynamicModeAutoDST;
    const auto& sw = block.Switches;
    if (s.DynamicEntryMode == kDynamicModeEphemeris) {
        auto& e = s.EphemerisSwitches;
        e[0] = sw[8];
        e[1] = sw[9];
        e[3] = sw[12];
        e[2] = sw[13];
        // Unpacked as -1 or 0, while SetEphemerisSwitches writes 1 or 0, so these switches should
        // be tested for zero and not for a certain value.
        e[4] = static_cast<std::int16_t>((sw[14] & 1) ? -1 : 0);
        e[5] = static_cast<std::int16_t>((sw[14] & 2) ? -1 : 0);
        e[6] = static_cast<std::int16_t>((sw[14] & 4) ? -1 : 0);
        e[7] = static_cast<std::int16_t>((sw[14] & 8) ? -1 : 0);
        s.RunUsesTransits = sw[dsTransitsToRadix] != 0;
        s.RunUsesDynamicCharts = sw[dsDirectionsToRadix] != 0 || sw[dsProgsToRadix] != 0;
        // In ephemeris mode switch 8 carries the radix positions option, not house ingresses.
        s.RunUsesRadix = sw[8] != 0;
        return;
    }
    // Other modes leave the display options and the RunUses flags as they were.
    if (s.DynamicEntryMode != kDynamicModeReport)
        return;
    s.DynGlyphsOn = block.GlyphsOn;
    s.DynColorsOn = block.ColorsOn;
    s.DynBoldOn = block.BoldOn;
    s.DynSort = block.SortOrder;
    s.RunUsesTransits = s.RunUsesDynamicCharts = s.RunUsesRadix = false;
    // Switches 1 to 4 need transits, 3 to 7 dynamic charts, and 1, 5 and 7 the radix. Switch 3
    // alone therefore sets the first two flags and not the third.
    for (int n = 1; n <= dsDirectionsToRadix; ++n) {
        if (!sw[n])
            continue;
        if (n <= dsTransitsToDirections)
            s.RunUsesTransits = true;
        if (n >= dsTransitsToProgs)
            s.RunUsesDynamicCharts = true;
        if (n == dsTransitsToRadix || n == dsProgsToRadix || n == dsDirectionsToRadix)
            s.RunUsesRadix = true;
    }
}

} // namespace zn
