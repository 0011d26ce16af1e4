// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/multi_wheel_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include "calc/aspects/ashtkoot.h"
#include "calc/chartlist/chart_list_management.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_helpers.h"
#include "ui/entry/chart_list_rows.h"
#include "ui/entry/tab_stop_delegate.h"

namespace zn {

namespace {

} // namespace

MultiWheelWindow::MultiWheelWindow(QWidget* parent)
    : ChartListForm("MultiWheel", parent, false), model_(this)
{
    setWindowTitle("Multi-Wheel Chart Selection");
    ChartList = new QListWidget(this);
    ChartList->setObjectName("ChartList");
    WheelList = new QListWidget(this);
    WheelList->setObjectName("WheelList");
    Window = new QLabel(this);
    Window->setObjectName("Window");
    Window->setFrameShape(QFrame::StyledPanel);
    Window->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Window->setTextFormat(Qt::RichText);
    Window->setMinimumHeight(130);
    Window->setAutoFillBackground(true);
    Window->setBackgroundRole(QPalette::Base);
    Window->setMargin(4);

    // Tab stops at the widths of five letters X (the charts) and of six and
    // ten (the placements).
    const QFontMetrics metrics(font());
    auto xs = [&metrics](int n) { return metrics.horizontalAdvance(QString(n, 'X')); };
    ChartList->setItemDelegate(new TabStopDelegate({xs(5)}, ChartList));
    WheelList->setItemDelegate(new TabStopDelegate({xs(6), xs(10)}, WheelList));

    const ControlBuilder make(this);
    OKButton = make.Button("OKButton", "&View");
    PrintButton = make.Button("PrintButton", "&Print...");
    ReportButton = make.Button("ReportButton", "&Reports");
    CancelButton = make.Button("CancelButton", "&Quit");
    ClearButton = make.Button("ClearButton", "&Clear");

    auto* grid = new QGridLayout;
    grid->addWidget(LabelAbove("Charts", this), 0, 0);
    grid->addWidget(ChartList, 1, 0, 3, 1);
    grid->addWidget(LabelAbove("Selected Charts", this), 0, 1);
    grid->addWidget(WheelList, 1, 1);
    grid->addWidget(LabelAbove("Chart Details", this), 2, 1);
    grid->addWidget(Window, 3, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(1, 1);
    grid->setRowStretch(3, 1);
    buttonRow_ = new QHBoxLayout;
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttonRow_);
    resize(640, 420);

    connect(ChartList, &QListWidget::currentRowChanged, this, [this](int row) {
        changedByPress_ = QApplication::mouseButtons() != Qt::NoButton;
        if (!syncing_ && row >= 0)
            Run([this, row] { model_.ChartList_Click(row); });
    });
    // A press on the row that is already current stores its chart again
    // (for the placement selected since); a press that made it current has
    // been handled above.
    connect(ChartList, &QListWidget::pressed, this, [this](const QModelIndex& index) {
        const bool handled = changedByPress_;
        changedByPress_ = false;
        if (!handled && !syncing_ && index.isValid())
            Run([this, row = index.row()] { model_.ChartList_Click(row); });
    });
    connect(WheelList, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_ && row >= 0)
            Run([this, row] { model_.WheelList_Click(row); });
    });
    connect(ClearButton, &QPushButton::clicked, this,
            [this] { Run([this] { model_.ClearButton_Click(); }); });
    connect(OKButton, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Run([this] { model_.OKButton_Click(); });
        QApplication::restoreOverrideCursor();
    });
    connect(ReportButton, &QPushButton::clicked, this, [this] {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        Run([this] { model_.ReportButton_Click(); });
        QApplication::restoreOverrideCursor();
    });
    connect(PrintButton, &QPushButton::clicked, this,
            [this] { Run([this] { model_.PrintButton_Click(); }); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Run([this] { model_.CancelButton_Click(); }); });
    FromModel();
}

MultiWheelWindow::~MultiWheelWindow() = default;

bool MultiWheelWindow::Prepare(const std::string& caption,
                               const std::vector<std::string>& placements)
{
    const bool prepared = model_.Prepare(caption, placements);
    FromModel();
    return prepared;
}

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
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    endModal_ = [&loop] { loop.quit(); };
    show();
    raise();
    activateWindow();
    if (isVisible())
        loop.exec();
    endModal_ = nullptr;
    setWindowModality(Qt::NonModal);
}

