// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/client_details_window.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSizeGrip>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "data/clients/client_record.h"
#include "platform/program_state.h"
#include "ui/clients/client_details_controls.h"
#include "ui/clients/practice_services.h"
#include "ui/common/control_builder.h"
#include "ui/common/single_window.h"
#include "ui/common/window_placement.h"

namespace zn {

namespace {

// Shows a ClientDetailsModel in Qt widgets and passes the user's actions to it. Typing goes from a
// widget's signal to the model's EditTitle or EditBox; commands run on the model, and FromModel,
// FillHistory and RefreshButtons then bring its state back to the screen. The filling_ flag
// separates the two directions, so that text set by the window itself is not taken for an edit.
// The client list window is reached through a shared ClientListLink, whose functions may be empty.
constexpr const char* kClientDetailsFormName = "frmClientDetails";

using ClientDetailsOnce = SingleWindow<frmClientDetails>;

ZN_PROGRAM_STATE_RESET(kResetUi + 62, ClientDetailsWindow, ClientDetailsOnce::Reset);

} // namespace

frmClientDetails::frmClientDetails(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName(kClientDetailsFormName);
    setWindowTitle("Client Details");
    Build();
    // The link is looked up at each save, not captured now, because the list window may fill it in
    // later. A hidden list gets no refresh.
    model_.ClientSaved = [](std::int32_t id) {
        const ClientListLink& link = ClientListLinkOfDetails();
        if (link.shownWindow && link.shownWindow() && link.refreshClient)
            link.refreshClient(id);
    };
    // Needs the button pointers, so it must come after Build.
    RefreshButtons();
}

frmClientDetails::~frmClientDetails()
{
    ClientDetailsOnce::Forget(this);
}

void frmClientDetails::Build()
{
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 6, 0, 0);
    outer->setSpacing(4);
    auto* columns = new QHBoxLayout;
    outer->addLayout(columns, 1);

    auto* left = new QFormLayout;
    left->setVerticalSpacing(2);
    cmbTitle = new QComboBox(this);
    cmbTitle->setObjectName("cmbTitle");
    cmbTitle->setEditable(true);
    cmbTitle->addItems({"Mr.", "Mrs.", "Ms.", "Miss", "Dr."});
    // Adding items to an empty combo box selects the first one; this returns it to no title. It
    // happens before the signal is connected, so it does not count as an edit.
    cmbTitle->setCurrentIndex(-1);
    cmbTitle->lineEdit()->setMaxLength(static_cast<int>(kClientFieldWidth));
    left->addRow("Title:", cmbTitle);
    connect(cmbTitle, &QComboBox::editTextChanged, this, [this](const QString& text) {
        if (filling_)
            return;
        model_.EditTitle(text.toStdString());
        RefreshButtons();
    });
    // Makes the line edit for one box number and files it under that number: box 13 is named
    // "txtBox13" and stored in txtBox[13]. The number is captured by value, as the handler
    // outlives this call.
    const auto lineBox = [this](int box) {
        auto* edit = new QLineEdit(this);
        edit->setObjectName(QString("txtBox%1").arg(box));
        edit->setMaxLength(static_cast<int>(kClientFieldWidth));
        connect(edit, &QLineEdit::textChanged, this, [this, box](const QString& text) {
            if (filling_)
                return;
            model_.EditBox(box, text.toStdString());
            RefreshButtons();
        });
        txtBox[static_cast<size_t>(box)] = edit;
        return edit;
    };
    for (const ClientBoxLabel& b : ClientContactBoxes())
        left->addRow(b.label, lineBox(b.box));
    columns->addLayout(left, 1);

