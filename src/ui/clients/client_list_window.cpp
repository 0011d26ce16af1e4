// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/client_list_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSizeGrip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "core/settings/file_kinds.h"
#include "data/clients/practice_files.h"
#include "platform/program_state.h"
#include "ui/clients/client_details_window.h"
#include "ui/clients/practice_services.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/form_services.h"
#include "ui/common/single_window.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

// Shows the clients in a tree widget and runs the commands on the selected rows. Build makes the
// widgets and connects their signals, and RefreshClientList fills the rows from ClientListRows.
// Each row stores its client's id, through which Delete, Email and the details window get back to
// the client. Code that changes rows, selection or check marks sets syncing_ so that the resulting
// widget signals are ignored, and then updates the buttons itself where needed. FollowSelection
// passes the current client on to the details window when that is shown.
constexpr int kClientListIdRole = Qt::UserRole;
constexpr const char* kClientListFormName = "frmClients";

using ClientListOnce = SingleWindow<frmClients>;

ZN_PROGRAM_STATE_RESET(kResetUi + 61, ClientListWindow, ClientListOnce::Reset);

// Rows compare their sort column's text without regard to case.
class ClientItem : public QTreeWidgetItem {
  public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        // An item outside a tree has no sort column to ask for, so column 0 is compared.
        const int column = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
    }
};

std::int32_t IdOf(const QTreeWidgetItem* item)
{
    // No item, or an item without a stored id, gives 0, which PressClientRow takes as a press off
    // the rows.
    return item ? item->data(0, kClientListIdRole).toInt() : 0;
}

} // namespace

frmClients::frmClients(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kClientListFormName);
    setWindowTitle("Client List");
    setWindowFlag(Qt::WindowMaximizeButtonHint, false);
    // Build must come before RefreshClientList, which uses the tree, the buttons and the label.
    Build();
    ClientListLink& link = ClientListLinkOfDetails();
    // Both callbacks look the window up when they are called instead of capturing this, so they
    // hold no pointer that could outlive the window.
    link.shownWindow = [] { return static_cast<QWidget*>(ShownClientListWindow()); };
    link.refreshClient = [](std::int32_t id) {
        if (frmClients* window = ShownClientListWindow())
            window->RefreshClient(id, true);
    };
    RefreshClientList();
    HandBackToAppointments = false;
}

frmClients::~frmClients()
{
    ClientListOnce::Forget(this);
}

void frmClients::Build()
{
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(8, 8, 0, 0);
    lblClients = new QLabel(this);
    lblClients->setObjectName("lblClients");
    lblClients->setAlignment(Qt::AlignCenter);
    grid->addWidget(lblClients, 0, 0);

    lvClients = new QTreeWidget(this);
    lvClients->setObjectName("lvClients");
    lvClients->setColumnCount(4);
    lvClients->setHeaderLabels({"Lastname", "Firstname", "Birthday", "BirthdayKey"});
    lvClients->setRootIsDecorated(false);
    lvClients->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lvClients->setAllColumnsShowFocus(true);
    lvClients->setUniformRowHeights(true);
    for (int c = 0; c < 3; ++c)
        lvClients->setColumnWidth(c, static_cast<int>(1300 / kTwipsPerPixel));
    // The hidden column holds the birthday's sort key, by which SortRows orders when the Birthday
    // header is clicked.
    lvClients->setColumnHidden(3, true);
    // The header sends sectionClicked only while its sections are clickable. The order itself
    // comes from SortRows, not from the tree's automatic sorting.
    lvClients->header()->setSectionsClickable(true);
    lvClients->header()->setSortIndicatorShown(false);
    // Key presses go to the tree while it has the focus, so this window has to filter them there
    // to see Enter.
    lvClients->installEventFilter(this);
    grid->addWidget(lvClients, 1, 0, 3, 1);

    frameActions = new QGroupBox("Client Actions", this);
    auto* buttons = new QVBoxLayout(frameActions);
    // The button pointer is taken by reference so that the call fills the member field. Name and
    // handler go together, and the group box owns the button.
    const auto button = [&](QPushButton*& b, const char* name, const char* caption,
                            void (frmClients::*handler)()) {
        b = new QPushButton(caption, frameActions);
        b->setObjectName(name);
        buttons->addWidget(b);
        connect(b, &QPushButton::clicked, this, handler);
    };
    button(btnAddClient, "btnAddClient", "New", &frmClients::btnAddClient_Click);
    button(btnClientDelete, "btnClientDelete", "Delete", &frmClients::btnClientDelete_Click);
    button(btnEmailClients, "btnEmailClients", "Email", &frmClients::btnEmailClients_Click);
    button(btnClientImport, "btnClientImport", "Import CSV", &frmClients::btnClientImport_Click);
    button(btnImportCharts, "btnImportCharts", "Import Charts", &frmClients::btnImportCharts_Click);
    button(btnExport, "btnExport", "Export List", &frmClients::btnExport_Click);
    button(btnSelectAll, "btnSelectAll", "Select All", &frmClients::btnSelectAll_Click);
    grid->addWidget(frameActions, 1, 1, Qt::AlignTop);

    chkMultiSelect = new QCheckBox("Show Checkboxes", this);
    chkMultiSelect->setObjectName("chkMultiSelect");
    // Clicked is sent for the user's click but not for setChecked, so code that changes the box
    // has to call the handler itself, as closeEvent does.
    connect(chkMultiSelect, &QCheckBox::clicked, this, &frmClients::chkMultiSelect_Click);
    grid->addWidget(chkMultiSelect, 3, 1, Qt::AlignBottom | Qt::AlignLeft);
    grid->addWidget(new QSizeGrip(this), 4, 1, Qt::AlignBottom | Qt::AlignRight);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(2, 1);
    grid->setContentsMargins(8, 8, 8, 0);
    setMinimumSize(420, 380);
    resize(static_cast<int>(6060 / kTwipsPerPixel), static_cast<int>(6960 / kTwipsPerPixel));

    connect(lvClients->header(), &QHeaderView::sectionClicked, this, &frmClients::HeaderClicked);
    connect(lvClients, &QTreeWidget::itemPressed, this, &frmClients::RowClicked);
    // In checkbox mode the marks are first brought in line with the new selection; CheckChanged
    // covers the opposite way, from mark to selection.
    connect(lvClients, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (syncing_)
            return;
        if (checkBoxes_)
            SyncChecksToSelection();
        FollowSelection();
    });
    connect(lvClients, &QTreeWidget::itemChanged, this, &frmClients::CheckChanged);
    connect(lvClients, &QTreeWidget::itemDoubleClicked, this, [this] { OpenCurrentClient(); });
}

