// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/eclipses/eclipse_find_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <functional>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/eclipses/eclipse_columns.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "data/tasks/task_list.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/qt_text.h"
#include "platform/clipboard.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/common/form_services.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/resource_texts.h"
#include "ui/common/window_placement.h"
#include "ui/eclipses/eclipse_columns_dialog.h"
#include "ui/eclipses/eclipse_find_controls.h"
#include "ui/print/print_wait_dialog.h"

namespace zn {

namespace {

// Shows the window for finding eclipses: it builds the controls, copies the form between them and
// the session, runs the search and paints the result. The picture widgets pass paint, mouse and
// key events to the window, which changes the shared state and then asks for a repaint. A search
// runs inside the button's handler while events are still processed, so searching, quitting and
// closing first test searching_. After a search the columns are fitted before the bounds are
// worked out, since the bounds follow from the widths. While code sets controls, updating_ keeps
// the sort and style handlers from acting as if the user had clicked.
constexpr const char* kFormName = "EclFind";
constexpr const char* kSearchTitle = "Eclipse Search";
constexpr int kMinWidth = 893;
constexpr int kMinHeight = 572;

// The window deletes itself on closing, and QPointer then turns null by itself, so the next
// request builds a new window instead of using a dead pointer.
QPointer<EclFind>& Instance()
{
    static QPointer<EclFind> window;
    return window;
}

} // namespace

// A picture the window paints itself, each through its own member.
class EclFind::Picture : public QWidget {
  public:
    Picture(EclFind& owner, const char* name, void (EclFind::*paint)(QPainter&))
        : QWidget(&owner), owner_(owner), paint_(paint)
    {
        setObjectName(name);
        // Qt does not clear the background for such a widget, so the paint member must fill the
        // whole rectangle itself, or old pixels stay.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        (owner_.*paint_)(p);
    }

    EclFind& owner_;

  private:
    void (EclFind::*paint_)(QPainter&);
};

// The column header: captions, borders that can be dragged, the drag line.
class EclFind::HeaderPicture : public Picture {
  public:
    explicit HeaderPicture(EclFind& owner)
        : Picture(owner, "EclipsePicHeader", &EclFind::PaintHeader)
    {
        // Without tracking, Qt sends moves only while a button is down, and HeaderMouseMove could
        // not change the cursor over a border.
        setMouseTracking(true);
    }

  protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        pressX_ = static_cast<int>(e->position().x());
        owner_.HeaderMouseDown(pressX_, e->button() == Qt::LeftButton,
                               e->button() == Qt::RightButton);
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        owner_.HeaderMouseMove(static_cast<int>(e->position().x()),
                               (e->buttons() & Qt::LeftButton) != 0);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Read before HeaderMouseUp, which clears the flag. Otherwise dropping a border would also
        // count as a click and sort by that column.
        const bool dragging = owner_.borderDragging_;
        owner_.HeaderMouseUp();
        if (!dragging && e->button() == Qt::LeftButton)
            owner_.HeaderClick();
    }

  private:
    int pressX_ = 0;
};

// The rows of the report.
class EclFind::ReportPicture : public Picture {
  public:
    explicit ReportPicture(EclFind& owner)
        : Picture(owner, "EclipseReportBox", &EclFind::PaintReport)
    {
        // The box needs the keyboard focus for the arrow keys to reach keyPressEvent.
        setFocusPolicy(Qt::StrongFocus);
    }

  protected:
    // The rows that fit follow the box's own height, which the layout may
    // settle after the window's resize has been handled.
    void resizeEvent(QResizeEvent* e) override
    {
        QWidget::resizeEvent(e);
        // While the window is being built the constructor does this once at its end, and a
        // minimized window has no useful height to measure.
        if (!owner_.updating_ && !owner_.isMinimized())
            owner_.UpdateLayoutMetrics();
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        setFocus();
        owner_.ReportMouseDown(static_cast<int>(e->position().y()), e->button() == Qt::LeftButton,
                               e->modifiers());
    }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        owner_.ReportMouseMove(static_cast<int>(e->position().y()),
                               (e->buttons() & Qt::LeftButton) != 0);
    }
    void mouseReleaseEvent(QMouseEvent*) override { owner_.ReportMouseUp(); }
    // The first press of the double click has already gone through ReportMouseDown, so the charts
    // are made from the selection it left.
    void mouseDoubleClickEvent(QMouseEvent*) override { owner_.btnChart_Click(); }
    void keyPressEvent(QKeyEvent* e) override
    {
        // Other keys go to the base class, which lets them travel on to the window, where Escape
        // is handled.
        if (e->key() == Qt::Key_Up || e->key() == Qt::Key_Down)
            owner_.ReportKey(e->key());
        else
            QWidget::keyPressEvent(e);
    }
    void wheelEvent(QWheelEvent* e) override
    {
        // Qt reports 120 units for a usual wheel notch and finer wheels send less at a time, which
        // is why the accumulator outlives the single event.
        const int notches = wheel_.Notches(e->angleDelta().y());
        QScrollBar& bar = *owner_.RepScroll;
        // Moving the bar is enough: its valueChanged handler stores the scroll value and repaints
        // the rows.
        bar.setValue(WheelScrollValue(bar.value(), bar.minimum(), bar.maximum(), notches));
        e->accept();
    }

  private:
    WheelAccumulator wheel_;
};

EclFind::EclFind(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kFormName);
    setWindowTitle("Find Eclipses");
    setAttribute(Qt::WA_DeleteOnClose);
    // Loading the form sets check boxes, fills the sort list and resizes the window. The flag
    // keeps those signals from writing settings back or laying out a window that is half built.
    updating_ = true;
    BuildControls();
    LoadForm();
    updating_ = false;
    UpdateLayoutMetrics();
    UpdateOutputButtons();
    UpdateChartButton();
}

EclFind::~EclFind()
{
    // A normal close has already unloaded the window. This covers a window that is deleted without
    // being closed, so that its settings are still saved.
    if (!unloaded_)
        Unload();
}

