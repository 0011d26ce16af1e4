// SPDX-License-Identifier: AGPL-3.0-or-later
// The world atlas file: checked on load, then every entry, place, alias,
// division and zone name reached as the look-up reaches them.
#include <cstdint>
#include <string>

#include "data/places/atlas_file.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratchFile("atlas.bin", fuzz::Bytes(data, size));
    AtlasFile atlas;
    std::string error;
    if (!atlas.Load(path, error))
        return 0;
    std::size_t sum = 0;
    for (std::size_t e = 0; e < atlas.Entries().size(); ++e)
        for (std::uint16_t d = 0; d <= atlas.Entries()[e].DivisionCount && d < 64; ++d)
            sum += atlas.DivisionName(e, d).size();
    for (const AtlasPlaceRecord& place : atlas.Places())
        sum += place.Name.size() + atlas.ZoneName(place.ZoneCode).size();
    for (const AtlasAliasRecord& alias : atlas.Aliases())
        sum += alias.Text.size();
    (void)FoldAtlasName(fuzz::Bytes(data, std::min<std::size_t>(size, 64)));
    return sum == 1 ? 1 : 0;
}
