// SPDX-License-Identifier: AGPL-3.0-or-later
// An interpretation source, compiled and laid out as the build tool does; a
// source that compiles is written as a file, opened through the program's
// reader, and every text it holds must read back as it was compiled (texts
// with name or gender marks apart, which the reader fills in).
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_support.h"
#include "platform/message_service.h"
#include "reports/interpretations/interp_compiler.h"
#include "reports/interpretations/interp_file.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    InterpFileContents contents;
    std::string bytes, error;
    if (!CompileInterpSource(std::string(fuzz::Bytes(data, size)), "fuzz.txt", contents, error))
        return 0;
    if (!BuildInterpFile(contents, bytes, error))
        return 0;
    fuzz::WriteScratchFile("standard.int", bytes);
    CloseInterpFile();
    InterpFiles.Choice.folder = fuzz::ScratchFolder();
    InterpFiles.InterpType = itStandard;
    if (!OpenInterpFile(false))
        std::abort();
    for (const auto& [key, text] : contents.texts) {
        std::string read;
        bool noText = false;
        ReadInterpText(key[0], key[1], key[2], key[3], read, noText);
        if (noText)
            std::abort();
        if (text.find('%') == std::string::npos && text.find('[') == std::string::npos &&
            read != text)
            std::abort();
    }
    CloseInterpFile();
    return 0;
}
