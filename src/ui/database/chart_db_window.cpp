#include "ui/database/chart_db_window.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QCloseEvent>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QTreeView>
#include <QVBoxLayout>

#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_listing.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 430;
// Neither the events list nor the comment box is dragged below this height.
constexpr int kSmallestBox = 20;

} // namespace

// The rows of the listing, one per listed chart: no widget item per row.
class ChartRowModel : public QAbstractTableModel {
  public:
    explicit ChartRowModel(ChartDbModel& model, QObject* parent)
        : QAbstractTableModel(parent), model_(model)
    {
    }
    void Reset()
    {
        beginResetModel();
        endResetModel();
    }
    int rowCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(model_.Listing.Rows.size());
    }
    int columnCount(const QModelIndex& parent) const override
    {
        return parent.isValid() ? 0 : static_cast<int>(model_.Headers.size());
    }
    QVariant data(const QModelIndex& index, int role) const override
    {
        if (role != Qt::DisplayRole || !index.isValid())
            return {};
        const auto& row = model_.Listing.Rows.at(static_cast<size_t>(index.row()));
        const auto column = static_cast<size_t>(index.column());
        return column < row.size() ? Q(row[column]) : QVariant();
    }
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
            section >= static_cast<int>(model_.Headers.size()))
            return {};
        if (section == 0 && !model_.Listing.FirstHeader.empty())
            return Q(model_.Listing.FirstHeader);
        return Q(model_.Headers[static_cast<size_t>(section)].Text);
    }

  private:
    ChartDbModel& model_;
};

// The preview text: each line printed below the last in its own font.
class ChartPreviewBox : public QWidget {
  public:
    using QWidget::QWidget;
    void SetLines(std::vector<ChartPreviewLine> lines)
    {
        lines_ = std::move(lines);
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
            QFont font = this->font();
            font.setPointSizeF(line.Size);
            font.setBold(line.Bold);
            font.setItalic(line.Italic);
            painter.setFont(font);
            const QFontMetrics metrics(font);
            painter.drawText(4, y + metrics.ascent(), Q(line.Text));
            y += metrics.lineSpacing();
        }
    }

  private:
    std::vector<ChartPreviewLine> lines_;
};

ChartDB::ChartDB(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("ChartDB");
    setWindowTitle("Chart Database");
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    Build();
}

ChartDB::~ChartDB() = default;

