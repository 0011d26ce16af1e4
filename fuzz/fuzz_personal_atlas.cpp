// SPDX-License-Identifier: AGPL-3.0-or-later
// The personal atlas ("kvpa.dat"): loaded, each place found again, saved.
// What is saved loads again with the same places: names, countries and zone
// abbreviations unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "data/places/personal_atlas.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    const std::string folder = fuzz::ScratchFolder();
    fuzz::WriteScratchFile("kvpa.dat", fuzz::Bytes(data, size));
    ResetPersonalAtlas();
    LoadPersonalAtlas(folder);
    (void)FindPersonalAtlasPlace("Oslo", "Norway");
    const std::vector<PlaceEntry> loaded = PersonalAtlas;
    if (!SavePersonalAtlas(folder))
        return 0;
    LoadPersonalAtlas(folder);
    if (PersonalAtlas.size() != loaded.size())
        std::abort();
    for (size_t i = 0; i < loaded.size(); ++i) {
        const PlaceEntry& a = loaded[i];
        const PlaceEntry& b = PersonalAtlas[i];
        if (a.placeName != b.placeName || a.country != b.country ||
            a.zone.abbreviation != b.zone.abbreviation)
            std::abort();
    }
    return 0;
}
