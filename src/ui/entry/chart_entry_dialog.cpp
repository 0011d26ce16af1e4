// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_entry_dialog.h"

#include "calc/chartlist/calc_chart_list.h"
#include "core/settings/program_settings.h"
#include "core/text/entry_text.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/resource_texts.h"
#include "ui/entry/chart_entry_controls.h"
#include "ui/entry/chart_form_transfer.h"
#include "ui/entry/comment_dialog.h"
#include "ui/entry/entry_pickers.h"
#include "ui/entry/event_entry_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zn {

namespace {

using F = ChartEntryField;

// Shows and edits one chart's birth data as a two-way shell around ChartEntryModel, which holds
// the values. Most user steps go through Run: ToModel gathers the boxes, a model method acts, and
// FromModel repaints. Typing and list choices go straight to the model without a repaint, and
// syncing_ keeps a repaint from being taken for them. eventFilter reports focus moves, so the
// model can act on a field as it is entered or left. The ShowNew, ShowCopyOf, ShowEdit and
// ShowDatabaseEdit calls prepare the model, repaint and then block in exec.
void SetItems(QComboBox* box, const std::vector<std::string>& items)
{
    QStringList list;
    for (const std::string& item : items)
        list << Q(item);
    // An equal list is left alone, since rebuilding it would lose the current row. The count is
    // compared first, so itemText is only asked for rows that exist.
    bool same = box->count() == list.size();
    for (int i = 0; same && i < list.size(); ++i)
        same = box->itemText(i) == list[i];
    if (!same) {
        // clear() also empties the edit line, so typed text is saved and put back. A plain list
        // gets its row from the caller afterwards.
        const QString text = box->isEditable() ? box->currentText() : QString();
        box->clear();
        box->addItems(list);
        if (box->isEditable())
            box->setEditText(text);
    }
}

// Coordinates typed as plain decimals follow the desktop's decimal mark;
// their degree-minute forms and the other fields pass unchanged.
std::string EntryBoxText(F field, const QString& text)
{
    return IsCoordinateField(field) ? ProgramNumberText(text) : S(text);
}

QString EntryBoxShown(F field, const std::string& text)
{
    // The reverse of EntryBoxText. The two must mirror each other, because ToModel and FromModel
    // use them to decide whether a box differs from the model.
    return IsCoordinateField(field) ? ShownNumber(text) : Q(text);
}

} // namespace

ChartEntryDialog::ChartEntryDialog(QWidget* parent) : QDialog(parent), model_(this)
{
    setObjectName("ChartEntry");
    setProperty("Tag", "1");
    Build();
    // Both text steps work on existing children, so they follow Build.
    ApplyFormResourceTexts(this, 1360);
    for (const ChartEntryStringButton& button : ChartEntryStringButtons())
        SetControlResourceText(findChild<QWidget*>(button.name), 100, button.entry);
    // No ToModel comes first: the boxes hold nothing from the user yet and would only overwrite
    // the loaded values.
    model_.Form_Load();
    FromModel();
}

void ChartEntryDialog::Build()
{
    setModal(true);
    // Birth data on the left, chart settings on the right.
    auto* birth = new QGroupBox("Birth or Event", this);
    auto* birthGrid = new QGridLayout(birth);
    auto* settings = new QGroupBox("Chart", this);
    auto* settingsGrid = new QGridLayout(settings);
    // The order must match ChartEntryGrid, because a control's grid number picks its entry here:
    // kBirthGrid is 0 and kChartSettingsGrid is 1.
    QGridLayout* const grids[] = {birthGrid, settingsGrid};
    MakeControls(grids);
    // Row 1, column 2 is the gap the control table leaves between ChartDate and NowButton.
    birthGrid->addLayout(MakeDateSpinners(), 1, 2);
    birthGrid->setColumnStretch(1, 1);
    settingsGrid->setColumnStretch(1, 1);
    // The last settings row in the table is 8, so this empty row takes the spare height and keeps
    // the others together at the top.
    settingsGrid->setRowStretch(10, 1);
    LayOutWindow(*birth, *settings);
    // Needs every named control to exist; the two connecting steps after it also rely on the
    // members and box lists filled by MakeControls.
    SetChartEntryTabOrder();
    ConnectFields();
    ConnectButtons();
}

