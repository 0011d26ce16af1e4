// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_view.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

#include "calc/aspects/point_selection.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/chart_list_text.h"
#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/messages.h"
#include "core/messages/text_input.h"
#include "core/records/chart_codes.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/number_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "data/tasks/page_task_step.h"
#include "data/tasks/task_list.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/qt_text.h"
#include "pages/model/page_file.h"
#include "pages/output/object_properties.h"
#include "pages/output/page_output.h"
#include "pages/output/page_windows.h"
#include "pages/wheel/dial_pointer.h"
#include "pages/wheel/display_options.h"
#include "pages/wheel/wheel_canvas.h"
#include "pages/wheel/wheel_design_load.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "ui/common/control_builder.h"
#include "ui/common/copy_destination.h"
#include "ui/common/dialog_state.h"
#include "ui/common/interps_window.h"
#include "ui/common/report_values_store.h"
#include "ui/common/window_placement.h"
#include "ui/designer/object_properties_window.h"
#include "ui/designer/page_browser.h"
#include "ui/print/page_print.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/views/asp_high_dialog.h"
#include "ui/views/chart_image_commands.h"
#include "ui/views/chart_window_mouse.h"
#include "ui/views/grid_settings_dialog.h"
#include "ui/views/printer_page_target.h"
#include "ui/views/rectify_dialog.h"
#include "ui/views/report_view.h"
#include "ui/views/superimpose_dialog.h"
#include "ui/views/superimpose_model.h"

namespace zn {

// The picture of the selected image, at the screen's pixel ratio, with the
// dial pointers over dials.
class ChartPicture : public QWidget {
  public:
    // Made without a parent; the scroll area takes ownership when the picture is set as its
    // widget.
    explicit ChartPicture(ChartView& view) : QWidget(nullptr), view_(view)
    {
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::CrossCursor);
        // Moves then arrive while a button is held, which is what dragging a dial pointer needs.
        setMouseTracking(false);
    }
    // Keeps the pointer, not a copy, so the image must stay alive until the next call. The widget
    // size is the image size in screen units, rounded up so no edge is cut: 1001 pixels at ratio 2
    // give 501. A null image leaves the size as it was and paints white.
    void ShowImage(const QImage* image, double ratio)
    {
        image_ = image;
        ratio_ = ratio;
        if (image_)
            setFixedSize(static_cast<int>(std::ceil(image_->width() / ratio_)),
                         static_cast<int>(std::ceil(image_->height() / ratio_)));
        update();
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        if (!image_) {
            p.fillRect(rect(), Qt::white);
            return;
        }
        // The ratio is set on a copy of the QImage, so the buffer's own image keeps its settings.
        QImage shown = *image_;
        shown.setDevicePixelRatio(ratio_);
        p.drawImage(QPointF(0, 0), shown);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // The page keys reach this widget only while it has the focus.
        setFocus();
        // Mouse positions come in screen units and the view works in image pixels: 100 at ratio
        // 1.5 becomes 150.
        view_.PicturePress(e->button(), e->position() * ratio_,
                           QDateTime::currentMSecsSinceEpoch());
    }
    void mouseMoveEvent(QMouseEvent* e) override { view_.PictureMove(e->position() * ratio_); }
    void mouseReleaseEvent(QMouseEvent*) override { view_.PictureRelease(); }
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            view_.PictureDoubleClick(e->position() * ratio_);
    }
    void keyPressEvent(QKeyEvent* e) override
    {
        if (e->key() == Qt::Key_PageUp)
            view_.PictureKey(kKeyPageUp);
        else if (e->key() == Qt::Key_PageDown)
            view_.PictureKey(kKeyPageDown);
        else
            QWidget::keyPressEvent(e);
    }

  private:
    ChartView& view_;
    const QImage* image_ = nullptr;
    double ratio_ = 1.0;
};

namespace {

// Owns the one view of the program; it stays empty until TheChartView is first called.
std::unique_ptr<ChartView> theChartView;

// The images of the window: chart windows 1..15.
constexpr size_t kImageWindows = 15;
constexpr std::string_view kChartViewForm = "ChartView";

} // namespace

ChartView& TheChartView()
{
    if (!theChartView)
        theChartView = std::make_unique<ChartView>();
    return *theChartView;
}

