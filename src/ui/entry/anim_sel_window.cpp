// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/anim_sel_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <memory>

#include "pages/drawing/qt_text.h"
#include "platform/program_state.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_helpers.h"
#include "ui/common/dialog_state.h"
#include "ui/entry/anim_sel_controls.h"
#include "ui/entry/arc_multiplier_menu.h"
#include "ui/entry/wheel_picker.h"

namespace zn {

namespace {

// Lets the user choose charts and methods for animated wheels by passing each action to
// AnimSelModel and then repainting the controls from it. Open calls Prepare, which fills the model
// and the chart list, then RunModal, which waits until the window hides and tells whether OK was
// accepted. Handlers go through Run, so FromModel follows them, while syncing_ and the signal
// blockers keep that repaint from being taken for new clicks. The one instance held here is made
// on first request and lives until the reset, so its state outlasts hiding.
std::unique_ptr<AnimSelWindow> theAnimSelWindow;

} // namespace

AnimSelWindow::AnimSelWindow(QWidget* parent) : ChartListForm("AnimSel", parent, false)
{
    setWindowTitle("Chart Selection");
    // The placements and their methods stop at twelve and sixteen letters X.
    MakeWheelPickerLists(*this, WheelList, Window, 60, {12, 16});

    frmDynType = new QGroupBox("Dynamic method to apply to base chart", this);
    frmDynType->setObjectName("frmDynType");
    auto* frame = new QVBoxLayout(frmDynType);
    auto* options = new QHBoxLayout;
    QBoxLayout* const boxes[] = {frame, options};
    const PlacedControls method =
        ControlBuilder(frmDynType).PlaceInBoxes(AnimSelMethodControls(), boxes);
    method.Take(lstDynTypes, "lstDynTypes");
    method.Take(chkConverse, "chkConverse");
    method.Take(chkPrecessed, "chkPrecessed");
    method.Take(lblMultiplier, "lblMultiplier");
    method.Take(btnMultiplier, "btnMultiplier");
    for (const AnimMethodRow& row : AnimMethodRows()) {
        auto* item = new QListWidgetItem(row.text, lstDynTypes);
        // The click handler passes the row number, not this code, so the rows must stay in the
        // order of AnimMethodRows.
        item->setData(Qt::UserRole, row.code);
    }
    btnMultiplier->setMaximumWidth(QFontMetrics(font()).horizontalAdvance(QString(4, 'X')));
    // Added after the controls are placed, so the options row comes below whatever went straight
    // into the frame.
    frame->addLayout(options);

    const ControlBuilder make(this);
    OKButton = make.Button("OKButton", "&OK");
    CancelButton = make.Button("CancelButton", "&Quit");
    ClearButton = make.Button("ClearButton", "&Clear");

    QGridLayout* grid = WheelPickerGrid(*this, "Base Charts", WheelList, Window);
    grid->addWidget(frmDynType, 4, 0, 1, 2);
    grid->setRowStretch(4, 2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(CommandRow({}, {ClearButton, OKButton, CancelButton}));
    resize(640, 560);

    ConnectWheelPickerLists(
        *this, *WheelList, syncing_,
        [this](int row) { Run([this, row] { model_.ChartList_Click(row); }); },
        [this](int row) { Run([this, row] { model_.WheelList_Click(row); }); });
    // currentRowChanged also fires for keyboard moves, and with -1 when the selection is lost;
    // only a real row may reach the model.
    connect(lstDynTypes, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_ && row >= 0)
            Run([this, row] { model_.lstDynTypes_Click(row); });
    });
    // clicked, unlike toggled, is not emitted by setChecked, so FromModel can set the boxes
    // without a syncing_ test here.
    connect(chkConverse, &QCheckBox::clicked, this,
            [this](bool on) { Run([this, on] { model_.chkConverse_Click(on); }); });
    connect(chkPrecessed, &QCheckBox::clicked, this,
            [this](bool on) { Run([this, on] { model_.chkPrecessed_Click(on); }); });
    connect(btnMultiplier, &QPushButton::clicked, this, [this] {
        ShowArcMultiplierMenu(*btnMultiplier, model_.MultiplierCode, [this](int index) {
            Run([this, index] { model_.mnuMult_Click(index); });
        });
    });
    connect(ClearButton, &QPushButton::clicked, this,
            [this] { Run([this] { model_.ClearButton_Click(); }); });
    // A refused OK leaves accepted_ false and the window open. hide() comes after Run because
    // hiding releases RunModal, which then reads accepted_.
    connect(OKButton, &QPushButton::clicked, this, [this] {
        Run([this] {
            if (model_.OKButton_Click())
                accepted_ = true;
        });
        if (accepted_)
            hide();
    });
    connect(CancelButton, &QPushButton::clicked, this, [this] {
        Run([this] { model_.CancelButton_Click(); });
        hide();
    });
}

AnimSelWindow::~AnimSelWindow() = default;