void ChartEntryDialog::MakeControls(std::span<QGridLayout* const> grids)
{
    const PlacedControls made = ControlBuilder(this).PlaceInGrids(ChartEntryControls(), grids);
    made.Take(ChartName, "ChartName");
    made.Take(ChartDate, "ChartDate");
    made.Take(ChartTime, "ChartTime");
    made.Take(Placename, "Placename");
    made.Take(Country, "Country");
    made.Take(TimezoneEntry, "TimezoneEntry");
    made.Take(Latitude, "Latitude");
    made.Take(Longitude, "Longitude");
    made.Take(txtSource, "txtSource");
    made.Take(NowButton, "NowButton");
    made.Take(PlaceButton, "PlaceButton");
    made.Take(ZoneButton, "ZoneButton");
    made.Take(btnComments, "btnComments");
    made.Take(btnEvents, "btnEvents");
    made.Take(btnRestore, "btnRestore");
    made.Take(SaveButton, "SaveButton");
    made.Take(OK_Command, "OK_Command");
    made.Take(btnApply, "btnApply");
    made.Take(CancelButton, "CancelButton");
    made.Take(CheckAuto, "CheckAuto");
    made.Take(chkReplace, "chkReplace");
    made.Take(lblLookupSuccess, "lblLookupSuccess");
    made.Take(cmbChartType, "cmbChartType");
    made.Take(cmbEventType, "cmbEventType");
    made.Take(cmbRating, "cmbRating");
    made.Take(House, "House");
    made.Take(ZodiacList, "ZodiacList");
    made.Take(cmbCoords, "cmbCoords");
    made.Take(lblComment, "lblComment");
    made.Take(lblEvents, "lblEvents");
    // These widget and field pairs are what ConnectFields, ToModel and FromModel loop over, so a
    // new line edit needs only its table rows to take part in all three.
    for (const ChartEntryBox& box : ChartEntryTextBoxes())
        textBoxes_.emplace_back(made.Get<QLineEdit>(box.name), box.field);
    for (const ChartEntryBox& box : ChartEntryListBoxes())
        listBoxes_.emplace_back(made.Get<QComboBox>(box.name), box.field);

    timLookup = new QTimer(this);
    timLookup->setObjectName("timLookup");
    timLookup->setInterval(1000);
    // The timer repeats by nature, so it is stopped on its first tick, one second after the label
    // appeared.
    connect(timLookup, &QTimer::timeout, this, [this] {
        lblLookupSuccess->setVisible(false);
        timLookup->stop();
    });
}

// The date's three spinners: first part, second part, year.
QHBoxLayout* ChartEntryDialog::MakeDateSpinners()
{
    auto* spinners = new QHBoxLayout;
    spinners->setSpacing(1);
    for (int i = 0; i < 3; ++i) {
        auto* column = new QVBoxLayout;
        column->setSpacing(0);
        udDateUp[i] = new QToolButton(this);
        udDateUp[i]->setObjectName(QString("udDateUp_%1").arg(i));
        udDateUp[i]->setArrowType(Qt::UpArrow);
        udDateDown[i] = new QToolButton(this);
        udDateDown[i]->setObjectName(QString("udDateDown_%1").arg(i));
        udDateDown[i]->setArrowType(Qt::DownArrow);
        for (QToolButton* b : {udDateUp[i], udDateDown[i]}) {
            b->setFixedSize(18, 11);
            // Without focus, a click on an arrow does not make the current box lose its own, so no
            // leaving check runs in between.
            b->setFocusPolicy(Qt::NoFocus);
            b->setAutoRaise(true);
        }
        udDateUp[i]->setToolTip(ChartEntryDateArrowTip(i));
        udDateDown[i]->setToolTip(ChartEntryDateArrowTip(i));
        column->addWidget(udDateUp[i]);
        column->addWidget(udDateDown[i]);
        spinners->addLayout(column);
        // Run passes a freshly typed date to the model first, so the step starts from what the box
        // shows.
        connect(udDateUp[i], &QToolButton::clicked, this,
                [this, i] { Run([this, i] { model_.udDate_Click(i, 1); }); });
        connect(udDateDown[i], &QToolButton::clicked, this,
                [this, i] { Run([this, i] { model_.udDate_Click(i, -1); }); });
    }
    return spinners;
}

