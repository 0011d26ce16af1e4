// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/dynamic_view.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QSizeGrip>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <exception>
#include <utility>
#include <vector>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/dynamic/report_writer.h"
#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "data/tasks/task_list.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/print/dynamic_print.h"
#include "pages/text/dynamic_report_lines.h"
#include "platform/message_service.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_helpers.h"
#include "ui/common/dynamic_run_cancel.h"
#include "ui/common/line_scroll_view.h"
#include "ui/common/window_placement.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/views/dynamic_view_commands.h"
#include "ui/views/dynamic_view_run.h"

namespace zn {

namespace {

// Shows a calculated dynamic report as a scrolling list under a column header, with buttons to
// sort, print, export and inspect it. Lines are numbered from 1 in display order, and
// Report().TrIndex turns such a number into the event to draw or to hand to a hook. During a run,
// ShowRunProgress and ShowRunDisplay update the window; the latter empties the page at the start
// and fits, sorts and shows the report at the end. The selection and a column being dragged are
// painted as an overlay above the lines. `ready_` holds back sorting and switch clicks while the
// window is being set up or a run is on.
constexpr const char* kFormName = "DynamicView";
// The window's smallest size, pixels.
constexpr int kMinimumWidth = 640;
constexpr int kMinimumHeight = 600;

// Where each text of a line would stand, at 96 dots per inch (report
// units), drawing nothing: what the columns are fitted to.
class DynamicCellExtents final : public DrawContext {
  public:
    // The surface is far wider than a screen, to give the roomy columns of FitColumnsToText space
    // at the resolution the column widths are kept in.
    DeviceCaps Caps() const override { return CapsForSize(100000, 1000, 96, 96); }
    std::vector<std::pair<int, int>> spans; // from, to

  protected:
    void DoLine(QPoint, QPoint) override {}
    void DoPolyline(const QPolygon&) override {}
    void DoPolygon(const QPolygon&) override {}
    void DoRectangle(const DeviceBox&) override {}
    void DoRoundRectangle(const DeviceBox&, std::int32_t, std::int32_t) override {}
    void DoEllipse(const DeviceBox&) override {}
    void DoArc(const DeviceBox&, QPoint, QPoint, bool) override {}
    void DoFillRectangle(const DeviceBox&, DrawColour) override {}
    void DoText(QPoint at, const QString& text) override
    {
        // A text covers the pixels from its drawing point to that point plus its width in the font
        // now selected; FitColumnsToText reads these pairs after each line.
        spans.emplace_back(at.x(), at.x() + TextExtent(text).width());
    }
    void DoImage(const DeviceBox&, const QImage&) override {}
};

// Lines measured for the widths: enough to meet every form a column takes.
constexpr int kFittedLines = 3000;

} // namespace

// "picHeader": the column header above the lines.
class DynamicView::HeaderWidget : public QWidget {
  public:
    explicit HeaderWidget(DynamicView& owner) : QWidget(&owner), owner_(owner)
    {
        // Moves must arrive with no button held too: HeaderMove uses them to find the column edge
        // under the mouse, and a later press acts on the edge found.
        setMouseTracking(true);
        // The 6 extra pixels leave room for the raised border and for the text, which PaintHeader
        // starts 2 pixels down.
        setFixedHeight(fontMetrics().height() + 6);
    }

  protected:
    void paintEvent(QPaintEvent* /*event*/) override
    {
        QPainter painter(this);
        owner_.PaintHeader(painter);
    }
    void mouseMoveEvent(QMouseEvent* event) override
    {
        owner_.HeaderMove(event->position().x(), event->buttons() & Qt::LeftButton);
    }
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::RightButton)
            owner_.ChooseColumns();
        else if (event->button() == Qt::LeftButton)
            owner_.HeaderPress(event->position().x());
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() != Qt::LeftButton)
            return;
        // Letting go of a dragged edge ends the resizing and does not also count as a click on the
        // column.
        if (owner_.ResizeColumn() > 0)
            owner_.HeaderRelease();
        else
            owner_.HeaderClick(event->position().x());
    }

  private:
    DynamicView& owner_;
};

