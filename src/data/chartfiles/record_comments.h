// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/records/chart_record.h"

namespace zn {

class OstrelCalculation;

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

// Writes chart `record` (count + 1 appends) with the comment `text`, as one
// step: a crash at any point leaves the old record with its old comment or
// the new record with the new one. `oldLink` is the comment link the record
// written over holds (0 for a new record). Kind 3 keeps both in the held file,
// written back whole at its close. Kinds 1 and 2: a comment that reads back
// the same is left alone; otherwise the new chain is written first, then the
// record with its link, and only then is the old chain freed (chains a crash
// left unlinked are freed at the next open). The chains are checked first:
// damage (a link past the end, a chain that does not end) is reported once
// with "Damaged Comment File", and the new chain never takes a record an
// existing link reaches. chart.CommentLink is set to the link written. False
// when a write failed (its message shown); the file then holds the old record
// and its old comment.
// The other chart-wheel program's files store positions: ostrelPositions
// calculates them (as for WriteChartFileRecord).
bool WriteRecordWithComment(int kind, int fileNumber, const std::string& path, std::int32_t record,
                            std::int32_t oldLink, ChartRecord& chart, const std::string& text,
                            OstrelCalculation* ostrelPositions = nullptr);

} // namespace zn
