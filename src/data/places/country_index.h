// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/files/folder_paths.h"

#include <string>
#include <vector>

namespace zn {

// The country index "Country.INI" of the Places folder says which place files
// hold places of which country:
//   [Status]  ForceRefresh (non-zero: rebuild at the next check), NumFiles,
//             File1..FileN (file names with extension, without folder)
//   [<country as the records hold it>]  Files = n, File1..Filen
// Files are indexed in name order (case-insensitive); "MAPS.PLC" is never
// indexed. "State.INI", read only, lists under [Alternates] other names to try
// for a typed country (Country=Name1,Name2,...).

inline constexpr const char* CountryIndexFileName = "Country.INI";
inline constexpr const char* StateAlternatesFileName = "State.INI";
constexpr int MaxCountryAlternates = 75;

// Set when a place file gained a record or a record changed its country since
// the index was built; cleared by RebuildCountryIndex.
extern bool CountryIndexStale;

// The place files of a folder ("*.plc" without regard to case, except
// MAPS.PLC), in name order.
std::vector<std::string> IndexablePlaceFiles(const std::string& folder);

// Checks the index against the place files present and rebuilds it when it is
// missing, "ForceRefresh" is set, "NumFiles" differs or a "File" entry names a
// file that is not there; with force it always rebuilds. A file that cannot be
// read ends the indexing there (the files before it keep their entries) after
// the open message; records without a country are not indexed. Returns false
// when the folder is missing (nothing shown) or the index cannot be written.
bool RebuildCountryIndex(bool force, const std::string& folder = FolderPaths[fpPlaces]);

// The place files that hold a country, as the index lists them.
std::vector<std::string> CountryPlaceFiles(const std::string& country,
                                           const std::string& folder = FolderPaths[fpPlaces]);

// The other names of a typed country from State.INI, in their order, at most
// 75; blanks around each name removed, empty names dropped.
std::vector<std::string> CountryAlternates(const std::string& country,
                                           const std::string& folder = FolderPaths[fpPlaces]);

} // namespace zn
