// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// Deletes a folder with everything in it. Symbolic links are removed, never
// followed; a folder outside the user files tree and the temporary folder (or
// either of those folders itself) is refused. True when the folder is gone, also when it did not
// exist; false with the error number and description otherwise.
bool RemoveFolderTree(const std::string& folder, int& errorNumber, std::string& errorText);
bool RemoveFolderRecursive(const std::string& folder, int& errorNumber, std::string& errorText);

} // namespace zn
