// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/server_sync_window.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <iterator>

#include "ui/common/form_services.h"
#include "ui/common/placed_in_order.h"
#include "ui/database/chart_backup_commands.h"
#include "ui/net/server_sync_actions.h"
#include "ui/net/server_sync_texts.h"

namespace zn {

namespace {

// The width an action's explanation keeps at the least.
constexpr int kExplanationWidth = 320;

// A grid does not give a wrapped label the height its lines need, so the
// window could be made (and opened) small enough to cut the explanations
// off: each keeps the width and height its whole text needs.
QLabel* Explanation(const char* text, QWidget* parent)
{
    auto* label = new QLabel(QString::fromUtf8(text), parent);
    label->setWordWrap(true);
    label->setMinimumWidth(kExplanationWidth);
    // Word wrap has to be on by now: only then does the height for this width count the wrapped
    // lines.
    label->setMinimumHeight(label->heightForWidth(kExplanationWidth));
    return label;
}

QPushButton* ActionButton(const char* name, const char* caption, QWidget* parent)
{
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setMinimumWidth(380);
    return button;
}

} // namespace

// The model gets this window as its host before any widget exists. That works because its
// constructor only stores the pointer; ShowStatus and ShowRunning are first called from an action
// or STOP. The widgets are built first, then connected, and filled last.
ServerSyncWindow::ServerSyncWindow(QWidget* parent) : QWidget(parent, Qt::Window), model_(this)
{
    setObjectName("ServerSync");
    setWindowTitle(kServerSyncCaption);
    auto* layout = new QVBoxLayout(this);

    auto* welcome = new QLabel("Welcome to Quellbox backup and files exchange service!", this);
    QFont big = welcome->font();
    big.setBold(true);
    big.setPointSizeF(big.pointSizeF() * 1.25);
    welcome->setFont(big);
    layout->addWidget(welcome);
    layout->addWidget(Explanation(kServerSyncAccountNote, this));

    auto* top = new QHBoxLayout;
    auto* credentials = new QGroupBox("Your Quellbox credentials", this);
    auto* grid = new QGridLayout(credentials);
    // The fields are named in the order of the boxes in kServerSyncCredentials: server, login,
    // password. A change of order there has to be repeated here.
    TakeInOrder(ControlBuilder(credentials).Place(*grid, kServerSyncCredentials), txtServer,
                txtLogin, txtPassword);
    // The boxes use rows 0 to 2. The empty row 3 takes the spare height, which keeps them together
    // at the top.
    grid->setRowStretch(3, 1);
    top->addWidget(credentials, 1);

    auto* options = new QGroupBox("Options", this);
    auto* optionsLayout = new QVBoxLayout(options);
    optionsLayout->addWidget(new QLabel("Tick to ignore a folder:", options));
    listIgnoredFolders = new QListWidget(options);
    listIgnoredFolders->setObjectName("listIgnoredFolders");
    listIgnoredFolders->setMaximumHeight(110);
    optionsLayout->addWidget(listIgnoredFolders);
    optionsLayout->addStretch(1);
    top->addWidget(options, 1);
    layout->addLayout(top);

    // A stack shows one page at a time, so the wait panel takes the place of the action buttons
    // and no second action can be clicked while it is up.
    actions_ = new QStackedWidget(this);
    frameEasy = new QGroupBox("Easy Actions", actions_);
    frameEasy->setObjectName("frameEasy");
    auto* easy = new QGridLayout(frameEasy);
    // Addresses of the members, which the loop below fills. They follow the rows of
    // kServerSyncActions in order and number: a row added to the table without an entry here would
    // make the loop run past the end of this array.
    QPushButton** const actionButtons[] = {&cmdCopyAll, &cmdCopySwissEPH, &cmdDownloadAll,
                                           &cmdDownloadSwissEPH};
    // The buttons and SAVE come first, their explanations after them: the
    // focus chain runs through the buttons.
    const int rows = static_cast<int>(std::size(kServerSyncActions));
    for (int row = 0; row < rows; ++row) {
        const ServerSyncAction& action = kServerSyncActions[row];
        *actionButtons[row] = ActionButton(action.name, action.caption, frameEasy);
        // The click goes through RunAction and not straight to the model, so that a close
        // requested during the action is carried out after it.
        connect(*actionButtons[row], &QPushButton::clicked, this,
                [this, click = action.click] { RunAction(click); });
    }
    bef = new QPushButton("SAVE", frameEasy);
    bef->setObjectName("bef");
    for (int row = 0; row < rows; ++row) {
        const ServerSyncAction& action = kServerSyncActions[row];
        easy->addWidget(*actionButtons[row], row, 0);
        // Column 0 holds the button. An explanation normally spans columns 1 and 2; in row 2 it
        // spans only column 1, which leaves column 2 of that row free for SAVE.
        easy->addWidget(Explanation(action.explanation, frameEasy), row, 1, 1,
                        action.explanationColumns);
    }
    easy->addWidget(bef, kServerSyncSaveRow, 2, Qt::AlignBottom);
    easy->setColumnStretch(1, 1);
    // SAVE sits beside the download it guards, so the tab order visits it there.
    setTabOrder(cmdDownloadAll, bef);
    setTabOrder(bef, cmdDownloadSwissEPH);
    actions_->addWidget(frameEasy);

    frameStatus = new QGroupBox("Please wait...", actions_);
    frameStatus->setObjectName("frameStatus");
    auto* status = new QVBoxLayout(frameStatus);
    labelStatus = new QLabel("Processing:", frameStatus);
    labelStatus->setObjectName("labelStatus");
    labelStatus->setWordWrap(true);
    cmdStop = new QPushButton("STOP", frameStatus);
    cmdStop->setObjectName("cmdStop");
    status->addStretch(1);
    status->addWidget(labelStatus);
    status->addWidget(cmdStop, 0, Qt::AlignHCenter);
    status->addStretch(1);
    actions_->addWidget(frameStatus);
    layout->addWidget(actions_);

    labelZNUFpath = new QLabel(this);
    labelZNUFpath->setObjectName("labelZNUFpath");
    labelSwisEPHpath = new QLabel(this);
    labelSwisEPHpath->setObjectName("labelSwisEPHpath");
    layout->addWidget(labelZNUFpath);
    layout->addWidget(labelSwisEPHpath);

    // Blanks around a pasted server name are removed, as the model compares this text with the
    // session's server and stores it. The login and the password are taken exactly as typed, since
    // a blank may belong to them.
    connect(txtServer, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.Server = text.trimmed().toStdString(); });
    connect(txtLogin, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.Login = text.toStdString(); });
    connect(txtPassword, &QLineEdit::textChanged, this,
            [this](const QString& text) { model_.Password = text.toStdString(); });
    // A row number is used as the index into the model's IgnoredFolders, so the list must keep the
    // model's order and must not be sorted by itself. The signal also fires while Form_Load sets
    // up the entries; it then writes "not ticked", which is what the model already holds.
    connect(listIgnoredFolders, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        const int row = listIgnoredFolders->row(item);
        if (row >= 0 && row < static_cast<int>(model_.IgnoredFolders.size()))
            model_.IgnoredFolders[static_cast<std::size_t>(row)].ticked =
                item->checkState() == Qt::Checked;
    });
    // STOP bypasses RunAction: the action is still on the stack, and the RunAction call that
    // started it does the closing once it returns.
    connect(cmdStop, &QPushButton::clicked, this, [this] { model_.cmdStop_Click(); });
    connect(bef, &QPushButton::clicked, this, [] { BackupChartFiles(false); });

    // Comes last because it fills the widgets created above.
    Form_Load();
}

