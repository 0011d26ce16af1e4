// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_setups.h"

#include <algorithm>
#include <cerrno>
#include <cmath>

#include "calc/dynamic/dynamic_request.h"
#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "core/time/date_input.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

namespace zn {

namespace {

constexpr std::size_t kReservedBytes = 114;
constexpr std::size_t kV1PointFileChars = 8;
constexpr int kMaxRecords = 32767;

std::string IndexedKey(const char* name, int n)
{
    return std::string(name) + std::to_string(n);
}

bool ValidKind(int kind)
{
    return kind == dskReport || kind == dskEphemeris;
}

// The whole file, empty when it does not exist; false when an existing file
// cannot be read.
bool ReadSetupFile(const std::string& path, std::string& bytes, std::string& error)
{
    bytes.clear();
    if (!DataFileExists(path))
        return true;
    if (ReadWholeFile(path, bytes))
        return true;
    error = FileErrorDescription(FileErrorNumberOf(errno));
    return false;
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
        w.RawBytes(
            v1.substr(98 + kV1PointFileChars * static_cast<std::size_t>(f), kV1PointFileChars));
        w.RawBytes(std::string(kDynamicSetupPointFileChars - kV1PointFileChars, ' '));
    }
    w.RawBytes(v1.substr(162, 4)); // progression and direction method
    w.Int16(0);                    // no automatic DST
    w.Seek(kDynamicSetupRecordLength - 1);
    w.Byte(0); // reserved bytes and date rule zero
    out += w.Bytes();
}

void ShowSetupError(const std::string& text, const std::string& description,
                    const std::string& title)
{
    ShowMessage(text + "\r\n\r\n" + description, msg::OKOnly | msg::Critical, title);
}

// A rate code (0-5) x 1000 plus a modulus of at most 360 degrees: anything
// else (NaN, 3e38) is a damaged record, whose rate no conversion can take.
bool PackedRateInRange(float packed)
{
    return std::isfinite(packed) && packed >= 0 && packed < 6000 &&
           ModulusOfItemData(packed) <= 360;
}

// The modulus as an angle text the angle parser reads back.
std::string ModulusText(double modulus)
{
    return FormatSignedDMS(modulus + 0.00001, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse,
                           VbFalse);
}

} // namespace

std::string DynamicSetupPath(int kind)
{
    if (!ValidKind(kind))
        return {};
    return FolderPaths[fpSettings] + (kind == dskReport ? "dynsetup.fil" : "ephsetup.fil");
}

