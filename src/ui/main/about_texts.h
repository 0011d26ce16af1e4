// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The lines the about box paints, in order: product, version, program file
// date, rights notice, data credits, operating system.
struct AboutTexts {
    std::string product; // "     Zenthra v9", centred with its leading blanks
    std::string version; // "v 9.0.8"
    std::string created; // "Created:  17 Dec 2026"
    std::string rights;
    std::string licence; // the free-software licence the program is given under
    std::string credits; // the sources of the world atlas and their licences
    std::string system;
};
// The texts with the program file's date given.
AboutTexts AboutTextsWith(const std::string& programFileDate);

// How the about box paints one of its lines: centred at (x, y), fractions of
// the box's width and height, in its colour; an engraved line is drawn in
// black one pixel off on either side first. The title lines are in the title
// face at `size` times the box's own font size; the others in the box's font.
struct AboutLine {
    std::string text;
    double x = 0.5;
    double y = 0;
    bool engraved = false;
    int red = 0, green = 0, blue = 0;
    bool titleFace = false;
    bool italic = false;
    double size = 1;
};
inline constexpr const char* kAboutTitleFace = "Times New Roman";
// The lines in the order they are painted.
std::vector<AboutLine> AboutLinesOf(const AboutTexts& texts);

// The maker's web page, used when the settings name none.
std::string DefaultWebsiteAddress();

} // namespace zn
