// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_file_search_source.h"

#include <algorithm>

#include "core/text/text_case.h"
#include "data/chartfiles/chart_columns.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_names.h"
#include "platform/folder_listing.h"

namespace zn {

// Matches on the last three letters alone, in either case, so "a.cht", "a.CHT" and "a.ZNcht" are
// all found. The returned paths keep the spelling of the folder listing.
std::vector<std::string> ChartFileSearchSource::ListChartFiles(const std::string& folder)
{
    std::vector<std::string> paths;
    const std::string base = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (const std::string& name : ListFolder(base).files) {
        const std::string lower = LowerCaseAscii(name);
        if (lower.size() >= 3 && lower.compare(lower.size() - 3, 3, "cht") == 0)
            paths.push_back(base + name);
    }
    return paths;
}

// Closes the previous file first, while kind_ still belongs to it. On failure fileNumber_ is 0,
// which makes Read return false and Close do nothing.
bool ChartFileSearchSource::Open(const std::string& path, std::int32_t& chartCount)
{
    Close();
    chartCount = 0;
    fileNumber_ = OpenChartFile(path, chartCount);
    if (fileNumber_ == 0)
        return false;
    kind_ = CurrentChartFileKind;
    path_ = path;
    return true;
}

bool ChartFileSearchSource::Read(std::int32_t n, ChartRecord& record)
{
    return fileNumber_ != 0 && ReadChartFileRecord(kind_, fileNumber_, n, record, legacyUserSVP_);
}

// Kind 3 finds a comment by record number in the chart file itself, the other kinds by the
// record's link in the ".chm" file beside it. Needs a successful Open before it, as it relies on
// path_ and kind_.
std::string ChartFileSearchSource::Comment(const ChartRecord& record, std::int32_t n)
{
    if (kind_ == 3)
        return ReadChartComment(kind_, path_, n);
    // A dot counts as the start of an extension only after the last slash: "My.Charts/old" becomes
    // "My.Charts/old.chm", not "My.chm".
    const size_t dot = path_.rfind('.');
    const size_t slash = path_.rfind('/');
    const std::string stem = dot != std::string::npos && (slash == std::string::npos || dot > slash)
                                 ? path_.substr(0, dot)
                                 : path_;
    return ReadChartComment(kind_, stem + ".chm", record.CommentLink);
}

// Zeroing the number lets Open and the destructor call this again without closing a file twice.
void ChartFileSearchSource::Close()
{
    if (fileNumber_ != 0)
        CloseChartFile(kind_, fileNumber_);
    fileNumber_ = 0;
}

std::string ChartFileSearchSource::DisplayName(const ChartRecord& record)
{
    return ChartDisplayName(record);
}

std::string ChartFileSearchSource::FieldText(int field, const ChartRecord& record,
                                             const std::string& comment)
{
    return ChartFieldText(field, record, comment);
}

} // namespace zn
