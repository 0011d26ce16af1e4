// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/main_window.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <filesystem>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/settings/program_settings.h"
#include "ui/main/chart_list_cells.h"
#include "ui/main/chart_menu_actions.h"
#include "ui/main/chart_preview.h"
#include "ui/main/main_menu_table.h"
#include "ui/main/main_window_parts.h"
#include "ui/main/menu_item_commands.h"

// The list of calculated charts and the chart-list forms that mirror it.

namespace zn {

using namespace main_window_parts;

// Keeps the tree of calculated charts, its preview and status labels, and the chart lists of three
// entry forms in step. Row positions passed in count from 1 while Qt's indexes count from 0, so
// position 3 is tree index 2; mirror entries take the 0-based index directly. A click, a selection
// or a refresh goes through OnChartClick, which makes the chart current before
// DrawCurrentChartPreview reads CurrentChartSlot. Tree rows and mirror entries are changed by
// separate methods, so a caller that alters one must alter the other too.
std::vector<int> MainMenu::ColumnKinds()
{
    return columnKinds_;
}

int MainMenu::GetChartCount()
{
    return lvCharts->topLevelItemCount();
}

int MainMenu::GetChartSelCount()
{
    return static_cast<int>(lvCharts->selectedItems().size());
}

bool MainMenu::ChartItemIsSelected(int row)
{
    const QTreeWidgetItem* item = lvCharts->topLevelItem(row - 1);
    return item && item->isSelected();
}

// Gives a 0-based index, unlike the 1-based rows used elsewhere here: the first row is 0, and -1
// means an empty list or no current row.
int MainMenu::GetChartListIndex()
{
    if (GetChartCount() == 0)
        return -1;
    QTreeWidgetItem* current = lvCharts->currentItem();
    return current ? lvCharts->indexOfTopLevelItem(current) : -1;
}

// Returns 0 whenever found is false, so callers test the flag before they use the id.
int MainMenu::GetChartIndex(bool& found)
{
    int id = 0;
    found = commands_->GetChartIndex(id);
    return found ? id : 0;
}

void MainMenu::ClearChartSelection()
{
    for (int row = 1; row <= GetChartCount(); ++row)
        lvCharts->topLevelItem(row - 1)->setSelected(false);
}

// A row outside the list leaves nothing selected, because the old marks are cleared before
// SelectChartRow looks the row up.
void MainMenu::SelectSingleChart(int row)
{
    ClearChartSelection();
    SelectChartRow(row);
    bool found = false;
    const int id = GetChartIndex(found);
    if (found)
        OnChartClick(id);
}

void MainMenu::OnChartClick(int chartId)
{
    if (chartId <= 0)
        return;
    ShowCurrentChartOffers(*this, MakeChartCurrent(chartId));
    DrawCurrentChartPreview();
}

void MainMenu::DrawCurrentChartPreview()
{
    const int slot = CurrentChartSlot;
    // The wheel name is the file name without folder or extension, so "wheels/natal.whl" gives
    // "natal".
    preview_ = PreviewContentOf(
        slot, ProgramSettings.PreviewOption, ProgramSettings.PreviewCaptionFontSize,
        std::filesystem::path(ProgramSettings.WheelFile[6]).stem().string());
    const ChartStatusTexts status = ChartStatusTextsOf(slot);
    lblSaved->setText(Q(status.saved));
    lblEvents->setText(Q(status.events));
    lblComments->setText(Q(status.comments));
    // update() only schedules a repaint, so preview_ and the labels are set first and the later
    // paint finds the new content.
    Window->update();
    Info->update();
}

void MainMenu::ShowCurrentChart()
{
    bool found = false;
    const int id = GetChartIndex(found);
    if (found)
        OnChartClick(id);
}

// Redraws from the slot that is already current, without running the click path again.
void MainMenu::DisplayOptionRefresh()
{
    if (GetChartListIndex() >= 0)
        DrawCurrentChartPreview();
}

void MainMenu::RefreshCurrentChart()
{
    ShowCurrentChart();
    update();
}

void MainMenu::DoReDraw()
{
    ShowCurrentChart();
}

void MainMenu::AddChartRow(int position, int slot)
{
    const std::vector<std::string> cells = ChartListRowCells(columnKinds_, slot);
    auto* item = new QTreeWidgetItem();
    for (size_t i = 0; i < cells.size(); ++i)
        item->setText(static_cast<int>(i), Q(cells[i]));
    // The chart id travels with the row in column 0. ChartListIds must already hold an entry for
    // this position, as at() throws otherwise.
    item->setData(0, Qt::UserRole, ChartListIds.at(static_cast<size_t>(position)));
    lvCharts->insertTopLevelItem(position - 1, item);
    item->setSelected(false);
}

// Only the cell texts change; the id stored by AddChartRow and the selection stay.
void MainMenu::SetChartRow(int position, int slot)
{
    QTreeWidgetItem* item = lvCharts->topLevelItem(position - 1);
    if (!item)
        return;
    const std::vector<std::string> cells = ChartListRowCells(columnKinds_, slot);
    for (size_t i = 0; i < cells.size(); ++i)
        item->setText(static_cast<int>(i), Q(cells[i]));
}

void MainMenu::RemoveChartRow(int position)
{
    // Taking an item out of the tree hands its ownership to the caller, hence the delete. After
    // removing position 3, index 1 (position 2) gets the mark; removing position 1 asks for index
    // -1, gets null and marks nothing.
    delete lvCharts->takeTopLevelItem(position - 1);
    // The row before joins the selection and becomes the current row; the
    // other rows keep their marks, so that deleting a run of selected rows
    // one by one reaches every one of them.
    if (QTreeWidgetItem* before = lvCharts->topLevelItem(position - 2)) {
        before->setSelected(true);
        lvCharts->setCurrentItem(before, 0, QItemSelectionModel::NoUpdate);
    }
}

void MainMenu::SelectChartRow(int position)
{
    QTreeWidgetItem* item = lvCharts->topLevelItem(position - 1);
    if (!item)
        return;
    lvCharts->clearSelection();
    item->setSelected(true);
    // NoUpdate moves the current row without letting Qt alter the selection set just above.
    lvCharts->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
    lvCharts->scrollToItem(item);
}

int MainMenu::SelectedChartId(bool& found)
{
    return GetChartIndex(found);
}

// The three form lists show text, while the alternate radix box shows plain. Both are appended
// together so that one index means the same chart in each.
void MainMenu::AddMirrorEntry(const std::string& text, const std::string& plain)
{
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        form->ChartList->addItem(Q(text));
    DynamicEntry->cmbAltRadix->addItem(Q(plain));
}

void MainMenu::SetMirrorEntry(int index, const std::string& text, const std::string& plain)
{
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        if (QListWidgetItem* item = form->ChartList->item(index))
            item->setText(Q(text));
    if (index < DynamicEntry->cmbAltRadix->count())
        DynamicEntry->cmbAltRadix->setItemText(index, Q(plain));
}

void MainMenu::RemoveMirrorEntry(int index)
{
    // takeItem gives up ownership and returns null for an index out of range, which delete
    // accepts.
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        delete form->ChartList->takeItem(index);
    DynamicEntry->cmbAltRadix->removeItem(index);
}

void MainMenu::ClearChartLists()
{
    lvCharts->clear();
    for (ChartListForm* form : {SubsidEntry, MultiWheel, DynamicEntry})
        form->ChartList->clear();
    DynamicEntry->cmbAltRadix->clear();
    // The stored preview is reset along with the lists, so the next repaint doesn't draw a chart
    // that has left them.
    preview_ = PreviewContent{};
    for (QLabel* label : {lblSaved, lblEvents, lblComments})
        label->clear();
    Window->update();
}

// Pending events are handled before this returns, so other handlers of the window can run in the
// middle of the caller's work.
void MainMenu::ProcessEvents()
{
    QApplication::processEvents();
}

// A control and index that match no menu item are ignored.
void MainMenu::SetCommandEnabled(const std::string& control, int index, bool enabled)
{
    if (QAction* item = MenuItem(Q(control), index))
        item->setEnabled(enabled);
}

} // namespace zn