void ChartEntryDialog::LayOutWindow(QGroupBox& birth, QGroupBox& settings)
{
    Frame3D1 = new QGroupBox("Default Place", this);
    Frame3D1->setObjectName("Frame3D1");
    Frame3D1->setProperty("Tag", "14");
    auto* f = new QHBoxLayout(Frame3D1);
    // Adding a button to this layout moves it from the window into the frame. findChild still
    // reaches it, because it searches nested children.
    f->addWidget(btnRestore);
    f->addWidget(SaveButton);

    auto* bottom = new QHBoxLayout;
    bottom->addWidget(Frame3D1);
    bottom->addWidget(chkReplace);
    bottom->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(OK_Command);
    buttons->addWidget(btnApply);
    buttons->addWidget(CancelButton);
    auto* buttonBox = new QVBoxLayout;
    // The stretch pushes the buttons down to the bottom edge beside the taller frame.
    buttonBox->addStretch(1);
    buttonBox->addLayout(buttons);
    bottom->addLayout(buttonBox);

    auto* columns = new QHBoxLayout;
    columns->addWidget(&birth, 3);
    columns->addWidget(&settings, 2);
    auto* all = new QVBoxLayout(this);
    all->addLayout(columns);
    all->addLayout(bottom);
}

void ChartEntryDialog::SetChartEntryTabOrder()
{
    const std::span<const char* const> order = ChartEntryTabOrder();
    // The loop ends one short so that order[i + 1] exists. Adding to i, rather than subtracting
    // from the size, also keeps an empty list from wrapping around.
    for (size_t i = 0; i + 1 < order.size(); ++i)
        setTabOrder(findChild<QWidget*>(order[i]), findChild<QWidget*>(order[i + 1]));
}

void ChartEntryDialog::ConnectFields()
{
    for (const auto& [box, field] : textBoxes_) {
        // eventFilter recognises a watched box through this map and ignores any widget that is not
        // in it.
        fieldOf_[box] = field;
        box->installEventFilter(this);
        const F which = field;
        connect(box, &QLineEdit::textEdited, this, [this, which](const QString& text) {
            if (!syncing_)
                model_.TypeText(which, EntryBoxText(which, text));
        });
    }
    // The editable combo box takes the focus for its line edit.
    fieldOf_[Placename] = F::Placename;
    Placename->installEventFilter(this);
    connect(Placename->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        if (!syncing_)
            model_.TypeText(F::Placename, S(text));
    });
    // activated fires only for a user's choice, even of the row already current. ToModel sends the
    // chosen text to the model before Placename_Click gets the index.
    connect(Placename, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { Run([this, index] { model_.Placename_Click(index); }); });
    // Unlike textEdited, this signal also fires for program changes, so the syncing_ test is what
    // keeps FromModel from writing back a half-updated rating.
    connect(cmbRating, &QComboBox::currentTextChanged, this, [this](const QString& text) {
        if (!syncing_)
            model_.SetText(F::Rating, S(text));
    });
    for (const auto& [box, field] : listBoxes_) {
        const F which = field;
        // Refilling a list in SetItems changes its index too; the test keeps those passing values
        // out of the model.
        connect(box, qOverload<int>(&QComboBox::currentIndexChanged), this, [this, which](int i) {
            if (!syncing_)
                model_.SetListIndex(which, i);
        });
    }
    // No syncing_ test is needed: FromModel sets the box from this same value, so the echo changes
    // nothing.
    connect(CheckAuto, &QCheckBox::toggled, this, [this](bool on) { model_.CheckAuto = on; });
    connect(chkReplace, &QCheckBox::toggled, this, [this](bool on) { model_.ReplaceChecked = on; });
}

void ChartEntryDialog::ConnectButtons()
{
    for (const ChartEntryButtonCommand& command : ChartEntryButtonCommands())
        connect(findChild<QPushButton*>(command.name), &QPushButton::clicked, this,
                [this, click = command.click] { Run([this, click] { (model_.*click)(); }); });
    connect(PlaceButton, &QPushButton::clicked, this, [this] { PlaceButton_Click(); });
    connect(ZoneButton, &QPushButton::clicked, this, [this] { ZoneButton_Click(); });
    connect(btnComments, &QPushButton::clicked, this, [this] { btnComments_Click(); });
    // Escape reaches reject() as well, through QDialog, so both leave by one path.
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
}

