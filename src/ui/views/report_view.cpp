// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/report_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <memory>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/zodiacal_releasing.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "data/tasks/task_list.h"
#include "pages/drawing/qt_text.h"
#include "pages/model/page_object_classes.h"
#include "pages/render/tabulation_page.h"
#include "pages/tables/page_tables.h"
#include "pages/text/page_report_list.h"
#include "platform/program_state.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "ui/common/control_builder.h"
#include "ui/common/line_scroll_view.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/window_placement.h"
#include "ui/print/page_print.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/views/asp_high_dialog.h"
#include "ui/views/chart_export.h"
#include "ui/views/chart_view_model.h"
#include "ui/views/chart_window_mouse.h"
#include "ui/views/report_view_actions.h"
#include "ui/views/superimpose_dialog.h"
#include "ui/views/superimpose_model.h"

namespace zn {

// One window shows a chart's reports as lines of text on one tab and its tabulations as a picture
// on the other. Choosing a report runs ReportsClick: the settings are stored, ReportViewGenerate
// is called, and PaintLines paints from the shared report buffer. Choosing a table runs
// ShowTabulation, which draws into an image, notes its clickable cells and leaves the painting to
// TabulationBox. Changed options are stored in the program settings first, then RefreshView
// remakes the tab in front. Closing merely hides the window; ResetReportView or the program reset
// destroys it.
std::function<void(int kind)> ReportViewGenerate;
// Both hooks are tested before they are called, so the window also works while they are empty: no
// report is generated and Copy on the reports tab does nothing.
std::function<void()> ReportViewCopy;

namespace {

constexpr const char* kReportViewFormName = "ReportView";
constexpr int kPageWidth = 900; // the report page's fixed width, pixels at 96 dpi

// Empty until TheReportView is first called; LoadedReportView looks without making the window.
std::unique_ptr<ReportView> theReportView;

// What a tabulation of the report chart is drawn with, as the settings stand.
TabulationDrawing TabulationDrawingNow()
{
    TabulationDrawing drawing;
    drawing.ChartSlot = ReportViewChartSlot();
    drawing.Rulerships = ProgramSettings.RulershipLevel;
    drawing.Modulus = ProgramSettings.RepModulus;
    drawing.Orb = ProgramSettings.RepOrb;
    drawing.Settings = PageSettingsNow();
    return drawing;
}

// The page of a tabulation: its picture, clicks on its links.
class TabulationBox : public QWidget {
  public:
    explicit TabulationBox(ReportView& owner, QWidget* parent) : QWidget(parent), owner_(owner)
    {
        // Qt then leaves the background alone, so paintEvent must cover the whole widget itself;
        // the white fill does that where the picture does not reach.
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        const QImage& picture = owner_.TabulationPicture();
        // No picture exists before the first tabulation is drawn. It carries its own pixel ratio,
        // so it needs no scaling here.
        if (!picture.isNull())
            painter.drawImage(QPointF(0, 0), picture);
    }

