// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/appointments_manager_window.h"

#include <QCalendarWidget>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <array>

#include "core/settings/program_settings.h"
#include "data/clients/practice_files.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "ui/clients/appointments_manager_controls.h"
#include "ui/clients/client_details_window.h"
#include "ui/clients/client_list_window.h"
#include "ui/clients/session_recorder_window.h"
#include "ui/clients/session_timer_window.h"
#include "ui/common/control_builder.h"
#include "ui/common/form_services.h"
#include "ui/common/single_window.h"
#include "ui/common/window_placement.h"
#include "ui/shell/report_opening.h"

namespace zn {

namespace {

// Shows the appointments manager as a Qt window over an AppointmentsManagerModel, which holds the
// state and carries out the commands. User actions travel one way: a control's signal hands its
// value to the model, a model method runs, and FromModel then writes the model's state back into
// the controls. The filling_ flag is raised during that write-back so the signals it sets off are
// not taken for user edits. Other windows are reached through the functions WireLinks puts into
// the model. The controls and links must be in place before the first Load and FromModel.
constexpr int kAppointmentsManagerIdRole = Qt::UserRole;
// Serves both as the object name and as the key under which the window placement is stored and
// restored, so showEvent and closeEvent must use the same text.
constexpr const char* kAppointmentsManagerFormName = "frmAppointmentsManager";

using AppointmentsManagerOnce = SingleWindow<frmAppointmentsManager>;

ZN_PROGRAM_STATE_RESET(kResetUi + 63, AppointmentsManagerWindow, AppointmentsManagerOnce::Reset);

// A default CalendarDate (0, 0, 0) turns into an invalid QDate, which is why FromModel checks the
// year before setting the date picker.
QDate ToQDate(const CalendarDate& d)
{
    return QDate(d.year, d.month, d.day);
}

// An invalid QDate reports 0 for year, month and day, so it comes back as a default CalendarDate.
CalendarDate FromQDate(const QDate& d)
{
    return {d.year(), d.month(), d.day()};
}

// Gathers what a receipt needs from the settings, the default locale and the program's clock at
// the moment of the call. The date is taken from CurrentClock rather than from Qt, so a replaced
// clock also decides the receipt's date.
ReceiptContext ProgramReceiptContext()
{
    ReceiptContext context;
    context.compliments = ProgramSettings.Compliments;
    const QLocale locale;
    // The locale is captured by value because the formatter is called after this function has
    // returned.
    context.currencyFormat = [locale](double amount) {
        return locale.toCurrencyString(amount).toStdString();
    };
    context.decimalSeparator = locale.decimalPoint().toStdString();
    const LocalTime now = CurrentClock().Now();
    context.today =
        locale.toString(QDate(now.year, now.month, now.day), QLocale::ShortFormat).toStdString();
    return context;
}

} // namespace

// The order matters: Build creates the controls FromModel writes to, and WireLinks gives the model
// its functions before Load uses the model for the first time.
frmAppointmentsManager::frmAppointmentsManager(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kAppointmentsManagerFormName);
    setWindowTitle("Appointment Manager");
    Build();
    WireLinks();
    model_.Load();
    FromModel();
}

// The single-window holder must drop its pointer here, or later lookups would return a destroyed
// window.
frmAppointmentsManager::~frmAppointmentsManager()
{
    AppointmentsManagerOnce::Forget(this);
}

