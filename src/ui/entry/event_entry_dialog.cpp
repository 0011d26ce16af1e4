// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/event_entry_dialog.h"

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
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "core/tables/resource_strings.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/window_placement.h"
#include "ui/database/chart_db_services.h"
#include "ui/entry/comment_dialog.h"
#include "ui/entry/comment_model.h"
#include "ui/entry/event_entry_controls.h"
#include "ui/places/place_field_boxes.h"

namespace zn {

namespace {

using F = ChartEntryField;

// The window moves data between its widgets and the model. For the list buttons, the date arrows,
// the Now button and the date and time boxes, RunAndShow copies the boxes into the model, runs one
// model step and shows the result again. Memo edits go straight to the current event. While
// showing_ is set, the signals raised by refilling the widgets are ignored, and closing_ does the
// same for focus changes during the close. The edited list travels in and out through
// CurrentEventList, with EventEditUnchanged telling whether it changed.
constexpr const char* kForm = "EventEntry";

// The comment editor's view of the events editor: the description as its
// heading, the memo box as the text it edits.
class EventCommentBoxes : public CommentOwnerBoxes {
  public:
    // Both widgets are borrowed. The comment dialog runs modally inside the window that owns them,
    // so they outlive this object.
    EventCommentBoxes(QLineEdit* name, QPlainTextEdit* memo) : name_(name), memo_(memo) {}
    std::string OwnerName() const override { return S(name_->text()); }
    std::string OwnerComment() const override { return CommentFromBox(S(memo_->toPlainText())); }
    void SetOwnerComment(const std::string& text) override
    {
        // Setting the text fires the memo's textChanged, and the handler in ConnectHandlers then
        // stores the comment in the current event. No further call is needed here.
        memo_->setPlainText(Q(CommentToBox(text)));
    }

  private:
    QLineEdit* name_;
    QPlainTextEdit* memo_;
};

} // namespace

// The order matters: the widgets must exist before the field group and the handlers take their
// pointers, and the model must be loaded before it is shown.
EventEntryDialog::EventEntryDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName(kForm);
    setWindowTitle("Life Events");
    // 8940 by 6360 twips.
    setMinimumSize(8940 / 15, 6360 / 15);
    auto* frame = new QGroupBox("Event Details", this);
    frame->setObjectName("Frame1");
    auto* grid = new QGridLayout(frame);
    QGridLayout* const grids[] = {grid};
    MakeControls(grids);
    grid->addLayout(MakeDateArrows(), 2, 1);
    ControlBuilder(this).PlaceInGrids(EventEntryCaptions(), grids);
    LayOutWindow(*frame);
    fields_ = new PlaceFieldBoxes({Placename, Country, Latitude, Longitude, TimezoneEntry,
                                   ChartDate, ChartTime, PlaceButton, ZoneButton, CancelButton},
                                  mark_, kForm, ", ", this);
    ConnectHandlers();

    RestoreWindowPlacement(*this, kForm);
    model_.Load();
    ShowModel();
    fields_->FillPlaceCombo();
    // Cleared last, so that a mark set while the boxes were being filled cannot make the first OK
    // look up a place nobody typed.
    mark_.ClearPlaceChanged();
}

// Take finds a made control by its object name and sets the member, so each name here has to match
// one in EventEntryControls.
void EventEntryDialog::MakeControls(std::span<QGridLayout* const> grids)
{
    const PlacedControls made = ControlBuilder(this).PlaceInGrids(EventEntryControls(), grids);
    made.Take(lstEvents, "lstEvents");
    made.Take(btnAdd, "btnAdd");
    made.Take(btnDel, "btnDel");
    made.Take(btnSort, "btnSort");
    made.Take(btnImport, "btnImport");
    made.Take(btnExport, "btnExport");
    made.Take(btnComments, "btnComments");
    made.Take(OK_Command, "OK_Command")->setText(Q(GetResourceTextPart(100, 1, 1)));
    made.Take(CancelButton, "CancelButton")->setText(Q(GetResourceTextPart(100, 2, 1)));
    made.Take(NowButton, "NowButton")->setText(Q(GetResourceTextPart(100, 6, 1)));
    made.Take(PlaceButton, "PlaceButton")->setText(Q(GetResourceTextPart(100, 7, 1)));
    made.Take(ZoneButton, "ZoneButton")->setText(Q(GetResourceTextPart(100, 8, 1)));
    made.Take(ChartName, "ChartName");
    made.Take(ChartDate, "ChartDate");
    made.Take(ChartTime, "ChartTime");
    // Editable, so that a place missing from the list can be typed. Ok has to tell the two cases
    // apart.
    made.Take(Placename, "Placename")->setEditable(true);
    made.Take(Country, "Country");
    made.Take(Latitude, "Latitude");
    made.Take(Longitude, "Longitude");
    made.Take(TimezoneEntry, "TimezoneEntry");
    made.Take(CheckAuto, "CheckAuto");
    made.Take(lblLookupSuccess, "lblLookupSuccess");
    for (const EventEntryBox& box : EventEntryTextBoxes()) {
        boxes_.emplace_back(made.Get<QLineEdit>(box.name), box.field);
        // The filter sees the focus leaving these boxes. It acts on the description, date and time
        // boxes; for the others it just passes the event on.
        boxes_.back().first->installEventFilter(this);
    }
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
}