DynamicView::DynamicView(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(kDynamicViewCaption);
    // Closing hides the window and keeps the object, so its owner can show it again.
    setAttribute(Qt::WA_DeleteOnClose, false);
    setMinimumSize(kMinimumWidth, kMinimumHeight);
    columnsFile = DynamicColumnsFile();
    BuildControls();
    ShowStyleSwitches();
    // "Date/Time" chosen without sorting: the window is not ready yet.
    sortBox_->setCurrentIndex(0);
    RestoreWindowPlacement(*this, kFormName);
    // The width kept with the columns is applied after the general placement and so wins over it;
    // the placement's width serves as the default.
    resize(ReadDynamicViewWidth(columnsFile, width()), height());
    lines_->SetLineCount(ReportLines());
    UpdateLineHeight();
    // Set last, since SortChosen and SwitchClicked return at once until the window is complete.
    ready_ = true;
}

DynamicView::~DynamicView() = default;

void DynamicView::BuildControls()
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 4, 4, 4);
    auto* left = new QVBoxLayout;
    rep_ = new QPlainTextEdit(this);
    rep_->setObjectName("Rep");
    rep_->setReadOnly(true);
    rep_->setFixedHeight(110);
    left->addWidget(rep_);

    lines_ = new LineScrollView(this);
    header_ = new HeaderWidget(*this);
    lines_->SetHeader(header_);
    // Paging ends with the last line at the foot of the page.
    lines_->SetLastLineMayReachTop(false);
    lines_->SetBackground(QColorOf(DynamicReportBackColour()));
    lines_->SetLinePainter(
        [this](QPainter& p, int first, int count, int y) { PaintLines(p, first, count, y); });
    lines_->SetOverlayPainter([this](QPainter& p) { PaintOverlay(p); });
    lines_->Page()->installEventFilter(this);
    // Without tracking, the page reports moves while a button is held, which is all that dragging
    // the selection needs.
    lines_->Page()->setMouseTracking(false);
    // The height is measured again on a resize because the pixel ratio, and with it the font's
    // height in device pixels, may have changed.
    connect(lines_, &LineScrollView::PageResized, this, [this] { UpdateLineHeight(); });
    // The selection's box is placed relative to the top line, so it has to be painted again when
    // the lines move under it.
    connect(lines_, &LineScrollView::TopLineChanged, this, [this] { lines_->UpdateOverlay(); });
    left->addWidget(lines_, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(new QSizeGrip(this));
    left->addLayout(bottom);
    row->addLayout(left, 1);

    auto* controls = new QWidget(this);
    controls->setObjectName("frmControls");
    auto* column = new QVBoxLayout(controls);
    column->setContentsMargins(0, 0, 0, 0);
    const std::vector<QPushButton*> made = ControlBuilder(controls).Buttons(kDynamicViewButtonRows);
    // `members` and `clicks` run parallel to the buttons made from kDynamicViewButtonRows, and
    // Button() repeats the same order. A button added or moved in one of them must be added or
    // moved in the others, or a click would run another button's command.
    QPushButton** const members[] = {&print_, &copy_, &export_, &map_,   &info_,
                                     &view_,  &new_,  &quit_,   &cancel_};
    const std::function<void()> clicks[] = {
        [this] { PrintReport(); }, [this] { CopyReport(); },   [this] { ExportInterps(); },
        [this] { ShowTimeMap(); }, [this] { ShowItemInfo(); }, [this] { ViewEventChart(); },
        [this] { NewReport(); },   [this] { QuitReport(); },   [this] { CancelRun(); }};
    for (std::size_t i = 0; i < made.size(); ++i) {
        *members[i] = made[i];
        column->addWidget(made[i]);
        connect(made[i], &QPushButton::clicked, this, clicks[i]);
    }
    // Cancel waits for a run: ShowRunDisplay sets it from the display's CancelEnabled.
    cancel_->setEnabled(false);

    auto* style = new QGroupBox("Report Style", controls);
    style->setObjectName("Frame3D2");
    auto* styleColumn = new QVBoxLayout(style);
    glyphs_ = new QCheckBox("Use &Glyphs", style);
    colours_ = new QCheckBox("Use C&olors", style);
    bold_ = new QCheckBox("&Bold Text", style);
    for (QCheckBox* box : {glyphs_, colours_, bold_}) {
        styleColumn->addWidget(box);
        // `clicked` comes from the user and not from setChecked, so ShowStyleSwitches can set the
        // boxes without starting a redraw.
        connect(box, &QCheckBox::clicked, this, [this] { SwitchClicked(); });
    }
    column->addWidget(style);
    QBoxLayout* const boxes[] = {column};
    const ControlBuilder make(controls);
    make.PlaceInBoxes(kDynamicSortCells, boxes).Take(sortBox_, "ComboSort");
    for (const std::string& choice : DynamicSortChoices())
        sortBox_->addItem(QString::fromStdString(choice));
    // `activated` is sent for a choice by the user, even of the entry already shown, so picking
    // the same sort again sorts again. Setting the index from code does not send it.
    connect(sortBox_, &QComboBox::activated, this, [this](int index) { SortChosen(index); });
    column->addStretch(1);
    progress_ = new QProgressBar(controls);
    progress_->setObjectName("PanelFlood");
    progress_->setRange(0, 100);
    progress_->hide();
    column->addWidget(progress_);
    const PlacedControls run = make.PlaceInBoxes(kDynamicRunCells, boxes);
    run.Take(type_, "Type");
    run.Take(calcDate_, "CalcDate");
    controls->setFixedWidth(140);
    row->addWidget(controls);
}

