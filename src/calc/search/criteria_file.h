// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <string_view>

#include "calc/search/search_criteria.h"

namespace zn {

// Criteria files (".ZNcri", and the editor's "CSearch.sav" and "ESearch.sav"):
// no header; little-endian.
//   0  Int16 Count
//   2  Count criterion records of 160 + L bytes:
//        0 Type Int32, 4 AndWithPrevious, 6 Negate, 8 Point1, 10 Operand,
//        12 Point2 (Int16 each), 14 Modifier1, 18 AspectMode, 22 Modifier2,
//        26 Comparison, 30 TextMatch (Int32 each), 34 Value Double,
//        42 DateValue and 49 TimeValue (year Int16, month, day, hour, minute,
//        second one byte each), 56 L Int32 and L bytes of Text (Windows-1252),
//        60+L Brackets, 62+L OfRadix (Int16), 64+L Modulus, 72+L Orb (Double),
//        80+L 80 spare bytes
//   then AspectFile: Int32 length and its bytes.
// Only Count, the criteria and AspectFile are stored.
std::string CriteriaFileBytes(const SearchCriteria& criteria);

// The largest magnitude of a criterion's Value: a chart's numbers (dates as
// day numbers included) stay far below it.
inline constexpr double kMostCriterionValue = 1e9;

// Whether a criterion read from a file holds numbers it can be shown and
// searched with: its type, joins, aspect mode, comparison and text match
// among the known codes; Value finite within kMostCriterionValue, Modulus and
// Orb finite within 360 degrees either way.
bool CriterionNumbersInRange(const SearchCriterion& c);

// Decodes a whole file into criteria: Count, the criteria (a fresh list when
// Count is above 0) and AspectFile (the program's current aspect file name
// when the file holds none). A file that ends early, whose Count lies outside
// 0..32767, whose text length runs past its end or one of whose criteria is
// not CriterionNumbersInRange changes nothing: false.
bool DecodeCriteriaFile(std::string_view bytes, SearchCriteria& criteria,
                        const std::string& currentAspectFile);

// Writes the file through a temporary file that replaces the old one only when
// complete. Nothing happens for an empty path (true). False, with the reason,
// when it cannot be written; the old file is then kept.
bool SaveCriteriaFile(const SearchCriteria& criteria, const std::string& path,
                      std::string* error = nullptr);

// Reads a file into criteria. A missing or unreadable file leaves the record
// as it was (true for a missing file, false otherwise); a damaged file too,
// with false and the reason.
bool LoadCriteriaFile(SearchCriteria& criteria, const std::string& path,
                      const std::string& currentAspectFile, std::string* error = nullptr);

} // namespace zn
