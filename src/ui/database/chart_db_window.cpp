// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_db_window.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_listing.h"
#include "pages/drawing/qt_text.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "ui/common/control_builder.h"
#include "ui/common/form_services.h"
#include "ui/common/placed_in_order.h"
#include "ui/common/window_placement.h"
#include "ui/database/chart_db_controls.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/chart_saving.h"
#include "ui/database/merge_charts_window.h"

namespace zn {

namespace {

// The widest a column grows to show its texts, pixels.
constexpr int kWidestFittedColumn = 400;
// Rows measured for the widths: a screenful and more.
constexpr int kFittedRows = 200;

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 430;
// Neither the events list nor the comment box is dragged below this height.
constexpr int kSmallestBox = 20;

// The hourglass pointer while a command reads or writes many charts.
class BusyPointer {
  public:
    // Qt keeps override cursors on a stack, so each one set needs exactly one restore. Tying the
    // pair to a scope also covers early returns and exceptions.
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    // A copy would restore the pointer a second time and take an outer override off the stack.
    BusyPointer(const BusyPointer&) = delete;
    BusyPointer& operator=(const BusyPointer&) = delete;
};

} // namespace

// The rows of the listing, one per listed chart: no widget item per row.
class ChartRowModel : public QAbstractTableModel {
  public:
    // Keeps a reference to the window's model, not a copy, so the view must not ask for data once
    // that model is gone; ~ChartDB sees to this.
    explicit ChartRowModel(ChartDbModel& model, QObject* parent)
        : QAbstractTableModel(parent), model_(model)
    {
    }
    // Called whenever the listing's rows change.
    void Reset()
    {
        // The row count changes only between these two calls, as Qt requires. A reset also makes
        // the view drop its selection and current row, so callers that need them must set them
        // again.
        beginResetModel();
        count_ = static_cast<int>(model_.Listing.Rows.size());
        endResetModel();
    }
    // The count the view was last told, which can lag behind model_.Listing.Rows; ListClick
    // compares the two to find out whether a reset is due.
    int Count() const { return count_; }
    // A valid parent means a cell, and cells have no child rows; without the 0 the tree view would
    // treat each row as having children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : count_; }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(model_.Headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Only the display text is supplied. Other roles, and a null from CellText, give an empty
        // QVariant, which leaves look and alignment to the view's defaults.
        const std::string* text = role == Qt::DisplayRole && index.isValid()
                                      ? model_.CellText(index.row(), index.column())
                                      : nullptr;
        return text ? Q(*text) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        const std::string* text = orientation == Qt::Horizontal && role == Qt::DisplayRole
                                      ? model_.HeaderText(section)
                                      : nullptr;
        return text ? Q(*text) : QVariant();
    }

  private:
    ChartDbModel& model_;
    int count_ = 0;
};

// The preview text: each line printed below the last in its own font.
class ChartPreviewBox : public QWidget {
  public:
    using QWidget::QWidget;
    void SetLines(std::vector<ChartPreviewLine> lines)
    {
        lines_ = std::move(lines);
        // Only schedules a repaint, so several changes in a row are painted once, when control
        // returns to the event loop.
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::ButtonText));
        int y = 2;
        for (const ChartPreviewLine& line : lines_) {
            // Each line starts again from the widget's own font, so bold or italic does not carry
            // over to the next line.
            QFont font = this->font();
            font.setPointSizeF(line.Size);
            font.setBold(line.Bold);
            font.setItalic(line.Italic);
            painter.setFont(font);
            const QFontMetrics metrics(font);
            // drawText wants the baseline while y is the top of the line, hence the ascent. With
            // an ascent of 12 and a line spacing of 16, the first baseline is at 14 and the second
            // line starts at 18. Long lines are not wrapped, and the widget's edge cuts them off.
            painter.drawText(4, y + metrics.ascent(), Q(line.Text));
            y += metrics.lineSpacing();
        }
    }

  private:
    std::vector<ChartPreviewLine> lines_;
};

// Creates the controls but reads no charts; the model is loaded by the first Launch. Qt::Window
// makes it a top-level window even when a parent is given.
ChartDB::ChartDB(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("ChartDB");
    setWindowTitle("Chart Database");
    ApplyMinMaxInfo(*this, kMinimumWidth, kMinimumHeight, 0, 0);
    Build();
}