  private:
    ReportView& owner_;
};

} // namespace

ReportView::ReportView(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setWindowTitle("Chart Reports & Tabulations");
    setObjectName(kReportViewFormName);
    auto* column = new QVBoxLayout(this);

    tabs_ = new QTabBar(this);
    tabs_->addTab("&Reports");
    tabs_->addTab("&Tabulations");
    column->addWidget(tabs_);

    auto* controls = new QHBoxLayout;
    column->addLayout(controls);
    AddListsAndStyle(*controls);
    AddOptionBoxes(*controls);
    AddButtons(*controls);
    controls->addStretch(1);

    boxes_ = new QStackedWidget(this);
    page_ = new LineScrollView(boxes_);
    tabulationBox_ = new TabulationBox(*this, boxes_);
    boxes_->addWidget(page_);
    boxes_->addWidget(tabulationBox_);
    column->addWidget(boxes_, 1);
    tabulationBox_->installEventFilter(this);
    page_->Page()->installEventFilter(this);

    // The width is fixed, so resizing by the user changes the height alone.
    setFixedWidth(kPageWidth + 40);
    setMinimumHeight(600);
    resize(kPageWidth + 40, 760);

    // Filled before the signals are connected, so setting the first values calls no handler.
    // SelectTab comes last and makes no report yet, as no row is chosen.
    LoadControls();
    ConnectControls();
    SelectTab(0);
}

ReportView::~ReportView() = default;

void ReportView::AddListsAndStyle(QHBoxLayout& controls)
{
    lists_ = new QStackedWidget(this);
    reports_ = new QListWidget(lists_);
    pageObjects_ = new QListWidget(lists_);
    lists_->addWidget(reports_);
    lists_->addWidget(pageObjects_);
    lists_->setFixedSize(200, 150);
    controls.addWidget(lists_);

    auto* style = new QGroupBox("Report Style", this);
    frameStyle_ = style;
    auto* styleColumn = new QGridLayout(style);
    const PlacedControls boxes = ControlBuilder(style).Place(*styleColumn, kReportStyleCells);
    for (std::size_t b = 0; b < styleBoxes_.size(); ++b)
        boxes.Take(styleBoxes_[b], kReportStyleBoxNames[b]);
    controls.addWidget(style);
}

void ReportView::AddOptionBoxes(QHBoxLayout& controls)
{
    auto* options = new QGridLayout;
    controls.addLayout(options);
    const PlacedControls cells = ControlBuilder(this).Place(*options, kReportOptionCells);
    cells.Take(rulers_, "rulers");
    cells.Take(modAng_, "modAng");
    cells.Take(orbAng_, "orbAng");
    cells.Take(targetDate, "targetDate");
    cells.Take(ZodiacalStart, "ZodiacalStart");
    options->setRowStretch(8, 1);
}

void ReportView::AddButtons(QHBoxLayout& controls)
{
    auto* buttons = new QVBoxLayout;
    controls.addLayout(buttons);
    QBoxLayout* const column[] = {buttons};
    const PlacedControls made = ControlBuilder(this).PlaceInBoxes(kReportButtonCells, column);
    // Matched to kReportButtonCells by position: the first five cells go to these members in this
    // order and the sixth is the Quit button, so both lists must be changed together.
    QPushButton** const members[] = {&patterns_, &charts_, &firdaria_, &print_, &copy_};
    for (std::size_t i = 0; i < std::size(members); ++i)
        *members[i] = made.At<QPushButton>(i);
    connect(made.At<QPushButton>(5), &QPushButton::clicked, this, [this] { Quit(); });
    buttons->addStretch(1);
}

// The store is made ready for a window, the boxes take the switches, the
// lists their entries.
void ReportView::LoadControls()
{
    SizeReportBufferForWindow();
    const ProgramSettingsData& s = ProgramSettings;
    // While this is false, StyleBoxClicked and the report list's row handler do nothing.
    controlsReady_ = false;
    for (std::size_t b = 0; b < styleBoxes_.size(); ++b)
        styleBoxes_[b]->setChecked(ReportStyleStored(static_cast<ReportStyleBox>(b)));
    controlsReady_ = true;
    for (const std::string& name : ReportRulershipEntries())
        rulers_->addItem(Q(name));
    FillReportList();
    // Numbers are kept in the program's notation and shown in the desktop's; ProgramNumberText
    // turns them back when a box is read.
    for (const std::string& entry : ModulusEntries())
        modAng_->addItem(ShownNumber(entry));
    modAng_->setEditText(ShownNumber(ModulusBoxText(s.RepModulus)));
    orbAng_->setText(ShownNumber(OrbBoxText(s.RepOrb)));
    BuildPageReportList();
    for (std::size_t e = 0; e < PageReportList.size(); ++e) {
        auto* item = new QListWidgetItem(Q(PageReportList[e].ShortName), pageObjects_);
        // Table numbers start at 1, which leaves 0 to mean that no entry is chosen.
        item->setData(Qt::UserRole, static_cast<int>(e) + 1);
    }
}

void ReportView::ConnectControls()
{
    connect(targetDate, &QLineEdit::editingFinished, this, [this] { TargetDateEntered(); });
    connect(ZodiacalStart, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ZodiacalStartChosen(index); });
    page_->SetLinePainter([this](QPainter& painter, int firstLine, int count, int y) {
        PaintLines(painter, firstLine, count, y);
    });
    connect(page_, &LineScrollView::PageResized, this, [this] { UpdateStyle(); });
    // Called once by hand, so a style and line height exist before the first lines are painted.
    UpdateStyle();

