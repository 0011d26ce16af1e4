// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_bar_window.h"

#include <QCloseEvent>
#include <QCursor>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/common/control_builder.h"
#include "ui/common/window_placement.h"
#include "ui/tasks/task_editor_window.h"

namespace zn {

namespace {

// Shows the task bar and passes its clicks to a TaskBarModel, for which the window itself is the
// host that asks for paths and opens the editor. Button and menu clicks are followed by
// UpdateTaskBar, which brings the enabled states, the status text and the blink timer in line with
// the model. The icons stand in the order of the button numbers, so button n takes entry n - 1.
// One bar serves the whole program and is shown again after closing.
const QStyle::StandardPixmap kIcons[TaskBarModel::kButtonCount] = {
    QStyle::SP_DialogOpenButton,
    QStyle::SP_DialogSaveButton,
    QStyle::SP_DialogYesButton,
    QStyle::SP_MediaPause,
    QStyle::SP_MediaStop,
    QStyle::SP_MediaPlay,
    QStyle::SP_FileDialogDetailedView};

} // namespace

// The model gets this window as its host while the window is still being built; its constructor
// only stores the reference, so no call comes back early.
TaskBarWindow::TaskBarWindow(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), model_(CurrentTaskList(), *this)
{
    setWindowTitle(QStringLiteral("Task Recorder"));
    setObjectName(QStringLiteral("frmRecord"));
    auto* layout = new QVBoxLayout(this);
    auto* row = new QHBoxLayout;
    const ControlBuilder make(this);
    make.Make(toolbar_, "Toolbar1");
    for (int n = 1; n <= TaskBarModel::kButtonCount; ++n) {
        QAction* action = toolbar_->addAction(style()->standardIcon(kIcons[n - 1]),
                                              QString::fromUtf8(TaskBarModel::ButtonTip(n)));
        action->setObjectName(QStringLiteral("Btn%1").arg(n, 3, 10, QLatin1Char('0')));
        action->setToolTip(action->text());
        connect(action, &QAction::triggered, this, [this, n] {
            model_.ButtonClick(n);
            UpdateTaskBar();
        });
        buttons_[static_cast<std::size_t>(n - 1)] = action;
    }
    row->addWidget(toolbar_);
    auto* menuButton = make.Make<QToolButton>("btnMenu");
    menuButton->setText(QStringLiteral("..."));
    menu_ = new QMenu(QStringLiteral("Tasks"), this);
    connect(menuButton, &QToolButton::clicked, this, [this] {
        FillTaskMenu();
        menu_->popup(QCursor::pos());
    });
    row->addWidget(menuButton);
    layout->addLayout(row);
    make.Make(status_, "lblStatus");
    layout->addWidget(status_);
    timer_ = new QTimer(this);
    timer_->setInterval(500);
    connect(timer_, &QTimer::timeout, this, &TaskBarWindow::Blink);
    // Has to come last: it uses the buttons, the status label and the timer made above.
    UpdateTaskBar();
}

TaskBarWindow::~TaskBarWindow() = default;

void TaskBarWindow::UpdateTaskBar()
{
    for (int n = 1; n <= TaskBarModel::kButtonCount; ++n)
        Button(n)->setEnabled(model_.ButtonEnabled(n));
    status_->setText(QString::fromStdString(model_.StatusText()));
    if (model_.Blinking()) {
        // Starting an active QTimer again would restart its 500 ms, so a refresh during recording
        // leaves it running.
        if (!timer_->isActive())
            timer_->start();
    } else {
        timer_->stop();
        // Recording may end on a red tick; without this the label would stay red.
        status_->setStyleSheet(QString());
    }
}

void TaskBarWindow::Blink()
{
    const bool red = model_.BlinkTick();
    // The count is read afresh, so steps added since the last tick show up.
    status_->setText(QString::fromStdString(model_.StatusText()));
    status_->setStyleSheet(red ? QStringLiteral("color: red") : QString());
}

void TaskBarWindow::FillTaskMenu()
{
    // Rebuilt from the present listing, so a shorter listing leaves no stale item.
    menu_->clear();
    // MenuItems replaces the listing that MenuClick indexes, so the item positions below belong to
    // this very call.
    const std::vector<std::string> items = model_.MenuItems();
    for (std::size_t i = 0; i < items.size(); ++i) {
        QAction* action = menu_->addAction(QString::fromStdString(items[i]));
        const int index = static_cast<int>(i);
        connect(action, &QAction::triggered, this, [this, index] {
            model_.MenuClick(index);
            UpdateTaskBar();
        });
    }
}

std::string TaskBarWindow::AskSavePath(const std::string& proposed)
{
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Task File"),
                                                      QString::fromStdString(proposed),
                                                      QStringLiteral("Task Files (*.tsk)"));
    // A cancelled dialog must stay empty: with the suffix added it would pass for a chosen file.
    return path.isEmpty() ? std::string() : WithTaskFileSuffix(path.toStdString());
}

std::string TaskBarWindow::AskOpenPath(const std::string& folder)
{
    return QFileDialog::getOpenFileName(this, QStringLiteral("Open Task File"),
                                        QString::fromStdString(folder),
                                        QStringLiteral("Task Files (*.tsk)"))
        .toStdString();
}

void TaskBarWindow::EditTasks()
{
    ShowTaskEditor(this);
}

void TaskBarWindow::closeEvent(QCloseEvent* event)
{
    if (model_.ConfirmClose())
        event->accept();
    else
        event->ignore();
    // Needed even when the close is refused: ConfirmClose may have ended the recording before the
    // save question was cancelled.
    UpdateTaskBar();
}

void ShowTaskBar(QWidget* parent)
{
    // The pointer turns null when the bar is destroyed along with its parent, and the next call
    // then makes a new one.
    static QPointer<TaskBarWindow> bar;
    if (!bar) {
        bar = new TaskBarWindow(parent);
        // Below its owner's menu bar at the right, clear of the menus.
        if (parent) {
            bar->adjustSize();
            const QRect owner = parent->window()->geometry();
            int top = owner.top();
            // In Qt, bottom() is the last row inside a rectangle, so a menu bar 24 high at y 0
            // gives 23 + 1 = 24.
            if (auto* main = qobject_cast<QMainWindow*>(parent->window()); main && main->menuBar())
                top += main->menuBar()->geometry().bottom() + 1;
            bar->move(owner.right() - bar->frameGeometry().width(), top);
        }
    }
    bar->show();
    KeepOnOwnerScreen(*bar, parent);
    bar->raise();
}

} // namespace zn
