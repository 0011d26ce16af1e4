// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The Swiss Ephemeris for the tests that use it as an oracle. Its header
// defines OK, ERR, TRUE, FALSE and the like as macros; test files compile in
// shared units, so those names must not leak into the files that follow.
#include <swephexp.h>

#undef OK
#undef ERR
#undef TRUE
#undef FALSE
#undef DEG
#undef HUGE
#undef UCHAR
#undef MSDOS

namespace zn::test {

// What the library's functions return on success (its OK).
inline constexpr int kSweOk = 0;

} // namespace zn::test