    connect(tabs_, &QTabBar::currentChanged, this, [this](int tab) { SelectTab(tab); });
    // Clearing the list reports row -1, which is no choice and is passed over.
    connect(reports_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && controlsReady_)
            ReportsClick();
    });
    connect(pageObjects_, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row < 0)
            return;
        // Another table: the releasing periods follow the target again.
        ResetReleasingSelection();
        ShowTabulation();
    });
    // clicked comes from the user and not from setChecked, so loading the stored switches does not
    // store them again.
    for (std::size_t b = 0; b < styleBoxes_.size(); ++b)
        connect(styleBoxes_[b], &QCheckBox::clicked, this,
                [this, b](bool on) { StyleBoxClicked(static_cast<ReportStyleBox>(b), on); });
    connect(modAng_, &QComboBox::activated, this, [this] {
        // The refresh depends on Changed, so choosing the modulus already in force does not remake
        // the report.
        if (EnterReportModulus(ProgramNumberText(modAng_->currentText())).Changed)
            RefreshView();
    });
    connect(modAng_->lineEdit(), &QLineEdit::editingFinished, this, [this] { ModulusEdited(); });
    connect(orbAng_, &QLineEdit::editingFinished, this, [this] { OrbEdited(); });
    connect(rulers_, &QComboBox::activated, this, [this](int index) { RulersClicked(index); });
    connect(patterns_, &QPushButton::clicked, this, [this] { ShowReportPatterns(this); });
    connect(charts_, &QPushButton::clicked, this,
            [this] { ChooseReportCharts([this] { ReDisplay(); }); });
    auto* firdariaMenu = new QMenu("&Firdaria", this);
    // The variant is given as a function reading the button's property, because ShowTabulation
    // changes it with the table shown while the menu is built just once.
    AddOptionsMenuActions(*firdariaMenu, FirdariaInterpEntries([this] {
        return firdaria_->property("variant").toInt();
    }));
    firdaria_->setMenu(firdariaMenu);
    connect(print_, &QPushButton::clicked, this, [this] { Print(); });
    connect(copy_, &QPushButton::clicked, this, [this] { Copy(); });
}

void ReportView::FillReportList()
{
    // The former value is put back, not simply true, so a caller that has already switched the
    // handlers off keeps them off.
    const bool was = controlsReady_;
    controlsReady_ = false;
    reports_->clear();
    for (const std::string& name : ReportListEntries(AshtkootReportMode))
        reports_->addItem(Q(name));
    controlsReady_ = was;
}

// Judges by the first entry on show, not by the mode flag. The flag may have changed since the
// list was filled, and a row number must be read against the entries the user sees.
bool ReportView::AshtkootList() const
{
    return reports_->count() > 0 && reports_->item(0)->text().toStdString() ==
                                        ReportNames[static_cast<std::size_t>(ReportCount) + 1];
}

QCheckBox* ReportView::StyleBox(ReportStyleBox box) const
{
    return styleBoxes_.at(static_cast<std::size_t>(box));
}

void ReportView::ShowReport()
{
    // The stored place is applied at the first showing; after that the window stays where the user
    // left it.
    if (!placed_) {
        placed_ = true;
        RestoreWindowPlacement(*this, kReportViewFormName);
    }
    if (isMinimized())
        showNormal();
    show();
    raise();
    activateWindow();
    // Activation: the list follows the Ashtkoot mode, the rulers the
    // setting; the report is made again only when something changed.
    if (AshtkootList() != AshtkootReportMode)
        FillReportList();
    rulers_->setCurrentIndex(ReportRulershipIndex(rulers_->count()));
    charts_->setVisible(!AshtkootReportMode);
    // Refilling the list leaves no row chosen, so a change of the Ashtkoot mode counts as a first
    // showing too.
    const bool first = reports_->currentRow() < 0;
    if (first || ReportNeedsRefresh(state_)) {
        if (first) {
            // The signal would make the report at once and RefreshView would then make it a second
            // time.
            const QSignalBlocker block(reports_);
            reports_->setCurrentRow(0);
        }
        RefreshView();
        MarkReportShown(state_);
    }
}

