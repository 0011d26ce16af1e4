// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes the wheel and dial designs that ship with the program from their
// text forms:
//   gen_wheel_files <designs folder> <resources folder>
// Each "<name>.<ext>.txt" of the designs folder (format:
// pages/wheel/wheel_design_text.h), for example "uni2.wh1.txt", becomes
// "User Files/Wheels & Dials/<name>.<ext>". The test suite checks the
// shipped files against this output.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "pages/wheel/wheel_design.h"
#include "pages/wheel/wheel_design_text.h"
#include "platform/record_io.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_wheel_files <designs folder> <resources folder>\n");
        return 2;
    }
    const fs::path designs = argv[1];
    const std::string target = std::string(argv[2]) + "/User Files/Wheels & Dials/";
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(designs))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    int failures = 0;
    for (const fs::path& file : files) {
        std::string text, error;
        zn::WheelDesignRecord design;
        if (!zn::ReadWholeFile(file.string(), text) ||
            !zn::ParseWheelDesignText(text, design, error)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            ++failures;
            continue;
        }
        const std::string name = file.stem().string(); // "uni2.wh1"
        if (!zn::WriteWheelDesignFile(target + name, design)) {
            std::fprintf(stderr, "%s: cannot write\n", name.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
