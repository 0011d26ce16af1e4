// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/subsid_entry_dialog.h"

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
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/entry/arc_multiplier_menu.h"
#include "ui/entry/chart_selection_dialog.h"
#include "ui/entry/entry_pickers.h"
#include "ui/entry/event_entry_dialog.h"
#include "ui/entry/returns_dialog.h"
#include "ui/entry/subsid_entry_controls.h"
#include "ui/entry/summary_box_text.h"
#include "ui/places/place_fields_model.h"

namespace zn {

namespace {

// Fills a list with the rows unless it shows them already (refilling would
// lose the user's place in it).
void ShowListRows(QListWidget& list, const std::vector<SubsidMethodRow>& rows)
{
    // Comparing the counts first keeps both item(i) and rows[i] in range in the loop, which stops
    // at the first row that differs.
    bool same = list.count() == static_cast<int>(rows.size());
    for (int i = 0; same && i < list.count(); ++i)
        same = S(list.item(i)->text()) == rows[static_cast<size_t>(i)].text;
    if (same)
        return;
    // Clearing also loses the current row, so the caller has to set it again after this function.
    list.clear();
    for (const SubsidMethodRow& row : rows)
        list.addItem(Q(row.text));
}

} // namespace

namespace {

using F = ChartEntryField;

// Bold while on, as the window shows its chosen options.
void ShowButtonBold(QAbstractButton* button, bool on)
{
    QFont font = button->font();
    font.setBold(on);
    button->setFont(font);
}

} // namespace

// The order matters: the builders fill named_, fields_ and toggles_, ConnectHandlers looks
// controls up in them, and Form_Load sets the model's state before FromModel first shows it.
SubsidEntryDialog::SubsidEntryDialog(QWidget* parent)
    : ChartListForm("SubsidEntry", parent, false), model_(this, &engine_)
{
    setWindowTitle("Subsidiary Chart Data Entry");
    QVBoxLayout* left = BuildBaseChartColumn();
    auto* right = new QVBoxLayout;
    right->addWidget(BuildEventFrame());
    BuildOptionFrames(*right);
    BuildTitlesAndPairs(*right);

    const ControlBuilder make(this);
    // These three are filed by name because ConnectHandlers finds them through
    // SubsidButtonCommands.
    OKButton = Named(make.Button("OKButton", "&OK"));
    ApplyButton = Named(make.Button("ApplyButton", "&Apply"));
    CancelButton = Named(make.Button("CancelButton", "&Quit"));
    right->addLayout(CommandRow({}, {OKButton, ApplyButton, CancelButton}));

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right, 1);
    resize(760, 560);

    timLookup_ = new QTimer(this);
    // One shot of 1000 ms: the message is hidden a second after the last start.
    timLookup_->setInterval(1000);
    timLookup_->setSingleShot(true);
    connect(timLookup_, &QTimer::timeout, this, [this] { lblLookupSuccess->setVisible(false); });
    ConnectHandlers();
    model_.Form_Load();
    FromModel();
}

// Files the control under its object name and hands it back, so the call can wrap an assignment.
// FromModel sets the enabled state of everything filed here, and the visibility of all but the two
// lists, so a control left out is not governed by the model.
template <class Control> Control* SubsidEntryDialog::Named(Control* control)
{
    named_[control->objectName().toStdString()] = control;
    return control;
}

// Base charts, methods and the base chart's details.
QVBoxLayout* SubsidEntryDialog::BuildBaseChartColumn()
{
    auto* left = new QVBoxLayout;
    QBoxLayout* const column[] = {left};
    const PlacedControls made =
        ControlBuilder(this).PlaceInBoxes(SubsidBaseChartControls(), column);
    for (const char* name : {"ChartList", "lblMultiChartSel", "MethodList"})
        Named(made.Get<QWidget>(name));
    // In this mode a click adds or removes one row and leaves the others alone. The current row is
    // separate from the selection, which is why the model receives both ChartSelected and
    // ChartIndex.
    made.Take(ChartList, "ChartList")->setSelectionMode(QAbstractItemView::MultiSelection);
    made.Take(MethodList, "MethodList");
    auto* details = new QGroupBox("Base Chart Details", this);
    auto* detailsLayout = new QVBoxLayout(details);
    // This label is kept out of named_; FromModel sets its text and colour directly.
    Summary = new QLabel(details);
    Summary->setObjectName("Window");
    Summary->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    Summary->setWordWrap(true);
    Summary->setMinimumHeight(60);
    detailsLayout->addWidget(Summary);
    left->addWidget(details, 1);
    return left;
}