void OpenChartViewPage(const std::string& pageFile, std::vector<std::int16_t> charts)
{
    TheChartView().OpenPage(pageFile, std::move(charts));
}

ChartView* LoadedChartView()
{
    // Null while no view exists, for callers that must not create one just by asking.
    return theChartView.get();
}

void ResetChartView()
{
    // Drops the view with its images; the next TheChartView call builds a new one.
    theChartView.reset();
}

void ClearChartImages()
{
    if (theChartView)
        theChartView->ClearImages();
    // The window tables are cleared even when no view was ever made.
    ClearImageWindowTables(kImageWindows);
}

ChartView::ChartView(QWidget* parent) : QWidget(parent)
{
    setWindowTitle("View Chart");
    setMinimumSize(640, 480);
    resize(1000, 760);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    scroll_ = new QScrollArea(this);
    scroll_->setBackgroundRole(QPalette::Base);
    picture_ = new ChartPicture(*this);
    picture_->setObjectName("ChartPicture");
    scroll_->setWidget(picture_);
    scroll_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(scroll_, 1);

    auto* panel = new QWidget(this);
    // 15 twips make a pixel here; 40 pixels are added to the panel's width.
    panel->setFixedWidth(kChartViewPanelTwips / 15 + 40);
    auto* column = new QVBoxLayout(panel);
    list_ = new QListWidget(panel);
    column->addWidget(list_, 1);
    // The handler connected in this call uses the pointer panel and style button, which the
    // following calls create. It runs on a user's choice, by which time both exist.
    AddWheelChoice(*column, panel);
    AddPointerPanel(*column, panel);
    AddCommandButtons(*column, panel);
    AddPageButtons(*column, panel);
    QPushButton* quit = ControlBuilder(panel).Button("", "&Quit");
    quit->setToolTip("Exit from this screen");
    connect(quit, &QPushButton::clicked, this, [this] { Quit(); });
    column->addWidget(quit);
    row->addWidget(panel);
    connect(list_, &QListWidget::itemClicked, this, [this] { SelectListRow(); });
    // The tool tips of eventFilter need mouse moves without a button pressed. Those events go to
    // the list's viewport, not to the list, so the filter is installed there.
    list_->setMouseTracking(true);
    list_->viewport()->installEventFilter(this);

    InstallFileQuestions();
    // The window system owns the view: the handle does not delete it.
    InstallPageViewHost(std::shared_ptr<PageViewHost>(std::shared_ptr<PageViewHost>(), this));
}

void ChartView::AddWheelChoice(QVBoxLayout& column, QWidget* panel)
{
    wheelType_ = new QComboBox(panel);
    wheelType_->addItems({"Wheel", "Dial"});
    wheelType_->setCurrentIndex(WheelType);
    column.addWidget(wheelType_);
    // Qt sends `activated` for a choice by the user, not for setCurrentIndex above, so filling the
    // box does not start a redraw.
    connect(wheelType_, &QComboBox::activated, this, [this](int index) {
        if (index == WheelType)
            return;
        WheelType = index;
        // The step buttons mean something for dials alone, which are index 1 of the box.
        pointerPanel_->setVisible(WheelType == 1);
        if (wheelStyle_)
            wheelStyle_->setText(WheelStyleButtonText(WheelType));
        DoReDraw();
    });
}