void frmClients::showEvent(QShowEvent* event)
{
    RestoreWindowPlacementOnce(*this, kClientListFormName, placed_);
    RefreshButtons();
    QWidget::showEvent(event);
}

void frmClients::closeEvent(QCloseEvent* event)
{
    StoreWindowPlacement(*this, kClientListFormName);
    if (checkBoxes_) {
        // setChecked sends no clicked signal, so the handler is called directly to take the marks
        // off the rows.
        chkMultiSelect->setChecked(false);
        chkMultiSelect_Click();
    }
    QWidget::closeEvent(event);
}

bool frmClients::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lvClients && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Without a current row the key is not consumed and goes on to the normal handling.
        // Returning true keeps the tree from acting on it as well.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && lvClients->currentItem()) {
            OpenCurrentClient();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

ClientRecord frmClients::SelectedClient() const
{
    // The current row need not be selected: a Ctrl-click can deselect a row and leave it current.
    QTreeWidgetItem* item = lvClients->currentItem();
    return item ? zn::Clients().ClientByID(IdOf(item)) : nullptr;
}

QTreeWidgetItem* frmClients::RowOf(std::int32_t id) const
{
    // The rows are searched on each call rather than through an index, so sorting or deleting rows
    // leaves nothing to update.
    for (int i = 0; i < lvClients->topLevelItemCount(); ++i)
        if (IdOf(lvClients->topLevelItem(i)) == id)
            return lvClients->topLevelItem(i);
    return nullptr;
}

void frmClients::FillRow(QTreeWidgetItem& item, const ClientRow& row)
{
    // The old value is put back at the end, not false: RefreshClientList calls this with syncing_
    // already set and needs it to last for the next rows. Without the guard, each setText would
    // reach CheckChanged through itemChanged.
    const bool wasSyncing = syncing_;
    syncing_ = true;
    for (int c = 0; c < 4; ++c)
        item.setText(c, QString::fromStdString(row.cells[c]));
    item.setData(0, kClientListIdRole, row.id);
    // Just a row without a check state gets an empty box, so refreshing an existing row keeps its
    // mark.
    if (checkBoxes_ && item.data(0, Qt::CheckStateRole).isNull())
        item.setCheckState(0, Qt::Unchecked);
    syncing_ = wasSyncing;
}

