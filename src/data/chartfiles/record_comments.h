#pragma once

#include <cstdint>
#include <string>

namespace zn {

// The comment of a record of an open chart file, whatever the file's name:
// a kind-3 file answers from the copy its file number holds (its extension
// need not be ".ZNcht"); kinds 1 and 2 use the ".chm" file beside it.

// The comment that the record's link names; "" when it has none.
std::string RecordComment(int kind, int fileNumber, const std::string& path, std::int32_t record,
                          std::int32_t link);

// Gives record `record` the comment `text`. Kind 3: stored with the record
// (link becomes the record number). Kinds 1 and 2: the chain at link, if any,
// is freed first and a non-empty text written as a new chain; link is the
// chain's first record or 0. Other kinds keep no comments.
void StoreRecordComment(int kind, int fileNumber, const std::string& path, std::int32_t record,
                        std::int32_t& link, const std::string& text);

} // namespace zn