// The index n is the model's date unit: 0 days, 1 months, 2 years. The layout has no parent until
// the caller adds it to the grid.
QHBoxLayout* EventEntryDialog::MakeDateArrows()
{
    auto* dateButtons = new QHBoxLayout;
    for (int n = 0; n < 3; ++n) {
        udDateUp[n] = new QToolButton(this);
        udDateUp[n]->setArrowType(Qt::UpArrow);
        udDateUp[n]->setObjectName(QString("udDateUp%1").arg(n));
        udDateDown[n] = new QToolButton(this);
        udDateDown[n]->setArrowType(Qt::DownArrow);
        udDateDown[n]->setObjectName(QString("udDateDown%1").arg(n));
        dateButtons->addWidget(udDateUp[n]);
        dateButtons->addWidget(udDateDown[n]);
        // n is captured by value because the handler runs long after the loop has ended.
        connect(udDateUp[n], &QToolButton::clicked, this,
                [this, n] { RunAndShow([this, n] { model_.udDate_Click(n, 1); }); });
        connect(udDateDown[n], &QToolButton::clicked, this,
                [this, n] { RunAndShow([this, n] { model_.udDate_Click(n, -1); }); });
    }
    return dateButtons;
}

// The list and its buttons beside the event's details, the memo under them.
void EventEntryDialog::LayOutWindow(QGroupBox& frame)
{
    // The stretch factors below give the list and the details equal widths, and the upper part
    // twice the memo's share of the height.
    auto* listButtons = new QHBoxLayout;
    for (QPushButton* b : {btnAdd, btnDel, btnSort, btnImport, btnExport})
        listButtons->addWidget(b);
    auto* left = new QVBoxLayout;
    left->addWidget(lstEvents, 1);
    left->addLayout(listButtons);
    auto* top = new QHBoxLayout;
    top->addLayout(left, 1);
    top->addWidget(&frame, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top, 2);
    layout->addWidget(Memo, 1);
    layout->addLayout(CommandRow({btnComments}, {OK_Command, CancelButton}));
}

