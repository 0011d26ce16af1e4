// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "calc/dynamic/dynamic_settings.h"

namespace zn {

// Stored setups of the dynamic report entry form: "dynsetup.fil" for dynamic
// reports, "ephsetup.fil" for ephemeris runs, in the user settings folder.
// Both hold fixed-length records; files of the two older layouts are
// converted when the setups are listed.
enum DynamicSetupKind : int {
    dskReport = 0,
    dskEphemeris = 1,
};

constexpr std::size_t kDynamicSetupRecordLength = 870; // version 2
constexpr std::size_t kDynamicSetupV1Length = 294;
constexpr std::size_t kDynamicSetupV0Length = 136;
constexpr std::size_t kDynamicSetupNameChars = 40;
constexpr std::size_t kDynamicSetupDateChars = 14;
constexpr std::size_t kDynamicSetupPointFileChars = 80;

// The path of a kind's setups file; empty for an unknown kind.
std::string DynamicSetupPath(int kind);

// The most records a setups file holds.
constexpr std::size_t kMaxDynamicSetupRecords = 32767;

// The whole setups file at `path`, empty when it does not exist; false, with
// the error's description, when an existing file cannot be read.
bool ReadDynamicSetupFile(const std::string& path, std::string& bytes, std::string& error);

// The date rule of the entry form, packed in 12 bytes; kept and restored
// unchanged apart from its date.
struct DateRuleRecord {
    std::uint8_t Kind = 0;
    std::int16_t Year = 0;
    std::uint8_t Month = 0;
    std::uint8_t Day = 0;
    std::uint8_t Hour = 0;
    std::uint8_t Minute = 0;
    std::uint8_t Second = 0;
    std::uint8_t GoToPeriod = 0; // 0 none
    std::int16_t AdjustAmount = 0;
    std::uint8_t AdjustUnit = 0;
    bool operator==(const DateRuleRecord&) const = default;
};

// One stored setup, version 2 (870 bytes).
struct DynamicSetupRecord {
    std::int16_t Version = 2;
    std::string Name;      // 40 characters
    std::string StartDate; // 14 characters, the date box as typed
    std::int16_t Period = 0;
    std::int16_t PeriodUnit = 1; // 1 days, 2 months, 3 years
    std::int16_t Relocated = 0;  // -1 relocated, 0 natal place
    // Switches 1..16 (element 0 unused); see SaveDynamicSetup.
    std::array<std::int16_t, kDynamicSwitchCount + 1> Switches{};
    float PackedRate = 0; // rate code x 1000 + modulus
    std::array<std::string, kDynamicPointFileCount> PointFiles;
    std::int16_t ProgressionMethod = 1;
    std::int16_t DirectionMethod = 1;
    std::int16_t NoAutoDST = 0; // -1 when "Auto DST" is not ticked
    DateRuleRecord DateRule;
};

std::string PackDynamicSetupRecord(const DynamicSetupRecord& record);
// Reads a version 2 record from the first 870 bytes (ShortRecordError when
// fewer).
DynamicSetupRecord UnpackDynamicSetupRecord(std::string_view bytes);

// The bytes of a setups file converted to version 2: a version 0 file (any
// first word but 1 and 2) becomes version 1 records (the version word, the
// old 136 bytes, 156 blanks) and then version 2; a version 1 file's records
// are widened to 870 bytes. A version 2 file, and a file too short to hold
// a record, come back unchanged.
std::string UpgradedDynamicSetupBytes(std::string_view bytes);

// Converts the file at `path` to version 2 when it is older, through the
// atomic writer (the old file stays whole until the new one replaces it).
// A missing file and every failure are left alone silently.
void UpgradeDynamicSetupFile(const std::string& path);

// One stored setup for the form's list: its trimmed name and record number.
struct DynamicSetupListEntry {
    std::string name;
    std::int16_t record = 0;
};

// Converts an old file, then lists the whole records of the kind's file (a
// missing file is created empty). failed -1 when the file cannot be read.
std::vector<DynamicSetupListEntry> ListDynamicSetups(int kind, std::int16_t& failed);

// Removes record `record`; later records move up by one, a trailing partial
// record is dropped. The new file is written beside the old and renamed over
// it. failed -1, the file unchanged, for a record outside the file or a file
// that cannot be read or written.
void DeleteDynamicSetup(std::int16_t record, int kind, std::int16_t& failed);

} // namespace zn