ChartDB::~ChartDB()
{
    // The children outlive the model they show: they are let go of it first.
    for (QObject* watched :
         {static_cast<QObject*>(Memo_->viewport()), static_cast<QObject*>(lstEvents_->viewport()),
          static_cast<QObject*>(lstPrimary_->viewport()), static_cast<QObject*>(lstPrimary_)})
        watched->removeEventFilter(this);
    // rows_ is itself a child that refers to model_, and the children are deleted only after this
    // class's own members. With no model set, the view cannot ask for a cell in between.
    lstPrimary_->setModel(nullptr);
}

// The order matters: layout and signals use the pointers filled here, and the signals are
// connected to the list's selection model, which comes into being with setModel.
void ChartDB::Build()
{
    const ControlBuilder make(this);
    // No names are passed along with the pointers, so their order has to match the order of the
    // rows in ChartDbFileControls.
    TakeInOrder(make.PlaceInGrids(ChartDbFileControls(), {}), FileName_, FileExt_, FileDesc_,
                Records_, SelRecs_, FileButton_, MRUButton_);

    lstPrimary_ = new QTreeView(this);
    lstPrimary_->setObjectName("lstPrimary");
    lstPrimary_->setRootIsDecorated(false);
    // Lets the tree view measure one row instead of all, which matters for files with many charts.
    // It holds as long as the rows stay equally high.
    lstPrimary_->setUniformRowHeights(true);
    lstPrimary_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstPrimary_->setAllColumnsShowFocus(true);
    rows_ = new ChartRowModel(model_, this);
    // Qt creates a new selection model here. Setting another model later would leave the
    // connections made in ConnectChartDBSignals on the old one.
    lstPrimary_->setModel(rows_);
    lstPrimary_->header()->setSectionsClickable(true);
    // Sorting is done by ChartDbModel after a header click, not by the view, so Qt's own sort
    // arrow stays off.
    lstPrimary_->header()->setSortIndicatorShown(false);

    PrimaryView_ = new ChartPreviewBox(this);
    PrimaryView_->setObjectName("PrimaryView");
    PrimaryView_->setFixedHeight(170);
    lstEvents_ = new QListWidget(this);
    lstEvents_->setObjectName("lstEvents");
    Memo_ = new QPlainTextEdit(this);
    Memo_->setObjectName("Memo");
    Memo_->setReadOnly(true);
    Memo_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto* lblComments = new QLabel("Life Events && Comments", this);
    lblComments->setTextFormat(Qt::PlainText);
    lblComments->setText("Life Events & Comments");
    auto* pnlSlider = new QSplitter(Qt::Vertical, this);
    pnlSlider->setObjectName("pnlSlider");
    pnlSlider->addWidget(lstEvents_);
    pnlSlider->addWidget(Memo_);
    pnlSlider->setChildrenCollapsible(false);
    lstEvents_->setMinimumHeight(kSmallestBox);
    Memo_->setMinimumHeight(kSmallestBox);
    // The splitter treats these as proportions of the height it really gets, so the events list
    // starts with about three eighths and the comment box with the rest.
    pnlSlider->setSizes({60, 100});

    TakeInOrder(make.PlaceInGrids(ChartDbCommandControls(), {}), btnOpenView_, ViewButton_,
                btnPrint_, SearchButton_, EditButton_, PurgeButton_, CopyButton_, btnExport_,
                CancelButton_, chkPreview_, chkDescending_, chkReverseNames_, btnComments_,
                btnEvents_, AllButton_, ClearButton_, FindButton_);

    LayOutChartDB(*lblComments, *pnlSlider);
    ConnectChartDBSignals();
    BuildMenus();
}

