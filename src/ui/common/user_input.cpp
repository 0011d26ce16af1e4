// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/user_input.h"

#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "core/messages/messages.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"

namespace zn {

// Puts a UserInputModel behind a modal dialog. Run fills the model and ShowModel copies it into
// the box; keys, focus changes and the OK button bring the box's text back through TakeTypedText,
// after which the model's leave and OK steps judge it. The model holds texts in the program's
// form, and Typed and Shown convert at the border.
UserInput::UserInput(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("User Input"));
    setModal(true);
    Prompt = new QLabel(this);
    Prompt->setWordWrap(true);
    Prompt->setMinimumHeight(3 * Prompt->fontMetrics().lineSpacing());
    cmbUserText = new QComboBox(this);
    cmbUserText->setEditable(true);
    // The list shows the model's items alone; without this the box would add a typed text itself
    // on Enter.
    cmbUserText->setInsertPolicy(QComboBox::NoInsert);
    cmbUserText->setMinimumWidth(280);
    OKButton = new QPushButton(QStringLiteral("&OK"), this);
    CancelButton = new QPushButton(QStringLiteral("&Cancel"), this);
    // Enter is the text box's own: it reads the text first.
    // Cancel takes no focus, so that cancelling never reads the text first.
    CancelButton->setFocusPolicy(Qt::NoFocus);
    // Push buttons in a QDialog are auto-default, so Enter would click one of them; eventFilter
    // must be the one to handle that key.
    for (QPushButton* b : {OKButton, CancelButton}) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* buttons = CommandRow({}, {OKButton, CancelButton});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Prompt);
    layout->addWidget(cmbUserText);
    layout->addLayout(buttons);

    cmbUserText->installEventFilter(this);
    cmbUserText->lineEdit()->installEventFilter(this);
    connect(OKButton, &QPushButton::clicked, this, [this] { OKButton_Click(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { reject(); });
    // The activated signal comes from the user's choice alone, so the index that ShowModel sets
    // does not lead back here.
    connect(cmbUserText, &QComboBox::activated, this, [this](int index) {
        model_.text = Typed(cmbUserText->itemText(index));
        model_.selected = index;
        model_.LeaveText();
        ShowModel();
    });
}

bool UserInput::Run(const std::string& caption, const std::string& prompt, const std::string& text,
                    std::int16_t purpose)
{
    setWindowTitle(QString::fromStdString(caption));
    Prompt->setText(QString::fromStdString(prompt));
    // A fresh model drops the error state and lists of an earlier run. Purpose and ShownMark must
    // be set before ShowModel, because the text conversion depends on both.
    model_ = UserInputModel{};
    model_.Purpose = purpose;
    model_.ShownMark = ShownDecimalMark().toStdString();
    model_.ShownNumberText = [](const std::string& number) {
        return ShownNumber(number).toStdString();
    };
    // The starting text goes in before Activate, which replaces it for the search and rate
    // purposes with the latest recent entry or, for rates, the stored setting.
    model_.text = text;
    model_.Activate();
    ShowModel();
    cmbUserText->setFocus();
    cmbUserText->lineEdit()->selectAll();
    closing_ = false;
    return exec() == QDialog::Accepted;
}

void UserInput::ShowModel()
{
    const QSignalBlocker quiet(cmbUserText);
    const QString typed = Shown(model_.text);
    // The items are rebuilt only when their number or one of their shown texts differs.
    if (cmbUserText->count() != static_cast<int>(model_.items.size()) || [&] {
            for (int i = 0; i < cmbUserText->count(); ++i)
                if (cmbUserText->itemText(i) != Shown(model_.items[static_cast<size_t>(i)]))
                    return true;
            return false;
        }()) {
        cmbUserText->clear();
        for (const std::string& item : model_.items)
            cmbUserText->addItem(Shown(item));
    }
    // The order matters: setting the index writes that item's text into the edit field, so the
    // model's own text has to follow.
    cmbUserText->setCurrentIndex(model_.selected);
    cmbUserText->setEditText(typed);
}

std::string UserInput::Typed(const QString& text) const
{
    return model_.TypedText(text.toStdString());
}

QString UserInput::Shown(const std::string& text) const
{
    return QString::fromStdString(model_.ShownText(text));
}

bool UserInput::TakeTypedText()
{
    return model_.TakeTyped(cmbUserText->currentText().toStdString());
}

void UserInput::cmbUserText_LostFocus()
{
    // After a refusal the box is left as typed, so that the user can correct it.
    if (!TakeTypedText())
        return;
    model_.LeaveText();
    ShowModel();
}

void UserInput::OKButton_Click()
{
    // The leave step runs when the box loses the focus to the button; a text
    // changed without that (a click that took no focus) is read here.
    if (cmbUserText->currentText() != Shown(model_.text)) {
        if (!TakeTypedText())
            return;
        model_.LeaveText();
        ShowModel();
    }
    // Ok also answers false for a text that the leave step just refused, and the dialog then stays
    // open.
    if (model_.Ok()) {
        // Set before accept, because hiding the dialog takes the focus from the box and would run
        // the leave step again on a text already stored.
        closing_ = true;
        accept();
    }
}

// The model's Cancel comes first, so that UserInputResult is already empty when exec returns to
// the caller.
void UserInput::reject()
{
    // Escape, Cancel and the window frame all end here.
    model_.Cancel();
    QDialog::reject();
}

bool UserInput::eventFilter(QObject* watched, QEvent* event)
{
    const bool box = watched == cmbUserText || watched == cmbUserText->lineEdit();
    if (box && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (!TakeTypedText())
                return true;
            // The focus has not left the box, so Enter runs the leave step itself before trying
            // OK.
            const bool close = model_.Enter();
            // Runs even when the dialog stays open, to show the text as the model rewrote it.
            ShowModel();
            if (close) {
                closing_ = true;
                accept();
            }
            // The key is consumed whether or not the dialog closed, so QDialog's own Enter
            // handling never sees it.
            return true;
        }
    }
    // Deferred until the focus event has been handled, since that handling may change the
    // selection. With the box as context, the call is dropped if the box is destroyed first.
    if (watched == cmbUserText->lineEdit() && event->type() == QEvent::FocusIn)
        QTimer::singleShot(0, cmbUserText, [box = cmbUserText] { box->lineEdit()->selectAll(); });
    // Focus lost while the dialog closes or is hidden is no edit and must not start the leave
    // step.
    if (watched == cmbUserText->lineEdit() && event->type() == QEvent::FocusOut && !closing_ &&
        isVisible()) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // Leaving for the list of the box itself is not leaving the box.
        if (focus->reason() != Qt::PopupFocusReason)
            cmbUserText_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

void AskUserInput(const std::string& caption, const std::string& prompt, const std::string& text,
                  std::int16_t purpose)
{
    // With no active window the parent is null and the dialog stands alone. Run's answer is not
    // needed, as callers read UserInputResult.
    UserInput dialog(QApplication::activeWindow());
    dialog.Run(caption, prompt, text, purpose);
}

} // namespace zn