void EclFind::BuildControls()
{
    // Qt's default tab order follows the order in which controls are created, so moving these
    // calls also changes how Tab walks through the window. Connecting comes last because it needs
    // the finished controls.
    QGroupBox* dates = BuildDateBox();
    QGroupBox* types = BuildTypeBox();
    QGroupBox* aspects = BuildAspectBox();
    QWidget* commands = BuildCommandColumn();
    BuildReportArea();
    LayOutControls(dates, types, aspects, commands);
    ConnectControls();
}

QGroupBox* EclFind::BuildDateBox()
{
    auto* dates = new QGroupBox("Search Date Range", this);
    auto* grid = new QGridLayout(dates);
    const PlacedControls placed = ControlBuilder(dates).Place(*grid, kEclipseDateCells);
    txtDate[0] = placed.Get<QLineEdit>("txtDate0");
    txtDate[1] = placed.Get<QLineEdit>("txtDate1");
    // QLineEdit has no signal for gaining the focus, so eventFilter watches for it.
    for (QLineEdit* box : txtDate)
        box->installEventFilter(this);
    return dates;
}

QGroupBox* EclFind::BuildTypeBox()
{
    auto* types = new QGroupBox("Eclipse Types", this);
    auto* grid = new QGridLayout(types);
    const PlacedControls placed = ControlBuilder(types).Place(*grid, kEclipseTypeCells);
    chkAllSolar = placed.Get<QCheckBox>("chkAllSolar");
    chkAllLunar = placed.Get<QCheckBox>("chkAllLunar");
    lstSolOptions = placed.Get<QListWidget>("lstSolOptions");
    lstLunOptions = placed.Get<QListWidget>("lstLunOptions");
    for (QListWidget* list : {lstSolOptions, lstLunOptions}) {
        // In this mode a plain click switches one kind on or off without touching the others.
        list->setSelectionMode(QAbstractItemView::MultiSelection);
        list->setMaximumHeight(kEclipseKindListHeight);
    }
    // Row i of a list stands for flag i of the form in WriteFormToControls and ReadForm, so the
    // order of the texts must match the order of the flags.
    for (const std::string& t : SolarKindTexts())
        lstSolOptions->addItem(Q(t));
    for (const std::string& t : LunarKindTexts())
        lstLunOptions->addItem(Q(t));
    chkAllSaros = new QCheckBox("All S&aros Numbers", types);
    // Controls named in a form table are found with findChild by their object name, which is why
    // controls made by hand are named too.
    chkAllSaros->setObjectName("chkAllSaros");
    lblSaros = new QLabel("Saros", types);
    txtSaros = new QLineEdit(types);
    txtSaros->setObjectName("txtSaros");
    txtSaros->setMaximumWidth(kEclipseSarosWidth);
    txtSaros->installEventFilter(this);
    UpDownUp = new QToolButton(types);
    UpDownUp->setArrowType(Qt::UpArrow);
    UpDownDown = new QToolButton(types);
    UpDownDown->setArrowType(Qt::DownArrow);
    auto* sarosRow = new QHBoxLayout;
    sarosRow->addWidget(chkAllSaros);
    sarosRow->addStretch();
    sarosRow->addWidget(lblSaros);
    sarosRow->addWidget(txtSaros);
    sarosRow->addWidget(UpDownDown);
    sarosRow->addWidget(UpDownUp);
    // The row spans both columns of grid row 2, which the cell table must therefore leave free.
    grid->addLayout(sarosRow, 2, 0, 1, 2);
    return types;
}

QGroupBox* EclFind::BuildAspectBox()
{
    auto* aspects = new QGroupBox("Eclipse Aspects", this);
    auto* grid = new QGridLayout(aspects);
    const PlacedControls placed = ControlBuilder(aspects).Place(*grid, kEclipseAspectCells);
    chkUseFixed = placed.Get<QCheckBox>("chkUseFixed");
    txtFixedPos = placed.Get<QLineEdit>("txtFixedPos");
    chkUseRadix = placed.Get<QCheckBox>("chkUseRadix");
    cmbCharts = placed.Get<QComboBox>("cmbCharts");
    txtAspects = placed.Get<QLineEdit>("txtAspects");
    txtPoints = placed.Get<QLineEdit>("txtPoints");
    txtFixedPos->installEventFilter(this);
    cmbCharts->setMinimumContentsLength(kEclipseChartChoiceLength);
    // The two file boxes open the file manager when clicked.
    for (QLineEdit* box : {txtAspects, txtPoints}) {
        // Typing is blocked, so the text changes only through the choosers or when the form is
        // written.
        box->setReadOnly(true);
        box->setCursor(Qt::PointingHandCursor);
        box->installEventFilter(this);
    }
    return aspects;
}

QWidget* EclFind::BuildCommandColumn()
{
    auto* commands = new QWidget(this);
    commands->setObjectName("frmControls");
    auto* column = new QVBoxLayout(commands);
    column->setContentsMargins(0, 0, 0, 0);
    const PlacedControls placed = PlaceInColumn(commands, *column, kEclipseCommandCells);
    placed.Take(btnSearch, "btnSearch");
    placed.Take(btnQuit, "btnQuit");
    placed.Take(btnPrint, "btnPrint");
    placed.Take(btnCopy, "btnCopy");
    placed.Take(btnChart, "btnChart");
    // These two are taken by position, not by name. A cell put in front of them in
    // kEclipseCommandCells shifts both numbers.
    checkCopyAspects = placed.At<QCheckBox>(5);
    ComboSort = placed.At<QComboBox>(7);
    auto* style = new QGroupBox("Report Style", commands);
    const PlacedControls switches =
        PlaceInColumn(style, *new QVBoxLayout(style), kEclipseStyleSwitches);
    switches.Take(CheckBold, "CheckBold");
    switches.Take(CheckColors, "CheckColors");
    switches.Take(CheckGlyphs, "CheckGlyphs");
    EclipseProgress = new QProgressBar(commands);
    // Matches the percentage that RunSearch reports.
    EclipseProgress->setRange(0, 100);
    CalcDate = new QLineEdit(commands);
    CalcDate->setReadOnly(true);
    column->addWidget(style);
    column->addWidget(EclipseProgress);
    column->addWidget(CalcDate);
    column->addStretch();
    // Both stay hidden until btnSearch_Click shows them for the length of a search.
    EclipseProgress->hide();
    CalcDate->hide();
    return commands;
}