// Connects the model's requests to the real windows. The lambdas capture nothing and look up their
// target on each call, so a window that is closed or made later is handled without wiring again.
void frmAppointmentsManager::WireLinks()
{
    AppointmentsManagerLinks& l = model_.Links;
    l.clientListShown = [] { return ShownClientListWindow() != nullptr; };
    l.selectClientInList = [](std::int32_t id) {
        if (frmClients* list = ShownClientListWindow())
            list->SelectClientByID(id, true);
    };
    l.showClientListForPick = [] { ShowOrActivateForm(ClientListWindow()); };
    l.openClientDetails = [](std::int32_t id) {
        frmClientDetails& details = ClientDetailsWindow();
        ShowOrActivateForm(details);
        details.LoadClientData(id, false, true);
    };
    l.refreshDetailsHistory = [] {
        if (frmClientDetails* details = ClientDetailsWindowIfMade())
            details->RefreshAppointmentList();
    };
    l.launchTimer = [](std::int32_t id) { SessionTimerWindow().LaunchForAppointment(id); };
    // This handler is registered outside the model and can outlive this window. It therefore finds
    // the shown manager at call time instead of capturing this, and a stored session is ignored
    // here when no manager is shown.
    SetSessionStoredHandler([](std::int32_t id) {
        if (frmAppointmentsManager* manager = ShownAppointmentsManagerWindow())
            manager->AppointmentStoredElsewhere(id);
    });
    l.launchRecorder = [](std::int32_t id) { LaunchSessionRecorder(id); };
    l.showReceipt = [](const std::string& path) {
        OpenReportInWordProcessor(path);
        return true;
    };
    l.receiptContext = ProgramReceiptContext;
    l.longDate = [](const CalendarDate& d) {
        return QLocale().toString(ToQDate(d), QLocale::LongFormat).toStdString();
    };
}

// Lays out the list on the left and the details on the right, sharing spare width 281 to 385.
// Signals are connected last because the connections need the finished controls.
void frmAppointmentsManager::Build()
{
    auto* top = new QHBoxLayout(this);
    top->setContentsMargins(8, 8, 8, 8);
    top->addWidget(BuildAppointmentList(), 281);

    frmDetails = new QGroupBox("Appointment Details", this);
    frmDetails->setObjectName("frmDetails");
    auto* right = new QVBoxLayout(frmDetails);
    right->addLayout(BuildDetailFields(), 1);
    BuildActionButtons(*right);
    auto* grip = new QHBoxLayout;
    grip->addStretch();
    grip->addWidget(new QSizeGrip(frmDetails));
    right->addLayout(grip);
    top->addWidget(frmDetails, 385);
    // Connected by hand because this button sits among the detail fields, outside the action table
    // that BuildActionButtons walks.
    connect(btnClient, &QPushButton::clicked, this,
            [this] { Act(&AppointmentsManagerModel::Client_Click); });

    ConnectAppointmentSignals();

    setMinimumSize(kAppointmentsMinWidth, kAppointmentsMinHeight);
    // The preferred size is given in twips and converted to whole pixels; std::max keeps it from
    // falling below the minimum size.
    resize(std::max(kAppointmentsMinWidth, static_cast<int>(10320 / kTwipsPerPixel)),
           std::max(kAppointmentsMinHeight, static_cast<int>(6960 / kTwipsPerPixel)));
}

// The calendar, the range of appointments listed and the list itself.
QGroupBox* frmAppointmentsManager::BuildAppointmentList()
{
    frmList = new QGroupBox("Appointment List", this);
    frmList->setObjectName("frmList");
    auto* left = new QVBoxLayout(frmList);
    MonthView1 = new QCalendarWidget(frmList);
    MonthView1->setObjectName("MonthView1");
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    left->addWidget(MonthView1);
    comboApptRange = new QComboBox(frmList);
    comboApptRange->setObjectName("comboApptRange");
    // The captions must stand in the order of AppointmentRange, since the box's index goes
    // straight to SetRange and is compared with RangeIndex.
    for (const char* range : kAppointmentRangeCaptions)
        comboApptRange->addItem(range);
    left->addWidget(comboApptRange);
    lvAppList = new QTreeWidget(frmList);
    lvAppList->setObjectName("lvAppList");
    lvAppList->setColumnCount(3);
    lvAppList->setHeaderLabels({"Time", "Client", "SortTime"});
    lvAppList->setRootIsDecorated(false);
    lvAppList->setAllColumnsShowFocus(true);
    lvAppList->setUniformRowHeights(true);
    // Column 2 carries the sort key and stays hidden, so the user can click only the Time and
    // Client headers; sorting by ascSortTime has to come from the model.
    lvAppList->setColumnHidden(2, true);
    lvAppList->header()->setSectionsClickable(true);
    lvAppList->header()->setStretchLastSection(false);
    lvAppList->header()->setSectionResizeMode(QHeaderView::Stretch);
    left->addWidget(lvAppList, 1);
    return frmList;
}

