// The personal atlas ("kvpa.dat"): loaded, each place found again, saved.
#include <cstdint>
#include <string>

#include "data/places/personal_atlas.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    const std::string folder = fuzz::ScratchFolder();
    fuzz::WriteScratchFile("kvpa.dat", fuzz::Bytes(data, size));
    ResetPersonalAtlas();
    LoadPersonalAtlas(folder);
    (void)FindPersonalAtlasPlace("Oslo", "Norway");
    SavePersonalAtlas(folder);
    return 0;
}
