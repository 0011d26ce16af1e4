// SPDX-License-Identifier: AGPL-3.0-or-later
// A ".chm" comment file in memory: a chain read from the link in the first
// four bytes, then freed, then a new comment written over the free list.
#include <cstdint>
#include <cstring>
#include <string>

#include "data/chartfiles/chart_comment_chain.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    std::int32_t link = 0;
    std::memcpy(&link, data, 4);
    std::string file(fuzz::Bytes(data + 4, size - 4));
    const std::string text = ReadCommentChain(file, link);
    RemoveCommentChain(file, link);
    const std::int32_t first = WriteCommentChain(file, text.empty() ? "x" : text);
    (void)ReadCommentChain(file, first);
    return 0;
}
