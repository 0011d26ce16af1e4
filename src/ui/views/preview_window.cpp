// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/preview_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSizeGrip>
#include <QToolButton>

#include <algorithm>

#include "calc/chartlist/calc_chart_list.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/output/page_windows.h"
#include "pages/preview/chart_previews.h"
#include "pages/wheel/dial_pointer.h"
#include "pages/wheel/wheel_design_load.h"
#include "platform/program_state.h"
#include "ui/common/control_builder.h"
#include "ui/common/form_services.h"
#include "ui/common/user_input.h"
#include "ui/common/user_input_model.h"
#include "ui/common/window_placement.h"
#include "ui/database/chart_db_model.h"
#include "ui/views/chart_view.h"
#include "ui/views/chart_window_mouse.h"
#include "ui/views/preview_pointer.h"

namespace zn {

namespace {

// Shows chart wheels in a window of their own and lets the mouse turn a dial's pointer. A draw
// request claims the shared layout of kPreviewWindow and goes to the model, while Single, Multi
// and FromFile paint into buffer_, whose refresh repaints the picture widget. Mouse events travel
// from the picture to the window and on to the preview pointer functions, which draw back through
// DrawDialPointer. All previews share that one layout, so a window has to own it before its dials
// are hit-tested. One ordinary window is reused after closing; separate instances delete
// themselves.
constexpr int kBottomHeight = 24;

ChartPreviewOptions PreviewOptionsNow()
{
    // Read afresh on each call, so a changed page setting shows in the next drawing without the
    // window being told.
    const PageSettings settings = PageSettingsNow();
    ChartPreviewOptions o = ChartPreviewOptionsOf(settings);
    o.designs = WheelDesignOptionsOf(settings, WheelType == 1);
    return o;
}

// The window where its placement under `suffix` puts it, no smaller than
// the window's least size.
void RestorePreviewPlacement(QWidget& window, const std::string& suffix)
{
    // Without a primary screen the placement is worked out for 1024 by 768.
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QSize size = screen ? screen->size() : QSize(1024, 768);
    const PixelArea placed = RestoredPreviewGeometry(
        suffix, {window.x(), window.y(), window.width(), window.height()}, size.width(),
        size.height(), static_cast<int>(QGuiApplication::screens().size()));
    window.setGeometry(placed.left, placed.top, placed.width, placed.height);
}

} // namespace

// The picture box: shows the buffer and hands the mouse to the window.
class PreviewPicture : public QWidget {
  public:
    PreviewPicture(PreviewWindow& window, const WindowBuffer& buffer)
        : QWidget(&window), window_(window), buffer_(buffer)
    {
        setObjectName("Window");
        // With tracking off, Qt sends move events only while a button is held, so PictureMove is
        // not called for plain hovering.
        setMouseTracking(false);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Only copies the finished image; wheels and pointers are drawn into the buffer
        // beforehand, which keeps repaints cheap.
        painter.drawImage(0, 0, buffer_.Image());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        window_.PicturePress(e->button(), e->position());
    }
    void mouseMoveEvent(QMouseEvent* e) override { window_.PictureMove(e->position()); }
    void mouseReleaseEvent(QMouseEvent*) override { window_.PictureRelease(); }