QWidget* DynamicView::Header() const
{
    return header_;
}

QPushButton* DynamicView::Button(const std::string& name) const
{
    QPushButton* const buttons[] = {print_, copy_, export_, map_,   info_,
                                    view_,  new_,  quit_,   cancel_};
    const int index = DynamicViewButtonIndex(name);
    // A name that is not in the list gives a negative index and so a null pointer, which the
    // caller has to expect.
    return index >= 0 ? buttons[index] : nullptr;
}

int DynamicView::TopLine() const
{
    return lines_->TopLine();
}

void DynamicView::SetTopLine(int line)
{
    lines_->SetTopLine(line);
}

int DynamicView::LinesPerPage() const
{
    return lines_->LinesPerPage();
}

int DynamicView::LineHeight() const
{
    // Rounded to whole logical pixels for callers; PaintOverlay takes the unrounded height, as
    // rounding errors would add up down the page.
    return static_cast<int>(std::lround(lines_->LineHeight()));
}

void DynamicView::UpdateLineHeight()
{
    // The height of "X" in the report font at the page's resolution: whole
    // device pixels, so that lines move with the picture exactly.
    const int dpi = RoundEven(96 * lines_->DevicePixelRatio());
    QImage probe(8, 8, QImage::Format_RGB32);
    int height = 1;
    {
        // The block ends the font selection and the painter before the height is used; the small
        // image serves for measuring and is not shown.
        QPainter painter(&probe);
        PainterDrawContext dc(painter, CapsForSize(8, 8, dpi, dpi));
        const SelectedFont font(dc, DynamicScreenFont(dpi));
        height = std::max(1, dc.TextExtent(QStringLiteral("X")).height());
    }
    // The view is told of a height that differs, so a resize at the same resolution leaves the
    // lines alone.
    if (height != lines_->DeviceLineHeight())
        lines_->SetDeviceLineHeight(height);
}

void DynamicView::PaintLines(QPainter& painter, int firstLine, int count, int y)
{
    const int dpi = RoundEven(96 * lines_->DevicePixelRatio());
    const int width = painter.device()->width();
    PainterDrawContext dc(painter, CapsForSize(width, painter.device()->height(), dpi, dpi));
    dc.PreparePainter();
    // Texts are drawn without a background of their own, so they do not paint over the page's
    // colour.
    dc.SetBackMode(bkTransparent);
    dc.SetTextColour(DynamicReportForeColour());
    DynamicLineTarget target;
    target.Context = &dc;
    target.BoxWidth = width;
    target.FontPoints = kDynamicScreenPoints;
    target.Bold = DynamicState.DynBoldOn != 0;
    const int lineHeight = lines_->DeviceLineHeight();
    DynamicReportClass& report = Report();
    std::string text;
    for (int i = 0; i < count; ++i) {
        const int top = y + i * lineHeight;
        // The guard restores the drawing state after each line. Without it the clips would be
        // intersected one after another, and from the second line on nothing would be left to draw
        // in.
        const DrawStateGuard guard(dc);
        // Each line stays within its own rows, so that a line moved with the
        // picture is the line drawn there afresh.
        dc.IntersectClip({0, top, width, top + lineHeight});
        dc.MoveTo(QPoint(0, top));
        try {
            DrawDynamicReport(report, dldDrawn, target, 0, report.TrIndex(firstLine + i + 1), text,
                              DynamicState.DynamicReportColumns, true);
        } catch (const std::exception&) {
            // A line that cannot be drawn stays empty; the others go on.
        }
    }
}

