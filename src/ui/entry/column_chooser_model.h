// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "data/chartfiles/chart_columns.h"
#include "ui/common/ordered_choice_model.h"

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

class ColumnChooserModel : public OrderedChoiceModel {
  public:
    // The shown columns in their order, then every other offered type,
    // unshown, in code order (each row's id its type); the first row current.
    void Form_Load();
    // The shown rows in list order become ChosenListColumns, each with the
    // width it had in the layout (a column newly shown: its default width);
    // DialogCancelled is cleared.
    void btnOK_Click() override;

  private:
    ListColumnLayout working_;
};

} // namespace zn
