// SPDX-License-Identifier: AGPL-3.0-or-later
#include "fuzz_support.h"

#include <cstdlib>
#include <fstream>

namespace zn::fuzz {

// Gives readers that take a path a real file to open: WriteScratchFile puts the bytes, replacing
// any earlier file of that name, in the one folder ScratchFolder makes on first use.
const std::string& ScratchFolder()
{
    static const std::string folder = [] {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zn-fuzz-XXXXXX";
        // mkdtemp overwrites the six X's in place, so pattern must be writable.
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern + "/";
    }();
    return folder;
}

std::string WriteScratchFile(const std::string& name, std::string_view bytes)
{
    const std::string path = ScratchFolder() + name;
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return path;
}

} // namespace zn::fuzz
