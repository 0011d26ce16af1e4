// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/animate_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/messages.h"
#include "core/messages/text_input.h"
#include "core/settings/page_settings.h"
#include "core/settings/program_settings.h"
#include "core/text/number_text.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/qt_text.h"
#include "pages/model/page_file.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_renderer.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "ui/common/animated_charts.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/window_placement.h"
#include "ui/database/chart_db_services.h"
#include "ui/database/new_chart.h"
#include "ui/places/acs_data_dialog.h"
#include "ui/places/location_dialog.h"
#include "ui/print/page_print.h"
#include "ui/print/print_wait_dialog.h"
#include "ui/views/chart_window_mouse.h"
#include "ui/views/event_sel_dialog.h"

namespace zn {

namespace {

// The speed tip ("0.25s") with its number as the desktop writes numbers.
QString ShownSeconds(const std::string& tip)
{
    // A tip such as "0.02s" is split: "0.02" goes through ShownNumber and the "s" is put back. A
    // lone "s", an empty tip or one without the unit is shown unchanged.
    return tip.size() > 1 && tip.back() == 's' ? ShownNumber(tip.substr(0, tip.size() - 1)) + 's'
                                               : Q(tip);
}

} // namespace

// The page picture of the window, at its offset in the drawing area.
class AnimatePicture : public QWidget {
  public:
    // Window and buffer are held by reference, so the buffer must exist before the picture is
    // made. The window's constructor ensures this by building buffer_ in its initialiser list.
    AnimatePicture(AnimateWindow& window, const WindowBuffer& buffer, QWidget* parent)
        : QWidget(parent), window_(window), buffer_(buffer)
    {
        setObjectName("Window16");
        // The picture has no key handlers, so with the focus here the arrow keys pass up to the
        // window, whose keyPressEvent starts a run.
        setFocusPolicy(Qt::StrongFocus);
        setCursor(Qt::CrossCursor);
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        // Painting just copies the finished buffer. Code that draws into the buffer must therefore
        // call update() on the picture afterwards, or the screen keeps the old image.
        p.drawImage(QPointF(0, 0), buffer_.Image());
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        setFocus();
        // The press carries its time in milliseconds because PicturePress uses it to decide
        // whether this is the second click of a pair.
        window_.PicturePress(e->button(), e->position(), QDateTime::currentMSecsSinceEpoch());
    }
    void mouseMoveEvent(QMouseEvent* e) override { window_.PictureMove(e->position()); }
    void mouseReleaseEvent(QMouseEvent*) override { window_.PictureRelease(); }
    // Qt delivers the second press of a double click here, and the base handler is not called, so
    // that press does not also reach PicturePress.
    void mouseDoubleClickEvent(QMouseEvent* e) override
    {
        if (e->button() == Qt::LeftButton)
            window_.PictureDoubleClick(e->position());
    }

  private:
    AnimateWindow& window_;
    const WindowBuffer& buffer_;
};

namespace {

// The pointer's up-down control: the half under the mouse says the way.
class SpinControl : public QWidget {
  public:
    SpinControl(AnimateWindow& window, QWidget* parent) : QWidget(parent), window_(window)
    {
        setObjectName("Spin1");
        setFixedSize(40, 22);
        setToolTip("Step the pointer");
    }

  protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel outline on pixel centres, so it stays sharp with
        // antialiasing on.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(palette().color(QPalette::Mid));
        p.setBrush(palette().color(QPalette::Button));
        p.drawRect(r);
        p.drawLine(QPointF(r.center().x(), r.top()), QPointF(r.center().x(), r.bottom()));
        p.setBrush(palette().color(QPalette::ButtonText));
        // The arrows scale with the control. At 40 x 22 the frame is 39 x 21, so w is 19.5: the
        // left arrow runs from its tip at x 5.85 to its base at 13.65, the right one from its base
        // at 25.35 to its tip at 33.15.
        const double h = r.height(), w = r.width() / 2, cy = r.center().y();
        const QPointF left[] = {{w * 0.3, cy}, {w * 0.7, cy - h * 0.25}, {w * 0.7, cy + h * 0.25}};
        const QPointF right[] = {
            {w + w * 0.7, cy}, {w + w * 0.3, cy - h * 0.25}, {w + w * 0.3, cy + h * 0.25}};
        p.drawPolygon(left, 3);
        p.drawPolygon(right, 3);
    }
    void mousePressEvent(QMouseEvent* e) override
    {
        // At 40 pixels wide, x below 20 is the left half, and exactly 20 counts as the right half.
        window_.SpinPress(e->position().x() < width() / 2.0);
    }
    void mouseReleaseEvent(QMouseEvent*) override { window_.SpinRelease(); }