// The dial pointer's panel: step back, step forward (repeating while
// held) and the "Pointer" menu of step sizes; shown while charts are
// drawn as dials.
void ChartView::AddPointerPanel(QVBoxLayout& column, QWidget* panel)
{
    pointerPanel_ = new QWidget(panel);
    // The step arrows side by side, "Options..." with its menu arrow on a
    // row of its own: the panel is too narrow for all three in one row.
    auto* pointerRows = new QVBoxLayout(pointerPanel_);
    pointerRows->setContentsMargins(0, 0, 0, 0);
    auto* steps = new QHBoxLayout;
    pointerRows->addLayout(steps);
    // The false pass comes first, which puts the step back on the left.
    for (const bool forward : {false, true}) {
        auto* step = new QToolButton(pointerPanel_);
        step->setArrowType(forward ? Qt::RightArrow : Qt::LeftArrow);
        step->setAutoRepeat(true);
        // In milliseconds: a held arrow steps about five times a second.
        step->setAutoRepeatInterval(200);
        connect(step, &QToolButton::clicked, this, [this, forward] { StepDialPointer(forward); });
        steps->addWidget(step);
    }
    auto* options = new QPushButton("Options...", pointerPanel_);
    auto* pointerMenu = new QMenu("Pointer", options);
    for (int mode = kStepDegree; mode <= kStepPlanet; ++mode) {
        QAction* item = pointerMenu->addAction(kPointerStepCaptions[mode]);
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, mode] { PointerStepMode = mode; });
    }
    // The checks are set afresh each time the menu opens. Choosing a checkable action flips its
    // own check, so without this several step sizes could appear chosen at once.
    connect(pointerMenu, &QMenu::aboutToShow, this, [this, pointerMenu] {
        const QList<QAction*> items = pointerMenu->actions();
        // The place of an action in the menu is compared with the step mode, so the step items
        // must stay first and in mode order. The separator and "Change Orb..." that follow are not
        // checkable and show no mark.
        for (int mode = 0; mode < items.size(); ++mode)
            items[mode]->setChecked(mode == PointerStepMode);
    });
    pointerMenu->addSeparator();
    pointerMenu->addAction("Change Orb...", this, [this] { ChangeDialOrb(); })
        ->setObjectName("mnuOrb");
    options->setMenu(pointerMenu);
    pointerRows->addWidget(options);
    column.addWidget(pointerPanel_);
    pointerPanel_->setVisible(WheelType == 1);
}

void ChartView::AddCommandButtons(QVBoxLayout& column, QWidget* panel)
{
    QBoxLayout* const boxes[] = {&column};
    // The numbers given to At follow the order of kChartViewCommandCells; moving a cell there
    // means changing them here.
    const PlacedControls made = ControlBuilder(panel).PlaceInBoxes(kChartViewCommandCells, boxes);
    QPushButton* transits = made.At<QPushButton>(4);
    swap_ = made.At<QPushButton>(1);
    rectify_ = made.At<QPushButton>(2);
    reports_ = made.At<QPushButton>(3);
    // Off until ShowSelectedImage sets them to what the image in front allows.
    for (QPushButton* off : {swap_, rectify_, reports_})
        off->setEnabled(false);
    // Read once, while the view is built, so the hook must be installed before that for the button
    // to be enabled. The click tests the hook again, since it may have been removed in between.
    transits->setEnabled(static_cast<bool>(ChartViewShowTransits));
    connect(made.At<QPushButton>(0), &QPushButton::clicked, this, [this] { DoReDraw(); });
    connect(swap_, &QPushButton::clicked, this, [this] { SwapCharts(); });
    connect(rectify_, &QPushButton::clicked, this, [this] { ShowRectify(); });
    connect(reports_, &QPushButton::clicked, this, [this] { ShowReports(); });
    connect(transits, &QPushButton::clicked, this, [] {
        if (ChartViewShowTransits)
            ChartViewShowTransits();
    });
    connect(made.At<QPushButton>(5), &QPushButton::clicked, this, [this] { CopySend(); });
    connect(made.At<QPushButton>(6), &QPushButton::clicked, this, [this] { PrintSelected(); });
}

void ChartView::AddPageButtons(QVBoxLayout& column, QWidget* panel)
{
    pageButtons_ = new QWidget(panel);
    auto* pageColumn = new QVBoxLayout(pageButtons_);
    pageColumn->setContentsMargins(0, 0, 0, 0);
    QBoxLayout* const boxes[] = {pageColumn};
    // As with the command buttons, the numbers below follow the order of the cells.
    const PlacedControls made =
        ControlBuilder(pageButtons_).PlaceInBoxes(kChartViewPageCells, boxes);
    wheelStyle_ = made.At<QPushButton>(1);
    wheelStyle_->setText(WheelStyleButtonText(WheelType));
    // These two hooks are also read once, at building time.
    made.At<QPushButton>(0)->setEnabled(static_cast<bool>(ChartViewChooseCharts));
    made.At<QPushButton>(2)->setEnabled(static_cast<bool>(ChartViewAnimate));
    connect(made.At<QPushButton>(0), &QPushButton::clicked, this, [this] { ChooseCharts(); });
    connect(wheelStyle_, &QPushButton::clicked, this, [this] { ChooseWheelStyle(); });
    connect(made.At<QPushButton>(2), &QPushButton::clicked, this, [this] { AnimateSelected(); });
    connect(made.At<QPushButton>(3), &QPushButton::clicked, this, [this] { ChoosePage(); });
    column.addWidget(pageButtons_);
}

