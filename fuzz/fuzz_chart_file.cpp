// SPDX-License-Identifier: AGPL-3.0-or-later
// A whole chart file as the program opens it: the first byte picks the name
// (".cht" for versions 1 to 5, ".ZNcht" for the held kind, ".ost" for the
// other program's files), the second whether a ".chm" comment file follows,
// of the length in the third and fourth bytes. Every record and its comment
// are read, as the chart list and the database do.
#include <algorithm>
#include <cstdint>
#include <string>

#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "fuzz_support.h"
#include "platform/message_service.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 4)
        return 0;
    static ScopedRecordingMessages messages;
    messages->Clear();
    static const char* const names[] = {"f.cht", "f.ZNcht", "f.ost"};
    const std::string name = names[data[0] % 3];
    const bool withComments = data[1] & 1;
    const std::size_t commentBytes = std::min<std::size_t>(size - 4, data[2] | (data[3] << 8));
    std::string_view rest = fuzz::Bytes(data + 4, size - 4);
    const std::string path = fuzz::WriteScratchFile(name, rest.substr(commentBytes));
    const std::string commentFile = fuzz::ScratchFolder() + "f.chm";
    if (withComments)
        fuzz::WriteScratchFile("f.chm", rest.substr(0, commentBytes));
    else
        std::remove(commentFile.c_str());

    std::int32_t count = 0;
    int file = OpenChartFile(path, count, false, true);
    if (file == 0)
        return 0;
    const int kind = CurrentChartFileKind;
    (void)ChartFileTitle(kind, file);
    for (std::int32_t n = 1; n <= std::min<std::int32_t>(count, 64); ++n) {
        ChartRecord chart;
        if (!ReadChartFileRecord(kind, file, n, chart))
            continue;
        EventList events;
        ReadChartEvents(kind, file, n, events);
        (void)ReadChartComment(kind, kind == ChartFileV67 ? path : commentFile, chart.CommentLink);
    }
    CloseChartFile(kind, file);
    ResetChartFiles();
    return 0;
}