  private:
    AnimateWindow& window_;
};

// The one window of this kind. Closing it only hides it; the object lives until
// UnloadAnimateWindow or ResetAnimateWindow lets it go.
std::unique_ptr<AnimateWindow> theAnimateWindow;

// Placement is stored and restored under this one name, so both calls must use it.
constexpr std::string_view kAnimateForm = "frmAnimate";

// The run buttons' pictures: the desktop theme's, else our own.
QIcon RunIcon(const AnimateRunButton& button)
{
    const std::string own = FolderPaths[fpProgram] + "animate/" + button.file + ".svg";
    return QIcon::fromTheme(button.themeIcon, QIcon(Q(own)));
}

int PanelPixels()
{
    return static_cast<int>(kAnimatePanelTwips / kTwipsPerPixel);
}

} // namespace

// The first call builds the window, and the constructor runs Form_Load, which starts the charts on
// AnimationPageFile. A caller that wants a certain page must set that variable before calling.
AnimateWindow& TheAnimateWindow()
{
    if (!theAnimateWindow)
        theAnimateWindow = std::make_unique<AnimateWindow>();
    return *theAnimateWindow;
}

AnimateWindow* LoadedAnimateWindow()
{
    // Null while no window has been built. Unlike TheAnimateWindow, asking here does not create
    // one.
    return theAnimateWindow.get();
}

void UnloadAnimateWindow()
{
    if (theAnimateWindow) {
        // Quit must come before the reset: it stores the speed, steps and placement of a visible
        // window, which the destructor does not do.
        theAnimateWindow->Quit();
        theAnimateWindow.reset();
    }
}

void ResetAnimateWindow()
{
    // Quit is left out here, so nothing is written to the settings on this way out.
    theAnimateWindow.reset();
    AnimationPageFile.clear();
}

// The order below matters. Form_Load comes last because it fills the controls, and setting the
// slider runs SetSlider, which touches updateTimer_; the model also needs its services by then.
// The 600 x 600 buffer is a start size that the first page drawn replaces.
AnimateWindow::AnimateWindow(QWidget* parent) : QWidget(parent), buffer_(600, 600)
{
    setObjectName("frmAnimate");
    setWindowTitle("Animated Page");
    setMinimumSize(640, 480);
    resize(1000, 720);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    area_ = new QWidget(this);
    area_->setAutoFillBackground(true);
    // The picture is in no layout. DrawAnimatedPage sets its geometry itself, since a printer
    // format may leave part of the area bare.
    picture_ = new AnimatePicture(*this, buffer_, area_);
    row->addWidget(area_, 1);

    picPanel_ = new QWidget(this);
    picPanel_->setObjectName("picPanel");
    picPanel_->setFixedWidth(PanelPixels());
    picPanel_->setFocusPolicy(Qt::StrongFocus);
    auto* column = new QVBoxLayout(picPanel_);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(3);
    // The panel's controls top to bottom, in the order Tab visits them.
    AddRunButtons(*column);
    AddMomentBoxes(*column);
    AddSpeedControls(*column);
    AddPointerPanel(*column);
    AddPanelButtons(*column);
    row->addWidget(picPanel_);

    AddTimers();
    InstallModelServices();
    buffer_.OnRefresh = [this] { picture_->update(); };
    Form_Load();
}

void AnimateWindow::AddRunButtons(QVBoxLayout& column)
{
    auto* runs = new QHBoxLayout;
    runs->setSpacing(1);
    for (int i = 0; i < 5; ++i) {
        const AnimateRunButton& run = kAnimateRunButtons[i];
        auto* b = new QPushButton(picPanel_);
        b->setObjectName(QString("btnAnimate%1").arg(i));
        b->setIcon(RunIcon(run));
        b->setIconSize(QSize(14, 14));
        b->setFixedSize(17, 22);
        b->setToolTip(run.tip);
        // The index is captured by value and follows the order of kAnimateRunButtons: 0 stop, 1
        // and 2 single steps, 3 and 4 runs. Reordering that table changes what StepButton
        // receives.
        connect(b, &QPushButton::clicked, this, [this, i] { StepButton(i); });
        btnAnimate_[static_cast<size_t>(i)] = b;
        runs->addWidget(b);
    }
    column.addLayout(runs);
}