void ChartView::InstallFileQuestions()
{
    chooseImageFile = [this](const std::string& filter, const std::string& suggested) {
        QFileDialog dialog(this, "Save Image As");
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setNameFilter(Q(filter));
        // The dialog does not ask about replacing a file, because `replaceQuestion` is handed to
        // the export for that; otherwise the user could be asked twice.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.selectFile(Q(suggested));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::string();
        return dialog.selectedFiles().first().toStdString();
    };
    replaceQuestion = AskReplaceImageFile;
}

ChartView::~ChartView()
{
    // The installed handle holds a bare pointer to this view and must not outlive it. The test
    // leaves alone a host that another caller has installed since.
    if (CurrentPageViewHost() == this)
        InstallPageViewHost(nullptr);
}

double ChartView::DevicePixelRatio() const
{
    // Never below 1, so it can be used as a divisor and never shrinks the picture.
    return std::max(1.0, devicePixelRatioF());
}

void ChartView::ChoosePage()
{
    const int w = SelectedWindow();
    if (w < 1)
        return;
    RunPageBrowser(
        PageWindows.WindowChartCount[static_cast<size_t>(w)], CurrentPageFile(), false, "ChartView",
        true, [this](const std::string& path) { ApplyPage(path); }, this);
}

const QImage* ChartView::SelectedImage() const
{
    const int w = SelectedWindow();
    // Null when nothing is selected or the window has no buffer yet. Unlike ChartWindow, this does
    // not create one.
    return w >= 1 && buffers_[static_cast<size_t>(w)] ? &buffers_[static_cast<size_t>(w)]->Image()
                                                      : nullptr;
}

void ChartView::DoReDraw()
{
    const int w = SelectedWindow();
    // Drawing can lead back here, for instance through a resize, so a call made during a drawing
    // is dropped rather than queued.
    if (w < 1 || drawing_)
        return;
    drawing_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DrawImageAgain(ChartWindow(w), w, Options());
    QApplication::restoreOverrideCursor();
    // Shown anew rather than just repainted, since the drawing may have changed the buffer's size
    // and the widget has to follow it.
    picture_->ShowImage(SelectedImage(), DevicePixelRatio());
    drawing_ = false;
}

void ChartView::Quit()
{
    hide();
    // The window this view was opened from comes to the front, unless it has been hidden or was
    // never set.
    if (returnForm_ && returnForm_->isVisible()) {
        returnForm_->raise();
        returnForm_->activateWindow();
    }
}

void ChartView::Unload()
{
    // A hidden view stores nothing.
    if (isVisible())
        StorePlacement();
    // Makes closeEvent accept the close; without the flag it would hide the window and refuse.
    unloading_ = true;
    close();
    unloading_ = false;
}

void ChartView::StorePlacement()
{
    StoreWindowPlacement(*this, kChartViewForm);
}

void ChartView::RestorePlacement()
{
    RestoreWindowPlacement(*this, kChartViewForm, 2);
}

// The picture points into one of the buffers freed here, so it must be told in this same call,
// before the next paint.
void ChartView::ClearImages()
{
    // Buffers are indexed by window number, from 1; element 0 is left out.
    for (size_t w = 1; w <= kImageWindows; ++w)
        buffers_[w].reset();
    list_->clear();
    picture_->ShowImage(nullptr, DevicePixelRatio());
    swap_->setEnabled(false);
    rectify_->setEnabled(false);
    reports_->setEnabled(false);
    // An empty caption brings back "View Chart".
    SetCaption("");
}

void ChartView::ShowRectify()
{
    const int slot = SelectedFirstChartSlot();
    if (slot < 1 || !RectifyAvailable())
        return;
    // Set beforehand, so it stays true unless something changes it while the window is open.
    DialogCancelled = true;
    Rectify window(
        slot, [this](int applied) { return ShowRectifiedChart(applied); }, this);
    // When `rectifyShown` is set it receives the window in place of the modal loop; RectifyClosed
    // runs after either.
    if (rectifyShown)
        rectifyShown(window);
    else
        window.exec();
    RectifyClosed();
}

