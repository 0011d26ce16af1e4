#include "data/chartfiles/record_comments.h"

#include "core/text/path_text.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"

namespace zn {

namespace {

std::string CommentFileOf(const std::string& path)
{
    return NameWithoutExtension(path) + ".chm";
}

} // namespace

std::string RecordComment(int kind, int fileNumber, const std::string& path, std::int32_t record,
                          std::int32_t link)
{
    if (kind == ChartFileV67) {
        HeldChartFile* held = HeldChartFileOf(fileNumber);
        if (!held || record < 1 || record > static_cast<std::int32_t>(held->Entries.size()))
            return {};
        return held->Entries[static_cast<size_t>(record - 1)].Comment;
    }
    if (link <= 0)
        return {};
    return ReadChartComment(kind, CommentFileOf(path), link);
}

void StoreRecordComment(int kind, int fileNumber, const std::string& path, std::int32_t record,
                        std::int32_t& link, const std::string& text)
{
    if (kind == ChartFileV67) {
        HeldChartFile* held = HeldChartFileOf(fileNumber);
        if (!held || record < 1)
            return;
        if (record > held->Header.Count) {
            held->Header.Count = record;
            held->Entries.resize(static_cast<size_t>(record));
        }
        std::string& comment = held->Entries[static_cast<size_t>(record - 1)].Comment;
        if (comment != text) {
            comment = text;
            held->Changed = true;
        }
        link = record;
        return;
    }
    if (kind != ChartFileV34 && kind != ChartFileV5)
        return;
    if (link != 0)
        WriteChartComment(kind, CommentFileOf(path), link, "");
    if (!text.empty())
        WriteChartComment(kind, CommentFileOf(path), link, text);
}

} // namespace zn