void AnimateWindow::AddMomentBoxes(QVBoxLayout& column)
{
    auto* steps = new QHBoxLayout;
    // A cell's grid number picks its box here: 0 is the panel's column, 1 the row for the step
    // caption and count.
    QBoxLayout* const boxes[] = {&column, steps};
    const PlacedControls made = ControlBuilder(picPanel_).PlaceInBoxes(kAnimateMomentCells, boxes);
    // Cells without a name are fetched by their index in kAnimateMomentCells, so inserting a row
    // there means changing these numbers. optClock_ is indexed by the mode as a number: element 1
    // is animation, element 0 is clock.
    optClock_[1] = made.At<QRadioButton>(0);
    optClock_[0] = made.At<QRadioButton>(1);
    made.Take(txtDate_, "txtDate");
    made.Take(txtTime_, "txtTime");
    lblStep_ = made.At<QLabel>(4);
    made.Take(txtSteps_, "txtSteps");
    cmbStepType_ = made.At<QComboBox>(6);
    // The step's row stands above the unit, which the table put in the
    // column before it.
    column.insertLayout(column.indexOf(cmbStepType_), steps);
    for (int i = 0; i < 2; ++i)
        connect(optClock_[i], &QRadioButton::clicked, this, [this, i] {
            // A radio button also reports a click when it is already chosen. The test keeps such a
            // click from setting the same mode again.
            if ((i == 1) != model_.AnimationMode)
                SetAnimateMode(i == 1);
        });
    // editingFinished comes on Enter and also when the box loses the focus, so a typed date is
    // taken when the user just moves on.
    connect(txtDate_, &QLineEdit::editingFinished, this,
            [this] { TypeDate(txtDate_->text().toStdString()); });
    connect(txtTime_, &QLineEdit::editingFinished, this,
            [this] { TypeTime(txtTime_->text().toStdString()); });
    connect(txtSteps_, &QLineEdit::editingFinished, this, [this] {
        std::string typed;
        if (ReadNumberBox(*txtSteps_, typed))
            TypeSteps(typed);
    });
    // Each unit is both the index and the data of its entry. Form_Load and ChooseStepUnit rely on
    // this when they pass a unit to setCurrentIndex.
    for (int u = 0; u < 7; ++u)
        cmbStepType_->addItem(StepUnitNames()[static_cast<size_t>(u)], u);
    // activated reports the user's choices only, so the setCurrentIndex call inside ChooseStepUnit
    // does not lead back here.
    connect(cmbStepType_, &QComboBox::activated, this,
            [this](int index) { ChooseStepUnit(cmbStepType_->itemData(index).toInt()); });
}

void AnimateWindow::AddSpeedControls(QVBoxLayout& column)
{
    auto* speed = new QLabel("Animation Speed", picPanel_);
    speed->setWordWrap(true);
    column.addWidget(speed);
    slider_ = new QSlider(Qt::Horizontal, picPanel_);
    slider_->setRange(0, 1000);
    slider_->setSingleStep(10);
    slider_->setPageStep(100);
    slider_->setTickInterval(100);
    slider_->setTickPosition(QSlider::TicksBelow);
    column.addWidget(slider_);
    // valueChanged also fires when code moves the slider, so SetSlider has to cope with being
    // called from its own setValue.
    connect(slider_, &QSlider::valueChanged, this, [this](int v) { SetSlider(v); });
    auto* speedEnds = new QHBoxLayout;
    speedEnds->addWidget(new QLabel("Faster", picPanel_));
    speedEnds->addStretch(1);
    speedEnds->addWidget(new QLabel("Slower", picPanel_));
    column.addLayout(speedEnds);
    chkAutoDST_ = new QCheckBox("Auto DST", picPanel_);
    column.addWidget(chkAutoDST_);
    // clicked, unlike toggled, stays silent on setChecked, so loading the settings does not write
    // the switch back to them.
    connect(chkAutoDST_, &QCheckBox::clicked, this, [this](bool on) { ClickAutoDST(on); });
    cmbWheelType_ = new QComboBox(picPanel_);
    // The entry's index is stored in WheelType as it stands, with 1 for the dial, so the order of
    // these two must stay.
    cmbWheelType_->addItems({"Wheel", "Dial"});
    column.addWidget(cmbWheelType_);
    connect(cmbWheelType_, &QComboBox::activated, this, [this](int i) { ChooseWheelType(i); });
}

// The dial pointer's panel: the spinner and the "Pointer" menu.
void AnimateWindow::AddPointerPanel(QVBoxLayout& column)
{
    pnlDial_ = new QWidget(picPanel_);
    pnlDial_->setObjectName("pnlDial");
    auto* dialRow = new QVBoxLayout(pnlDial_);
    dialRow->setContentsMargins(0, 0, 0, 0);
    dialRow->addWidget(new SpinControl(*this, pnlDial_));
    QPushButton* ptrOptions = ControlBuilder(pnlDial_).Button("btnPtrOptions", "Options...");
    dialRow->addWidget(ptrOptions, 1);
    column.addWidget(pnlDial_);
    pointerMenu_ = new QMenu("Pointer", this);
    for (int mode = kStepDegree; mode <= kStepPlanet; ++mode) {
        QAction* item = pointerMenu_->addAction(kPointerStepCaptions[mode]);
        // mnuPtr_Click finds the entries again by these names; the chart entries below are found
        // by theirs in the same way.
        item->setObjectName(QString("mnuPtr%1").arg(mode));
        item->setCheckable(true);
        connect(item, &QAction::triggered, this, [this, mode] { mnuPtr_Click(mode); });
    }
    pointerMenu_->addAction("Change Orb...", this, [this] { mnuOrb_Click(); });
    pointerMenu_->addSeparator()->setObjectName("mnuChartSep");
    for (int i = 1; i <= kAnimWheels; ++i) {
        QAction* item = pointerMenu_->addAction(QString("&%1").arg(i));
        item->setObjectName(QString("mnuChart%1").arg(i));
        item->setCheckable(true);
        // Chart entries stay hidden until SetChartMenu gives them captions.
        item->setVisible(false);
        connect(item, &QAction::triggered, this, [this, i] { mnuChart_Click(i); });
    }
    connect(ptrOptions, &QPushButton::clicked, this, [this, ptrOptions] {
        pointerMenu_->popup(ptrOptions->mapToGlobal(QPoint(0, ptrOptions->height())));
    });
}