// The client, date, time, length and notes of the chosen appointment.
QGridLayout* frmAppointmentsManager::BuildDetailFields()
{
    auto* grid = new QGridLayout;
    // One horizontal box per detail row, indexed by the adr constants. There must be exactly four:
    // the notes are placed at grid row 4, directly below rows 0 to 3, and a larger adrRowCount
    // would leave null boxes in the array.
    const std::array<QBoxLayout*, adrRowCount> rows{new QHBoxLayout, new QHBoxLayout,
                                                    new QHBoxLayout, new QHBoxLayout};
    const ControlBuilder make(frmDetails);
    const PlacedControls day = make.PlaceInBoxes(AppointmentClientAndDay(), rows);
    day.Take(lblClient, "lblClient");
    day.Take(btnClient, "btnClient");
    day.Take(lblDate, "lblDate");
    // Made by hand and added between the two placement calls, so it follows whatever the first
    // table has already put into the date row.
    appDatePicker = new QDateEdit(frmDetails);
    appDatePicker->setObjectName("appDatePicker");
    appDatePicker->setCalendarPopup(true);
    appDatePicker->setDisplayFormat(QLocale().dateFormat(QLocale::LongFormat));
    rows[adrDate]->addWidget(appDatePicker, 1);
    const PlacedControls times = make.PlaceInBoxes(AppointmentTimeAndLength(), rows);
    times.Take(lblTime, "lblTime");
    // The filter lets eventFilter see this box lose the focus, which is when the typed time is
    // checked.
    times.Take(txbAppointmentTime, "txbAppointmentTime")->installEventFilter(this);
    times.Take(lblDuration, "lblDuration");
    times.Take(txbDuration, "txbDuration");
    make.Place(*grid, AppointmentDetailCaptions());
    for (int row = 0; row < adrRowCount; ++row)
        grid->addLayout(rows[static_cast<std::size_t>(row)], row, 1);
    grid->addWidget(new QLabel("Notes:", frmDetails), 4, 0, Qt::AlignTop);
    rtbAppNotes = new QPlainTextEdit(frmDetails);
    rtbAppNotes->setObjectName("rtbAppNotes");
    grid->addWidget(rtbAppNotes, 4, 1);
    grid->setRowStretch(4, 1);
    return grid;
}

// The actions on an appointment, and the cancel and save of an edit.
void frmAppointmentsManager::BuildActionButtons(QVBoxLayout& right)
{
    // Both groups carry the same title because FromModel shows one at a time: frmControls while
    // viewing, frmControls2 while editing. To the user it looks like one group whose buttons
    // change.
    frmControls = new QGroupBox("Appointment Actions", frmDetails);
    frmControls->setObjectName("frmControls");
    frmControls2 = new QGroupBox("Appointment Actions", frmDetails);
    frmControls2->setObjectName("frmControls2");
    const std::array<QGridLayout*, 2> grids{new QGridLayout(frmControls),
                                            new QGridLayout(frmControls2)};
    const PlacedControls placed =
        ControlBuilder(frmDetails).PlaceInGrids(AppointmentActionButtons(), grids);
    // Pairs each button with its model method by control name, so a name in the action table must
    // match one in the button table. The method pointer is copied into the lambda, as the loop's
    // reference does not last until a click.
    for (const AppointmentAction& a : AppointmentActions())
        connect(placed.Get<QPushButton>(a.name), &QPushButton::clicked, this,
                [this, action = a.action] { Act(action); });
    placed.Take(btnNew, "btnNew");
    placed.Take(btnEdit, "btnEdit");
    placed.Take(btnAppointmentDelete, "btnAppointmentDelete");
    placed.Take(btnEmailReminder, "btnEmailReminder");
    placed.Take(btnTimer, "btnTimer");
    placed.Take(btnAppointmentReceipt, "btnAppointmentReceipt");
    placed.Take(btnRecorder, "btnRecorder");
    placed.Take(btnUndo, "btnUndo");
    placed.Take(btnSave, "btnSave");
    right.addWidget(frmControls);
    right.addWidget(frmControls2);
}

