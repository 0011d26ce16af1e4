// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_comments.h"

#include <filesystem>

#include "data/chartfiles/chart_comment_chain.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/record_io.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

constexpr int ErrPermissionDenied = 70;
constexpr int ErrPathFileAccess = 75;

std::string WithExtension(const std::string& path, const char* extension)
{
    return fs::path(path).replace_extension(extension).string();
}

// The comment of chart `link` of a held file, empty outside its charts.
std::string HeldComment(const HeldChartFile& held, std::int32_t link)
{
    if (link < 1 || link > held.Header.Count)
        return {};
    return held.Entries[static_cast<size_t>(link - 1)].Comment;
}

// Stores the comment of chart `link` (the file grows to it); the file is
// marked changed only when the text differs.
void StoreHeldComment(HeldChartFile& held, std::int32_t link, const std::string& text)
{
    if (link < 1)
        return;
    if (link > held.Header.Count) {
        held.Header.Count = link;
        held.Entries.resize(static_cast<size_t>(link));
    }
    std::string& comment = held.Entries[static_cast<size_t>(link - 1)].Comment;
    if (comment != text) {
        comment = text;
        held.Changed = true;
    }
}

} // namespace

std::string ReadChartComment(int kind, const std::string& path, std::int32_t link)
{
    if (kind == ChartFileV67) {
        std::string chartPath = WithExtension(path, ".ZNcht");
        // A held file answers from memory; its pending changes stay pending.
        if (HeldChartFile* held = HeldChartFileOf(HeldChartFileIndex(chartPath)))
            return HeldComment(*held, link);
        std::int16_t savedKind = CurrentChartFileKind;
        std::int32_t count = 0;
        int number = OpenChartFile(chartPath, count, false, true);
        std::string comment;
        if (HeldChartFile* held = HeldChartFileOf(number))
            comment = HeldComment(*held, link);
        if (number)
            CloseChartFile(ChartFileV67, number);
        CurrentChartFileKind = savedKind;
        return comment;
    }
    if (kind != ChartFileV34 && kind != ChartFileV5)
        return {};
    std::error_code ec;
    if (!fs::exists(path, ec))
        return {};
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        ShowChartFileError(path, ErrPermissionDenied);
        return {};
    }
    return ReadCommentChain(bytes, link);
}

void WriteChartComment(int kind, const std::string& path, std::int32_t& link,
                       const std::string& text)
{
    if (kind == ChartFileV67) {
        std::string chartPath = path;
        std::string ext = fs::path(path).extension().string();
        if (ext != ".ch6" && ext != ".ZNchx")
            chartPath = WithExtension(path, ".ZNcht");
        // A held file is changed in memory and written back when its opener
        // closes it; a file not held, or kept only after a failed write-back,
        // is written back at once.
        if (HeldChartFile* held = HeldChartFileOf(HeldChartFileIndex(chartPath));
            held && held->OpenCount > 0) {
            StoreHeldComment(*held, link, text);
            return;
        }
        std::int16_t savedKind = CurrentChartFileKind;
        std::int32_t count = 0;
        int number = OpenChartFile(chartPath, count, false, true);
        if (HeldChartFile* held = HeldChartFileOf(number); held && link <= count)
            StoreHeldComment(*held, link, text);
        if (number)
            CloseChartFile(ChartFileV67, number);
        CurrentChartFileKind = savedKind;
        return;
    }
    if (kind != ChartFileV34 && kind != ChartFileV5)
        return;
    bool remove = text.empty() && link >= 2;
    bool add = !text.empty() && link == 0;
    if (!remove && !add)
        return;
    std::string bytes;
    std::error_code ec;
    if (fs::exists(path, ec) && !ReadWholeFile(path, bytes)) {
        ShowChartFileError(path, ErrPermissionDenied);
        return;
    }
    if (remove && bytes.size() < CommentRecordBytes)
        return;
    std::int32_t newLink = link;
    if (remove)
        RemoveCommentChain(bytes, newLink);
    else
        newLink = WriteCommentChain(bytes, text);
    std::string error;
    if (!WriteFileAtomically(path, bytes, &error)) {
        ShowChartFileError(path, fs::exists(path, ec) ? ErrPermissionDenied : ErrPathFileAccess);
        return;
    }
    link = newLink;
}

} // namespace zn
