// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes the aspect set files and point selection files that ship in the
// user-files template tree:
//   gen_aspect_files <resources folder>
// The standard set is exactly what MakeStandardAspectSet makes; the other
// sets and the point files are defined below, each with its reasoning. The
// test suite checks the shipped files against this output.
#include <cstdio>
#include <string>

#include "calc/aspects/shipped_aspect_files.h"
#include "platform/record_io.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_aspect_files <resources folder>\n");
        return 2;
    }
    const std::string userFiles = std::string(argv[1]) + "/User Files/";
    int failures = 0;
    for (const zn::ShippedFile& file : zn::ShippedAspectAndPointFiles()) {
        const std::string path = userFiles + file.relativePath;
        std::string error;
        if (!zn::WriteFileAtomically(path, file.bytes, &error)) {
            std::fprintf(stderr, "%s: %s\n", path.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
