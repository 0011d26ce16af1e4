// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// The program folder, with a trailing '/': share/zenthra/ of an installed
// program (found relative to the running executable, so an installation can
// be moved as a whole), else the repository's resources/ folder of the build
// tree. Kept out of the compile flags so that moving the checkout or raising
// the version rebuilds one file, not all.
const char* BuiltResourcesFolder();

// The folder of the world atlas file, with a trailing '/': share/zenthra/atlas/
// of an installed program, else the atlas/ folder of the build tree, where the
// build makes the file from the downloaded places list.
const char* BuiltAtlasFolder();

// The program's version as "major.minor.revision".
const char* BuiltVersionText();

} // namespace zn
