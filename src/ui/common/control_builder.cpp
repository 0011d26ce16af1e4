// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/control_builder.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace zn {

QPushButton* ControlBuilder::Button(const char* name, const QString& text, bool autoDefault) const
{
    auto* button = new QPushButton(text, parent_);
    button->setObjectName(name);
    if (!autoDefault)
        button->setAutoDefault(false);
    return button;
}

int AddGridRows(QGridLayout& grid, int firstRow, std::initializer_list<GridRow> rows)
{
    int row = firstRow;
    for (const GridRow& line : rows) {
        grid.addWidget(new QLabel(line.label, grid.parentWidget()), row, 0);
        grid.addWidget(line.control, row, 1, 1, line.columns);
        ++row;
    }
    return row;
}

} // namespace zn
