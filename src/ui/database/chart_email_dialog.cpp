// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_email_dialog.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/common/placed_in_order.h"
#include "ui/database/chart_email_controls.h"

namespace zn {

// Builds the widgets, lays them out, connects them to the model and shows the model's state once.
// The model is a copy of the caller's options, so clicks change nothing outside the dialog. The
// widgets must exist and carry their names before the handlers are connected, because the plain
// boxes are matched to their options by object name.
EmailOptionsDialog::EmailOptionsDialog(const EmailOptions& options, QWidget* parent)
    : QDialog(parent), model_(options)
{
    setObjectName("frmEmail");
    setWindowTitle("Email Charts");
    auto* options1 = new QGroupBox("Chart Email Options", this);
    chkAttach = new QCheckBox("Attach chart file to email", options1);
    // This box is made by hand, so it needs its name set here: without it OptionOfBox would not
    // find it, and it would get neither a handler nor its state.
    chkAttach->setObjectName("chkAttach");
    frameFormat = new QGroupBox("Chart File Format", options1);
    frameFormat->setObjectName("frameFormat");
    auto* formatLayout = new QVBoxLayout(frameFormat);
    // The variables are filled in table order, so chkFormat[i] is the button of format index i.
    TakeInOrder(PlaceInColumn(frameFormat, *formatLayout, EmailFormatChoices()), chkFormat[0],
                chkFormat[1], chkFormat[2]);
    TakeInOrder(ControlBuilder(options1).PlaceInGrids(EmailContentBoxes(), {}), chkEmailComments[0],
                chkEmailEvents[0], chkEmailComments[1], chkEmailEvents[1], chkEmailText);
    QLabel* notes = nullptr;
    TakeInOrder(ControlBuilder(this).PlaceInGrids(EmailDialogFoot(), {}), chkPrompt, notes, lblInfo,
                btnOK, btnCancel);
    lblInfo->setWordWrap(true);
    // Keeps room for a note while the label is still empty, since Info has no text until a format
    // or the text box is clicked.
    lblInfo->setMinimumHeight(60);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    // The indent shows dependence: an indented row is enabled by the box at the margin above it.
    // The row has no parent until addLayout takes it over.
    auto indented = [](QWidget* w) {
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(w);
        return row;
    };
    auto* inner = new QVBoxLayout(options1);
    inner->addWidget(chkAttach);
    inner->addLayout(indented(frameFormat));
    inner->addLayout(indented(chkEmailComments[0]));
    inner->addLayout(indented(chkEmailEvents[0]));
    inner->addWidget(chkEmailText);
    inner->addLayout(indented(chkEmailComments[1]));
    inner->addLayout(indented(chkEmailEvents[1]));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options1);
    layout->addWidget(chkPrompt);
    layout->addWidget(notes);
    layout->addWidget(lblInfo);
    layout->addLayout(CommandRow({}, {btnOK, btnCancel}));
    setFixedWidth(420);

    // Each plain box sets its own option; the text box has its own rule.
    for (QCheckBox* box : findChildren<QCheckBox*>())
        if (bool* option = model_.OptionOfBox(box->objectName().toStdString()))
            connect(box, &QCheckBox::clicked, this, [this, option](bool on) {
                *option = on;
                // The captured pointer leads into model_.Options, which lives as long as the
                // dialog. The refresh is needed because chkAttach also decides which other
                // controls are enabled.
                Refresh();
            });
    connect(chkEmailText, &QCheckBox::clicked, this, [this](bool on) {
        model_.TextInBodyClicked(on);
        Refresh();
    });
    for (int i = 0; i < 3; ++i)
        connect(chkFormat[i], &QRadioButton::clicked, this, [this, i] {
            model_.FormatClicked(i);
            Refresh();
        });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        accepted_ = true;
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, [this] {
        cancelled_ = true;
        reject();
    });
    Refresh();
}

// Copies the model to the widgets, never the other way. It runs after each handled click on a box
// or format and once at the end of construction. setChecked emits toggled but not clicked, and the
// handlers listen to clicked, so this cannot set them off again.
void EmailOptionsDialog::Refresh()
{
    const EmailOptions& o = model_.Options;
    const EmailOptionsView v = model_.View();
    for (QCheckBox* box : findChildren<QCheckBox*>())
        if (const bool* option = model_.OptionOfBox(box->objectName().toStdString()))
            box->setChecked(*option);
    // The loop above passes this box over, as OptionOfBox returns nullptr for it.
    chkEmailText->setChecked(o.EmailAs[1]);
    for (int i = 0; i < 3; ++i) {
        chkFormat[i]->setChecked(i == v.SelectedFormat);
        QFont font = chkFormat[i]->font();
        // The selection does not depend on FormatEnabled, so the chosen format stays bold while
        // the frame is disabled.
        font.setBold(i == v.SelectedFormat);
        chkFormat[i]->setFont(font);
        chkFormat[i]->setEnabled(v.FormatEnabled);
    }
    frameFormat->setEnabled(v.FormatEnabled);
    chkEmailComments[0]->setEnabled(v.AttachmentOptionsOn);
    chkEmailEvents[0]->setEnabled(v.AttachmentEventsOn);
    chkEmailComments[1]->setEnabled(v.BodyOptionsOn);
    chkEmailEvents[1]->setEnabled(v.BodyOptionsOn);
    lblInfo->setText(QString::fromStdString(model_.Info));
}

// Only Cancel gives false. OK copies the edited options back; a dialog closed by Esc sets neither
// flag, so the caller's options stay as they were and the result is true.
bool ShowEmailOptions(EmailOptions& options)
{
    EmailOptionsDialog dialog(options, QApplication::activeWindow());
    dialog.exec();
    if (dialog.Cancelled())
        return false;
    if (dialog.Accepted())
        options = dialog.Model().Options;
    return true;
}

} // namespace zn
