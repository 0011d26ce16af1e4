// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/found_charts_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

#include "calc/search/chart_search.h"
#include "calc/search/search_control.h"
#include "core/files/folder_paths.h"
#include "core/text/trim.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/placed_in_order.h"
#include "ui/common/search_cancel.h"
#include "ui/common/window_placement.h"
#include "ui/search/criteria_editor_model.h"
#include "ui/search/search_results_controls.h"
#include "ui/search/search_runs.h"
#include "ui/search/search_text.h"
#include "ui/search/search_window_doors.h"

namespace zn {

namespace {

// The key sits in column 0 under a role of its own, apart from the displayed text. It moves with
// the row when the list is sorted and does not depend on which columns are chosen.
constexpr int kFoundChartsKeyRole = Qt::UserRole;

// FoundChartsWindow() sets this pointer and the destructor clears it, so it never outlives the
// window it points to.
ChartSearch* g_foundChartsWindow = nullptr;

// The number of the found chart that a row of the list shows.
int FoundChartNumberOfItem(const QTreeWidgetItem& item)
{
    // A row without a key yields an empty string and so the number 0, which FoundChartOfNumber
    // answers with nullptr.
    return FoundChartNumberOfKey(item.data(0, kFoundChartsKeyRole).toString().toStdString());
}

} // namespace

ChartSearch::ChartSearch(QWidget* parent) : SearchResultsWindow(parent)
{
    setObjectName(kFoundChartsForm);
    setWindowTitle(kFoundChartsCaption);
    Build();
}

ChartSearch::~ChartSearch()
{
    // The constructor is public, so another ChartSearch can exist; destroying that one must not
    // clear the pointer to the shared window.
    if (g_foundChartsWindow == this)
        g_foundChartsWindow = nullptr;
}

void ChartSearch::Build()
{
    // The controls are handed out by position, so the order of these members has to match the
    // order in which BuildFrame returns them.
    TakeInOrder(BuildFrame(FoundChartsCommands()), chkPreview, btnOpen, btnCopy, btnEmail, btnPrint,
                btnCancel);
    // The list's own sorting stays off, since Qt would otherwise reorder rows as they are added.
    // The order comes from ListView1_ColumnClick, which needs clickable header sections to be
    // called at all.
    ListView1->setSortingEnabled(false);
    ListView1->header()->setSectionsClickable(true);
    // With this policy a right click on the header emits customContextMenuRequested, which leads
    // to HeaderRightClick below.
    ListView1->header()->setContextMenuPolicy(Qt::CustomContextMenu);

    mnuO = new QMenu("&Open", this);
    mnuO->addAction("Open chart file", this, [this] { mnuOpen_Click(0); });
    mnuO->addAction("Add to calculated chart list", this, [this] { mnuOpen_Click(1); });
    mnuP = new QMenu("&Print", this);
    mnuP->addAction("&Brief Listing...", this, [this] { mnuPrint_Click(1); });
    mnuP->addAction("&Full Listing...", this, [this] { mnuPrint_Click(2); });
    mnuP->addAction("Full with &Comments...", this, [this] { mnuPrint_Click(3); });
    mnuP->addSeparator();
    // The indexes 1 and 2 are those mnuSel_Click takes; slot 0 stays null and must not be used.
    mnuSel[1] = mnuP->addAction("&Selected Charts Only", this, [this] { mnuSel_Click(1); });
    mnuSel[2] = mnuP->addAction("&All Charts", this, [this] { mnuSel_Click(2); });
    for (int i = 1; i <= 2; ++i)
        mnuSel[i]->setCheckable(true);
    mnuSel[1]->setChecked(true);
    mnuE = new QMenu("&Email", this);
    mnuE->addAction("&Selected Charts Only...", this, [this] { mnuEmail_Click(0); });
    mnuE->addAction("&All Charts...", this, [this] { mnuEmail_Click(1); });

    connect(btnOpen, &QPushButton::clicked, this, [this] { DropMenu(btnOpen, mnuO); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { DropMenu(btnPrint, mnuP); });
    connect(btnEmail, &QPushButton::clicked, this, [this] { DropMenu(btnEmail, mnuE); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopy_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    // `clicked` comes only from the user, so the setChecked call in Open does not run this
    // handler.
    connect(chkPreview, &QCheckBox::clicked, this, [this] { chkPreview_Click(); });
    // Both signals are needed: itemClicked also comes for a click on the row that is already
    // current, and currentItemChanged covers moves by keyboard. A click on another row raises
    // both.
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    connect(ListView1, &QTreeWidget::currentItemChanged, this, [this] { ListView1_Click(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { ListView1_DblClick(); });
    connect(ListView1->header(), &QHeaderView::sectionClicked, this,
            [this](int section) { ListView1_ColumnClick(section); });
    connect(ListView1->header(), &QHeaderView::customContextMenuRequested, this,
            [this] { HeaderRightClick(); });
    resize(640, 420);
}

void ChartSearch::BuildColumns()
{
    // The scale is relative to 96 dots per inch, so a display of 144 gives 1.5.
    const auto headers = SetupChartListColumns(kFoundChartsForm, columns_, logicalDpiX() / 96.0);
    QStringList labels;
    for (const ListColumnHeader& h : headers)
        labels << Q(h.Text);
    // The count is set explicitly because setHeaderLabels can add columns but does not remove
    // surplus ones. The widths come last, when the columns exist.
    ListView1->setColumnCount(static_cast<int>(headers.size()));
    ListView1->setHeaderLabels(labels);
    for (size_t i = 0; i < headers.size(); ++i)
        ListView1->setColumnWidth(static_cast<int>(i), headers[i].Width);
}

void ChartSearch::Open(const std::string& callingForm)
{
    CallingFormName = callingForm;
    // The stored placement, columns and preview switch are read only on the first Open after the
    // window is built or closed. While it stays open, another Open keeps the user's layout and
    // only takes the new calling form and brings the window forward.
    if (!loaded_) {
        RestoreWindowPlacement(*this, kFoundChartsForm);
        chkPreview->setChecked(LoadListSettings());
        loaded_ = true;
    }
    show();
    raise();
}

void ChartSearch::AddRow(int entryNumber, const FoundChartEntry& entry)
{
    const FoundChartRow row = FoundChartRowTexts(entryNumber, entry, columns_, ChartFileV67);
    // Constructing the item with the list as parent appends it at the end and gives the list
    // ownership, so Refill's order becomes the order of the rows.
    auto* item = new QTreeWidgetItem(ListView1);
    for (size_t c = 0; c < row.Cells.size(); ++c)
        item->setText(static_cast<int>(c), SearchText(row.Cells[c]));
    // The key is what ties the row to its chart; RowEntries, SelectedEntries and CurrentEntry all
    // read it back.
    item->setData(0, kFoundChartsKeyRole, Q(row.Key));
}

std::vector<int> ChartSearch::RowEntries() const
{
    std::vector<int> entries;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        entries.push_back(FoundChartNumberOfItem(*ListView1->topLevelItem(i)));
    return entries;
}

std::vector<int> ChartSearch::SelectedEntries() const
{
    std::vector<int> entries;
    // The rows are walked from top to bottom because selectedItems() does not promise list order,
    // and the copy and the e-mail take the charts in the order given here.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ListView1->topLevelItem(i);
        if (item->isSelected())
            entries.push_back(FoundChartNumberOfItem(*item));
    }
    return entries;
}

void ChartSearch::Refill(const std::vector<int>& order)
{
    // clear() deletes the items, so `order` must hold numbers taken beforehand, as RowEntries
    // returns them. Numbers that find no chart get no row.
    ListView1->clear();
    for (int n : order)
        if (const FoundChartEntry* found = FoundChartOfNumber(n))
            AddRow(n, *found);
}

void ChartSearch::ListView1_Click()
{
    if (chkPreview->isChecked())
        PreviewFoundChart(CurrentEntry());
}

int ChartSearch::CurrentEntry() const
{
    const QTreeWidgetItem* item = ListView1->currentItem();
    // The 0 for no current row is below the first entry number, so callers can pass it to
    // FoundChartOfNumber untested.
    return item ? FoundChartNumberOfItem(*item) : 0;
}

std::vector<bool> ChartSearch::SelectedRowFlags() const
{
    // One flag is made for every row, selected or not, so that index i here and in RowEntries
    // means the same row.
    std::vector<bool> selected;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        selected.push_back(ListView1->topLevelItem(i)->isSelected());
    return selected;
}

bool ChartSearch::SelectedChartsOnly() const
{
    return mnuSel[1]->isChecked();
}

void ChartSearch::SortRowsByColumn(int column, bool descending)
{
    ListView1->sortItems(column, descending ? Qt::DescendingOrder : Qt::AscendingOrder);
}

int ChartSearch::ShownColumnCount() const
{
    return ListView1->columnCount();
}

int ChartSearch::ShownColumnWidth(int column) const
{
    return ListView1->columnWidth(column);
}

void ChartSearch::mnuSel_Click(int index)
{
    // Qt toggles a checkable action before reporting the click, so choosing the item already
    // checked would uncheck it; setting it again keeps one of the two checked. 3 - index names the
    // other item: 1 gives 2 and 2 gives 1.
    mnuSel[index]->setChecked(true);
    mnuSel[3 - index]->setChecked(false);
}

void ChartSearch::ShowBusy(bool busy)
{
    // Qt keeps override cursors on a stack, so each call with true needs one with false after it,
    // or the wait pointer stays.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

void ChartSearch::HideResults()
{
    // Hiding raises no close event, so the settings are not stored here; that waits for Unload.
    hide();
}

void ChartSearch::DropMenu(QPushButton* button, QMenu* menu)
{
    // The menu opens at the button's lower edge, one pixel up so that the two touch. popup()
    // returns at once, and the choice arrives later through the menu's actions.
    menu->popup(button->mapToGlobal(QPoint(0, button->height() - 1)));
}

void ChartSearch::Unload()
{
    close();
}

void ChartSearch::closeEvent(QCloseEvent* event)
{
    // Closing during a search only asks it to stop by setting the flag; nothing here waits for it
    // to end.
    if (SearchRunning())
        CancelRequested = true;
    // Settings are stored once for each time the window was opened. Clearing loaded_ keeps a
    // second close from storing them again and makes the next Open read them back.
    if (loaded_) {
        StoreWindowPlacement(*this, kFoundChartsForm);
        StoreListSettings(chkPreview->isChecked());
        loaded_ = false;
    }
    event->accept();
}

bool ChartSearch::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and Enter act as a double click, but only with a current row; without one the key
        // goes on to the list. Returning true keeps the list from handling the key as well.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            ListView1->currentItem()) {
            ListView1_DblClick();
            return true;
        }
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
            SelectAll();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ChartSearch& FoundChartsWindow()
{
    // The window is built on first use and without a parent, so no other widget deletes it. After
    // its destruction the next call builds a new one.
    if (!g_foundChartsWindow)
        g_foundChartsWindow = new ChartSearch;
    return *g_foundChartsWindow;
}

ChartSearch* LoadedFoundChartsWindow()
{
    // Unlike FoundChartsWindow(), this builds nothing and gives nullptr while there is no window,
    // so callers must test the result.
    return g_foundChartsWindow;
}

std::shared_ptr<ChartSearchView> MakeFoundChartsView()
{
    // The relay is given a function instead of a reference, so no reference to a window that may
    // be destroyed is stored here.
    return std::make_shared<ChartSearchViewRelay>(
        []() -> ChartSearchView& { return FoundChartsWindow(); });
}

} // namespace zn