// Remakes the view without asking whether that is needed, then records the state, so the next
// ShowReport does not repeat the work for the same changes.
void ReportView::ReDisplay()
{
    RefreshView();
    MarkReportShown(state_);
}

void ReportView::DisplayOptionRefresh()
{
    RefreshView();
}

std::unique_ptr<QMenu> ReportView::DisplayMenu()
{
    auto menu = std::make_unique<QMenu>(this);
    // The view is refreshed however the dialog was closed.
    const auto superimpose = [this] {
        SuperimposeDialog dialog(this);
        dialog.exec();
        RefreshView();
    };
    AddOptionsMenuActions(*menu,
                          ReportDisplayMenuEntries(superimpose, [this] { ShowAspHigh(this); }));
    return menu;
}

// Setting the row that is already current sends no signal, so the report is then made directly.
// SelectTabulation follows the same rule.
void ReportView::SelectReport(int entry)
{
    if (reports_->currentRow() == entry)
        ReportsClick();
    else
        reports_->setCurrentRow(entry);
}

void ReportView::SelectTabulation(int entry)
{
    if (pageObjects_->currentRow() == entry)
        ShowTabulation();
    else
        pageObjects_->setCurrentRow(entry);
}

void ReportView::SelectTab(int tab)
{
    if (tabs_->currentIndex() != tab) {
        tabs_->setCurrentIndex(tab); // comes back here through the signal
        return;
    }
    const bool tabulations = tab == 1;
    lists_->setCurrentIndex(tabulations ? 1 : 0);
    boxes_->setCurrentIndex(tabulations ? 1 : 0);
    frameStyle_->setVisible(!tabulations);
    if (tabulations) {
        // With no table chosen yet, setting row 0 draws it through the row signal; a chosen one is
        // drawn again directly.
        if (pageObjects_->currentRow() < 0)
            pageObjects_->setCurrentRow(0);
        else
            ShowTabulation();
    } else if (reports_->currentRow() >= 0) {
        ReportsClick();
    }
}

void ReportView::RefreshView()
{
    if (tabs_->currentIndex() == 1)
        ShowTabulation();
    else
        ReportsClick();
}

void ReportView::StoreAngles()
{
    StoreReportAngles(ProgramNumberText(modAng_->currentText()),
                      ProgramNumberText(orbAng_->text()));
}

// The order matters: the typed angles and the switches are stored before the report is generated,
// and the page is drawn afterwards because its line count comes from the finished buffer.
void ReportView::ReportsClick()
{
    if (reports_->currentRow() < 0)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int kind = ReportKindOfEntry(reports_->currentRow(), AshtkootList());
    StoreAngles();
    const ReportKindControls c = ControlsOfReportKind(kind);
    modAng_->setEnabled(c.Modulus);
    orbAng_->setEnabled(c.Orb);
    rulers_->setEnabled(c.Rulers);
    patterns_->setVisible(c.Patterns);
    firdaria_->hide();
    TakeReportSwitches();
    if (ReportViewGenerate)
        ReportViewGenerate(kind);
    // TakeKind records the kind shown and answers whether the page goes back to its top.
    DrawReportPage(state_.TakeKind(kind));
    QApplication::restoreOverrideCursor();
    // The focus returns to the list so that the arrow keys go on choosing reports; the hidden list
    // of the other tab is left alone.
    if (reports_->isVisible())
        reports_->setFocus();
}

void ReportView::UpdateStyle()
{
    // The style is measured in device pixels, so lines stay sharp on scaled screens: a ratio of
    // 1.5 gives 144 dots per inch.
    const double ratio = page_->DevicePixelRatio();
    style_ = MakeReportLineStyle(ReportScreenFontName(), 9, ProgramSettings.RepBoldOn,
                                 ReportAstroFontName(), 96.0 * ratio);
    style_.Colours = ProgramSettings.RepColorsOn;
    style_.TextColour = 0;
    style_.BackColour = 0xFFFFFF;
    style_.Left = 0;
    const int lineHeight = static_cast<int>(style_.LineHeight);
    // This runs before each drawing and at each resize, so the page is told of a line height just
    // when it differs.
    if (lineHeight != page_->DeviceLineHeight())
        page_->SetDeviceLineHeight(lineHeight);
}

