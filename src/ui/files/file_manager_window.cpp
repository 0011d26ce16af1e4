// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/file_manager_window.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QStorageInfo>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

#include "core/files/file_operations.h"
#include "core/files/file_utils.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/qt_text.h"
#include "pages/output/page_output.h"
#include "pages/preview/chart_previews.h"
#include "pages/wheel/wheel_design_load.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "ui/common/control_builder.h"
#include "ui/common/eliding_label.h"
#include "ui/common/window_placement.h"
#include "ui/database/merge_charts_model.h"
#include "ui/files/new_file_dialog.h"

namespace zn {

namespace {

// Runs the window that lists the files of one kind in a folder, with a description and sometimes a
// preview of the selected one. A request comes in through FileManagerChooser and goes to Prepare,
// which takes over its kind, folder and pattern, fills the list and ends in Activate, where the
// preview, path line and buttons are brought into line. Later folder changes go through
// SetListFolder and row changes through ShowDescription. The kind, folder and pattern are state
// inherited from FileManagerCommands, whose hooks are implemented here over the widgets. FillList
// is silent, so whoever calls it has to see that ShowDescription follows.
constexpr const char* kForm = "FileManager";
// The smallest window without the preview, in pixels.
constexpr int kMinimumWidth = 288;
constexpr int kMinimumHeight = 427;
// The preview's side when shown, in pixels.
constexpr int kPreviewSide = 260;

// The window activated last, not owned. Activate sets it, the destructor clears it, and
// ShowFileList puts the outer window back after a nested one.
FileManagerWindow* g_current = nullptr;

// The copy and rename dialog: a save dialog over the request's filters,
// links not followed and no overwrite question of its own.
bool AskSaveAs(QWidget* parent, const SaveAsRequest& ask, SaveAsAnswer& answer)
{
    QFileDialog dialog(parent, Q(ask.title), Q(ask.folder));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontResolveSymlinks);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    QStringList filters;
    // Each pair becomes one Qt filter line: the description "Notes" with the pattern "*.txt" gives
    // "Notes (*.txt)".
    for (const auto& [description, pattern] : ask.filters)
        filters << Q(description) + " (" + Q(pattern) + ")";
    dialog.setNameFilters(filters);
    // Only the name is filled in, as the dialog already stands in the request's folder.
    dialog.selectFile(Q(FileNameOf(ask.fileName)));
    // On cancel the answer is left untouched, so the caller must go by the return value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    answer.path = dialog.selectedFiles().first().toStdString();
    // The zero-based position in the request's own filter list, which holds because the filters
    // were added in that order; it is -1 when the request brought no filters.
    answer.filter = static_cast<int>(filters.indexOf(dialog.selectedNameFilter()));
    return true;
}

} // namespace

FileManagerWindow* CurrentFileManager()
{
    return g_current;
}

