// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/search_results_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "pages/drawing/qt_text.h"
#include "ui/common/control_builder.h"
#include "ui/common/control_column.h"
#include "ui/common/search_cancel.h"
#include "ui/search/search_results_controls.h"
#include "ui/search/search_text.h"
#include "ui/search/search_window_doors.h"

namespace zn {

// Builds the frame shared by the results windows and answers its buttons and keys. BuildFrame
// fills the label and list pointers, which are null until then, so it must run before the text
// setters and ClearRows. The cancel button's caption also carries the state of the search:
// SetCancelCaption writes it and btnCancel_Click reads it.
PlacedControls SearchResultsWindow::BuildFrame(std::span<const ControlCell> commands)
{
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    PlacedControls placed = PlaceInColumn(this, *top, commands);
    top->addStretch();
    layout->addLayout(top);
    InfoPanel = new QLabel(this);
    lblCriteria = new QLabel(this);
    lblCriteria->setWordWrap(true);
    layout->addWidget(InfoPanel);
    layout->addWidget(lblCriteria);
    ListView1 = new QTreeWidget(this);
    ListView1->setRootIsDecorated(false);
    ListView1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListView1->installEventFilter(this);
    layout->addWidget(ListView1, 1);
    lblHint = new QLabel(kSearchResultsHint, this);
    layout->addWidget(lblHint);
    return placed;
}

void SearchResultsWindow::SetStatus(const std::string& text)
{
    InfoPanel->setText(SearchText(text));
}

void SearchResultsWindow::SetCriteriaLine(const std::string& text)
{
    lblCriteria->setText(SearchText(text));
}

void SearchResultsWindow::SetCancelCaption(const std::string& caption)
{
    // BuildFrame leaves btnCancel unset, so it must be assigned from the placed commands before a
    // search sets a caption.
    btnCancel->setText(Q(caption));
}

void SearchResultsWindow::ClearRows()
{
    ListView1->clear();
}

void SearchResultsWindow::chkPreview_Click()
{
    if (chkPreview->isChecked()) {
        // Acts as a click on the current row, so the preview appears without waiting for the next
        // one.
        ListView1_Click();
        ListView1->setFocus();
    } else {
        CurrentSearchWindowDoors().ClosePreview();
    }
}

void SearchResultsWindow::btnCancel_Click()
{
    // The comparison includes the ampersand, so the caption set at the start of a run must be
    // exactly "&Stop"; with another text the button closes the window instead of setting the flag.
    if (btnCancel->text() == "&Stop")
        CancelRequested = true;
    else
        close();
}

void SearchResultsWindow::SelectAll()
{
    ListView1->setUpdatesEnabled(false);
    ListView1->selectAll();
    ListView1->setUpdatesEnabled(true);
    ListView1->setFocus();
}

void SearchResultsWindow::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    // Tests the Ctrl bit alone, so Ctrl+Shift+A selects all rows too.
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        SelectAll();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace zn
