// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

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

// The maker's web page, used when the settings name none.
std::string DefaultWebsiteAddress();

} // namespace zn