FileManagerWindow::FileManagerWindow(QWidget* parent, std::shared_ptr<FileManagerServices> services)
    : QDialog(parent), FileManagerCommands(std::move(services))
{
    // The constructor only builds the controls. The title, list and button states depend on a
    // request and come with Prepare, so the window has no files to show before that.
    setObjectName(kForm);
    setWindowTitle("File Management");
    setMinimumSize(kMinimumWidth, kMinimumHeight);

    auto* frmTop = new QFrame(this);
    frmTop->setObjectName("frmTop");
    frmTop->setFrameShape(QFrame::StyledPanel);
    FileType_ = new QLabel(frmTop);
    FileType_->setObjectName("FileType");
    QFont bold = FileType_->font();
    bold.setBold(true);
    FileType_->setFont(bold);
    FilePath_ = new ElidingLabel(frmTop);
    FilePath_->setObjectName("FilePath");
    FilePath_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FileText_ = new QLabel(kNoDescriptionText, frmTop);
    FileText_->setObjectName("FileText");
    // With the Ignored policy a long path or description doesn't widen the window; the label takes
    // the width that is there.
    for (QLabel* label : {static_cast<QLabel*>(FilePath_), FileText_})
        label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    auto* top = new QVBoxLayout(frmTop);
    top->addWidget(FileType_);
    top->addWidget(FilePath_);
    top->addWidget(FileText_);

    picPreview_ = new QLabel(this);
    picPreview_->setObjectName("picPreview");
    picPreview_->setFixedSize(kPreviewSide, kPreviewSide);
    picPreview_->setFrameShape(QFrame::Box);
    picPreview_->hide();

    Files_ = new QListWidget(this);
    Files_->setObjectName("Files");
    Drive1_ = new QComboBox(this);
    Drive1_->setObjectName("Drive1");
    Dir1_ = new QTreeView(this);
    Dir1_->setObjectName("Dir1");
    folders_ = new QFileSystemModel(this);
    folders_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    folders_->setRootPath("/");
    Dir1_->setModel(folders_);
    // Column 0 is the folder name and stays; the size, type and date columns after it are hidden.
    for (int column = 1; column < folders_->columnCount(); ++column)
        Dir1_->hideColumn(column);
    Dir1_->setHeaderHidden(true);
    Drive1_->hide();
    Dir1_->hide();

    auto* picPanel = new QWidget(this);
    picPanel->setObjectName("picPanel");
    auto* panel = new QVBoxLayout(picPanel);
    // Enter is Select's alone: it is the default button.
    const ControlBuilder make(picPanel);
    std::vector<QPushButton*> commands;
    for (const FileManagerCommandRow& row : FileManagerCommandRows()) {
        commands.push_back(make.Button(row.name, row.text, false));
        panel->addWidget(commands.back());
        // The row is captured by value, so the button keeps its own copy of the command after the
        // loop has ended.
        connect(commands.back(), &QPushButton::clicked, this, [this, row] { row.run(*this); });
    }
    // The members take the buttons by position, so the command table needs at least seven rows in
    // this order. A row inserted in the middle would leave the later members pointing at the wrong
    // buttons.
    OKButton_ = commands[0];
    EditButton_ = commands[1];
    CopyButton_ = commands[2];
    RenameButton_ = commands[3];
    DeleteButton_ = commands[4];
    CreateButton_ = commands[5];
    CancelButton_ = commands[6];
    panel->addSpacing(12);
    auto* folderRow = new QHBoxLayout;
    btnDir_ = make.Button("btnDir", "&Folder", false);
    MRUButton_ = make.Make<QToolButton>("MRUButton");
    MRUButton_->setArrowType(Qt::DownArrow);
    folderRow->addWidget(btnDir_);
    folderRow->addWidget(MRUButton_);
    panel->addLayout(folderRow);
    panel->addStretch();
    OKButton_->setDefault(true);

    mnuMRUList_ = new QMenu(this);
    mnuMRUList_->setObjectName("mnuMRUList");

    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(Files_, 1);
    listColumn->addWidget(Drive1_);
    listColumn->addWidget(Dir1_, 1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(picPreview_, 0, Qt::AlignTop);
    middle->addLayout(listColumn, 1);
    middle->addWidget(picPanel);
    auto* outer = new QVBoxLayout(this);
    outer->addWidget(frmTop);
    outer->addLayout(middle, 1);
    setSizeGripEnabled(true);
    resize(420, 460);

    // Fires only when the current row really changes, which is why SelectIndex also calls
    // ShowDescription itself.
    connect(Files_, &QListWidget::currentRowChanged, this, [this] { ShowDescription(); });
    connect(Files_, &QListWidget::itemDoubleClicked, this, [this] { OKButton_Click(); });
    connect(btnDir_, &QPushButton::clicked, this, [this] { btnDir_Click(); });
    connect(MRUButton_, &QToolButton::clicked, this, [this] {
        btnDir_->setFocus();
        // Built anew at each opening, so the menu shows the recent folders as they are now.
        RebuildRecentFolderMenu();
        mnuMRUList_->popup(MRUButton_->mapToGlobal(QPoint(0, MRUButton_->height())));
    });
    connect(Dir1_, &QTreeView::clicked, this, [this](const QModelIndex& index) {
        SetListFolder(WithTrailingSlash(folders_->filePath(index).toStdString()));
    });
    connect(Drive1_, &QComboBox::activated, this, [this](int index) {
        const QString root = Drive1_->itemData(index).toString();
        if (!QStorageInfo(root).isReady()) {
            ShowMessage("Drive " + root.toStdString() + " cannot be read.",
                        msg::OKOnly | msg::Critical, "Zenthra");
            // Nothing was changed yet, so filling the lists again sets the drive box back to the
            // volume of the current folder.
            ShowFolderLists();
            return;
        }
        // Choosing a drive moves only the tree. The file list follows when a folder in the tree is
        // clicked.
        Dir1_->setCurrentIndex(folders_->index(root));
    });

    RestoreWindowPlacement(*this, kForm);
    // Any nonzero value means shown, which fits the -1 written by CancelButton_Click. The window
    // is not widened here, because the placement just restored was stored together with this same
    // preview state.
    if (ReadFormSettingValue(kForm, "PreviewOn", {}, 0) != 0)
        ShowPreview(true, false);
    // A dialog that is already set is kept; the built-in one only fills the gap.
    if (!saveAsDialog)
        saveAsDialog = [this](const SaveAsRequest& ask, SaveAsAnswer& answer) {
            return AskSaveAs(this, ask, answer);
        };
}

// Defined in this file because deleting create_ needs the complete NewFileDialog type. The pointer
// is cleared only if it is this window's, so that destroying one window doesn't make
// CurrentFileManager forget another.
FileManagerWindow::~FileManagerWindow()
{
    if (g_current == this)
        g_current = nullptr;
}

NewFileDialog& FileManagerWindow::CreateDialog()
{
    // Made on first use and kept. The window is its Qt parent too, but create_ is destroyed before
    // the base class deletes its children, so the dialog is deleted once. The first callback reads
    // folder_ when it is called and so follows later folder changes.
    if (!create_)
        create_ = std::make_unique<NewFileDialog>(
            this,
            NewFileDialog::FileList{[this] { return folder_; },
                                    [this](const std::string& name, const std::string& extension) {
                                        RefreshAndSelect(name, extension);
                                    }});
    return *create_;
}

// The order matters: TakeRequest sets what FillList reads, the list must be filled before the
// requested entry can be looked up in it, and Activate then refreshes the list but keeps the row
// that was found.
void FileManagerWindow::Prepare(const FileListRequest& request)
{
    TakeRequest(request, QDir::homePath().toStdString());
    FileType_->setText(Q(request.displayName));
    FillList(-1);
    SelectRequested(request);
    Activate();
}

void FileManagerWindow::ShowFor(const FileListRequest& request)
{
    Prepare(request);
    exec();
}

// Reads the names stored under UserRole, so callers that build paths don't depend on the displayed
// text.
std::vector<std::string> FileManagerWindow::Entries() const
{
    std::vector<std::string> entries;
    for (int i = 0; i < Files_->count(); ++i)
        entries.push_back(Files_->item(i)->data(Qt::UserRole).toString().toStdString());
    return entries;
}

// Qt keeps the current item apart from the selection, so an item can be current without being
// selected. That case counts as no selection and gives -1, as does an empty list.
int FileManagerWindow::SelectedIndex() const
{
    const QListWidgetItem* item = Files_->currentItem();
    return item && item->isSelected() ? Files_->row(item) : -1;
}

void FileManagerWindow::SelectIndex(int index)
{
    // An index outside the list is a valid way to clear the selection; -1 or the list's count both
    // end here.
    if (index < 0 || index >= Files_->count()) {
        Files_->setCurrentRow(-1);
        ShowDescription();
        return;
    }
    Files_->setCurrentRow(index);
    Files_->item(index)->setSelected(true);
    Files_->scrollToItem(Files_->item(index));
    ShowDescription();
}

bool FileManagerWindow::PreviewShown() const
{
    // Asks whether the label itself was hidden. Its visibility would be false as long as the whole
    // window isn't on screen, and Activate runs before the window is shown.
    return !picPreview_->isHidden();
}

// Reads the folder again and selects keepIndex, where -1 means no selection. Signals are blocked
// so that ShowDescription doesn't run on a half-filled list; the callers bring the description up
// to date afterwards.
void FileManagerWindow::FillList(int keepIndex)
{
    const QSignalBlocker block(Files_);
    Files_->clear();
    for (const std::string& name : ListKindFiles(folder_, pattern_)) {
        auto* item = new QListWidgetItem(Q(name), Files_);
        // The real name, whatever the list shows.
        item->setData(Qt::UserRole, Q(name));
    }
    // An index past the end falls back to the first row, not the last. If row 4 of five files was
    // selected and one file is gone, 4 >= 4 gives row 0; with no files left it gives -1.
    if (keepIndex >= Files_->count())
        keepIndex = Files_->count() > 0 ? 0 : -1;
    if (keepIndex >= 0) {
        Files_->setCurrentRow(keepIndex);
        Files_->item(keepIndex)->setSelected(true);
    }
}

// Runs at each use and again after a file was created, so every step must bear repeating. The list
// is filled before the button states are worked out, since they depend on whether there are files,
// and ShowFolderLists comes after the switches because it asks whether btnDir_ is enabled.
void FileManagerWindow::Activate()
{
    g_current = this;
    AddRecentFolder(folder_);
    ShowPreview(kind_ == fkWheelDesign || kind_ == fkDialDesign, true);
    // Each activation starts without a choice, so one from an earlier use can't be taken for a new
    // one.
    FileManagerChoice.clear();
    // Without a selection the first file is taken; in an empty list FillList turns the 0 into -1.
    FillList(std::max(0, SelectedIndex()));
    FilePath_->SetFullText(Q(ListPathText(folder_, pattern_)));
    const FileManagerButtons b = ButtonsOfFileKind(kind_, Files_->count() > 0);
    // Buttons are found by object name among the direct children of the panel, and the result is
    // used unchecked. Every name in the switch table must therefore belong to a button created on
    // that panel.
    for (const FileManagerButtonSwitch& button : kFileManagerButtonSwitches)
        OKButton_->parentWidget()
            ->findChild<QAbstractButton*>(button.name, Qt::FindDirectChildrenOnly)
            ->setEnabled(b.*button.on);
    EditButton_->setText(Q(b.editCaption));
    ShowFolderLists();
    ShowDescription();
}

void FileManagerWindow::SetListFolder(const std::string& folder)
{
    folder_ = WithTrailingSlash(folder);
    // The old row means nothing in another folder, so the first file is selected.
    FillList(0);
    FilePath_->SetFullText(Q(ListPathText(folder_, pattern_)));
    ShowFolderLists();
    ShowDescription();
}

void FileManagerWindow::ShowDescription()
{
    const int index = SelectedIndex();
    if (index < 0) {
        FileText_->setText(kNoDescriptionText);
        return;
    }
    const std::string entry = Entries()[static_cast<size_t>(index)];
    if (std::optional<std::string> text = FileDescription(kind_, folder_ + entry))
        FileText_->setText(Q(*text));
    if (PreviewShown())
        DrawPreview();
}

// Starts from a white image, which stays as the picture when no file is selected.
void FileManagerWindow::DrawPreview()
{
    const int index = SelectedIndex();
    QImage image(picPreview_->size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    if (index >= 0) {
        const std::string entry = Entries()[static_cast<size_t>(index)];
        // Parentheses make this a count and a value: a design for 3 charts gives {1, 1, 1}, so the
        // same chart number is used throughout.
        const std::vector<int> charts(static_cast<size_t>(DesignPreviewChartCount(entry)), 1);
        WindowBuffer box(image.width(), image.height());
        const PageSettings settings = PageSettingsNow();
        ChartPreviewOptions options = ChartPreviewOptionsOf(settings);
        options.designs = WheelDesignOptionsOf(settings, kind_ == fkDialDesign);
        DrawMultiChartPreview(box, charts, NameWithoutExtension(entry), false, 8.25, false,
                              options);
        image = box.Image();
    }
    picPreview_->setPixmap(QPixmap::fromImage(image));
}

// Does nothing if the state is already right; otherwise repeated calls from Activate would widen
// the window again and again. With followSize the window grows or shrinks by the preview's share
// and moves by half of it, so its middle stays nearly in place.
void FileManagerWindow::ShowPreview(bool show, bool followSize)
{
    if (show == PreviewShown())
        return;
    picPreview_->setVisible(show);
    // The side plus 9 pixels, 269 in all. A window 420 wide becomes 689 and moves 134 to the left,
    // and its minimum width goes from 288 to 557.
    const int step = kPreviewSide + 9;
    setMinimumWidth(kMinimumWidth + (show ? step : 0));
    if (followSize) {
        resize(std::max(minimumWidth(), width() + (show ? step : -step)), height());
        move(x() + (show ? -step / 2 : step / 2), y());
    }
}

void FileManagerWindow::ShowFolderLists()
{
    const bool shown = showFolders_ && btnDir_->isEnabled();
    Drive1_->setVisible(shown);
    Dir1_->setVisible(shown);
    if (!shown)
        return;
    const QSignalBlocker block(Drive1_);
    Drive1_->clear();
    std::vector<std::string> roots;
    // The box and roots are filled in step, with invalid volumes left out of both, because the
    // index VolumeOfFolder finds in roots is used as the row of the box.
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (!volume.isValid())
            continue;
        Drive1_->addItem(volume.rootPath() + "  " + volume.displayName(), volume.rootPath());
        roots.push_back(volume.rootPath().toStdString());
    }
    Drive1_->setCurrentIndex(VolumeOfFolder(roots, folder_));
    const QModelIndex index = folders_->index(Q(ListFolderWithoutSlash(folder_)));
    // Setting the index in code emits no clicked signal, so this doesn't lead back into
    // SetListFolder.
    Dir1_->setCurrentIndex(index);
    Dir1_->scrollTo(index);
}

void FileManagerWindow::RebuildRecentFolderMenu()
{
    mnuMRUList_->clear();
    QAction* standard = mnuMRUList_->addAction("&Default Charts Folder");
    standard->setObjectName("MRUStandard");
    connect(standard, &QAction::triggered, this, [this] { MRUStandard_Click(); });
    mnuMRUList_->addSeparator()->setObjectName("SepBar");
    const std::vector<std::string> captions = RecentFolderCaptions();
    // The loop counts from 0, but object names and MRUFolder_Click count from 1: the first caption
    // is MRUFolder1 and calls MRUFolder_Click(1).
    for (size_t k = 0; k < captions.size(); ++k) {
        QAction* entry = mnuMRUList_->addAction(Q(captions[k]));
        entry->setObjectName("MRUFolder" + QString::number(k + 1));
        // With no recent folders stored, the captions are mere text and get no action.
        if (ProgramSettings.FoldersMRU.empty())
            continue;
        entry->setCheckable(k == 0);
        entry->setChecked(k == 0);
        connect(entry, &QAction::triggered, this,
                [this, k] { MRUFolder_Click(static_cast<int>(k + 1)); });
    }
}

// The single way out for the button, Escape and the window's close box. Placement and preview
// state are stored together, as the constructor reads them back together, and done ends the modal
// run that ShowFor is waiting in. The window object itself lives on.
void FileManagerWindow::CancelButton_Click()
{
    if (create_)
        create_->hide();
    StoreWindowPlacement(*this, kForm);
    WriteFormSettingValue(kForm, "PreviewOn", PreviewShown() ? -1 : 0);
    hide();
    if (isModal())
        done(QDialog::Rejected);
}

QWidget* FileManagerWindow::EditorParent()
{
    return this;
}

void FileManagerWindow::CreateButton_Click()
{
    // Kinds with a designer of their own are finished here. For the others the new file dialog
    // runs, and Activate then refreshes the list and the buttons, which may have been disabled for
    // an empty folder.
    if (StartCreatingDesigner(kind_))
        return;
    CreateDialog().ShowFor(kind_, subkind_);
    Activate();
}

void FileManagerWindow::keyPressEvent(QKeyEvent* event)
{
    // Handled before QDialog sees the key, as its own Escape handling would close the window
    // without storing the placement.
    if (event->key() == Qt::Key_Escape) {
        CancelButton_Click();
        return;
    }
    // Enter counts as Select from any control once a file is selected; without a selection the key
    // goes on to QDialog.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && SelectedIndex() >= 0) {
        OKButton_Click();
        return;
    }
    QDialog::keyPressEvent(event);
}