void AnimateWindow::AddPanelButtons(QVBoxLayout& column)
{
    const ControlBuilder make(picPanel_);
    // Handlers are matched to kAnimatePanelButtonRows by position. A row added or moved there
    // needs the same change here, since the loop below runs over the buttons made and does not
    // check this array's length.
    const std::function<void()> clicks[] = {
        [this] { btnLocation_Click(); }, [this] { btnEvents_Click(); },
        [this] { btnCharts_Click(); }, [this] { btnPage_Click(); }, [this] { btnPrint_Click(); }};
    const std::vector<QPushButton*> made = make.Buttons(kAnimatePanelButtonRows);
    for (std::size_t i = 0; i < made.size(); ++i) {
        connect(made[i], &QPushButton::clicked, this, clicks[i]);
        column.addWidget(made[i]);
    }
    auto* actions = new QMenu(this);
    actions->addAction(kAnimateActionCaptions[0], this, [this] { mnuSaveCalc_Click(); });
    actions->addAction(kAnimateActionCaptions[1], this, [this] { mnuView_Click(); });
    QPushButton* save = make.Button("btnSave", "Actions");
    save->setMenu(actions);
    column.addWidget(save);
    column.addStretch(1);
    QPushButton* quit = make.Button("btnQuit", "&Quit");
    connect(quit, &QPushButton::clicked, this, [this] { Quit(); });
    column.addWidget(quit);
}

void AnimateWindow::AddTimers()
{
    updateTimer_ = new QTimer(this);
    // Being single-shot, this timer gives one tick per start. A slow drawing cannot pile up ticks,
    // but whoever wants a further tick must start it again.
    updateTimer_->setSingleShot(true);
    updateTimer_->setInterval(1000);
    connect(updateTimer_, &QTimer::timeout, this, [this] { UpdateTimer_Timer(); });
    timer1_ = new QTimer(this);
    timer1_->setSingleShot(true);
    // This is the same length as the wait held in wait_, so the cursor changes back when a second
    // click no longer counts.
    timer1_->setInterval(static_cast<int>(SecondClickWait::kWaitMs));
    connect(timer1_, &QTimer::timeout, this, [this] { Timer1_Timer(); });
    timerSpin_ = new QTimer(this);
    // A repeating timer: while the spinner is held the pointer moves five times a second.
    timerSpin_->setInterval(200);
    connect(timerSpin_, &QTimer::timeout, this, [this] { TimerSpin_Timer(); });
}

void AnimateWindow::InstallModelServices()
{
    // This closes the circle between model and window: RecalcAndRedraw calculates in the model and
    // then comes back through this service to draw.
    model_.Services.Redraw = [this](bool reload) { Redraw(reload); };
    model_.Services.KeepNewChart = [](int slot) { KeepNewChart(slot, 1, false); };
    model_.Services.PickDuplicatePlace = [this](const std::string& place,
                                                const std::string& country, PlaceEntry& picked) {
        AcsDataDialog dialog(this);
        return dialog.Model().SearchAtlasPlaces(3, place, country, 0, 0, 0, picked);
    };
}

AnimateWindow::~AnimateWindow() = default;

// Loads the settings into the model and the controls. Loading stays true throughout, so a resize
// caused by restoring the placement does not recalculate charts that are not set up yet.
void AnimateWindow::Form_Load()
{
    model_.Loading = true;
    RestoreWindowPlacement(*this, kAnimateForm, 2);
    // A WheelType other than 1 is shown as "Wheel".
    cmbWheelType_->setCurrentIndex(WheelType == 1 ? 1 : 0);
    const ProgramSettingsData& s = ProgramSettings;
    slider_->setValue(s.AnimationSpeed);
    // The interval is worked out here as well because setValue sends no signal when the slider
    // already has that value, as with a stored speed of 0 on a new slider. Reading the slider back
    // also brings a stored speed outside 0..1000 into range.
    model_.TimerInterval = TimerIntervalOfSlider(slider_->value());
    slider_->setToolTip(ShownSeconds(SpeedToolTip(model_.TimerInterval)));
    model_.LoadStepSettings();
    chkAutoDST_->setChecked(model_.AutoDST);
    cmbStepType_->setCurrentIndex(model_.StepUnit);
    txtSteps_->setText(ShownNumber(model_.StepCount));
    model_.StartNow(AnimationPageFile);
    pnlDial_->setVisible(false);
    dialTag_ = 0;
    SyncControls();
    ShowMoment();
    model_.Loading = false;
}

