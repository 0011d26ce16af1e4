// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/ordered_choice.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

#include "ui/common/control_builder.h"
#include "ui/common/ordered_choice_controls.h"

namespace zn {

// Shows an OrderedChoiceModel as a ticked list with buttons and turns the user's actions into
// calls on that model. After a list action or a command button, FromModel writes the model's state
// back to the widgets, so the model alone decides order, ticks and enabled buttons. While it
// writes, syncing_ silences the list's handlers; done_ records that the model has been told how
// the window ended. The constructor only binds the model, without reading it.
OrderedChoiceDialog::OrderedChoiceDialog(OrderedChoiceModel& model, const char* objectName,
                                         QSize size, QWidget* parent)
    : QDialog(parent), model_(model)
{
    setObjectName(objectName);
    setWindowTitle("Choose Columns");
    setModal(true);
    lstColumns = new QListWidget(this);
    lstColumns->setObjectName("lstColumns");
    auto* side = new QVBoxLayout;
    const std::array<QBoxLayout*, 1> boxes{side};
    const PlacedControls placed = ControlBuilder(this).PlaceInBoxes(OrderedChoiceButtons(), boxes);
    placed.Take(btnUp, "btnUp");
    placed.Take(btnDown, "btnDown");
    placed.Take(btnShow, "btnShow");
    placed.Take(btnHide, "btnHide");
    placed.Take(btnOK, "btnOK");
    placed.Take(btnCancel, "btnCancel");
    side->addStretch(1);
    // OK and Cancel are not placed by the builder but added here, below the stretch, which holds
    // them at the bottom.
    side->addWidget(btnOK);
    side->addWidget(btnCancel);
    auto* all = new QHBoxLayout(this);
    all->addWidget(lstColumns, 1);
    all->addLayout(side);
    resize(size);

    connect(lstColumns, &QListWidget::currentRowChanged, this, [this](int row) {
        if (syncing_)
            return;
        model_.lstColumns_Click(row);
        FromModel();
    });
    connect(lstColumns, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (syncing_)
            return;
        const int row = lstColumns->row(item);
        // A tick can be clicked on a row that is not current, so the model is moved to that row
        // first; Show and Hide then act on it.
        model_.lstColumns_Click(row);
        // itemChanged reports more than ticks, so the box is compared with the model and Show or
        // Hide runs only when they differ.
        if ((item->checkState() == Qt::Checked) != model_.Rows[static_cast<std::size_t>(row)].Shown)
            item->checkState() == Qt::Checked ? model_.btnShow_Click() : model_.btnHide_Click();
        FromModel();
    });
    for (const OrderedChoiceCommand& c : OrderedChoiceCommands())
        connect(placed.Get<QPushButton>(c.name), &QPushButton::clicked, this,
                [this, command = c.command] { Run(command); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // Set before the dialog closes, so that a later reject() cannot run Form_Unload on a
        // choice already confirmed.
        done_ = true;
        model_.btnOK_Click();
        done(QDialog::Accepted);
    });
    connect(btnCancel, &QPushButton::clicked, this, &OrderedChoiceDialog::reject);
}

void OrderedChoiceDialog::Run(void (OrderedChoiceModel::*command)())
{
    (model_.*command)();
    FromModel();
}

void OrderedChoiceDialog::FromModel()
{
    syncing_ = true;
    const auto& rows = model_.Rows;
    // Items are made anew only when the number of rows changes. A move or a tick just rewrites
    // them in place.
    if (lstColumns->count() != static_cast<int>(rows.size())) {
        lstColumns->clear();
        for (std::size_t i = 0; i < rows.size(); ++i)
            lstColumns->addItem(QString());
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        QListWidgetItem* item = lstColumns->item(static_cast<int>(i));
        item->setText(QString::fromStdString(rows[i].Name));
        item->setData(Qt::UserRole, rows[i].Id);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        item->setCheckState(rows[i].Shown ? Qt::Checked : Qt::Unchecked);
    }
    lstColumns->setCurrentRow(model_.Current);
    btnUp->setEnabled(model_.UpEnabled);
    btnDown->setEnabled(model_.DownEnabled);
    btnShow->setEnabled(model_.ShowEnabled);
    btnHide->setEnabled(model_.HideEnabled);
    syncing_ = false;
}

// Esc, Cancel and the close box all arrive here, and done_ lets Form_Unload run at most once.
void OrderedChoiceDialog::reject()
{
    if (!done_) {
        done_ = true;
        model_.Form_Unload();
    }
    QDialog::reject();
}

void OrderedChoiceDialog::closeEvent(QCloseEvent* event)
{
    reject();
    event->accept();
}

} // namespace zn