void ReportView::DrawReportPage(bool resetScroll)
{
    UpdateStyle();
    const int lines = ShownReportLineCount();
    // A shorter report may end above the old scroll position: with 40 lines the last top line is
    // 39, so 50 goes back to the top. An empty report gives -1 and resets as well.
    if (page_->TopLine() > lines - 1)
        resetScroll = true;
    page_->SetLineCount(lines);
    page_->Redraw(resetScroll);
}

void ReportView::PaintLines(QPainter& painter, int firstLine, int count, int y) const
{
    paintedLines_ += count;
    // A copy, since the width belongs to the device being painted on and this method is const.
    ReportLineStyle style = style_;
    style.Width = painter.device() ? painter.device()->width() : 0;
    // The scroll view counts lines from 0 and the buffer from 1.
    PaintReportLines(painter, TheReportBuffer(), firstLine + 1, count, y, style);
}

void ReportView::StyleBoxClicked(ReportStyleBox box, bool on)
{
    if (!controlsReady_)
        return;
    StoreReportStyleBox(box, on);
    // Some switches affect just the look, and painting the same buffer again is enough; the others
    // change the text, so the report is made anew.
    if (EffectOfStyleBox(box) == ReportStyleEffect::Redraw)
        DrawReportPage(false);
    else
        ReportsClick();
}

void ReportView::ModulusEdited()
{
    const ReportAngleEntry entry = EnterReportModulus(ProgramNumberText(modAng_->currentText()));
    // An entry not taken leaves the box as typed. A taken one is rewritten in its stored form even
    // when the value is the same, and the view is remade if it changed. OrbEdited works alike.
    if (!entry.Taken)
        return;
    modAng_->setEditText(ShownNumber(entry.Text));
    if (entry.Changed)
        RefreshView();
}

void ReportView::OrbEdited()
{
    const ReportAngleEntry entry = EnterReportOrb(ProgramNumberText(orbAng_->text()));
    if (!entry.Taken)
        return;
    orbAng_->setText(ShownNumber(entry.Text));
    orbAng_->selectAll();
    if (entry.Changed)
        RefreshView();
}

void ReportView::RulersClicked(int index)
{
    ChooseReportRulership(index);
    RefreshView();
}

void ReportView::TargetDateEntered()
{
    if (TakeReleasingTarget(targetDate->text().trimmed().toStdString()))
        ShowTabulation();
}

void ReportView::ZodiacalStartChosen(int index)
{
    if (index < 0)
        return;
    // The start is passed on by its text, not its index, because ShowTabulation refills this box
    // each time.
    ChooseReleasingStart(ZodiacalStart->itemText(index).toStdString());
    ShowTabulation();
}

void ReportView::TabulationClick(int x, int y)
{
    // x and y are pixels of the picture, the measure in which the cells are looked up. A click
    // outside all cells does nothing.
    const ReportLink* link = links_.At(x, y);
    if (!link)
        return;
    const int row = std::max(0, pageObjects_->currentRow());
    const QListWidgetItem* item = pageObjects_->item(row);
    if (TabulationHoldsReleasing(item ? item->data(Qt::UserRole).toInt() : 0))
        SelectReleasingPeriod(link->Column, link->Row);
    ShowTabulation();
}

