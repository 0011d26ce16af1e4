// SPDX-License-Identifier: AGPL-3.0-or-later
// The favourite and recent place lists (the first byte picks which), read
// and written back.
#include <cstdint>
#include <string>

#include "data/places/place_lists.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

// Writes the bytes after the first as a place list file, reads it into PlaceLists, looks up each
// entry in its own list and writes the list back.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An empty input has no data[0], and size - 1 would wrap.
    if (size < 1)
        return 0;
    static ScopedRecordingMessages messages;
    messages->Clear();
    const int list = data[0] & 1;
    const std::string folder = fuzz::ScratchFolder();
    const std::string path = PlaceListFile(list, folder);
    // The name is given relative to the scratch folder, so the folder's length is cut from the
    // front of path.
    fuzz::WriteScratchFile(path.substr(folder.size()), fuzz::Bytes(data + 1, size - 1));
    ResetPlaceLists();
    if (!ReadWritePlaceList(list, false, folder))
        return 0;
    for (int n = 1; n <= static_cast<int>(PlaceLists[static_cast<size_t>(list)].size()); ++n)
        (void)FindInPlaceList(PlaceLists[static_cast<size_t>(list)][static_cast<size_t>(n - 1)],
                              list);
    ReadWritePlaceList(list, true, folder);
    return 0;
}
