// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "pages/model/page_format.h"

namespace zn {

constexpr int16_t kPagePlacements = 12;

// One page design: a named layout turning one or more charts into a drawn
// page, with one format per output size. The page owns its formats and,
// through them, their objects; getting a format gives the held instance.
class PageClass {
  public:
    std::string Description;      // 80 characters on file
    std::string Title;            // 20; shown by captions without their own text
    std::string ListAbbreviation; // 5
    int16_t ReadVersion = 0;      // 2, 3 or 4 when read from a file; 0 in memory
    int16_t NumCharts = 0;        // placements 1 to NumCharts in use (at most 12)

    // Placements 1 to 12; others raise the subscript error.
    const std::string& ChartPlacementDesc(int16_t index) const;
    void SetChartPlacementDesc(int16_t index, const std::string& value);

    // numPageCharts <= 0 means any number will do.
    bool RightNumCharts(int16_t numPageCharts) const;

    int16_t NumFormats() const { return static_cast<int16_t>(formats_.size()); }
    const PageFormatPtr& GetFormat(int16_t index) const;
    void SetFormat(int16_t index, PageFormatPtr pgFormat);
    void SetNumFormats(int16_t count, bool createNew);
    void AddFormat(PageFormatPtr pgFormat);
    // Never removes the last format.
    void DeleteFormat(int16_t fidx);
    void ClearFormats();
    // "New Page": one chart, one 800 x 600 screen format.
    void InitNewPage();
    // Deep copy; the title and read version are not copied.
    std::shared_ptr<PageClass> Clone() const;
    // Title and read version are not compared.
    bool IsEqual(const PageClass* other) const;
    int16_t MaxNumCharts() const;
    // Every format holds all its objects (none was skipped on reading).
    bool AllObjectsLoaded() const;
    // A plain-text description, lines ending CR LF.
    void PageSummary(const std::string& pageFile, std::string& textStr) const;
    // Appends each file the objects draw from (not yet listed) to refFiles.
    void PageReferences(int16_t& numRefFiles, std::vector<std::string>& refFiles) const;

  private:
    std::array<std::string, kPagePlacements> placements_{};
    std::vector<PageFormatPtr> formats_;
};

using PagePtr = std::shared_ptr<PageClass>;

} // namespace zn