void ChartDB::LayOutChartDB(QLabel& lblComments, QSplitter& pnlSlider)
{
    // Layout: the file line on top, the list left, the panel right, the
    // sort and selection line at the bottom.
    auto* top = new QHBoxLayout;
    top->addWidget(FileName_, 2);
    top->addWidget(FileExt_);
    top->addWidget(FileButton_);
    top->addWidget(MRUButton_);
    top->addWidget(FileDesc_, 3);
    top->addWidget(new QLabel("Charts", this));
    top->addWidget(Records_);
    top->addWidget(new QLabel("Selected", this));
    top->addWidget(SelRecs_);

    auto* picPanelRight = new QWidget(this);
    picPanelRight->setObjectName("picPanelRight");
    picPanelRight->setFixedWidth(300);
    // Widgets added to this layout are moved by Qt from the window to the panel. The findChild
    // calls made later still find them, because they search all levels.
    auto* right = new QVBoxLayout(picPanelRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(PrimaryView_);
    right->addLayout(CommandRow({chkPreview_}, {}));
    right->addWidget(&lblComments);
    right->addWidget(&pnlSlider, 1);
    auto* actions = new QGridLayout;
    actions->addWidget(btnOpenView_, 0, 0);
    actions->addWidget(ViewButton_, 0, 1);
    actions->addWidget(EditButton_, 1, 0);
    actions->addWidget(CopyButton_, 1, 1);
    actions->addWidget(PurgeButton_, 2, 0);
    actions->addWidget(btnExport_, 2, 1);
    actions->addWidget(btnPrint_, 3, 0);
    actions->addWidget(SearchButton_, 3, 1);
    actions->addWidget(CancelButton_, 4, 1);
    right->addLayout(actions);

    auto* middle = new QHBoxLayout;
    // Only the list stretches; the right panel has a fixed width, so widening the window gives the
    // room to the list.
    middle->addWidget(lstPrimary_, 1);
    middle->addWidget(picPanelRight);

    auto* picPanelBottom = new QWidget(this);
    picPanelBottom->setObjectName("picPanelBottom");
    auto* bottom = new QGridLayout(picPanelBottom);
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->addWidget(chkDescending_, 0, 0, 1, 2);
    bottom->addWidget(chkReverseNames_, 0, 2, 1, 2);
    auto* lblCtrlMouse = new QLabel("Ctrl+Mouse for multi selections", this);
    lblCtrlMouse->setObjectName("lblCtrlMouse");
    bottom->addWidget(lblCtrlMouse, 0, 4);
    bottom->addWidget(AllButton_, 1, 0);
    bottom->addWidget(ClearButton_, 1, 1);
    bottom->addWidget(FindButton_, 1, 2);
    // The empty stretch in column 4 pushes the events and comments buttons to the right edge.
    bottom->setColumnStretch(4, 1);
    bottom->addWidget(btnEvents_, 1, 5);
    bottom->addWidget(btnComments_, 1, 6);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addWidget(picPanelBottom);
}

// What the list, the check boxes and the buttons do, and the event filters
// of the boxes whose clicks and keys the window handles itself.
void ChartDB::ConnectChartDBSignals()
{
    // Both signals are needed: the current row can move without the selection changing, and the
    // other way round. One click may therefore run ListClick twice, so it has to be repeatable.
    connect(lstPrimary_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListClick(); });
    connect(lstPrimary_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ListClick(); });
    connect(lstPrimary_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        // Qt counts header sections from 0 and the model counts columns from 1, so a click on the
        // first header passes 1.
        model_.HeaderClicked(section + 1);
        ApplyModel();
    });
    // The tables tie commands to controls by object name, so renaming a control means changing its
    // row too. run is copied into the lambda because row is a reference that ends with the loop
    // pass.
    for (const ChartDbClickRow& row : ChartDbCheckCommands())
        connect(findChild<QCheckBox*>(row.name), &QCheckBox::toggled, this,
                [this, run = row.run](bool on) { run(*this, on); });
    for (const ChartDbClickRow& row : ChartDbButtonCommands())
        connect(findChild<QPushButton*>(row.name), &QPushButton::clicked, this,
                [this, run = row.run](bool on) { run(*this, on); });
    connect(CancelButton_, &QPushButton::clicked, this, [this] {
        // Hidden and not closed: closeEvent does not run, so column widths and placement are not
        // stored here, and the next Launch shows the same window again.
        hide();
        CurrentChartWheelPreview().Unload();
    });
    connect(FileDesc_, &QLineEdit::editingFinished, this, [this] {
        // Qt can send editingFinished for Return and again when the focus leaves. Moving the
        // remembered text forward after the commit makes the second call compare with what was
        // just committed.
        model_.CommitFileDesc(FileDesc_->text().toStdString(), fileDescOnFocus_);
        fileDescOnFocus_ = TrimBlanks(FileDesc_->text().toStdString());
    });
    connect(EditButton_, &QPushButton::clicked, this, [this] {
        const int row = EditChartCommand(model_, Selection());
        lstPrimary_->setFocus();
        // A negative row means there is nothing to list again.
        if (row >= 0)
            Relist(row);
    });
    // Mouse events reach the viewport of a scrolling widget and key events the widget itself,
    // which is why the list is watched twice. The destructor removes these same four filters.
    Memo_->viewport()->installEventFilter(this);
    lstEvents_->viewport()->installEventFilter(this);
    lstPrimary_->viewport()->installEventFilter(this);
    lstPrimary_->installEventFilter(this);
    lstPrimary_->header()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(lstPrimary_->header(), &QHeaderView::customContextMenuRequested, this,
            [this] { ColumnSettings(); });
    connect(lstPrimary_, &QTreeView::doubleClicked, this, [this] { ViewCommand(false); });
    connect(MRUButton_, &QPushButton::clicked, this, [this] {
        FileButton_->setFocus();
        // The recent files can have changed since the menu was last filled, so the captions are
        // renewed before it opens.
        RebuildRecentChartFilesMenu();
        PopUp(mnuMRUList_, MRUButton_);
    });
    for (const ChartDbMenuButton& drop : ChartDbMenuButtons()) {
        auto* button = findChild<QPushButton*>(drop.name);
        connect(button, &QPushButton::clicked, this, [this, button, group = drop.group] {
            // All these buttons share the one menu mnuP_, so the button's own group has to be made
            // visible before the menu opens.
            ShowActionMenuGroup(group);
            PopUp(mnuP_, button);
        });
    }
}