  private:
    PreviewWindow& window_;
    const WindowBuffer& buffer_;
};

// Load comes last because it sets chkOnTop and the mnuPtr_ entries, which must exist by then. The
// buffer starts at the least window size less the bottom strip and takes its real size in
// resizeEvent.
PreviewWindow::PreviewWindow(bool isInst, const std::string& caption, QWidget* parent)
    : QWidget(parent, Qt::Window), isInst_(isInst), caption_(caption),
      model_(*this, ProgramSettings), buffer_(kPreviewMinWidth, kPreviewMinHeight - kBottomHeight)
{
    setObjectName(kPreviewFormName);
    setWindowTitle(QString::fromStdString(caption));
    ApplyMinMaxInfo(*this, kPreviewMinWidth, kPreviewMinHeight, 0, 0);
    picture_ = new PreviewPicture(*this, buffer_);
    buffer_.OnRefresh = [this] { picture_->update(); };

    // A child of the picture, so the panel's coordinates are picture pixels, the same as the wheel
    // centre in the layout record.
    pnlDial_ = new QWidget(picture_);
    pnlDial_->setObjectName("pnlDial");
    pnlDial_->setAutoFillBackground(true);
    auto* dialRow = new QHBoxLayout(pnlDial_);
    dialRow->setContentsMargins(2, 2, 2, 2);
    QBoxLayout* const dialRows[] = {dialRow};
    const PlacedControls pointer =
        ControlBuilder(pnlDial_).PlaceInBoxes(kPreviewPointerCells, dialRows);
    pointer.Take(btnPtrOptions_, "btnPtrOptions");
    // Connected to pressed rather than clicked, so the pointer steps as the button goes down.
    for (const bool left : {true, false})
        connect(pointer.Get<QToolButton>(left ? "Spin1Left" : "Spin1Right"), &QToolButton::pressed,
                this, [this, left] { StepDialPointer(left); });
    // Fixes the panel's size while it is still hidden; PlaceDialPanel needs that width and height
    // to centre it.
    pnlDial_->adjustSize();
    pnlDial_->hide();

    picBottom_ = new QWidget(this);
    picBottom_->setObjectName("picBottom");
    auto* bottom = new QHBoxLayout(picBottom_);
    bottom->setContentsMargins(4, 0, 0, 0);
    chkOnTop = new QCheckBox("Always on top", picBottom_);
    chkOnTop->setObjectName("chkOnTop");
    bottom->addWidget(chkOnTop);
    bottom->addStretch();
    bottom->addWidget(new QSizeGrip(picBottom_), 0, Qt::AlignBottom | Qt::AlignRight);
    // toggled also fires when code changes the box, so setChecked in Load and OpenPreviewInstance
    // takes this path too.
    connect(chkOnTop, &QCheckBox::toggled, this, [this](bool on) {
        SetFormTopmost(*this, on);
        IsAlwaysOnTop = on;
    });
    BuildPointerMenu();
    connect(btnPtrOptions_, &QPushButton::clicked, this, [this] {
        // Opens the menu just below the button: a panel at y 150 with the button at y 2 and 20
        // high gives 172 in the picture, then mapped to the screen.
        mnuHdr_->popup(picture_->mapToGlobal(
            QPoint(pnlDial_->x() + btnPtrOptions_->x(),
                   pnlDial_->y() + btnPtrOptions_->y() + btnPtrOptions_->height())));
    });
    AddOpenPreview(this);
    Load();
}

PreviewWindow::~PreviewWindow()
{
    // Stores the placement if the window is destroyed without being closed first; after an
    // instance's close it does nothing. It must run while the child widgets it reads still exist.
    Unload();
    ForgetOpenPreview(this);
}

void PreviewWindow::BuildPointerMenu()
{
    mnuHdr_ = new QMenu("Pointer", this);
    mnuHdr_->setObjectName("mnuHdr");
    // The index is the step mode itself, captured by value for ChoosePointerStep.
    for (int i = 0; i <= 2; ++i) {
        QAction* item =
            mnuHdr_->addAction(kPointerStepCaptions[i], this, [this, i] { ChoosePointerStep(i); });
        item->setCheckable(true);
        mnuPtr_.push_back(item);
    }
    mnuHdr_->addSeparator();
    mnuHdr_->addAction("Change Orb", this, [this] {
        AskUserInput(kPreviewDialOrbCaption, kPreviewDialOrbPrompt, PreviewDialOrbText(),
                     kInputMidpointOrb);
        // Redraws only when the entered orb was kept; otherwise the picture stays as it is.
        if (KeepPreviewDialOrb())
            DoReDraw();
    });
    mnuChartSep_ = mnuHdr_->addSeparator();
    mnuChartSep_->setVisible(false);
    // Five empty, hidden entries are made once, and SetChartMenu later fills and shows as many as
    // the drawing needs. k counts from 1, as ChoosePointerChart expects.
    for (int k = 1; k <= 5; ++k) {
        QAction* item = mnuHdr_->addAction("", this, [this, k] { ChoosePointerChart(k); });
        item->setCheckable(true);
        item->setVisible(false);
        mnuChart_.push_back(item);
    }
}

void PreviewWindow::Load()
{
    const PreviewInstanceKeys keys = PreviewKeysOf(isInst_, caption_);
    // Set before the placement is restored, because RestorePreviewPlacement passes the current
    // geometry on as its starting value.
    resize(360, 390);
    RestorePreviewPlacement(*this, keys.loadSuffix);
    chkOnTop->setChecked(PreviewOnTopAtLoad(keys));
    // Copied by hand because toggled does not fire when the box already has the loaded state.
    IsAlwaysOnTop = chkOnTop->isChecked();
    for (int i = 0; i <= 2; ++i)
        mnuPtr_[static_cast<size_t>(i)]->setChecked(PointerStepMode() == i);
}

void PreviewWindow::Unload()
{
    // Guards against storing twice, since both closeEvent and the destructor come here.
    if (unloaded_)
        return;
    unloaded_ = true;
    const PreviewInstanceKeys keys = PreviewKeysOf(isInst_, caption_);
    // A maximized or minimized window stores the geometry it would return to, not the one it has
    // now.
    const QRect normal = isMaximized() || isMinimized() ? normalGeometry() : geometry();
    // The state is stored as 1 for minimized, 2 for maximized and 0 for normal.
    StorePreviewPlacement(keys, isMinimized() ? 1 : (isMaximized() ? 2 : 0),
                          {normal.x(), normal.y(), normal.width(), normal.height()},
                          chkOnTop->isChecked());
    // The list windows stop sending previews.
    if (!isInst_)
        for (const char* list : {"ChartDB", "ChartSearch", "ElectionalSearch"})
            for (QWidget* top : QApplication::topLevelWidgets())
                if (top->objectName() == list)
                    if (auto* box = top->findChild<QCheckBox*>("chkPreview"))
                        box->setChecked(false);
}

// An instance leaves unloaded_ set, so the destructor that follows does not store again. The
// ordinary window clears it, so that its next close stores the placement once more.
void PreviewWindow::closeEvent(QCloseEvent* event)
{
    Unload();
    QWidget::closeEvent(event);
    if (!isInst_)
        unloaded_ = false; // the ordinary window is only hidden; it loads again
}

void PreviewWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // The old panel position and dial belong to the previous size, so both are dropped before the
    // wheel is drawn anew.
    pnlDial_->hide();
    dialTag_ = 0;
    // Makes the redraw below record the wheel layout for the new size; the old centre and radius
    // would misplace mouse hits.
    PreviewLayoutStored = false;
    // At least one pixel is left for the picture: a height of 390 gives 366, and a height of 20
    // gives 1 instead of -4.
    const int pictureHeight = std::max(1, height() - kBottomHeight);
    picture_->setGeometry(0, 0, width(), pictureHeight);
    picBottom_->setGeometry(0, pictureHeight, width(), kBottomHeight);
    buffer_.Resize(width(), pictureHeight);
    DoReDraw();
    // Comes after DoReDraw because the position is read from the layout that drawing records.
    PlaceDialPanel();
}

