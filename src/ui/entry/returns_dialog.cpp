// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/returns_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "core/values/zodiac_text.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/entry/returns_controls.h"

namespace zn {

namespace {

// A text box with its up-down arrows; `step` hears +1 and -1.
QWidget* SpinBox(QLineEdit*& edit, QWidget* parent, const std::function<void(int)>& step)
{
    auto* box = new QWidget(parent);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    // `edit` is a reference to the caller's pointer, so the caller's member is set by the time the
    // box is returned. The arrows do not touch the text themselves; they only report a step.
    edit = new QLineEdit("1", box);
    edit->setMaximumWidth(50);
    row->addWidget(edit);
    auto* arrows = new QVBoxLayout;
    arrows->setSpacing(0);
    for (int s : {1, -1}) {
        auto* arrow = new QToolButton(box);
        arrow->setArrowType(s > 0 ? Qt::UpArrow : Qt::DownArrow);
        arrow->setFixedSize(18, 11);
        // Both captures are copies, because the parameter and the loop variable are gone when a
        // click arrives. With `box` as the context the connection ends with the widget.
        QObject::connect(arrow, &QToolButton::clicked, box, [step, s] { step(s); });
        arrows->addWidget(arrow);
    }
    row->addLayout(arrows);
    row->addStretch();
    return box;
}

} // namespace

// The model takes its calculator from entry_(), which works because entry_ is declared before
// model_ in the class and is therefore initialized first. The model only stores `this` as its
// host, so passing it during construction calls nothing on the unfinished window.
ReturnsDialog::ReturnsDialog(std::function<const SubsidEntryModel&()> entry, QWidget* parent)
    : QWidget(parent, Qt::Window), entry_(std::move(entry)), model_(this, entry_().Calculator())
{
    setObjectName("Returns");
    setWindowTitle("Advanced Return Selections");

    auto* which = new QGroupBox("Which Return/s", this);
    auto* whichLayout = new QVBoxLayout(which);
    QBoxLayout* const whichColumn[] = {whichLayout};
    const PlacedControls choices =
        ControlBuilder(which).PlaceInBoxes(ReturnWhichControls(), whichColumn);
    OptionCurrent = choices.At<QRadioButton>(kReturnCurrent);
    OptionNext = choices.At<QRadioButton>(kReturnNext);
    OptionNearest = choices.At<QRadioButton>(kReturnNearest);
    whichLayout->addWidget(SpinBox(
        NumReturns, which, [this](int s) { Run([this, s] { model_.SpinNumRets_Click(s); }); }));

    auto* special = new QGroupBox("Special Options", this);
    auto* specialLayout = new QVBoxLayout(special);
    CheckPrecessed = new QCheckBox("Pr&ec. Corr.", special);
    CheckConverse = new QCheckBox("Con&verse", special);
    specialLayout->addWidget(CheckPrecessed);
    specialLayout->addWidget(CheckConverse);

    FramePosition = new QGroupBox("Return To", this);
    auto* position = new QGridLayout(FramePosition);
    const PlacedControls target =
        ControlBuilder(FramePosition).Place(*position, ReturnTargetControls());
    OptionNatalPosition = target.At<QRadioButton>(kReturnToNatal);
    OptionUserPosition = target.At<QRadioButton>(kReturnToPosition);
    Positions = target.At<QComboBox>(kReturnPositions);
    Positions->setEditable(true);
    // Row 4 puts the harmonic box directly under its caption, which the table places in row 3.
    position->addWidget(
        SpinBox(Harmonic, FramePosition,
                [this](int s) { Run([this, s] { model_.SpinHarmonic_Click(s); }); }),
        4, 0);
    Planet1List = new QListWidget(FramePosition);
    position->addWidget(Planet1List, 0, 1, 6, 1);

    OKButton = new QPushButton("&OK", this);
    CancelButton = new QPushButton("&Cancel", this);

    auto* left = new QVBoxLayout;
    left->addWidget(which);
    left->addWidget(special);
    left->addStretch();
    auto* top = new QHBoxLayout;
    top->addLayout(left);
    top->addWidget(FramePosition, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(CommandRow({}, {OKButton, CancelButton}));
    resize(480, 330);

    // This signal also fires when code changes the row, so FromModel blocks it while it refills
    // the list.
    connect(Planet1List, &QListWidget::currentRowChanged, this,
            [this] { Run([this] { model_.Planet1List_Click(); }); });
    connect(Planet1List, &QListWidget::itemDoubleClicked, this,
            [this] { Run([this] { model_.Planet1List_DblClick(); }); });
    // `toggled` fires for the button going off as well as for the one going on. Acting on `on`
    // alone runs one handler for each change of choice.
    connect(OptionNatalPosition, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Run([this] { model_.OptionNatalPosition_Click(); });
    });
    connect(OptionUserPosition, &QRadioButton::toggled, this, [this](bool on) {
        if (on)
            Run([this] { model_.OptionUserPosition_Click(); });
    });
    connect(Positions->lineEdit(), &QLineEdit::editingFinished, this, [this] {
        Run([this] {
            model_.Positions_GotFocus();
            model_.Positions = Positions->currentText().toStdString();
            model_.Positions_LostFocus();
        });
    });
    connect(Harmonic, &QLineEdit::editingFinished, this,
            [this] { Run([this] { model_.Harmonic_LostFocus(); }); });
    connect(NumReturns, &QLineEdit::editingFinished, this,
            [this] { Run([this] { model_.NumReturns_LostFocus(); }); });
    // entry_() is called at the click, not kept from the last activation, so OK works with the
    // rows selected in the derived-chart window at that moment.
    connect(OKButton, &QPushButton::clicked, this,
            [this] { Run([this] { model_.OKButton_Click(entry_()); }); });
    connect(CancelButton, &QPushButton::clicked, this,
            [this] { Run([this] { model_.CancelButton_Click(); }); });

    // FromModel dereferences the controls, so it can run only after all of them have been built.
    // Form_Load comes first to give it the remembered positions to show.
    model_.Form_Load();
    FromModel();
}

ReturnsDialog::~ReturnsDialog()
{
    // Closing merely hides the window, so the positions are written to the settings here, when it
    // is destroyed.
    model_.Form_Unload();
}

void ReturnsDialog::ShowFromEntry()
{
    const SubsidEntryModel& entry = entry_();
    // The calculator is handed over again on each opening, before anything can use it, so the
    // model follows the one the entry window holds now.
    model_.SetCalculator(entry.Calculator());
    model_.Form_Activate(entry);
    FromModel();
    // show() does nothing for a window already visible, so raise() and activateWindow() bring
    // forward one left open behind others.
    show();
    raise();
    activateWindow();
}

// Carries every user action through the same round: controls into the model, handler, model back
// into the controls. Handlers can thus rely on fresh fields and need not touch widgets. Signals
// caused by FromModel's own writes return at once; otherwise ToModel would read half-updated
// controls back into the model.
void ReturnsDialog::Run(const std::function<void()>& handler)
{
    if (syncing_)
        return;
    ToModel();
    handler();
    FromModel();
}

void ReturnsDialog::ToModel()
{
    // Only what the user can edit is read. The enabled flags, the list's rows and the frame title
    // travel one way, from the model to the window.
    ReturnsModel& m = model_;
    m.PlanetIndex = Planet1List->currentRow();
    m.Positions = Positions->currentText().toStdString();
    // The harmonic is converted here and again by ShownNumber on the way back, while the number of
    // returns is copied as typed.
    m.Harmonic = ProgramNumberText(Harmonic->text());
    m.NumReturns = NumReturns->text().toStdString();
    m.OptionCurrent = OptionCurrent->isChecked();
    m.OptionNext = OptionNext->isChecked();
    m.OptionNearest = OptionNearest->isChecked();
    m.OptionNatalPosition = OptionNatalPosition->isChecked();
    m.OptionUserPosition = OptionUserPosition->isChecked();
    m.CheckPrecessed = CheckPrecessed->isChecked();
    m.CheckConverse = CheckConverse->isChecked();
}

void ReturnsDialog::FromModel()
{
    const ReturnsModel& m = model_;
    syncing_ = true;
    // The blockers last until the function returns, so these four stay silent throughout. The
    // controls without a blocker rely on syncing_ to make Run ignore them.
    const QSignalBlocker b1(Planet1List), b2(OptionNatalPosition), b3(OptionUserPosition),
        b4(Positions);
    // The rows are rebuilt only when their count or a text differs, so an ordinary round leaves
    // the items and the scroll position alone.
    bool same = Planet1List->count() == static_cast<int>(m.Planet1List.size());
    for (int i = 0; same && i < Planet1List->count(); ++i)
        same = Planet1List->item(i)->text() == Q(m.Planet1List[static_cast<size_t>(i)]);
    if (!same) {
        Planet1List->clear();
        for (const std::string& name : m.Planet1List)
            Planet1List->addItem(Q(name));
    }
    // An empty list has PlanetIndex -1, which leaves no row current.
    Planet1List->setCurrentRow(m.PlanetIndex);
    Positions->clear();
    // The added 0.00001 degree is 0.036 seconds of arc, the same amount PositionText adds in the
    // model, so both format a remembered value alike.
    for (double value : m.UserPositions)
        Positions->addItem(Q(ZodiacDegMinSecText(value + 0.00001)));
    // The text is set after the items, because clearing the box and adding its first item both
    // change the edit text.
    Positions->setEditText(Q(m.Positions));
    Positions->setEnabled(m.PositionsEnabled);
    Harmonic->setText(ShownNumber(m.Harmonic));
    // The parent is the box SpinBox made, so the arrows are disabled along with the text.
    Harmonic->parentWidget()->setEnabled(m.HarmonicEnabled);
    NumReturns->setText(Q(m.NumReturns));
    OptionCurrent->setChecked(m.OptionCurrent);
    OptionNext->setChecked(m.OptionNext);
    // Nearest is also checked when none of the three flags is set, which agrees with
    // OKButton_Click, where Nearest is what remains after Current and Next.
    OptionNearest->setChecked(m.OptionNearest || (!m.OptionCurrent && !m.OptionNext));
    OptionNatalPosition->setChecked(m.OptionNatalPosition);
    OptionUserPosition->setChecked(m.OptionUserPosition);
    CheckPrecessed->setChecked(m.CheckPrecessed);
    CheckConverse->setChecked(m.CheckConverse);
    CheckPrecessed->setEnabled(m.SpecialEnabled);
    CheckConverse->setEnabled(m.SpecialEnabled);
    FramePosition->setTitle(Q(m.FramePosition));
    syncing_ = false;
}

void ReturnsDialog::SetBusy(bool busy)
{
    // Override cursors form a stack. Going idle empties it completely, including any that other
    // code has pushed.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

void ReturnsDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape takes the same path as the Cancel button; other keys go on to QWidget.
    if (event->key() == Qt::Key_Escape) {
        Run([this] { model_.CancelButton_Click(); });
        return;
    }
    QWidget::keyPressEvent(event);
}

void ReturnsDialog::closeEvent(QCloseEvent* event)
{
    // Ignoring the event keeps Qt from closing the window, and hiding it preserves its state for
    // the next opening.
    event->ignore();
    hide();
}

} // namespace zn
