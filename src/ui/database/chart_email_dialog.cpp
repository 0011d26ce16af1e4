// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_email_dialog.h"
#include "ui/common/control_builder.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zn {

EmailOptionsDialog::EmailOptionsDialog(const EmailOptions& options, QWidget* parent)
    : QDialog(parent), model_(options)
{
    const ControlBuilder make(this);
    setObjectName("frmEmail");
    setWindowTitle("Email Charts");
    auto* options1 = new QGroupBox("Chart Email Options", this);
    chkAttach = new QCheckBox("Attach chart file to email", options1);
    chkAttach->setObjectName("chkAttach");
    frameFormat = new QGroupBox("Chart File Format", options1);
    frameFormat->setObjectName("frameFormat");
    const char* formats[] = {"Zenthra v6 or higher", "Zenthra v5", "Text File"};
    auto* formatLayout = new QVBoxLayout(frameFormat);
    for (int i = 0; i < 3; ++i) {
        chkFormat[i] = new QRadioButton(formats[i], frameFormat);
        chkFormat[i]->setObjectName(QString("chkFormat%1").arg(i));
        formatLayout->addWidget(chkFormat[i]);
    }
    for (int i = 0; i < 2; ++i) {
        chkEmailComments[i] = new QCheckBox("Include chart comments", options1);
        chkEmailComments[i]->setObjectName(QString("chkEmailComments%1").arg(i));
        chkEmailEvents[i] = new QCheckBox("Include life events", options1);
        chkEmailEvents[i]->setObjectName(QString("chkEmailEvents%1").arg(i));
    }
    chkEmailText = new QCheckBox("Write chart details as text in body of email", options1);
    chkEmailText->setObjectName("chkEmailText");
    chkPrompt = new QCheckBox("Show me this dialog each time I send charts by email", this);
    chkPrompt->setObjectName("chkPrompt");
    auto* notes = new QLabel("Notes", this);
    lblInfo = new QLabel(this);
    lblInfo->setObjectName("lblInfo");
    lblInfo->setWordWrap(true);
    lblInfo->setMinimumHeight(60);
    lblInfo->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    btnOK = make.Button("btnOK", "OK");
    btnOK->setDefault(true);
    btnCancel = make.Button("btnCancel", "Cancel");

    auto indented = [](QWidget* w) {
        auto* row = new QHBoxLayout;
        row->addSpacing(20);
        row->addWidget(w);
        return row;
    };
    auto* inner = new QVBoxLayout(options1);
    inner->addWidget(chkAttach);
    auto* formatRow = new QHBoxLayout;
    formatRow->addSpacing(20);
    formatRow->addWidget(frameFormat);
    inner->addLayout(formatRow);
    inner->addLayout(indented(chkEmailComments[0]));
    inner->addLayout(indented(chkEmailEvents[0]));
    inner->addWidget(chkEmailText);
    inner->addLayout(indented(chkEmailComments[1]));
    inner->addLayout(indented(chkEmailEvents[1]));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(options1);
    layout->addWidget(chkPrompt);
    layout->addWidget(notes);
    layout->addWidget(lblInfo);
    layout->addLayout(buttons);
    setFixedWidth(420);

    EmailOptions& o = model_.Options;
    connect(chkAttach, &QCheckBox::clicked, this, [this, &o](bool on) {
        o.EmailAs[0] = on;
        Refresh();
    });
    connect(chkEmailText, &QCheckBox::clicked, this, [this](bool on) {
        model_.TextInBodyClicked(on);
        Refresh();
    });
    connect(chkPrompt, &QCheckBox::clicked, this, [this, &o](bool on) {
        o.PromptEachTime = on;
        Refresh();
    });
    for (int i = 0; i < 2; ++i) {
        connect(chkEmailComments[i], &QCheckBox::clicked, this, [this, &o, i](bool on) {
            o.Comments[i] = on;
            Refresh();
        });
        connect(chkEmailEvents[i], &QCheckBox::clicked, this, [this, &o, i](bool on) {
            o.Events[i] = on;
            Refresh();
        });
    }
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

void EmailOptionsDialog::Refresh()
{
    const EmailOptions& o = model_.Options;
    const EmailOptionsView v = model_.View();
    chkAttach->setChecked(o.EmailAs[0]);
    chkEmailText->setChecked(o.EmailAs[1]);
    chkPrompt->setChecked(o.PromptEachTime);
    for (int i = 0; i < 2; ++i) {
        chkEmailComments[i]->setChecked(o.Comments[i]);
        chkEmailEvents[i]->setChecked(o.Events[i]);
    }
    for (int i = 0; i < 3; ++i) {
        chkFormat[i]->setChecked(i == v.SelectedFormat);
        QFont font = chkFormat[i]->font();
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
