#pragma once

#include <cstdint>
#include <string>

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
// first gets record 1 (next 0, NUL text). A free list that loops or points
// past the end is taken to end there.
std::int32_t WriteCommentChain(std::string& fileBytes, const std::string& utf8Text);

} // namespace zn