void ChartDB::BuildMenus()
{
    mnuP_ = new QMenu("&Print", this);
    mnuP_->setObjectName("mnuP");
    // Group numbers in ChartDbActionMenu index this list directly and must lie from 0 to 3; a new
    // group needs a larger size here.
    groups_.assign(4, {});
    for (const ChartDbMenuRow& row : ChartDbActionMenu()) {
        QAction* action = row.separator ? mnuP_->addSeparator() : mnuP_->addAction(row.caption);
        action->setObjectName(row.name);
        if (row.run)
            connect(action, &QAction::triggered, this, [this, run = row.run] { run(*this); });
        if (row.checkable)
            action->setCheckable(true);
        groups_[static_cast<size_t>(row.group)].push_back(action);
    }
    // Looked up by the object names just given, so ChartDbActionMenu must keep rows with these two
    // names; the next lines use the result without a check.
    mnuSel1_ = mnuP_->findChild<QAction*>("mnuSel1");
    mnuSel2_ = mnuP_->findChild<QAction*>("mnuSel2");
    mnuSel1_->setChecked(true);

    mnuMRUList_ = new QMenu("&MRU List", this);
    mnuMRUList_->setObjectName("mnuMRUList");
    // The items are made once for the longest possible list. Later rebuilds only change captions
    // and visibility, so the number k bound to each item stays right.
    for (int k = 1; k <= kRecentChartFiles; ++k) {
        QAction* item = mnuMRUList_->addAction(QString::number(k));
        item->setObjectName(QString("MRUFile%1").arg(k));
        // "[Empty]" only rebuilds the menu.
        connect(item, &QAction::triggered, this, [this, k] {
            if (ProgramSettings.ChartsMRU.empty())
                RebuildRecentChartFilesMenu();
            else
                MRUFile_Click(k);
        });
        recentItems_.push_back(item);
    }
    mnuMRUList_->addSeparator()->setObjectName("Sep3");
    QAction* other = mnuMRUList_->addAction("&Other files...");
    other->setObjectName("MRUOther");
    connect(other, &QAction::triggered, this, [this] { ChooseChartDbFile(*this); });
    RebuildRecentChartFilesMenu();
}

void ChartDB::PopUp(QMenu* menu, QWidget* under)
{
    // The menu overlaps the button's last pixel row, leaving no gap: a button 24 high opens it at
    // y 23. popup returns at once, and the chosen action runs later through its signal.
    menu->popup(under->mapToGlobal(QPoint(0, under->height() - 1)));
}

void ChartDB::ShowActionMenuGroup(int group)
{
    for (size_t g = 0; g < groups_.size(); ++g)
        for (QAction* action : groups_[g])
            action->setVisible(static_cast<int>(g) == group);
}