void PreviewWindow::ClaimLayout()
{
    // Another preview drew into window 17 last: this drawing records its
    // wheel again, so the mouse finds this window's dials.
    if (ClaimPreviewLayout(this))
        PreviewLayoutStored = false;
}

void PreviewWindow::DrawPreview(int slot, const std::string& wheelFile)
{
    // Claimed before the model draws, since the claim decides whether this drawing records its
    // layout.
    ClaimLayout();
    model_.DrawPreview(slot, wheelFile);
}

void PreviewWindow::DrawMultiPreview(const std::vector<int>& slots, const std::string& wheelFile,
                                     bool captions)
{
    ClaimLayout();
    model_.DrawMultiPreview(slots, wheelFile, captions);
}

void PreviewWindow::DrawPreviewFromFile(const std::string& chartFile, std::int32_t record,
                                        const std::string& wheelFile)
{
    ClaimLayout();
    model_.DrawPreviewFromFile(chartFile, record, wheelFile);
}

void PreviewWindow::DrawOwnChart(std::shared_ptr<const CalcChartSlot> chart,
                                 const std::string& wheelFile)
{
    ClaimLayout();
    model_.DrawOwnChart(std::move(chart), wheelFile);
}

void PreviewWindow::DoReDraw()
{
    ClaimLayout();
    model_.DoReDraw();
}

