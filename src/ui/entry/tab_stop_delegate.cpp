// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/tab_stop_delegate.h"

#include <QApplication>
#include <QPainter>
#include <QTextOption>

namespace zn {

// Paints a list row in two passes: the style draws the item with its text taken out, then the text
// is drawn over it with a left tab at each stop given to the constructor. The stops are fixed for
// the life of the delegate.
TabStopDelegate::TabStopDelegate(std::vector<int> stops, QObject* parent)
    : QStyledItemDelegate(parent), stops_(std::move(stops))
{
}

void TabStopDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const
{
    QStyleOptionViewItem o = option;
    initStyleOption(&o, index);
    const QString text = o.text;
    // Emptied so that the style does not draw the text as well; `text` keeps it for the second
    // pass.
    o.text.clear();
    // An option without a widget falls back on the application's style.
    const QStyle* style = o.widget ? o.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, o.widget);
    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    QList<QTextOption::Tab> tabs;
    for (int stop : stops_)
        tabs.append(QTextOption::Tab(stop, QTextOption::LeftTab));
    layout.setTabs(tabs);
    painter->save();
    painter->setPen(o.palette.color(o.state & QStyle::State_Selected ? QPalette::HighlightedText
                                                                     : QPalette::Text));
    const QRect area =
        style->subElementRect(QStyle::SE_ItemViewItemText, &o, o.widget).adjusted(2, 0, 0, 0);
    painter->drawText(area, text, layout);
    painter->restore();
}

} // namespace zn