void ChartDB::mnuSel_Click(int k)
{
    // Qt has already toggled the clicked item, so choosing the checked one again would leave
    // neither checked. Setting both gives exactly one for k of 1 or 2.
    mnuSel1_->setChecked(k == 1);
    mnuSel2_->setChecked(k == 2);
}

void ChartDB::ShowListRow(int row)
{
    // Scrolls only; selection and current row stay as they are.
    lstPrimary_->scrollTo(rows_->index(row, 0));
}

void ChartDB::FocusList()
{
    lstPrimary_->setFocus();
}

void ChartDB::RebuildRecentChartFilesMenu()
{
    const std::vector<std::string> captions = RecentChartFileCaptions();
    for (size_t i = 0; i < recentItems_.size(); ++i) {
        QAction* item = recentItems_[i];
        // With three captions, the first three items show and the others are hidden. A hidden item
        // falls back to its plain number, so no old file name stays behind.
        item->setVisible(i < captions.size());
        item->setText(i < captions.size() ? Q(captions[i]) : QString::number(i + 1));
        // Only the front entry carries a check mark, and none does while the list is empty, so the
        // placeholder is never checked. Setting it anew also undoes the toggle Qt makes when that
        // item is clicked.
        item->setCheckable(i == 0 && !ProgramSettings.ChartsMRU.empty());
        item->setChecked(item->isCheckable());
    }
}

void ChartDB::MRUFile_Click(int k)
{
    ChooseRecentChartDbFile(*this, k);
}

void ChartDB::EditComment()
{
    // A click in the comment box comes here as well through eventFilter, so the button's state
    // decides for both ways in.
    if (!btnComments_->isEnabled())
        return;
    std::string memo = Memo_->toPlainText().toStdString();
    // Taken before the command runs, because the listing may differ afterwards and Relist needs
    // the row that was current at the start.
    const ChartDbSelection selection = Selection();
    const bool relist = EditCommentCommand(model_, selection, memo);
    // The box is filled with the text after editing in either case; both branches below then end
    // in ListClick, which brings the rest of the window up to date.
    Memo_->setPlainText(Q(memo));
    if (relist)
        Relist(selection.Current);
    else
        ListClick();
}

// What happens depends on the purpose given to Launch: 0 opens the selected charts and 1 imports
// them, while with any other value nothing happens and the window stays open. viewFlag matters
// only for opening.
void ChartDB::ViewCommand(bool viewFlag)
{
    const ChartDbSelection selection = Selection();
    if (model_.LaunchPurpose == 0) {
        // The hourglass lasts to the end of this block, so it covers the opening of all selected
        // charts.
        const BusyPointer busy;
        hide();
        CurrentChartWheelPreview().Unload();
        OpenSelectedCharts(model_, selection, viewFlag);
    } else if (model_.LaunchPurpose == 1) {
        ImportSelectedCharts(model_, selection);
        hide();
    }
}

void ChartDB::ColumnSettings()
{
    // Widths the user dragged exist only in the view, so they are copied to the model first; the
    // dialog then starts from what is on screen. Model columns count from 1, view columns from 0.
    for (int i = 1; i <= model_.Columns.Count(); ++i)
        model_.Columns.Column(i).Width = lstPrimary_->columnWidth(i - 1);
    // The dialog works on a copy, so cancelling leaves the model's layout as it was.
    ListColumnLayout columns = model_.Columns;
    if (!CurrentChartDbServices().ChooseColumns(columns))
        return;
    model_.Columns = columns;
    // The headers must be rebuilt before Relist, since the table takes its column count from them
    // and ApplyModel its widths.
    model_.Headers = SetupChartListColumns("ChartDB", model_.Columns, 1.0);
    SaveListColumns("ChartDB", model_.Columns);
    Relist(0);
}

bool ChartDB::AllChartsChecked() const
{
    return mnuSel2_ && mnuSel2_->isChecked();
}

bool ChartDB::SelectedChartsOnly() const
{
    return mnuSel1_->isChecked();
}

void ChartDB::ShowMergeCharts(const std::string& path)
{
    ShowMergeChartsWindow(this, path);
}

