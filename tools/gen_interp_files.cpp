// SPDX-License-Identifier: AGPL-3.0-or-later
// Compiles the interpretation sources that ship with the program into the
// interpretation files of the user-files template tree:
//   gen_interp_files <resources folder>
// Each resources/interpretations/<name>.txt becomes
// "User Files/Interpretations/<name>.int". The build runs it whenever a
// source changes, so the compiled files are never checked in; a source that
// names an unknown topic, repeats one or holds a character outside
// Windows-1252 fails the build with its file and line.
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/record_io.h"
#include "reports/interpretations/interp_compiler.h"

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: gen_interp_files <resources folder>\n");
        return 2;
    }
    const std::filesystem::path resources = argv[1];
    int failures = 0;
    for (const auto& entry : std::filesystem::directory_iterator(resources / "interpretations")) {
        if (entry.path().extension() != ".txt")
            continue;
        std::string source, bytes, error;
        zn::InterpFileContents contents;
        if (!zn::ReadWholeFile(entry.path().string(), source) ||
            !zn::CompileInterpSource(source, entry.path().filename().string(), contents, error) ||
            !zn::BuildInterpFile(contents, bytes, error)) {
            std::fprintf(stderr, "%s\n", error.empty() ? entry.path().c_str() : error.c_str());
            ++failures;
            continue;
        }
        const std::filesystem::path target =
            resources / "User Files" / "Interpretations" / (entry.path().stem().string() + ".int");
        if (!zn::WriteFileAtomically(target.string(), bytes, &error)) {
            std::fprintf(stderr, "%s: %s\n", target.c_str(), error.c_str());
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
