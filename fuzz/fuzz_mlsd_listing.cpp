// SPDX-License-Identifier: AGPL-3.0-or-later
// An MLSD listing as a backup server sends it: parsed, and every name the
// backup would create checked to stay a plain name of one folder.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "net/ftp/ftp_names.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::string> bad;
    for (const MlsdEntry& entry : ParseMlsdListing(fuzz::Bytes(data, size), &bad)) {
        if (entry.type == "cdir" || entry.type == "pdir")
            std::abort();
        if (!IsSafeRemoteName(entry.name))
            continue;
        if (entry.name.find_first_of("/\\\r\n") != std::string::npos || entry.name == "..")
            std::abort();
        (void)RemotePathText({entry.name}, entry.name);
    }
    (void)IsExcludedName(fuzz::Bytes(data, size), UserFilesExclusions({"Charts"}).folders);
    return 0;
}