void DynamicView::PaintOverlay(QPainter& painter)
{
    const double lineHeight = lines_->LineHeight();
    const int pageWidth = lines_->Page()->width();
    if (drag_.Column() > 0) {
        // The column left of the dragged edge at its new width, inverted.
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // The drag's minimum is the leftmost place the edge may go, one minimum column width from
        // the column's start, so taking that width off gives the column's left side.
        const int left = drag_.Minimum() - kDynamicMinimumColumn;
        painter.fillRect(QRect(QPoint(left, 0), QPoint(drag_.Position(), lines_->Page()->height())),
                         Qt::white);
        // While a column is dragged its inverted band takes the overlay alone and the selection's
        // box is left out.
        return;
    }
    const int row = selectedLine_ - TopLine() - 1;
    if (selectedLine_ < 1 || row < 0 || row >= LinesPerPage())
        return;
    QPen pen(QColorOf(DynamicReportForeColour()));
    pen.setStyle(Qt::DotLine);
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    // The half pixels put the one-pixel pen on pixel centres, and the height less 1 keeps the box
    // inside its own row.
    painter.drawRect(QRectF(0.5, row * lineHeight + 0.5, pageWidth - 2, lineHeight - 1));
}

void DynamicView::PaintHeader(QPainter& painter)
{
    const QPalette& pal = palette();
    // The last pixel column and row of the header, not its sizes, as drawLine includes both ends.
    const int w = header_->width() - 1;
    const int h = header_->height() - 1;
    painter.fillRect(header_->rect(), pal.color(QPalette::Button));
    // Light lines at the top and left and dark ones at the bottom and right make the header look
    // raised; the separators repeat this with a dark and a light line side by side.
    painter.setPen(pal.color(QPalette::Light));
    painter.drawLine(0, 0, w, 0);
    painter.drawLine(0, 0, 0, h);
    painter.setPen(pal.color(QPalette::Shadow));
    painter.drawLine(0, h, w, h);
    painter.drawLine(w, 0, w, h);
    const int blank = painter.fontMetrics().horizontalAdvance(QLatin1Char(' '));
    const auto cells = DynamicHeaderCells(DynamicState.DynamicReportColumns, 1.0, w, blank);
    for (const DynamicHeaderCell& cell : cells) {
        if (cell.separator) {
            painter.setPen(pal.color(QPalette::Shadow));
            painter.drawLine(cell.left - 1, 0, cell.left - 1, h);
            painter.setPen(pal.color(QPalette::Light));
            painter.drawLine(cell.left, 0, cell.left, h);
        }
        if (cell.text.empty() || cell.right <= cell.left)
            continue;
        painter.save();
        // A title longer than its column is cut at the column's edge and does not run into the
        // next one.
        painter.setClipRect(QRect(QPoint(cell.left, 0), QPoint(cell.right - 1, h)));
        painter.setPen(pal.color(QPalette::ButtonText));
        painter.drawText(QPoint(cell.textX, 2 + painter.fontMetrics().ascent()),
                         QString::fromStdString(cell.text));
        painter.restore();
    }
    if (drag_.Column() > 0 && drag_.Position() > 0) {
        painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
        // White in exclusive-or mode inverts what is under it, so the line at the dragged edge
        // shows on light and dark alike.
        painter.fillRect(QRect(drag_.Position(), 0, 1, h + 1), Qt::white);
    }
}

void DynamicView::ShowRunProgress(const DynamicRunProgress& progress)
{
    switch (progress.change) {
    case DynamicRunProgress::Begun: {
        const QSignalBlocker block(sortBox_);
        // No sort is shown as chosen while the new report comes in; the signals are blocked so
        // that clearing the box sets nothing off.
        sortBox_->setCurrentIndex(-1);
        header_->update();
        lines_->SetLineCount(ReportLines());
        RedrawDynamicReport(false);
        break;
    }
    case DynamicRunProgress::Header: {
        QString shown = QString::fromStdString(progress.header);
        shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        rep_->setPlainText(shown);
        break;
    }
    case DynamicRunProgress::Technique:
        type_->setText(QString::fromStdString(progress.technique));
        break;
    case DynamicRunProgress::StepDate:
        calcDate_->setText(QString::fromStdString(progress.stepDate));
        break;
    case DynamicRunProgress::Percent:
        progress_->setValue(std::clamp(progress.percent, 0, 100));
        break;
    case DynamicRunProgress::PrintStatus:
        break; // the window's own runs have no print status line
    }
}