// The window is shown first so that its drawing area has its laid-out size when the page is
// fitted. The first showing may switch to clock mode; each call then reads the page again and
// looks up zones.
void AnimateWindow::ShowAnimation()
{
    show();
    raise();
    activateWindow();
    const bool first = !activatedOnce_;
    activatedOnce_ = true;
    if (model_.Activate(first))
        SetAnimateMode(false);
    model_.RecalcAndRedraw(true, true);
}

void AnimateWindow::SyncControls()
{
    // Clock mode greys out the run buttons and the moment and step boxes, while the slider and
    // Auto DST stay usable. setChecked sends no clicked signal, so this does not set the mode a
    // second time.
    const bool on = model_.AnimationMode;
    for (QPushButton* b : btnAnimate_)
        b->setEnabled(on);
    for (QWidget* w :
         std::initializer_list<QWidget*>{txtSteps_, cmbStepType_, lblStep_, txtDate_, txtTime_})
        w->setEnabled(on);
    optClock_[on ? 1 : 0]->setChecked(true);
}

bool AnimateWindow::ControlsEnabled() const
{
    // True only if all four controls tested are enabled; SyncControls switches them together.
    return btnAnimate_[4]->isEnabled() && txtDate_->isEnabled() && txtSteps_->isEnabled() &&
           cmbStepType_->isEnabled();
}

void AnimateWindow::ShowMoment()
{
    txtDate_->setText(Q(DateRecordText(model_.Moment)));
    txtTime_->setText(Q(TimeRecordText(model_.Moment)));
}

std::string AnimateWindow::DateText() const
{
    return txtDate_->text().toStdString();
}

std::string AnimateWindow::TimeText() const
{
    return txtTime_->text().toStdString();
}

std::string AnimateWindow::StepsText() const
{
    return ProgramNumberText(txtSteps_->text());
}

QString AnimateWindow::SliderToolTip() const
{
    return slider_->toolTip();
}

void AnimateWindow::Redraw(bool reloadPage)
{
    // The date and time boxes are brought up to date even when the area has no width and nothing
    // is drawn.
    ShowMoment();
    if (area_->width() * kTwipsPerPixel <= 0)
        return;
    const bool drawn = DrawAnimatedPage(reloadPage);
    // A page that failed to draw stops a run (its one message is shown).
    if (!drawn)
        StopRunning();
}

QPoint AnimateWindow::PictureOffset() const
{
    return picture_->pos();
}

QSize AnimateWindow::PictureSize() const
{
    return picture_->size();
}

bool AnimateWindow::DrawAnimatedPage(bool reload)
{
    // drawing_ keeps a drawing from starting inside another one. Both this case and an empty page
    // file count as success, because false would make Redraw stop the run.
    if (drawing_ || AnimationPageFile.empty())
        return true;
    drawing_ = true;
    // A picture away from the corner belongs to a format centred in the area, so its page is read
    // and placed again at each drawing.
    if (picture_->pos() != QPoint(0, 0))
        reload = true;
    // At least 50 pixels each way are assumed, so a collapsed area still gives the page a usable
    // size.
    const int spaceW = std::max(50, area_->width());
    const int spaceH = std::max(50, area_->height());
    // With the picture in the corner, a drawing with reload reads the page and leaves pagePath_
    // empty; the next one without reload finds the paths differ, reads again and stores the path;
    // the third uses the page in memory.
    if (reload || !page_ || formatIndex_ == 0 || pagePath_ != AnimationPageFile) {
        page_ = ReadPageFile(AnimationPageFile, -1, true);
        ++pageReads_;
        if (!page_) {
            // An unreadable page leaves page_ null and the format at 0, so the next drawing tries
            // the file again. drawing_ has to be cleared on this exit too, or no later drawing
            // would start.
            formatIndex_ = 0;
            drawing_ = false;
            return true;
        }
        const AnimationPictureBox box = PlaceAnimationPage(*page_, spaceW, spaceH, formatIndex_);
        picture_->setGeometry(box.Left, box.Top, box.Width, box.Height);
        buffer_.Resize(box.Width, box.Height);
        // Reloading once means the next drawing reads the page again too.
        pagePath_ = reload ? std::string() : AnimationPageFile;
        PageWindows.WindowPageFile[kAnimateWindow] = AnimationPageFile;
    }
    const bool drawn = DrawAnimationPage(buffer_, page_, formatIndex_);
    picture_->update();
    drawing_ = false;
    return drawn;
}

void AnimateWindow::PrintAnimatedPage()
{
    ShowPrintWait(PrintRequest(), this);
}

void AnimateWindow::StartTickTimer(int ms)
{
    // start replaces a tick still pending and makes ms the timer's new interval.
    updateTimer_->start(ms);
}

void AnimateWindow::StopTickTimer()
{
    updateTimer_->stop();
}

void AnimateWindow::FocusPanel()
{
    picPanel_->setFocus();
}

