// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

struct DynamicRequestListEntry;

// What a column of a dynamic report line shows (0..23). The names, headers
// and default widths are the vocabulary's DynamicReportColumns table (kind k
// at entry k + 1).
enum DynamicColumnKind : std::int32_t {
    dckPoint1 = 0,
    dckHouse1 = 1,
    dckPoint1House = 2,
    dckAspect = 3,
    dckPoint2 = 4,
    dckHouse2 = 5,
    dckPoint2House = 6,
    dckEnterExactLeave = 7,
    dckType1 = 8,
    dckType2 = 9,
    dckTypes = 10,
    dckDate = 11,
    dckTimeLong = 12,
    dckTimeShort = 13,
    dckZone = 14,
    dckAge = 15,
    dckPos1 = 16,
    dckDR1 = 17,
    dckPos1DR = 18,
    dckPos2 = 19,
    dckDR2 = 20,
    dckPos2DR = 21,
    dckChart1 = 22,
    dckChart2 = 23,
};
constexpr int kDynamicColumnKindCount = 24;
// A layout has at most 24 columns: the record after the last one holds the
// right edge of the last column.
constexpr int kMaxDynamicReportColumns = 24;
// Report units are 15 twips: one screen pixel at 96 dots per inch.
constexpr float kFirstDynamicColumnLeft = 4;

// The alignment of a column's cells. Left (0) writes from the column's left
// edge; the others place the text against the column's edges, so the drawing
// does not move to the left edge first.
enum DynamicColumnAlignment : std::int16_t { dcaLeft = 0, dcaRight = 1, dcaCentred = 2 };

struct DynamicColumnRecord {
    std::int32_t Kind = dckPoint1;
    std::int16_t Alignment = dcaLeft;
    float Left = 0; // report units
    bool operator==(const DynamicColumnRecord&) const = default;
};

// The columns of dynamic report lines: Columns[1..Count]; Columns[Count + 1]
// holds, as its Left, the right edge of the last column.
struct DynamicColumnLayout {
    std::int32_t Count = 0;
    std::array<DynamicColumnRecord, kMaxDynamicReportColumns + 2> Columns{};
    float RightEdge() const { return Columns[static_cast<std::size_t>(Count) + 1].Left; }
    bool operator==(const DynamicColumnLayout&) const = default;
};

// Header ("P1", "Asp", ...), long name ("Point 1") and default width in
// report units of a column kind; a kind outside 0..23 throws
// VbError(SubscriptOutOfRange).
const std::string& DynamicColumnHeader(int kind);
const std::string& DynamicColumnLongName(int kind);
float DynamicColumnDefaultWidth(int kind);

// Over the request list (1-based, element 0 unused): differentPositionChart
// when some request's position chart differs from its radix chart (then
// severalRadixCharts too); otherwise severalRadixCharts when the radix chart
// changes from one request to the next.
void DynamicRequestColumnFlags(const std::vector<DynamicRequestListEntry>& requests,
                               bool& differentPositionChart, bool& severalRadixCharts);

// The section of "dyncols.ini" for the flags: "Columns ", "Columns R" or
// "Columns RD".
std::string DynamicColumnsSection(bool severalRadixCharts, bool differentPositionChart);
// "dyncols.ini" in the local application-data folder.
std::string DynamicColumnsFile();

// The default layout for the flags: 11 columns "P1 (H)", "Asp", "P2 (H)",
// "EXL", "Type", "Date", "Time", "Zone", "Age", "Pos1" and "Pos2" (with D/R),
// then "Ch1" with several radix charts and "Ch2" with a different position
// chart; edges from 4 by the default widths.
DynamicColumnLayout DefaultDynamicColumns(bool severalRadixCharts, bool differentPositionChart);

// The layout of the report lines of the request list: the default layout,
// overridden by the section of `iniFile` ("ColWidth" + i the left edge and
// "ColTypes" + i the kind of column i). A missing file or key keeps the
// defaults; a left edge below 1 ends the reading at that column. A file that
// names more than 24 columns is read as its first 24. A kind outside 0..23
// keeps the column's default kind.
DynamicColumnLayout InitDynRepColumns(const std::vector<DynamicRequestListEntry>& requests,
                                      const std::string& iniFile);
DynamicColumnLayout ReadDynamicColumns(bool severalRadixCharts, bool differentPositionChart,
                                       const std::string& iniFile);

// Writes the layout into its section of `iniFile` ("ColWidth" + i and
// "ColTypes" + i for its columns, keys of columns beyond them removed); the
// file is replaced atomically. False, the old file untouched, when it cannot
// be written or the layout has no column or more than 24.
bool SaveDynamicColumns(const DynamicColumnLayout& layout, bool severalRadixCharts,
                        bool differentPositionChart, const std::string& iniFile);

} // namespace zn
