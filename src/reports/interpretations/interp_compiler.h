// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "reports/interpretations/interp_file.h"

namespace zn {

// What an interpretation file holds before it is laid out: the header
// values, the aspects in file order (the program's aspect number and the
// file's name for it) and the texts (UTF-8) by category and items.
struct InterpFileContents {
    std::int32_t pairOrder = -1;
    std::array<InterpBalanceDescriptor, kInterpBalanceKinds> balances{};
    std::vector<std::pair<int, std::string>> aspects;
    std::map<std::array<int, 4>, std::string> texts; // {category, item1, item2, item3}
};

// The bytes of a version 300 file. Sections follow the aspect names in
// category order, each with an entry for every topic it can name, the first after
// six zero bytes (a section position of 0 means "absent"); the texts follow
// the sections in key order. False (error filled) for a text that is not
// Windows-1252 or longer than 32,767 bytes, a text that begins with the
// no-text mark (the reader would show it empty), more than 26 aspects, or
// items out of range.
bool BuildInterpFile(const InterpFileContents& contents, std::string& bytes, std::string& error);

// Reads an interpretation source text:
//   # a comment (anywhere, also between the lines of a text)
//   pairorder -1              one entry per ordered pair (0: per unordered pair)
//   aspect 4 Square           program aspect 4 is the file's next aspect, "Square"
//   version 300               the only version written (optional)
//   balance Elements 0 0.5 1.5   kind (Quadrants, Hemispheres, Elements, Modes,
//                             Rays, Houses, Signs), weighted flag, low, high
//   [Introduction] [Notice] [Preface]       categories 1, 2, 3
//   [Fire] [Fire Weak] [Fire Strong]        balance items with their emphasis:
//                             quadrants ("1st Quadrant") 6, hemispheres
//                             ("Eastern Hemisphere") 7, elements 8, modes 9,
//                             rays ("1st Ray") 10, houses ("1st House") 13, signs 14
//   [15th Degree of Leo]      category 4 (degree 1..360 of the zodiac)
//   [2nd Decanate of Leo]     category 5 (decanate 1..36)
//   [Square Aspect]           category 11 (the program's aspect number, by
//                             its name in the standard aspect set)
//   [Full Moon]               category 12 (lunar phase)
//   [Mars]                    category 15 (chart point)
//   [Mars in Leo]             category 17 (point in sign)
//   [Mars in 7th House]       category 16 (point in house)
//   [Leo Rising] [Leo on 4th House Cusp]    category 18 (sign on cusp)
//   [Mars Square Sun]         category 19 (moving point, aspect, other point);
//                             with a pair order other than -1 "Sun Square
//                             Mars" names the same entry
//   [Mars Stationary Retrograde] [Mars Stationary Direct]
//   [Solar Eclipse in 7th House] [Lunar Eclipse in 7th House]
//   [Total Solar Eclipse] [Penumbral Lunar Eclipse] [Moon Void of Course]
//                             the events of a dynamic run (icDynamicEvent,
//                             icDynamicLunation in interp_file.h)
//   [Sun/Moon]                category 20 (midpoint), either order
//   [Mars to Sun/Moon]        category 21 (point to midpoint)
//   [Sun/Moon to Mars]        category 22 (midpoint to point)
// An entry's text is the lines after its heading: lines are joined with a
// blank and an empty line starts a new paragraph (CR LF). Unknown names,
// duplicates, characters outside Windows-1252, a pair order that is not a
// whole number and a text that begins with the no-text mark are refused
// with "name:line: message" in error.
bool CompileInterpSource(const std::string& source, const std::string& sourceName,
                         InterpFileContents& contents, std::string& error);

} // namespace zn