// Brings buttons, picture, caption and the main window's commands in line with the list's
// selection. It draws no page; it shows what the buffer already holds. With nothing selected the
// picture becomes blank and the caption stays.
void ChartView::ShowSelectedImage()
{
    const int w = SelectedWindow();
    const ImageCommandStates states = ImageCommandsOf(w);
    swap_->setEnabled(states.swap);
    reports_->setEnabled(states.reports);
    rectify_->setEnabled(states.rectify);
    picture_->ShowImage(SelectedImage(), DevicePixelRatio());
    // The caption names the page and charts of the image in front.
    if (w >= 1)
        SetCaption(PageWindows.WindowCaption[static_cast<size_t>(w)]);
    OfferImageCommandsInMainWindow(w);
}

void ChartView::SelectListRow()
{
    const int w = SelectedWindow();
    if (w < 1)
        return;
    // A first click on the image shown before must not pair with a click on this one.
    wait_.Expire();
    WindowBuffer* buffer = ChartWindow(w);
    // The buffer's size and the room now available are both passed on; the answer tells whether
    // the image has to be drawn again before it is shown.
    if (ImageChosenFromList(w, buffer->ScaleWidth(), buffer->ScaleHeight(), ViewAreaWidth(),
                            ViewAreaHeight()))
        DoReDraw();
    ShowSelectedImage();
}

void ChartView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // One pixel is 15 twips on the 96-dot screens the layout assumes.
    pageButtons_->setVisible(ChartViewLayoutFor(height() * 15.0, 1.0).pageButtonsVisible);
    // A hidden window is not drawn for a resize.
    if (isVisible())
        DoReDraw();
}

bool ChartView::eventFilter(QObject* watched, QEvent* event)
{
    // The list's tool tip names the image under the mouse: its page and
    // charts, as the window's caption does while it shows.
    if (watched == list_->viewport() && event->type() == QEvent::MouseMove) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const int row = ListRowUnderMouse(mouse->position().y(), list_->viewport()->height());
        // When there is no tip for the row, the last one stays set.
        if (std::string tip; ListRowTip(row, list_->count(), tip))
            list_->setToolTip(Q(tip));
    }
    // Handled moves go on to the base class as well, so the list still receives them.
    return QWidget::eventFilter(watched, event);
}

void ChartView::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        Quit();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ChartView::closeEvent(QCloseEvent* event)
{
    // Set by Unload alone, and only while it closes the window.
    if (unloading_) {
        event->accept();
        return;
    }
    // The user's close hides the window, not destroys it: its images stay.
    Quit();
    event->ignore();
}

QPoint ChartView::PicturePosition() const
{
    // The picture's corner relative to the visible area: scrolled 120 to the right gives -120.
    return {-scroll_->horizontalScrollBar()->value(), -scroll_->verticalScrollBar()->value()};
}

