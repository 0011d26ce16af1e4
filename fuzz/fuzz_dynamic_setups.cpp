// SPDX-License-Identifier: AGPL-3.0-or-later
// Dynamic setups files (dynsetup.fil, ephsetup.fil): listed, and every
// record read into a form as the dynamic entry window reads it. Nothing may
// throw; a record is read or refused with a message.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/dynamic/dynamic_setups.h"
#include "core/files/folder_paths.h"
#include "fuzz_support.h"
#include "platform/message_service.h"
#include "ui/entry/dynamic_entry_fields.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    FolderPaths[fpSettings] = fuzz::ScratchFolder();
    for (const int kind : {dskReport, dskEphemeris}) {
        fuzz::WriteScratchFile(kind == dskReport ? "dynsetup.fil" : "ephsetup.fil",
                               fuzz::Bytes(data, size));
        std::int16_t failed = 0;
        const std::vector<DynamicSetupListEntry> list = ListDynamicSetups(kind, failed);
        for (const DynamicSetupListEntry& entry : list) {
            MapDynamicSetupForm form;
            DynamicSettings settings;
            ReadDynamicSetup(form, settings, entry.record, kind, failed);
        }
    }
    return 0;
}
