// SPDX-License-Identifier: AGPL-3.0-or-later
// An interpretation file as the program opens it: the header, the aspect
// table and names, then topics of every category read with items in and
// out of range. No value in the file may take a read outside its bytes.
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/message_service.h"
#include "reports/interpretations/interp_file.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    fuzz::WriteScratchFile("standard.int", fuzz::Bytes(data, size));
    CloseInterpFile();
    InterpFiles.Choice.folder = fuzz::ScratchFolder();
    InterpFiles.InterpType = itStandard;
    if (!OpenInterpFile(false))
        return 0;
    InterpFiles.InterpChartNames = {"Ann", "Bob"};
    InterpFiles.InterpChartSexes = {1, 0};
    std::size_t sum = 0;
    const int items[] = {-1, 0, 1, 2, 3, 12, 13, 36, 50, 51, 360, 32767};
    for (int category = 0; category <= kInterpCategoryCount + 1; ++category)
        for (int a : items)
            for (int b : {0, 1, 2, 5, 12, 27})
                for (int c : {0, 1, 3, 50}) {
                    std::string text;
                    bool noText = false;
                    ReadInterpText(category, a, b, c, text, noText);
                    sum += text.size();
                }
    CloseInterpFile();
    return sum == 1 ? 1 : 0;
}
