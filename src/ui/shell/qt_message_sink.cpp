// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/qt_message_sink.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>

#include <utility>
#include <vector>

#include "ui/shell/message_box_rules.h"
#include "ui/shell/splash_window.h"

namespace zn {

namespace {

// The standard button of each result number, in result order.
constexpr std::pair<int, QMessageBox::StandardButton> kStandardButtons[] = {
    {msg::OK, QMessageBox::Ok},         {msg::Cancel, QMessageBox::Cancel},
    {msg::Abort, QMessageBox::Abort},   {msg::Retry, QMessageBox::Retry},
    {msg::Ignore, QMessageBox::Ignore}, {msg::Yes, QMessageBox::Yes},
    {msg::No, QMessageBox::No},
};

QMessageBox::StandardButton StandardButtonOf(int result)
{
    for (const auto& [number, button] : kStandardButtons)
        if (number == result)
            return button;
    return QMessageBox::NoButton;
}

// The result number of a standard button (Ok 1, Cancel 2, Abort 3, Retry 4,
// Ignore 5, Yes 6, No 7); 0 for others.
int ClassicResultOf(QMessageBox::StandardButton button)
{
    for (const auto& [number, standard] : kStandardButtons)
        if (standard == button)
            return number;
    return 0;
}

QMessageBox::Icon IconOfStyle(int style)
{
    switch (msg::IconOf(style)) {
    case msg::Critical:
        return QMessageBox::Critical;
    case msg::Question:
        return QMessageBox::Question;
    case msg::Exclamation:
        return QMessageBox::Warning;
    case msg::Information:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

// The splash stays on top of every window: a box under it could be neither
// seen nor answered, yet would hold the keyboard. It closes before the box
// shows, unless it waits for its own OK button.
void CloseSplashBeforeBox()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* splash = dynamic_cast<Initial*>(window);
            splash && splash->isVisible() && !splash->OKButton->isVisible())
            splash->close();
}

} // namespace

// Room a title bar takes beside its text: the icon and the close, minimise
// and maximise buttons of the common desktops.
constexpr int kTitleBarButtonRoom = 140;

std::unique_ptr<QMessageBox> BuildMessageBox(const MessageRequest& request, QWidget* parent)
{
    auto box = std::make_unique<QMessageBox>(parent);
    box->setWindowTitle(QString::fromStdString(request.title));
    box->setText(QString::fromStdString(request.text));
    box->setTextFormat(Qt::PlainText);
    box->setIcon(IconOfStyle(request.style));

    const std::vector<int> results = MessageButtonsOf(request.style);
    std::vector<QMessageBox::StandardButton> buttons;
    for (int result : results)
        buttons.push_back(StandardButtonOf(result));
    QMessageBox::StandardButtons set;
    for (QMessageBox::StandardButton b : buttons)
        set |= b;
    box->setStandardButtons(set);
    for (size_t i = 0; i < buttons.size() && i < request.captions.size(); ++i)
        if (!request.captions[i].empty())
            box->button(buttons[i])->setText(QString::fromStdString(request.captions[i]));
    box->setDefaultButton(buttons[DefaultButtonIndexOf(request.style, buttons.size())]);
    if (const int escape = EscapeResultOf(results); escape != 0)
        box->setEscapeButton(StandardButtonOf(escape));

    if (!request.checkBoxText.empty()) {
        auto* check = new QCheckBox(QString::fromStdString(request.checkBoxText), box.get());
        check->setChecked(request.checkBoxInitial);
        box->setCheckBox(check);
    }
    // A box with a short text would be narrower than its title, which the
    // window manager then cuts: the box is kept wide enough for the title in
    // the title bar's font, with room for the bar's buttons.
    if (auto* grid = qobject_cast<QGridLayout*>(box->layout())) {
        const QFontMetrics titleFont(QApplication::font("QMdiSubWindowTitleBar"));
        const int wanted = titleFont.horizontalAdvance(box->windowTitle()) + kTitleBarButtonRoom;
        grid->addItem(new QSpacerItem(wanted, 0, QSizePolicy::Minimum, QSizePolicy::Minimum),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }
    return box;
}

MessageReply QtMessageSink::Show(const MessageRequest& request)
{
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    CloseSplashBeforeBox();
    std::unique_ptr<QMessageBox> box = BuildMessageBox(request, QApplication::activeWindow());
    box->exec();
    MessageReply reply;
    QAbstractButton* clicked = box->clickedButton();
    if (!clicked) // closed without a button: the escape answer
        clicked = box->escapeButton();
    int result = clicked ? ClassicResultOf(box->standardButton(clicked)) : 0;
    reply.result = result != 0 ? result : DefaultResultOf(request.style);
    reply.checked = box->checkBox() && box->checkBox()->isChecked();
    return reply;
}

void QtMessageSink::Beep()
{
    QApplication::beep();
}

} // namespace zn
