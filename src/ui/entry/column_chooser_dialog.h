// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/common/ordered_choice.h"
#include "ui/entry/column_chooser_model.h"

namespace zn {

// The list column chooser window ("Choose Columns"): a thin view of
// ColumnChooserModel, made fresh for each use and shown modally. A marked
// (checked) item is a shown column.
class ColumnChooserDialog : public OrderedChoiceDialog {
  public:
    explicit ColumnChooserDialog(QWidget* parent = nullptr);

    ColumnChooserModel& Model() { return model_; }

  private:
    ColumnChooserModel model_;
};

} // namespace zn
