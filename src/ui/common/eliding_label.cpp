// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/eliding_label.h"

#include <QEvent>
#include <QFontMetrics>

#include <algorithm>

namespace zn {

// Keeps the whole text in full_ and hands QLabel a version shortened to the present width, which
// Elide works out again after a new text, a resize or a font change. Callers that need the real
// text must use FullText, since text() may return the shortened one.
void ElidingLabel::SetFullText(const QString& text)
{
    full_ = text;
    setToolTip(text);
    Elide();
}

QSize ElidingLabel::minimumSizeHint() const
{
    // Any width will do: the text is shortened to it.
    return {0, QLabel::minimumSizeHint().height()};
}

void ElidingLabel::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    Elide();
}

void ElidingLabel::changeEvent(QEvent* event)
{
    QLabel::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        Elide();
}

void ElidingLabel::Elide()
{
    const int room = std::max(0, contentsRect().width() - 2 * margin());
    const QString shown = fontMetrics().elidedText(full_, Qt::ElideMiddle, room);
    // setText asks for a new layout, so an unchanged text is not set again on every resize.
    if (shown != text())
        setText(shown);
}

} // namespace zn
