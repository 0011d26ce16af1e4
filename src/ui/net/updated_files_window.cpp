// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/updated_files_window.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/shell/startup_command_line.h"
#include "pages/drawing/qt_text.h"
#include "platform/program_state.h"
#include "ui/common/control_builder.h"

namespace zn {

namespace {

// Shows the dialog for a waiting update list and carries out the user's answer. OfferUpdatedFiles
// is the way in: it asks the model's functions whether the dialog is due and runs it modally. The
// constructor loads the list into the model and fills the list box from it. Yes turns the selected
// rows into flags, has ApplyUpdateList copy with a progress callback and reports the outcome; No
// retires the list through the model. g_offered lets only the first call through.
bool g_offered = false;

ZN_PROGRAM_STATE_RESET(kResetUi + 61, UpdatedFilesOffer, [] { g_offered = false; });

QString LineBreaks(const std::string& text)
{
    return Q(text).replace("\r\n", "\n");
}

} // namespace

frmUpdatedFiles::frmUpdatedFiles(const UpdatePlaces& places, QWidget* parent) : QDialog(parent)
{
    setObjectName("frmUpdatedFiles");
    setWindowTitle("Updated File List");
    model_.Load(places);

    auto* layout = new QVBoxLayout(this);
    lblMessage = new QLabel(LineBreaks(UpdatedFilesMessage(VersionText)), this);
    lblMessage->setWordWrap(true);
    layout->addWidget(lblMessage);

    fraList = new QFrame(this);
    auto* frame = new QVBoxLayout(fraList);
    frame->setContentsMargins(0, 0, 0, 0);
    FileList = new QListWidget(fraList);
    FileList->setObjectName("FileList");
    // A click toggles one row without Ctrl, and no row starts selected.
    FileList->setSelectionMode(QAbstractItemView::MultiSelection);
    for (const std::string& item : model_.FileListItems())
        FileList->addItem(Q(item));
    frame->addWidget(FileList);
    cmdSelectAll = new QPushButton("Select &All", fraList);
    cmdSelectNone = new QPushButton("Select &None", fraList);
    cmdYes = new QPushButton("&Yes", fraList);
    cmdNo = new QPushButton("N&o", fraList);
    frame->addLayout(CommandRow({cmdSelectAll, cmdSelectNone}, {cmdYes, cmdNo}));
    layout->addWidget(fraList, 1);

    PBar = new QProgressBar(this);
    PBar->setVisible(false);
    layout->addWidget(PBar);
    lblStatus = new QLabel(this);
    lblStatus->setWordWrap(true);
    lblStatus->setVisible(false);
    layout->addWidget(lblStatus);

    connect(cmdSelectAll, &QPushButton::clicked, this, [this] { cmdSelectAll_Click(); });
    connect(cmdSelectNone, &QPushButton::clicked, this, [this] { cmdSelectNone_Click(); });
    connect(cmdYes, &QPushButton::clicked, this, [this] { cmdYes_Click(); });
    connect(cmdNo, &QPushButton::clicked, this, [this] { cmdNo_Click(); });
    resize(560, 420);
}

void frmUpdatedFiles::cmdSelectAll_Click()
{
    FileList->selectAll();
}

void frmUpdatedFiles::cmdSelectNone_Click()
{
    FileList->clearSelection();
}

void frmUpdatedFiles::cmdYes_Click()
{
    std::vector<bool> selected;
    for (int i = 0; i < FileList->count(); ++i)
        selected.push_back(FileList->item(i)->isSelected());
    // ApplyUpdateList below runs even with an empty list box; only the switch to the progress view
    // is skipped.
    const bool changes = FileList->count() > 0;
    if (changes) {
        fraList->setVisible(false);
        PBar->setRange(1, FileList->count() + 1);
        PBar->setValue(1);
        PBar->setVisible(true);
        lblStatus->setVisible(true);
    }
    int current = 0;
    const UpdateOutcome outcome = ApplyUpdateList(
        model_.list, selected, model_.places,
        [this, &current](int position, const std::string& source, const std::string& destination) {
            // A position of 0 or less leaves the bar and the status text alone. Otherwise the bar
            // moves to the entry before this one: with current at 2, a call for position 3 sets it
            // to 2.
            if (position > 0) {
                if (current > 0)
                    PBar->setValue(current);
                current = position;
                lblStatus->setText(LineBreaks(UpdatingStatusText(source, destination)));
            }
            // The copies run on this thread, so the window can repaint between them only if events
            // are handled here.
            QApplication::processEvents();
        });
    if (current > 0)
        PBar->setValue(current);
    QApplication::processEvents();
    fraList->setVisible(true);
    PBar->setVisible(false);
    lblStatus->setVisible(false);
    model_.TellOutcome(outcome);
    accept();
}

// Only this button retires the list: Escape closes the dialog without calling Decline.
void frmUpdatedFiles::cmdNo_Click()
{
    model_.Decline();
    QApplication::processEvents();
    reject();
}

void OfferUpdatedFiles(QWidget* parent)
{
    if (g_offered)
        return;
    // Set before the event handling below, which could bring a second call in while the dialog is
    // open. A call that finds no dialog due uses up the offer as well.
    g_offered = true;
    const UpdatePlaces places = StandardUpdatePlaces();
    if (!PrepareUpdatedFiles(places, InstallationUpdateList()))
        return;
    QApplication::processEvents();
    // Puts the arrow over any wait pointer in force; the restore after exec() takes it off again.
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    frmUpdatedFiles dialog(places, parent);
    dialog.exec();
    QApplication::restoreOverrideCursor();
}

} // namespace zn