void FileManagerWindow::closeEvent(QCloseEvent* event)
{
    CancelButton_Click();
    QDialog::closeEvent(event);
}

FileManagerChooser::FileManagerChooser(std::shared_ptr<FileManagerServices> services)
    : services_(std::move(services))
{
}

FileManagerChooser::~FileManagerChooser() = default;

FileManagerWindow& FileManagerChooser::Window()
{
    // Created at the first request, with the window active at that moment as its parent, and used
    // again for later requests.
    if (!window_)
        window_ = std::make_unique<FileManagerWindow>(QApplication::activeWindow(), services_);
    return *window_;
}

void FileManagerChooser::ShowFileList(const FileListRequest& request)
{
    if (request.form == kForm) {
        Window().ShowFor(request);
        return;
    }
    // An editor's own choice: a window of its own, so the file manager the
    // editor came from keeps its kind, folder and selection.
    FileManagerWindow* outer = g_current;
    {
        FileManagerWindow nested(QApplication::activeWindow(), services_);
        nested.setObjectName(Q(request.form));
        nested.ShowFor(request);
    }
    // Activate had pointed g_current at the nested window and its destructor has just cleared it,
    // so the outer one is put back after the block. It is null if no file manager was active
    // before.
    g_current = outer;
}

} // namespace zn
