// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "reports/text/fixed_star_files.h"

namespace zn {

// The 28 determinative stars of the Chinese lunar mansions, in mansion
// order: a mansion runs from its star's right ascension to the next star's.
// A table of its own, apart from the fixed-star table of the star lists, so
// loading one never changes the other. Empty until first used, then kept
// until the program ends.
struct MansionStarTable {
    std::int16_t StarCount = 0;
    std::vector<FixedStarRecord> StarRecord; // 1..28
    std::vector<std::string> StarText;
    std::string LoadedFile;
};
const MansionStarTable& MansionStars();

// Right ascensions (degrees) of the 28 mansion stars; entry 0 unused.
using MansionRAs = std::array<double, 29>;

// Reads the star file (a name in the system data folder, the
// "ChineseMansions" setting) into the mansion star table. A file that is not
// there is reported once per run, however often it is asked for again; a
// damaged one is reported by the star file reader.
void LoadMansionStars(const std::string& fileName);

// The right ascensions of the mansion stars for a chart (slot 1..114), the
// table loaded first while it is empty. error is 0 when all 28 were
// computed, -1 otherwise (the entries filled so far keep their values).
void ComputeMansionStarRAs(int slot, const std::string& fileName, MansionRAs& ras,
                           std::int16_t& error);

// The mansion 1..28 that holds a right ascension, or 0; the mansion whose
// star lies past its successor's spans 0 degrees.
std::int16_t ChineseMansionOfRA(double ra, const MansionRAs& ras);

// Empties the table and forgets the report of a missing file (tests).
void ResetMansionStars();

} // namespace zn