void DynamicView::ShowRunDisplay(const DynamicRunDisplay& display)
{
    progress_->setValue(std::clamp(display.Percent, 0, 100));
    progress_->setVisible(display.ProgressVisible);
    calcDate_->setVisible(display.ProgressVisible);
    // An empty status leaves the last text standing.
    if (!display.Status.empty())
        type_->setText(QString::fromStdString(display.Status));
    cancel_->setEnabled(display.CancelEnabled);
    if (!display.ControlsEnabled) {
        // The calls come repeatedly during a run, so `running_` tells the first one, which empties
        // the page, from those that follow.
        if (!running_) {
            // A run begins: the page is emptied and nothing works but Cancel.
            running_ = true;
            ready_ = false;
            selectedLine_ = 0;
            lines_->SetLineCount(0);
            lines_->Redraw(true);
        }
        for (QPushButton* b : {print_, copy_, export_, map_, info_, view_, new_, quit_})
            b->setEnabled(false);
        sortBox_->setEnabled(false);
        lines_->setEnabled(false);
        return;
    }
    // Print is missing from this list because its state comes from the display separately.
    for (QPushButton* b : {copy_, export_, map_, info_, view_, new_, quit_})
        b->setEnabled(true);
    print_->setEnabled(display.PrintEnabled);
    sortBox_->setEnabled(true);
    lines_->setEnabled(true);
    if (running_) {
        // The run is over: the stored sort orders the report and shows it.
        running_ = false;
        // Has to be set before SortBy, as SortChosen does nothing while the window is not ready.
        ready_ = true;
        lines_->SetLineCount(ReportLines());
        // The columns are fitted while the report is complete but not yet painted, so the redraw
        // that follows already uses the new widths.
        FitColumnsToText();
        if (display.SortIndex >= 0)
            SortBy(display.SortIndex);
        else
            RedrawDynamicReport(true);
        selectedLine_ = 0;
        // Comes after the buttons are enabled and `running_` is cleared: it takes Info, View and
        // the map away again when the report has no line, and would return early during a run.
        EnableLineCommands();
        lines_->UpdateOverlay();
    }
}

ProgressCallback DynamicView::RunProgress()
{
    // A guarded pointer, since the callback may be called after the window has been deleted; it
    // then answers false.
    QPointer<DynamicView> self(this);
    return [self](std::int64_t, std::int64_t) {
        if (!self)
            return false;
        self->ShowRunDisplay(DynamicReportWriter().Display());
        // The window is tested once more after KeepDynamicRunGoing, in case it was deleted during
        // that call.
        return KeepDynamicRunGoing() && static_cast<bool>(self);
    };
}

void DynamicView::FitColumnsToText()
{
    // A reference to the live column layout: what WidenDynamicColumns changes below is what the
    // header and the lines are drawn with next.
    DynamicColumnLayout& columns = DynamicState.DynamicReportColumns;
    const int count = columns.Count;
    if (count < 1 || count > kMaxDynamicReportColumns)
        return;
    // The lines are laid out in columns of generous width, so that a text is measured at its full
    // length and not as the present columns would hold it.
    const DynamicColumnLayout roomy = RoomyDynamicColumns(columns);
    std::vector<int> needed(static_cast<std::size_t>(count) + 1, 0);
    DynamicCellExtents extents;
    DynamicLineTarget target;
    target.Context = &extents;
    target.BoxWidth = (count + 1) * kDynamicFittingColumn;
    target.FontPoints = kDynamicScreenPoints;
    target.Bold = true; // the wider face, so the Bold switch never cuts a text
    DynamicReportClass& report = Report();
    const int lines = std::min(ReportLines(), kFittedLines);
    std::string text;
    for (int line = 1; line <= lines; ++line) {
        extents.spans.clear();
        // Each line is measured from the same origin, so the spans of different lines can be
        // compared column by column.
        extents.MoveTo(QPoint(0, 0));
        try {
            DrawDynamicReport(report, dldDrawn, target, 0, report.TrIndex(line), text, roomy, true);
        } catch (const std::exception&) {
            continue; // a line that cannot be drawn is not shown either
        }
        for (const auto& [from, to] : extents.spans)
            NoteDynamicTextSpan(roomy, from, to, needed);
    }
    // The titles are measured in the header's own font, which differs from the report font the
    // lines were measured in.
    const QFontMetrics header = header_->fontMetrics();
    WidenDynamicColumns(columns, needed, header.horizontalAdvance(QLatin1Char(' ')),
                        [&header](const std::string& title) {
                            return header.horizontalAdvance(QString::fromStdString(title));
                        });
}

void DynamicView::RedrawDynamicReport(bool resetScroll)
{
    // The selection is dropped because its number may now stand for another event; a caller that
    // wants to keep it has to save it and put it back, as HeaderRelease does.
    selectedLine_ = 0;
    lines_->SetBackground(QColorOf(DynamicReportBackColour()));
    lines_->SetLineCount(ReportLines());
    lines_->Redraw(resetScroll);
    header_->update();
}