void ChartEntryDialog::Run(const std::function<void()>& handler)
{
    // The handler must see what is on the screen, so the boxes are read first; afterwards the
    // model's values win.
    ToModel();
    handler();
    FromModel();
}

void ChartEntryDialog::ToModel()
{
    // During a repaint some boxes still show old values, and reading them back would undo the
    // model's change.
    if (syncing_)
        return;
    // A text changed behind the model's back (by a picker writing the boxes
    // by name) is a program change of that box.
    const std::string place = S(Placename->currentText());
    // Compared first, so that an unchanged place is not reported as typed.
    if (place != model_.Text(F::Placename))
        model_.TypeText(F::Placename, place);
    for (const auto& [box, field] : textBoxes_)
        if (EntryBoxText(field, box->text()) != model_.Text(field))
            model_.SetText(field, EntryBoxText(field, box->text()));
    model_.SetText(F::Rating, S(cmbRating->currentText()));
    model_.CheckAuto = CheckAuto->isChecked();
    model_.ReplaceChecked = chkReplace->isChecked();
}

void ChartEntryDialog::FromModel()
{
    syncing_ = true;
    setWindowTitle(Q(model_.Caption));
    // setText moves the cursor and drops the selection, so a box that already shows the right text
    // is left untouched.
    for (const auto& [box, field] : textBoxes_)
        if (box->text() != EntryBoxShown(field, model_.Text(field)))
            box->setText(EntryBoxShown(field, model_.Text(field)));
    SetItems(Placename, model_.PlaceList);
    // Choosing a row writes that row's text into the edit line, so the model's own text is put
    // back after it. A PlaceIndex of -1 leaves the row as it is.
    if (Placename->currentIndex() != model_.PlaceIndex && model_.PlaceIndex >= 0)
        Placename->setCurrentIndex(model_.PlaceIndex);
    if (Placename->currentText() != Q(model_.Text(F::Placename)))
        Placename->setEditText(Q(model_.Text(F::Placename)));
    SetItems(cmbChartType, model_.ChartTypeList);
    SetItems(cmbEventType, model_.EventTypeList);
    SetItems(cmbRating, model_.RatingList);
    SetItems(House, model_.HouseList);
    SetItems(ZodiacList, model_.ZodiacList);
    SetItems(cmbCoords, model_.CoordsList);
    // Must follow the SetItems calls, because a rebuilt list no longer has the row it had before.
    for (const auto& [box, field] : listBoxes_)
        box->setCurrentIndex(model_.ListIndex(field));
    // The rating is kept as text, so no row is selected and the text alone is shown, whether or
    // not the list contains it.
    cmbRating->setCurrentIndex(-1);
    cmbRating->setEditText(Q(model_.Text(F::Rating)));
    CheckAuto->setChecked(model_.CheckAuto);
    chkReplace->setVisible(model_.ReplaceVisible);
    chkReplace->setChecked(model_.ReplaceChecked);
    btnApply->setEnabled(model_.ApplyEnabled);
    // Life events can only be edited when an editor function has been set, as SharedChartEntry
    // does.
    btnEvents->setEnabled(static_cast<bool>(LifeEventsEditor));
    lblComment->setText(Q(model_.CommentLabel));
    lblEvents->setText(Q(model_.EventsLabel));
    syncing_ = false;
}

QWidget* ChartEntryDialog::WidgetOf(ChartEntryField field) const
{
    const char* name = ChartEntryControlOf(field);
    return name ? findChild<QWidget*>(name) : nullptr;
}

void ChartEntryDialog::FocusField(ChartEntryField field)
{
    QWidget* widget = WidgetOf(field);
    if (!widget)
        return;
    // After the focus change that is under way has finished.
    QTimer::singleShot(0, widget, [widget] {
        widget->setFocus(Qt::OtherFocusReason);
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            box->selectAll();
        else if (auto* combo = qobject_cast<QComboBox*>(widget); combo && combo->isEditable())
            combo->lineEdit()->selectAll();
    });
}

