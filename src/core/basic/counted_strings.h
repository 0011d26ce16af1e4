// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

class RecordReader;
class RecordWriter;

// Counted string in a binary file: Int32 little-endian character count, then
// one Windows-1252 byte per character; the empty text is the count 0 alone.
// A count of 0 or less reads as the empty text; a count beyond the end of the
// data throws ShortRecordError.
void PutCountedString(RecordWriter& file, std::string_view text);
std::string GetCountedString(RecordReader& file);
// The same at the current position of a binary file of the file table
// (OpenDataFile). Put gives false when the number is not open or the write
// fails. Get gives false with an empty text when the number is not open, or
// the file ends before the count or before the characters it announces (the
// position then stays where the read began).
bool PutCountedString(std::int16_t fileNumber, std::string_view text);
bool GetCountedString(std::int16_t fileNumber, std::string& text);

} // namespace zn
