// SPDX-License-Identifier: AGPL-3.0-or-later
// The news service's downloaded files (kvznlink.ini and kvznupdt.ini): the
// whole-file checks a download must pass, the links list and the newest
// item every start reads, and the options. Nothing may throw; a file the
// check accepts reads with real dates only, and every title shown is free of
// control characters.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/files/folder_paths.h"
#include "fuzz_support.h"
#include "net/news/lumora_check.h"
#include "net/news/lumora_links.h"
#include "net/news/lumora_options.h"
#include "platform/message_service.h"

using namespace zn;

namespace {

bool Shown(const std::string& text)
{
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 32 || c == 127)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    FolderPaths[fpSettings] = fuzz::ScratchFolder();
    const std::string links = fuzz::WriteScratchFile(kLumoraLinksFileName, fuzz::Bytes(data, size));
    const std::string update =
        fuzz::WriteScratchFile(kLumoraUpdateFileName, fuzz::Bytes(data, size));
    fuzz::WriteScratchFile("kvznuser.ini", fuzz::Bytes(data, size));
    const bool sound = LumoraLinksFileIsSound(links);
    (void)LumoraUpdateFileIsSound(update);
    for (const LumoraLinkCategory& category : ReadLumoraLinks(links)) {
        if (!Shown(category.name))
            std::abort();
        for (const LumoraLinkItem& item : category.items)
            if (!Shown(item.title) || (item.date != 0 && !IsLumoraDate(item.date)))
                std::abort();
    }
    LoadLumoraOptions();
    if (!Shown(LumoraLatestTitle))
        std::abort();
    if (sound && LumoraLatestDate.year != 0 &&
        !IsLumoraDate(LumoraLatestDate.year * 10000.0 + LumoraLatestDate.month * 100.0 +
                      LumoraLatestDate.day))
        std::abort();
    return 0;
}