void EclFind::BuildReportArea()
{
    EclipseReportHeader = new QPlainTextEdit(this);
    EclipseReportHeader->setObjectName("EclipseReportHeader");
    EclipseReportHeader->setReadOnly(true);
    EclipseReportHeader->setMaximumHeight(96);
    // The aspects of the one selected eclipse.
    picAspects = new Picture(*this, "picAspects", &EclFind::PaintAspects);
    picAspects->setMinimumWidth(260);
    picAspects->setMaximumHeight(96);
    EclipsePicHeader = new HeaderPicture(*this);
    EclipseReportBox = new ReportPicture(*this);
    RepScroll = new QScrollBar(Qt::Vertical, this);
    RepScroll->setObjectName("RepScroll");
}

// The conditions and the commands on top, the search's header and the one
// eclipse's aspects below them, the report filling the rest.
void EclFind::LayOutControls(QGroupBox* dates, QGroupBox* types, QGroupBox* aspects,
                             QWidget* commands)
{
    auto* top = new QHBoxLayout;
    auto* settings = new QVBoxLayout;
    settings->addWidget(dates);
    settings->addWidget(types);
    auto* middle = new QVBoxLayout;
    middle->addWidget(aspects);
    middle->addStretch();
    top->addLayout(settings, 1);
    top->addLayout(middle, 1);
    top->addWidget(commands);
    auto* info = new QHBoxLayout;
    info->addWidget(EclipseReportHeader, 1);
    info->addWidget(picAspects);
    auto* report = new QGridLayout;
    report->setSpacing(0);
    report->addWidget(EclipsePicHeader, 0, 0);
    report->addWidget(EclipseReportBox, 1, 0);
    report->addWidget(RepScroll, 0, 1, 2, 1);
    // Spare height goes to the rows alone. The caption strip keeps the fixed height that
    // UpdateLayoutMetrics gives it.
    report->setRowStretch(1, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(info);
    layout->addLayout(report, 1);
}

void EclFind::ConnectControls()
{
    connect(chkAllSolar, &QCheckBox::toggled, this, [this] { ApplyCheckRules(); });
    connect(chkAllLunar, &QCheckBox::toggled, this, [this] { ApplyCheckRules(); });
    connect(chkAllSaros, &QCheckBox::toggled, this, [this] { ApplyCheckRules(); });
    // The fixed position and the radix chart exclude each other, though both may be off. Clearing
    // the other box calls its handler with off, which clears nothing further, so the two do not
    // call each other endlessly.
    connect(chkUseFixed, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkUseRadix->setChecked(false);
        ApplyCheckRules();
    });
    connect(chkUseRadix, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            chkUseFixed->setChecked(false);
        ApplyCheckRules();
    });
    connect(UpDownUp, &QToolButton::clicked, this, [this] { UpDown(1); });
    connect(UpDownDown, &QToolButton::clicked, this, [this] { UpDown(-1); });
    connect(btnSearch, &QPushButton::clicked, this, [this] { btnSearch_Click(); });
    connect(btnQuit, &QPushButton::clicked, this, [this] { btnQuit_Click(); });
    connect(btnPrint, &QPushButton::clicked, this, [this] { btnPrint_Click(); });
    connect(btnCopy, &QPushButton::clicked, this, [this] { btnCopy_Click(); });
    connect(btnChart, &QPushButton::clicked, this, [this] { btnChart_Click(); });
    connect(ComboSort, &QComboBox::currentIndexChanged, this, [this](int i) { SortChosen(i); });
    for (const EclipseStyleSetting& style : kEclipseStyleSettings) {
        QCheckBox* box = findChild<QCheckBox*>(style.name);
        // The style is captured by value because the handler runs long after the loop has ended.
        // Its member pointer says which setting of DynamicState the box stands for.
        connect(box, &QCheckBox::toggled, this,
                [this, box, style] { SwitchClicked(box, style.on); });
    }
    // The wheel and the arrow keys move the bar as well, so their scrolling also ends here.
    connect(RepScroll, &QScrollBar::valueChanged, this, [this](int value) {
        state_.ScrollValue = value;
        EclipseReportBox->update();
    });
}

void EclFind::LoadForm()
{
    for (const EclipseStyleSetting& style : kEclipseStyleSettings)
        findChild<QCheckBox*>(style.name)->setChecked(DynamicState.*style.on != 0);
    state_.ScrollValue = 0;
    // The placement is restored before the column settings are loaded, so the window size kept
    // with the columns is applied last, limited by the minimum size set below.
    RestoreWindowPlacement(*this, kFormName);
    LoadFormSettings();
    WriteFormToControls(form_);
    FillSortList();
    FillChartCombo(false);
    if (!columnsLoaded_)
        LoadColumnSettings();
    // The minimum size is meant for 96 dots per inch. At 144 the scale is 1.5, and 893 by 572
    // becomes 1340 by 858.
    const double scale = screen() != nullptr ? screen()->logicalDotsPerInch() / 96.0 : 1.0;
    setMinimumSize(static_cast<int>(std::lround(kMinWidth * scale)),
                   static_cast<int>(std::lround(kMinHeight * scale)));
    EclipseReportHeader->setFont(
        QFont(EclipseReportHeader->font().family(), EclipseReportHeader->font().pointSize()));
}

void EclFind::WriteFormToControls(const EclipseFindForm& f)
{
    // The table pairs a control's name with a member of the form. Each name must belong to a
    // control that is already built, as findChild returns null for an unknown one.
    for (const EclipseFormText& box : kEclipseFormTexts)
        findChild<QLineEdit*>(box.name)->setText(Q(f.*box.value));
    for (int i = 0; i < lstSolOptions->count(); ++i)
        lstSolOptions->item(i)->setSelected(f.SolarSelected[static_cast<size_t>(i)]);
    for (int i = 0; i < lstLunOptions->count(); ++i)
        lstLunOptions->item(i)->setSelected(f.LunarSelected[static_cast<size_t>(i)]);
    for (const EclipseFormSwitch& box : kEclipseFormSwitches)
        findChild<QCheckBox*>(box.name)->setChecked(f.*box.value);
    // The number passes through ShownNumber on its way to the box and through ProgramNumberText on
    // its way back, so the form and the box may write the same number differently.
    txtFixedPos->setText(ShownNumber(f.FixedPos));
    // Needed even though the boxes are connected: setChecked sends a signal only when the state
    // changes, so a form equal to the current boxes would leave the enabling as it was.
    ApplyCheckRules();
}

