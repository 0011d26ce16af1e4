// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/personal_places_dialog.h"

#include "ui/common/control_builder.h"
#include "ui/places/place_add_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace zn {

// Shows the user's own atlas places with the details of the selected one, and lets places be added
// or deleted. The model keeps the rows and the selection; Fill copies both into the widgets and
// must run after every change to the rows. Selecting a row goes the other way, through Select,
// which returns the detail text.
PersonalPlacesDialog::PersonalPlacesDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle("Personal Atlas Locations");
    lstPlaces = new QListWidget(this);
    lblLatLong = new QLabel(this);
    btnAdd = new QPushButton("&Add New...", this);
    btnDel = new QPushButton("&Delete", this);
    btnClose = new QPushButton("&Close", this);
    auto* buttons = CommandRow({btnAdd, btnDel}, {btnClose});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstPlaces, 1);
    layout->addWidget(lblLatLong);
    layout->addLayout(buttons);
    resize(420, 340);

    connect(lstPlaces, &QListWidget::currentRowChanged, this, [this](int row) {
        // The list reports -1 when it has no current row, and that must not reach Select.
        if (row < 0)
            return;
        lblLatLong->setText(QString::fromStdString(model_.Select(row)));
        btnDel->setEnabled(model_.DeleteEnabled());
    });
    connect(btnAdd, &QPushButton::clicked, this, [this] { btnAdd_Click(); });
    connect(btnDel, &QPushButton::clicked, this, [this] {
        model_.Delete();
        Fill();
    });
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    Fill();
}

void PersonalPlacesDialog::Fill()
{
    // Signals stay blocked while the list is rebuilt, so the details and the Delete button are set
    // by hand below.
    const QSignalBlocker block(lstPlaces);
    lstPlaces->clear();
    for (const AtlasListRow& row : model_.Rows())
        lstPlaces->addItem(QString::fromStdString(row.Text));
    if (model_.Selected() >= 0)
        lstPlaces->setCurrentRow(model_.Selected());
    lblLatLong->setText(QString::fromStdString(model_.Details()));
    btnDel->setEnabled(model_.DeleteEnabled());
}

void PersonalPlacesDialog::btnAdd_Click()
{
    model_.PrepareAdd();
    PlaceAddDialog add(this);
    add.exec();
    // The model reads its rows again before the widgets do, whichever way the add dialog was
    // closed.
    model_.Fill();
    Fill();
}

} // namespace zn
