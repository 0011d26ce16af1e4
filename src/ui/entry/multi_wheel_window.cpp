// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/multi_wheel_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "calc/chartlist/chart_list_management.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_helpers.h"
#include "ui/entry/chart_list_rows.h"
#include "ui/entry/wheel_picker.h"

namespace zn {

// Puts the placement list, the chart list and the buttons on screen and keeps them in step with
// the model. User actions go through Run, which calls the model and then redraws everything with
// FromModel. The window is also the model's service relay, so the model's Hide comes back here as
// HideRelayWindow. Openers call Prepare and then ShowPrepared, or ChooseForTask, which does both.
MultiWheelWindow::MultiWheelWindow(QWidget* parent)
    : ChartListForm("MultiWheel", parent, false), model_(this)
{
    setWindowTitle("Multi-Wheel Chart Selection");
    // The placements stop at six and ten letters X.
    MakeWheelPickerLists(*this, WheelList, Window, 130, {6, 10});
    Window->setTextFormat(Qt::RichText);

    // The object names given here are the keys by which the command table and ButtonRowOrder find
    // the buttons.
    const ControlBuilder make(this);
    OKButton = make.Button("OKButton", "&View");
    PrintButton = make.Button("PrintButton", "&Print...");
    ReportButton = make.Button("ReportButton", "&Reports");
    CancelButton = make.Button("CancelButton", "&Quit");
    ClearButton = make.Button("ClearButton", "&Clear");

    QGridLayout* grid = WheelPickerGrid(*this, "Charts", WheelList, Window);
    grid->setRowStretch(3, 1);
    buttonRow_ = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttonRow_);
    resize(640, 420);

    ConnectWheelPickerLists(
        *this, *WheelList, syncing_,
        [this](int row) { Run([this, row] { model_.ChartList_Click(row); }); },
        [this](int row) { Run([this, row] { model_.WheelList_Click(row); }); });
    // The lambda captures a copy of the command, so it does not depend on the loop variable.
    for (const MultiWheelCommand& command : MultiWheelCommands())
        connect(findChild<QPushButton*>(command.name), &QPushButton::clicked, this,
                [this, command] {
                    if (command.busy)
                        QApplication::setOverrideCursor(Qt::WaitCursor);
                    Run([this, click = command.click] { (model_.*click)(); });
                    if (command.busy)
                        QApplication::restoreOverrideCursor();
                });
    FromModel();
}

MultiWheelWindow::~MultiWheelWindow() = default;

// Redraws after a refusal too; the model is then unchanged, so the earlier rows show again.
bool MultiWheelWindow::Prepare(const std::string& caption,
                               const std::vector<std::string>& placements)
{
    const bool prepared = model_.Prepare(caption, placements);
    FromModel();
    return prepared;
}

// ChartListRowOfId counts rows from 1 while the click takes them from 0: row 3 becomes 2. A result
// of 0 or less does nothing.
void MultiWheelWindow::ChooseChart(int chartId)
{
    if (const int row = ChartListRowOfId(chartId); row > 0)
        Run([this, row] { model_.ChartList_Click(row - 1); });
}

void MultiWheelWindow::ShowPrepared(bool modal)
{
    // The placements take the keys first: a chart list that took the focus
    // with no row current would choose its first chart by itself.
    WheelList->setFocus();
    if (!modal) {
        show();
        raise();
        activateWindow();
        return;
    }
    // The report-writer and task-list openers read the ids once it hides.
    hide();
    // hideEvent calls endModal_, so OK, Quit, Escape and the close box all end the wait in the
    // same way.
    RunWhileShown(*this, endModal_, {});
}

void MultiWheelWindow::ChooseForTask(const std::string& caption,
                                     const std::vector<std::string>& lines,
                                     std::function<void(const std::vector<std::int16_t>&)> runPass)
{
    // Must be off, or OKButton_Click would answer the report writer and not run the task pass.
    MultiWheelPickOnly = false;
    if (!Prepare(caption, lines))
        return;
    // Set only for the time the window is up: the OK click calls it through RunTaskPass, and
    // clearing it afterwards keeps a later use from reaching an old opener's function.
    taskPass_ = std::move(runPass);
    ShowPrepared(true);
    taskPass_ = nullptr;
}

void MultiWheelWindow::Run(const std::function<void()>& handler)
{
    handler();
    FromModel();
}

void MultiWheelWindow::FromModel()
{
    // Marks the row changes made below as the program's own; the list handlers were given the same
    // flag, so that a redraw is not taken for a click.
    syncing_ = true;
    const MultiWheelModel& m = model_;
    setWindowTitle(m.Caption.empty() ? QString("Multi-Wheel Chart Selection") : Q(m.Caption));
    ShowWheelRows(*WheelList, m.WheelList, m.WheelIndex);
    {
        // Setting the current row would otherwise send the list's signals and choose the chart
        // again.
        const QSignalBlocker quiet(ChartList);
        if (m.ChartIndex >= 0 && m.ChartIndex < ChartList->count())
            ChartList->setCurrentRow(m.ChartIndex);
    }
    Window->setText(Q(m.DetailsHtml()));

    OKButton->setText(Q(m.OKCaption()));
    OKButton->setEnabled(m.ViewEnabled);
    PrintButton->setEnabled(m.PrintEnabled);
    ReportButton->setEnabled(m.ReportsEnabled);
    PrintButton->setVisible(m.ReportAndPrintVisible());
    ReportButton->setVisible(m.ReportAndPrintVisible());
    // takeAt gives up the layout item, not the button in it. Deleting the item leaves the buttons
    // alive as children of the window, ready to be added in the new order.
    while (buttonRow_->count() > 0)
        delete buttonRow_->takeAt(0);
    for (const char* name : m.ButtonRowOrder())
        buttonRow_->addWidget(findChild<QPushButton*>(name));
    syncing_ = false;
}

void MultiWheelWindow::showEvent(QShowEvent* event)
{
    ChartListForm::showEvent(event);
    // Runs at each showing; Form_Activate itself leaves filled placements alone. Without a
    // mainSelection function an empty selection goes in.
    model_.Form_Activate(mainSelection ? mainSelection() : std::vector<int>{});
    FromModel();
}

void MultiWheelWindow::hideEvent(QHideEvent* event)
{
    ChartListForm::hideEvent(event);
    // endModal_ is empty when nothing waits for the window.
    if (endModal_)
        endModal_();
}

void MultiWheelWindow::closeEvent(QCloseEvent* event)
{
    // The window keeps its rows: the close box runs Quit and only hides it.
    event->ignore();
    // Quit reaches hide() through the relay, so ignoring the event still takes the window off the
    // screen.
    Run([this] { model_.Form_QueryUnload(); });
}

void MultiWheelWindow::keyPressEvent(QKeyEvent* event)
{
    // Escape is handled here and not passed to the base class, so the model's own step is all that
    // runs.
    if (event->key() == Qt::Key_Escape) {
        Run([this] { model_.Form_KeyEscape(); });
        return;
    }
    ChartListForm::keyPressEvent(event);
}

void MultiWheelWindow::HideRelayWindow()
{
    hide();
}

void MultiWheelWindow::RepaintRelayWindow()
{
    update();
}

} // namespace zn
