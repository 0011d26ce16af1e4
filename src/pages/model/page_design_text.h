// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "pages/model/page_class.h"

namespace zn {

// The readable text form of the page designs that ship with the program,
// from which tools/gen_page_files writes the ".pag" files. One statement a
// line; '#' starts a comment; blank lines are ignored:
//   description <text>      title <text>        abbreviation <text>
//   charts <n>              placement <i> <text>
//   category <text>         folder <0 | 10>     (where it ships, for the catalogue)
//   format <x pixels> <y pixels> <pixels per inch> [printer]
//     margins <left> <top> <right> <bottom>     ratio <height / width>
//   object <class id>       (starts with its kind's lines, blocks, ratio,
//                            frame and chart count; chart slots 1, 2 ...)
//     origin <x> <y>        length <w> <h>      (fractions of the drawing area)
//     charts <placement> ...  lines <n>  blocks <n>  ratio <r>  frame <n>
//     font <points>  orb <deg>  modulus <deg>  justify <n>  bottomup <n>
//     columns <code> ...    caption <text>      wheel <name>  aspects <name>
//     generic <name>        points <slot> <name>  title off
// Statements before the first format belong to the page, those after an
// object to that object.
struct PageDesignText {
    PagePtr page;
    std::string category;
    int folder = 0;
};

// The design of a text form; false with "line n: reason" on a bad line.
// Needs the program's catalogue of kinds for the object defaults.
bool ParsePageDesignText(const std::string& text, PageDesignText& design, std::string& error);

} // namespace zn
