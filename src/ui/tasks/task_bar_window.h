// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <memory>

#include "ui/tasks/task_bar_model.h"

class QLabel;
class QMenu;
class QTimer;
class QToolBar;
class QAction;

namespace zn {

// The always-on-top bar that records, runs, opens and saves the task list.
class TaskBarWindow : public QWidget, public TaskBarPrompts {
    Q_OBJECT
  public:
    explicit TaskBarWindow(QWidget* parent = nullptr);
    ~TaskBarWindow() override;

    TaskBarModel& Model() { return model_; }
    void UpdateTaskBar();
    QAction* Button(int n) const { return buttons_[static_cast<std::size_t>(n - 1)]; }
    QLabel* Status() const { return status_; }
    QTimer* BlinkTimer() const { return timer_; }
    QMenu* TaskMenu() const { return menu_; }
    void FillTaskMenu();

    std::string AskSavePath(const std::string& proposed) override;
    std::string AskOpenPath(const std::string& folder) override;
    void EditTasks() override;
    // One tick of the 500 ms blink while recording.
    void Blink();

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    TaskBarModel model_;
    std::array<QAction*, TaskBarModel::kButtonCount> buttons_{};
    QToolBar* toolbar_ = nullptr;
    QLabel* status_ = nullptr;
    QTimer* timer_ = nullptr;
    QMenu* menu_ = nullptr;
};

// Shows the program's one task bar.
void ShowTaskBar(QWidget* parent);

} // namespace zn