void frmClients::SortRows()
{
    lvClients->sortItems(sort_.column, sort_.ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
}

void frmClients::UpdateLabel()
{
    lblClients->setText(QString::fromStdString(ClientCountLabel(lvClients->topLevelItemCount())));
}

void frmClients::RefreshClientList()
{
    // Clearing and filling the tree can change the selection; the guard keeps half-built states
    // from reaching the details window.
    syncing_ = true;
    lvClients->clear();
    // Constructing the item with the tree as parent appends it and gives the tree ownership;
    // clear() deletes it later.
    for (const ClientRow& row : ClientListRows())
        FillRow(*new ClientItem(lvClients), row);
    SortRows();
    // With no current row, Enter opens nothing and FollowSelection has nothing to load.
    lvClients->setCurrentItem(nullptr);
    lvClients->clearSelection();
    syncing_ = false;
    RefreshButtons();
    UpdateLabel();
}

void frmClients::RefreshClient(std::int32_t ClientID, bool SelectIt)
{
    const ClientRecord client = zn::Clients().ClientByID(ClientID);
    if (!client)
        return;
    // A known client's row is refilled and sorted again, since its name may have changed.
    // Selecting it here adds to the selection, while a new row further down replaces the
    // selection.
    if (QTreeWidgetItem* item = RowOf(ClientID)) {
        FillRow(*item, ClientRowOf(*client));
        SortRows();
        // A row that is already selected is just scrolled to, which avoids another load into the
        // details window.
        if (SelectIt && !item->isSelected())
            SelectListItem(item, true, false);
        else
            lvClients->scrollToItem(item);
        return;
    }
    auto* item = new ClientItem(lvClients);
    FillRow(*item, ClientRowOf(*client));
    SortRows();
    if (SelectIt)
        SelectListItem(item, true, true);
    else
        lvClients->scrollToItem(item);
    // The label changes on this path alone, because updating an existing row leaves the count as
    // it was.
    UpdateLabel();
}

void frmClients::SelectListItem(QTreeWidgetItem* item, bool scroll, bool clearFirst)
{
    // Unlike FillRow, this method ends with syncing_ off whatever it was before, so a caller's own
    // guard would not outlast the call.
    syncing_ = true;
    if (clearFirst) {
        lvClients->clearSelection();
        if (checkBoxes_)
            for (int i = 0; i < lvClients->topLevelItemCount(); ++i)
                lvClients->topLevelItem(i)->setCheckState(0, Qt::Unchecked);
    }
    // The Select flag adds the row to the selection. Without it, making a row current would drop
    // the other selected rows in this selection mode, even when clearFirst is false.
    lvClients->setCurrentItem(item, 0, QItemSelectionModel::Select);
    item->setSelected(true);
    if (checkBoxes_)
        item->setCheckState(0, Qt::Checked);
    syncing_ = false;
    // One call stands in for the selection signals ignored above, so the details window loads once
    // for the whole change.
    FollowSelection();
    if (scroll)
        lvClients->scrollToItem(item);
}

void frmClients::SelectClientByID(std::int32_t ClientID, bool ClearFirst)
{
    if (QTreeWidgetItem* item = RowOf(ClientID))
        SelectListItem(item, true, ClearFirst);
}

void frmClients::ScrollToClientID(std::int32_t ClientID)
{
    if (QTreeWidgetItem* item = RowOf(ClientID))
        lvClients->scrollToItem(item);
}

void frmClients::RefreshButtons()
{
    const bool any = !lvClients->selectedItems().isEmpty();
    btnClientDelete->setEnabled(any);
    btnEmailClients->setEnabled(any);
}

void frmClients::FollowSelection()
{
    RefreshButtons();
    frmClientDetails* details = ShownClientDetailsWindow();
    // Being current is not enough: a row deselected with Ctrl-click stays current, and its client
    // should not be loaded then.
    if (details && lvClients->currentItem() && lvClients->currentItem()->isSelected())
        details->LoadClientData(IdOf(lvClients->currentItem()), false, true);
}

void frmClients::SyncChecksToSelection()
{
    const bool wasSyncing = syncing_;
    // Each setCheckState sends itemChanged; without the guard CheckChanged would write the marks
    // back to the selection in the middle of the loop.
    syncing_ = true;
    for (int i = 0; i < lvClients->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvClients->topLevelItem(i);
        item->setCheckState(0, item->isSelected() ? Qt::Checked : Qt::Unchecked);
    }
    syncing_ = wasSyncing;
}

void frmClients::RowClicked(QTreeWidgetItem* item)
{
    // The flag is passed by reference, so the press that hands over also clears it in this window.
    PressClientRow(CurrentPracticeServices(), IdOf(item), HandBackToAppointments);
}

void frmClients::CheckChanged(QTreeWidgetItem* item)
{
    // itemChanged comes for any change of a row's data, its texts included, so it counts as a
    // check mark just in checkbox mode and outside the window's own updates.
    if (syncing_ || !checkBoxes_ || !item)
        return;
    syncing_ = true;
    item->setSelected(item->checkState(0) == Qt::Checked);
    syncing_ = false;
    FollowSelection();
}

void frmClients::HeaderClicked(int section)
{
    sort_.HeaderClicked(section);
    SortRows();
}

void frmClients::OpenCurrentClient()
{
    frmClientDetails& details = ClientDetailsWindow();
    ShowOrActivateForm(details);
    // The details window opens even without a current row; nothing is loaded into it then.
    if (QTreeWidgetItem* item = lvClients->currentItem())
        details.LoadClientData(IdOf(item), false);
}

std::vector<std::int32_t> frmClients::RowIds() const
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < lvClients->topLevelItemCount(); ++i)
        ids.push_back(IdOf(lvClients->topLevelItem(i)));
    return ids;
}

