// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace zn {

// Comment chains of a ".chm" comment file, worked on the file's bytes in
// memory. The file is a run of 32-byte records numbered from 1: an Int32
// "next" and 28 Windows-1252 characters. Record 1 heads the free list (its
// next is the first free record); every other record belongs to one chart's
// chain or to the free list. A comment of L characters takes (L - 1) / 28 + 1
// records.

constexpr int CommentRecordBytes = 32;
constexpr int CommentPieceChars = 28;
// A chain is never followed further than this many records.
constexpr int MaxCommentChainRecords = 1151;

// The comment whose chain starts at `link`: pieces joined, the last one
// without its trailing blanks, cut at the first NUL and trimmed at both ends.
// Ends at the end of the file, at a record that points to itself or to a
// record already read, or after MaxCommentChainRecords records.
std::string ReadCommentChain(const std::string& fileBytes, std::int32_t link);

// Frees the chain starting at `link` (2 or more): its texts are blanked and it
// becomes the head of the free list, the old free list hanging after it. A
// damaged chain (looping, or pointing past the end) is cut at the damage so
// the free list stays one proper chain. Sets link to 0.
void RemoveCommentChain(std::string& fileBytes, std::int32_t& link);

// Writes the non-empty text as a new chain, reusing free records in free-list
// order before appending new ones, and returns its first record. An empty file
// first gets record 1 (next 0, NUL text). A free list that loops, points past
// the end or reaches a reserved record is taken to end there; appended records
// go after the last reserved one, so that no existing link ever reaches the
// new chain (the records between are zeros).
std::int32_t WriteCommentChain(std::string& fileBytes, const std::string& utf8Text,
                               const std::set<std::int32_t>& reserved = {});

// The comment file against the links of its chart file (links of 0 or 1 and
// negative ones name no chain).
struct CommentChainSurvey {
    // Every record some chain reaches, numbers past the end of the file
    // included: a new chain never takes one of them.
    std::set<std::int32_t> Reached;
    // A link or a next field past the end of the file, a chain that does not
    // end (it loops or runs past MaxCommentChainRecords), or a free list that
    // runs into a chain.
    bool Damaged = false;
    // Records 2 and later that neither a chain nor the free list reaches: a
    // write cut short left them.
    std::vector<std::int32_t> Unreferenced;
};
CommentChainSurvey SurveyCommentChains(const std::string& fileBytes,
                                       const std::vector<std::int32_t>& links);

// The records of the chain at `link` that the file holds, in chain order,
// ending at the chain's end, at a record already taken, at one past the end
// or after MaxCommentChainRecords.
std::vector<std::int32_t> CommentChainRecords(const std::string& fileBytes, std::int32_t link);

// Puts the records (2 or more, within the file) at the head of the free list
// in the order given, their texts blanked; the old free list hangs after
// them. Record 1 must exist.
void FreeCommentRecords(std::string& fileBytes, const std::vector<std::int32_t>& records);

} // namespace zn