void DynamicView::ShowStyleSwitches()
{
    const DynamicStyleSwitches switches = CurrentDynamicStyleSwitches();
    glyphs_->setChecked(switches.glyphs);
    colours_->setChecked(switches.colours);
    bold_->setChecked(switches.bold);
}

void DynamicView::NotifyCheckboxChange()
{
    ready_ = false;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The switches set the boxes here, while in SwitchClicked the boxes set the switches. `ready_`
    // is off meanwhile, so a click handled in between changes nothing.
    ShowStyleSwitches();
    RedrawKeepingSelection();
    QApplication::restoreOverrideCursor();
    ready_ = true;
}

void DynamicView::SwitchClicked()
{
    if (!ready_)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The switches are stored before the columns are fitted, because fitting draws the lines as
    // the switches now say.
    SetDynamicStyleSwitches({glyphs_->isChecked(), colours_->isChecked(), bold_->isChecked()});
    FitColumnsToText(); // names instead of glyphs take more room
    RedrawKeepingSelection();
    QApplication::restoreOverrideCursor();
    if (displaySwitchesChanged)
        displaySwitchesChanged();
}

void DynamicView::EnableLineCommands()
{
    // During a run the buttons stay as ShowRunDisplay left them, with nothing but Cancel to use.
    if (running_)
        return;
    // With no line left there is nothing to pick, inform about or chart.
    const bool any = ReportLines() > 0;
    for (QPushButton* b : {info_, view_, map_})
        b->setEnabled(any);
}

void DynamicView::UpdateOverlay()
{
    lines_->UpdateOverlay();
}

void DynamicView::SortBy(int key)
{
    {
        // The box is set silently and SortChosen is then called directly, so the report is sorted
        // once.
        const QSignalBlocker block(sortBox_);
        sortBox_->setCurrentIndex(key);
    }
    SortChosen(key);
}

void DynamicView::SortChosen(int index)
{
    // An index below 0 means that no sort is chosen, and an empty report has nothing to order;
    // both leave the page as it is.
    if (!ready_ || index < 0 || Report().TranEvents() < 1)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    lines_->ScrollBar()->setEnabled(false);
    SortProgramDynamicReport(index, sortGrouping);
    lines_->ScrollBar()->setEnabled(true);
    lines_->setEnabled(true);
    // After sorting, the same line numbers stand for other events, so the page goes back to the
    // top and the selection is cleared.
    RedrawDynamicReport(true);
    QApplication::restoreOverrideCursor();
    // With the focus on the page, the arrow keys move the selection; left in the sort box, they
    // would change the sort.
    lines_->Page()->setFocus();
}

void DynamicView::RestoreRunColumns()
{
    RestoreDynamicRunColumns();
    // The restored widths are fitted to the texts again before the lines are redrawn with them.
    FitColumnsToText();
    RedrawKeepingSelection();
}

void DynamicView::HeaderMove(double x, bool leftButton)
{
    // With the button held and no edge found, the move is ignored, so a drag begun inside a column
    // cannot catch an edge it passes over. With no button held, Hover looks for an edge and the
    // cursor shows whether there is one.
    if (!leftButton || drag_.Column() == 0) {
        if (leftButton)
            return;
        if (drag_.Hover(DynamicState.DynamicReportColumns, x))
            header_->setCursor(Qt::SizeHorCursor);
        else
            header_->unsetCursor();
        return;
    }
    drag_.DragTo(x);
    header_->update();
    lines_->UpdateOverlay();
}

void DynamicView::HeaderPress(double x)
{
    // The edge was found by an earlier move without a button; a press elsewhere in the header
    // waits for the release, which treats it as a click.
    if (drag_.Column() == 0)
        return;
    HeaderMove(x, true);
}

void DynamicView::HeaderRelease()
{
    if (drag_.Column() == 0)
        return;
    header_->unsetCursor();
    const bool moved = drag_.Drop(DynamicState.DynamicReportColumns);
    // RedrawDynamicReport clears the selection, but a new column width leaves the lines in their
    // order, so the selected line is saved and put back.
    const int selected = selectedLine_;
    if (moved)
        RedrawDynamicReport(false);
    selectedLine_ = selected;
    header_->update();
    // Needed even when the width did not change, to remove the inverted band of the drag.
    lines_->UpdateOverlay();
}

