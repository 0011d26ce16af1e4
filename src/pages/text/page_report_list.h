// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// One page-table object of a page report: its class, where it goes and,
// for a flexible list, its columns.
struct PageReportItem {
    std::int16_t ClassId = 0;
    // 0: x from the page's left edge; n: x from item n (an earlier item).
    std::int16_t XAnchorItem = 0;
    // With an anchor item: 0 its left edge, 1 its right edge, 2 its centre.
    std::int16_t XAnchorEdge = 2;
    float X = 0;                // fraction of the page width
    std::int16_t Alignment = 2; // 0 left edge at x, 1 right edge, 2 centred
    std::int16_t ItemAbove = 0; // 0: y from the page's top; n: from item n's bottom
    float Y = 0;                // gap, fraction of the page height
    // Column codes 1..63 in order, ended by the first 0; slot 64 (index
    // 63) is the sort column (0 not sorted).
    std::array<std::uint8_t, 64> Columns{};
};

// One entry of the tabulation list: small pages of page tables, each
// headed by the boxed chart details.
struct PageReportEntry {
    std::string LongName;
    std::string ShortName;
    std::vector<PageReportItem> Items; // item n is Items[n - 1]
};

// The entries of the last build, numbered from 1 as Items are.
extern std::vector<PageReportEntry> PageReportList;

// Rebuilds PageReportList from nothing (27 entries). The long and short
// names of standard entries come from the page object catalogue.
void BuildPageReportList();

// An item with these values and no columns.
PageReportItem InitPageReportItem(std::int16_t classId, std::int16_t itemAbove, float y,
                                  std::int16_t xAnchorItem, std::int16_t anchorEdge, float x,
                                  std::int16_t alignment);

// Appends the standard entry of a class (the boxed chart details, the
// class's object centred below it) and counts it; an empty short name takes
// the class's full name.
void AddPageReportEntry(std::int16_t classId, int& entryCount, const std::string& shortName);

// The display columns of an item: its codes up to the first 0 (slot 64, the
// sort column, never counts).
std::vector<std::uint8_t> PageReportColumns(const PageReportItem& item);

} // namespace zn