std::vector<std::int32_t> frmClients::SelectedIds() const
{
    std::vector<std::int32_t> ids;
    for (int i = 0; i < lvClients->topLevelItemCount(); ++i)
        if (lvClients->topLevelItem(i)->isSelected())
            ids.push_back(IdOf(lvClients->topLevelItem(i)));
    return ids;
}

void frmClients::btnAddClient_Click()
{
    frmClientDetails& details = ClientDetailsWindow();
    ShowOrActivateForm(details);
    details.Clear();
}

void frmClients::btnClientDelete_Click()
{
    // The ids are copied out before the rows go, because the selection they are read from
    // disappears with the rows.
    const std::vector<std::int32_t> ids = SelectedIds();
    if (!ConfirmClientDelete(ids))
        return;
    // Deleting a selected row changes the selection, and the guard keeps FollowSelection from
    // loading another client in the middle of the delete.
    syncing_ = true;
    for (std::int32_t id : ids)
        delete RowOf(id);
    syncing_ = false;
    DeleteClientsAndAppointments(ids);
    UpdateLabel();
    RefreshButtons();
    // This has to follow the delete: ClientByID returns null for the shown client only once it is
    // gone from the list.
    if (frmClientDetails* details = ClientDetailsWindowIfMade())
        if (details->ClientID() > 0 && !zn::Clients().ClientByID(details->ClientID()))
            details->Clear();
    if (CurrentPracticeServices().AppointmentsShown())
        CurrentPracticeServices().UpdateAppointmentList(true);
}

void frmClients::btnEmailClients_Click()
{
    // An empty list does nothing at all. With rows but no selection, EmailSelectedClients tells
    // the user why nothing is sent.
    if (lvClients->topLevelItemCount() == 0)
        return;
    EmailSelectedClients(SelectedIds());
}

void frmClients::btnClientImport_Click()
{
    CurrentPracticeServices().ShowContactImport();
}

void frmClients::btnImportCharts_Click()
{
    CurrentPracticeServices().ImportChartsAsClients();
}

void frmClients::btnExport_Click()
{
    QtSaveFileDialog programDialog;
    // The program's dialog serves unless exportDialog is set; the chosen path is used only when
    // Show returns true.
    SaveFileDialog& dialog = exportDialog ? *exportDialog : programDialog;
    std::string chosen;
    if (!dialog.Show(ClientExportRequest(), chosen))
        return;
    ExportClientList(chosen);
}

void frmClients::btnSelectAll_Click()
{
    syncing_ = true;
    for (int i = 0; i < lvClients->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvClients->topLevelItem(i);
        item->setSelected(true);
        if (checkBoxes_)
            item->setCheckState(0, Qt::Checked);
    }
    syncing_ = false;
    // RefreshButtons is called rather than FollowSelection, so selecting everything does not load
    // a client into the details window.
    RefreshButtons();
}

void frmClients::chkMultiSelect_Click()
{
    checkBoxes_ = chkMultiSelect->isChecked();
    syncing_ = true;
    for (int i = 0; i < lvClients->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lvClients->topLevelItem(i);
        if (checkBoxes_)
            item->setCheckState(0, item->isSelected() ? Qt::Checked : Qt::Unchecked);
        else
            item->setData(0, Qt::CheckStateRole, QVariant());
    }
    syncing_ = false;
    if (QTreeWidgetItem* current = lvClients->currentItem())
        lvClients->scrollToItem(current);
    RefreshButtons();
}

frmClients& ClientListWindow()
{
    return ClientListOnce::Get();
}

frmClients* ShownClientListWindow()
{
    return ClientListOnce::IfShown();
}

} // namespace zn
