// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/files/settings_names.h"

namespace zn {

// The column the eclipse list is sorted by, remembered between runs.
inline constexpr SettingKey kEclipseSortKey{kMainSection, "EclSort", "3"};

// One column of the eclipse list: its type (1-13, the column number that
// EclipseEntry::TextDataIn and EclipseSet::SortBy take), its captions, its
// nominal and current widths, its alignment (0 left, 1 right, 2 centred) and
// whether the user wants it shown.
class EclipseColumn {
  public:
    void Initialize(int columnType, std::string shortDescription1, std::string shortDescription2,
                    std::string longDescription, std::int16_t textWidth);

    int ColumnType() const { return type_; }
    bool LunarOnly() const { return type_ == 10 || type_ == 12 || type_ == 13; }
    bool SolarOnly() const { return type_ == 7 || type_ == 11; }
    const std::string& ShortDescription1() const { return short1_; }
    // The second heading line in brackets, empty when there is none.
    std::string ShortDescription2() const { return short2_.empty() ? "" : "(" + short2_ + ")"; }
    const std::string& LongDescription() const { return long_; }
    std::int16_t TextWidth() const { return textWidth_; }
    void SetTextWidth(std::int16_t width) { textWidth_ = width; }
    float ColumnWidth() const { return columnWidth_; }
    void SetColumnWidth(float width) { columnWidth_ = width; }
    std::int16_t Alignment() const { return alignment_; }
    void SetAlignment(std::int16_t alignment) { alignment_ = alignment; }
    bool Show() const { return show_; }
    void SetShow(bool show) { show_ = show; }

  private:
    int type_ = 0;
    std::string short1_, short2_, long_;
    std::int16_t textWidth_ = 0;
    float columnWidth_ = 0;
    std::int16_t alignment_ = 0;
    bool show_ = false;
};

// The 13 columns of the list. A copy made by ShallowCopy shares the column
// objects, so a change through either set is seen by both.
class EclipseColumnSet {
  public:
    int Count() const { return static_cast<int>(columns_.size()); }
    // Position 1 to Count; nullptr outside.
    std::shared_ptr<EclipseColumn> Column(int which) const;
    void SetColumn(int which, std::shared_ptr<EclipseColumn> column);

    void InitializeStandardSet();
    void ShallowCopy(const EclipseColumnSet& other);

    // The left edges of the columns (1-based, Count + 1 entries with the
    // last at desiredTotal) for a list desiredTotal wide, showing the columns
    // the user wants that apply to the kinds listed; a column left out has
    // the edge of the next one. The widths are rescaled when they add up to
    // more than 2 away from desiredTotal. Nothing is changed when no column
    // with a width is included.
    void GetBounds(int desiredTotal, bool doSolar, bool doLunar, std::vector<int>& bounds);

  private:
    bool Included(const EclipseColumn& c, bool doSolar, bool doLunar) const;
    std::vector<std::shared_ptr<EclipseColumn>> columns_;
};

// The program's column set and the column the list is sorted by.
extern std::unique_ptr<EclipseColumnSet> EclipseColumns;
extern int EclipseSortColumn;

// Creates EclipseColumns with the standard set and takes the stored sort
// column (the "EclSort" setting), a value outside 1-13 read as 1. Start-up
// calls it once.
void InitEclipseColumnSet(double storedSortColumn);

} // namespace zn