std::string PackDynamicSetupRecord(const DynamicSetupRecord& r)
{
    RecordWriter w;
    w.Int16(r.Version);
    w.FixedText(r.Name, kDynamicSetupNameChars);
    w.FixedText(r.StartDate, kDynamicSetupDateChars);
    w.Int16(r.Period);
    w.Int16(r.PeriodUnit);
    w.Int16(r.Relocated);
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

std::string UpgradedDynamicSetupBytes(std::string_view bytes)
{
    if (bytes.size() < 2)
        return std::string(bytes);
    const std::int16_t version = Int16At(bytes, 0);
    if (version == 2)
        return std::string(bytes);
    if (version == 1) {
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
        RecordWriter w;
        w.Int16(1);
        w.RawBytes(bytes.substr(i * kDynamicSetupV0Length, kDynamicSetupV0Length));
        w.RawBytes(std::string(kDynamicSetupV1Length - 2 - kDynamicSetupV0Length, ' '));
        v1 += w.Bytes();
    }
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
    if (upgraded != bytes)
        WriteFileAtomically(path, upgraded);
}

bool MapDynamicSetupForm::Visible(const std::string& c) const
{
    const auto it = hidden.find(c);
    return it == hidden.end() || !it->second;
}

void MapDynamicSetupForm::TogglePlls()
{
    ++togglePllsCalls;
    hidden["CheckDyn10"] = false;
    hidden["CheckDyn11"] = false;
}

std::int16_t SaveDynamicSetup(DynamicSetupForm& form, const DynamicSettings& settings,
                              const std::string& name, std::int16_t record, int kind,
                              std::int16_t& failed)
{
    failed = 0;
    const std::string path = DynamicSetupPath(kind);
    if (path.empty()) {
        failed = -1;
        return 0;
    }

    DynamicSetupRecord r;
    r.Name = TrimBlanks(name);
    r.StartDate = TrimBlanks(form.Text("ChartDate"));
    const double period = std::nearbyint(ValOr(form.Text("Period"), NAN));
    if (!(period >= -32768 && period <= 32767)) {
        ShowSetupError("Unable to save this dynamic setup.", "Overflow", "Save Error");
        failed = -1;
        return 0;
    }
    r.Period = static_cast<std::int16_t>(period);
    r.PeriodUnit = static_cast<std::int16_t>(form.Option("OptionYear")    ? 3
                                             : form.Option("OptionMonth") ? 2
                                                                          : 1);
    r.Relocated = ToVbBool(form.Option("OptionReloc"));
    const double rateCode = form.ItemData("btnMultiplier");
    if (kind == dskEphemeris) {
        for (int n = 0; n < 3; ++n)
            r.Switches[static_cast<std::size_t>(n) + 1] =
                ToVbBool(form.Option(IndexedKey("optEphem", n)));
        r.Switches[4] = static_cast<std::int16_t>(form.Check("chkEph6"));
        const double ephemType = form.ItemData("cmbEphemType");
        r.Switches[dsParallelsOfDeclination] = ToVbBool(ephemType == 2);
        r.Switches[dsParallelsOfLatitude] = ToVbBool(ephemType == 3);
        double modulus = 0;
        VbBool refused = VbFalse;
        ParseAngle(form.Text("ModAng"), modulus, refused);
        if (refused) {
            // The parser has shown why; a setup with a wrong modulus is not kept.
            form.Focus("ModAng");
            failed = -1;
            return 0;
        }
        r.PackedRate = static_cast<float>(rateCode * 1000 + modulus);
    } else {
        for (int n = 1; n <= kDynamicSwitchCount; ++n)
            r.Switches[static_cast<std::size_t>(n)] =
                static_cast<std::int16_t>(form.Check(IndexedKey("CheckDyn", n)));
        r.Switches[dsEclipsesAndVoid] = static_cast<std::int16_t>(
            (form.Check("CheckDyn13") == 1 ? kEclipseCodeEclipses : 0) +
            (form.Check("CheckDyn17") == 1 ? kEclipseCodeVoidOfCourse : 0));
        r.PackedRate = static_cast<float>(rateCode * 1000 + 360);
        r.NoAutoDST = ToVbBool(form.Check("chkAutoDST") != 1);
    }
    for (int f = 0; f < kDynamicPointFileCount; ++f)
        r.PointFiles[static_cast<std::size_t>(f)] =
            TrimBlanks(settings.DynamicPointFiles[static_cast<std::size_t>(f)]);
    r.ProgressionMethod = static_cast<std::int16_t>(form.ItemData("cmbProgs"));
    r.DirectionMethod = static_cast<std::int16_t>(form.ItemData("cmbDirns"));
    r.DateRule = form.DateRule();

    ClearReadOnly(path);
    std::string bytes, error;
    if (!ReadSetupFile(path, bytes, error)) {
        ShowSetupError("Unable to save this dynamic setup.", error, "Save Error");
        failed = -1;
        return 0;
    }
    const std::size_t count = bytes.size() / kDynamicSetupRecordLength;
    const std::size_t number = record == 0 ? count + 1 : static_cast<std::size_t>(record);
    if (record < 0 || number > count + 1 || number > kMaxRecords) {
        ShowSetupError("Unable to save this dynamic setup.", "Bad record number", "Save Error");
        failed = -1;
        return 0;
    }
    const std::size_t at = (number - 1) * kDynamicSetupRecordLength;
    if (bytes.size() < at + kDynamicSetupRecordLength)
        bytes.resize(at + kDynamicSetupRecordLength, '\0');
    bytes.replace(at, kDynamicSetupRecordLength, PackDynamicSetupRecord(r));
    if (!WriteFileAtomically(path, bytes, &error)) {
        ShowSetupError("Unable to save this dynamic setup.", error, "Save Error");
        failed = -1;
        return 0;
    }
    return static_cast<std::int16_t>(number);
}

void ReadDynamicSetup(DynamicSetupForm& form, DynamicSettings& settings, std::int16_t record,
                      int kind, std::int16_t& failed)
{
    failed = 0;
    const std::string path = DynamicSetupPath(kind);
    std::string bytes, error;
    if (path.empty() || !ReadSetupFile(path, bytes, error)) {
        ShowSetupError("Unable to read this dynamic setup.", error, "Read Error");
        failed = -1;
        return;
    }
    const std::size_t count = bytes.size() / kDynamicSetupRecordLength;
    if (record < 1 || static_cast<std::size_t>(record) > count) {
        ShowSetupError("Unable to read this dynamic setup.", "Bad record number", "Read Error");
        failed = -1;
        return;
    }
    const DynamicSetupRecord r = UnpackDynamicSetupRecord(std::string_view(bytes).substr(
        (static_cast<std::size_t>(record) - 1) * kDynamicSetupRecordLength));
    if (!PackedRateInRange(r.PackedRate)) {
        ShowSetupError("Unable to read this dynamic setup.", "Bad record", "Read Error");
        failed = -1;
        return;
    }
    const auto& sw = r.Switches;

    form.SetText("ChartDate", TrimBlanks(r.StartDate));
    form.SetText("Period", std::to_string(r.Period));
    if (r.PeriodUnit >= 1 && r.PeriodUnit <= 3)
        form.SetOption(r.PeriodUnit == 1   ? "OptionDay"
                       : r.PeriodUnit == 2 ? "OptionMonth"
                                           : "OptionYear",
                       true);
    form.SetOption("OptionReloc", r.Relocated != 0);
    form.SetOption("OptionNatal", r.Relocated == 0);
    form.SetCheck("chkAutoDST", r.NoAutoDST != 0 ? 0 : 1);

    if (kind == dskEphemeris) {
        for (int n = 0; n < 3; ++n)
            form.SetOption(IndexedKey("optEphem", n), sw[static_cast<std::size_t>(n) + 1] != 0);
        form.SetListIndex("cmbEphemType", sw[dsParallelsOfDeclination] != 0 ? 1
                                          : sw[dsParallelsOfLatitude] != 0  ? 2
                                                                            : 0);
        form.SetText("ModAng", ModulusText(ModulusOfItemData(r.PackedRate)));
        settings.EphemerisSwitches[7] = ToVbBool(sw[4] != 0);
        form.SetCheck("chkEph6", sw[4] != 0 ? 1 : 0);
    } else {
        for (int n = 1; n <= kDynamicSwitchCount; ++n)
            if (n != dsEclipsesAndVoid)
                form.SetCheck(IndexedKey("CheckDyn", n),
                              sw[static_cast<std::size_t>(n)] != 0 ? 1 : 0);
        const int code = sw[dsEclipsesAndVoid];
        if (code == -1) {
            // Kept before the code existed: the switch meant eclipses.
            form.SetCheck("CheckDyn13", 1);
            form.SetCheck("CheckDyn17", 0);
        } else {
            form.SetCheck("CheckDyn13", (code & kEclipseCodeEclipses) ? 1 : 0);
            form.SetCheck("CheckDyn17", (code & kEclipseCodeVoidOfCourse) ? 1 : 0);
        }
        if ((sw[dsParallelsOfLatitude] != 0 && !form.Visible("CheckDyn11")) ||
            (sw[dsParallelsOfDeclination] != 0 && !form.Visible("CheckDyn10"))) {
            form.TogglePlls();
            if (form.FormVisible())
                form.Focus("SetupList");
        }
    }

    for (int f = 0; f < kDynamicPointFileCount; ++f)
        settings.DynamicPointFiles[static_cast<std::size_t>(f)] =
            TrimBlanks(r.PointFiles[static_cast<std::size_t>(f)]);
    form.SetRateCode(static_cast<int>(std::nearbyint(RateCodeOfItemData(r.PackedRate))));
    settings.ProgressionMethod = r.ProgressionMethod >= 1 && r.ProgressionMethod <= 15
                                     ? r.ProgressionMethod
                                     : std::int16_t{1};
    settings.DirectionMethod =
        r.DirectionMethod >= 1 && r.DirectionMethod <= 8 ? r.DirectionMethod : std::int16_t{1};
    form.SelectByItemData("cmbProgs", settings.ProgressionMethod);
    form.SelectByItemData("cmbDirns", settings.DirectionMethod);

    DateRuleRecord rule = r.DateRule;
    int day = 0, month = 0, year = 0, style = 0;
    VbBool refused = VbFalse;
    ParseDate(form.Text("ChartDate"), day, month, year, refused, style, true, LastEntryMonth, 0);
    if (refused) {
        form.SetDateRule(rule);
        failed = -1;
        return;
    }
    rule.Year = static_cast<std::int16_t>(year);
    rule.Month = static_cast<std::uint8_t>(month >= 1 && month <= 12 ? month : 1);
    rule.Day = static_cast<std::uint8_t>(day >= 1 && day <= 31 ? day : 1);
    form.SetDateRule(rule);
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
    UpgradeDynamicSetupFile(path);
    std::string bytes, error;
    if (!ReadSetupFile(path, bytes, error)) {
        failed = -1;
        return list;
    }
    if (!DataFileExists(path) && !WriteFileAtomically(path, {})) {
        failed = -1;
        return list;
    }
    const std::size_t count =
        std::min<std::size_t>(bytes.size() / kDynamicSetupRecordLength, kMaxRecords);
    for (std::size_t i = 0; i < count; ++i) {
        RecordReader rd(bytes, i * kDynamicSetupRecordLength + 2);
        list.push_back(
            {TrimBlanks(rd.FixedText(kDynamicSetupNameChars)), static_cast<std::int16_t>(i + 1)});
    }
    return list;
}

void DeleteDynamicSetup(std::int16_t record, int kind, std::int16_t& failed)
{
    failed = 0;
    const std::string path = DynamicSetupPath(kind);
    std::string bytes, error;
    if (path.empty() || !DataFileExists(path)) {
        failed = -1;
        return;
    }
    ClearReadOnly(path);
    if (!ReadSetupFile(path, bytes, error)) {
        failed = -1;
        return;
    }
    // Whole records only: a partial record at the end is not a setup.
    const std::size_t count = bytes.size() / kDynamicSetupRecordLength;
    if (record < 1 || static_cast<std::size_t>(record) > count) {
        failed = -1;
        return;
    }
    std::string kept;
    kept.reserve((count - 1) * kDynamicSetupRecordLength);
    for (std::size_t i = 1; i <= count; ++i)
        if (i != static_cast<std::size_t>(record))
            kept.append(bytes, (i - 1) * kDynamicSetupRecordLength, kDynamicSetupRecordLength);
    if (!WriteFileAtomically(path, kept))
        failed = -1;
}

} // namespace zn