// The user's edits of the details and the choices of range, day, row and
// sort column.
void frmAppointmentsManager::ConnectAppointmentSignals()
{
    // Passes an edit to the model and updates just the Save button. A full FromModel here would
    // rewrite the box while the user is typing and move the cursor.
    const auto edited = [this] {
        if (filling_)
            return;
        TakeBoxes();
        model_.DetailEdited();
        btnSave->setEnabled(model_.SaveEnabled());
    };
    // dateChanged and textChanged also fire when the program sets a value, so they depend on the
    // filling_ check; textEdited fires for the user's typing alone.
    connect(appDatePicker, &QDateEdit::dateChanged, this, edited);
    connect(txbAppointmentTime, &QLineEdit::textEdited, this, edited);
    connect(txbDuration, &QLineEdit::textEdited, this, edited);
    connect(rtbAppNotes, &QPlainTextEdit::textChanged, this, edited);

    // The box has already moved when this runs. FromModel follows even if SetRange gives false, so
    // that the box shows the model's range again.
    connect(comboApptRange, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (filling_)
            return;
        model_.SetRange(index);
        FromModel();
    });
    // As with the range, the result is not needed: FromModel sets the calendar back to the date
    // the model holds.
    connect(MonthView1, &QCalendarWidget::selectionChanged, this, [this] {
        if (filling_)
            return;
        model_.SetCalendar(FromQDate(MonthView1->selectedDate()));
        FromModel();
    });
    // The id is read before FromModel runs, because FillRows clears the tree and deletes the
    // clicked item.
    connect(lvAppList, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        if (item)
            model_.RowClicked(item->data(0, kAppointmentsManagerIdRole).toInt());
        FromModel();
    });
    // The section number is used directly as an AppointmentSortColumn, so the tree's columns must
    // keep that enum's order.
    connect(lvAppList->header(), &QHeaderView::sectionClicked, this, [this](int section) {
        model_.HeaderClicked(section);
        FromModel();
    });
}

// Copies the editable boxes without calling DetailEdited, so taking them over does not by itself
// mark the details as changed.
void frmAppointmentsManager::TakeBoxes()
{
    model_.TimeText = txbAppointmentTime->text().toStdString();
    model_.DurationText = txbDuration->text().toStdString();
    model_.Notes = rtbAppNotes->toPlainText().toStdString();
    model_.PickerDate = FromQDate(appDatePicker->date());
}

// The shared path of the button commands: take the boxes, run the model method, show the result.
// Without the first step, FromModel could overwrite text the model had not yet received.
void frmAppointmentsManager::Act(void (AppointmentsManagerModel::*action)())
{
    // A box being typed in hands its text over first.
    TakeBoxes();
    (model_.*action)();
    FromModel();
}