// The right button opens the menu. A left press either completes a pair of points, starts dragging
// a dial pointer, or begins the wait for a second point. `position` is in image pixels, and
// `nowMs` is on the same clock that the timer below reads.
void ChartView::PicturePress(Qt::MouseButton button, QPointF position, std::int64_t nowMs)
{
    const int w = SelectedWindow();
    if (w < 1)
        return;
    if (button == Qt::RightButton) {
        // The menu needs a place on the screen to pop up at and a place in the picture to find the
        // object under the mouse, so both are passed.
        ShowOptionsMenu(QCursor::pos(), position);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    if (wait_.Waiting(nowMs)) {
        // The second press of a pair: the two points' interpretation.
        ShowInterpForWheelClick(w, position, QPointF(wait_.PointHitX(), wait_.PointHitY()), true);
        // Ends the wait so that a third press starts a new pair instead of joining this one.
        wait_.Expire();
        picture_->setCursor(Qt::CrossCursor);
        return;
    }
    const WheelPress press =
        PressOnWheels(*this, w, {position.x(), position.y()}, nowMs, wait_, dialState_);
    if (press.pointerMoved) {
        dragging_ = true;
        // Kept after the button is released: ChangeDialOrb and PrintSelected use the dial last
        // dragged.
        dragWheel_ = dialState_.position;
    }
    if (!press.onPoint)
        return;
    lastHitPoint_ = press.point;
    picture_->setCursor(Qt::SizeAllCursor);
    // The timer cannot be called back, so it checks the wait when it fires. If a newer first press
    // has started another wait by then, the cursor is left alone for that press's own timer.
    // Giving `this` as context keeps the timer from firing after the view is gone.
    QTimer::singleShot(SecondClickWait::kWaitMs, this, [this] {
        if (!wait_.Waiting(QDateTime::currentMSecsSinceEpoch())) {
            wait_.Expire();
            picture_->setCursor(Qt::CrossCursor);
        }
    });
}

void ChartView::PictureDoubleClick(QPointF position)
{
    const int w = SelectedWindow();
    // Qt delivers a plain press before the double click, and that press may have begun a wait; it
    // is dropped here so that it cannot pair with the next click.
    wait_.Expire();
    picture_->setCursor(Qt::CrossCursor);
    // One point only, so the same position is passed twice and `pair` is false.
    if (w >= 1)
        ShowInterpForWheelClick(w, position, position, false);
}

// Both points are in image pixels. `remembered` is the first point of a pair, `current` the one
// just clicked. The wait cursor shows during the call and the cross returns afterwards, whatever
// the cursor was before.
void ChartView::ShowInterpForWheelClick(int window, QPointF current, QPointF remembered, bool pair)
{
    picture_->setCursor(Qt::WaitCursor);
    InterpretWheelClick(*this, window, {current.x(), current.y()}, {remembered.x(), remembered.y()},
                        pair, dialState_);
    picture_->setCursor(Qt::CrossCursor);
}

void ChartView::PictureMove(QPointF position)
{
    const int w = SelectedWindow();
    // A move counts only after a press that took hold of a pointer. The range test keeps a dial
    // number outside 1 to kWindowCharts from being passed on.
    if (!dragging_ || w < 1 || dragWheel_ < 1 || dragWheel_ > kWindowCharts)
        return;
    DragDialPointer(w, dragWheel_, position.x(), position.y(), dialState_.rotation);
    // The renderer draws the pointer where the layout holds it.
    DoReDraw();
}

bool ChartView::DialPanelVisible() const
{
    // Asks for the panel's own state. isVisible would also be false whenever the whole view is
    // hidden.
    return !pointerPanel_->isHidden();
}

void ChartView::ShowDialPanel(int, int position)
{
    // The panel keeps its place beside the page, where its step buttons and
    // the pointer's menu are.
    pointerPanel_->setVisible(true);
    // The position of the dial the panel serves; HideDialPanel sets it back to 0.
    dialTag_ = position;
}

void ChartView::HideDialPanel()
{
    pointerPanel_->setVisible(false);
    dialTag_ = 0;
}

void ChartView::DrawDialPointer(int window, int position, const WheelDesignRecord& design,
                                float rotation, int slot, float pointer)
{
    // Null for a window number out of range, and then nothing is drawn.
    if (WindowBuffer* buffer = ChartWindow(window)) {
        DrawDialPointerInto(*buffer, window, position, design, rotation, slot, pointer,
                            Options().Output);
        // The pointer goes into the existing buffer, so a repaint is enough and the page is not
        // rendered again.
        picture_->update();
    }
}

void ChartView::PictureRelease()
{
    // Ends the drag but keeps `dragWheel_`, which other commands still read.
    dragging_ = false;
}

void ChartView::ChooseWheelStyle()
{
    const int w = SelectedWindow();
    if (w < 1)
        return;
    // When no style window opens for the image, the options menu with its wheel and dial style
    // items is shown below the button instead.
    if (!OpenImageWheelStyle(w)) {
        const QPoint below = wheelStyle_
                                 ? wheelStyle_->mapToGlobal(wheelStyle_->rect().bottomLeft())
                                 : QCursor::pos();
        // (-1, -1) lies outside the picture, as the menu comes from a button and not from a place
        // on the page.
        ShowOptionsMenu(below, QPointF(-1, -1));
    }
    DoReDraw();
}

void ChartView::ChangeDialOrb()
{
    if (!AskDialOrb())
        return;
    const int w = SelectedWindow();
    // The dial last dragged, or the first one when none has been.
    const int dial = dragWheel_ >= 1 ? dragWheel_ : 1;
    if (WindowBuffer* buffer = w >= 1 ? ChartWindow(w) : nullptr) {
        StepDialPointerIn(*buffer, w, dial, -1, true, Options().Output);
        picture_->update();
    }
}

void ChartView::PictureKey(int key)
{
    const QImage* image = SelectedImage();
    if (!image)
        return;
    const double ratio = DevicePixelRatio();
    // Scroll offsets are held as negative corner positions and turned back below: a left of -300
    // sets the bar to 300. The `zn::` is needed because PicturePosition alone names the method
    // inside this class.
    zn::PicturePosition at{PicturePosition().x(), PicturePosition().y()};
    const QSize area = scroll_->viewport()->size();
    if (!PictureKeyPosition(key, picture_->width(), picture_->height(), area.width(), area.height(),
                            at))
        return;
    (void)ratio;
    scroll_->horizontalScrollBar()->setValue(-at.left);
    scroll_->verticalScrollBar()->setValue(-at.top);
}

void ChartView::EditObjectProperties(int window, int object)
{
    // The page is drawn again only when the call answers true.
    if (EditPageObjectProperties(*this, window, object, propertiesDialogShown))
        DoReDraw();
}

void ChartView::ShowOptionsMenu(QPoint globalPosition, QPointF position)
{
    const int w = SelectedWindow();
    ChartOptionsMenuHooks hooks;
    hooks.redraw = [this] { DoReDraw(); };
    // The window number is taken when the menu opens, so the properties belong to the image that
    // was clicked even if the selection changes.
    hooks.editProperties = [this, w](int object) { EditObjectProperties(w, object); };
    hooks.chartMenu = ChartMenu();
    hooks.chooseChart = [this](size_t item) { ChooseDialChart(item); };
    // The grid redraw hook is left unset, so the grid settings item uses `redraw` for that step
    // too.
    hooks.shown = optionsMenuShown;
    // The call hands back the name of what was hit, and it is remembered.
    lastHitName_ = PopChartOptionsMenu(*this, w, globalPosition, position, hooks);
}

void ChartView::CopySend()
{
    int code = 0;
    // A refused or cancelled question leaves everything as it is.
    if (SelectedWindow() >= 1 && AskCopyDestination(this, code))
        CopyImageTo(code);
}

// One code carries both the destination and the file type. The clipboard is served here; mail and
// file copies receive a writer that calls ExportSelected, so they need not know the view.
void ChartView::CopyImageTo(int code)
{
    const QImage* image = SelectedImage();
    if (SelectedWindow() < 1 || !image)
        return;
    const CopyDestinationKind destination = CopyDestinationOf(code);
    const CopyFileType type = CopyFileTypeOf(code);
    if (destination == cdClipboard) {
        // Not deleted here: setMimeData passes ownership to the clipboard.
        auto* data = new QMimeData;
        data->setImageData(*image);
        if (type == cftMetafile) {
            // The clipboard of this platform takes no metafile: the page's
            // drawing goes as SVG beside the picture.
            const std::string path = FolderPaths[fpTemporary] + "ZNClip.svg";
            // If the drawing fails, the picture alone still goes to the clipboard.
            if (ExportSelected(path).written) {
                QFile file(QString::fromStdString(path));
                if (file.open(QIODevice::ReadOnly))
                    data->setData("image/svg+xml", file.readAll());
                file.close();
                file.remove();
            }
        }
        QGuiApplication::clipboard()->setMimeData(data);
        ClipboardImageCopied(SelectedWindow(), type == cftMetafile);
        return;
    }
    const ChartImageFormat format = ChartImageFormatOfCopy(type);
    // ExportSelected takes the format from the extension, so the path given to the writer must
    // carry one of the known ones.
    const ImageWriter write = [this](const std::string& path, int jpegQuality) {
        return ExportSelected(path, jpegQuality);
    };
    if (destination == cdEMail)
        MailImageCopy(format, write);
    else
        FileImageCopy(SelectedWindow(), format, chooseImageFile, write);
}

// The extension picks the format before anything is written; an unknown one returns an error with
// `written` still false.
ChartExportResult ChartView::ExportSelected(const std::string& path, int jpegQuality)
{
    ChartImageFormat format{};
    if (!ChartImageFormatOf(path, format)) {
        ChartExportResult result;
        result.error = "the file name has no image extension";
        return result;
    }
    const int w = SelectedWindow();
    const QImage* image = SelectedImage();
    // Without a drawn image an empty QImage is passed on, so the export has to decide from the
    // format whether it needs a picture.
    return ExportChartImage(w, image ? *image : QImage(), format, path, jpegQuality, Options(),
                            replaceQuestion);
}

void ChartView::PrintSelected()
{
    const int w = SelectedWindow();
    if (w >= 1)
        ShowPrintWait(ImagePrintRequest(w, dragWheel_, Options()), this);
}

// Makes the buffer on first use, so asking for a window in range never gives null. The pointer
// stays valid until ClearImages drops the buffer or the view is destroyed.
WindowBuffer* ChartView::ChartWindow(int window)
{
    if (window < 1 || window > kChartWindows)
        return nullptr;
    auto& buffer = buffers_[static_cast<size_t>(window)];
    if (!buffer) {
        // Starts at the size of the visible area, with the resolution scaled to the screen: 96
        // dots at ratio 1.5 become 144.
        buffer = std::make_unique<WindowBuffer>(ViewAreaWidth(), ViewAreaHeight(),
                                                static_cast<int>(96 * DevicePixelRatio()));
        buffer->OnRefresh = [this] { picture_->update(); };
    }
    return buffer.get();
}

void ChartView::HideLastChartWindow()
{
    // Blanks the picture only; buffers and list entries stay, and selecting a row shows its image
    // again.
    picture_->ShowImage(nullptr, DevicePixelRatio());
}

void ChartView::ShowChartView(bool)
{
    // The stored placement is applied at the first showing alone, so later calls leave the window
    // where the user has moved it.
    if (!placed_) {
        placed_ = true;
        RestorePlacement();
    }
    show();
    raise();
    activateWindow();
}

int ChartView::ViewAreaWidth() const
{
    // In device pixels, like the buffers: 700 at ratio 2 gives 1400. The floor of 200 keeps a page
    // drawable while the viewport is tiny.
    return std::max(200, static_cast<int>(scroll_->viewport()->width() * DevicePixelRatio()));
}

int ChartView::ViewAreaHeight() const
{
    return std::max(200, static_cast<int>(scroll_->viewport()->height() * DevicePixelRatio()));
}

void ChartView::FitPageToChartView(int window, const PageFormat& format, int viewType, bool, bool)
{
    WindowBuffer* buffer = ChartWindow(window);
    if (!buffer)
        return;
    const PageDrawSize size =
        PageSizeInChartArea(ViewAreaWidth(), ViewAreaHeight(), format, viewType);
    // Changes the buffer only; the widget takes the new size at the next ShowImage, as at the end
    // of DoReDraw.
    buffer->Resize(size.width, size.height);
}

int ChartView::ChartListIndex() const
{
    // Counted from 0; -1 when no row is current.
    return list_->currentRow();
}

void ChartView::SetChartListIndex(int index)
{
    list_->setCurrentRow(index);
    // Called directly because setCurrentRow does not send itemClicked, the signal that
    // SelectListRow hangs on.
    ShowSelectedImage();
}

void ChartView::AddChartListItem(const std::string& text)
{
    list_->addItem(Q(text));
}

std::string ChartView::ChartListItemText(int index) const
{
    const QListWidgetItem* item = list_->item(index);
    // An index outside the list gives an empty text.
    return item ? item->text().toStdString() : std::string();
}

void ChartView::SetChartListItem(int index, const std::string& text)
{
    if (QListWidgetItem* item = list_->item(index))
        item->setText(Q(text));
}

void ChartView::RemoveChartListItem(int index)
{
    // takeItem hands the item over to the caller, so it must be deleted here; for an index outside
    // the list it gives null, which delete accepts.
    delete list_->takeItem(index);
}

void ChartView::SetCaption(const std::string& caption)
{
    setWindowTitle(caption.empty() ? QString("View Chart") : Q(caption));
}

bool ChartView::AskMetafileName(const std::string& title, const std::string& defaultName,
                                const std::string& filter, std::string& fileName)
{
    QString qtFilter = Q(filter);
    // The filter arrives with bars, where Qt separates its entries by double semicolons: "A
    // (*.a)|B (*.b)" becomes "A (*.a);;B (*.b)".
    qtFilter.replace('|', ";;");
    const QString chosen = QFileDialog::getSaveFileName(this, Q(title), Q(defaultName), qtFilter);
    // On cancel `fileName` keeps the caller's value.
    if (chosen.isEmpty())
        return false;
    fileName = chosen.toStdString();
    return true;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 8, ChartView, ResetChartView);

} // namespace zn
