// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "data/chartfiles/chart_columns.h"

#include <array>
#include <string>
#include <vector>

namespace zn {

// The list column chooser ("Choose Columns"): which columns a chart list
// shows and in which order. The opening list puts its present layout into
// ChosenListColumns and its rules into ColumnChoiceFlags, shows the chooser
// and, unless DialogCancelled is set afterwards, rebuilds its columns from
// ChosenListColumns.

// A column type's rules in one list: Fixed keeps its place (it cannot move
// and nothing moves past it); NotOffered leaves it out unless the layout
// already holds it.
struct ColumnChoiceFlag {
    bool Fixed = false;
    bool NotOffered = false;
};
extern std::array<ColumnChoiceFlag, kLastChartColumnType + 1> ColumnChoiceFlags;
extern ListColumnLayout ChosenListColumns;

// The chart database's rules: "Name" fixed, "File" and "Folder" not offered.
void SetChartDatabaseColumnFlags();
// The found charts' rules: nothing fixed, every type offered.
void SetFoundChartsColumnFlags();

struct ColumnChooserItem {
    std::string Name;
    int Type = 0;
    bool Shown = false;
};

class ColumnChooserModel {
  public:
    // The shown columns in their order, then every other offered type,
    // unshown, in code order; the first item current.
    void Form_Load();

    std::vector<ColumnChooserItem> Items;
    int Current = -1;
    bool UpEnabled = false, DownEnabled = false, ShowEnabled = false, HideEnabled = false;

    void lstColumns_Click(int index);
    void btnShow_Click();
    void btnHide_Click();
    void btnUp_Click();
    void btnDown_Click();
    // The shown items in list order become ChosenListColumns, each with the
    // width it had in the layout (a column newly shown: its default width);
    // DialogCancelled is cleared.
    void btnOK_Click();
    // Any close: DialogCancelled set (OK clears it afterwards).
    void Form_Unload();

  private:
    void Move(int to);
    bool Fixed(int index) const;
    ListColumnLayout working_;
};

} // namespace zn