void ChartDB::Build()
{
    auto button = [this](const char* name, const char* caption, const char* tip) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        b->setToolTip(tip);
        return b;
    };
    auto box = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(name);
        e->setReadOnly(readOnly);
        return e;
    };
    FileName_ = box("FileName", true);
    FileExt_ = box("FileExt", true);
    FileExt_->setMaximumWidth(70);
    FileDesc_ = box("FileDesc", false);
    Records_ = box("Records", true);
    SelRecs_ = box("SelRecs", true);
    Records_->setMaximumWidth(60);
    SelRecs_->setMaximumWidth(60);
    FileButton_ = button("FileButton", "&File...", "Select a different file");
    MRUButton_ = button("MRUButton", "\u25BE", "Recently used files");
    MRUButton_->setMaximumWidth(24);

    lstPrimary_ = new QTreeView(this);
    lstPrimary_->setObjectName("lstPrimary");
    lstPrimary_->setRootIsDecorated(false);
    lstPrimary_->setUniformRowHeights(true);
    lstPrimary_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstPrimary_->setAllColumnsShowFocus(true);
    rows_ = new ChartRowModel(model_, this);
    lstPrimary_->setModel(rows_);
    lstPrimary_->header()->setSectionsClickable(true);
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
    pnlSlider->setSizes({60, 100});

    btnOpenView_ = button("btnOpenView", "Open+&View", "Open chart and view in a wheel");
    ViewButton_ = button("ViewButton", "&Open...", "Calculate selected chart/s");
    btnPrint_ = button("btnPrint", "&Print Details...", "Send chart details to printer");
    SearchButton_ = button("SearchButton", "&Search All Files...", "Search all chart files");
    EditButton_ = button("EditButton", "&Edit...", "Edit chart details before opening");
    PurgeButton_ =
        button("PurgeButton", "&Delete...", "Delete selected charts or duplicate charts");
    CopyButton_ = button("CopyButton", "&Copy...", "Copy selected chart into another chart file");
    btnExport_ =
        button("btnExport", "Se&nd/Add...", "Email, export or add chart/s to birthday reminders");
    CancelButton_ = button("CancelButton", "&Cancel", "Exit without saving");
    chkPreview_ = new QCheckBox("&Preview", this);
    chkPreview_->setObjectName("chkPreview");
    chkDescending_ = new QCheckBox("Descending Sort Order", this);
    chkDescending_->setObjectName("chkDescending");
    chkDescending_->setToolTip("Put first chart last");
    chkReverseNames_ = new QCheckBox("Reverse Chart Names", this);
    chkReverseNames_->setObjectName("chkReverseNames");
    chkReverseNames_->setToolTip("List chart names as Lastname, Firstname");
    btnComments_ = button("btnComments", "Edit C&omments...", "Edit chart comments");
    btnEvents_ = button("btnEvents", "Edit E&vents...", "Edit life events relating to this chart");
    AllButton_ = button("AllButton", "&All", "Select all items");
    ClearButton_ = button("ClearButton", "&Clear", "Clear selections");
    FindButton_ = button("FindButton", "F&ind...", "Show Find Charts dialog");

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
    auto* right = new QVBoxLayout(picPanelRight);
    right->setContentsMargins(0, 0, 0, 0);
    auto* previewRow = new QHBoxLayout;
    previewRow->addWidget(chkPreview_);
    previewRow->addStretch();
    right->addWidget(PrimaryView_);
    right->addLayout(previewRow);
    right->addWidget(lblComments);
    right->addWidget(pnlSlider, 1);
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
    bottom->setColumnStretch(4, 1);
    bottom->addWidget(btnEvents_, 1, 5);
    bottom->addWidget(btnComments_, 1, 6);

    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addLayout(middle, 1);
    all->addWidget(picPanelBottom);

    connect(lstPrimary_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ListClick(); });
    connect(lstPrimary_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this] { ListClick(); });
    connect(lstPrimary_->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        model_.HeaderClicked(section + 1);
        ApplyModel();
    });
    connect(chkDescending_, &QCheckBox::toggled, this, [this](bool on) {
        if (model_.InitialisingControls)
            return;
        model_.SetSortOrder(on ? kSortDescending : 0);
        ApplyModel();
    });
    connect(chkReverseNames_, &QCheckBox::toggled, this, [this](bool on) {
        if (model_.InitialisingControls)
            return;
        model_.SetNameOrder(on ? kNameOrderSurnameFirst : 1);
        ApplyModel();
    });
    connect(chkPreview_, &QCheckBox::toggled, this, [this](bool on) {
        model_.Settings.Preview = on;
        if (model_.InitialisingControls)
            return;
        if (on)
            ListClick();
        else
            CurrentChartWheelPreview().Unload();
    });
    connect(AllButton_, &QPushButton::clicked, this, [this] { SetAllSelected(true); });
    connect(ClearButton_, &QPushButton::clicked, this, [this] { SetAllSelected(false); });
    connect(CancelButton_, &QPushButton::clicked, this, [this] {
        hide();
        CurrentChartWheelPreview().Unload();
    });
    connect(FileDesc_, &QLineEdit::editingFinished, this, [this] {
        model_.CommitFileDesc(FileDesc_->text().toStdString(), fileDescOnFocus_);
        fileDescOnFocus_ = TrimBlanks(FileDesc_->text().toStdString());
    });
    const std::pair<QPushButton*, const char*> later[] = {
        {btnOpenView_, "Opening charts"},          {ViewButton_, "Opening charts"},
        {btnPrint_, "Printing the chart listing"}, {SearchButton_, "Searching all chart files"},
        {EditButton_, "Editing a chart"},          {PurgeButton_, "Deleting charts"},
        {CopyButton_, "Copying charts"},           {btnExport_, "Sending and exporting charts"},
        {btnComments_, "Editing comments"},        {btnEvents_, "Editing life events"},
        {FindButton_, "Finding charts"},           {FileButton_, "Choosing another chart file"},
        {MRUButton_, "The recently used files"},
    };
    for (const auto& [b, what] : later)
        connect(b, &QPushButton::clicked, this, [this, w = std::string(what)] { NotBuiltYet(w); });
}

void ChartDB::NotBuiltYet(const std::string& what)
{
    ShowMessage(what + " from the chart database is not built yet.", msg::Information, "Zenthra");
}