void EclFind::ReadForm()
{
    EclipseFindForm& f = form_;
    for (const EclipseFormText& box : kEclipseFormTexts)
        f.*box.value = S(findChild<QLineEdit*>(box.name)->text());
    for (int i = 0; i < lstSolOptions->count(); ++i)
        f.SolarSelected[static_cast<size_t>(i)] = lstSolOptions->item(i)->isSelected();
    for (int i = 0; i < lstLunOptions->count(); ++i)
        f.LunarSelected[static_cast<size_t>(i)] = lstLunOptions->item(i)->isSelected();
    ReadSwitches(f);
    f.FixedPos = ProgramNumberText(txtFixedPos->text());
    // Counted from 0, and -1 when the list is empty.
    f.ChartIndex = cmbCharts->currentIndex();
    f.ChartText = S(cmbCharts->currentText());
}

void EclFind::ReadSwitches(EclipseFindForm& f) const
{
    for (const EclipseFormSwitch& box : kEclipseFormSwitches)
        f.*box.value = findChild<QCheckBox*>(box.name)->isChecked();
}

const EclipseFindForm& EclFind::Form()
{
    // Reads the controls first, so the caller gets what the window shows now and form_ is brought
    // up to date with it.
    ReadForm();
    return form_;
}

void EclFind::ApplyCheckRules()
{
    // Only the switches of this temporary form are filled, which leaves form_ alone while the user
    // clicks. The rules in EnabledControls must therefore depend on nothing but switches.
    EclipseFindForm f;
    ReadSwitches(f);
    const EclipseFindEnabled e = EnabledControls(f);
    lstSolOptions->setEnabled(e.SolarList);
    lstLunOptions->setEnabled(e.LunarList);
    for (QWidget* w : std::initializer_list<QWidget*>{txtSaros, lblSaros, UpDownUp, UpDownDown})
        w->setEnabled(e.Saros);
    txtFixedPos->setEnabled(e.FixedPos);
    txtAspects->setEnabled(e.Aspects);
    cmbCharts->setEnabled(e.Charts);
    txtPoints->setEnabled(e.Points);
}

void EclFind::FillChartCombo(bool keepIndex)
{
    // Taken before clear, which resets the index to -1.
    const int kept = cmbCharts->currentIndex();
    cmbCharts->clear();
    for (const std::string& text : RadixChartTexts())
        cmbCharts->addItem(Q(text));
    if (cmbCharts->count() == 0)
        return;
    // The position is kept, not the chart itself. If item 4 was chosen and only three charts
    // remain, the index comes from SelectedRadixChartIndex, or is 0 if that is negative.
    const bool keep = keepIndex && kept >= 0 && kept < cmbCharts->count();
    const int index = keep ? kept : SelectedRadixChartIndex();
    cmbCharts->setCurrentIndex(index >= 0 ? index : 0);
}

void EclFind::FillSortList()
{
    // The old value is put back rather than false, because the constructor calls this with the
    // flag already up. Without the flag, the first item added would become current and SortChosen
    // would overwrite the sort column.
    const bool was = updating_;
    updating_ = true;
    ComboSort->clear();
    for (const EclipseSortItem& item : EclipseSortItems())
        ComboSort->addItem(item.text, item.column);
    ComboSort->setCurrentIndex(SortListIndexOf(EclipseSortColumn));
    updating_ = was;
}

void EclFind::SortChosen(int item)
{
    // Qt reports index -1 when the list is emptied.
    if (updating_ || item < 0)
        return;
    // Stored even when nothing has been found yet, so that FinishSearch sorts the next result by
    // it.
    EclipseSortColumn = ComboSort->itemData(item).toInt();
    if (found_.Count() > 1) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        found_.SortBy(EclipseSortColumn);
        EclipseReportBox->setEnabled(true);
        RedrawReport(true, false);
        QApplication::restoreOverrideCursor();
    }
}

double EclFind::TwipsPerPixel() const
{
    const int dpi = logicalDpiX();
    // A twip is 1/1440 inch: 96 dots per inch give 15 twips a pixel, 144 give 10. The fallback
    // equals 96.
    return dpi > 0 ? 1440.0 / dpi : 15.0;
}

ScreenPicture EclFind::PictureOn(QPainter& painter, const QWidget& widget) const
{
    ScreenPicture s;
    // The picture only points to the painter, so it must not be used after that painter is gone.
    s.Painter = &painter;
    s.ScaleWidth = widget.width();
    s.ScaleHeight = widget.height();
    s.BackColour = CurrentPageDevice.ScreenBackColour;
    s.DefaultForeColour = CurrentPageDevice.ScreenForeColour;
    s.TwipsPerPixel = TwipsPerPixel();
    return s;
}

EclipseReportLook EclFind::Look() const
{
    const QScreen* s = screen();
    EclipseReportLook look =
        ScreenLook(EclipseReportBox->width(), s != nullptr ? s->size().height() : 100000);
    look.decimalMark = ShownDecimalMark().toStdString();
    return look;
}

void EclFind::MeasureInReportFont(const std::function<void(DeviceWrapper&)>& measure) const
{
    // A one-pixel picture at the window's resolution, with the report font
    // set as the report box draws it.
    QImage probe(1, 1, QImage::Format_RGB32);
    // Converts dots per inch to dots per metre, 96 becoming 3780. Fonts sized in points then
    // measure as they do in the window.
    probe.setDotsPerMeterX(static_cast<int>(std::lround(logicalDpiX() / 0.0254)));
    probe.setDotsPerMeterY(static_cast<int>(std::lround(logicalDpiY() / 0.0254)));
    QPainter p(&probe);
    DeviceWrapper d;
    ReadyForScreen(d, PictureOn(p, *EclipseReportBox));
    d.SetFont(true, "");
    // Runs while the painter and the picture still exist. The measuring function must not keep the
    // device for later.
    measure(d);
}