ChartDbSelection ChartDB::Selection() const
{
    ChartDbSelection selection;
    // Qt promises no order for the selected rows, so they are sorted into list order: rows picked
    // as 7, 2, 5 come out as 2, 5, 7. The current row is kept apart, need not be among them, and
    // is -1 when there is none.
    for (const QModelIndex& index : lstPrimary_->selectionModel()->selectedRows())
        selection.Rows.push_back(index.row());
    std::sort(selection.Rows.begin(), selection.Rows.end());
    const QModelIndex current = lstPrimary_->selectionModel()->currentIndex();
    selection.Current = current.isValid() ? current.row() : -1;
    return selection;
}

bool ChartDB::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Memo_->viewport() && event->type() == QEvent::MouseButtonRelease) {
        EditComment();
        // The release is swallowed, so the box does not handle it after the editor has closed.
        return true;
    }
    if (watched == lstEvents_->viewport() && event->type() == QEvent::MouseButtonPress) {
        if (btnEvents_->isEnabled()) {
            EditEventsCommand(model_);
            ListClick();
        }
        // Swallowed even while the button is disabled, so a click never selects a line in the
        // events list.
        return true;
    }
    if (watched == lstPrimary_->viewport()) {
        // The cast is made before the event's type is known; mouse may be read only behind a test
        // for a mouse event, as the conditions below do.
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (event->type() == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
            // The press still goes on to the view, which makes its usual click selection; only the
            // dragging that follows is taken over.
            dragSelecting_ = true;
        } else if (event->type() == QEvent::MouseButtonRelease) {
            // Any button's release ends the drag. The test of the held buttons in the next branch
            // covers a release that never arrived here.
            dragSelecting_ = false;
        } else if (event->type() == QEvent::MouseMove && dragSelecting_ &&
                   (mouse->buttons() & Qt::LeftButton)) {
            // Rows passed over are added to the selection, none removed.
            const QModelIndex index = lstPrimary_->indexAt(mouse->position().toPoint());
            if (index.isValid())
                lstPrimary_->selectionModel()->select(index, QItemSelectionModel::Select |
                                                                 QItemSelectionModel::Rows);
            // The view must not see the move, because its own drag selection would replace the
            // rows gathered so far.
            return true;
        }
    }
    if (watched == lstPrimary_ && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            // Without a current row Enter opens nothing, but the key is still used up.
            if (lstPrimary_->selectionModel()->currentIndex().isValid())
                ViewCommand(false);
            return true;
        }
        // Ctrl+F1 to Ctrl+F5 become the numbers 0 to 4, so Ctrl+F3 passes 2. This relies on Qt's
        // function key codes being consecutive.
        if ((key->modifiers() & Qt::ControlModifier) && key->key() >= Qt::Key_F1 &&
            key->key() <= Qt::Key_F5) {
            {
                // The inner block gives the normal pointer back before the window is refreshed.
                const BusyPointer busy;
                MultiChartEdit(model_, Selection(), 0, key->key() - Qt::Key_F1);
            }
            ListClick();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ChartDB::ApplyModel()
{
    // Comes first, because the measuring and the row indexes below read from the table. It also
    // clears the selection, which is set again further down.
    rows_->Reset();
    // The stored widths are 96-dpi pixels made for a smaller face: a column
    // narrower than its header or its texts (of the first rows) takes what
    // they need, up to kWidestFittedColumn; a wider one keeps its width.
    const QFontMetrics metrics(lstPrimary_->font());
    const int margin = 2 * lstPrimary_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 8;
    // Limits the measuring, so a file with thousands of charts lists as fast as one with 200; a
    // longer text further down is simply cut off in its column.
    const int rows = std::min(rows_->rowCount({}), kFittedRows);
    for (size_t i = 0; i < model_.Headers.size(); ++i) {
        const int column = static_cast<int>(i);
        int needed = lstPrimary_->header()->sectionSizeHint(column);
        for (int row = 0; row < rows; ++row)
            needed = std::max(
                needed,
                metrics.horizontalAdvance(rows_->index(row, column).data().toString()) + margin);
        // A stored width of 60 grows to 130 when 130 is needed, but only to 400 when 520 is
        // needed; a stored 450 stays 450 although the texts need 100.
        lstPrimary_->setColumnWidth(
            column, std::max(model_.Headers[i].Width, std::min(needed, kWidestFittedColumn)));
    }
    FileName_->setText(Q(TrimTrailingBlanks(model_.FileName)));
    FileExt_->setText(Q(TrimTrailingBlanks(model_.FileExt)));
    // setText does not send editingFinished, so filling the line commits nothing. The text
    // remembered next is what a later edit is compared with.
    FileDesc_->setText(Q(model_.FileDesc));
    fileDescOnFocus_ = TrimBlanks(model_.FileDesc);
    Records_->setText(Q(model_.Records));
    // Positions count from 1, so 0 gives -1 here and no row is selected.
    const std::int32_t position = model_.Listing.SelectedPosition - 1; // a row from 0
    {
        // Setting the current row would otherwise run ListClick through both connected signals; it
        // is called once at the end instead.
        const QSignalBlocker quiet(lstPrimary_->selectionModel());
        if (position >= 0 && position < rows_->rowCount({})) {
            const QModelIndex index = rows_->index(position, 0);
            lstPrimary_->selectionModel()->setCurrentIndex(
                index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
            lstPrimary_->scrollTo(index);
        }
    }
    ListClick();
}

void ChartDB::ListClick()
{
    // Methods that change many rows or rebuild the listing clear this flag, so the signals sent in
    // between do no work; they call ListClick themselves when done.
    if (!model_.ListClickEnabled)
        return;
    QItemSelectionModel* selection = lstPrimary_->selectionModel();
    const QModelIndex current = selection->currentIndex();
    const int selected = static_cast<int>(selection->selectedRows().size());
    // The model works out preview, counts and enabled commands from the current row, or -1, and
    // the number of selected rows. The rest of this method only copies those results to the
    // widgets.
    model_.Click(current.isValid() ? current.row() : -1, selected);
    // Click can change the listing itself. The view must then be told, or it would go on asking
    // for the old number of rows.
    if (static_cast<int>(model_.Listing.Rows.size()) != rows_->Count())
        rows_->Reset();
    PrimaryView_->SetLines(model_.Preview.Lines);
    // While the preview is marked as cleared, comment box and events list keep what they show.
    if (!model_.Preview.Cleared) {
        Memo_->setPlainText(Q(model_.Preview.Comment));
        lstEvents_->clear();
        for (const std::string& line : model_.Preview.Events)
            lstEvents_->addItem(Q(line));
    }
    SelRecs_->setText(Q(model_.SelRecs));
    Records_->setText(Q(model_.Records));
    FileDesc_->setText(Q(model_.FileDesc));
    const ChartDbControls& c = model_.Controls;
    for (QPushButton* b : {ViewButton_, CopyButton_, PurgeButton_, btnExport_})
        b->setEnabled(c.View);
    EditButton_->setEnabled(c.Edit);
    btnOpenView_->setEnabled(c.Edit);
    Memo_->setEnabled(c.Comments);
    btnComments_->setEnabled(c.Comments);
    // The list itself stays enabled and only its text takes the disabled colour, so it can still
    // be scrolled. Whether a click opens the editor is decided by btnEvents_ in eventFilter.
    QPalette events = lstEvents_->palette();
    events.setColor(
        QPalette::Text,
        palette().color(c.Events ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    lstEvents_->setPalette(events);
    btnEvents_->setEnabled(c.Events);
    FileDesc_->setEnabled(c.FileDesc);
}

void ChartDB::SelectRows(const std::vector<int>& rows, int current)
{
    // Each select call below would otherwise run a full ListClick; with the flag off, the work is
    // done once at the end.
    model_.ListClickEnabled = false;
    QItemSelectionModel* selection = lstPrimary_->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(rows_->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // NoUpdate moves the current row without touching the selection just made. A negative current
    // leaves the current row where it was.
    if (current >= 0)
        selection->setCurrentIndex(rows_->index(current, 0), QItemSelectionModel::NoUpdate);
    // Must be on again before the call below, which would otherwise return at once.
    model_.ListClickEnabled = true;
    ListClick();
}

int ChartDB::RowOfRecord(std::int32_t n) const
{
    return model_.RowOfRecord(n);
}

void ChartDB::SetAllSelected(bool selected)
{
    // Same pattern as SelectRows: signals are ignored during the change and handled by one
    // ListClick.
    model_.ListClickEnabled = false;
    if (selected)
        lstPrimary_->selectAll();
    else
        lstPrimary_->clearSelection();
    model_.ListClickEnabled = true;
    ListClick();
}

void ChartDB::Relist(std::int32_t position)
{
    // While the model rebuilds its rows the table still has the old count, so no click may be
    // handled. The flag goes back on before ApplyModel, which ends in a ListClick.
    model_.ListClickEnabled = false;
    model_.List(position);
    model_.ListClickEnabled = true;
    ApplyModel();
}

// The first call loads settings and charts; later calls reuse the window and only adapt it to the
// purpose. Either way it ends shown, in front and refreshed.
void ChartDB::Launch(int purpose)
{
    if (!loaded_) {
        loaded_ = true;
        // The default size comes first, so that a stored placement can override it.
        resize(900, 620);
        RestoreWindowPlacement(*this, "ChartDB");
        model_.Load();
        // setChecked sends toggled just as a user's click does; the flag lets the model tell these
        // settings apart from real clicks.
        model_.InitialisingControls = true;
        chkPreview_->setChecked(model_.Settings.Preview);
        chkReverseNames_->setChecked(model_.Settings.NameOrder == kNameOrderSurnameFirst);
        chkDescending_->setChecked(model_.Settings.SortOrder != 0);
        model_.InitialisingControls = false;
        if (!ProgramSettings.ChartsMRU.empty())
            model_.CurrFileSelected = ProgramSettings.ChartsMRU.front();
        // Cleared before the listing below, so that Activate at the end does not list the same
        // file again.
        ChartListingStale = false;
        Relist(0);
    }
    // A purpose without an entry leaves the buttons as the previous launch set them.
    if (const std::optional<ChartDbViewButton> view = ChartDbViewButtonFor(purpose)) {
        ViewButton_->setText(view->text);
        ViewButton_->setToolTip(view->toolTip);
        ViewButton_->setFixedHeight(view->height);
        btnOpenView_->setVisible(view->openAndExportShown);
        btnExport_->setVisible(view->openAndExportShown);
    }
    model_.LaunchPurpose = purpose;
    show();
    raise();
    activateWindow();
    Activate();
}

void ChartDB::Activate()
{
    // The comment editor's write-back runs its own list click.
    if (model_.EditingComment)
        return;
    if (ChartListingStale) {
        // Another window changed the current chart file or made another
        // file current.
        model_.FileName = ProgramSettings.ChartFileName;
        model_.FileExt = ProgramSettings.ChartFileExt;
        Relist(0);
    } else {
        ListClick();
    }
    // With the focus on the list, Enter and Ctrl+F1 to F5 work at once, since eventFilter looks
    // for these keys there.
    lstPrimary_->setFocus();
}

void ChartDB::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        hide();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChartDB::closeEvent(QCloseEvent* event)
{
    // The view's widths include what the user dragged and what ApplyModel widened, so a column
    // grown to fit is stored at its grown width.
    for (int i = 1; i <= model_.Columns.Count(); ++i)
        model_.Columns.Column(i).Width = lstPrimary_->columnWidth(i - 1);
    SaveListColumns("ChartDB", model_.Columns);
    StoreWindowPlacement(*this, "ChartDB");
    WriteChartDbPreview(chkPreview_->isChecked());
    CurrentChartWheelPreview().Unload();
    QWidget::closeEvent(event);
}

namespace {
ChartDB* theWindow = nullptr;
} // namespace

ChartDB& TheChartDB()
{
    // Created on first use and then shared by all callers; closing only hides it, so the listing
    // and selection survive until the next launch.
    if (!theWindow)
        theWindow = new ChartDB;
    return *theWindow;
}

void LaunchChartDB(int purpose)
{
    TheChartDB().Launch(purpose);
}

void ShowSavedChartInChartDB(const std::string& path, std::int32_t n)
{
    // The file has to be made current before Launch, which lists the current file.
    MakeSavedChartFileCurrent(path);
    ChartDB& window = TheChartDB();
    window.Launch(0);
    // A negative row means record n is not in the listing; the window then stays as Launch left
    // it.
    if (const int row = window.RowOfRecord(n); row >= 0)
        window.SelectRows({row}, row);
}

ZN_PROGRAM_STATE_RESET(kResetUi + 20, ChartDBWindow, [] {
    // Deleting a null pointer does nothing, so this is fine when the window was never opened.
    // Clearing the pointer makes the next TheChartDB call build a new window that loads again.
    delete theWindow;
    theWindow = nullptr;
});

} // namespace zn