bool DynamicView::PageKey(int key)
{
    switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const DynamicPageState page{TopLine(), LinesPerPage(), ReportLines()};
        const DynamicKeyStep step =
            DynamicArrowKey(key == Qt::Key_Up ? -1 : 1, selectedLine_, page);
        selectedLine_ = step.selected;
        // The page scrolls when the step leads to another top line; a move within the page just
        // repaints the overlay.
        if (step.top != TopLine())
            SetTopLine(step.top);
        lines_->UpdateOverlay();
        return true;
    }
    case Qt::Key_Delete:
        DeleteSelectedLine();
        return true;
    default:
        // Keys not used here go on to the page itself, since the event filter passes this answer
        // back.
        return false;
    }
}

void DynamicView::PageMouse(QEvent* event)
{
    auto* mouse = static_cast<QMouseEvent*>(event);
    const double ratio = lines_->DevicePixelRatio();
    // Mouse positions come in logical pixels and the line height in device pixels, so y is scaled
    // first: at a ratio of 1.5, a y of 40 becomes 60.
    const double y = mouse->position().y() * ratio;
    const int lineHeight = lines_->DeviceLineHeight();
    const DynamicPageState page{TopLine(), LinesPerPage(), ReportLines()};
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (mouse->button() != Qt::LeftButton)
            return;
        selectedLine_ = DynamicLineAtPress(y, lineHeight, page);
        dragging_ = true;
        break;
    case QEvent::MouseMove:
        // A move counts when it follows a left press on the page, so holding another button does
        // not shift the selection.
        if (!dragging_)
            return;
        selectedLine_ = DynamicLineAtDrag(y, lineHeight, page);
        break;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        return;
    case QEvent::MouseButtonDblClick:
        if (mouse->button() == Qt::LeftButton)
            ShowItemInfo();
        return;
    default:
        return;
    }
    lines_->UpdateOverlay();
}

bool DynamicView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == lines_->Page()) {
        switch (event->type()) {
        case QEvent::KeyPress:
            return PageKey(static_cast<QKeyEvent*>(event)->key());
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            PageMouse(event);
            // The mouse events end here, so the page adds no handling of its own to the selection.
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void DynamicView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Quit is disabled while a run is on, so its state decides: Escape stops a run, and
        // otherwise closes the report.
        if (quit_->isEnabled())
            QuitReport();
        else
            CancelRun();
        return;
    }
    QWidget::keyPressEvent(event);
}

DynamicPrintPlan DynamicView::PrintPlan(const QPrinter& printer) const
{
    QPrinter& device = const_cast<QPrinter&>(printer);
    const QRect page = device.pageLayout().fullRectPixels(device.resolution());
    QFont font(QString::fromStdString(DynamicPrinterFace()));
    font.setPointSizeF(DynamicPrintPoints());
    // The font is measured for the printer, because the height of a line in pixels, and so the
    // number of lines on a page, depends on the device's resolution.
    const QFontMetricsF metrics(font, &device);
    return PlanDynamicPrint(ReportLines(), DynamicState.DynamicHeaderText, page.height(),
                            ProgramSettings.TMargin, ProgramSettings.BMargin,
                            metrics.boundingRect(QStringLiteral("X")).height());
}

void DynamicView::PrintTo(QPrinter& printer)
{
    QPainter painter(&printer);
    // The painter is not active when printing could not be started; nothing is drawn then.
    if (!painter.isActive())
        return;
    const DeviceCaps caps = CapsOfPaintDevice(printer);
    const DynamicPrintPlan plan = PrintPlan(printer);
    PainterDrawContext dc(painter, caps);
    dc.SetTraits(TraitsOfPageDevice(pdkPrinter));
    dc.PreparePainter();
    dc.SetBackMode(bkTransparent);
    const float points = DynamicPrintPoints();
    const SelectedFont selected(dc, DynamicPrinterFont(points, caps.PixelsPerInchY));
    const int lineHeight = std::max(1, dc.TextExtent(QStringLiteral("X")).height());
    const DynamicPrintFrame frame = DynamicPrintFrameOf(caps.HorzRes, caps.VertRes);
    const int pageLeft = frame.left;
    DynamicLineTarget target;
    target.Context = &dc;
    // The column widths are kept in screen pixels, so the width of the screen's page is passed
    // along with the width of the printed frame.
    target.BoxWidth = std::max(1, lines_->Page()->width());
    target.PrinterWidth = frame.width;
    target.FontPoints = points;

    // The header's lines first, then the report's, a page full at a time.
    DynamicReportClass& report = Report();
    std::string text;
    int row = 0;
    auto nextRow = [&] {
        if (row == plan.linesPerPage) {
            printer.newPage();
            row = 0;
        }
        return frame.top + row++ * lineHeight;
    };
    for (const std::string& line : DynamicHeaderLines(DynamicState.DynamicHeaderText)) {
        const int y = nextRow();
        dc.SetTextAlign(taLeft | taTop);
        dc.TextOut(QPoint(pageLeft, y), QString::fromStdString(line));
    }
    for (int line = 1; line <= report.TranLines(); ++line) {
        // The row is taken before the line is drawn, so a line that fails leaves a gap and those
        // after it keep their places.
        const int y = nextRow();
        dc.MoveTo(QPoint(pageLeft, y));
        try {
            DrawDynamicReport(report, dldDrawn, target, pageLeft, report.TrIndex(line), text,
                              DynamicState.DynamicReportColumns, false);
        } catch (const std::exception&) {
            // A failing line prints empty; the report goes on.
        }
    }
}