    auto* right = new QVBoxLayout;
    auto* birth = new QFormLayout;
    birth->setVerticalSpacing(2);
    for (const ClientBoxLabel& b : ClientBirthBoxes())
        birth->addRow(b.label, lineBox(b.box));
    // Only these two boxes are filtered, because the model checks and rewrites their text when the
    // focus leaves.
    txtBox[cbBirthDate]->installEventFilter(this);
    txtBox[cbBirthTime]->installEventFilter(this);
    right->addLayout(birth);
    right->addWidget(new QLabel("Notes:", this));
    txtNotes = new QPlainTextEdit(this);
    txtNotes->setObjectName("txtBox21");
    txtNotes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    connect(txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (filling_)
            return;
        QString text = txtNotes->toPlainText();
        if (text.size() > static_cast<int>(kClientNotesWidth)) {
            // The box stops at what the file holds, as a line box does.
            text.truncate(static_cast<int>(kClientNotesWidth));
            // setPlainText emits textChanged again; the flag makes that nested call return at
            // once. The cursor is then put at the end, since replacing the text resets it.
            filling_ = true;
            txtNotes->setPlainText(text);
            txtNotes->moveCursor(QTextCursor::End);
            filling_ = false;
        }
        model_.EditBox(cbNotes, text.toStdString());
        RefreshButtons();
    });
    right->addWidget(txtNotes, 1);
    right->addWidget(new QLabel("Appointment history:", this));
    lvAppHistory = new QTreeWidget(this);
    lvAppHistory->setObjectName("lvAppHistory");
    lvAppHistory->setColumnCount(4);
    lvAppHistory->setHeaderLabels({"Date", "Duration", "Notes", "DateKey"});
    lvAppHistory->setRootIsDecorated(false);
    lvAppHistory->setColumnWidth(0, static_cast<int>(2000 / kTwipsPerPixel));
    lvAppHistory->setColumnWidth(1, static_cast<int>(1200 / kTwipsPerPixel));
    lvAppHistory->setColumnWidth(2, static_cast<int>(1750 / kTwipsPerPixel));
    lvAppHistory->setColumnHidden(3, true);
    lvAppHistory->header()->setSectionsClickable(true);
    connect(lvAppHistory->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        model_.HistoryHeaderClicked(column);
        FillHistory();
    });
    connect(lvAppHistory, &QTreeWidget::itemDoubleClicked, this, [](QTreeWidgetItem* item) {
        // FillHistory stores the appointment's id under this role in column 0.
        if (item)
            CurrentPracticeServices().ShowAppointment(item->data(0, Qt::UserRole).toInt());
    });
    right->addWidget(lvAppHistory, 1);
    columns->addLayout(right, 1);

    auto* bar = new QHBoxLayout;
    bar->addStretch();
    const ControlBuilder make(this);
    for (const ClientDetailsCommand& c : ClientDetailsCommands()) {
        QPushButton* b = make.Button(c.name, QString::fromUtf8(c.text));
        bar->addWidget(b);
        // c refers to an entry of the static command table, not to a loop copy, so the captured
        // reference stays valid after the loop.
        connect(b, &QPushButton::clicked, this, [this, &c] { RunCommand(c); });
    }
    // Found by object name, so these strings must match the command table. RefreshButtons uses the
    // save and cancel pointers without a null test.
    btnClear = findChild<QPushButton*>("btnClear");
    btnClientCancel = findChild<QPushButton*>("btnClientCancel");
    btnClientSave = findChild<QPushButton*>("btnClientSave");
    btnCreateNatalChart = findChild<QPushButton*>("btnCreateNatalChart");
    btnNewAppt = findChild<QPushButton*>("btnNewAppt");
    bar->addStretch();
    outer->addLayout(bar);
    outer->addWidget(new QSizeGrip(this), 0, Qt::AlignRight | Qt::AlignBottom);

    // Equal minimum and maximum heights leave only the width resizable.
    setMinimumSize(kClientDetailsMinWidth, kClientDetailsHeight);
    setMaximumHeight(kClientDetailsHeight);
    resize(760, kClientDetailsHeight);
}

void frmClientDetails::showEvent(QShowEvent* event)
{
    // Placed on the first show only; later shows keep the position the user gave the window. With
    // the list window shown, this one goes to its right at the same top edge; otherwise the stored
    // placement is used.
    if (!placed_) {
        placed_ = true;
        const ClientListLink& link = ClientListLinkOfDetails();
        if (QWidget* list = link.shownWindow ? link.shownWindow() : nullptr)
            move(list->frameGeometry().right() + static_cast<int>(100 / kTwipsPerPixel),
                 list->frameGeometry().top());
        else
            RestoreWindowPlacement(*this, kClientDetailsFormName);
        resize(width(), kClientDetailsHeight);
        // Beside the list as far as the screen allows, else over its edge.
        KeepOnOwnerScreen(*this, link.shownWindow ? link.shownWindow() : nullptr);
    }
    QWidget::showEvent(event);
    // The refresh skips a hidden window, so appointments changed in the meantime are picked up
    // here.
    RefreshAppointmentList();
}

