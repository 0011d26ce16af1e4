// SPDX-License-Identifier: AGPL-3.0-or-later
// A page design file as the page browser and the renderer open it: read with
// every format's objects, then with one format's only; a page read whole is
// written and read back, and must come back the same.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "pages/model/page_file.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    const std::string path = fuzz::WriteScratchFile("f.pag", fuzz::Bytes(data, size));
    const PagePtr page = ReadPageFile(path, -1, true);
    (void)ReadPageFile(path, 1, false);
    (void)GetPageChartCount(path);
    if (!page)
        return 0;
    std::string bytes, error;
    if (!EncodePageFile(*page, bytes, error))
        return 0;
    const std::string again = fuzz::WriteScratchFile("g.pag", bytes);
    const PagePtr back = ReadPageFile(again, -1, false);
    if (!back || !back->IsEqual(page.get()))
        __builtin_trap();
    return 0;
}
