// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/dynamic/dynamic_columns.h"
#include "ui/common/ordered_choice_model.h"

namespace zn {

// The dynamic report's column chooser ("Choose Columns") without the window:
// every column kind once (the row's id), the shown ones checked in their
// order, each row carrying its width; OK lays the checked rows out from x 4 into the layout
// it was opened on. Any close but OK leaves the layout and DialogCancelled
// set.
class DynColumnsModel : public OrderedChoiceModel {
  public:
    // Reads `layout` (kept to be replaced by OK). A damaged layout (a count
    // outside 0..24, kinds outside 0..23 or repeated) is cleaned first: the
    // columns that make sense stay, in order, with their widths.
    void Form_Load(DynamicColumnLayout& layout);
    // The checked rows in order become the layout's columns (a width under 5
    // takes the kind's default); DialogCancelled cleared.
    void btnOK_Click() override;

  private:
    DynamicColumnLayout* layout_ = nullptr;
};

} // namespace zn
