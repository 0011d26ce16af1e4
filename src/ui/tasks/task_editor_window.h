// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <array>
#include <functional>

#include "ui/tasks/task_editor_model.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace zn {

// The "Task List" window: the task's title and description, its steps, and
// the replay options of the selected step, edited in the task list itself.
// OK keeps the edits; Cancel, Escape and the close box offer to put the list
// back as it was when the window opened.
class TaskEditorWindow : public QDialog {
    Q_OBJECT
  public:
    explicit TaskEditorWindow(TaskList& list, QWidget* parent = nullptr,
                              DateRuleEditor::Clock now = nullptr);

    TaskEditorModel& Model() { return model_; }

    QLineEdit* txtTitle = nullptr;
    QLineEdit* txtDesc = nullptr;
    QListWidget* lstSubTasks = nullptr;
    QPushButton* btnDelete = nullptr;
    QLabel* lblBaseCharts = nullptr;
    QGroupBox* fraSave = nullptr;
    std::array<QRadioButton*, 2> optSave{};
    QGroupBox* fraDuration = nullptr;
    QLineEdit* Period = nullptr;
    std::array<QRadioButton*, 3> optUnit{};
    QGroupBox* fraDate = nullptr;
    std::array<QRadioButton*, 3> optDate{};
    QLineEdit* txtDate = nullptr;
    QLineEdit* txtTime = nullptr;
    QCheckBox* chkBack = nullptr;
    QComboBox* cmbPeriod = nullptr;
    QCheckBox* chkAdjust = nullptr;
    QSpinBox* txtAdjust = nullptr; // the amount with its up-down
    QComboBox* cmbAdjust = nullptr;
    QSpinBox* txtBaseCht = nullptr; // the base chart with its up-down
    QPushButton* btnOK = nullptr;
    QPushButton* btnQuit = nullptr;

    void accept() override;
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void BuildDateFrame();
    // Model to widgets; signals are blocked meanwhile, so filling the
    // controls never counts as an edit.
    void Show();
    // Takes a date or time still being typed; false when it does not parse.
    bool CommitTypedText();
    void Apply(const std::function<void()>& edit);

    TaskEditorModel model_;
    // Holds the save option and the report duration, one at a time.
    QStackedWidget* options_ = nullptr;
    bool filling_ = false;
};

// Shows the task editor modally on the program's task list.
void ShowTaskEditor(QWidget* parent);

} // namespace zn