void PreviewWindow::Single(int slot, const std::string& wheelFile)
{
    zn::DrawChartPreview(buffer_, slot, wheelFile, cpmWheel, kPreviewFontSize, true,
                         PreviewOptionsNow());
}

void PreviewWindow::Multi(const std::vector<int>& slots, const std::string& wheelFile,
                          bool captions)
{
    zn::DrawMultiChartPreview(buffer_, slots, wheelFile, false, kPreviewFontSize, captions,
                              PreviewOptionsNow());
}

bool PreviewWindow::FromFile(const std::string& chartFile, std::int32_t record,
                             const std::string& wheelFile)
{
    // Starts at 0, so only a status explicitly set to -1 counts as failure.
    std::int16_t status = 0;
    PreviewChartFromFile(buffer_, chartFile, record, wheelFile, status, PreviewOptionsNow());
    return status != -1;
}

void PreviewWindow::PlaceDialPanel()
{
    int left = 0;
    int top = 0;
    // While no wheel has been drawn the panel stays where it was.
    if (PreviewPointerPanelAt(kPreviewWindow, pnlDial_->width(), pnlDial_->height(), left, top))
        pnlDial_->move(left, top);
}

void PreviewWindow::PicturePress(Qt::MouseButton button, QPointF position)
{
    if (button != Qt::LeftButton)
        return;
    // The shared layout may describe another preview's dials; redrawing first makes the hit test
    // below work on this window's own.
    if (!OwnsPreviewLayout(this))
        DoReDraw();
    dragging_ = PressPreviewPicture(model_, *this, kPreviewWindow, static_cast<float>(position.x()),
                                    static_cast<float>(position.y()), dial_);
}

void PreviewWindow::PictureMove(QPointF position)
{
    // dragging_ is set only by a press that set a dial moving, so dial_ is filled in here.
    if (dragging_)
        DragPreviewPointer(model_, *this, kPreviewWindow, dial_, position.x(), position.y());
}

void PreviewWindow::PictureRelease()
{
    dragging_ = false;
}

void PreviewWindow::StepDialPointer(bool direction)
{
    // Tag 0 means that no dial was chosen, and the first wheel is taken.
    const int dial = dialTag_ >= 1 ? dialTag_ : 1;
    StepPreviewPointer(model_, kPreviewWindow, dial, [&](const WheelDesignRecord& design) {
        // Printing or another output may have left a different device current; the step draws on
        // the screen buffer.
        if (CurrentPageDevice.Kind != pdkScreen)
            PrepareScreenDevice(buffer_, PreviewOptionsNow().output);
        {
            // The inner block ends the painter before Refresh, so drawing on the image is finished
            // when the repaint is requested.
            QPainter painter(&buffer_.Image());
            PainterDrawContext dc(painter, CapsOfPaintDevice(buffer_.Image()));
            StepPointer(dc, kPreviewWindow, dial, PointerStepMode(), direction ? 1 : 0, design,
                        DialPointerOptionsOf(PageSettingsNow()));
        }
        buffer_.Refresh();
    });
}

void PreviewWindow::ChoosePointerStep(int mode)
{
    for (int i = 0; i <= 2; ++i)
        mnuPtr_[static_cast<size_t>(i)]->setChecked(i == mode);
    // Kept here as well as in the chart view, so the mode survives when that view is no longer
    // loaded.
    stepMode_ = mode;
    if (ChartView* view = LoadedChartView())
        view->PointerStepMode = mode;
}

void PreviewWindow::ChoosePointerChart(int item)
{
    // Protects the k - 1 indexing here and in ChoosePreviewPointerChart, where item 0 would reach
    // before the first slot.
    if (item < 1 || item > 5)
        return;
    for (int k = 1; k <= 5; ++k)
        mnuChart_[static_cast<size_t>(k - 1)]->setChecked(k == item);
    const int dial = dialTag_ >= 1 ? dialTag_ : 1;
    // Uses the rotation left in dial_ by the last press, so the pointer is redrawn on the dial as
    // it was hit.
    ChoosePreviewPointerChart(model_, *this, kPreviewWindow, dial, dial_.rotation, item);
}

