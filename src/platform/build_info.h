#pragma once

namespace zn {

// The program folder of a build tree (the repository's resources/ folder, with
// a trailing '/') or of an installed program. Kept out of the compile flags so
// that moving the checkout or raising the version rebuilds one file, not all.
const char* BuiltResourcesFolder();

// The program's version as "major.minor.revision".
const char* BuiltVersionText();

} // namespace zn