// Rebuilds the tree from the model's rows in their given order; the tree does no sorting of its
// own. Item pointers from before the call are invalid afterwards.
void frmAppointmentsManager::FillRows()
{
    lvAppList->clear();
    QTreeWidgetItem* selected = nullptr;
    for (const AppointmentRowData& row : model_.Rows) {
        auto* item = new QTreeWidgetItem(lvAppList);
        item->setText(0, QString::fromStdString(row.time));
        item->setText(1, QString::fromStdString(row.client));
        item->setText(2, QString::fromStdString(row.sortKey));
        item->setData(0, kAppointmentsManagerIdRole, row.id);
        // The selection is found again by id, since rows may have moved or gone. If an id occurs
        // twice, the first row is taken.
        if (row.id == model_.SelectedRow && !selected)
            selected = item;
    }
    if (selected) {
        lvAppList->setCurrentItem(selected);
        lvAppList->scrollToItem(selected);
    } else {
        lvAppList->setCurrentItem(nullptr);
        lvAppList->clearSelection();
    }
}

// Can be called after any change to the model, as it sets the controls from the model's state and
// not from what changed. filling_ is a plain flag, not a counter: a nested call would lower it too
// early, so the signal handlers return while it is set.
void frmAppointmentsManager::FromModel()
{
    filling_ = true;
    const QDate calendar = ToQDate(model_.Calendar);
    if (MonthView1->selectedDate() != calendar)
        MonthView1->setSelectedDate(calendar);
    if (comboApptRange->currentIndex() != model_.RangeIndex)
        comboApptRange->setCurrentIndex(model_.RangeIndex);
    FillRows();
    lblClient->setText(QString::fromStdString(model_.ClientLabel));
    QFont font = lblClient->font();
    font.setBold(model_.ClientLabelPicking);
    lblClient->setFont(font);
    lblClient->setStyleSheet(model_.ClientLabelPicking ? "color: #ff0000;" : "color: #000000;");
    // Year 0 means the model has no date; the picker then keeps the one it shows.
    if (model_.PickerDate.year > 0)
        appDatePicker->setDate(ToQDate(model_.PickerDate));
    lblDate->setText(QString::fromStdString(model_.DateLabel));
    txbAppointmentTime->setText(QString::fromStdString(model_.TimeText));
    lblTime->setText(QString::fromStdString(model_.TimeLabel));
    txbDuration->setText(QString::fromStdString(model_.DurationText));
    lblDuration->setText(QString::fromStdString(model_.DurationLabel));
    // setPlainText resets the cursor and the undo history, so it is skipped when the text is
    // already the same.
    if (rtbAppNotes->toPlainText().toStdString() != model_.Notes)
        rtbAppNotes->setPlainText(QString::fromStdString(model_.Notes));

    // Labels and input boxes swap places: viewing shows date, time and length as labels, editing
    // shows the boxes instead.
    const bool editing = model_.Editing;
    frmControls->setVisible(!editing);
    frmControls2->setVisible(editing);
    lblDate->setVisible(!editing);
    lblTime->setVisible(!editing);
    lblDuration->setVisible(!editing);
    appDatePicker->setVisible(editing);
    txbAppointmentTime->setVisible(editing);
    txbDuration->setVisible(editing);
    btnClient->setText(editing ? "Pick Client" : "Client Details");
    rtbAppNotes->setEnabled(editing);

    btnSave->setEnabled(model_.SaveEnabled());
    const bool appointment = model_.AppointmentButtonsEnabled();
    // These six act on an existing appointment, so they need an id above 0; a new booking still
    // has id 0.
    for (QPushButton* b : {btnEdit, btnAppointmentDelete, btnTimer, btnRecorder, btnEmailReminder,
                           btnAppointmentReceipt})
        b->setEnabled(appointment);
    btnClient->setEnabled(model_.ClientButtonEnabled());
    btnNew->setEnabled(true);
    btnUndo->setEnabled(true);
    filling_ = false;
}

