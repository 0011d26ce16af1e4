// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_comment_chain.h"

#include <cmath>
#include <set>

#include "core/text/trim.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

namespace {

struct CommentRecord {
    std::int32_t next = 0;
    std::string text; // 28 Windows-1252 bytes
};

std::int64_t WholeRecords(const std::string& bytes)
{
    return static_cast<std::int64_t>(bytes.size() / CommentRecordBytes);
}

bool HasRecord(const std::string& bytes, std::int64_t number)
{
    return number >= 1 && number <= WholeRecords(bytes);
}

// A record; bytes missing at the end of the file read as zeros.
CommentRecord GetRecord(const std::string& bytes, std::int64_t number)
{
    std::string raw(CommentRecordBytes, '\0');
    size_t start = static_cast<size_t>(number - 1) * CommentRecordBytes;
    if (start < bytes.size())
        raw.replace(0, std::min<size_t>(CommentRecordBytes, bytes.size() - start),
                    bytes.substr(start, CommentRecordBytes));
    RecordReader in(raw);
    CommentRecord r;
    r.next = in.Int32();
    r.text = in.RawBytes(CommentPieceChars);
    return r;
}

void PutRecord(std::string& bytes, std::int64_t number, const CommentRecord& r)
{
    RecordWriter out(std::move(bytes));
    out.Seek(static_cast<size_t>(number - 1) * CommentRecordBytes);
    out.Int32(r.next);
    std::string text = r.text;
    text.resize(CommentPieceChars, ' ');
    out.RawBytes(text);
    bytes = out.Take();
}

const std::string BlankPiece(CommentPieceChars, ' ');

} // namespace

std::string ReadCommentChain(const std::string& fileBytes, std::int32_t link)
{
    std::string collected;
    std::set<std::int32_t> seen;
    while (link >= 1 && HasRecord(fileBytes, link) &&
           static_cast<int>(seen.size()) < MaxCommentChainRecords) {
        seen.insert(link);
        CommentRecord r = GetRecord(fileBytes, link);
        if (r.next == 0) {
            collected += TrimTrailingBlanks(r.text);
            break;
        }
        collected += r.text;
        if (r.next == link || seen.count(r.next))
            break;
        link = r.next;
    }
    collected.resize(std::min(collected.size(), collected.find('\0')));
    return Cp1252ToUtf8(TrimBlanks(collected));
}

void RemoveCommentChain(std::string& fileBytes, std::int32_t& link)
{
    if (link < 2 || !HasRecord(fileBytes, 1) || !HasRecord(fileBytes, link))
        return;
    CommentRecord head = GetRecord(fileBytes, 1);
    std::int32_t oldFree = head.next;
    head.next = link;
    PutRecord(fileBytes, 1, head);
    std::set<std::int32_t> seen;
    std::int64_t current = link;
    while (true) {
        seen.insert(static_cast<std::int32_t>(current));
        CommentRecord r = GetRecord(fileBytes, current);
        r.text = BlankPiece;
        bool end = r.next == 0 || seen.count(r.next) || !HasRecord(fileBytes, r.next) ||
                   static_cast<int>(seen.size()) >= MaxCommentChainRecords;
        if (end) {
            r.next = oldFree;
            PutRecord(fileBytes, current, r);
            break;
        }
        PutRecord(fileBytes, current, r);
        current = r.next;
    }
    link = 0;
}