void EclFind::UpdateLayoutMetrics()
{
    // The row height is the report font's height of "X" in the picture's
    // pixels.
    int captions = 0;
    MeasureInReportFont([&](DeviceWrapper& d) {
        captions = FitRowsTo(d.TextHeight("X"), EclipseReportBox->height());
    });
    // A new strip height changes the height of the report box, whose resizeEvent calls this method
    // again. The row height depends on the font alone, so the second pass finds the same strip
    // height and it ends there.
    EclipsePicHeader->setFixedHeight(captions);
    SetScrollRange();
}

// Each shown column gets the width its captions and the texts of the found
// eclipses need in the report font, so that neighbours never butt; widths
// only grow, so a border the user dragged wider stays. The window widens,
// as far as its screen allows, to hold them.
void EclFind::FitColumnsToTexts()
{
    // FitColumnsToFound uses the column set without testing it, so the test must stand here.
    if (!EclipseColumns || found_.Count() < 1)
        return;
    double total = 0;
    const int area = std::max(1, EclipsePicHeader->width());
    MeasureInReportFont([&](DeviceWrapper& d) { total = FitColumnsToFound(d, area); });
    // With an area of 800 pixels and a total of 860.4, the window is asked to grow by 61.
    // OpeningSize has the last word on the size.
    if (total > area) {
        const QSize wider(width() + static_cast<int>(std::ceil(total - area)), height());
        resize(OpeningSize(*this, wider));
        KeepOnOwnerScreen(*this);
        // The bounds are taken from the caption strip's new width.
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        if (layout())
            layout()->activate();
    }
}

void EclFind::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Qt also sends this event when a hidden window is shown again. Growing it then would override
    // the size the user has chosen.
    if (shownOnce_)
        return;
    shownOnce_ = true;
    // At its opening size the report shows a dozen rows at least.
    if (layout())
        layout()->activate();
    // The layout is activated first, so that the box has its real height when the visible rows are
    // counted.
    UpdateLayoutMetrics();
    if (const int missing = OpeningHeightMissing(); missing > 0) {
        resize(OpeningSize(*this, QSize(width(), height() + missing)));
        KeepOnOwnerScreen(*this);
    }
}

void EclFind::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The constructor resizes the window while loading and measures once at the end.
    if (updating_ || isMinimized())
        return;
    UpdateLayoutMetrics();
    RedrawReport(false, false);
}

void EclFind::SetScrollRange()
{
    // Depends on the number found and on the visible rows, so it must be called again after either
    // changes.
    const ReportScrollRange r = EclipseScrollRange(found_.Count(), state_.VisibleRows);
    RepScroll->setRange(r.minimum, r.maximum);
    RepScroll->setPageStep(r.largeChange);
    RepScroll->setSingleStep(1);
}

void EclFind::RedrawReport(bool toTop, bool recalcBounds)
{
    // Bounds are counted in units of 15 twips, which is one pixel at 96 dots per inch. At 144 a
    // strip 900 pixels wide is 600 units.
    if (recalcBounds)
        RecalcBounds(
            static_cast<int>(std::lround(EclipsePicHeader->width() * TwipsPerPixel() / 15)));
    if (toTop)
        RepScroll->setValue(RepScroll->minimum());
    // Read back here because setValue sends no signal when the bar already stands at that value.
    state_.ScrollValue = RepScroll->value();
    EclipsePicHeader->update();
    EclipseReportBox->update();
    UpdateSelectionViews();
}

void EclFind::PaintHeader(QPainter& p)
{
    const QPalette& pal = palette();
    const QRect r = EclipsePicHeader->rect();
    p.fillRect(r, pal.color(QPalette::Button));
    if (found_.Count() < 1 || !boundsValid_)
        return;
    p.setPen(pal.color(QPalette::Light));
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(pal.color(QPalette::Shadow));
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());
    // Turns units back into pixels, 1.5 at 144 dots per inch. A bound at 200 is then drawn at 300,
    // with the dark line at 299 and the light one beside it, which looks like a groove.
    const double unit = 15 / TwipsPerPixel();
    for (size_t i = 2; i < bounds_.size(); ++i) {
        const int x = static_cast<int>(std::lround(bounds_[i] * unit));
        p.setPen(pal.color(QPalette::Shadow));
        p.drawLine(x - 1, 0, x - 1, r.height());
        p.setPen(pal.color(QPalette::Light));
        p.drawLine(x, 0, x, r.height());
    }
    // The device is shared with PaintReport and still points to the painter of an earlier paint,
    // so ReadyForScreen must give it the new picture before anything is drawn.
    DeviceWrapper& d = device_;
    ScreenPicture s = PictureOn(p, *EclipsePicHeader);
    const QColor text = pal.color(QPalette::ButtonText);
    // The captions stand on a button face, so they take the button's text colour instead of the
    // page's colour set by PictureOn.
    s.DefaultForeColour = DrawColourOf(text);
    s.BackColour = 0xFFFFFF;
    ReadyForScreen(d, s);
    d.SetFont(true, "");
    d.SetCurrentY(2);
    DrawColumnCaptions(d, Look());
    // PaintReport draws a line at the same position, so the two look like one line running down
    // through captions and rows.
    if (borderDragging_) {
        p.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::SolidLine));
        p.drawLine(state_.DragX, 0, state_.DragX, r.height());
    }
}

void EclFind::PaintReport(QPainter& p)
{
    const QRect r = EclipseReportBox->rect();
    p.fillRect(r, QColorOfRgb(CurrentPageDevice.ScreenBackColour));
    // Until the bounds are worked out there are no column positions to draw at, and the box shows
    // its background alone.
    if (!boundsValid_)
        return;
    ReadyForScreen(device_, PictureOn(p, *EclipseReportBox));
    DrawShownRows(device_, Look());
    if (borderDragging_) {
        p.setPen(QPen(QColorOfRgb(CurrentPageDevice.ScreenForeColour), 1, Qt::DashLine));
        p.drawLine(state_.DragX, 0, state_.DragX, r.height());
    }
}

void EclFind::PaintAspects(QPainter& p)
{
    const QRect r = picAspects->rect();
    p.fillRect(r, palette().color(QPalette::Button));
    const EclipseEntry* e = AspectsShownFor();
    // The panel keeps the plain button colour when there is nothing to show, and turns to the page
    // colour when there are aspects.
    if (e == nullptr)
        return;
    p.fillRect(r, QColorOfRgb(CurrentPageDevice.ScreenBackColour));
    DeviceWrapper d;
    ReadyForScreen(d, PictureOn(p, *picAspects));
    d.SetCurrentY(0);
    const std::array<int, 4> stops = AspectStops(d, picAspects->width());
    DrawEclipseAspects(d, *e, stops, Look(), picAspects->height());
}

