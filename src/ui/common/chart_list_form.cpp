// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/chart_list_form.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace zn {

// Builds a separate window around a chart list that fills its layout. With `withList` false it
// sets no layout and leaves ChartList null for the window to fill in.
ChartListForm::ChartListForm(const QString& name, QWidget* parent, bool withList)
    : QWidget(parent, Qt::Window)
{
    setObjectName(name);
    if (!withList)
        return;
    auto* layout = new QVBoxLayout(this);
    ChartList = new QListWidget(this);
    ChartList->setObjectName("ChartList");
    layout->addWidget(ChartList);
}

} // namespace zn
