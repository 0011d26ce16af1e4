// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// One aspect of a pattern. P2Behind: the second point must lie 180 degrees
// or more ahead of the first (that is, behind it); ignored for aspect numbers
// 0 (no aspect), 1 and 2. P1 and P2 are 0-based chain positions, read for
// extra elements only; chain element k always joins chain point k to k + 1.
struct AspectPatternElement {
    std::int16_t AspectID = 0;
    bool P2Behind = false;
    std::int16_t P1 = 0;
    std::int16_t P2 = 0;
};

// One pattern: a chain of aspects from point to point, closed back to its
// first point (NumElements points) or open (NumElements + 1 points), and
// extra aspects between any two chain positions.
struct AspectPatternDef {
    std::string Name; // the section name
    std::string Abbr;
    std::int16_t NumOtherNames = 0;
    std::vector<std::string> OtherNames; // 0-based, NumOtherNames entries
    std::int16_t NumElements = 0;
    std::vector<AspectPatternElement> Elements; // 0..NumElements-1
    bool IsClosed = false;
    bool HasConjunctionElement = false; // a chain element is a conjunction
    std::int16_t NumExtraElements = 0;
    std::vector<AspectPatternElement> ExtraElements;
    bool Enabled = true;
    std::int32_t ID = 0;

    // Points in a found figure: NumElements closed, NumElements + 1 open.
    int NumPoints() const { return IsClosed ? NumElements : NumElements + 1; }
};

// The definitions read at start-up, in file order: AspectPatterns[0] is
// unused, 1..AspectPatternCount the definitions.
extern std::vector<AspectPatternDef> AspectPatterns;
extern std::int32_t AspectPatternCount;

// The longest chain a definition may have: the search walks every point
// sequence of that length, so a longer one would not finish in useful time.
constexpr int kMaxPatternElements = 12;
// Extra elements join two chain positions; a figure of 13 points has 78 pairs.
constexpr int kMaxPatternExtraElements = 78;

// Why a definition cannot be searched or drawn; "" when it can. A chain needs
// at least one element (two when closed, so that the figure returns to its
// first point through another); aspect numbers are not negative; extra
// elements join two different chain positions that exist, at most
// kMaxPatternExtraElements of them.
std::string AspectPatternDefProblem(const AspectPatternDef& def);

// Reads every section of the file as one definition ("Abbr", "OtherName1..",
// "IsClosed", "NumElements", "Element<n>AspectID", "Element<n>P2Behind",
// "NumExtraElements", "ExtraElement<n>AspectID/P2Behind/P1/P2", "Enabled",
// "ID"); numbers and Booleans as numbers, any non-zero number true. A value
// out of range is an error of that key alone. A missing or zero ID takes the
// next number of a counter that starts at 1. Definitions that
// AspectPatternDefProblem refuses are left out, all of them named in one
// message. False (count 0, table empty) when the file has no sections or
// cannot be read.
bool ReadAspectPatternFile(const std::string& path, std::int32_t& count,
                           std::vector<AspectPatternDef>& table);

// The file in the system data folder, into AspectPatterns (start-up), with
// the user's "Enabled" flags of AspectPatternOverlayPath read over it.
void LoadAspectPatterns();
std::string AspectPatternFilePath();
// The user's choice of patterns: "Enabled" of a section named as the
// pattern, in AspPatUser.ini of the Settings folder. The system file is
// never written.
std::string AspectPatternOverlayPath();
// Sets Enabled of every definition whose section the overlay file holds with
// an "Enabled" key (any non-zero number: true).
void ApplyAspectPatternOverlay(const std::string& overlayPath,
                               std::vector<AspectPatternDef>& table);

// Writes the one key the program changes, "Enabled", into a file (the
// overlay); false when it cannot be written.
bool WriteAspectPatternEnabled(const std::string& path, const AspectPatternDef& def);

// Position 1..AspectPatternCount of the first definition with the id; 0 none.
std::int16_t FindPatternIndex(std::int32_t id);
// Its name, or "Unknown Pattern (ID=" id ")".
std::string PatternName(std::int32_t id);

void ResetAspectPatterns();

} // namespace zn
