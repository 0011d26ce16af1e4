// SPDX-License-Identifier: AGPL-3.0-or-later
// An aspect pattern file ("AspPat.ini"): every section a definition.
#include <cstdint>
#include <string>
#include <vector>

#include "calc/aspects/aspect_patterns.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

// The count and table are not checked afterwards, so an input fails only by crashing, hanging or
// tripping a sanitizer.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    // The static recorder outlives each input; without this, messages would pile up over a run.
    messages->Clear();
    const std::string path = fuzz::WriteScratchFile("AspPat.ini", fuzz::Bytes(data, size));
    std::int32_t count = 0;
    std::vector<AspectPatternDef> table;
    ReadAspectPatternFile(path, count, table);
    return 0;
}
