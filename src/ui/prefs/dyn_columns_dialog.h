// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/common/ordered_choice.h"
#include "ui/prefs/dyn_columns_model.h"

namespace zn {

// The dynamic report's column chooser ("Choose Columns"): a thin view of
// DynColumnsModel over the layout it is handed. A checked row is a shown
// column; Esc, Cancel and the close box leave the layout as it was.
class DynColumnsDialog : public OrderedChoiceDialog {
  public:
    explicit DynColumnsDialog(DynamicColumnLayout& layout, QWidget* parent = nullptr);

    DynColumnsModel& Model() { return model_; }

  private:
    DynColumnsModel model_;
};

// Clears DialogCancelled, shows the chooser on `layout` modally and tells
// whether OK changed it.
bool RunDynColumnsDialog(DynamicColumnLayout& layout, QWidget* parent);

} // namespace zn