void EventEntryDialog::ConnectHandlers()
{
    // Rows count from 0 and events from 1, so row 2 is event 3, and Qt's -1 for no row becomes 0,
    // no event. Without the showing_ test, refilling the list would start another step from inside
    // ShowModel.
    connect(lstEvents, &QListWidget::currentRowChanged, this, [this](int r) {
        if (!showing_)
            RunAndShow([this, r] { model_.ListClick(r + 1); });
    });
    // ReadBoxes does not read the memo, so this handler is what carries its text into the model.
    connect(Memo, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_)
            model_.Memo_Change(CommentFromBox(S(Memo->toPlainText())));
    });
    // The place boxes are checked by the field group; the event takes what
    // they read when they are left.
    for (QLineEdit* box : {Country, Latitude, Longitude, TimezoneEntry})
        connect(box, &QLineEdit::editingFinished, this, [this] {
            if (!showing_ && !closing_)
                RunAndShow([this] { model_.StoreForm(); });
        });
    connect(btnAdd, &QPushButton::clicked, this,
            [this] { RunAndShow([this] { model_.btnAdd_Click(CurrentDateTimeRecord()); }); });
    connect(btnDel, &QPushButton::clicked, this,
            [this] { RunAndShow([this] { model_.btnDel_Click(); }); });
    connect(btnSort, &QPushButton::clicked, this,
            [this] { RunAndShow([this] { model_.btnSort_Click(); }); });
    connect(NowButton, &QPushButton::clicked, this,
            [this] { RunAndShow([this] { model_.NowButton_Click(CurrentDateTimeRecord()); }); });
    connect(btnImport, &QPushButton::clicked, this, [this] {
        // An empty path means no file was chosen, and the model is left alone.
        if (const std::string path = ChooseEventsChartFile(true); !path.empty())
            RunAndShow([this, path] { model_.ImportEvents(path); });
    });
    connect(btnExport, &QPushButton::clicked, this, [this] {
        if (const std::string path = ChooseEventsChartFile(false); !path.empty())
            RunAndShow([this, path] { model_.ExportEvents(path); });
    });
    connect(btnComments, &QPushButton::clicked, this, [this] {
        CommentDialog editor(this);
        // The adapter is handed over to the comment dialog, while the two boxes it points to stay
        // with this window.
        editor.OpenForEvents(std::make_unique<EventCommentBoxes>(ChartName, Memo));
        editor.exec();
    });
    connect(OK_Command, &QPushButton::clicked, this, [this] { Ok(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Quit(); });
}

void EventEntryDialog::SetChartName(const std::string& name)
{
    // Only the caption changes, so the title is set directly and the boxes need no refresh.
    model_.SetChartName(name);
    setWindowTitle(Q(model_.Caption));
}

void EventEntryDialog::SetEventPointer(int n)
{
    RunAndShow([this, n] { model_.SetEventPointer(n); });
}

void EventEntryDialog::ShowLookupSuccess()
{
    lblLookupSuccess->setVisible(true);
    // The label is also the timer's context object, so the call is dropped if the window is
    // destroyed within the second.
    QTimer::singleShot(1000, lblLookupSuccess, [this] { lblLookupSuccess->setVisible(false); });
    // The box contents, with whatever the look-up put there, are stored in the event. RunAndShow
    // is not used, so the focus stays where it is.
    ReadBoxes();
    model_.StoreForm();
    ShowModel();
}

// This fills only the model's texts; the event itself changes when a step calls StoreForm.
// Coordinates are turned from the displayed number form into the program's, the reverse of what
// ShowModel does.
void EventEntryDialog::ReadBoxes()
{
    for (const auto& [box, field] : boxes_)
        model_.SetText(field,
                       IsCoordinateField(field) ? ProgramNumberText(box->text()) : S(box->text()));
    model_.SetText(F::Placename, S(Placename->currentText()));
}

void EventEntryDialog::ShowModel()
{
    // Clearing the list, selecting a row and setting the memo all raise signals, so the flag has
    // to cover the whole refill.
    showing_ = true;
    setWindowTitle(Q(model_.Caption));
    lstEvents->clear();
    for (const std::string& line : model_.Lines())
        lstEvents->addItem(Q(line));
    // With no current event this is row -1, which selects nothing.
    lstEvents->setCurrentRow(model_.Current - 1);
    const bool details = model_.DetailsEnabled();
    // Without a current event the boxes keep their last texts and are only greyed.
    if (details) {
        for (const auto& [box, field] : boxes_)
            box->setText(IsCoordinateField(field) ? ShownNumber(model_.Text(field))
                                                  : Q(model_.Text(field)));
        Placename->setEditText(Q(model_.Text(F::Placename)));
    }
    const std::string memo = CommentToBox(model_.CurrentMemo());
    // Setting the text resets the caret and the undo history, so an unchanged memo is left alone.
    if (S(Memo->toPlainText()) != memo)
        Memo->setPlainText(Q(memo));
    for (const char* name : EventDetailControls())
        findChild<QWidget*>(name)->setEnabled(details);
    btnExport->setEnabled(model_.ExportEnabled());
    showing_ = false;
}

void EventEntryDialog::RunAndShow(const std::function<void()>& step)
{
    // Read first, so that the step works on what the user has just typed and not on the texts of
    // the last refresh.
    ReadBoxes();
    step();
    ShowModel();
    if (const char* box = EventEntryFocusControl(model_.Focus))
        findChild<QWidget*>(box)->setFocus();
    // The model has no Comment field, so this stands for no request. Otherwise the next step would
    // move the focus again.
    model_.Focus = F::Comment;
}