void EclFind::UpdateSelectionViews()
{
    picAspects->update();
    UpdateChartButton();
}

void EclFind::UpdateOutputButtons()
{
    const bool any = found_.Count() > 0;
    btnPrint->setEnabled(any);
    btnCopy->setEnabled(any);
    btnChart->setEnabled(any);
    // The aspect lines can be added only if the last search looked for aspects, whatever the form
    // says now.
    checkCopyAspects->setEnabled(any && HasAspectTarget(request_));
    // Comes last, because the chart button depends on the number of selected rows and not on the
    // number found.
    UpdateChartButton();
}

void EclFind::UpdateChartButton()
{
    const int selected = found_.NumberSelected();
    btnChart->setText(Q(ChartButtonCaption(selected)));
    btnChart->setEnabled(selected > 0);
}

// ---- Searching and quitting ----

void EclFind::btnSearch_Click()
{
    // Events are processed during a search, so another click can arrive here while the first call
    // is still running.
    if (searching_)
        return;
    ReadForm();
    std::string message;
    if (!StartSearch(message)) {
        ShowMessage(message, msg::Exclamation, kSearchTitle);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // While the search runs this button stops it instead of closing the window, so it carries a
    // different text until the search has returned.
    SetControlResourceText(btnQuit, 100, 5);
    EclipseProgress->setValue(0);
    EclipseProgress->show();
    CalcDate->show();
    // Paints at once. An ordinary update would wait until events are processed, which first
    // happens when the search reports progress.
    repaint();
    btnQuit->setFocus();

    // Taken once and used again for the header below, so the header fits the search even if the
    // settings change while it runs.
    const EclipseSearchOptions options = EclipseSearchOptionsNow();
    const std::string error = RunSearch(options, [this](int percent, const std::string& date) {
        EclipseProgress->setValue(percent);
        CalcDate->setText(Q(date));
        if (searchStep)
            searchStep();
        // Keeps the window alive and lets the Quit button, Escape and closing raise the stop flag.
        // Other handlers can run here too, in the middle of the search.
        QApplication::processEvents();
    });

    EclipseProgress->hide();
    CalcDate->hide();
    SetControlResourceText(btnQuit, 100, 2);
    QApplication::restoreOverrideCursor();
    // A message does not end the handler: whatever the list holds is still sorted and shown below.
    if (!error.empty())
        ShowMessage(error, msg::Exclamation, kSearchTitle);

    // The order matters from here on. FinishSearch sets the header and the solar and lunar flags,
    // fitting the columns needs those flags, and RedrawReport works out the bounds from the fitted
    // widths.
    FinishSearch(options.phaseTimes);
    EclipseReportHeader->setPlainText(Q(header_));
    QFont bold = EclipseReportHeader->font();
    bold.setBold(DynamicState.DynBoldOn != 0);
    EclipseReportHeader->setFont(bold);
    UpdateOutputButtons();
    FitColumnsToTexts();
    RedrawReport(true, true);
    SetScrollRange();
    // A close asked for while the search ran happens now that it returned.
    if (closeAfterSearch_) {
        closeAfterSearch_ = false;
        close();
    }
}

void EclFind::btnQuit_Click()
{
    if (searching_) {
        // This only asks for the stop. The hidden progress bar and the restored cursor follow in
        // btnSearch_Click once the search has returned.
        StopEclipseSearch = true;
        return;
    }
    close();
}

void EclFind::closeEvent(QCloseEvent* event)
{
    if (searching_) {
        // The search is still on the stack: it stops, and the window
        // closes when it has returned.
        StopEclipseSearch = true;
        closeAfterSearch_ = true;
        event->ignore();
        return;
    }
    // Closed right after a recorded dynamic report or time map: the replay
    // closes the report's window too.
    MarkLastTaskStepClosed({TaskDynamicReport, TaskTimemap});
    // Saving comes while the window still has its size and position. The destructor sees unloaded_
    // and does not save a second time.
    Unload();
    event->accept();
    if (showMainWindow)
        showMainWindow(true);
}

void EclFind::Unload()
{
    if (unloaded_)
        return;
    unloaded_ = true;
    UnhookMouseWheel();
    const SettingsWriteBatch batch; // one rewrite of each settings file for the window
    // The size is kept in twips, which do not depend on the resolution: 900 pixels at 96 dots per
    // inch are 13500 twips, and at 144 they come back as 1350 pixels.
    SaveReportSettings(static_cast<int>(std::lround(width() * TwipsPerPixel())),
                       static_cast<int>(std::lround(height() * TwipsPerPixel())));
    StoreWindowPlacement(*this, kFormName);
}

void EclFind::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Works like the Quit button: during a search the key stops it, and otherwise it closes
        // the window.
        btnQuit_Click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void EclFind::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::ActivationChange) {
        // Another window may already have hooked the wheel when this one hears that it is no
        // longer active, so the hook is released only while it still belongs to this window.
        if (isActiveWindow())
            Activated();
        else if (HookedWheelWindow() == this)
            UnhookMouseWheel();
    }
}

void EclFind::Activated()
{
    state_.AnchorRow = 0;
    // The chart list may have changed while another window was active, so it is filled again with
    // the chosen position kept where possible.
    FillChartCombo(true);
    if (cmbCharts->count() == 0) {
        // With no chart to choose the option is turned off as well as disabled, so that a search
        // or a new chart does not count on one.
        chkUseRadix->setChecked(false);
        chkUseRadix->setEnabled(false);
    } else {
        chkUseRadix->setEnabled(true);
    }
    // The window can become active again in the middle of a search, when the progress must stay
    // visible.
    if (!searching_) {
        EclipseProgress->hide();
        CalcDate->hide();
    }
    UpdateOutputButtons();
    UpdateSelectionViews();
    HookMouseWheel(*this, *RepScroll);
}

// ---- Field editing ----