void MultiWheelWindow::ChooseForTask(const std::string& caption,
                                     const std::vector<std::string>& lines,
                                     std::function<void(const std::vector<std::int16_t>&)> runPass)
{
    MultiWheelPickOnly = false;
    if (!Prepare(caption, lines))
        return;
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
    syncing_ = true;
    const MultiWheelModel& m = model_;
    setWindowTitle(m.Caption.empty() ? QString("Multi-Wheel Chart Selection") : Q(m.Caption));
    {
        const QSignalBlocker quiet(WheelList);
        while (WheelList->count() > static_cast<int>(m.WheelList.size()))
            delete WheelList->takeItem(WheelList->count() - 1);
        for (size_t i = 0; i < m.WheelList.size(); ++i) {
            const int row = static_cast<int>(i);
            if (row < WheelList->count())
                WheelList->item(row)->setText(Q(m.WheelList[i]));
            else
                WheelList->addItem(Q(m.WheelList[i]));
        }
        WheelList->setCurrentRow(m.WheelIndex);
    }
    {
        const QSignalBlocker quiet(ChartList);
        if (m.ChartIndex >= 0 && m.ChartIndex < ChartList->count())
            ChartList->setCurrentRow(m.ChartIndex);
    }
    QString details;
    for (const std::string& line : m.Details)
        details += Q(line).toHtmlEscaped() + "<br>";
    if (!m.SettingsDetails.empty())
        details += "<i>" + Q(m.SettingsDetails).toHtmlEscaped() + "</i>";
    Window->setText(details);

    OKButton->setText(Q(m.OKCaption()));
    OKButton->setEnabled(m.ViewEnabled);
    PrintButton->setEnabled(m.PrintEnabled);
    ReportButton->setEnabled(m.ReportsEnabled);
    PrintButton->setVisible(m.ReportAndPrintVisible());
    ReportButton->setVisible(m.ReportAndPrintVisible());
    // The row of buttons: Clear, the first of Reports and View, Print, the
    // other, Quit.
    while (buttonRow_->count() > 0)
        delete buttonRow_->takeAt(0);
    QPushButton* first = m.ReportsBeforeView() ? ReportButton : OKButton;
    QPushButton* second = m.ReportsBeforeView() ? OKButton : ReportButton;
    for (QPushButton* b : {ClearButton, first, PrintButton, second, CancelButton})
        buttonRow_->addWidget(b);
    syncing_ = false;
}

void MultiWheelWindow::showEvent(QShowEvent* event)
{
    ChartListForm::showEvent(event);
    model_.Form_Activate(mainSelection ? mainSelection() : std::vector<int>{});
    FromModel();
}

void MultiWheelWindow::hideEvent(QHideEvent* event)
{
    ChartListForm::hideEvent(event);
    if (endModal_)
        endModal_();
}

void MultiWheelWindow::closeEvent(QCloseEvent* event)
{
    // The window keeps its rows: the close box runs Quit and only hides it.
    event->ignore();
    Run([this] { model_.Form_QueryUnload(); });
}

void MultiWheelWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Run([this] { model_.Form_KeyEscape(); });
        return;
    }
    ChartListForm::keyPressEvent(event);
}

void MultiWheelWindow::ViewPage(const std::string& pageFile)
{
    if (services_)
        services_->ViewPage(pageFile);
}

void MultiWheelWindow::Interpret(int slot1, int slot2)
{
    if (services_)
        services_->Interpret(slot1, slot2);
}

void MultiWheelWindow::RunTaskPass(const std::vector<std::int16_t>& charts)
{
    if (taskPass_)
        taskPass_(charts);
}

void MultiWheelWindow::ShowReports(int slot1, int slot2, bool ashtkoot)
{
    if (services_)
        services_->ShowReports(slot1, slot2, ashtkoot);
}

void MultiWheelWindow::Print()
{
    if (services_)
        services_->Print();
    update();
}

void MultiWheelWindow::Hide()
{
    hide();
    if (services_)
        services_->Hide();
}

void MultiWheelWindow::SetAshtkootPartner(int slot, bool male)
{
    if (services_)
        services_->SetAshtkootPartner(slot, male);
    else
        zn::SetAshtkootPartner(slot, true, male ? "Male" : "Female");
}

} // namespace zn