bool EventEntryDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Only a FocusOut event may be cast to QFocusEvent here; other events get a neutral reason.
    const auto reason = event->type() == QEvent::FocusOut
                            ? static_cast<QFocusEvent*>(event)->reason()
                            : Qt::OtherFocusReason;
    // A message box or a list popup taking the focus leaves no box.
    if (event->type() == QEvent::FocusOut && !showing_ && !closing_ &&
        reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
        // This is the widget receiving the focus. The model needs its name because leaving for
        // certain controls, such as Cancel, skips the check.
        const QWidget* to = QApplication::focusWidget();
        const std::string toName = to ? S(to->objectName()) : std::string();
        if (watched == ChartName) {
            ReadBoxes();
            if (!model_.ChartName_LostFocus(toName)) {
                // The focus change is still under way, so taking the focus back waits for the
                // event loop. Returning false lets the box handle its own FocusOut.
                QTimer::singleShot(0, ChartName, [this] { ChartName->setFocus(); });
                return false;
            }
            ShowModel();
        } else if (watched == ChartDate) {
            RunAndShow([this, toName] { model_.ChartDate_LostFocus(toName); });
        } else if (watched == ChartTime) {
            RunAndShow([this, toName] { model_.ChartTime_LostFocus(toName); });
        }
    }
    return QDialog::eventFilter(watched, event);
}

void EventEntryDialog::Ok()
{
    // A place typed but not yet looked up is looked up first; when it is not
    // found the window stays open once, and a second OK goes on.
    if (CheckAuto->isChecked() && mark_.PlaceChanged()) {
        const int index = Placename->currentIndex();
        bool found = false;
        // The index can still point to the last chosen entry after the text has been edited over,
        // so the texts are compared too. Only an exact match is taken from the list; other text
        // that is not blank goes through the look-up.
        if (index >= 0 && Placename->itemText(index) == Placename->currentText()) {
            fields_->ChoosePlaceListEntry(index);
            found = true;
        } else if (!TrimBlanks(S(Placename->currentText())).empty()) {
            fields_->LeaveField(Placename, OK_Command);
            found = fields_->Found();
        }
        // Cleared even when nothing was found, which is what lets the second OK through. A blank
        // place counts as not found.
        mark_.ClearPlaceChanged();
        if (!found)
            return;
    }
    // Set before the final read, so that focus changes caused by closing start no more checks.
    closing_ = true;
    ReadBoxes();
    model_.Accept();
    StoreWindowPlacement(*this, kForm);
    accept();
}

void EventEntryDialog::Quit()
{
    // Set before Unload, whose question box takes the focus. The boxes are not read here, so
    // Unload compares what has already been stored.
    closing_ = true;
    model_.Unload();
    StoreWindowPlacement(*this, kForm);
    reject();
}

void EventEntryDialog::keyPressEvent(QKeyEvent* event)
{
    // QDialog's own Escape handling would reject at once, without asking about changes.
    if (event->key() == Qt::Key_Escape) {
        Quit();
        return;
    }
    QDialog::keyPressEvent(event);
}

void EventEntryDialog::closeEvent(QCloseEvent* event)
{
    // Already set when Ok or Quit closes the window, so the question is not asked twice.
    if (!closing_) {
        closing_ = true;
        model_.Unload();
        StoreWindowPlacement(*this, kForm);
    }
    QDialog::closeEvent(event);
}

bool EditLifeEventsModal(QWidget* parent, EventList& events, const std::string& chartName,
                         int pointer)
{
    // Both globals must be set before the editor is built, because its constructor loads the list
    // from CurrentEventList.
    CurrentEventList = events;
    EventEditUnchanged = true;
    EventEntryDialog editor(parent);
    editor.SetChartName(chartName);
    // The list opens on its last event, and a pointer of 0 or beyond the end leaves it there.
    editor.SetEventPointer(pointer);
    editor.exec();
    // Read before the reset below. It is also true when the user quits and answers Yes to keeping
    // the changes.
    const bool changed = !EventEditUnchanged;
    if (changed)
        events = CurrentEventList;
    EventEditUnchanged = false;
    return changed;
}

} // namespace zn