bool ChartEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* widget = qobject_cast<QWidget*>(watched);
    auto it = widget ? fieldOf_.find(widget) : fieldOf_.end();
    // Widgets outside the map get the default treatment. For the watched boxes the filter only
    // listens: it returns false, so the box still receives its event.
    if (it == fieldOf_.end())
        return QDialog::eventFilter(watched, event);
    const F field = it->second;
    if (event->type() == QEvent::FocusIn) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // The focus the window gets as it first activates lands on the name
        // with its text selected, so that typing replaces the proposed name.
        if (reason == Qt::ActiveWindowFocusReason && firstFocus_) {
            firstFocus_ = false;
            if (auto* box = qobject_cast<QLineEdit*>(widget); box && field == F::ChartName)
                QTimer::singleShot(0, box, [box] { box->selectAll(); });
            return false;
        }
        // Returning from a popup or from another window does not count as entering the field, so
        // the model is not told.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            return false;
        Run([this, field] { model_.Field_GotFocus(field); });
        // A mouse press sets the cursor after this event and would drop a selection made right
        // now, hence the zero timer.
        if (auto* box = qobject_cast<QLineEdit*>(widget))
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Opening a popup, switching windows or hiding the dialog is not leaving the field, so no
        // check runs for them.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || !isVisible())
            return false;
        QWidget* to = QApplication::focusWidget();
        // The place box's own line edit counts as the place box.
        if (to && to->parentWidget() == Placename)
            to = Placename;
        // The model gets the object name of the control gaining the focus, such as "PlaceButton",
        // or an empty string when there is none.
        FocusLeft(widget, to ? S(to->objectName()) : std::string());
    }
    return false;
}

void ChartEntryDialog::FocusLeft(QWidget* box, const std::string& to)
{
    const F field = fieldOf_.at(box);
    // Run reads the box first, so the check sees its final text. Capturing by reference is enough
    // because Run finishes before this call returns.
    Run([this, field, &to] { model_.Field_LostFocus(field, to); });
}

void ChartEntryDialog::showEvent(QShowEvent* event)
{
    // Set before the base call, so it is ready for the first focus event of this showing.
    firstFocus_ = true;
    QDialog::showEvent(event);
    Run([this] { model_.Form_Activate(); });
}

void ChartEntryDialog::closeEvent(QCloseEvent* event)
{
    // The close box unloads the window: its next showing loads it afresh.
    unloaded_ = true;
    quitting_ = true;
    // Called without Run: the boxes are not read and nothing is repainted, since this model is
    // replaced before the next prepared showing.
    model_.CancelButton_Click();
    quitting_ = false;
    event->accept();
    // If the cancel already went through HideWindow, the dialog is finished and must not be
    // finished twice.
    if (isVisible())
        done(QDialog::Rejected);
}

void ChartEntryDialog::reject()
{
    // HideWindow reads this flag to choose its result, so it stays set for the whole cancel.
    // QDialog::reject is not called; closing is left to HideWindow.
    quitting_ = true;
    Run([this] { model_.CancelButton_Click(); });
    quitting_ = false;
}

void ChartEntryDialog::HideWindow()
{
    // The result of exec comes from here: Rejected during a cancel, Accepted otherwise. A window
    // already hidden keeps the result it has.
    if (isVisible())
        done(quitting_ ? QDialog::Rejected : QDialog::Accepted);
}

void ChartEntryDialog::ShowLookupSuccess()
{
    lblLookupSuccess->setVisible(true);
    // Starting a running timer begins its second anew, so a repeated lookup keeps the label up for
    // a full second.
    timLookup->start();
}

void ChartEntryDialog::SetBusy(bool busy)
{
    if (busy) {
        QApplication::setOverrideCursor(Qt::WaitCursor);
        // Qt stacks override cursors, and each needs its own restore. After two calls with true,
        // busy_ is 2 and one call with false restores both; a further false does nothing.
        ++busy_;
    } else {
        while (busy_ > 0) {
            QApplication::restoreOverrideCursor();
            --busy_;
        }
    }
}

bool ChartEntryDialog::EditLifeEvents(EventList& events, const std::string& chartName)
{
    // Without an editor the answer is false and the events stay untouched.
    return LifeEventsEditor && LifeEventsEditor(events, chartName);
}

void ChartEntryDialog::HideChartDatabase()
{
    // The window is found by its object name among the top-level widgets, and nothing happens when
    // there is none.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == "ChartDB")
            window->hide();
}