// The event's description, moment and place, with their buttons.
QGroupBox* SubsidEntryDialog::BuildEventFrame()
{
    auto* frameEvents = new QGroupBox(this);
    frameEvents->setObjectName("FrameEvents");
    Named(frameEvents);
    auto* grid = new QGridLayout(frameEvents);
    QGridLayout* const grids[] = {grid};
    const PlacedControls made = ControlBuilder(this).PlaceInGrids(SubsidEventControls(), grids);
    // Every cell of this table has a name, so all of them, captions included, can be filed for the
    // model to enable or hide.
    for (const ControlCell& row : SubsidEventControls())
        named_[row.name] = made.Get<QWidget>(row.name);
    // Editable, so that the user can type a description that is not in the list; ToModel reads the
    // text, not the index.
    made.Take(cmbEventName, "cmbEventName")->setEditable(true);
    cmbEventName->view()->setMinimumWidth(250);
    // fields_ holds just the line edits that ToModel and FromModel copy in a loop.
    for (const SubsidEventField& field : SubsidEventFields())
        fields_[field.field] = made.Get<QLineEdit>(field.name);
    made.Take(btnEvents, "btnEvents");
    // Not filed in named_, because FromModel would otherwise set its visibility; ShowLookupSuccess
    // and the timer alone control it.
    lblLookupSuccess = new QLabel("Lookup successful", frameEvents);
    lblLookupSuccess->setVisible(false);
    grid->addWidget(lblLookupSuccess, 9, 0, 1, 3);
    return frameEvents;
}

namespace {

QGroupBox* SubsidOptionFrame(QWidget* parent, const char* caption, const char* name)
{
    auto* box = new QGroupBox(caption, parent);
    box->setObjectName(name);
    // Constructing the layout with the box installs it there, so it needs no variable and is
    // reached later through layout().
    new QHBoxLayout(box);
    return box;
}

// The cast is unchecked: the member's type must match the kind of control given in the table. A
// name that was never filed makes at() throw.
template <class Control>
void TakeSubsidControl(const std::map<std::string, QWidget*>& named, Control*& member,
                       const char* name)
{
    member = static_cast<Control*>(named.at(name));
}

} // namespace

// The harmonic's up and down arrows beside its number.
QWidget* SubsidEntryDialog::HarmonicSpin(QWidget* frame)
{
    auto* spin = new QWidget(frame);
    spin->setObjectName("Spin1");
    auto* spinLayout = new QVBoxLayout(spin);
    spinLayout->setContentsMargins(0, 0, 0, 0);
    spinLayout->setSpacing(0);
    auto* up = new QToolButton(spin);
    up->setArrowType(Qt::UpArrow);
    auto* down = new QToolButton(spin);
    down->setArrowType(Qt::DownArrow);
    for (QToolButton* arrow : {up, down}) {
        arrow->setFixedSize(18, 11);
        spinLayout->addWidget(arrow);
    }
    // Going through Run copies the number box into the model before the step, so an arrow counts
    // from what the user has typed.
    connect(up, &QToolButton::clicked, this, [this] { Run([this] { model_.Spin1_Click(1); }); });
    connect(down, &QToolButton::clicked, this, [this] { Run([this] { model_.Spin1_Click(-1); }); });
    return spin;
}

