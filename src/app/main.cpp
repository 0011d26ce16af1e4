// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/startup.h"

// Hands the command line to zn::Main and returns its result.
int main(int argc, char** argv)
{
    return zn::Main(argc, argv);
}