int PreviewWindow::PointerStepMode() const
{
    // The chart page window's mode when it is open: the windows share it.
    if (const ChartView* view = LoadedChartView())
        return view->PointerStepMode;
    return stepMode_;
}

bool PreviewWindow::DialPanelVisible() const
{
    // Asks isHidden rather than isVisible, so a panel that was shown still counts while the window
    // around it is hidden.
    return !pnlDial_->isHidden();
}

// The position goes into dialTag_ for later steps and chart choices; the panel itself is placed by
// the first wheel's centre. It is moved before being shown, so it does not appear at its old
// place.
void PreviewWindow::ShowDialPanel(int, int position)
{
    dialTag_ = position;
    PlaceDialPanel();
    pnlDial_->show();
    pnlDial_->raise();
}

void PreviewWindow::HideDialPanel()
{
    pnlDial_->hide();
    dialTag_ = 0;
}

void PreviewWindow::SetChartMenu(const std::vector<ChartMenuItem>& items, bool separator)
{
    // Three items show the first three entries and hide the other two; with no items the separator
    // goes as well. Items beyond the entries made in BuildPointerMenu are not shown.
    mnuChartSep_->setVisible(separator && !items.empty());
    for (size_t k = 0; k < mnuChart_.size(); ++k) {
        QAction* item = mnuChart_[k];
        item->setVisible(k < items.size());
        if (k < items.size()) {
            item->setText(QString::fromStdString(items[k].caption));
            item->setChecked(items[k].checked);
        }
    }
}

void PreviewWindow::DrawDialPointer(int window, int position, const WheelDesignRecord& design,
                                    float rotation, int slot, float pointer)
{
    // Pointers of other chart windows are not this picture's concern.
    if (window != kPreviewWindow)
        return;
    DrawDialPointerInto(buffer_, window, std::clamp(position, 1, kWindowCharts), design, rotation,
                        slot, pointer, PreviewOptionsNow().output);
}

PreviewWindow& ThePreviewWindow()
{
    if (!LoadedPreviewWindow()) {
        auto* window = new PreviewWindow(false, "Chart Preview");
        // Closing only hides this window, so the returned reference stays usable until the window
        // is deleted.
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        SetOrdinaryPreview(window);
    }
    return *LoadedPreviewWindow();
}

PreviewWindow* OpenPreviewInstance(const std::string& caption,
                                   std::shared_ptr<const CalcChartSlot> chart,
                                   const std::string& wheelFile)
{
    auto* window = new PreviewWindow(true, caption);
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Overrides the on-top state that the constructor's Load has just set.
    window->chkOnTop->setChecked(true);
    // A separate instance goes where the one of this caption last stood.
    RestorePreviewPlacement(*window, "_" + caption);
    // Shown before drawing, because show delivers the pending resize that gives the buffer its
    // size.
    window->show();
    if (chart)
        window->DrawOwnChart(std::move(chart), wheelFile);
    return window;
}

namespace {

// Carries the list windows' preview requests to the ordinary window, which is created and shown on
// the first one.
class PreviewWindowForLists : public ChartWheelPreview {
  public:
    void DrawPreviewFromFile(const std::string& path, std::int32_t n,
                             const std::string& wheel) override
    {
        PreviewWindow& window = ThePreviewWindow();
        if (window.isHidden())
            window.show();
        window.DrawPreviewFromFile(path, n, wheel);
    }
    void Unload() override
    {
        // Uses LoadedPreviewWindow so that unloading never creates a window. close leads to
        // closeEvent, which stores the placement.
        if (PreviewWindow* window = LoadedPreviewWindow(); window && window->isVisible())
            window->close();
    }
};

} // namespace

void InstallPreviewWindow()
{
    InstallChartWheelPreview(std::make_shared<PreviewWindowForLists>());
}

void ResetPreviewWindows()
{
    // Works on a copy, because each destructor removes its window from the open list.
    const std::vector<PreviewWindow*> open = OpenPreviewWindows();
    for (PreviewWindow* window : open)
        delete window;
    ForgetPreviewLayoutOwner();
}

ZN_PROGRAM_STATE_RESET(kResetUi + 9, PreviewWindows, ResetPreviewWindows);

} // namespace zn
