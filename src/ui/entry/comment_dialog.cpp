// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/comment_dialog.h"

#include "ui/common/control_builder.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zn {

// Edits one comment in a modal box and leaves loading, storing and the closing question to
// CommentModel. An Open method must name the owner before the window is shown, because showEvent
// loads the text. Save, Cancel and Esc all end in closeEvent, which can refuse to close while a
// changed text is unsaved.
CommentDialog::CommentDialog(QWidget* parent) : QDialog(parent)
{
    const ControlBuilder make(this);
    setObjectName("Comment");
    setWindowTitle("Edit Charts Comments");
    setModal(true);
    lblName = new QLabel(this);
    lblName->setObjectName("lblName");
    Memo = new QPlainTextEdit(this);
    Memo->setObjectName("Memo");
    btnSave = make.Button("btnSave", "&Save");
    btnCancel = make.Button("btnCancel", "&Cancel");
    // With auto-default off, neither button becomes the one that Enter presses.
    btnSave->setAutoDefault(false);
    btnCancel->setAutoDefault(false);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnCancel);
    buttons->addStretch(2);
    buttons->addWidget(btnSave);
    buttons->addStretch(1);
    auto* all = new QVBoxLayout(this);
    all->addWidget(lblName);
    all->addWidget(Memo, 1);
    all->addLayout(buttons);
    setMinimumSize(260, 180);
    resize(480, 320);

    connect(btnSave, &QPushButton::clicked, this, [this] {
        model_.Memo = CommentFromBox(Memo->toPlainText().toStdString());
        model_.btnSave_Click();
        close();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] { close(); });
}

void CommentDialog::OpenForEntry(ChartEntryModel& entry)
{
    model_.OpenForEntry(entry);
}

void CommentDialog::OpenForEvents(std::unique_ptr<CommentOwnerBoxes> owner)
{
    model_.OpenForEvents(std::move(owner));
}

void CommentDialog::OpenForChart(int chartId)
{
    model_.OpenForChart(chartId);
}

void CommentDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A show event also comes when a minimised window is restored; without this test it would
    // overwrite the text being edited.
    if (model_.CommentLoaded)
        return;
    model_.Form_Activate();
    lblName->setText(QString::fromStdString(model_.lblName));
    Memo->setPlainText(QString::fromStdString(CommentToBox(model_.Memo)));
    Memo->setFocus();
}

void CommentDialog::closeEvent(QCloseEvent* event)
{
    if (model_.CommentLoaded) {
        model_.TakeShownComment(Memo->toPlainText().toStdString());
        if (!model_.Form_QueryUnload()) {
            event->ignore();
            return;
        }
    }
    model_.Form_Unload();
    event->accept();
    // Ends the modal run. The result is Rejected after a save too, so it does not tell whether the
    // text was stored.
    done(QDialog::Rejected);
}

void CommentDialog::reject()
{
    // QDialog's own reject would hide the window without passing through closeEvent and its
    // question.
    close();
}

} // namespace zn
