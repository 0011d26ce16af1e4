// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/merge_charts_window.h"

#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "pages/drawing/qt_text.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "ui/common/control_builder.h"
#include "ui/common/placed_in_order.h"
#include "ui/common/window_placement.h"
#include "ui/database/merge_charts_controls.h"

namespace zn {

namespace {

// Builds the merge dialog and connects its widgets to MergeChartsModel. The window owns the shown
// folder, the selections and the tree's visibility, while the model owns the merge list and
// destination. Button clicks change the model, and FillMergeList then copies it back into the
// widgets. The two lists share one selection: choosing in one clears the other, shows the file's
// title and updates the buttons. SetDestination should run before the window is shown, because
// showing it records and rereads the current folder.
constexpr const char* kForm = "MergeCharts";
// 7400 by 6660 twips.
constexpr int kMinWidth = 7400 / 15;
// At 15 twips to the pixel, integer division gives 7400 / 15 = 493 and 6660 / 15 = 444.
constexpr int kMinHeight = 6660 / 15;

// Walks the rows from top to bottom, so the result follows list order, not the order of clicking.
// Set Destination therefore takes the topmost selected file.
std::vector<std::string> SelectedTexts(const QListWidget& list)
{
    std::vector<std::string> texts;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            texts.push_back(list.item(i)->text().toStdString());
    return texts;
}

std::vector<int> SelectedRows(const QListWidget& list)
{
    std::vector<int> rows;
    for (int i = 0; i < list.count(); ++i)
        if (list.item(i)->isSelected())
            rows.push_back(i);
    return rows;
}

} // namespace

MergeChartsWindow::MergeChartsWindow(QWidget* parent) : QDialog(parent)
{
    const ControlBuilder make(this);
    setObjectName(kForm);
    setWindowTitle("Chart Merge Utility");
    setMinimumSize(kMinWidth, kMinHeight);
    resize(560, 470);

    auto* picPanel = new QWidget(this);
    picPanel->setObjectName("picPanel");
    auto* left = new QVBoxLayout(picPanel);
    left->setContentsMargins(0, 0, 0, 0);
    QLabel* fileType = nullptr;
    TakeInOrder(ControlBuilder(picPanel).PlaceInGrids(MergeFileListControls(), {}), fileType,
                FilePath_, Files_);
    Files_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // A folder tree in place of separate drive and folder lists.
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath("/");
    Dir1_ = new QTreeView(picPanel);
    Dir1_->setObjectName("Dir1");
    Dir1_->setModel(folders_);
    // Column 0 holds the folder name; the other file details are hidden.
    for (int c = 1; c < folders_->columnCount(); ++c)
        Dir1_->hideColumn(c);
    Dir1_->setHeaderHidden(true);
    Dir1_->setVisible(false);
    // Built after the tree because Qt's default tab order follows creation: file list, tree, then
    // these buttons.
    TakeInOrder(ControlBuilder(picPanel).PlaceInGrids(MergeFolderControls(), {}), FileText_,
                btnDir_, MRUButton_);
    FileText_->setWordWrap(true);
    left->addWidget(fileType);
    left->addWidget(FilePath_);
    left->addWidget(Files_, 3);
    left->addWidget(Dir1_, 2);
    left->addLayout(CommandRow({btnDir_, MRUButton_}, {}));
    left->addWidget(FileText_);

    QPushButton* cancel = nullptr;
    TakeInOrder(make.PlaceInGrids(MergeCommandButtons(), {}), AddButton_, RemoveButton_,
                SetDestinationButton_, OKButton_, cancel);
    auto* middle = new QVBoxLayout;
    middle->addStretch();
    for (QPushButton* b : {AddButton_, RemoveButton_, SetDestinationButton_})
        middle->addWidget(b);
    middle->addStretch();
    middle->addWidget(OKButton_);
    middle->addWidget(cancel);

    QLabel* label1 = nullptr;
    TakeInOrder(make.PlaceInGrids(MergeListControls(), {}), MergeList_, label1,
                DestinationFileName_);
    MergeList_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    MergeList_->setMinimumWidth(180);
    DestinationFileName_->setWordWrap(true);
    auto* right = new QVBoxLayout;
    right->addWidget(MergeList_, 1);
    right->addWidget(label1);
    right->addWidget(DestinationFileName_);

    auto* layout = new QHBoxLayout(this);
    layout->addWidget(picPanel, 1);
    layout->addLayout(middle);
    layout->addLayout(right, 1);

    mnuMRUList_ = new QMenu(this);
    mnuMRUList_->setObjectName("mnuMRUList");

    connect(Files_, &QListWidget::itemSelectionChanged, this, [this] { FilesClicked(); });
    connect(MergeList_, &QListWidget::itemSelectionChanged, this, [this] { MergeListClicked(); });
    connect(Files_, &QListWidget::itemDoubleClicked, this, [this] { AddButton_->click(); });
    // Where a double click also activates the item, both connections fire; the second pass adds
    // nothing because Add skips names already listed. A click() on a disabled button has no
    // effect.
    connect(Files_, &QListWidget::itemActivated, this, [this] { AddButton_->click(); });
    connect(AddButton_, &QPushButton::clicked, this, [this] {
        const std::vector<std::string> names = SelectedTexts(*Files_);
        if (names.empty())
            return;
        model_.Add(folder_, names);
        FillMergeList();
    });
    connect(RemoveButton_, &QPushButton::clicked, this, [this] {
        model_.Remove(SelectedRows(*MergeList_));
        FillMergeList();
    });
    connect(SetDestinationButton_, &QPushButton::clicked, this, [this] {
        // Passes both selections; the model prefers the file list and looks at the merge rows only
        // when no file is selected.
        model_.SetDestinationFromSelection(folder_, SelectedTexts(*Files_),
                                           SelectedRows(*MergeList_));
        DestinationFileName_->setText(Q(model_.DestinationCaption));
    });
    connect(OKButton_, &QPushButton::clicked, this, [this] { Merge_Click(); });
    connect(cancel, &QPushButton::clicked, this, [this] { CloseMergeWindow(); });
    connect(btnDir_, &QPushButton::clicked, this, [this] {
        showFolderBoxes_ = !showFolderBoxes_;
        Dir1_->setVisible(showFolderBoxes_);
        // ShowFolder leaves a hidden tree alone, so the tree has to catch up with folder_ when it
        // opens.
        if (showFolderBoxes_)
            Dir1_->setCurrentIndex(folders_->index(Q(folder_)));
    });
    // The clicked signal comes from the mouse alone, so the setCurrentIndex call in ShowFolder
    // does not lead back here. ShowFolder runs first because it sets the folder_ used on the next
    // line.
    connect(Dir1_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        ShowFolder(folders_->filePath(index).toStdString());
        AddRecentFolder(folder_);
        RebuildRecentFoldersMenu();
    });
    connect(MRUButton_, &QPushButton::clicked, this, [this] {
        btnDir_->setFocus();
        mnuMRUList_->popup(btnDir_->mapToGlobal(QPoint(0, MRUButton_->height())));
    });
    RebuildRecentFoldersMenu();
}