void ReportView::ShowTabulation()
{
    StoreAngles();
    // Without a chosen row the first table is taken; an empty list gives entry 0.
    const int row = std::max(0, pageObjects_->currentRow());
    const QListWidgetItem* item = pageObjects_->item(row);
    const int entry = item ? item->data(Qt::UserRole).toInt() : 0;
    const double ratio = page_->DevicePixelRatio();
    const QSize size = boxes_->size();
    // Sized in device pixels: 900 by 500 at a ratio of 1.5 gives 1350 by 750. The lower bound of 1
    // avoids a null image, on which no painter could start.
    tabulation_ = QImage(std::max(1, static_cast<int>(std::ceil(size.width() * ratio))),
                         std::max(1, static_cast<int>(std::ceil(size.height() * ratio))),
                         QImage::Format_RGB32);
    tabulation_.setDevicePixelRatio(ratio);
    tabulation_.fill(Qt::white);
    // The old cells belong to the picture just replaced; left in place they would answer clicks on
    // tables no longer shown.
    links_.Clear();
    // The clickable cells of the tables drawn.
    struct Sink : PageTableLinkSink {
        explicit Sink(ReportLinkList& links) : links_(links) {}
        void ClearLinks() override { links_.Clear(); }
        void AddLink(int left, int right, int top, int bottom, int row, int column) override
        {
            links_.Add(left, right, top, bottom, row, column);
        }
        ReportLinkList& links_;
    } linkSink(links_);
    {
        // The block ends the painter before the picture is shown or saved.
        QPainter painter(&tabulation_);
        TabulationDrawing drawing = TabulationDrawingNow();
        drawing.Links = &linkSink;
        DrawTabulation(painter, entry, QRectF(0, 0, size.width(), size.height()), drawing);
    }
    const TabulationControls uses = ControlsOfTabulation(entry);
    modAng_->setEnabled(uses.Modulus);
    orbAng_->setEnabled(uses.Orb);
    rulers_->setEnabled(uses.Rulers);
    patterns_->hide();
    // A negative variant means that the table has no Firdaria texts, so the button is hidden.
    firdaria_->setVisible(uses.FirdariaVariant >= 0);
    if (uses.FirdariaVariant >= 0)
        firdaria_->setProperty("variant", uses.FirdariaVariant);
    targetDate->setVisible(uses.Releasing);
    ZodiacalStart->setVisible(uses.Releasing);
    if (uses.Releasing) {
        // Refilled with signals connected, but activated answers to the user alone, so this does
        // not call ZodiacalStartChosen.
        ZodiacalStart->clear();
        for (const std::string& start : ReleasingStartEntries())
            ZodiacalStart->addItem(Q(start));
        ZodiacalStart->setCurrentText(Q(ReleasingStartText()));
    }
    tabulationBox_->update();
    if (pageObjects_->isVisible())
        pageObjects_->setFocus();
}

// Uses the same font, size and resolution as PaintReportPages, so lines are equally high in both.
// Half a percent of the height stays free at top and bottom: of 7000 dots 6930 are used.
ReportPrintCount ReportView::PrintCount(QPrinter& printer) const
{
    const std::string font = ReportPrinterFontName();
    const ReportLineStyle style =
        MakeReportLineStyle(font, ProgramSettings.RepFontSize, ProgramSettings.RepBoldOn,
                            ReportAstroFontName(), printer.resolution());
    const double height = printer.pageRect(QPrinter::DevicePixel).height() * (1 - 2 * 0.005);
    return CountReportPrintPages(ShownReportLineCount(),
                                 ReportPrintLinesPerPage(height, style.LineHeight));
}

void ReportView::PaintReportPages(QPrinter& printer) const
{
    const std::string font = ReportPrinterFontName();
    ReportLineStyle style =
        MakeReportLineStyle(font, ProgramSettings.RepFontSize, ProgramSettings.RepBoldOn,
                            ReportAstroFontName(), printer.resolution());
    style.Colours = ProgramSettings.RepColorsOn;
    const QRectF area = printer.pageRect(QPrinter::DevicePixel);
    style.Left = 0;
    style.Width = area.width();
    const double top = area.height() * 0.005;
    QPainter painter(&printer);
    for (const ReportPrintPage& page :
         ReportPrintPages(ShownReportLineCount(), area.height(), style.LineHeight)) {
        // The painter starts on the first page by itself; a new sheet before it would leave a
        // blank one.
        if (page.First > 1)
            printer.newPage();
        PaintReportLines(painter, TheReportBuffer(), page.First, page.Lines, top, style);
    }
}