bool AnimSelWindow::Prepare(const std::string& caption, const std::vector<std::string>& placements,
                            bool fromCharts, const std::vector<std::string>& chartRows)
{
    // Cleared first, so that an OK from an earlier opening cannot count for this one.
    accepted_ = false;
    model_.UpdateDTBoxes = -1;
    // On failure the controls keep their old contents and Open returns without showing the window.
    if (!model_.Prepare(caption, placements))
        return false;
    // Load: the base charts are the rows of the user's chart list, the wheels
    // those the animation window was given.
    {
        // Clearing the list can emit a row change, which would reach the model as a chart click.
        const QSignalBlocker quiet(ChartList);
        ChartList->clear();
        for (const std::string& row : chartRows)
            ChartList->addItem(Q(row));
    }
    model_.LoadForAnimation(static_cast<int>(placements.size()), fromCharts);
    // RunModal treats a set DialogCancelled as a refusal even when accepted_ is true, so no old
    // cancel may remain.
    DialogCancelled = false;
    FromModel();
    return true;
}

bool AnimSelWindow::RunModal()
{
    // hideEvent calls endModal_, so OK, Quit, Escape and the close box all end this wait simply by
    // hiding the window.
    RunWhileShown(*this, endModal_, [this] {
        if (shown)
            shown(*this);
    });
    return accepted_ && !DialogCancelled;
}

bool AnimSelWindow::Open(const std::string& caption, const std::vector<std::string>& placements,
                         bool fromCharts, const std::vector<std::string>& chartRows)
{
    if (!Prepare(caption, placements, fromCharts, chartRows))
        return false;
    const bool ok = RunModal();
    // Quit reports the cancel to the opener, which clears it.
    DialogCancelled = false;
    return ok;
}

void AnimSelWindow::Run(const std::function<void()>& handler)
{
    // The repaint follows even if the handler changed nothing, so a check box the model did not
    // accept goes back to the model's value.
    handler();
    FromModel();
}

void AnimSelWindow::FromModel()
{
    syncing_ = true;
    const AnimSelModel& m = model_;
    setWindowTitle(Q(m.WindowCaption()));
    ShowWheelRows(*WheelList, m.WheelList, m.WheelIndex);
    {
        const QSignalBlocker quiet(ChartList);
        // With three rows, a ChartIndex of 3 or -1 clears the selection instead of pointing past
        // the list.
        if (m.ChartIndex >= 0 && m.ChartIndex < ChartList->count())
            ChartList->setCurrentRow(m.ChartIndex);
        else
            ChartList->setCurrentRow(-1);
    }
    {
        const QSignalBlocker quiet(lstDynTypes);
        lstDynTypes->setCurrentRow(m.MethodIndex);
    }
    chkConverse->setChecked(m.Converse);
    chkPrecessed->setChecked(m.Precessed);
    chkConverse->setEnabled(m.CheckBoxesEnabled);
    chkPrecessed->setEnabled(m.CheckBoxesEnabled);
    btnMultiplier->setText(Q(m.MultiplierCaption()));
    btnMultiplier->setVisible(m.MultiplierVisible);
    lblMultiplier->setVisible(m.MultiplierVisible);
    Window->setText(Q(m.SummaryText()));
    OKButton->setEnabled(m.OKEnabled);
    syncing_ = false;
}

void AnimSelWindow::showEvent(QShowEvent* event)
{
    // RunModal's showing arrives here after Prepare has painted once; the second FromModel picks
    // up what Form_Activate changes.
    ChartListForm::showEvent(event);
    model_.Form_Activate();
    FromModel();
}

void AnimSelWindow::hideEvent(QHideEvent* event)
{
    ChartListForm::hideEvent(event);
    // Empty when the window is hidden outside a modal run, and calling an empty std::function
    // would throw.
    if (endModal_)
        endModal_();
}

void AnimSelWindow::closeEvent(QCloseEvent* event)
{
    // The close box is Quit; the window is kept with its wheel records.
    event->ignore();
    // The model handles the cancel before hide(), because hiding releases RunModal.
    Run([this] { model_.CancelButton_Click(); });
    hide();
}

void AnimSelWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // 27 is the character code of Escape. The key is used up here and does not reach the base
        // class.
        Run([this] { model_.Form_KeyPress(27); });
        hide();
        return;
    }
    ChartListForm::keyPressEvent(event);
}

AnimSelWindow& TheAnimSelWindow()
{
    // Made without a parent, so the pointer above is its only owner. The returned reference is
    // good until ResetAnimSelWindow destroys the window.
    if (!theAnimSelWindow)
        theAnimSelWindow = std::make_unique<AnimSelWindow>();
    return *theAnimSelWindow;
}

void ResetAnimSelWindow()
{
    theAnimSelWindow.reset();
}

ZN_PROGRAM_STATE_RESET(kResetUi + 34, AnimSelWindow, ResetAnimSelWindow);

} // namespace zn