void ChartEntryDialog::ShowNextForm()
{
    if (QWidget* next = nextForm_) {
        next->show();
        next->raise();
        next->activateWindow();
    }
    // Forgotten after use, so a second call does not bring the same window up again.
    nextForm_ = nullptr;
}

void ChartEntryDialog::PlaceButton_Click()
{
    // The picker starts from what the boxes show now. The later ToModel collects its choice, which
    // FromModel would otherwise overwrite with the old values.
    ToModel();
    ShowEntryPlacePicker(this, "ChartEntry",
                         {model_.Text(F::Placename), model_.Text(F::Country),
                          model_.Text(F::ChartDate), model_.Text(F::ChartTime)});
    // The picker wrote the boxes by name.
    ToModel();
    FromModel();
}

void ChartEntryDialog::ZoneButton_Click()
{
    // The same read, pick, read and repaint order as for the place, here with the zone text alone.
    ToModel();
    ShowEntryZonePicker(this, model_.Text(F::TimezoneEntry));
    ToModel();
    FromModel();
}

void ChartEntryDialog::btnComments_Click()
{
    ToModel();
    CommentDialog editor(this);
    editor.OpenForEntry(model_);
    editor.exec();
    // This window stayed visible under the editor, so no show event runs Form_Activate, and it is
    // called by hand before the repaint.
    model_.Form_Activate();
    FromModel();
}

void ChartEntryDialog::LoadAgainWhenUnloaded()
{
    if (!unloaded_)
        return;
    unloaded_ = false;
    // The whole model is replaced, so this must come before any Prepare call, whose work it would
    // throw away.
    model_ = ChartEntryModel(this);
    model_.Form_Load();
}

int ChartEntryDialog::ShowNew()
{
    LoadAgainWhenUnloaded();
    model_.PrepareNew();
    // The repaint must come before exec: showing the window starts Run, whose ToModel would
    // otherwise pour the previous chart's texts back into the prepared model.
    FromModel();
    return exec();
}

int ChartEntryDialog::ShowCopyOf(int slot)
{
    LoadAgainWhenUnloaded();
    model_.PrepareCopyOf(slot);
    FromModel();
    return exec();
}

int ChartEntryDialog::ShowEdit(int slot)
{
    LoadAgainWhenUnloaded();
    model_.PrepareEdit(slot);
    FromModel();
    return exec();
}

int ChartEntryDialog::ShowDatabaseEdit(const ChartRecord& record, const std::string& comment,
                                       const EventList& events, const std::string& path,
                                       std::int32_t n, bool replaceVisible)
{
    LoadAgainWhenUnloaded();
    model_.PrepareDatabaseEdit(record, comment, events, path, n, replaceVisible);
    FromModel();
    return exec();
}

void ChartEntryDialog::LaunchAndThenShowForm(int modal, QWidget* next)
{
    nextForm_ = next;
    // Set before the window appears, so the model knows during the whole showing that another
    // window is waiting.
    model_.HasNextForm = next != nullptr;
    // Only 1 waits for the dialog to finish; with another value, show() returns at once and the
    // caller goes on while the window is open.
    if (modal == 1)
        exec();
    else
        show();
}

void ChartEntryDialog::ShowNewFromClient(const std::string& name, int eventType,
                                         const std::string& time, const std::string& date,
                                         const std::string& country, const std::string& place,
                                         QWidget* next)
{
    LoadAgainWhenUnloaded();
    model_.PrepareNewFromClient(name, eventType, time, date, country, place);
    FromModel();
    // Passing 1 makes this call block until the entry is finished.
    LaunchAndThenShowForm(1, next);
}

ChartEntryDialog& SharedChartEntry(QWidget* parent)
{
    // The pointer turns null when the parent destroys the dialog, so the next call makes a new
    // one. While it exists, the parent passed by later callers is ignored.
    static QPointer<ChartEntryDialog> dialog;
    if (!dialog) {
        dialog = new ChartEntryDialog(parent);
        // The dialog's bare pointer is kept in the dialog's own member, so it does not outlive
        // what it points to.
        dialog->LifeEventsEditor = [d = dialog.data()](EventList& events, const std::string& name) {
            return EditLifeEventsModal(d, events, name);
        };
    }
    return *dialog;
}

} // namespace zn
