// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/user_input_simple.h"
#include "ui/common/control_builder.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace zn {

// Asks one question in a modal dialog and returns the edited text. The OK button and Enter accept,
// and the Cancel button rejects. Run loads the prompt and proposed text through the model, blocks
// in exec, then tells the model which way it ended; the model's Finish decides whether the
// caller's text changes. An event filter on the text box reselects its content when it gains
// focus.
UserInputSimple::UserInputSimple(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("User Input"));
    setModal(true);

    PromptLabel = new QLabel(this);
    PromptLabel->setWordWrap(true);
    // Reserves three lines, so a prompt that wraps to two or three lines gets the same label
    // height as a short one.
    PromptLabel->setMinimumHeight(3 * PromptLabel->fontMetrics().lineSpacing());
    Text1 = new QLineEdit(this);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    OKButton->setDefault(true);

    auto* buttons = CommandRow({}, {OKButton, CancelButton});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(PromptLabel);
    layout->addWidget(Text1);
    layout->addLayout(buttons);

    Text1->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    connect(CancelButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(Text1, &QLineEdit::returnPressed, this, &QDialog::accept);
}

bool UserInputSimple::Run(const std::string& prompt, std::string& text)
{
    model_.Begin(prompt, text);
    PromptLabel->setText(QString::fromStdString(model_.prompt));
    Text1->setText(QString::fromStdString(model_.text));
    Text1->setFocus();
    Text1->selectAll();
    // Escape, Cancel and the window frame all end in a rejection.
    if (exec() == QDialog::Accepted)
        model_.Ok(Text1->text().toStdString());
    else
        model_.Cancel();
    return model_.Finish(text);
}

bool UserInputSimple::eventFilter(QObject* watched, QEvent* event)
{
    // The box is the timer's context object, so the queued selection is dropped if the box is
    // destroyed first.
    if (watched == Text1 && event->type() == QEvent::FocusIn) {
        // After the click that gave the focus has placed the cursor.
        QTimer::singleShot(0, Text1, [box = Text1] { box->selectAll(); });
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zn
