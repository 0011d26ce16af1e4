// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include "ui/common/click_row.h"

namespace zn {

// Connects the click of each row's button, found by its object name among
// the window's children, to `clicked(row)`. The rows must outlive the
// window: they are the window's static tables.
template <class Rows, class Clicked>
void ConnectClickRows(QWidget& window, const Rows& rows, Clicked clicked)
{
    for (const auto& row : rows)
        QObject::connect(window.findChild<QAbstractButton*>(row.name), &QAbstractButton::clicked,
                         &window, [&row, clicked] { clicked(row); });
}

} // namespace zn