// The option frames under the event: location, which return, harmonic, sex
// and the special options.
void SubsidEntryDialog::BuildOptionFrames(QVBoxLayout& right)
{
    std::map<std::string, QGroupBox*> frames;
    for (const SubsidOptionFrameRow& row : SubsidOptionFrames()) {
        QGroupBox* frame = Named(SubsidOptionFrame(this, row.caption, row.name));
        // No grids are passed, since these cells are marked as placed by the window; the loop
        // below puts them in the frame's row.
        const PlacedControls made = ControlBuilder(frame).PlaceInGrids(row.controls, {});
        for (QWidget* control : made.All())
            frame->layout()->addWidget(Named(control));
        // Added after the loop so that the arrows stand to the right of the number box.
        if (std::string_view(row.name) == "FrameHarmonic")
            frame->layout()->addWidget(Named(HarmonicSpin(frame)));
        frames[row.name] = frame;
    }
    // The switches are spread over several frames, so they can be looked up only once the loop has
    // made all of them.
    for (const SubsidToggle& toggle : SubsidToggles())
        toggles_.emplace_back(static_cast<QAbstractButton*>(named_.at(toggle.name)), toggle.member);
    TakeSubsidControl(named_, OptionNatal, "OptionNatal");
    TakeSubsidControl(named_, OptionReloc, "OptionReloc");
    TakeSubsidControl(named_, OptionCurrent, "OptionCurrent");
    TakeSubsidControl(named_, OptionNearest, "OptionNearest");
    TakeSubsidControl(named_, OptionNext, "OptionNext");
    TakeSubsidControl(named_, OptionMale, "OptionMale");
    TakeSubsidControl(named_, OptionFemale, "OptionFemale");
    TakeSubsidControl(named_, ReturnNumber, "ReturnNumber");
    TakeSubsidControl(named_, CheckConverse, "CheckConverse");
    TakeSubsidControl(named_, CheckPrecessed, "CheckPrecessed");
    TakeSubsidControl(named_, btnMultiplier, "btnMultiplier");
    auto* options = new QHBoxLayout;
    options->addWidget(frames["FrameLocation"]);
    options->addWidget(frames["RetFrame"]);
    options->addWidget(frames["FrameHarmonic"]);
    right.addLayout(options);
    auto* options2 = new QHBoxLayout;
    options2->addWidget(frames["FrameSex"]);
    options2->addWidget(frames["FrameSpecial"]);
    right.addLayout(options2);
}

// The combined chart's two titles and the arc transform pairs.
void SubsidEntryDialog::BuildTitlesAndPairs(QVBoxLayout& right)
{
    auto* frameTitles = new QGroupBox("Combined Chart Title", this);
    frameTitles->setObjectName("FrameCombinedTitle");
    Named(frameTitles);
    auto* titles = new QGridLayout(frameTitles);
    // The captions are filed along with the boxes below, so the model can disable or hide both.
    const PlacedControls made = ControlBuilder(frameTitles).Place(*titles, SubsidTitleControls());
    for (QWidget* control : made.All())
        Named(control);
    made.Take(ChartTit1, "ChartTit1");
    made.Take(ChartTit2, "ChartTit2");
    right.addWidget(frameTitles);
    QBoxLayout* const column[] = {&right};
    const PlacedControls pairs = ControlBuilder(this).PlaceInBoxes(SubsidPairControls(), column);
    Named(pairs.Get<QWidget>("lblPairs"));
    Named(pairs.Take(lstPairs, "lstPairs"));
    // Takes up spare height at this point of the column, above the command buttons the constructor
    // adds next.
    right.addStretch();
}

// Selection changes made in code run the handlers too (the signals are
// blocked only while the model's state is written back).
void SubsidEntryDialog::ConnectHandlers()
{
    connect(ChartList, &QListWidget::itemSelectionChanged, this,
            [this] { Run([this] { model_.ChartList_Click(); }); });
    // The arrow keys move the current row of the multiple selection without
    // selecting: the details, the grey state and OK follow that row as they
    // follow a click. A click runs the handler through the selection alone.
    connect(ChartList, &QListWidget::currentRowChanged, this, [this] {
        // A mouse press changes the current row while the button is still down, so the button test
        // keeps a click from running the handler twice. The focus test leaves out row changes that
        // happen while the user is working elsewhere.
        if (ChartList->hasFocus() && QApplication::mouseButtons() == Qt::NoButton)
            Run([this] { model_.ChartList_Click(); });
    });
    connect(MethodList, &QListWidget::currentRowChanged, this,
            [this] { Run([this] { model_.MethodList_Click(); }); });
    // Choosing a pair only stores its row; nothing else in the window is refreshed, so it doesn't
    // go through Run.
    connect(lstPairs, &QListWidget::currentRowChanged, this, [this](int row) {
        if (!syncing_)
            model_.PairIndex = row;
    });
    // Switching radio buttons sends two signals, off for the old one and on for the new. Acting on
    // the second alone gives one Run for each choice.
    auto onToggle = [this](QRadioButton* b, const std::function<void()>& handler) {
        connect(b, &QRadioButton::toggled, this, [this, handler](bool on) {
            if (on)
                Run(handler);
        });
    };
    onToggle(OptionNatal, [this] { model_.OptionNatal_Click(); });
    onToggle(OptionReloc, [this] { model_.OptionReloc_Click(); });
    // The handlers are empty, but Run still copies the new state into the model and back, which
    // updates the bold type and the enabled states.
    for (QRadioButton* b : {OptionCurrent, OptionNearest, OptionNext, OptionMale, OptionFemale})
        onToggle(b, [] {});
    for (QCheckBox* b : {CheckConverse, CheckPrecessed})
        connect(b, &QCheckBox::toggled, this, [this] { Run([] {}); });
    // Qt sends activated only for a user's choice, not when code refills the box. The index is
    // passed along because it is the row chosen in the list as it stood then.
    connect(cmbEventName, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Run([this, index] { model_.cmbEventName_Click(index); }); });
    connect(static_cast<QPushButton*>(named_["PlaceButton"]), &QPushButton::clicked, this,
            [this] { PlaceButton_Click(); });
    connect(static_cast<QPushButton*>(named_["ZoneButton"]), &QPushButton::clicked, this,
            [this] { ZoneButton_Click(); });
    // Sent for typing but not for setText, so text written by FromModel or LeaveField doesn't
    // count as typed. Each keystroke goes straight to the model without a full copy of the window.
    connect(fields_[F::ChartTime], &QLineEdit::textEdited, this,
            [this](const QString& text) { model_.ChartTime_Typed(S(text)); });
    // Placename and Country need no tidying on leaving; their text is picked up by the next
    // ToModel.
    for (F f : {F::ChartDate, F::ChartTime, F::TimezoneEntry, F::Latitude, F::Longitude})
        connect(fields_[f], &QLineEdit::editingFinished, this, [this, f] { LeaveField(f); });
    connect(ReturnNumber, &QLineEdit::editingFinished, this,
            [this] { Run([this] { model_.ReturnNumber_LostFocus(); }); });
    connect(btnMultiplier, &QPushButton::clicked, this, [this] { btnMultiplier_Click(); });
    for (const SubsidButtonCommand& command : SubsidButtonCommands())
        connect(static_cast<QPushButton*>(named_.at(command.name)), &QPushButton::clicked, this,
                [this, click = command.click] { Run([this, click] { (model_.*click)(); }); });
}

