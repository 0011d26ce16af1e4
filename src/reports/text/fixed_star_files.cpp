// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/fixed_star_files.h"

#include <utility>

#include "core/basic/file_open.h"
#include "core/messages/messages.h"
#include "core/text/text_compare.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

// Reads star files into the program-wide star table and converts single star records to and from
// their 78 bytes. ReadFixedStarFile fills the arrays its caller hands it, and LoadFixedStarFile
// uses it to fill the shared table. Code that uses the table loads first, checks failed and then
// counts from 1 to StarCount. Loading another file replaces the records and texts, so references
// into them must not be kept across a load.
FixedStarTable FixedStars;

std::string EncodeFixedStarRecord(const FixedStarRecord& r)
{
    RecordWriter writer;
    writer.FixedText(r.StarName, 24);
    writer.FixedText(r.StarDesignation, 8);
    writer.Int16(r.StarConstellation);
    // Padding or cutting to exactly 12 bytes keeps the fields behind it at their offsets, even for
    // a record built in memory with no catalogue bytes.
    std::string catalogue = r.CatalogueBytes;
    catalogue.resize(12, '\0');
    writer.RawBytes(catalogue);
    writer.RawBytes(EncodeStarData(r.StarData));
    writer.Int32(r.StarTextPos);
    writer.Int16(r.StarTextLen);
    return writer.Bytes();
}

FixedStarRecord DecodeFixedStarRecord(std::string_view bytes)
{
    RecordReader reader(bytes);
    FixedStarRecord r;
    r.StarName = Cp1252ToUtf8(reader.RawBytes(24));
    r.StarDesignation = Cp1252ToUtf8(reader.RawBytes(8));
    r.StarConstellation = reader.Int16();
    r.CatalogueBytes = reader.RawBytes(12);
    r.StarData = DecodeStarData(reader.RawBytes(kStarDataBytes));
    r.StarTextPos = reader.Int32();
    r.StarTextLen = reader.Int16();
    return r;
}

void ReadFixedStarFile(const std::string& path, std::string& loadedPath, std::int16_t& count,
                       std::vector<FixedStarRecord>& records, std::vector<std::string>& texts,
                       bool& failed)
{
    failed = true;
    int16_t file = OpenDataFile(path, dfBinary);
    if (file == 0)
        return;
    DataFile* data = DataFileOf(file);
    try {
        std::string bytes;
        if (!data->GetBytes(1, 2, bytes))
            throw ShortRecordError("Input past end of file");
        count = RecordReader(bytes).Int16();
        if (count > 0) {
            // Entry 0 is unused, so 10 stars need 11 entries. The cast comes before the
            // subtraction so that an empty array gives -1 and not a huge unsigned number. Arrays
            // that are large enough are kept, and entries past count may hold older stars.
            if (static_cast<int>(records.size()) - 1 < count) {
                records.assign(static_cast<size_t>(count) + 1, FixedStarRecord{});
                texts.assign(static_cast<size_t>(count) + 1, std::string());
            }
            for (int i = 1; i <= count; ++i) {
                // File positions count from 1: star 1 starts at byte 3, behind the two count
                // bytes, and star 2 at byte 81.
                if (!data->GetBytes(static_cast<int64_t>(kStarRecordBytes) * (i - 1) + 3,
                                    kStarRecordBytes, bytes))
                    throw ShortRecordError("Input past end of file");
                FixedStarRecord& record = records[static_cast<size_t>(i)];
                record = DecodeFixedStarRecord(bytes);
                if (record.StarTextLen >= 1) {
                    if (record.StarTextPos < 1 ||
                        !data->GetBytes(record.StarTextPos, static_cast<size_t>(record.StarTextLen),
                                        bytes))
                        throw ShortRecordError("Input past end of file");
                    texts[static_cast<size_t>(i)] = Cp1252ToUtf8(bytes);
                }
            }
        }
    } catch (const ShortRecordError& error) {
        // By now count holds the number the file states, not the number of stars read, so callers
        // must go by failed.
        CloseDataFile(file);
        ShowMessage(error.what(), msg::Exclamation, "Zenthra");
        return;
    }
    CloseDataFile(file);
    loadedPath = path;
    failed = false;
}

void LoadFixedStarFile(const std::string& path, std::string& loadedPath, std::int16_t& count,
                       bool& failed)
{
    if (CompareTextNoCase(path, FixedStars.LoadedStarFile) == 0 && count > 0) {
        failed = false;
        return;
    }
    // Read into a table of its own, which replaces the loaded one only when
    // whole: a damaged file leaves the stars of the previous file as they were.
    FixedStarTable read;
    ReadFixedStarFile(path, loadedPath, read.StarCount, read.StarRecord, read.StarText, failed);
    if (!failed) {
        read.LoadedStarFile = path;
        FixedStars = std::move(read);
    }
    // After a failure this is the count of the table still loaded.
    count = FixedStars.StarCount;
}

void ResetFixedStars()
{
    FixedStars = FixedStarTable{};
}

ZN_PROGRAM_STATE_RESET(kResetReports + 0, FixedStars, ResetFixedStars);

} // namespace zn
