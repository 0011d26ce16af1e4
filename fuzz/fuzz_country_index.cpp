// SPDX-License-Identifier: AGPL-3.0-or-later
// The country index of the Places folder ("Country.INI") and the other
// names of countries ("State.INI"), both the input: each section's place
// files and alternates as the look-up asks for them.
#include <cstdint>
#include <string>

#include "data/places/country_index.h"
#include "fuzz_support.h"
#include "platform/profile.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = fuzz::Bytes(data, size);
    const std::string folder = fuzz::ScratchFolder();
    fuzz::WriteScratchFile(CountryIndexFileName, bytes);
    fuzz::WriteScratchFile(StateAlternatesFileName, bytes);
    ProfileFile sections;
    sections.Parse(bytes);
    std::size_t sum = 0;
    for (const std::string& country : sections.SectionNames()) {
        sum += CountryPlaceFiles(country, folder).size();
        sum += CountryAlternates(country, folder).size();
    }
    for (const std::string& key : sections.KeyNames("Alternates"))
        sum += CountryAlternates(key, folder).size();
    return sum == 1 ? 1 : 0;
}
