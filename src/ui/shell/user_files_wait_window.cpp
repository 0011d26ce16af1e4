// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/user_files_wait_window.h"

#include <QApplication>
#include <QEventLoop>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QTimer>

namespace zn {

// Shows either folder and file progress or a single message in one reusable window.
// InitForFolderCreation and ShowMessage switch between the two views; the setters and
// AdvanceProgress then update the first. The updates process events themselves, so the window
// repaints while the caller is busy in its own work. Finish pauses and clears the progress view,
// and Close hides the window.
frmZNUFWait::frmZNUFWait() : QWidget(nullptr, Qt::Dialog | Qt::WindowStaysOnTopHint)
{
    setObjectName("frmZNUFWait");
    setWindowTitle("Zenthra");
    auto* layout = new QGridLayout(this);
    lblFolderDesc = new QLabel("Folder:", this);
    lblFolder = new QLabel(this);
    lblFileDesc = new QLabel("File:", this);
    lblFile = new QLabel(this);
    lblMessage = new QLabel(this);
    pbWait = new QProgressBar(this);
    layout->addWidget(lblMessage, 0, 0, 1, 2);
    layout->addWidget(lblFolderDesc, 1, 0);
    layout->addWidget(lblFolder, 1, 1);
    layout->addWidget(lblFileDesc, 2, 0);
    layout->addWidget(lblFile, 2, 1);
    layout->addWidget(pbWait, 3, 0, 1, 2);
    resize(420, 120);
    SetProgressVisible(false);
}

void frmZNUFWait::SetProgressVisible(bool visible)
{
    // lblMessage is not part of this group, so the two callers that switch views show or hide it
    // themselves.
    for (QWidget* w :
         std::initializer_list<QWidget*>{lblFolder, lblFolderDesc, lblFile, lblFileDesc, pbWait})
        w->setVisible(visible);
}

void frmZNUFWait::ShowCentred()
{
    // On a 1920 x 1080 screen at the origin, the centres (959, 539) and (209, 59) put a 420 x 120
    // window at (750, 480).
    if (const QScreen* screen = QApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
    show();
    QApplication::processEvents();
}

void frmZNUFWait::InitForFolderCreation(const std::string& folderDisplayName)
{
    SetProgressVisible(true);
    lblMessage->hide();
    // Fixes the bar at 14 steps; a different number of AdvanceProgress calls would leave it short
    // or standing full.
    pbWait->setRange(0, 14);
    pbWait->setValue(0);
    lblFolder->setText(QString::fromStdString(folderDisplayName));
    ShowCentred();
}

void frmZNUFWait::ShowMessage(const std::string& message)
{
    SetProgressVisible(false);
    lblMessage->setText(QString::fromStdString(message));
    lblMessage->show();
    ShowCentred();
}

void frmZNUFWait::SetFolder(const std::string& text)
{
    lblFolder->setText(QString::fromStdString(text));
    QApplication::processEvents();
}

void frmZNUFWait::SetFile(const std::string& text)
{
    lblFile->setText(QString::fromStdString(text));
    QApplication::processEvents();
}

void frmZNUFWait::AdvanceProgress()
{
    // Stops at the maximum, so a 15th step leaves the bar at 14.
    pbWait->setValue(std::min(pbWait->value() + 1, pbWait->maximum()));
    QApplication::processEvents();
}

void frmZNUFWait::Finish()
{
    // The window stays live during the pause, which sleeps on a timer.
    QEventLoop pause;
    // The timer is set before the local loop starts, as it is what ends that loop.
    QTimer::singleShot(finishPauseMs_, &pause, &QEventLoop::quit);
    pause.exec();
    // Only the labels and the bar go; the window stays until Close.
    SetProgressVisible(false);
    QApplication::processEvents();
}

void frmZNUFWait::Close()
{
    hide();
}

void frmZNUFWait::SetBusy(bool busy)
{
    // Qt stacks override cursors, so each call with true needs one with false, or the wait cursor
    // remains.
    if (busy)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QApplication::restoreOverrideCursor();
}

} // namespace zn
