// SPDX-License-Identifier: AGPL-3.0-or-later
// The command line of a start, as it is given or handed over to the running copy.
#include <cstdint>
#include <string>

#include "core/shell/startup_command_line.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    (void)ParseStartupCommandLine(std::string(fuzz::Bytes(data, size)));
    return 0;
}