bool frmAppointmentsManager::eventFilter(QObject* watched, QEvent* event)
{
    // Hiding the focused box in FromModel also takes the focus away, and the filling_ check keeps
    // that from starting a second time check.
    if (watched == txbAppointmentTime && event->type() == QEvent::FocusOut && !filling_) {
        model_.TimeText = txbAppointmentTime->text().toStdString();
        // A refused time brings the focus back and leaves the typed text for correction. An
        // accepted one may have been rewritten by the model, so the controls are filled again.
        if (!model_.TimeBoxLeft())
            txbAppointmentTime->setFocus();
        else
            FromModel();
    }
    // The event is passed on, as the line edit still needs its own focus handling.
    return QWidget::eventFilter(watched, event);
}

void frmAppointmentsManager::SetClient(std::int32_t clientId)
{
    model_.SetClient(clientId);
    FromModel();
}

void frmAppointmentsManager::RefreshClientName(std::int32_t clientId)
{
    model_.RefreshClientName(clientId);
    FromModel();
}

void frmAppointmentsManager::MatchDateRangeToAppt(std::int32_t appointmentId)
{
    model_.MatchDateRangeToAppt(appointmentId);
    FromModel();
}

// Editing with appointment id 0 means a booking not yet stored, which just receives the client.
// Edits to a stored appointment, say id 12, go through ConfirmDropEdits first, and nothing changes
// if the user keeps them.
void frmAppointmentsManager::CreateAppointmentFor(std::int32_t clientId)
{
    // A new booking being typed takes the client as it stands: its day, time
    // and notes stay.
    if (model_.Editing && model_.CurrentAppointmentID == 0) {
        // The boxes go to the model first because FromModel writes them back from it after the
        // client is set.
        TakeBoxes();
        model_.SetClient(clientId);
        FromModel();
        return;
    }
    if (!model_.ConfirmDropEdits())
        return;
    model_.CreateAppointmentFor(clientId);
    FromModel();
}

void frmAppointmentsManager::UpdateAppointmentList(bool force)
{
    // The true is keepEdits: a rebuild requested from outside must not discard details being
    // edited.
    model_.UpdateAppointmentList(force, true);
    FromModel();
}

void frmAppointmentsManager::SelectAppointment(std::int32_t appointmentId)
{
    model_.SelectAppointment(appointmentId);
    FromModel();
}

void frmAppointmentsManager::ShowAppointmentFromElsewhere(std::int32_t appointmentId)
{
    // The window comes up first so that a question about unsaved edits appears with those edits in
    // view.
    ShowOrActivateForm(*this);
    if (model_.ShowAppointmentFromElsewhere(appointmentId))
        FromModel();
}

void frmAppointmentsManager::AppointmentStoredElsewhere(std::int32_t appointmentId)
{
    model_.AppointmentStoredElsewhere(appointmentId);
    FromModel();
}

// Show events can arrive repeatedly in the window's life; placed_ remembers that the stored
// placement was applied, so a later one does not undo the user's moving or resizing.
void frmAppointmentsManager::showEvent(QShowEvent* event)
{
    RestoreWindowPlacementOnce(*this, kAppointmentsManagerFormName, placed_);
    QWidget::showEvent(event);
}

// Edits are confirmed before anything else, so a refused close leaves the window open, stores no
// placement and keeps the model as it is.
void frmAppointmentsManager::closeEvent(QCloseEvent* event)
{
    if (!model_.CanClose()) {
        event->ignore();
        return;
    }
    StoreWindowPlacement(*this, kAppointmentsManagerFormName);
    // The next opening starts afresh on today's appointments.
    model_.Load();
    // The constructor does not run again when the same window is reopened, so the controls are
    // brought in line with the reloaded model here.
    FromModel();
    QWidget::closeEvent(event);
}

frmAppointmentsManager& AppointmentsManagerWindow()
{
    return AppointmentsManagerOnce::Get();
}

// May return null, so callers test the result before using it, as the session handler in WireLinks
// does.
frmAppointmentsManager* ShownAppointmentsManagerWindow()
{
    return AppointmentsManagerOnce::IfShown();
}

} // namespace zn
