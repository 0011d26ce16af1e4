// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/basic/counted_strings.h"

#include "core/basic/file_open.h"
#include "platform/codepage.h"
#include "platform/record_io.h"

namespace zn {

// Converts text between UTF-8 in memory and a length-prefixed Windows-1252 form in a file or
// record. Writing by file number builds the whole record first, through the record overload, and
// hands it over in one call. Reading by file number takes the count and the characters in separate
// steps, so that it can test the count and put the position back when the read fails.
void PutCountedString(RecordWriter& file, std::string_view text)
{
    std::string bytes = Utf8ToCp1252(text);
    // The count is taken after conversion, so "é", two bytes in UTF-8, is written with the count
    // 1.
    file.Int32(static_cast<std::int32_t>(bytes.size()));
    file.RawBytes(bytes);
}

std::string GetCountedString(RecordReader& file)
{
    std::int32_t count = file.Int32();
    if (count <= 0)
        return {};
    return Cp1252ToUtf8(file.RawBytes(static_cast<size_t>(count)));
}

bool PutCountedString(std::int16_t fileNumber, std::string_view text)
{
    DataFile* file = DataFileOf(fileNumber);
    if (file == nullptr)
        return false;
    RecordWriter record;
    PutCountedString(record, text);
    return file->PutBytes(record.Bytes());
}

bool GetCountedString(std::int16_t fileNumber, std::string& text)
{
    text.clear();
    DataFile* file = DataFileOf(fileNumber);
    if (file == nullptr)
        return false;
    const std::int64_t start = file->Position();
    std::string bytes;
    // The count is checked against the bytes left before any are read, so a
    // damaged count never asks for gigabytes.
    if (file->GetBytes(4, bytes)) {
        std::int32_t count = RecordReader(bytes).Int32();
        if (count <= 0)
            return true;
        // Position() counts from 1, so Position() - 1 is the offset just past the count: in a file
        // of 10 bytes with the count at offset 0, at most 6 characters can follow.
        if (count <= file->Length() - (file->Position() - 1) &&
            file->GetBytes(static_cast<size_t>(count), bytes)) {
            text = Cp1252ToUtf8(bytes);
            return true;
        }
    }
    file->SetPosition(start);
    return false;
}

} // namespace zn
