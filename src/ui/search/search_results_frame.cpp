// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/search_results_frame.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/search/search_results_controls.h"

namespace zn {

// Builds the widgets of a results window from top to bottom and selects all rows of its list. The
// labels and the list are made as children of the window, which deletes them, so the pointers
// handed back by reference must not be deleted by the caller.
PlacedControls BuildSearchResultsFrame(QWidget& window, std::span<const ControlCell> commands,
                                       QLabel*& info, QLabel*& criteria, QTreeWidget*& list,
                                       QLabel*& hint)
{
    auto* layout = new QVBoxLayout(&window);
    auto* top = new QHBoxLayout;
    PlacedControls placed = PlaceInColumn(&window, *top, commands);
    top->addStretch();
    layout->addLayout(top);
    info = new QLabel(&window);
    criteria = new QLabel(&window);
    criteria->setWordWrap(true);
    layout->addWidget(info);
    layout->addWidget(criteria);
    list = new QTreeWidget(&window);
    list->setRootIsDecorated(false);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->installEventFilter(&window);
    // Stretch 1 gives the list the spare height when the window grows.
    layout->addWidget(list, 1);
    hint = new QLabel(kSearchResultsHint, &window);
    layout->addWidget(hint);
    return placed;
}

void SelectAllResults(QTreeWidget& list)
{
    // With updates off, the selection changes row by row without painting; switching them on again
    // repaints once.
    list.setUpdatesEnabled(false);
    list.selectAll();
    list.setUpdatesEnabled(true);
    list.setFocus();
}

} // namespace zn
