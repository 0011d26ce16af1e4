// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/search/chart_search.h"
#include "calc/search/electional_search.h"
#include "core/records/found_chart_entry.h"
#include "ui/database/chart_email.h"
#include "ui/search/search_window_doors.h"

namespace zn {

class AtlasZoneLookup;
struct ChartSearchCriterion;

// What the search windows' commands do to charts, files and settings; the
// windows they open stay in search_windows.cpp.

// The design name the preview draws: the file name without its extension.
std::string PreviewDesignName(const std::string& file);

// The aspect filter of one preview drawing: the search's single aspect
// pattern (its position among the definitions) when it has one, and the
// user's own filter back afterwards.
class SearchPreviewFilter {
  public:
    explicit SearchPreviewFilter(int pattern);
    ~SearchPreviewFilter();
    SearchPreviewFilter(const SearchPreviewFilter&) = delete;
    SearchPreviewFilter& operator=(const SearchPreviewFilter&) = delete;

  private:
    std::int32_t algorithm_;
    std::uint8_t pattern_;
};

// Found charts as the mail of charts reads them.
class FoundMailedCharts : public MailedCharts {
  public:
    explicit FoundMailedCharts(std::vector<FoundChartEntry> charts) : charts_(std::move(charts)) {}
    bool Open(int& rows) override;
    bool Included(int) override { return true; }
    bool Load(int row, int tempSlot, MailedChart& chart) override;

  private:
    std::vector<FoundChartEntry> charts_;
};

// Reads the found chart from its file, calculates it and keeps it in the
// chart list; false when it cannot be read or calculated.
bool AddFoundChartToList(const FoundChartEntry& e);

// What the search windows reach of the chart list, the chart windows' wheel
// type, the mail of charts and the listings; the program's doors derive from
// it and add the windows.
class SearchListDoors : public SearchWindowDoors {
  public:
    bool AddToChartList(const FoundChartEntry& e) override { return AddFoundChartToList(e); }
    int WheelType() override;
    void SetWheelType(int type) override;
    void EmailCharts(const std::vector<FoundChartEntry>& charts) override;
    void PrintListing(const std::string& source, const std::vector<FoundChartEntry>& charts,
                      const std::vector<int>& positions, const std::string&) override;
};

// The wheel (or dial) design file of preview design 1..7 (out of range is
// clamped).
std::string PreviewDesignFile(bool dial, int design);
// The slots a multi-wheel preview of `slot` on `radixSlot` draws: the radix
// first, then the chart in every further ring of the design (at least two).
std::vector<int> PreviewRingSlots(const std::string& designFile, int radixSlot, int slot);

// The chart search and the electional search as the criteria editor starts
// them: the context, glyphs and look-ups of the program as it stands.
ChartSearchRun ProgramChartSearchRun(const SearchTextGlyphs& glyphs);
ElectionalRun ProgramElectionalRun(const SearchTextGlyphs& glyphs);
// The chart files of a folder the criteria editor offers.
std::vector<std::string> ChartFolderFiles(const std::string& folder);

// The chart database's name search as the program's search criteria, one
// criterion per row in its order, with the count.
SearchCriteria SearchCriteriaOfDatabase(const std::vector<ChartSearchCriterion>& criteria);
// The search texts' glyphs from the glyph set; a blank without one.
SearchTextGlyphs GlyphSetSearchTextGlyphs();

} // namespace zn
