// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "core/records/chart_record.h"
#include "platform/record_io.h"

namespace zn {

// The packed bytes of the chart record, its details and its life events, as
// the chart files and the retained charts hold them. Every reader takes a RecordReader positioned
// at the record and throws ShortRecordError when the bytes run out; every writer appends the packed
// little-endian bytes to a RecordWriter.

// The smallest an event takes on file: its details and the text length.
constexpr int MinEventRecordBytes = ChartDetailsBytes + 4;

// A fixed-width text field read whole, so a record read and written back
// keeps its bytes (padding and any NULs included).
std::string ReadWholeField(RecordReader& in, std::size_t width);

void ReadChartDetails(RecordReader& in, ChartDetails& details);
void WriteChartDetails(RecordWriter& out, const ChartDetails& details);
void ReadChartRecordBytes(RecordReader& in, ChartRecord& chart);
void WriteChartRecordBytes(RecordWriter& out, const ChartRecord& chart);

// Life events on file: an EventRecord is its details, an Int32 text length L
// and L bytes; an EventList is an Int32 count and that many records. A count
// or length of 0 or less means none. A count or length that the remaining
// bytes cannot hold throws ShortRecordError before anything is allocated.
void ReadEventRecord(RecordReader& in, EventRecord& event);
void WriteEventRecord(RecordWriter& out, const EventRecord& event);
void ReadEventList(RecordReader& in, EventList& events);
void WriteEventList(RecordWriter& out, const EventList& events);

// A variable text: Int32 length, then the Windows-1252 bytes.
std::string ReadVariableText(RecordReader& in);
void WriteVariableText(RecordWriter& out, std::string_view utf8);

} // namespace zn
