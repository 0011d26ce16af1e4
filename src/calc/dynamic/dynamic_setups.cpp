// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_setups.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "calc/dynamic/dynamic_request.h"
#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/text/trim.h"
#include "platform/record_io.h"

namespace zn {

namespace {

constexpr std::size_t kReservedBytes = 114;
// Version 1 kept point file names of 8 characters, and the widening below steps through them by
// this width.
constexpr std::size_t kV1PointFileChars = 8;

bool ValidKind(int kind)
{
    return kind == dskReport || kind == dskEphemeris;
}

std::int16_t Int16At(std::string_view bytes, std::size_t offset)
{
    RecordReader r(bytes, offset);
    return r.Int16();
}

// A version 1 record (294 bytes) widened to version 2.
void AppendVersion2OfVersion1(std::string_view v1, std::string& out)
{
    RecordWriter w;
    w.Int16(2);
    w.RawBytes(v1.substr(2, 96)); // name .. packed rate, bytes 2-97
    for (int f = 0; f < kDynamicPointFileCount; ++f) {
        // The names start at byte 98, so the one with f = 2 is read from 98 + 2 * 8 = 114. Each is
        // then filled with blanks to the version 2 width.
        w.RawBytes(
            v1.substr(98 + kV1PointFileChars * static_cast<std::size_t>(f), kV1PointFileChars));
        w.RawBytes(std::string(kDynamicSetupPointFileChars - kV1PointFileChars, ' '));
    }
    w.RawBytes(v1.substr(162, 4)); // progression and direction method
    w.Int16(0);                    // no automatic DST
    // Writing the very last byte brings the record to its full length, which the readers rely on
    // when they step from record to record.
    w.Seek(kDynamicSetupRecordLength - 1);
    w.Byte(0); // reserved bytes and date rule zero
    out += w.Bytes();
}

} // namespace

// An unknown kind gives an empty path, which ListDynamicSetups and DeleteDynamicSetup treat as a
// failure.
std::string DynamicSetupPath(int kind)
{
    if (!ValidKind(kind))
        return {};
    return FolderPaths[fpSettings] + (kind == dskReport ? "dynsetup.fil" : "ephsetup.fil");
}

// The order and widths of these writes are the file format. UnpackDynamicSetupRecord must read the
// same fields in the same order, and any new field has to come out of the reserved bytes to keep
// the length.
std::string PackDynamicSetupRecord(const DynamicSetupRecord& r)
{
    RecordWriter w;
    w.Int16(r.Version);
    w.FixedText(r.Name, kDynamicSetupNameChars);
    w.FixedText(r.StartDate, kDynamicSetupDateChars);
    w.Int16(r.Period);
    w.Int16(r.PeriodUnit);
    w.Int16(r.Relocated);
    // Switches count from 1; element 0 is not written.
    for (int n = 1; n <= kDynamicSwitchCount; ++n)
        w.Int16(r.Switches[static_cast<std::size_t>(n)]);
    w.Single(r.PackedRate);
    for (const std::string& file : r.PointFiles)
        w.FixedText(file, kDynamicSetupPointFileChars);
    w.Int16(r.ProgressionMethod);
    w.Int16(r.DirectionMethod);
    w.Int16(r.NoAutoDST);
    w.RawBytes(std::string(kReservedBytes, '\0'));
    const DateRuleRecord& d = r.DateRule;
    w.Byte(d.Kind);
    w.Int16(d.Year);
    w.Byte(d.Month);
    w.Byte(d.Day);
    w.Byte(d.Hour);
    w.Byte(d.Minute);
    w.Byte(d.Second);
    w.Byte(d.GoToPeriod);
    w.Int16(d.AdjustAmount);
    w.Byte(d.AdjustUnit);
    return w.Take();
}

DynamicSetupRecord UnpackDynamicSetupRecord(std::string_view bytes)
{
    RecordReader rd(bytes);
    // A short record is refused as a whole instead of giving a partly filled result. Bytes after
    // the record length are ignored.
    if (bytes.size() < kDynamicSetupRecordLength)
        throw ShortRecordError("dynamic setup record");
    DynamicSetupRecord r;
    r.Version = rd.Int16();
    r.Name = rd.FixedText(kDynamicSetupNameChars);
    r.StartDate = rd.FixedText(kDynamicSetupDateChars);
    r.Period = rd.Int16();
    r.PeriodUnit = rd.Int16();
    r.Relocated = rd.Int16();
    for (int n = 1; n <= kDynamicSwitchCount; ++n)
        r.Switches[static_cast<std::size_t>(n)] = rd.Int16();
    r.PackedRate = rd.Single();
    for (std::string& file : r.PointFiles)
        file = rd.FixedText(kDynamicSetupPointFileChars);
    r.ProgressionMethod = rd.Int16();
    r.DirectionMethod = rd.Int16();
    r.NoAutoDST = rd.Int16();
    // Reserved bytes are not kept, so a record that is read and packed again has zeros there.
    rd.Skip(kReservedBytes);
    DateRuleRecord& d = r.DateRule;
    d.Kind = rd.Byte();
    d.Year = rd.Int16();
    d.Month = rd.Byte();
    d.Day = rd.Byte();
    d.Hour = rd.Byte();
    d.Minute = rd.Byte();
    d.Second = rd.Byte();
    d.GoToPeriod = rd.Byte();
    d.AdjustAmount = rd.Int16();
    d.AdjustUnit = rd.Byte();
    return r;
}

// The first two bytes of the data decide the version for all records, so a file is taken to hold
// one version throughout. Data too short for a version word or for one whole record is returned
// unchanged.
std::string UpgradedDynamicSetupBytes(std::string_view bytes)
{
    if (bytes.size() < 2)
        return std::string(bytes);
    const std::int16_t version = Int16At(bytes, 0);
    if (version == 2)
        return std::string(bytes);
    if (version == 1) {
        // Whole division drops a partial record at the end.
        const std::size_t count = bytes.size() / kDynamicSetupV1Length;
        if (count == 0)
            return std::string(bytes);
        std::string out;
        for (std::size_t i = 0; i < count; ++i)
            AppendVersion2OfVersion1(bytes.substr(i * kDynamicSetupV1Length, kDynamicSetupV1Length),
                                     out);
        return out;
    }
    // Version 0: each record becomes a version 1 record, then version 2.
    const std::size_t count = bytes.size() / kDynamicSetupV0Length;
    if (count == 0)
        return std::string(bytes);
    std::string v1;
    for (std::size_t i = 0; i < count; ++i) {
        // The old record is placed whole behind a new version word, and blanks fill the rest up to
        // the version 1 length.
        RecordWriter w;
        w.Int16(1);
        w.RawBytes(bytes.substr(i * kDynamicSetupV0Length, kDynamicSetupV0Length));
        w.RawBytes(std::string(kDynamicSetupV1Length - 2 - kDynamicSetupV0Length, ' '));
        v1 += w.Bytes();
    }
    // The call goes only one level deep, since the data now begins with version 1 and holds at
    // least one whole record.
    return UpgradedDynamicSetupBytes(v1);
}

void UpgradeDynamicSetupFile(const std::string& path)
{
    if (!DataFileExists(path))
        return;
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return;
    std::string upgraded = UpgradedDynamicSetupBytes(bytes);
    // Data that needs no upgrade comes back identical, so a current file is not rewritten each
    // time it is listed.
    if (upgraded != bytes)
        WriteFileAtomically(path, upgraded);
}

// A missing file counts as success with empty bytes, so callers that must tell it from an empty
// file have to check for themselves. The error text is set only when the read fails.
bool ReadDynamicSetupFile(const std::string& path, std::string& bytes, std::string& error)
{
    bytes.clear();
    if (!DataFileExists(path))
        return true;
    if (ReadWholeFile(path, bytes))
        return true;
    // errno must be read directly after the failed read, before another call can change it.
    error = FileErrorDescription(FileErrorNumberOf(errno));
    return false;
}

std::vector<DynamicSetupListEntry> ListDynamicSetups(int kind, std::int16_t& failed)
{
    failed = 0;
    std::vector<DynamicSetupListEntry> list;
    const std::string path = DynamicSetupPath(kind);
    if (path.empty()) {
        failed = -1;
        return list;
    }
    // The upgrade has to come first, because the loop below steps through the file by the version
    // 2 record length.
    UpgradeDynamicSetupFile(path);
    std::string bytes, error;
    if (!ReadDynamicSetupFile(path, bytes, error)) {
        failed = -1;
        return list;
    }
    // A missing file is created empty, so failed also reports a settings folder that cannot be
    // written.
    if (!DataFileExists(path) && !WriteFileAtomically(path, {})) {
        failed = -1;
        return list;
    }
    const std::size_t count =
        std::min<std::size_t>(bytes.size() / kDynamicSetupRecordLength, kMaxDynamicSetupRecords);
    for (std::size_t i = 0; i < count; ++i) {
        // The extra 2 skips the version word, so only the name is read from each record.
        RecordReader rd(bytes, i * kDynamicSetupRecordLength + 2);
        // Numbers count from 1 and follow the position in the file; DeleteDynamicSetup takes the
        // same numbers.
        list.push_back(
            {TrimBlanks(rd.FixedText(kDynamicSetupNameChars)), static_cast<std::int16_t>(i + 1)});
    }
    return list;
}

// Copies every record but the chosen one into a new file content. The file is expected in version
// 2 form, which ListDynamicSetups brings about; no upgrade is done here.
void DeleteDynamicSetup(std::int16_t record, int kind, std::int16_t& failed)
{
    failed = 0;
    const std::string path = DynamicSetupPath(kind);
    std::string bytes, error;
    if (path.empty() || !DataFileExists(path)) {
        failed = -1;
        return;
    }
    // A read-only mark would stand in the way of replacing the file, so it is cleared before any
    // work is done.
    ClearReadOnly(path);
    if (!ReadDynamicSetupFile(path, bytes, error)) {
        failed = -1;
        return;
    }
    // Whole records only: a partial record at the end is not a setup.
    const std::size_t count = bytes.size() / kDynamicSetupRecordLength;
    // This test also guarantees at least one record, so count - 1 below cannot wrap round.
    if (record < 1 || static_cast<std::size_t>(record) > count) {
        failed = -1;
        return;
    }
    std::string kept;
    kept.reserve((count - 1) * kDynamicSetupRecordLength);
    // Later records move up by one: after record 2 of 3 is deleted, the former record 3 is number
    // 2. Numbers from an earlier list are then out of date.
    for (std::size_t i = 1; i <= count; ++i)
        if (i != static_cast<std::size_t>(record))
            kept.append(bytes, (i - 1) * kDynamicSetupRecordLength, kDynamicSetupRecordLength);
    if (!WriteFileAtomically(path, kept))
        failed = -1;
}

} // namespace zn
