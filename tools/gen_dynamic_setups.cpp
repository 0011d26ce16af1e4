// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes the stored dynamic and ephemeris setups that ship in the user-files
// template tree:
//   gen_dynamic_setups <resources folder>
// The setups are defined in calc/dynamic/shipped_dynamic_setups.cpp; the test
// suite checks the shipped files against this output.
#include <cstdio>
#include <string>
#include <utility>

#include "calc/dynamic/shipped_dynamic_setups.h"
#include "platform/record_io.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_dynamic_setups <resources folder>\n");
        return 2;
    }
    const std::string settings = std::string(argv[1]) + "/User Files/Settings/";
    int failures = 0;
    for (const auto& [kind, name] :
         {std::pair{zn::dskReport, "dynsetup.fil"}, std::pair{zn::dskEphemeris, "ephsetup.fil"}}) {
        const std::string path = settings + name;
        std::string error;
        if (!zn::WriteFileAtomically(path, zn::ShippedDynamicSetupBytes(kind), &error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
