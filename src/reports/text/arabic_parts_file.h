// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// Arabic parts files (".arp", in the "Points & Colors" folder): plain text
// read item by item (InputItemReader), 12 items a part, one line a part by
// convention:
//     kind 1, number 1, value 1, kind 2, number 2, value 2,
//     kind 3, number 3, value 3, day/night code, "name", "code"
// A part is operand 1 + operand 2 - operand 3. Kinds and numbers are 16-bit
// integers, values degrees with '.' as the decimal point. The program only
// reads these files.

// Operand kinds and what the operand's number means.
enum ArabicOperandKind : std::int16_t {
    aokFixed = 0,      // the value in degrees; number unused
    aokPoint = 1,      // point 1..100
    aokPointRuler = 2, // the ruler of the sign of point 1..100
    aokCusp = 3,       // house cusp 1..12
    aokCuspRuler = 4,  // the ruler of the sign on cusp 1..12
    aokPart = 5,       // another part of the same file, 1..count
    aokLunation = 6,   // 1..4 the last lunar phase of that quarter, 5 the prenatal syzygy
    aokLastKind = aokLunation,
};

// Day/night codes: 0 every chart, 2 night charts only, any other day charts only.
enum ArabicPartSect : std::int16_t { apsAlways = 0, apsDay = 1, apsNight = 2 };

struct ArabicPartOperand {
    std::int16_t kind = aokFixed;
    std::int16_t number = 0;
    double value = 0;
};

struct ArabicPartDefinition {
    std::array<ArabicPartOperand, 3> operands{};
    std::int16_t dayNight = apsAlways;
    std::string name;
    std::string code; // readers use at most its first 6 characters
};

// The one loaded parts file: parts[1..count] in file order (parts[0] is
// unused) and the path it was loaded from ("" while none is).
struct ArabicPartTables {
    std::vector<ArabicPartDefinition> parts{1};
    std::int16_t count = 0;
    std::string loadedPath;
};
extern ArabicPartTables ArabicParts;

// Loads the file into ArabicParts unless it is the loaded one (the same path
// without regard to case, with at least one part). The file is looked for
// case-insensitively when the exact spelling is missing. A file that cannot
// be opened is reported by the open routine and leaves the tables as they
// were. Every record is checked as it is read: a missing or unreadable item
// (a short last record, text where a number belongs) or an operand kind or
// number outside its range ends the load with a message titled "Zenthra"
// naming the file and the line; the parts before that record stay loaded
// and the path is not remembered, so the next call reads the file again.
void LoadArabicPartsFile(const std::string& path);

// No parts file loaded (start-up state).
void ResetArabicParts();

} // namespace zn