void frmClientDetails::closeEvent(QCloseEvent* event)
{
    // Only a close coming from the window system asks about unsaved edits; a close() call from the
    // program does not. A refused close returns before the placement is stored.
    if (event->spontaneous() && !model_.QueryClose()) {
        event->ignore();
        return;
    }
    StoreWindowPlacement(*this, kClientDetailsFormName);
    QWidget::closeEvent(event);
}

bool frmClientDetails::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut && !filling_) {
        if (watched == txtBox[cbBirthDate])
            model_.BirthDate_LostFocus();
        else if (watched == txtBox[cbBirthTime])
            model_.BirthTime_LostFocus();
        else
            return QWidget::eventFilter(watched, event);
        // Puts the model's checked text back into the box, which may now be empty.
        FromModel();
    }
    // The event is passed on, so the line edit still does its own focus-out work.
    return QWidget::eventFilter(watched, event);
}

void frmClientDetails::FromModel()
{
    // Keeps the text signals raised below from reaching the model, where they would mark the
    // client as changed.
    filling_ = true;
    cmbTitle->setEditText(QString::fromStdString(model_.Title));
    // Slot 21 has no line edit and is skipped as null. A box is set only when its text differs,
    // because setText would move the cursor and drop the box's undo history.
    for (int i = 0; i < kClientBoxCount; ++i)
        if (QLineEdit* edit = txtBox[static_cast<size_t>(i)];
            edit && edit->text().toStdString() != model_.Box[static_cast<size_t>(i)])
            edit->setText(QString::fromStdString(model_.Box[static_cast<size_t>(i)]));
    if (txtNotes->toPlainText().toStdString() != model_.Box[cbNotes])
        txtNotes->setPlainText(QString::fromStdString(model_.Box[cbNotes]));
    filling_ = false;
    RefreshButtons();
}

void frmClientDetails::RefreshButtons()
{
    btnClientSave->setEnabled(model_.SaveEnabled());
    btnClientSave->setText(QString::fromStdString(model_.SaveCaption()));
    btnClientCancel->setEnabled(model_.UndoEnabled());
}

void frmClientDetails::FillHistory()
{
    // Rebuilds the tree in the model's order. clear() deletes the old items, and each new one is
    // owned by the tree it is constructed with.
    lvAppHistory->clear();
    for (const HistoryRow& row : model_.History) {
        auto* item = new QTreeWidgetItem(lvAppHistory);
        for (int c = 0; c < 4; ++c)
            item->setText(c, QString::fromStdString(row.cells[c]));
        item->setData(0, Qt::UserRole, row.id);
    }
}

void frmClientDetails::RefreshAppointmentList()
{
    // A hidden window does no work here; showEvent calls this again when it appears.
    if (!isVisible())
        return;
    model_.RefreshAppointmentList();
    FillHistory();
}

void frmClientDetails::Clear()
{
    model_.Clear();
    FromModel();
}

void frmClientDetails::LoadClientData(std::int32_t id, bool force, bool askAboutEdits)
{
    // The model may keep the old client if the user refuses; the refreshes below then show the
    // same state again.
    model_.LoadClientData(id, force, askAboutEdits);
    FromModel();
    FillHistory();
}

void frmClientDetails::RunCommand(const ClientDetailsCommand& command)
{
    // The command runs first, since the refresh reads what it left in the model. It reports no
    // result, so the refresh also follows a cancelled command.
    command.run(model_);
    if (command.refresh == ClientDetailsRefresh::Buttons) {
        RefreshButtons();
        return;
    }
    FromModel();
    if (command.refresh == ClientDetailsRefresh::BoxesAndHistory)
        FillHistory();
}

void frmClientDetails::btnClientSave_Click()
{
    model_.Save_Click();
    RefreshButtons();
}

ClientListLink& ClientListLinkOfDetails()
{
    // Created on the first call and shared by all callers, so the list window can fill it in
    // before any details window exists.
    static ClientListLink link;
    return link;
}

frmClientDetails& ClientDetailsWindow()
{
    return ClientDetailsOnce::Get();
}

frmClientDetails* ClientDetailsWindowIfMade()
{
    return ClientDetailsOnce::IfMade();
}

frmClientDetails* ShownClientDetailsWindow()
{
    return ClientDetailsOnce::IfShown();
}

} // namespace zn