void ChartDB::ApplyModel()
{
    rows_->Reset();
    for (size_t i = 0; i < model_.Headers.size(); ++i)
        lstPrimary_->setColumnWidth(static_cast<int>(i), model_.Headers[i].Width);
    FileName_->setText(Q(TrimTrailingBlanks(model_.FileName)));
    FileExt_->setText(Q(TrimTrailingBlanks(model_.FileExt)));
    FileDesc_->setText(Q(model_.FileDesc));
    fileDescOnFocus_ = TrimBlanks(model_.FileDesc);
    Records_->setText(Q(model_.Records));
    const std::int32_t position = model_.Listing.SelectedPosition;
    {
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
    if (!model_.ListClickEnabled)
        return;
    QItemSelectionModel* selection = lstPrimary_->selectionModel();
    const QModelIndex current = selection->currentIndex();
    const int selected = static_cast<int>(selection->selectedRows().size());
    model_.Click(current.isValid() ? current.row() : -1, selected);
    if (model_.Listing.Rows.empty() && rows_->rowCount({}) != 0)
        rows_->Reset();
    PrimaryView_->SetLines(model_.Preview.Lines);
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
    model_.ListClickEnabled = false;
    QItemSelectionModel* selection = lstPrimary_->selectionModel();
    selection->clearSelection();
    for (int row : rows)
        selection->select(rows_->index(row, 0),
                          QItemSelectionModel::Select | QItemSelectionModel::Rows);
    if (current >= 0)
        selection->setCurrentIndex(rows_->index(current, 0), QItemSelectionModel::NoUpdate);
    model_.ListClickEnabled = true;
    ListClick();
}

int ChartDB::RowOfRecord(std::int32_t n) const
{
    for (int row = 0; row < static_cast<int>(model_.Listing.Rows.size()); ++row)
        if (model_.RecordOfRow(row) == n)
            return row;
    return -1;
}

void ChartDB::SetAllSelected(bool selected)
{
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
    model_.ListClickEnabled = false;
    model_.List(position);
    model_.ListClickEnabled = true;
    ApplyModel();
}

void ChartDB::Launch(int purpose)
{
    if (!loaded_) {
        loaded_ = true;
        resize(900, 620);
        RestoreWindowPlacement(*this, "ChartDB");
        model_.Load();
        model_.InitialisingControls = true;
        chkPreview_->setChecked(model_.Settings.Preview);
        chkReverseNames_->setChecked(model_.Settings.NameOrder == kNameOrderSurnameFirst);
        chkDescending_->setChecked(model_.Settings.SortOrder != 0);
        model_.InitialisingControls = false;
        ChartListingStale = false;
        Relist(0);
    }
    if (purpose == 0) {
        ViewButton_->setText("&Open...");
        ViewButton_->setToolTip("Calculate selected chart/s");
        ViewButton_->setFixedHeight(25);
        btnOpenView_->show();
        btnExport_->show();
    } else if (purpose == 1) {
        ViewButton_->setText("&Import");
        ViewButton_->setToolTip("Import chart information to Client List");
        ViewButton_->setFixedHeight(35);
        btnOpenView_->hide();
        btnExport_->hide();
    }
    model_.LaunchPurpose = purpose;
    show();
    raise();
    activateWindow();
    Activate();
}

void ChartDB::Activate()
{
    if (ChartListingStale) {
        // Another window changed the current chart file or made another
        // file current.
        model_.FileName = ProgramSettings.ChartFileName;
        model_.FileExt = ProgramSettings.ChartFileExt;
        Relist(0);
    } else {
        ListClick();
    }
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
    const std::filesystem::path file(path);
    ProgramSettings.ChartFileName = file.stem().string();
    ProgramSettings.ChartFileExt = file.extension().string();
    ProgramSettings.IsOstrelFile = LowerCaseAscii(file.extension().string()) == ".ost";
    FolderPaths[fpCharts] = WithTrailingSlash(file.parent_path().string());
    ChartListingStale = true;
    ChartDB& window = TheChartDB();
    window.Launch(0);
    if (const int row = window.RowOfRecord(n); row >= 0)
        window.SelectRows({row}, row);
}

ZN_PROGRAM_STATE_RESET(kResetUi + 20, ChartDBWindow, [] {
    delete theWindow;
    theWindow = nullptr;
});

} // namespace zn
