// SPDX-License-Identifier: AGPL-3.0-or-later
// Almuten and dignity type files (*.alm): read whole or refused; every type
// read passes the fault check that guards the tables it indexes.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "core/tables/dignity_files.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    const std::string path = fuzz::WriteScratchFile("fuzz.alm", fuzz::Bytes(data, size));
    const auto types = ReadAlmutenTypes(path);
    if (types)
        for (const AlmutenType& type : *types)
            if (!AlmutenTypeFault(type).empty())
                std::abort();
    return 0;
}
