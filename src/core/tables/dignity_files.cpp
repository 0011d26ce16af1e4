// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/dignity_files.h"

#include <cmath>

#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Closes a numbered data file on every way out.
class OpenedDataFile {
  public:
    // A failed open does not throw. It shows as a null file(), which callers must check before
    // reading.
    OpenedDataFile(const std::string& path, int recordLength, bool reportErrors)
        : number_(OpenDataFile(path, dfRandom, static_cast<std::int16_t>(recordLength), false,
                               reportErrors))
    {
    }
    ~OpenedDataFile() { CloseDataFile(number_); }
    // A copy would close the same file number a second time, so copying is ruled out.
    OpenedDataFile(const OpenedDataFile&) = delete;
    OpenedDataFile& operator=(const OpenedDataFile&) = delete;
    // The pointer is of use only while this object lives, since the destructor closes the file
    // behind it.
    DataFile* file() const { return DataFileOf(number_); }

  private:
    std::int16_t number_;
};

// Splits type * 1000 + code: 2105 is type 2 with code 105 and passes, 7001 fails on its type, and
// 3000 fails because code 0 is in no range. The open last range ends at 999 by the division.
bool ValidPlace(std::int16_t place)
{
    if (place < 0)
        return false;
    const int type = place / 1000;
    const int code = place % 1000;
    if (type > 6)
        return false;
    return (code >= 1 && code <= 50) || (code >= 101 && code <= 108) ||
           (code >= 201 && code <= 212) || code >= 301;
}

void ShowBadDignityFile(const std::string& path, const std::string& why)
{
    ShowMessage("Bad dignity file:\r\n" + path + "\r\n\r\n" + why, msg::Exclamation, "Read Error");
}

// Every record of a file of fixed-length records: false when it cannot be
// opened (reported) or holds fewer than `count` records.
bool ReadRecords(const std::string& path, int length, int count, std::vector<std::string>& out)
{
    const OpenedDataFile opened(path, length, true);
    DataFile* file = opened.file();
    if (file == nullptr)
        return false;
    // Tested before any record is read, so that a short file gets a message; a GetRecord that
    // fails later returns false without one. The product is taken in 64 bits.
    if (file->Length() < static_cast<std::int64_t>(length) * count) {
        ShowBadDignityFile(path, "The file is too short.");
        return false;
    }
    // Earlier contents are replaced, so one vector can serve several files. File record k lands at
    // index k - 1.
    out.assign(static_cast<std::size_t>(count), {});
    for (int k = 1; k <= count; ++k)
        if (!file->GetRecord(k, out[static_cast<std::size_t>(k - 1)]))
            return false;
    return true;
}

} // namespace

// The byte is unsigned, so only the upper bound needs a test; 0, which stands for no point,
// passes.
bool IsDignityPointByte(std::uint8_t value)
{
    return value <= kHighestDignityPoint;
}

// The order of the writes is the file layout and must stay in step with ParseAlmutenType. The
// texts take 315 bytes, the fields up to PartsFile 170, PartsFile 80 and the unread tail 14,
// together 579.
std::string AlmutenTypeBytes(const AlmutenType& type)
{
    RecordWriter w;
    w.FixedText(type.Label, 20);
    w.FixedText(type.Name, 40);
    w.FixedText(type.Description, 255);
    // The arrays are used from index 1, as in the file's numbering; element 0 is never written.
    for (int k = 1; k <= 16; ++k)
        w.Int16(type.Weights[static_cast<std::size_t>(k)]);
    for (int k = 1; k <= 12; ++k)
        w.Int16(type.HouseWeights[static_cast<std::size_t>(k)]);
    w.Int16(type.TriplicityScheme);
    w.Int16(type.TermScheme);
    for (int k = 1; k <= 5; ++k)
        w.Int16(type.ReceptionIsDignity[static_cast<std::size_t>(k)]);
    w.Int16(type.PerPoint);
    for (int k = 1; k <= 36; ++k)
        w.Int16(type.Places[static_cast<std::size_t>(k)]);
    w.Int16(type.MinDignities);
    w.Int16(type.FortuneDayFormula);
    w.Int16(type.RulershipNumber);
    w.Int16(type.HouseSystem);
    for (int k = 1; k <= 3; ++k)
        w.Single(type.CuspOffsets[static_cast<std::size_t>(k)]);
    w.Int16(type.DegreeOffset);
    w.Int16(type.SectRestriction);
    w.Int16(type.PeregrineWeight);
    w.FixedText(type.PartsFile, 80);
    std::string unread = type.Unread;
    // Padding or cutting to 14 keeps the record at 579 bytes even when the type was built in
    // memory and Unread is empty. A shorter record would shift those after it.
    unread.resize(14, ' ');
    w.RawBytes(unread);
    return w.Take();
}

