// SPDX-License-Identifier: AGPL-3.0-or-later
// A fixed star file, read into the star table; the same bytes as an extra
// point file, whose points are named as the extra point list names them
// (fixed points by their longitude's text).
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/message_service.h"
#include "reports/text/extra_point_files.h"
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

    const std::string points = fuzz::WriteScratchFile("points.pte", fuzz::Bytes(data, size));
    std::vector<ExtraPointRecord> read;
    std::int32_t pointCount = 0;
    ReadExtraPointsFile(points, read, pointCount, {});
    std::size_t sum = 0;
    for (std::int32_t n = 1; n <= pointCount && static_cast<size_t>(n) < read.size(); ++n) {
        // Kinds 3 and later name other files to load: only the point itself.
        if (read[static_cast<size_t>(n)].kind > 2)
            continue;
        std::string name, shortName, glyph;
        DescribeExtraPoint(read[static_cast<size_t>(n)], name, shortName, glyph, {});
        sum += name.size() + shortName.size();
    }
    return sum == 1 ? 1 : 0;
}
