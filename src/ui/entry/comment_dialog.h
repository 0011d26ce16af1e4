// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/entry/comment_model.h"

#include <QDialog>

#include <memory>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace zn {

class ChartEntryModel;

// The chart comment editor window: a thin view of CommentModel, made fresh
// for each use and shown modally by its opener after it set the Tag.
class CommentDialog : public QDialog {
  public:
    explicit CommentDialog(QWidget* parent = nullptr);

    CommentModel& Model() { return model_; }
    // For the chart entry window (Tag "-1"): its name box and comment.
    void OpenForEntry(ChartEntryModel& entry);
    // For the life events editor (Tag "-3"): its description and memo boxes.
    void OpenForEvents(std::unique_ptr<CommentOwnerBoxes> owner);
    // For a calculated chart (Tag = its chart id).
    void OpenForChart(int chartId);

    QLabel* lblName = nullptr;
    QPlainTextEdit* Memo = nullptr;
    QPushButton* btnSave = nullptr;
    QPushButton* btnCancel = nullptr;

    // Esc and Cancel.
    void reject() override;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    CommentModel model_;
};

} // namespace zn