void AnimateWindow::KeyDown(int key)
{
    // The arrows start a run only in animation mode, left backwards and right forwards. If a run
    // is already going, a press changes nothing about it.
    if (!model_.AnimationMode || (key != Qt::Key_Left && key != Qt::Key_Right))
        return;
    if (!running_)
        StartRunning(key == Qt::Key_Left);
    // The picture takes the focus so that the key's release reaches the window, not a control that
    // uses the arrows itself.
    picture_->setFocus();
}

void AnimateWindow::KeyUp(int key)
{
    // Releasing either arrow stops the run, including one started with a button.
    if (key == Qt::Key_Left || key == Qt::Key_Right)
        StopRunning();
}

void AnimateWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        // Holding a key sends repeated presses and, on some platforms, releases between them.
        // Ignoring repeats here and in keyReleaseEvent makes one long hold one run.
        if (!event->isAutoRepeat())
            KeyDown(event->key());
        return;
    }
    QWidget::keyPressEvent(event);
}

void AnimateWindow::keyReleaseEvent(QKeyEvent* event)
{
    if ((event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) && !event->isAutoRepeat()) {
        KeyUp(event->key());
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void AnimateWindow::TypeSteps(const std::string& text)
{
    model_.StepCount = StepCountOfText(text);
    // The box is rewritten with the count that was understood, so text that is no number does not
    // stay visible.
    txtSteps_->setText(ShownNumber(model_.StepCount));
}

void AnimateWindow::ChooseStepUnit(int unit)
{
    if (unit >= asuSeconds && unit <= asuYears) {
        model_.StepUnit = unit;
        cmbStepType_->setCurrentIndex(unit);
    }
}

void AnimateWindow::SetSlider(int value)
{
    // Called directly, this moves the slider, whose signal calls SetSlider again with the value
    // already equal; the test ends the circle there.
    if (slider_->value() != value)
        slider_->setValue(value);
    model_.TimerInterval = TimerIntervalOfSlider(value);
    // In animation mode a running timer takes the new interval at once. In clock mode the timer is
    // left alone and the model just remembers the speed.
    if (model_.AnimationMode)
        updateTimer_->setInterval(model_.TimerInterval);
    slider_->setToolTip(ShownSeconds(SpeedToolTip(model_.TimerInterval)));
}

void AnimateWindow::ClickAutoDST(bool on)
{
    model_.AutoDST = on;
    chkAutoDST_->setChecked(on);
    // The switch is stored at the click, while speed and steps wait until the window closes.
    StoreAnimateAutoDST(on);
}

void AnimateWindow::ChooseWheelType(int index)
{
    cmbWheelType_->setCurrentIndex(index);
    if (index != WheelType)
        WheelType = index;
    // Leaving the dial hides the pointer panel and forgets its dial. Choosing the dial does not
    // show the panel; ShowDialPanel does that.
    if (index != 1)
        HideDialPanel();
    model_.RecalcAndRedraw(false, true);
}

void AnimateWindow::btnLocation_Click()
{
    // The dialog is built on first use and then kept for the window's lifetime.
    if (!location_)
        location_ = std::make_unique<LocationDialog>(*this, this);
    // Each round hands the charts' current places to the dialog. Accepting it applies them and
    // ends; with LocationApplyAgain set they are applied and the dialog opens again; closing it
    // without either leaves the charts as they were.
    do {
        AnimatedChartsToWheels(wheels_);
        // The flag is cleared before each showing, or one request would repeat the loop for good.
        LocationApplyAgain = false;
        const bool closed =
            locationShown ? locationShown(*location_) : location_->exec() == QDialog::Accepted;
        if (!closed && !LocationApplyAgain)
            break;
        WheelsToAnimatedCharts(wheels_);
        model_.ApplyLocationChanges();
        model_.RecalcAndRedraw(false, true);
    } while (LocationApplyAgain);
}

void AnimateWindow::btnEvents_Click()
{
    // The run stops first so that the moment does not move on while the user chooses an event.
    StopRunning();
    const int slot = model_.BeginEventChoice();
    if (slot < 1)
        return;
    EventSelDialog dialog(this);
    model_.PrepareEventChoice(
        dialog.Model(), slot, [this] { SetAnimEvent(); },
        lifeEventsEditor ? lifeEventsEditor : AnimateLifeEventsEditor);
    dialog.LoadList();
    if (eventSelShown)
        eventSelShown(dialog);
    else
        dialog.exec();
    // The choice opened by BeginEventChoice is ended only after the dialog has closed.
    AnimateModel::EndEventChoice();
}

void AnimateWindow::btnPrint_Click()
{
    StopRunning();
    PrintAnimatedPage();
    model_.RecalcAndRedraw(false, true);
}

void AnimateWindow::mnuPtr_Click(int mode)
{
    PointerStepMode = mode;
    // The entries are in no exclusive group, so the single check mark is kept by hand. This also
    // restores the mark when the chosen entry is clicked again, which would otherwise clear it.
    for (int m = 0; m <= 2; ++m)
        if (QAction* item = pointerMenu_->findChild<QAction*>(QString("mnuPtr%1").arg(m)))
            item->setChecked(m == mode);
}

void AnimateWindow::mnuOrb_Click()
{
    if (!AskDialOrb())
        return;
    // dialTag_ is 0 while no dial has been chosen; the pointer commands then work on dial 1.
    StepDialPointerIn(buffer_, kAnimateWindow, dialTag_ >= 1 ? dialTag_ : 1, -1, true,
                      PageOutputOptionsFrom(PageSettingsNow()));
    picture_->update();
}

void AnimateWindow::mnuChart_Click(int item)
{
    const int dial = dialTag_ >= 1 ? dialTag_ : 1;
    // The model changes the marks in chartMenu_, the window's own list. The loop below brings the
    // visible menu into line, and a refused item leaves both untouched.
    if (!model_.PointToChart(chartMenu_, dial, item))
        return;
    for (int i = 1; i <= kAnimWheels; ++i)
        if (QAction* a = pointerMenu_->findChild<QAction*>(QString("mnuChart%1").arg(i)))
            a->setChecked(i == item);
    StepDialPointerIn(buffer_, kAnimateWindow, dial, -1, true,
                      PageOutputOptionsFrom(PageSettingsNow()));
    picture_->update();
}

void AnimateWindow::SaveSettings()
{
    const SettingsWriteBatch batch; // one rewrite of each file for the group
    StoreAnimationSteps(slider_->value(), model_.StepUnit, model_.StepCount);
    StoreWindowPlacement(*this, kAnimateForm);
}

void AnimateWindow::Quit()
{
    StopRunning();
    // Settings are stored while the window is still visible, hence before hide(). A second Quit,
    // as when a closed window is unloaded, finds it hidden and writes nothing.
    if (isVisible())
        SaveSettings();
    hide();
}

void AnimateWindow::closeEvent(QCloseEvent* event)
{
    // Closing hides the window but keeps the object, so its model and page are still there when it
    // is shown again.
    Quit();
    event->accept();
}

void AnimateWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (isMinimized() || resizing_)
        return;
    // The drawing area is never higher than it is wide; the rule runs once
    // per resize, so the window manager's answer does not start it again.
    const QScreen* s = screen();
    const int fitted =
        s ? AnimateWindowHeight(width(), height(), s->size().width(), s->size().height())
          : height();
    if (fitted != height()) {
        resizing_ = true;
        // This resize can bring another resize event before it returns. resizing_ makes that inner
        // event leave early, and the outer one recalculates once at the final size. The minimum
        // height wins over a smaller fitted one.
        resize(width(), std::max(minimumHeight(), fitted));
        resizing_ = false;
    }
    // A hidden window does no work here; ShowAnimation draws it afresh when it appears.
    if (model_.Loading || !isVisible())
        return;
    model_.RecalcAndRedraw(true, true);
}

// The right button opens the options menu. A left press on a point starts a short wait, and a
// second left press within it is interpreted together with the first; a press that moves the dial
// pointer starts a drag.
void AnimateWindow::PicturePress(Qt::MouseButton button, QPointF position, std::int64_t nowMs)
{
    if (button == Qt::RightButton) {
        ChartOptionsMenuHooks hooks;
        hooks.redraw = [this] { DisplayOptionRefresh(); };
        hooks.gridRedraw = [this] { DoReDraw(); };
        hooks.editProperties = [this](int object) {
            // The page is drawn again only when the property editor reports true.
            if (EditPageObjectProperties(*this, kAnimateWindow, object, {}))
                DoReDraw();
        };
        PopChartOptionsMenu(*this, kAnimateWindow, QCursor::pos(), position, hooks);
        return;
    }
    if (button != Qt::LeftButton)
        return;
    clickPosition_ = position;
    // This is the second click: its position and the point hit first go to the wheels together.
    // The wait ends whatever they make of it, so a third click begins anew.
    if (wait_.Waiting(nowMs)) {
        InterpretWheelClick(*this, kAnimateWindow, {position.x(), position.y()},
                            {wait_.PointHitX(), wait_.PointHitY()}, true, dialState_);
        wait_.Expire();
        timer1_->stop();
        picture_->setCursor(Qt::CrossCursor);
        return;
    }
    const WheelPress press = PressOnWheels(*this, kAnimateWindow, {position.x(), position.y()},
                                           nowMs, wait_, dialState_);
    if (press.pointerMoved)
        dragging_ = true;
    if (!press.onPoint)
        return;
    // From here the cursor shows that a second click is expected, until that click or the timer
    // changes it back.
    timer1_->start();
    picture_->setCursor(Qt::SizeAllCursor);
}

void AnimateWindow::Timer1_Timer()
{
    wait_.Expire();
    timer1_->stop();
    picture_->setCursor(Qt::CrossCursor);
}

void AnimateWindow::PictureDoubleClick(QPointF position)
{
    // The first press of the double click may have started a wait. It is ended here, or the next
    // press would be taken as its second click.
    Timer1_Timer();
    InterpretWheelClick(*this, kAnimateWindow, {position.x(), position.y()},
                        {position.x(), position.y()}, false, dialState_);
}

void AnimateWindow::PictureMove(QPointF position)
{
    const int dial = dialState_.position;
    // A press elsewhere on the page also sends moves while the button is down, so a drag needs
    // both the flag set by PicturePress and a dial number within 1..kWindowCharts.
    if (!dragging_ || dial < 1 || dial > kWindowCharts)
        return;
    DragDialPointer(kAnimateWindow, dial, position.x(), position.y(), dialState_.rotation);
    // The page is drawn again with the pointer where the layout holds it.
    Redraw(false);
}

void AnimateWindow::PictureRelease()
{
    dragging_ = false;
}

void AnimateWindow::SpinPress(bool leftHalf)
{
    // The left half steps backwards, the right half forwards.
    spinForward_ = !leftHalf;
    // One step is made at once, so a short click always moves the pointer. Held for a second, the
    // control makes about six steps: this one and one each 200 ms. The direction must be set
    // before this call, which reads it.
    TimerSpin_Timer();
    timerSpin_->start();
}

void AnimateWindow::TimerSpin_Timer()
{
    ++spinSteps_;
    StepDialPointerIn(buffer_, kAnimateWindow, dialTag_ >= 1 ? dialTag_ : 1, PointerStepMode,
                      spinForward_, PageOutputOptionsFrom(PageSettingsNow()));
    picture_->update();
}

void AnimateWindow::SpinRelease()
{
    timerSpin_->stop();
}

std::string AnimateWindow::FillOptionsMenu(QMenu& menu, QPointF position)
{
    ChartOptionsMenuHooks hooks;
    hooks.redraw = [this] { DisplayOptionRefresh(); };
    hooks.gridRedraw = [this] { DoReDraw(); };
    // Editing properties does nothing from a menu filled here; the menu PicturePress opens has the
    // working editor.
    hooks.editProperties = [](int) {};
    return FillChartOptionsMenu(menu, kAnimateWindow, position, hooks);
}

bool AnimateWindow::DialPanelVisible() const
{
    // isHidden tells the panel's own state, whereas isVisible would also be false whenever the
    // whole window is hidden.
    return !pnlDial_->isHidden();
}

void AnimateWindow::ShowDialPanel(int, int position)
{
    pnlDial_->setVisible(true);
    // The spinner, the orb and the chart entries act on this dial from now on. The first argument
    // is not used.
    dialTag_ = position;
}

void AnimateWindow::HideDialPanel()
{
    pnlDial_->setVisible(false);
    // With 0 the pointer commands fall back to dial 1.
    dialTag_ = 0;
}

void AnimateWindow::SetChartMenu(const std::vector<ChartMenuItem>& items, bool separator)
{
    // A copy is kept because PointToChart later changes the marks in it.
    chartMenu_ = items;
    for (int i = 1; i <= kAnimWheels; ++i) {
        QAction* a = pointerMenu_->findChild<QAction*>(QString("mnuChart%1").arg(i));
        if (!a)
            continue;
        // Menu entries count from 1 and the list from 0, so entry 1 shows items[0]. With three
        // items, entry 4 and those after it are hidden.
        const bool shown = i <= static_cast<int>(items.size());
        a->setVisible(shown);
        if (shown) {
            a->setText(Q(items[static_cast<size_t>(i - 1)].caption));
            a->setChecked(items[static_cast<size_t>(i - 1)].checked);
        }
    }
    if (QAction* sep = pointerMenu_->findChild<QAction*>("mnuChartSep"))
        sep->setVisible(separator);
}

void AnimateWindow::DrawDialPointer(int window, int position, const WheelDesignRecord& design,
                                    float rotation, int slot, float pointer)
{
    DrawDialPointerInto(buffer_, window, position, design, rotation, slot, pointer,
                        PageOutputOptionsFrom(PageSettingsNow()));
    picture_->update();
}

// Starts the animation of one chart from a menu command. An item outside 1..4 leaves an open
// window alone, but a chart that is not loaded still closes it, because the old window goes before
// the chart is checked.
void Animate_Click(int item, int chartId, const std::string& currentPage)
{
    if (item < 1 || item > 4)
        return;
    UnloadAnimateWindow();
    if (chartId < 1 || ChartSlotOfId(chartId) < 1)
        return;
    std::string pageFile;
    if (!FillAnimateWheels(item, chartId, currentPage, pageFile))
        return;
    // Wheels and page file must both be set before TheAnimateWindow is called, since building the
    // window already makes the charts on that page.
    AnimationPageFile = pageFile;
    AnimateWindow& window = TheAnimateWindow();
    // Animation mode is only the starting point: ShowAnimation can still change to the clock when
    // the first wheel has no base chart.
    window.SetAnimateMode(true);
    window.ShowAnimation();
}

ZN_PROGRAM_STATE_RESET(kResetUi + 9, AnimateWindow, ResetAnimateWindow);

} // namespace zn
