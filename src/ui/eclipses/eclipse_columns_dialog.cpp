// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/eclipses/eclipse_columns_dialog.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "ui/common/control_builder.h"
#include "ui/common/dialog_state.h"

namespace zn {

// Lets the user choose which eclipse columns are shown, through a list whose row i - 1 stands for
// column i of the set. The constructor fills the list and marks the shown columns, and btnOK_Click
// writes the marks back before closing. The outcome travels through the shared DialogCancelled
// flag, which done() sets and RunEclipseColumnsDialog reads and clears. The set is held by
// reference and must outlive the dialog.
EclipseColumnsFrm::EclipseColumnsFrm(EclipseColumnSet& columns, std::function<void()> resetAll,
                                     QWidget* parent)
    : QDialog(parent), columns_(columns), resetAll_(std::move(resetAll))
{
    setObjectName("EclipseColumnsFrm");
    setWindowTitle("Choose Eclipse Columns");
    lstColumns = new QListWidget(this);
    // Each click toggles one row and leaves the others as they are.
    lstColumns->setSelectionMode(QAbstractItemView::MultiSelection);
    btnOK = new QPushButton("&OK", this);
    btnCancel = new QPushButton("&Cancel", this);
    ResetAll = new QPushButton("Reset Column Widths", this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstColumns);
    layout->addLayout(CommandRow({ResetAll}, {btnOK, btnCancel}));
    for (int i = 1; i <= columns_.Count(); ++i)
        lstColumns->addItem(QString::fromStdString(columns_.Column(i)->LongDescription()));
    // Needs the rows added above, since it looks up one item per column.
    SelectShownColumns();
    // Gives the keyboard a starting row. NoUpdate keeps the marks just set from being changed by
    // the move.
    lstColumns->setCurrentRow(0, QItemSelectionModel::NoUpdate);
    btnOK->setDefault(true);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(ResetAll, &QPushButton::clicked, this, [this] { ResetAll_Click(); });
}

void EclipseColumnsFrm::SelectShownColumns()
{
    for (int i = 1; i <= columns_.Count(); ++i)
        lstColumns->item(i - 1)->setSelected(columns_.Column(i)->Show());
}

void EclipseColumnsFrm::btnOK_Click()
{
    for (int i = 1; i <= columns_.Count(); ++i)
        columns_.Column(i)->SetShow(lstColumns->item(i - 1)->isSelected());
    accept();
}

// The reset runs at once and does not wait for OK. The marks are then read again from the columns,
// which replaces choices not yet taken over.
void EclipseColumnsFrm::ResetAll_Click()
{
    // Calling an empty std::function would throw.
    if (resetAll_)
        resetAll_();
    SelectShownColumns();
}

// accept(), reject() and closing the window all end up here, so the flag is set in one place.
void EclipseColumnsFrm::done(int result)
{
    // Any close marks the dialog cancelled; only OK clears the mark again.
    DialogCancelled = result != QDialog::Accepted;
    QDialog::done(result);
}

bool RunEclipseColumnsDialog(EclipseColumnSet& columns, const std::function<void()>& resetAll,
                             QWidget* parent)
{
    DialogCancelled = false;
    EclipseColumnsFrm dialog(columns, resetAll, parent);
    dialog.exec();
    if (DialogCancelled) {
        // Cleared once read, so that a cancel here is not taken for one by later code that tests
        // the shared flag.
        DialogCancelled = false;
        return false;
    }
    return true;
}

} // namespace zn