void MergeChartsWindow::SetDestination(const std::string& folder, const std::string& fileName)
{
    model_.SetDestination(folder, fileName);
    ShowFolder(folder);
    FillMergeList();
}

void MergeChartsWindow::ShowFolder(const std::string& folder)
{
    folder_ = WithoutSlash(folder);
    {
        // Without the blocker, clearing a selected row would run FilesClicked, which would drop
        // the merge list's selection and replace the description. The buttons are therefore
        // refreshed explicitly at the end.
        const QSignalBlocker quiet(Files_);
        Files_->clear();
        for (const std::string& name : MergeableChartFiles(folder_))
            Files_->addItem(Q(name));
    }
    // This pattern is only shown to the user; the listing itself comes from MergeableChartFiles.
    FilePath_->setText(Q(WithTrailingSlash(folder_) + "*cht"));
    if (showFolderBoxes_)
        Dir1_->setCurrentIndex(folders_->index(Q(folder_)));
    UpdateMergeButtons();
}

void MergeChartsWindow::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    Activate();
}

void MergeChartsWindow::Activate()
{
    // The folder is empty when the window is shown without SetDestination, and then there is
    // nothing to record or list.
    if (folder_.empty())
        return;
    AddRecentFolder(WithTrailingSlash(folder_));
    RebuildRecentFoldersMenu();
    ShowFolder(folder_);
}

void MergeChartsWindow::ClearSelection(QListWidget* list)
{
    // Clearing emits itemSelectionChanged, whose handler would clear the list the user just
    // clicked. While the flag is set, both handlers return at once. A click in Files_ thus runs
    // FilesClicked, clears MergeList_, and the nested MergeListClicked does nothing.
    suppressListClicks_ = true;
    list->clearSelection();
    // clearSelection leaves the current item in place, and the click handlers read currentItem.
    list->setCurrentRow(-1);
    suppressListClicks_ = false;
}

