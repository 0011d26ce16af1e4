// SPDX-License-Identifier: AGPL-3.0-or-later
// The update list an installation brings ("Updates9N.ini"): every entry it
// yields names a known category and a bare file name.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "net/updates/update_list.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string path = fuzz::WriteScratchFile("Updates90.ini", fuzz::Bytes(data, size));
    const UpdateList list = ReadUpdateList(path);
    for (const auto* entries : {&list.newFiles, &list.updatedFiles})
        for (const UpdateListEntry& entry : *entries)
            if (entry.name.empty() || entry.name.find('/') != std::string::npos ||
                entry.name == "..")
                std::abort();
    return 0;
}