ServerSyncWindow::~ServerSyncWindow() = default;

// The model loads first and the widgets are filled from it. Setting the texts fires textChanged,
// which writes the same values back to the model, the server trimmed.
void ServerSyncWindow::Form_Load()
{
    model_.Form_Load();
    listIgnoredFolders->clear();
    for (const IgnoredFolderItem& item : model_.IgnoredFolders) {
        auto* entry = new QListWidgetItem(QString::fromStdString(item.name), listIgnoredFolders);
        entry->setData(Qt::UserRole, QString::fromStdString(item.name));
        entry->setFlags(entry->flags() | Qt::ItemIsUserCheckable);
        // An entry shows a check box only once it has a check state, so the state is set even
        // though it is the unticked one.
        entry->setCheckState(Qt::Unchecked);
    }
    labelZNUFpath->setText(QString::fromStdString(model_.UserFilesLabel()));
    labelSwisEPHpath->setText(QString::fromStdString(model_.SwissEphLabel()));
    txtServer->setText(QString::fromStdString(model_.Server));
    txtLogin->setText(QString::fromStdString(model_.Login));
    txtPassword->clear();
    actions_->setCurrentWidget(frameEasy);
}

// The action returns only when it has ended, with window events handled in between. A close
// refused during that time is repeated here, when Running() is false again and closeEvent accepts
// it.
void ServerSyncWindow::RunAction(void (ServerSyncModel::*action)())
{
    (model_.*action)();
    if (closePending_)
        close();
}

// The boxes and the folder list are locked along with the page change, so what the window shows
// stays what the running action was started with.
void ServerSyncWindow::ShowRunning(bool running)
{
    actions_->setCurrentWidget(running ? frameStatus : frameEasy);
    txtServer->setEnabled(!running);
    txtLogin->setEnabled(!running);
    txtPassword->setEnabled(!running);
    listIgnoredFolders->setEnabled(!running);
}

void ServerSyncWindow::ShowStatus(const std::string& text)
{
    labelStatus->setText(QString::fromStdString(text));
}

void ServerSyncWindow::closeEvent(QCloseEvent* event)
{
    // The running action sits below this call on the stack: stop it and
    // close once it has unwound.
    if (model_.Running()) {
        // RunAction reads this after the action has returned. Ignoring the event keeps the window,
        // and the model inside it, alive until then.
        closePending_ = true;
        model_.cmdStop_Click();
        event->ignore();
        return;
    }
    // Cleared so that a window shown again after closing does not close itself at the end of its
    // next action.
    closePending_ = false;
    // Must come before the box is cleared. Clearing fires textChanged, which assigns an empty
    // string to the model's password, and the wipe would then find no characters left to
    // overwrite.
    model_.Form_Unload();
    txtPassword->clear();
    event->accept();
}

// The window deletes itself on closing and the QPointer then becomes null, so the next call builds
// a fresh one. While a window exists it is reused, and the parent passed in is ignored.
ServerSyncWindow* ShowServerSync(QWidget* parent)
{
    static QPointer<ServerSyncWindow> window;
    if (!window) {
        window = new ServerSyncWindow(parent);
        window->setAttribute(Qt::WA_DeleteOnClose);
    }
    ShowOrActivateForm(*window);
    return window;
}

} // namespace zn
