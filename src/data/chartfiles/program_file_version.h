// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The file version an older installation's program file ("Zenthra.exe", a
// Windows executable) declares in its version resource: the four numbers of
// the fixed file information, major first.
struct ProgramFileVersion {
    int Major = 0, Minor = 0, Build = 0, Revision = 0;
};

// Reads the version resource of the program file: the "VS_VERSION_INFO"
// block (UTF-16 key, then padding to a 32-bit boundary) whose fixed file
// information starts with the signature 0xFEEF04BD. False when the file
// cannot be read, is no executable ("MZ") or holds no such block.
bool GetFileVersion(const std::string& path, ProgramFileVersion& version);

} // namespace zn
