// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The aspect set and point selection files of the user-files template tree,
// as bytes, with their paths below "User Files/". tools/gen_aspect_files
// writes them; the tests compare the shipped copies with them.
struct ShippedFile {
    std::string relativePath;
    std::string bytes;
};
std::vector<ShippedFile> ShippedAspectAndPointFiles();

} // namespace zn
