// A fixed star file, read into the star table.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/message_service.h"
#include "reports/text/fixed_star_files.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    const std::string path = fuzz::WriteScratchFile("stars.fxs", fuzz::Bytes(data, size));
    std::string loaded;
    std::int16_t count = 0;
    std::vector<FixedStarRecord> records;
    std::vector<std::string> texts;
    bool failed = false;
    ReadFixedStarFile(path, loaded, count, records, texts, failed);
    return 0;
}
