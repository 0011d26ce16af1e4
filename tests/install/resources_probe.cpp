// SPDX-License-Identifier: AGPL-3.0-or-later
// Prints the program folder the running executable finds, so the install
// check can run it from an installed bin/ folder.
#include <cstdio>

#include "platform/build_info.h"

int main()
{
    std::printf("%s\n", zn::BuiltResourcesFolder());
    return 0;
}
