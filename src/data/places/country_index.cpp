// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/places/country_index.h"

#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/text_compare.h"
#include "data/places/place_record.h"
#include "platform/folder_listing.h"
#include "platform/message_service.h"
#include "platform/profile.h"
#include "platform/record_io.h"

#include <algorithm>
#include <filesystem>
#include <set>

namespace zn {

// Keeps a list of which place files hold which country, so that the files of one country can be
// found without reading them all. RebuildCountryIndex takes the folder's files from
// IndexablePlaceFiles, lets NamesIndexedFiles judge whether the stored index still fits, and
// otherwise reads the records and writes a new index. CountryPlaceFiles reads that index back, so
// it sees what the last rebuild wrote. CountryAlternates works from a separate file and does not
// depend on the index.
bool CountryIndexStale = false;

namespace {

// Compares the count and the names, not contents or dates: a place file edited under the same name
// still counts as indexed.
bool NamesIndexedFiles(const ProfileFile& index, const std::vector<std::string>& files)
{
    if (NumberFromText(index.Get("Status", "ForceRefresh", "0")) != 0)
        return false;
    if (!index.Has("Status", "NumFiles") ||
        NumberFromText(index.Get("Status", "NumFiles")) != static_cast<double>(files.size()))
        return false;
    for (size_t i = 1; i <= files.size(); ++i) {
        const std::string name = index.Get("Status", "File" + std::to_string(i));
        const bool present = std::any_of(files.begin(), files.end(), [&](const std::string& f) {
            return CompareTextNoCase(f, name) == 0;
        });
        if (!present)
            return false;
    }
    return true;
}

} // namespace

std::vector<std::string> IndexablePlaceFiles(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : ListFolder(folder, {.hidden = true}).files) {
        // The length test must come first: for a name such as "a.c" the start of the substring
        // would wrap round and substr would throw.
        if (name.size() < 4 || UpperCaseAscii(name.substr(name.size() - 4)) != ".PLC" ||
            UpperCaseAscii(name) == "MAPS.PLC")
            continue;
        names.push_back(name);
    }
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = CompareTextNoCase(a, b);
        // Names that differ in case alone fall back to an exact comparison, so the File numbers
        // come out the same however the folder lists them.
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

bool RebuildCountryIndex(bool force, const std::string& folder)
{
    const std::string path = folder + CountryIndexFileName;
    if (!FolderExists(folder))
        return false;
    const std::vector<std::string> files = IndexablePlaceFiles(folder);
    // A fitting index ends the work here without touching CountryIndexStale; changed records in
    // files already listed are taken up with force or ForceRefresh.
    if (!force && std::filesystem::exists(path)) {
        ProfileFile current(path);
        if (!current.LoadFailed() && NamesIndexedFiles(current, files))
            return true;
    }
    ProfileFile index;
    index.Set("Status", "NumFiles", std::to_string(files.size()));
    for (size_t i = 0; i < files.size(); ++i) {
        // Written before the file is read, so a file that then fails to open is still named under
        // [Status], though no country lists it.
        index.Set("Status", "File" + std::to_string(i + 1), files[i]);
        std::vector<PlaceRecord> records;
        std::int64_t trailing = 0;
        if (!ReadPlaceFileRecords(folder + files[i], records, trailing)) {
            ShowMessage(folder + files[i] + "\r\n\r\n" + "Error 53: File not found", msg::Critical,
                        "File Open Error");
            break;
        }
        std::set<std::string> seen;
        std::string previous;
        bool first = true;
        for (const PlaceRecord& r : records) {
            const std::string country = StripAtNull(r.country);
            // Skips runs of the same country cheaply; the set below catches a country that comes
            // back later, as in France, Spain, France.
            if (country.empty() || (!first && country == previous))
                continue;
            first = false;
            previous = country;
            if (!seen.insert(country).second)
                continue;
            // The next number comes from the section built so far. For the second file with
            // France, Files is 1 and the section has two keys (Files, File1), so n is min(1, 2) +
            // 1 = 2 and File2 is written.
            const double stated = NumberFromText(index.Get(country, "Files", "0"));
            const double keys = static_cast<double>(index.KeyNames(country).size());
            const int n = (stated >= 1 ? static_cast<int>(std::min(stated, keys)) : 0) + 1;
            index.Set(country, "Files", std::to_string(n));
            index.Set(country, "File" + std::to_string(n), files[i]);
        }
    }
    std::string error;
    // Everything is gathered in memory and written once; if that fails, CountryIndexStale keeps
    // its value.
    if (!WriteFileAtomically(path, index.Serialize(), &error)) {
        ShowMessage(path + "\r\n\r\n" + error, msg::Critical, "File Open Error");
        return false;
    }
    CountryIndexStale = false;
    return true;
}

std::vector<std::string> CountryPlaceFiles(const std::string& country, const std::string& folder)
{
    std::vector<std::string> files;
    const ProfileFile index(folder + CountryIndexFileName);
    // The count is the file's word: never more than the keys the section holds.
    const double stated = NumberFromText(index.Get(country, "Files", "0"));
    const double keys = static_cast<double>(index.KeyNames(country).size());
    // The smaller value is taken while both are still doubles, so a huge count in the file never
    // reaches the cast to int.
    const int n = stated >= 1 ? static_cast<int>(std::min(stated, keys)) : 0;
    for (int j = 1; j <= n; ++j)
        files.push_back(index.Get(country, "File" + std::to_string(j)));
    return files;
}

std::vector<std::string> CountryAlternates(const std::string& country, const std::string& folder)
{
    std::vector<std::string> names;
    const ProfileFile states(folder + StateAlternatesFileName);
    const std::string value = states.Get("Alternates", country);
    size_t start = 0;
    // Equality is allowed for a trailing comma: in "A,B," the last start is 4, the text's size,
    // which gives an empty name that is dropped before the loop ends. The limit counts kept names,
    // not commas.
    while (start <= value.size() && static_cast<int>(names.size()) < MaxCountryAlternates) {
        const size_t comma = value.find(',', start);
        const std::string name = TrimBlanks(
            value.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (!name.empty())
            names.push_back(name);
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return names;
}

} // namespace zn