SubsidEntryDialog::~SubsidEntryDialog()
{
    // The destructor's body runs before the members and child widgets are destroyed, so they still
    // exist during this call.
    SaveSelectedMethods();
}

// Passing null goes back to the dialog's own engine_, so the model is not left without a
// calculator.
void SubsidEntryDialog::SetCalculator(SubsidiaryCalculator* calculator)
{
    model_.SetCalculator(calculator ? calculator : &engine_);
}

// Gives null for a field without a line edit here, such as ChartName, which is held by the combo
// box.
QLineEdit* SubsidEntryDialog::Field(ChartEntryField field) const
{
    const auto it = fields_.find(field);
    return it == fields_.end() ? nullptr : it->second;
}

// The path for most user actions: copy the controls into the model, let the handler change the
// model, then show the result. A handler thus sees what is on screen and needs no access to the
// widgets. While FromModel is writing, syncing_ is true and the call is dropped; otherwise a
// half-written window would be read back into the model.
void SubsidEntryDialog::Run(const std::function<void()>& handler)
{
    if (syncing_)
        return;
    ToModel();
    handler();
    FromModel();
}

void SubsidEntryDialog::ToModel()
{
    SubsidEntryModel& m = model_;
    // The vector is resized to the list on each copy, so its indexes match the rows. The current
    // rows read below are -1 when a list has none.
    m.ChartSelected.assign(static_cast<size_t>(ChartList->count()), false);
    for (int i = 0; i < ChartList->count(); ++i)
        m.ChartSelected[static_cast<size_t>(i)] = ChartList->item(i)->isSelected();
    m.ChartIndex = ChartList->currentRow();
    m.MethodIndex = MethodList->currentRow();
    m.PairIndex = lstPairs->currentRow();
    // Coordinates pass through ProgramNumberText here and ShownNumber in FromModel, so the model
    // keeps one number form whatever the boxes display.
    for (const auto& [f, edit] : fields_)
        m.SetText(f, IsCoordinateField(f) ? ProgramNumberText(edit->text()) : S(edit->text()));
    m.SetText(F::ChartName, S(cmbEventName->currentText()));
    m.ReturnNumber = ProgramNumberText(ReturnNumber->text());
    m.ChartTit1 = S(ChartTit1->text());
    m.ChartTit2 = S(ChartTit2->text());
    for (const auto& [button, member] : toggles_)
        m.*member = button->isChecked();
}

