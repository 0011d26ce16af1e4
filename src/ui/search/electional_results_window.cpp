// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/electional_results_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <algorithm>

#include "calc/search/electional_search.h"
#include "calc/search/search_control.h"
#include "core/time/date_text.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/placed_in_order.h"
#include "ui/common/search_cancel.h"
#include "ui/common/window_placement.h"
#include "ui/search/criteria_editor_window.h"
#include "ui/search/electional_results_model.h"
#include "ui/search/search_results_controls.h"
#include "ui/search/search_runs.h"
#include "ui/search/search_text.h"
#include "ui/search/search_window_doors.h"

namespace zn {

namespace {

// Shows the found moments of an electional search as rows of a list and supplies the rows, texts
// and windows that the inherited commands work on. A search calls Open for the columns, AddRow for
// each moment and SortByMoment at the end. A row carries its event key and its moment as item
// data, from which RowEvents and SelectedEvents later recover the FoundEvents numbers. Load reads
// placement and preview settings, closeEvent stores them, and loaded_ keeps the two in step. One
// shared pointer leads to the single window.
constexpr int kElectionalResultsKeyRole = Qt::UserRole;
constexpr int kMomentRole = Qt::UserRole + 1;

// Set by ElectionalResultsWindow and cleared by the destructor, so it is either nullptr or the
// live window.
ElectionalSearch* g_electionalResultsWindow = nullptr;

// The number of the found event that a row of the list shows.
int FoundEventNumberOfItem(const QTreeWidgetItem& item)
{
    return FoundEventNumberOfKey(item.data(0, kElectionalResultsKeyRole).toString().toStdString());
}

// The list sorts by the moment's value, not by the text of its column.
class MomentItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The column being sorted plays no part, because both moments are read from the data of column
    // 0.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        return data(0, kMomentRole).toDouble() < other.data(0, kMomentRole).toDouble();
    }
};

} // namespace

ElectionalSearch::ElectionalSearch(QWidget* parent) : SearchResultsWindow(parent)
{
    setObjectName(kElectionalResultsForm);
    setWindowTitle(kElectionalResultsCaption);
    Build();
}

ElectionalSearch::~ElectionalSearch()
{
    // Without this reset the next search would be sent to a destroyed window.
    if (g_electionalResultsWindow == this)
        g_electionalResultsWindow = nullptr;
}