bool EclFind::eventFilter(QObject* watched, QEvent* event)
{
    const bool in = event->type() == QEvent::FocusIn;
    const bool out = event->type() == QEvent::FocusOut;
    if (watched == txtAspects || watched == txtPoints) {
        if (event->type() == QEvent::MouseButtonRelease) {
            auto* box = static_cast<QLineEdit*>(watched);
            // An event filter sees mouse events before a disabled control drops them, so the state
            // has to be tested here.
            if (box->isEnabled())
                (watched == txtAspects) ? txtAspects_Click() : txtPoints_Click();
            return true;
        }
        return false;
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != txtDate[i])
            continue;
        if (in) {
            // Selecting the text lets typing replace it. The text at this moment also supplies the
            // month and year that LeaveDateBox uses later.
            txtDate[i]->selectAll();
            EnterDateBox(i, S(txtDate[i]->text()));
        } else if (out) {
            DateFocusOut(i);
        }
        // The event is passed on, because the box still has to handle its own focus change, such
        // as showing the cursor.
        return false;
    }
    if (watched == txtFixedPos || watched == txtSaros) {
        if (in)
            static_cast<QLineEdit*>(watched)->selectAll();
        else if (out)
            (watched == txtFixedPos) ? FixedPosFocusOut() : SarosFocusOut();
    }
    return false;
}

void EclFind::DateFocusOut(int which)
{
    const std::optional<std::string> left = LeaveDateBox(which, S(txtDate[which]->text()));
    if (!left) {
        // A bad date keeps the focus in its box.
        QLineEdit* box = txtDate[which];
        // The focus is still moving while this event is handled, so the call is queued until the
        // move is complete. Naming the box as context drops the call if the box is deleted first.
        QMetaObject::invokeMethod(
            box, [box] { box->setFocus(); }, Qt::QueuedConnection);
        return;
    }
    txtDate[which]->setText(Q(*left));
}

void EclFind::FixedPosFocusOut()
{
    // The text takes the same way through ProgramNumberText as in ReadForm, so the tidied text
    // stands for the number the search would read.
    txtFixedPos->setText(Q(FixedPositionText(ProgramNumberText(txtFixedPos->text()))));
}

void EclFind::SarosFocusOut()
{
    txtSaros->setText(Q(SarosBoxText(S(txtSaros->text()))));
}

void EclFind::UpDown(int delta)
{
    txtSaros->setText(Q(SarosStepText(S(txtSaros->text()), delta)));
    // Gives the box the focus with its text selected, so a typed number replaces the stepped one.
    // SarosFocusOut then runs when the user moves on.
    txtSaros->setFocus();
    txtSaros->selectAll();
}

void EclFind::txtAspects_Click()
{
    txtAspects->setText(Q(ChooseEclipseAspectSet(S(txtAspects->text().trimmed()))));
}

void EclFind::txtPoints_Click()
{
    // The chooser may return nothing, and the box then keeps its text. The aspect chooser above
    // returns a text in each case.
    if (const auto chosen = ChooseEclipsePointSelection(S(txtPoints->text())))
        txtPoints->setText(Q(*chosen));
}

// ---- The report switches ----

