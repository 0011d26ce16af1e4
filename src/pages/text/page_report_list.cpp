// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/text/page_report_list.h"

#include <initializer_list>

#include "pages/model/page_object_classes.h"
#include "platform/program_state.h"

namespace zn {

// Builds the catalogue of page layouts as plain data: nothing here draws, it only records which
// object goes where. BuildPageReportList refills the shared PageReportList, and both entry helpers
// append to it and raise the caller's counter. Each helper puts the boxed chart details in first
// as item 1, so the objects that follow are numbered from 2 and place themselves by those numbers.
// PageReportColumns reads back the column codes that SetColumns stored in an item.
std::vector<PageReportEntry> PageReportList;

ZN_PROGRAM_STATE_RESET(kResetPages + 41, PageReportList, [] { PageReportList.clear(); });

namespace {

constexpr std::int16_t kChartDetailsBoxed = 15;
constexpr std::int16_t kPointsListFlexible = 12;
constexpr std::int16_t kLeft = 0;
constexpr std::int16_t kRight = 1;
constexpr std::int16_t kCentred = 2;
constexpr float kGap = 0.02F;

// Takes at most 63 codes, none of them 0: the copy loop has no bound check, slot 63 is overwritten
// by the sort code, and a 0 would end the list early for PageReportColumns.
void SetColumns(PageReportItem& item, std::initializer_list<std::uint8_t> codes,
                std::uint8_t sortColumn)
{
    // Clearing first supplies the 0 that ends the list, so a shorter list leaves no codes of a
    // longer one behind it.
    item.Columns.fill(0);
    std::size_t n = 0;
    for (const std::uint8_t code : codes)
        item.Columns[n++] = code;
    item.Columns[63] = sortColumn;
}

// An entry headed by the boxed chart details, then the given items.
void AddCustomEntry(int& count, const std::string& shortName, const std::string& longName,
                    std::initializer_list<PageReportItem> items)
{
    PageReportEntry entry;
    entry.ShortName = shortName;
    entry.LongName = longName;
    entry.Items.push_back(InitPageReportItem(kChartDetailsBoxed, 0, kGap, 0, 2, 0, kCentred));
    entry.Items.insert(entry.Items.end(), items);
    PageReportList.push_back(std::move(entry));
    ++count;
}

// An item placed against the page (no x anchor).
PageReportItem Placed(std::int16_t classId, std::int16_t below, float x, std::int16_t alignment,
                      float gap = kGap)
{
    return InitPageReportItem(classId, below, gap, 0, 2, x, alignment);
}

} // namespace

// The vertical pair (item above, gap) comes before the horizontal three (anchor, edge, x). Most
// parameters share one integer type, so swapped arguments still compile and only move the object.
PageReportItem InitPageReportItem(std::int16_t classId, std::int16_t itemAbove, float y,
                                  std::int16_t xAnchorItem, std::int16_t anchorEdge, float x,
                                  std::int16_t alignment)
{
    PageReportItem item;
    item.ClassId = classId;
    item.ItemAbove = itemAbove;
    item.Y = y;
    item.XAnchorItem = xAnchorItem;
    item.XAnchorEdge = anchorEdge;
    item.X = x;
    item.Alignment = alignment;
    return item;
}

void AddPageReportEntry(std::int16_t classId, int& entryCount, const std::string& shortName)
{
    const PageObjectClassPtr& kind = PageObjectKindOf(classId);
    PageReportEntry entry;
    entry.LongName = kind->Description;
    entry.ShortName = shortName.empty() ? kind->FullName : shortName;
    entry.Items.push_back(InitPageReportItem(kChartDetailsBoxed, 0, kGap, 0, 2, 0, kCentred));
    entry.Items.push_back(InitPageReportItem(classId, 1, kGap, 0, 2, 0, kCentred));
    PageReportList.push_back(std::move(entry));
    ++entryCount;
}

std::vector<std::uint8_t> PageReportColumns(const PageReportItem& item)
{
    std::vector<std::uint8_t> columns;
    // Stopping at 63 matters when all display slots are filled: with no 0 to end the loop, it
    // would otherwise return the sort code as a column.
    for (std::size_t n = 0; n < 63 && item.Columns[n] != 0; ++n)
        columns.push_back(item.Columns[n]);
    return columns;
}

void BuildPageReportList()
{
    PageReportList.clear();
    int n = 0;
    // Adds a standard points list entry, then replaces both catalogue names. The returned pointer
    // is into PageReportList, so it holds only until the next entry is appended, which may move
    // the vector's storage.
    auto renamed = [&](const std::string& shortName, const std::string& longName) {
        AddPageReportEntry(kPointsListFlexible, n, "");
        PageReportEntry& e = PageReportList.back();
        e.ShortName = shortName;
        e.LongName = longName;
        return &e;
    };

    SetColumns(renamed("Stations", "Station Positions and Dates")->Items[1],
               {1, 56, 54, 49, 50, 47, 48}, 0);
    SetColumns(renamed("Rise/Set Times", "Rise/Set Times")->Items[1], {1, 4, 29, 30, 31, 32}, 29);
    SetColumns(renamed("Gauq. Sectors", "Gauquelin Sectors")->Items[1], {1, 4, 33, 24, 25}, 24);
    // The pointer is kept to add a third item below the list, which must happen before the next
    // AddCustomEntry call.
    PageReportEntry* modulus = renamed("Modulus Sort", "Modulus Sort");
    SetColumns(modulus->Items[1], {1, 4, 16}, 16);
    modulus->Items.push_back(Placed(34, 2, 0, kCentred));

    // Three rows of two, with facing edges at 0.44 and 0.46 of the page width. Each row hangs from
    // the right-hand item of the row above: classes 27 and 30 are items 2 and 3, so 26 and 29 name
    // item 3, 28 and 31 name item 5, and class 25 goes below item 7. Inserting an item means
    // renumbering those after it.
    AddCustomEntry(n, "Chart Balances", "Balances - Graphical & Tabular",
                   {Placed(27, 1, 0.44F, kRight), Placed(30, 1, 0.46F, kLeft),
                    Placed(26, 3, 0.44F, kRight), Placed(29, 3, 0.46F, kLeft),
                    Placed(28, 5, 0.44F, kRight), Placed(31, 5, 0.46F, kLeft),
                    Placed(25, 7, 0, kCentred)});
    AddCustomEntry(n, "House Cusps", "House Cusps and Almutens",
                   {Placed(18, 1, 0.49F, kRight), Placed(19, 1, 0.51F, kLeft)});
    AddCustomEntry(n, "Phases/Eclipses", "Nearest Lunar Phases and Eclipses",
                   {InitPageReportItem(54, 1, kGap, 1, 2, 0, kCentred),
                    InitPageReportItem(53, 2, kGap, 1, 2, 0, kCentred)});
    AddPageReportEntry(20, n, "");
    // The last three objects all hang from item 4 (class 72), so the height of item 3 beside it
    // does not move them.
    AddCustomEntry(n, "Further Dignities",
                   "Planetary Hour/Day, Hylegs, Considerations, Mut Receptions",
                   {Placed(14, 1, 0, kCentred), Placed(37, 2, 0.05F, kLeft),
                    Placed(72, 2, 0.95F, kRight), Placed(39, 4, 0.05F, kLeft),
                    Placed(43, 4, 0.51F, kCentred), Placed(38, 4, 0.95F, kRight)});
    AddCustomEntry(n, "AstroDyne Plan&Asp", "AstroDyne Planets & Aspects",
                   {Placed(81, 1, 0, kCentred, 0.01F), Placed(86, 2, 0.1F, kLeft, 0.01F),
                    Placed(87, 2, 0.5F, kCentred, 0.01F), Placed(88, 2, 0.9F, kRight, 0.01F)});
    AddCustomEntry(n, "AstroDyne Houses", "AstroDyne Houses",
                   {Placed(82, 1, 0.07F, kLeft), Placed(84, 1, 0.93F, kRight)});
    AddCustomEntry(n, "AstroDyne Signs", "AstroDyne Signs",
                   {Placed(83, 1, 0.07F, kLeft), Placed(85, 1, 0.93F, kRight)});
    // Anchored to the right edge of item 1 with offset 0 and right alignment, so the list ends
    // flush with the chart details box. Placed cannot express this, as it always passes anchor 0.
    PageReportItem declinations = InitPageReportItem(kPointsListFlexible, 1, kGap, 1, 1, 0, kRight);
    SetColumns(declinations, {1, 38, 55, 57}, 38);
    AddCustomEntry(n, "Declinations", "Declination Table & Strip",
                   {Placed(74, 1, 0.25F, kCentred), declinations});
    PageReportItem aspects = Placed(32, 1, 0, kCentred);
    // The columns must be set before the call below, because the initializer list copies the item.
    SetColumns(aspects, {1, 2, 4, 5, 6, 7, 8}, 0);
    AddCustomEntry(n, "Aspects - Closest", "Closest Aspects",
                   {aspects, Placed(23, 2, 0, kCentred)});
    AddPageReportEntry(35, n, "");
    AddPageReportEntry(76, n, "Planetary Hours");
    AddPageReportEntry(36, n, "Almuten Scores");
    AddPageReportEntry(45, n, "Firdaria");
    AddPageReportEntry(46, n, "Firdaria (variant)");
    AddPageReportEntry(59, n, "");
    AddPageReportEntry(77, n, "");
    AddPageReportEntry(62, n, "");
    AddPageReportEntry(78, n, "");
    AddPageReportEntry(64, n, "");
    AddPageReportEntry(91, n, "Zodiacal Releasing");
    AddCustomEntry(n, "Miscellaneous", "Chinese, 36Yr etc...",
                   {Placed(60, 1, 0, kCentred), Placed(79, 2, 0, kCentred)});
    AddPageReportEntry(89, n, "");
}

} // namespace zn
