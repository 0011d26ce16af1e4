// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_sel_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/common/control_builder.h"
#include "ui/common/window_placement.h"
#include "ui/entry/chart_list_rows.h"
#include "ui/entry/chart_sel_controls.h"

namespace zn {

namespace {

// The fixed width of the window, in pixels at 96 dots per inch.
constexpr int kWindowWidth = 340;
// Also the floor of the maximum height, so that a very low screen cannot push the maximum below
// the minimum.
constexpr int kMinimumHeight = 200;
// "&Transparent": the window at 192 of 255.
constexpr double kTranslucent = 192.0 / 255.0;

} // namespace

// Builds the controls, restores the placement, loads the settings and fills the list before any
// signal is connected, so opening the window applies nothing by itself. The source list is kept as
// a pointer and read again at each FillList, so it must live as long as the list can be refilled;
// without one the list stays empty.
ChartSelWindow::ChartSelWindow(ChartSelHost* host, const QTreeWidget* source, QWidget* parent)
    : QDialog(parent), model_(host), source_(source)
{
    setObjectName("frmChartSel");
    setWindowTitle("Chart Selection");
    lvCharts = new QTreeWidget(this);
    lvCharts->setRootIsDecorated(false);
    lvCharts->setSelectionMode(QAbstractItemView::SingleSelection);
    lvCharts->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* switches = new QVBoxLayout;
    switches->setSpacing(0);
    auto* bottom = new QHBoxLayout;
    bottom->addLayout(switches);
    // Same order as ChartSelFootBox: the switches' box is 0 and the foot's row is 1. Changing one
    // without the other would put controls into the wrong box.
    QBoxLayout* const foot[] = {switches, bottom};
    const PlacedControls made = ControlBuilder(this).PlaceInBoxes(ChartSelFootControls(), foot);
    made.Take(chkAutoApply, "chkAutoApply");
    made.Take(chkTransparent, "chkTransparent");
    made.Take(btnSelect, "btnSelect");
    made.Take(btnCancel, "btnCancel");
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lvCharts, 1);
    layout->addLayout(bottom);

    // At 120 dots per inch the scale is 1.25 and the width 425 pixels. The same value as minimum
    // and maximum keeps the width fixed.
    const double scale = logicalDpiX() / 96.0;
    const int width = static_cast<int>(std::lround(kWindowWidth * scale));
    setMinimumSize(width, kMinimumHeight);
    setMaximumWidth(width);
    if (const QScreen* screen = QApplication::primaryScreen())
        setMaximumHeight(std::max(kMinimumHeight, screen->availableGeometry().height()));
    // The starting size; it has to come before the stored placement is restored, or it would
    // override it.
    resize(width, 360);
    // Each caller keeps its own place for the window.
    RestoreWindowPlacement(*this, kChartSelForm + ChartSelCaller);

    model_.Form_Load();
    chkAutoApply->setChecked(model_.AutoApply);
    if (source_) {
        lvCharts->setColumnCount(source_->columnCount());
        lvCharts->setHeaderLabels([this] {
            QStringList labels;
            for (int c = 0; c < source_->columnCount(); ++c)
                labels << source_->headerItem()->text(c);
            return labels;
        }());
    }
    FillList(-1);

