// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/record_comments.h"

#include <filesystem>

#include "core/messages/messages.h"
#include "core/text/path_text.h"
#include "data/chartfiles/chart_comment_chain.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Keeps a chart record and its comment in step across two kinds of storage. ChartFileV67 comments
// sit in the in-memory copy found by file number; ChartFileV34 and ChartFileV5 comments are chains
// of records in a ".chm" file beside the chart file. RecordComment reads one and
// StoreRecordComment replaces one directly. WriteRecordWithComment replaces record and comment
// together: for the chain kinds it edits the whole comment file as a string and writes it out
// before the record, then again once the old chain is freed.
std::string CommentsFileOf(const std::string& path)
{
    return NameWithoutExtension(path) + ".chm";
}

constexpr int kErrCommentsPermission = 70;
constexpr int kErrCommentsPath = 75;

// The comment as it would read back once stored: what a chain keeps of it.
std::string StoredForm(const std::string& text)
{
    std::string scratch;
    return ReadCommentChain(scratch, WriteCommentChain(scratch, text));
}

void ReportDamage(const std::string& commentFile)
{
    ShowMessage("The comment file " + commentFile +
                    " is damaged: some comments end early or are missing.\r\n\r\n"
                    "The new comment has been stored apart from them.",
                msg::OKOnly + msg::Exclamation, "Damaged Comment File");
}

bool WriteChains(const std::string& commentFile, const std::string& bytes)
{
    std::error_code ec;
    // Asked before the write, which may itself create the file. The answer picks the error shown
    // on failure: permission for a file that was there, path for one that was not.
    const bool existed = std::filesystem::exists(commentFile, ec);
    if (WriteFileAtomically(commentFile, bytes))
        return true;
    ShowChartFileError(commentFile, existed ? kErrCommentsPermission : kErrCommentsPath);
    return false;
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
    return ReadChartComment(kind, CommentsFileOf(path), link);
}

void StoreRecordComment(int kind, int fileNumber, const std::string& path, std::int32_t record,
                        std::int32_t& link, const std::string& text)
{
    if (kind == ChartFileV67) {
        HeldChartFile* held = HeldChartFileOf(fileNumber);
        if (!held || record < 1)
            return;
        // A number past the count grows the held file: with 4 records, storing to record 5 makes
        // Entries five long.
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
        WriteChartComment(kind, CommentsFileOf(path), link, "");
    if (!text.empty())
        WriteChartComment(kind, CommentsFileOf(path), link, text);
}

bool WriteRecordWithComment(int kind, int fileNumber, const std::string& path, std::int32_t record,
                            std::int32_t oldLink, ChartRecord& chart, const std::string& text,
                            OstrelCalculation* ostrelPositions)
{
    if (kind != ChartFileV34 && kind != ChartFileV5) {
        // Kinds that keep no comments leave link untouched, so their records keep oldLink.
        std::int32_t link = oldLink;
        StoreRecordComment(kind, fileNumber, path, record, link, text);
        chart.CommentLink = link;
        return WriteChartFileRecord(kind, fileNumber, record, chart, ostrelPositions);
    }
    const std::string commentFile = CommentsFileOf(path);
    std::string chains;
    std::error_code ec;
    // A missing file counts as empty chains. One that exists but cannot be read must stop here, or
    // the write below would replace its comments with the new chain alone.
    if (std::filesystem::exists(commentFile, ec) && !ReadWholeFile(commentFile, chains)) {
        ShowChartFileError(commentFile, kErrCommentsPermission);
        return false;
    }
    // An unchanged comment skips the survey as well, so damage is not reported on this path.
    if (ReadCommentChain(chains, oldLink) == StoredForm(text)) {
        chart.CommentLink = oldLink;
        return WriteChartFileRecord(kind, fileNumber, record, chart);
    }

    std::vector<std::int32_t> links;
    ReadChartCommentLinks(kind, fileNumber, links);
    const CommentChainSurvey all = SurveyCommentChains(chains, links);
    if (all.Damaged)
        ReportDamage(commentFile);
    // 1. The new chain, which no record links to yet.
    const std::string oldChains = chains;
    std::int32_t newLink = 0;
    if (!text.empty()) {
        // all.Reached holds the records that existing links lead to, which the new chain must not
        // take.
        newLink = WriteCommentChain(chains, text, all.Reached);
        if (!WriteChains(commentFile, chains))
            return false;
    }
    // 2. The record, which from now on links to it.
    chart.CommentLink = newLink;
    if (!WriteChartFileRecord(kind, fileNumber, record, chart)) {
        // With an empty text step 1 wrote nothing, so there is nothing to put back.
        if (newLink != 0)
            WriteFileAtomically(commentFile, oldChains);
        chart.CommentLink = oldLink;
        return false;
    }
    // 3. The old chain, now linked from nowhere, is freed; records another
    // chart still reaches are kept.
    if (oldLink >= 2) {
        // The survey below must see the links as they now stand on file. With oldLink still
        // listed, the old chain would count as reached and nothing would be freed.
        if (record >= 1 && static_cast<size_t>(record) <= links.size())
            links[static_cast<size_t>(record - 1)] = newLink;
        const CommentChainSurvey others = SurveyCommentChains(chains, links);
        std::vector<std::int32_t> freed;
        for (std::int32_t n : CommentChainRecords(chains, oldLink)) {
            // From the first shared record on, the rest of the chain is shared too. If the old
            // chain is 5, 8, 9 and another chart links to 8, only 5 is freed.
            if (others.Reached.count(n))
                break;
            freed.push_back(n);
        }
        if (!freed.empty()) {
            FreeCommentRecords(chains, freed);
            // The record and its new comment are already on file, so a failure here costs only
            // unlinked records and the result stays true.
            WriteFileAtomically(commentFile, chains);
        }
    }
    return true;
}

} // namespace zn