void ElectionalSearch::Build()
{
    TakeInOrder(BuildFrame(ElectionalResultsCommands()), btnOpen, btnAnimate, btnRefine, btnCopy,
                btnCancel, chkPreview, chkDial);
    // Clicks on the header must not reorder the list: Refine pairs neighbouring rows and relies on
    // their order by moment.
    ListView1->header()->setSectionsClickable(false);

    connect(btnOpen, &QPushButton::clicked, this, [this] { btnOpen_Click(); });
    connect(btnAnimate, &QPushButton::clicked, this, [this] { btnAnimate_Click(); });
    connect(btnRefine, &QPushButton::clicked, this, [this] { btnRefine_Click(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopy_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { btnCancel_Click(); });
    // The clicked signal comes from the user and not from setChecked, so Load can set both boxes
    // without starting a preview.
    connect(chkPreview, &QCheckBox::clicked, this, [this] { chkPreview_Click(); });
    connect(chkDial, &QCheckBox::clicked, this, [this] { chkDial_Click(); });
    connect(ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    connect(ListView1, &QTreeWidget::itemDoubleClicked, this, [this] { btnOpen_Click(); });
    resize(560, 400);
}

void ElectionalSearch::Load()
{
    if (loaded_)
        return;
    RestoreWindowPlacement(*this, kElectionalResultsForm);
    // LoadPreviewSettings also fills wheelType_, which the next line reads, so the order of the
    // two matters.
    chkPreview->setChecked(LoadPreviewSettings());
    chkDial->setChecked(wheelType_ > 0);
    loaded_ = true;
}

void ElectionalSearch::Open(const std::vector<std::string>& columns)
{
    Load();
    QStringList labels;
    for (const std::string& c : columns)
        labels << Q(c);
    ListView1->setColumnCount(static_cast<int>(columns.size()));
    ListView1->setHeaderLabels(labels);
    // Column 4 is kept out of sight; the list is sorted under its number, while the values
    // compared are the stored moments.
    if (columns.size() > 4)
        ListView1->setColumnHidden(4, true);
    show();
    raise();
}

void ElectionalSearch::AddRow(const std::string& key, const std::vector<std::string>& texts)
{
    // The list owns the item from here on and appends it as the last row.
    auto* item = new MomentItem(ListView1);
    for (size_t c = 0; c < texts.size(); ++c)
        item->setText(static_cast<int>(c), SearchText(texts[c]));
    item->setData(0, kElectionalResultsKeyRole, Q(key));
    const FoundEvent* event = FoundEventOfNumber(FoundEventNumberOfKey(key));
    // A key that names no event gets moment 0 and sorts as such.
    const double moment = event ? event->moment : 0;
    item->setData(0, kMomentRole, moment);
}

void ElectionalSearch::SortByMoment()
{
    ListView1->sortItems(4, Qt::AscendingOrder);
    // With sorting off, a row added later stays where it is appended.
    ListView1->setSortingEnabled(false);
    if (QTreeWidgetItem* first = ListView1->topLevelItem(0)) {
        // A current and selected first row gives the commands something to act on before the user
        // clicks.
        ListView1->setCurrentItem(first);
        first->setSelected(true);
    }
}

std::vector<int> ElectionalSearch::RowEvents() const
{
    std::vector<int> events;
    // Index i here is position i + 1 in CurrentPosition, and the commands subtract 1 to get back.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        events.push_back(FoundEventNumberOfItem(*ListView1->topLevelItem(i)));
    return events;
}

std::vector<int> ElectionalSearch::SelectedEvents() const
{
    std::vector<int> events;
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i)
        if (ListView1->topLevelItem(i)->isSelected())
            events.push_back(FoundEventNumberOfItem(*ListView1->topLevelItem(i)));
    return events;
}

int ElectionalSearch::CurrentPosition() const
{
    const QTreeWidgetItem* item = ListView1->currentItem();
    // The current row may be unselected, for instance after a Ctrl click on it; the commands
    // should then act on a row that is shown as selected.
    if (!item || !item->isSelected()) {
        const auto selected = ListView1->selectedItems();
        item = selected.isEmpty() ? nullptr : selected.front();
    }
    // The third row has index 2 and gives 3, which leaves 0 free to mean no row.
    return item ? ListView1->indexOfTopLevelItem(const_cast<QTreeWidgetItem*>(item)) + 1 : 0;
}

void ElectionalSearch::ListView1_Click()
{
    if (chkPreview->isChecked())
        PreviewCurrentMoment(chkDial->isChecked());
}

std::string ElectionalSearch::StatusLine() const
{
    return InfoPanel->text().toStdString();
}

std::string ElectionalSearch::CriteriaLine() const
{
    return lblCriteria->text().toStdString();
}

void ElectionalSearch::UnloadCriteriaEditor()
{
    // Asks for the editor only if it exists, since CriteriaEditorWindow would create one just to
    // unload it.
    if (frmResearch* editor = LoadedCriteriaEditor())
        editor->UnloadForm();
}

void ElectionalSearch::RefineInCriteriaEditor(const RefinedPeriodTexts& period)
{
    frmResearch& editor = CriteriaEditorWindow();
    // Mode 1 is the electional search, the one that uses the period boxes filled next.
    editor.ShowInMode(1);
    editor.SetPeriod(period.startDate, period.startTime, period.endDate, period.endTime);
}

void ElectionalSearch::CloseResults()
{
    close();
}

void ElectionalSearch::chkDial_Click()
{
    // Changes the wheel type only for as long as the window is open; closing puts back the value
    // kept in wheelType_.
    CurrentSearchWindowDoors().SetWheelType(chkDial->isChecked() ? 1 : 0);
    if (chkPreview->isChecked()) {
        ListView1_Click();
        // The click moved the focus to the box; giving it back lets Return, Ctrl+A and Escape
        // reach the list again.
        ListView1->setFocus();
    }
}

void ElectionalSearch::closeEvent(QCloseEvent* event)
{
    // A run ends after its current step; the working slot goes back with it.
    if (SearchRunning())
        CancelRequested = true;
    // A further close event without a new Open finds loaded_ false and stores nothing; the next
    // Open reads the settings again.
    if (loaded_) {
        StoreWindowPlacement(*this, kElectionalResultsForm);
        StorePreviewSettings(chkPreview->isChecked());
        loaded_ = false;
    }
    event->accept();
}

bool ElectionalSearch::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true keeps these keys from the list, which would otherwise apply its own handling
    // to them.
    if (watched == ListView1 && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            btnOpen_Click();
            return true;
        }
        if (key->key() == Qt::Key_A && (key->modifiers() & Qt::ControlModifier)) {
            SelectAll();
            return true;
        }
        if (key->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ElectionalSearch& ElectionalResultsWindow()
{
    if (!g_electionalResultsWindow)
        g_electionalResultsWindow = new ElectionalSearch;
    // The window has no parent, so no other widget deletes it.
    return *g_electionalResultsWindow;
}

ElectionalSearch* LoadedElectionalResults()
{
    return g_electionalResultsWindow;
}

std::shared_ptr<ElectionalResultsView> MakeElectionalResultsView()
{
    // The first function creates the window when needed, the second may return nullptr. Both look
    // it up at the time of the call, so a window destroyed in between is not reached through an
    // old pointer.
    return std::make_shared<ElectionalResultsViewRelay>(
        []() -> ElectionalResultsView& { return ElectionalResultsWindow(); },
        []() -> ElectionalResultsView* { return LoadedElectionalResults(); });
}

} // namespace zn