// Each read moves on by the field's width, so a field read out of order would spoil all those
// after it. Values are taken as they stand; AlmutenTypeFault judges them.
AlmutenType ParseAlmutenType(const std::string& bytes)
{
    RecordReader r(bytes);
    AlmutenType t;
    t.Label = r.FixedText(20);
    t.Name = r.FixedText(40);
    t.Description = r.FixedText(255);
    for (int k = 1; k <= 16; ++k)
        t.Weights[static_cast<std::size_t>(k)] = r.Int16();
    for (int k = 1; k <= 12; ++k)
        t.HouseWeights[static_cast<std::size_t>(k)] = r.Int16();
    t.TriplicityScheme = r.Int16();
    t.TermScheme = r.Int16();
    for (int k = 1; k <= 5; ++k)
        t.ReceptionIsDignity[static_cast<std::size_t>(k)] = r.Int16();
    t.PerPoint = r.Int16();
    for (int k = 1; k <= 36; ++k)
        t.Places[static_cast<std::size_t>(k)] = r.Int16();
    t.MinDignities = r.Int16();
    t.FortuneDayFormula = r.Int16();
    t.RulershipNumber = r.Int16();
    t.HouseSystem = r.Int16();
    for (int k = 1; k <= 3; ++k)
        t.CuspOffsets[static_cast<std::size_t>(k)] = r.Single();
    t.DegreeOffset = r.Int16();
    t.SectRestriction = r.Int16();
    t.PeregrineWeight = r.Int16();
    t.PartsFile = r.FixedText(80);
    // Read raw, not as text, so that NULs and blanks in these bytes survive being written back.
    t.Unread = r.RawBytes(14);
    return t;
}

// Stops at the first fault, so the text names one problem even when there are several.
std::string AlmutenTypeFault(const AlmutenType& type)
{
    if (type.TriplicityScheme < 0 || type.TriplicityScheme > 2)
        return "triplicity scheme " + CStr(type.TriplicityScheme) + " is not 0 to 2";
    if (type.RulershipNumber < 0 || type.RulershipNumber > 99)
        return "rulership scheme " + CStr(type.RulershipNumber) + " is not 0 to 99";
    // There is no lower bound because values below 1 mean the chart's own house system.
    if (type.HouseSystem > 32)
        return "house system " + CStr(type.HouseSystem) + " is above 32";
    if (type.DegreeOffset < 0 || type.DegreeOffset > 29)
        return "degree offset " + CStr(type.DegreeOffset) + " is not 0 to 29";
    for (int k = 1; k <= 3; ++k) {
        const float offset = type.CuspOffsets[static_cast<std::size_t>(k)];
        // The finite test is needed for NaN, which would pass the comparison with 30. Exactly 30
        // or -30 is accepted.
        if (!std::isfinite(offset) || std::fabs(offset) > 30)
            return "cusp offset " + CStr(k) + " is not within 30 degrees";
    }
    for (int k = 1; k <= 36; ++k) {
        const std::int16_t place = type.Places[static_cast<std::size_t>(k)];
        // The first 0 ends the list and whatever follows is not checked: 101, 0, 9999 passes
        // although 9999 has type 9.
        if (place == 0)
            break;
        if (!ValidPlace(place))
            return "place " + CStr(k) + " has the unknown code " + CStr(place);
    }
    return {};
}

// All or nothing: one record that cannot be read or fails its check refuses the whole file, so a
// caller never gets a partial list.
std::optional<std::vector<AlmutenType>> ReadAlmutenTypes(const std::string& path)
{
    if (!DataFileExists(path))
        return std::nullopt;
    const OpenedDataFile opened(path, kAlmutenTypeLength, false);
    DataFile* file = opened.file();
    if (file == nullptr)
        return std::nullopt;
    // Whole division ignores a trailing partial record: 1200 bytes give 2 records and leave 42
    // bytes unread.
    const std::int64_t count = file->Length() / kAlmutenTypeLength;
    if (count < 1)
        return std::nullopt;
    std::vector<AlmutenType> types;
    for (std::int64_t k = 1; k <= count; ++k) {
        std::string bytes;
        if (!file->GetRecord(k, bytes))
            return std::nullopt;
        types.push_back(ParseAlmutenType(bytes));
        if (!AlmutenTypeFault(types.back()).empty())
            return std::nullopt;
    }
    return types;
}

