// SPDX-License-Identifier: AGPL-3.0-or-later
// A settings (ini) file: parsed, looked up, changed and written out, and the
// written bytes parsed again to the same values.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/profile.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ProfileFile file;
    file.Parse(fuzz::Bytes(data, size));
    const auto sections = file.SectionNames();
    for (const std::string& section : sections)
        (void)file.Get(section, "Key", "default");
    file.Set("Zenthra", "Value", "a=b;c");
    const std::string written = file.Serialize();
    ProfileFile again;
    again.Parse(written);
    if (again.Get("Zenthra", "Value", "") != "a=b;c")
        std::abort();
    return 0;
}
