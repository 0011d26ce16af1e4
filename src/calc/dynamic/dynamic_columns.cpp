// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/dynamic_columns.h"

#include <string_view>

#include "calc/dynamic/dynamic_request.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_case.h"
#include "platform/profile.h"

namespace zn {

namespace {

// Every lookup of a kind's names or width passes through here, so a kind outside the range throws
// instead of indexing past the table. Kind 0 reads entry 1 and kind 23 reads entry 24.
const DynamicReportColumn& KindEntry(int kind)
{
    if (kind < 0 || kind >= kDynamicColumnKindCount)
        throw VbError(VbError::SubscriptOutOfRange);
    return DynamicReportColumns[static_cast<std::size_t>(kind) + 1];
}

// Key and column number are joined without a separator: "ColWidth" and 3 give "ColWidth3".
std::string Key(const char* name, int i)
{
    return std::string(name) + std::to_string(i);
}

// A key's number, or the fallback when the key is missing; a present key that
// is empty or no number reads 0 (the profile functions' rule).
double ValueOf(const ProfileFile& file, std::string_view section, const std::string& key,
               double fallback)
{
    return file.Has(section, key) ? IniNumberFromText(file.Get(section, key)) : fallback;
}

// Writes the record after the last column, so Count must not exceed kMaxDynamicReportColumns. It
// has to run once Count and the last column's Left and Kind are final, because the edge is derived
// from them: with 11 columns, Columns[12].Left becomes Columns[11].Left plus the default width of
// that kind.
void SetRightEdge(DynamicColumnLayout& layout)
{
    const auto last = static_cast<std::size_t>(layout.Count);
    layout.Columns[last + 1].Left =
        layout.Columns[last].Left + DynamicColumnDefaultWidth(layout.Columns[last].Kind);
}

} // namespace

const std::string& DynamicColumnHeader(int kind)
{
    return KindEntry(kind).shortName;
}

const std::string& DynamicColumnLongName(int kind)
{
    return KindEntry(kind).longName;
}

float DynamicColumnDefaultWidth(int kind)
{
    return KindEntry(kind).displayWidth;
}

void DynamicRequestColumnFlags(const std::vector<DynamicRequestListEntry>& requests,
                               bool& differentPositionChart, bool& severalRadixCharts)
{
    differentPositionChart = false;
    severalRadixCharts = false;
    for (std::size_t i = 1; i < requests.size(); ++i) {
        // One such request settles both flags, so the scan can stop here.
        if (requests[i].PosChartId != requests[i].RadixChartId) {
            differentPositionChart = true;
            severalRadixCharts = true;
            return;
        }
    }
    // Starts at 2 because each request is compared with the one before it, and element 0 holds no
    // request. Radix charts 5, 5, 7 set the flag at the third request.
    for (std::size_t i = 2; i < requests.size(); ++i) {
        if (requests[i].RadixChartId != requests[i - 1].RadixChartId) {
            severalRadixCharts = true;
            break;
        }
    }
}

// With both flags off the name keeps its trailing space. Reading and saving both build the section
// name here, so a layout is found again under the flags it was saved with.
std::string DynamicColumnsSection(bool severalRadixCharts, bool differentPositionChart)
{
    std::string section = "Columns ";
    if (severalRadixCharts)
        section += "R";
    if (differentPositionChart)
        section += "D";
    return section;
}

std::string DynamicColumnsFile()
{
    return FolderPaths[fpAppDataLocal] + "dyncols.ini";
}

// Kinds are placed first and edges second, since each left edge depends on the kind of the column
// before it.
DynamicColumnLayout DefaultDynamicColumns(bool severalRadixCharts, bool differentPositionChart)
{
    static constexpr DynamicColumnKind kDefaults[] = {
        dckPoint1House, dckAspect, dckPoint2House, dckEnterExactLeave, dckTypes, dckDate,
        dckTimeLong,    dckZone,   dckAge,         dckPos1DR,          dckPos2DR};
    DynamicColumnLayout layout;
    // The increment comes before the index, so the first kind lands in Columns[1] and Columns[0]
    // stays unused.
    for (const DynamicColumnKind kind : kDefaults)
        layout.Columns[static_cast<std::size_t>(++layout.Count)].Kind = kind;
    // The second chart column is nested in this test: differentPositionChart without
    // severalRadixCharts adds no column.
    if (severalRadixCharts) {
        layout.Columns[12].Kind = dckChart1;
        layout.Count = 12;
        if (differentPositionChart) {
            layout.Columns[13].Kind = dckChart2;
            layout.Count = 13;
        }
    }
    layout.Columns[1].Left = kFirstDynamicColumnLeft;
    // Left edges are a running sum: if column 1 starts at 4 and its default width were 60, column
    // 2 would start at 64.
    for (std::size_t i = 2; i <= static_cast<std::size_t>(layout.Count); ++i)
        layout.Columns[i].Left =
            layout.Columns[i - 1].Left + DynamicColumnDefaultWidth(layout.Columns[i - 1].Kind);
    SetRightEdge(layout);
    return layout;
}

DynamicColumnLayout ReadDynamicColumns(bool severalRadixCharts, bool differentPositionChart,
                                       const std::string& iniFile)
{
    // The defaults are filled in first, so whatever the file does not supply already has a usable
    // value.
    DynamicColumnLayout layout = DefaultDynamicColumns(severalRadixCharts, differentPositionChart);
    const ProfileFile file(iniFile);
    const std::string section = DynamicColumnsSection(severalRadixCharts, differentPositionChart);

    // The columns the file names, at most as many as a layout holds: the
    // record after the last column must stay free for the right edge.
    int found = 0;
    // A missing key reads -1 and ends the count, while a present but empty key reads 0 and is
    // still counted. Counting stops at the first gap: with ColWidth1, ColWidth2 and ColWidth4 the
    // result is 2.
    while (found < kMaxDynamicReportColumns &&
           ValueOf(file, section, Key("ColWidth", found + 1), -1) >= 0)
        ++found;
    // The file's count replaces the default one in both directions. Columns added beyond the
    // defaults start as a fresh record, kind dckPoint1, until ColTypes says otherwise.
    if (found > 0)
        layout.Count = found;

    for (int i = 1; i <= layout.Count; ++i) {
        const double left = ValueOf(file, section, Key("ColWidth", i), -1);
        // Only the reading stops: Count stays as it is, and this column and the later ones keep
        // the edges and kinds they had before the loop.
        if (left < 1)
            break;
        DynamicColumnRecord& column = layout.Columns[static_cast<std::size_t>(i)];
        column.Left = static_cast<float>(left);
        const double kind = ValueOf(file, section, Key("ColTypes", i), column.Kind);
        // The range is tested on the number as read, before the fraction is cut off, so 7.9
        // becomes kind 7 and -0.5 is refused.
        if (kind >= 0 && kind < kDynamicColumnKindCount)
            column.Kind = static_cast<std::int32_t>(kind);
    }
    // The edge set with the defaults no longer fits once Count, the last left edge or the last
    // kind has changed. The file holds no right edge, so the last column gets its kind's default
    // width.
    SetRightEdge(layout);
    return layout;
}

DynamicColumnLayout InitDynRepColumns(const std::vector<DynamicRequestListEntry>& requests,
                                      const std::string& iniFile)
{
    bool differentPositionChart = false;
    bool severalRadixCharts = false;
    // The two flags come in the opposite order here from the other column functions. Both are
    // bool, so a swapped call would still compile.
    DynamicRequestColumnFlags(requests, differentPositionChart, severalRadixCharts);
    return ReadDynamicColumns(severalRadixCharts, differentPositionChart, iniFile);
}

bool SaveDynamicColumns(const DynamicColumnLayout& layout, bool severalRadixCharts,
                        bool differentPositionChart, const std::string& iniFile)
{
    // Checked before the file is opened. A larger Count would also index past the layout's records
    // in the loop below.
    if (layout.Count < 1 || layout.Count > kMaxDynamicReportColumns)
        return false;
    ProfileFile file(iniFile);
    if (file.LoadFailed())
        return false;
    const std::string section = DynamicColumnsSection(severalRadixCharts, differentPositionChart);
    for (int i = 1; i <= layout.Count; ++i) {
        const DynamicColumnRecord& column = layout.Columns[static_cast<std::size_t>(i)];
        // Alignment and the right edge are not written. A later read gives the columns the default
        // alignment and works out the edge again.
        file.Set(section, Key("ColWidth", i), IniNumberText(column.Left));
        file.Set(section, Key("ColTypes", i), std::to_string(column.Kind));
    }
    // Keys of columns beyond the layout would make the next read count them.
    for (const std::string& key : file.KeyNames(section)) {
        for (const char* name : {"ColWidth", "ColTypes"}) {
            const std::string_view prefix(name);
            // The names are compared without regard to case, and a key needs something after the
            // prefix to count as a numbered one.
            if (key.size() > prefix.size() &&
                UpperCaseAscii(key.substr(0, prefix.size())) == UpperCaseAscii(prefix)) {
                const double n = ValOr(key.substr(prefix.size()), 0);
                // After 11 columns are saved, a leftover ColWidth12 is deleted while ColWidth11
                // stays.
                if (n > layout.Count)
                    file.DeleteKey(section, key);
            }
        }
    }
    return file.Save();
}

} // namespace zn