// Writes the whole model state to the controls. Captions and enabled states come first, then
// lists, texts and switches; the model itself is only read.
void SubsidEntryDialog::FromModel()
{
    const SubsidEntryModel& m = model_;
    // Two guards work together: the blockers silence the listed controls, while syncing_ stops
    // handlers reached by signals from the rest, such as the line edits. Blocked signals are
    // dropped, not delivered later.
    syncing_ = true;
    std::vector<std::unique_ptr<QSignalBlocker>> quiet;
    for (QObject* o : std::initializer_list<QObject*>{
             ChartList, MethodList, lstPairs, cmbEventName, OptionNatal, OptionReloc, OptionCurrent,
             OptionNearest, OptionNext, OptionMale, OptionFemale, CheckConverse, CheckPrecessed})
        quiet.push_back(std::make_unique<QSignalBlocker>(o));

    setWindowTitle(Q(m.WindowCaption.empty() ? "Subsidiary Chart Data Entry" : m.WindowCaption));
    for (const auto& [name, widget] : named_) {
        widget->setEnabled(m.Enabled(name));
        // The model's answer on visibility is not applied to the chart and method lists; they
        // follow only its enabled state.
        if (widget != ChartList && widget != MethodList)
            widget->setVisible(m.Visible(name));
    }
    // An empty caption from the model means no change, so the text from the control table stays.
    for (const char* name : {"FrameEvents", "FrameHarmonic", "FrameSex"})
        if (auto* box = qobject_cast<QGroupBox*>(named_[name]); box && !m.Caption(name).empty())
            box->setTitle(Q(m.Caption(name)));
    for (const char* name :
         {"OptionMale", "OptionFemale", "OKButton", "btnEvents", "btnMultiplier"})
        if (auto* b = qobject_cast<QAbstractButton*>(named_[name]); b && !m.Caption(name).empty())
            b->setText(Q(m.Caption(name)));

    // This function doesn't fill the chart list, so the loop is bounded by both lengths in case
    // the model's vector and the list differ.
    for (int i = 0; i < ChartList->count() && i < static_cast<int>(m.ChartSelected.size()); ++i)
        ChartList->item(i)->setSelected(m.ChartSelected[static_cast<size_t>(i)]);
    // NoUpdate moves the current row without touching the selection; the plain call could change
    // the selection written just above.
    if (m.ChartIndex >= 0 && m.ChartIndex < ChartList->count())
        ChartList->setCurrentRow(m.ChartIndex, QItemSelectionModel::NoUpdate);

    ShowListRows(*MethodList, m.MethodRows);
    // Set even when the rows were left as they were, because the model may have chosen another; -1
    // leaves no current row.
    MethodList->setCurrentRow(m.MethodIndex);

    // The pairs are of the chosen chart's points: another chart may have as
    // many pairs of other points.
    ShowListRows(*lstPairs, m.Pairs);
    lstPairs->setCurrentRow(m.PairIndex);

    const QString eventText = Q(m.Text(F::ChartName));
    // Clearing empties the edit text, and adding the first item to an empty combo box makes it
    // current and shows its text. The description is therefore written last, or the first event
    // would replace what the user typed.
    cmbEventName->clear();
    for (const std::string& item : m.EventItems)
        cmbEventName->addItem(Q(item));
    cmbEventName->setEditText(eventText);

    for (const auto& [f, edit] : fields_) {
        const QString shown = IsCoordinateField(f) ? ShownNumber(m.Text(f)) : Q(m.Text(f));
        // Unchanged boxes are skipped because setText moves the cursor to the end and drops the
        // undo history.
        if (edit->text() != shown)
            edit->setText(shown);
    }
    ReturnNumber->setText(ShownNumber(m.ReturnNumber));
    ChartTit1->setText(Q(m.ChartTit1));
    ChartTit2->setText(Q(m.ChartTit2));

    for (const auto& [button, member] : toggles_) {
        // Qt ignores unchecking the chosen button of an exclusive group. Going from Natal to
        // Relocated, the false for OptionNatal does nothing, and the true for OptionReloc then
        // switches both.
        button->setChecked(m.*member);
        ShowButtonBold(button, m.*member);
    }

    Summary->setText(Q(SummaryBoxText(m.Summary)));
    QPalette palette = Summary->palette();
    palette.setColor(QPalette::WindowText,
                     m.SummaryGrey ? QColor(128, 128, 128)
                                   : QApplication::palette().color(QPalette::ButtonText));
    Summary->setPalette(palette);
    syncing_ = false;
}