std::int32_t WriteCommentChain(std::string& fileBytes, const std::string& utf8Text,
                               const std::set<std::int32_t>& reserved)
{
    std::string text = Utf8ToCp1252(utf8Text);
    if (text.empty())
        return 0;
    auto last = static_cast<std::int64_t>(
        std::nearbyint(static_cast<double>(fileBytes.size()) / CommentRecordBytes));
    std::int32_t freeHead = 0;
    if (last > 0) {
        freeHead = GetRecord(fileBytes, 1).next;
    } else {
        PutRecord(fileBytes, 1, CommentRecord{0, std::string(CommentPieceChars, '\0')});
        last = 1;
    }
    if (freeHead < 2 || freeHead > last || reserved.count(freeHead))
        freeHead = 0;
    // New records go after every record an existing link reaches.
    const std::int64_t firstNew = reserved.empty() ? 0 : *reserved.rbegin();
    std::set<std::int64_t> used{1};
    int count = static_cast<int>((text.size() - 1) / CommentPieceChars);
    std::int32_t first = 0;
    for (int i = 0; i <= count; ++i) {
        std::int64_t number;
        std::int32_t next;
        if (freeHead != 0) {
            number = freeHead;
            next = GetRecord(fileBytes, number).next;
            if (next != 0 && (next < 2 || next > last || next == number || used.count(next) ||
                              reserved.count(next)))
                next = 0; // a damaged free list ends here
            freeHead = next;
            if (next == 0 && i < count)
                next = static_cast<std::int32_t>(std::max(last, firstNew) + 1);
        } else {
            last = std::max(last, firstNew);
            number = ++last;
            next = static_cast<std::int32_t>(last + 1);
        }
        used.insert(number);
        if (i == count)
            next = 0;
        std::string piece =
            text.substr(static_cast<size_t>(i) * CommentPieceChars, CommentPieceChars);
        PutRecord(fileBytes, number, CommentRecord{next, piece});
        if (i == 0)
            first = static_cast<std::int32_t>(number);
    }
    PutRecord(fileBytes, 1, CommentRecord{freeHead, BlankPiece});
    return first;
}

CommentChainSurvey SurveyCommentChains(const std::string& fileBytes,
                                       const std::vector<std::int32_t>& links)
{
    CommentChainSurvey survey;
    const std::int64_t records = WholeRecords(fileBytes);
    for (std::int32_t link : links) {
        if (link < 2)
            continue;
        std::set<std::int32_t> chain;
        std::int32_t current = link;
        while (true) {
            if (current < 2 || chain.count(current) ||
                static_cast<int>(chain.size()) >= MaxCommentChainRecords) {
                survey.Damaged = true;
                break;
            }
            chain.insert(current);
            // Two charts may share a chain; it is walked once.
            const bool known = !survey.Reached.insert(current).second;
            if (current > records) {
                survey.Damaged = true;
                break;
            }
            if (known)
                break;
            const std::int32_t next = GetRecord(fileBytes, current).next;
            if (next == 0)
                break;
            current = next;
        }
    }
    std::set<std::int32_t> freeList;
    if (records >= 1) {
        std::int32_t current = GetRecord(fileBytes, 1).next;
        while (current != 0) {
            if (current < 2 || current > records || freeList.count(current))
                break; // a damaged free list is only cut where a new chain would start
            if (survey.Reached.count(current)) {
                survey.Damaged = true;
                break;
            }
            freeList.insert(current);
            current = GetRecord(fileBytes, current).next;
        }
    }
    for (std::int64_t n = 2; n <= records; ++n) {
        const auto number = static_cast<std::int32_t>(n);
        if (!survey.Reached.count(number) && !freeList.count(number))
            survey.Unreferenced.push_back(number);
    }
    return survey;
}

std::vector<std::int32_t> CommentChainRecords(const std::string& fileBytes, std::int32_t link)
{
    std::vector<std::int32_t> chain;
    std::set<std::int32_t> seen;
    while (link >= 2 && HasRecord(fileBytes, link) && !seen.count(link) &&
           static_cast<int>(chain.size()) < MaxCommentChainRecords) {
        seen.insert(link);
        chain.push_back(link);
        link = GetRecord(fileBytes, link).next;
    }
    return chain;
}

void FreeCommentRecords(std::string& fileBytes, const std::vector<std::int32_t>& records)
{
    if (records.empty() || !HasRecord(fileBytes, 1))
        return;
    CommentRecord head = GetRecord(fileBytes, 1);
    std::int32_t next = head.next;
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
        if (*it < 2 || !HasRecord(fileBytes, *it))
            continue;
        PutRecord(fileBytes, *it, CommentRecord{next, BlankPiece});
        next = *it;
    }
    head.next = next;
    PutRecord(fileBytes, 1, head);
}

} // namespace zn
