// SPDX-License-Identifier: AGPL-3.0-or-later
// The page catalogue ("PageCatalog.txt", or the older "Pages.ini" when the
// first byte is odd) of a Pages folder holding two page files: loaded (which
// adds the two files and saves when anything changed), listed, saved and
// loaded again.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <string>

#include "core/files/folder_paths.h"
#include "fuzz_support.h"
#include "pages/model/page_catalog.h"
#include "platform/message_service.h"

using namespace zn;

namespace {

void List(const PageCatalog& catalog)
{
    for (int16_t c = 1; c <= catalog.NumCategories(); ++c) {
        (void)catalog.CategoryName(c);
        const IntTablePtr& pages = catalog.CategoryPages(c);
        for (int16_t i = 1; pages && i <= pages->Count(); ++i) {
            const int16_t p = pages->Value(i);
            if (p >= 1 && p <= catalog.NumPages())
                (void)catalog.FullPagePath(p);
        }
    }
    for (int16_t p = 1; p <= catalog.NumPages(); ++p)
        (void)catalog.PageCategory(p);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    static ScopedRecordingMessages messages;
    messages->Clear();
    const std::string folder = fuzz::ScratchFolder() + "pages/";
    ::mkdir(folder.c_str(), 0700);
    FolderPaths[fpPages] = folder;
    FolderPaths[fpProgram] = folder;
    fuzz::WriteScratchFile("pages/One.pag", "");
    fuzz::WriteScratchFile("pages/Two.pag", "");
    ::unlink((folder + "PageCatalog.txt").c_str());
    ::unlink((folder + "Pages.ini").c_str());
    const bool old = data[0] & 1;
    fuzz::WriteScratchFile(std::string("pages/") + (old ? "Pages.ini" : "PageCatalog.txt"),
                           fuzz::Bytes(data + 1, size - 1));
    PageCatalog catalog;
    catalog.LoadUserSettings();
    List(catalog);
    catalog.SaveUserSettings();
    PageCatalog again;
    again.LoadUserSettings();
    List(again);
    return 0;
}