// Tidies one box when the user leaves it, without the full copy that Run makes. The longitude,
// date and time are passed too, so the result may depend on them as they stand on screen, not as
// last stored in the model.
void SubsidEntryDialog::LeaveField(ChartEntryField field)
{
    if (syncing_)
        return;
    QLineEdit* edit = Field(field);
    const std::string typed =
        IsCoordinateField(field) ? ProgramNumberText(edit->text()) : S(edit->text());
    const std::string text =
        LeftSubsidFieldText(field, typed, ProgramNumberText(Field(F::Longitude)->text()),
                            S(Field(F::ChartDate)->text()), S(Field(F::ChartTime)->text()));
    if (edit->text() != Q(text))
        edit->setText(Q(text));
    model_.SetText(field, text);
}

// Setup has to come before show(): showing a hidden window calls showEvent, which runs
// Form_Activate on the state prepared here.
void SubsidEntryDialog::ShowForGroup()
{
    model_.WindowActivated = false;
    ToModel();
    model_.Setup();
    FromModel();
    show();
    raise();
    activateWindow();
}

void SubsidEntryDialog::showEvent(QShowEvent* event)
{
    ChartListForm::showEvent(event);
    ToModel();
    // mainSelection is an optional callback; without one the model receives an empty selection.
    model_.Form_Activate(mainSelection ? mainSelection() : std::vector<int>{});
    FromModel();
}

void SubsidEntryDialog::closeEvent(QCloseEvent* event)
{
    // The window keeps its state: a close hides it.
    event->ignore();
    // Closing takes the same path as the Quit button, so the model treats both alike.
    Run([this] { model_.CancelButton_Click(); });
}

void SubsidEntryDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape is handled as Quit and is not passed on to the base class.
    if (event->key() == Qt::Key_Escape) {
        Run([this] { model_.CancelButton_Click(); });
        return;
    }
    ChartListForm::keyPressEvent(event);
}

// The current multiplier is given to the menu, and a choice comes back as an index that goes
// through Run like other commands.
void SubsidEntryDialog::btnMultiplier_Click()
{
    ShowArcMultiplierMenu(*btnMultiplier, model_.MultiplierCode,
                          [this](int i) { Run([this, i] { model_.mnuMult_Click(i); }); });
}

// The first copy gives the picker the text now in the boxes. The second reads the boxes again
// after the picker returns, before FromModel writes them; without it, the older model text would
// overwrite anything put there in the meantime.
void SubsidEntryDialog::PlaceButton_Click()
{
    ToModel();
    ShowEntryPlacePicker(this, "SubsidEntry",
                         {model_.Text(F::Placename), model_.Text(F::Country),
                          model_.Text(F::ChartDate), model_.Text(F::ChartTime)});
    ToModel();
    FromModel();
}

void SubsidEntryDialog::ZoneButton_Click()
{
    // The same order as in PlaceButton_Click, for the same reason.
    ToModel();
    ShowEntryZonePicker(this, model_.Text(F::TimezoneEntry));
    ToModel();
    FromModel();
}

void SubsidEntryDialog::HideWindow()
{
    hide();
}

void SubsidEntryDialog::FocusControl(const std::string& control)
{
    const auto it = named_.find(control);
    // A name that isn't filed is ignored, and the focus stays where it is.
    if (it != named_.end())
        it->second->setFocus();
}

void SubsidEntryDialog::SetBusy(bool busy)
{
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
}

// The window is made on first use and then kept. It receives a function, not a copy of the state:
// each call reads the controls into the model first, so the returns window works with what the
// entry window shows at that moment.
ReturnsDialog& SubsidEntryDialog::Returns()
{
    if (!returns_)
        returns_ = new ReturnsDialog(
            [this]() -> const SubsidEntryModel& {
                ToModel();
                return model_;
            },
            this);
    return *returns_;
}

void SubsidEntryDialog::ShowReturns()
{
    Returns().ShowFromEntry();
}

bool SubsidEntryDialog::EditLifeEvents(EventList& events, const std::string& chartName)
{
    return EditLifeEventsModal(this, events, chartName);
}

void SubsidEntryDialog::ProcessEvents()
{
    // This handles waiting input as well as painting, so a click can run another handler before
    // the call returns.
    QApplication::processEvents();
}

void SubsidEntryDialog::Repaint()
{
    // Only schedules a repaint, which takes place when events are next processed.
    update();
}

void SubsidEntryDialog::ShowLookupSuccess()
{
    lblLookupSuccess->setVisible(true);
    // Starting a running timer restarts it: after lookups at 0 and 0.6 seconds, the message goes
    // at 1.6.
    timLookup_->start();
}

} // namespace zn