// Fills `tables` while it reads, one file after another, and stops at the first failure. After
// false the tables can hold a mix of new and earlier values and must not be used.
bool ReadDignityFiles(int rulershipNumber, DignityTables& tables)
{
    // AlmutenTypeFault lets 0 through, so the number is raised to 1 here, before it is used as a
    // record number.
    const int number = rulershipNumber < 1 ? 1 : rulershipNumber;

    const std::string rulersPath = ResolveCaseInsensitive(FolderPaths[fpSettings] + "rulers2.fil");
    {
        // The enclosing block closes this file before the next one is opened.
        const OpenedDataFile opened(rulersPath, kRulershipRecordLength, true);
        DataFile* file = opened.file();
        if (file == nullptr)
            return false;
        std::string bytes;
        // Scheme 3 needs a file of at least 489 bytes. The length is tested first, so GetRecord is
        // not asked for a record beyond the end.
        if (file->Length() < static_cast<std::int64_t>(kRulershipRecordLength) * number ||
            !file->GetRecord(number, bytes)) {
            ShowBadDignityFile(rulersPath, "It holds no rulership scheme " + CStr(number) + ".");
            return false;
        }
        RecordReader r(bytes);
        tables.rulers.name = r.FixedText(40);
        tables.rulers.shortName = r.FixedText(15);
        // Twelve signs of nine bytes follow the 55 bytes of names, which completes the 163-byte
        // record.
        for (int s = 1; s <= 12; ++s)
            for (std::uint8_t& b : tables.rulers.sign[static_cast<std::size_t>(s)]) {
                b = r.Byte();
                if (!IsDignityPointByte(b)) {
                    ShowBadDignityFile(rulersPath, "A ruler names no chart point.");
                    return false;
                }
            }
    }

    const std::string tripPath = ResolveCaseInsensitive(FolderPaths[fpProgram] + "tripdig2.fil");
    std::vector<std::string> records;
    if (!ReadRecords(tripPath, kTriplicityRecordLength, 4, records))
        return false;
    for (int e = 1; e <= 4; ++e)
        for (int b = 0; b < kTriplicityRecordLength; ++b) {
            // The cast keeps bytes above 127 positive: 200 stays 200 and is refused, where a
            // signed char would turn it negative.
            const auto value = static_cast<std::uint8_t>(
                records[static_cast<std::size_t>(e - 1)][static_cast<std::size_t>(b)]);
            if (!IsDignityPointByte(value)) {
                ShowBadDignityFile(tripPath, "A ruler names no chart point.");
                return false;
            }
            tables.triplicities[static_cast<std::size_t>(e)][static_cast<std::size_t>(b)] = value;
        }

    const std::string degreePath = ResolveCaseInsensitive(FolderPaths[fpProgram] + "degdig2.fil");
    if (!ReadRecords(degreePath, kDegreeRecordLength2, 360, records))
        return false;
    // Degree 1 comes from records[0]; the table leaves its element 0 unused so that
    // DignityDegreeNumber can index it directly.
    for (int d = 1; d <= 360; ++d)
        for (int b = 0; b < kDegreeRecordLength2; ++b) {
            const auto value = static_cast<std::uint8_t>(
                records[static_cast<std::size_t>(d - 1)][static_cast<std::size_t>(b)]);
            // Bytes 3 and 4 are not read, and need not name points.
            if (b < 3 && !IsDignityPointByte(value)) {
                ShowBadDignityFile(degreePath, "A ruler names no chart point.");
                return false;
            }
            tables.degrees[static_cast<std::size_t>(d)][static_cast<std::size_t>(b)] = value;
        }
    return true;
}

// Adding 360 keeps the value positive when the offset exceeds the longitude: longitude 2 with
// offset 5 gives 357, which is sign 12.
int DignitySign(double longitude, int degreeOffset)
{
    return SignOfLongitude(longitude + 360 - degreeOffset);
}

// Needs a sign from 1: sign 5 gives 1 and sign 12 gives 4, but sign 0 would give 0, the unused
// element of the triplicity table.
int DignityElement(int sign)
{
    return (sign - 1) % 4 + 1;
}

int DignityDegreeNumber(double longitude)
{
    const int d = static_cast<int>(std::floor(ModReal(longitude, 360))) + 1;
    // A longitude just below 0 can round to a full 360 in the remainder, which would give 361, one
    // past the table. Otherwise 0 gives 1 and 45.5 gives 46.
    return d > 360 ? 360 : d;
}

// The offset must be the one given to DignitySign, or the decan belongs to another sign. Longitude
// 45 lies 15 degrees into its sign, decan 2; with offset 10 it lies 5 degrees in, decan 1.
int DignityDecan(double longitude, int degreeOffset)
{
    const int k = static_cast<int>(std::floor(ModReal(longitude - degreeOffset, 30) / 10)) + 1;
    // Guards against a remainder that rounds up to 30, which would give a fourth decan.
    return k > 3 ? 3 : k;
}

} // namespace zn