void ReportView::Print()
{
    if (tabs_->currentIndex() == 1) {
        const int row = std::max(0, pageObjects_->currentRow());
        const int entry =
            pageObjects_->item(row) ? pageObjects_->item(row)->data(Qt::UserRole).toInt() : 0;
        PrintJobRequest request = TabulationPrintRequest();
        // The table number is captured by value, while the settings are read when the copy is
        // printed. Nothing in here refers to the window.
        request.PrintCopy = [entry](PrinterPort& port, float, std::string& error) {
            return PrintOnWholeDevice(
                port, "Zenthra Tabulation",
                [entry](QPagedPaintDevice& device) {
                    QPainter painter(&device);
                    TabulationDrawing drawing = TabulationDrawingNow();
                    drawing.Printer = true;
                    const QRect page = device.pageLayout().paintRectPixels(device.logicalDpiX());
                    DrawTabulation(painter, entry, QRectF(0, 0, page.width(), page.height()),
                                   drawing);
                },
                error);
        };
        ShowPrintWait(request, this);
        return;
    }
    // This printer serves to count the pages for the print dialog.
    QPrinter printer(QPrinter::HighResolution);
    // A buffer that is not Closed is neither printed nor copied.
    if (!TheReportBuffer().Closed)
        return;
    ShowPrintWait(ReportPrintRequest(PrintCount(printer)), this);
}

void ReportView::Copy()
{
    if (tabs_->currentIndex() == 1) {
        QFileDialog dialog(this, kTabulationSaveCaption);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(kTabulationSaveFilter);
        // The file dialog does not ask about replacing a file, because ConfirmTabulationReplace is
        // handed to the export for that; otherwise the user would be asked twice.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(kTabulationSaveName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return;
        const std::string path = dialog.selectedFiles().first().toStdString();
        ChartImageFormat format{};
        if (!TabulationSaveFormat(path, format))
            return;
        // What is saved is the picture last drawn for the screen, at the window's size and pixel
        // ratio.
        const ChartExportResult result = ExportChartImage(
            0, tabulation_, format, path, 90, RenderOptions{}, ConfirmTabulationReplace);
        ReportTabulationSaved(path, result.written, result.cancelled, result.error);
        return;
    }
    if (!ReportViewCopy)
        return;
    if (TheReportBuffer().Closed)
        ReportViewCopy();
}

// The window is hidden, not destroyed, so its tab, chosen rows and scroll position are there at
// the next showing.
void ReportView::Quit()
{
    // Closed right after its report was recorded: the replay closes it too.
    MarkLastTaskStepClosed({TaskReport});
    hide();
}

void ReportView::closeEvent(QCloseEvent* event)
{
    StoreWindowPlacement(*this, kReportViewFormName);
    // Refusing the event keeps Qt from closing the window; hide below takes it off the screen
    // instead.
    event->ignore();
    // The title bar's close is the user's as much as Quit; a close the
    // program asks for (at its end) marks nothing.
    if (event->spontaneous())
        MarkLastTaskStepClosed({TaskReport});
    hide();
}

void ReportView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Quit();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool ReportView::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == tabulationBox_ || watched == page_->Page()) &&
        event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
        // exec returns once the menu is closed, and the temporary pointer keeps the menu alive
        // until then.
        DisplayMenu()->exec(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        return true;
    }
    if (watched == tabulationBox_ && event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton) {
            const double ratio = page_->DevicePixelRatio();
            // Mouse positions are logical and the cells are in picture pixels: at a ratio of 2 a
            // click at (100, 50) is looked up at (200, 100).
            const QPointF at = mouse->position() * ratio;
            TabulationClick(static_cast<int>(at.x()), static_cast<int>(at.y()));
            return true;
        }
    }
    // The picture has a fixed size, so a resize needs a new one. With the reports in front this is
    // left until the tab is chosen. The event still goes on to the base class.
    if (watched == tabulationBox_ && event->type() == QEvent::Resize && tabs_->currentIndex() == 1)
        ShowTabulation();
    return QWidget::eventFilter(watched, event);
}

ReportView& TheReportView()
{
    if (!theReportView)
        theReportView = std::make_unique<ReportView>();
    return *theReportView;
}

ReportView* LoadedReportView()
{
    return theReportView.get();
}

void ResetReportView()
{
    theReportView.reset();
}

ZN_PROGRAM_STATE_RESET(kResetUi + 9, ReportView, [] {
    // The window goes before the hooks it calls.
    theReportView.reset();
    ReportViewGenerate = nullptr;
    ReportViewCopy = nullptr;
});

void ShowReportView(int chartSlot, int secondSlot)
{
    // The slots are set first because generating and drawing read them, also when the window is
    // made by this very call.
    SetReportViewSlots(chartSlot, secondSlot);
    TheReportView().ShowReport();
}

} // namespace zn