    connect(chkAutoApply, &QCheckBox::toggled, this, [this](bool on) { model_.AutoApply = on; });
    connect(chkTransparent, &QCheckBox::toggled, this, [this](bool on) {
        model_.Transparent = on;
        setWindowOpacity(on ? kTranslucent : 1.0);
    });
    // Follows the current row rather than the mouse, so the arrow keys apply too under Auto Apply,
    // and a second click on the same row does not apply again.
    connect(lvCharts, &QTreeWidget::currentItemChanged, this, [this] {
        model_.lvCharts_Click(lvCharts->indexOfTopLevelItem(lvCharts->currentItem()));
    });
    // Goes through the button so that a double click applies and closes exactly as OK does.
    connect(lvCharts, &QTreeWidget::itemDoubleClicked, this, [this] { btnSelect->click(); });
    connect(lvCharts, &QTreeWidget::customContextMenuRequested, this,
            [this](const QPoint& position) { ShowEditMenu(position); });
    connect(btnSelect, &QPushButton::clicked, this, [this] {
        model_.btnSelect_Click();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

ChartSelWindow::~ChartSelWindow() = default;

// Accepting and rejecting both end here, so placement and Auto Apply are stored after Cancel as
// well. ChartSelCaller must still hold the letter it had in the constructor, or they would be
// stored under another caller's key.
void ChartSelWindow::done(int result)
{
    StoreWindowPlacement(*this, kChartSelForm + ChartSelCaller);
    model_.Form_Unload();
    QDialog::done(result);
}

void ChartSelWindow::FillList(int row)
{
    // Clearing the list and setting the current item would otherwise reach lvCharts_Click and,
    // with Auto Apply, apply a chart on a mere refill.
    const QSignalBlocker quiet(lvCharts);
    lvCharts->clear();
    if (source_) {
        for (int r = 0; r < source_->topLevelItemCount(); ++r) {
            auto* copy = new QTreeWidgetItem(lvCharts);
            for (int c = 0; c < source_->columnCount(); ++c)
                copy->setText(c, source_->topLevelItem(r)->text(c));
        }
    }
    // Each column as wide as its widest text and a gap, so that neighbouring
    // texts never run together ("Chart 1Stellium 1962").
    const int gap = 2 * lvCharts->fontMetrics().horizontalAdvance(QLatin1Char(' '));
    // The last column is left out, because a tree's header stretches it to the edge by default.
    for (int c = 0; c + 1 < lvCharts->columnCount(); ++c) {
        lvCharts->resizeColumnToContents(c);
        lvCharts->setColumnWidth(c, lvCharts->columnWidth(c) + gap);
    }
    // Set by hand because the signals are blocked. A row outside the list, such as -1, finds no
    // item and leaves -1.
    model_.SelectedRow = -1;
    if (QTreeWidgetItem* item = lvCharts->topLevelItem(row)) {
        lvCharts->setCurrentItem(item);
        lvCharts->scrollToItem(item);
        model_.SelectedRow = row;
    }
}

void ChartSelWindow::SelectChart(int chartId)
{
    // Rows count from 1 here and from 0 in FillList: row 3 selects item 2. The selection is made
    // with signals blocked, so it does not apply the chart.
    if (const int row = ChartListRowOfId(chartId); row > 0)
        FillList(row - 1);
}

void ChartSelWindow::ShowEditMenu(const QPoint& position)
{
    // A right click on a row selects it first (and applies it with Auto
    // Apply); on an empty part the row selected before stays.
    if (QTreeWidgetItem* item = lvCharts->itemAt(position))
        lvCharts->setCurrentItem(item);
    QMenu menu("&Edit", this);
    const int row = model_.SelectedRow;
    // Once the editor returns, the rows are copied from the source again to pick up changed texts,
    // and the row noted when the menu opened is selected again.
    menu.addAction("Copy && Edit Chart...", this, [this, row] {
        model_.mnuEditChart_Click(editChart, true);
        FillList(row);
    });
    menu.addAction("Edit Chart...", this, [this, row] {
        model_.mnuEditChart_Click(editChart, false);
        FillList(row);
    });
    menu.addAction("Edit Chart &Events...", this,
                   [this] { model_.mnuEditEvents_Click(editEvents); })
        ->setEnabled(static_cast<bool>(editEvents));
    menu.addAction("Edit Chart &Comments...", this,
                   [this] { model_.mnuEditComments_Click(editComments); });
    menu.addAction("Toggle Chart &Zodiac", this, [this] { model_.mnuToggle_Click(0); });
    menu.addAction("Toggle Lunar &Node", this, [this] { model_.mnuToggle_Click(1); });
    // exec waits until the menu is closed, and on the offscreen platform there is no user to close
    // it.
    if (!QApplication::platformName().startsWith("offscreen"))
        menu.exec(lvCharts->viewport()->mapToGlobal(position));
}

} // namespace zn