PrintJobRequest DynamicView::PrintRequest()
{
    // This printer serves to work out the plan for the print question; nothing is printed on it
    // here.
    QPrinter printer(QPrinter::HighResolution);
    return DynamicReportPrintRequest(DynamicPrintQuestion(PrintPlan(printer)),
                                     std::max(1, lines_->Page()->width()),
                                     [](const std::string& text) { zn::ShowPrintStatus(text); });
}

void DynamicView::PrintReport()
{
    ShowPrintWait(PrintRequest(), this);
}

void DynamicView::ExportInterps()
{
    // A hook that is set takes over the export entirely.
    if (exportInterpretations) {
        exportInterpretations();
        return;
    }
    // The interpretations of every item, written whole to the reports folder
    // and only then opened in the word processor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ExportProgramDynamicInterps();
    QApplication::restoreOverrideCursor();
}

void DynamicView::ShowItemInfo()
{
    if (selectedLine_ < 1 || selectedLine_ > ReportLines())
        return;
    if (!showItemInfo) {
        ShowMessage("The item summary is not in this version.", msg::OKOnly | msg::Information,
                    kDynamicViewCaption);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The hook gets the event's number and not the line's, as the two differ once the report is
    // sorted.
    showItemInfo(Report(), Report().TrIndex(selectedLine_));
    QApplication::restoreOverrideCursor();
    lines_->UpdateOverlay();
}

void DynamicView::NewReport()
{
    // Closing comes first, so the view's settings are stored before the entry mode is reset and a
    // new report is asked for.
    close();
    DynamicState.DynamicEntryMode = 0;
    if (newReport)
        newReport();
}

void DynamicView::QuitReport()
{
    // The entry window is hidden before this one closes, and the main window is shown last.
    if (hideEntry)
        hideEntry();
    close();
    if (showMainWindow)
        showMainWindow();
}

void DynamicView::SaveOnClose()
{
    const SettingsWriteBatch batch; // one rewrite of the settings file for the group
    StoreDynamicViewSwitches();
    StoreWindowPlacement(*this, kFormName);
    // The constructor reads this width back from the same columns file.
    StoreDynamicViewColumns(width(), columnsFile);
}

void DynamicView::closeEvent(QCloseEvent* event)
{
    if (running_) {
        // A run still writes into the window: it stops first.
        DynamicCancelRequested = true;
        // The window stays open until the run has ended, because the run's callbacks still update
        // it; the user then has to close it again.
        event->ignore();
        return;
    }
    // While recording, the window closed after its report (or time map) step
    // is closed again when the task replays it.
    MarkLastTaskStepClosed({TaskDynamicReport, TaskTimemap});
    // `saved_` keeps a second close event from storing the settings again.
    if (!saved_) {
        SaveOnClose();
        saved_ = true;
    }
    QWidget::closeEvent(event);
}

void RunDynamicReportInView(DynamicView& view, int requestType, int radixChartId,
                            int positionChartId, bool merge, DynamicRunContext& context)
{
    // The hooks refer to the view, so it has to exist until RunDynamicReportWith returns.
    // `progress` also answers whether the run goes on; the other two just show what they are
    // given.
    DynamicViewRunHooks hooks;
    hooks.progress = view.RunProgress();
    hooks.showProgress = [&view](const DynamicRunProgress& progress) {
        view.ShowRunProgress(progress);
    };
    hooks.showDisplay = [&view](const DynamicRunDisplay& display) { view.ShowRunDisplay(display); };
    RunDynamicReportWith(hooks, requestType, radixChartId, positionChartId, merge, context);
}

} // namespace zn