void MergeChartsWindow::FilesClicked()
{
    if (suppressListClicks_)
        return;
    ClearSelection(MergeList_);
    // In a multiple selection the title shown is that of the current item. With no current item,
    // the empty path yields "(No description found)".
    const QListWidgetItem* current = Files_->currentItem();
    ShowFileDescription(current ? JoinPath(folder_, current->text().toStdString()) : "");
    UpdateMergeButtons();
}

void MergeChartsWindow::MergeListClicked()
{
    if (suppressListClicks_)
        return;
    ClearSelection(Files_);
    const QListWidgetItem* current = MergeList_->currentItem();
    ShowFileDescription(current ? model_.FullPathOf(current->text().toStdString()) : "");
    UpdateMergeButtons();
}

void MergeChartsWindow::ShowFileDescription(const std::string& path)
{
    // An unreadable file gives no text, so the previous description stays on display.
    if (const auto text = MergeFileDescription(path))
        FileText_->setText(Q(*text));
}

void MergeChartsWindow::UpdateMergeButtons()
{
    // The entry count comes from the widget, so MergeList_ must be filled before this runs.
    const MergeButtonStates states =
        MergeButtons(static_cast<int>(SelectedRows(*Files_).size()),
                     static_cast<int>(SelectedRows(*MergeList_).size()), MergeList_->count());
    SetDestinationButton_->setEnabled(states.SetDestination);
    AddButton_->setEnabled(states.Add);
    RemoveButton_->setEnabled(states.Remove);
    OKButton_->setEnabled(states.Merge);
}

void MergeChartsWindow::FillMergeList()
{
    {
        // The widget gets one row per model entry in the same order, which is what lets Remove use
        // widget rows as model indexes.
        const QSignalBlocker quiet(MergeList_);
        MergeList_->clear();
        for (const std::string& entry : model_.MergeList)
            MergeList_->addItem(Q(entry));
    }
    DestinationFileName_->setText(Q(model_.DestinationCaption));
    UpdateMergeButtons();
}

void MergeChartsWindow::RebuildRecentFoldersMenu()
{
    mnuMRUList_->clear();
    QAction* standard = mnuMRUList_->addAction("&Default Charts Folder");
    standard->setObjectName("MRUStandard");
    connect(standard, &QAction::triggered, this, [this] {
        AddRecentFolder(FolderPaths[fpCharts]);
        RebuildRecentFoldersMenu();
        ShowFolder(FolderPaths[fpCharts]);
    });
    mnuMRUList_->addSeparator()->setObjectName("SepBar");
    const std::vector<std::string> captions = RecentFolderCaptions();
    for (size_t k = 0; k < captions.size(); ++k) {
        QAction* item = mnuMRUList_->addAction(Q(captions[k]));
        item->setObjectName(QString("MRUFolder%1").arg(k + 1));
        // The tick marks the most recent folder; the check on FoldersMRU keeps it off the
        // "[Empty]" caption.
        if (k == 0 && !ProgramSettings.FoldersMRU.empty()) {
            item->setCheckable(true);
            item->setChecked(true);
        }
        // Captions count from 0 but recent folders from 1. "[Empty]" also sends 1, which
        // RecentFolderChosen rejects because the list is empty.
        connect(item, &QAction::triggered, this,
                [this, k = static_cast<int>(k) + 1] { ChooseRecentFolder(k); });
    }
}

void MergeChartsWindow::ChooseRecentFolder(int k)
{
    if (const std::optional<std::string> folder = RecentFolderChosen(k))
        ShowFolder(*folder);
    // Needed on both outcomes, since the chosen folder has either moved to the top or been
    // dropped.
    RebuildRecentFoldersMenu();
}

void MergeChartsWindow::Merge_Click()
{
    // Merge runs while the argument is evaluated, so its error messages for single files appear
    // before this summary.
    if (!model_.NothingToMerge())
        ShowMessage(model_.Merge(), msg::Information, "Zenthra");
    CloseMergeWindow();
}

void MergeChartsWindow::CloseMergeWindow()
{
    // The placement is stored while the window is still open; done then hides it and ends exec.
    StoreWindowPlacement(*this, kForm);
    model_.Close();
    FillMergeList();
    done(QDialog::Accepted);
}

void MergeChartsWindow::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape with reject, which skips storing the placement and emptying the
    // model.
    if (event->key() == Qt::Key_Escape) {
        CloseMergeWindow();
        return;
    }
    QDialog::keyPressEvent(event);
}

void ShowMergeChartsWindow(QWidget* parent, const std::string& destinationPath)
{
    MergeChartsWindow window(parent);
    RestoreWindowPlacement(window, kForm);
    // Has to come before exec, whose show event uses the folder set here.
    window.SetDestination(FolderOf(destinationPath), FileNameOf(destinationPath));
    window.exec();
}

} // namespace zn