void EclFind::SwitchClicked(QCheckBox* box, std::int16_t DynamicSettings::*setting)
{
    // Stops the boxes set by LoadForm and NotifyCheckboxChange from being taken for clicks.
    if (updating_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // On is stored as -1, with all bits set, and off as 0. Readers here compare with 0 and do not
    // look for 1.
    const std::int16_t value = box->isChecked() ? -1 : 0;
    DynamicState.*setting = value;
    if (box == CheckBold) {
        QFont f = EclipseReportHeader->font();
        f.setBold(value != 0);
        EclipseReportHeader->setFont(f);
        // Bold can change the height of the letters, and with it the row height and the number of
        // rows that fit.
        UpdateLayoutMetrics();
    }
    RedrawReport(false, false);
    QApplication::restoreOverrideCursor();
    // Tells the other view of a click made here. NotifyCheckboxChange brings news the other way
    // and does not reach this line.
    if (notifyDynamicView)
        notifyDynamicView();
}

void EclFind::NotifyCheckboxChange()
{
    // The boxes take over values that already stand in DynamicState. Without the flag each changed
    // box would run SwitchClicked, which would write the value again and notify the dynamic view.
    updating_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    for (const EclipseStyleSetting& style : kEclipseStyleSettings)
        findChild<QCheckBox*>(style.name)->setChecked(DynamicState.*style.on != 0);
    QFont f = EclipseReportHeader->font();
    f.setBold(DynamicState.DynBoldOn != 0);
    EclipseReportHeader->setFont(f);
    UpdateLayoutMetrics();
    RedrawReport(false, false);
    QApplication::restoreOverrideCursor();
    updating_ = false;
}

// ---- Column settings ----

void EclFind::ResetEclipseReportSettings()
{
    DeleteEclipseColumnSettings();
    // The kept settings are deleted first, so that loading again cannot bring them back.
    // LoadColumns raises the flag once more.
    columnsLoaded_ = false;
    LoadColumnSettings();
    if (found_.Count() > 0)
        RedrawReport(false, true);
}

// The columns and the window size as the column file keeps them.
void EclFind::LoadColumnSettings()
{
    if (!EclipseColumns)
        return;
    int w = 0, h = 0;
    LoadColumns(w, h);
    // Turns the stored twips into pixels of the present screen: 13500 twips are 900 pixels at 96
    // dots per inch and 1350 at 144.
    resize(static_cast<int>(w / TwipsPerPixel()), static_cast<int>(h / TwipsPerPixel()));
}

// ---- Mouse and keys ----

void EclFind::ReportMouseDown(int y, bool left, Qt::KeyboardModifiers modifiers)
{
    if (!left)
        return;
    ClickRow(y, (modifiers & Qt::ShiftModifier) != 0, (modifiers & Qt::ControlModifier) != 0);
    EclipseReportBox->update();
    UpdateSelectionViews();
}

void EclFind::ReportMouseMove(int y, bool left)
{
    // The drag ends when ReportMouseUp clears the flag. Moves come in quick succession, so the box
    // is repainted only when a row has changed.
    if (!left || !state_.DragSelecting)
        return;
    if (DragToRow(y)) {
        EclipseReportBox->update();
        UpdateSelectionViews();
    }
}

void EclFind::ReportMouseUp()
{
    state_.DragSelecting = false;
}

void EclFind::ReportKey(int key)
{
    if (!StepRow(key == Qt::Key_Up))
        return;
    // The step may have scrolled the list to follow the row. The bar is moved to match, and its
    // handler stores the same value again.
    if (RepScroll->value() != state_.ScrollValue)
        RepScroll->setValue(state_.ScrollValue);
    EclipseReportBox->update();
    UpdateSelectionViews();
}

void EclFind::HeaderMouseMove(int x, bool left)
{
    const double unit = 15 / TwipsPerPixel();
    if (!left) {
        if (found_.Count() < 1 || !boundsValid_)
            return;
        // The border found under the mouse is left in state_, where HeaderMouseDown looks for it,
        // so a drag depends on the move that came before the press.
        const bool grabbed = HeaderHover(state_, x, bounds_, unit);
        EclipsePicHeader->setCursor(grabbed ? Qt::SizeHorCursor : Qt::ArrowCursor);
        return;
    }
    if (state_.DragColumn > 0 && borderDragging_) {
        HeaderDrag(state_, x);
        EclipsePicHeader->update();
        EclipseReportBox->update();
    }
}

void EclFind::HeaderMouseDown(int x, bool left, bool right)
{
    if (right) {
        // A chooser set from outside takes the place of the dialog. With neither a chooser nor a
        // column set, the answer is false and nothing is redrawn.
        const bool ok =
            chooseColumns ? chooseColumns()
                          : (EclipseColumns &&
                             RunEclipseColumnsDialog(
                                 *EclipseColumns, [this] { ResetEclipseReportSettings(); }, this));
        if (ok)
            RedrawReport(false, true);
        return;
    }
    // A DragColumn of 0 means that the mouse is not on a border, and the press is then left for
    // HeaderClick at the release.
    if (left && state_.DragColumn > 0) {
        borderDragging_ = true;
        HeaderDrag(state_, x);
        EclipsePicHeader->update();
        EclipseReportBox->update();
    }
}

void EclFind::HeaderMouseUp()
{
    // Passes pixels per unit and the strip's width in units. At 144 dots per inch and 900 pixels
    // these are 1.5 and 600.
    if (!DropBorder(15 / TwipsPerPixel(), EclipsePicHeader->width() * TwipsPerPixel() / 15))
        return;
    EclipsePicHeader->setCursor(Qt::ArrowCursor);
    // The bounds are worked out again because the drop has changed the column widths.
    RedrawReport(false, true);
}

void EclFind::HeaderClick()
{
    const int item = HoveredColumnSortItem(found_, state_);
    if (item < 0)
        return;
    // Choosing another item sorts through the list's own signal. Setting the item that is already
    // current sends none, so the sort is then called directly.
    if (ComboSort->currentIndex() == item)
        SortChosen(item);
    else
        ComboSort->setCurrentIndex(item);
}

// ---- Output ----

PrintPageCount EclFind::PageCount(int n) const
{
    return PagesOf(n, AspectLinesWanted(checkCopyAspects->isChecked()));
}

void EclFind::btnPrint_Click()
{
    if (found_.Count() < 1)
        return;
    PrintJobRequest request;
    request.Source = "EclipseFind";
    request.Caption = "Print Eclipse Search Results";
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        // This printer serves for measuring only, to tell the number of pages in the question. The
        // report itself goes through the port given to PrintCopy.
        QPrinter printer(QPrinter::HighResolution);
        DeviceWrapper d;
        d.SetFonts(Fonts());
        d.SetPrinter(&printer, nullptr);
        d.PrepareToWriteTo(DeviceWrapper::kPrinter);
        d.PreparePrinter(true, PageMargins());
        // Five lines of the page are not counted for rows: a page of 60 lines is counted as 55.
        request.Prompt = PrintQuestion(PageCount(d.PrinterLinesPerPage() - 5));
    } else {
        request.Prompt = "Send the Eclipse Report to the Printer?";
    }
    request.PrintCopy = [this](PrinterPort& port, float colours, std::string& error) {
        PrintEclipseReport(port, colours, error);
        // PrintReport fills the error on a failure and leaves it alone otherwise, so an empty text
        // means that the report was printed.
        return error.empty();
    };
    ShowPrintWait(request, this);
}

void EclFind::PrintEclipseReport(PrinterPort& port, float colourCount, std::string& error)
{
    PrintReport(port, colourCount, Look(), AspectLinesWanted(checkCopyAspects->isChecked()),
                std::max(1, EclipsePicHeader->width()), error);
}

std::string EclFind::CopyText() const
{
    return CopyTextWith(AspectLinesWanted(checkCopyAspects->isChecked()));
}

void EclFind::btnCopy_Click()
{
    if (found_.Count() < 1) {
        ShowMessage("No Eclipse Data to Copy", msg::OKOnly, "No Eclipses");
        return;
    }
    CurrentClipboard().SetText(CopyText());
}

void EclFind::btnChart_Click()
{
    // The radix is passed counted from 1, so that 0 can mean none. The first chart in the list,
    // index 0, becomes 1, and an empty list's -1 becomes 0.
    const int radix = chkUseRadix->isChecked() ? cmbCharts->currentIndex() + 1 : 0;
    const EclipseChartsMade made = AddEclipseCharts(found_.GetSelectedEclipses(), radix);
    if (made.outcome == EclipseChartsMade::Nothing)
        return;
    // The new charts may belong in the list too, so it is filled again, keeping the chosen
    // position.
    FillChartCombo(true);
    if (made.outcome == EclipseChartsMade::ShowOne && showChart)
        showChart(made.slot, this);
    else if (made.outcome == EclipseChartsMade::ShowMain && showMainWindow)
        showMainWindow(false);
}

EclFind& TheEclipseFindWindow()
{
    QPointer<EclFind>& window = Instance();
    // Builds the window without showing it, which is left to the caller. It has no parent and is
    // freed when it closes.
    if (!window)
        window = new EclFind(nullptr);
    return *window;
}

bool IsEclipseFindLoaded()
{
    // Asks without creating a window, which TheEclipseFindWindow would do.
    return !Instance().isNull();
}

} // namespace zn
