// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/acs_place_dialog.h"

#include "ui/common/control_builder.h"
#include "ui/places/tabbed_list.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zn {

// Puts the chooser's model on screen: the widgets forward each action to the model, which holds
// the selection and records the outcome. Rows enter the list in the model's order, so a list row
// number is also a model row number. The model is kept by reference and must outlive the dialog. A
// second, simpler dialog shows zone lines and has no model.
AcsPlaceDialog::AcsPlaceDialog(AcsPlaceModel& model, int topRow, QWidget* parent)
    : QDialog(parent), model_(model)
{
    setWindowTitle(QString::fromStdString(model.Caption()));
    lstPlaces = new TabbedList(this);
    lstPlaces->SetListTabStops(AcsPlaceModel::TabStops);
    for (const AtlasListRow& row : model.Rows())
        lstPlaces->AddRow(row.Text, row.ItemData);
    lblLatLong = new QLabel(this);
    lblLatLong->setMinimumHeight(2 * fontMetrics().height() + 4);
    btnOK = new QPushButton("&Select", this);
    btnCancel = new QPushButton("&Cancel", this);
    btnState = new QPushButton("Change S&tate...", this);
    btnState->setVisible(model.StateButtonVisible());
    btnOK->setDefault(true);

    auto* buttons = CommandRow({btnState}, {btnOK, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstPlaces, 1);
    layout->addWidget(lblLatLong);
    layout->addLayout(buttons);
    resize(460, 380);

    // The signals are connected further down, so this selection does not reach lstPlaces_Click and
    // the label is filled here.
    if (model.Selected() >= 0) {
        lstPlaces->SetCurrentRow(model.Selected());
        lblLatLong->setText(QString::fromStdString(model.Highlight(model.Selected())));
    }
    if (topRow > 0)
        lstPlaces->SetTopRow(topRow);

    connect(lstPlaces, &QTreeWidget::itemClicked, this, [this] { lstPlaces_Click(); });
    // Catches moves by keyboard; a mouse click may run the handler twice, and Highlight gives the
    // same text for the same row.
    connect(lstPlaces, &QTreeWidget::currentItemChanged, this, [this] { lstPlaces_Click(); });
    connect(lstPlaces, &QTreeWidget::itemDoubleClicked, this, [this] { btnOK_Click(); });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    // Goes through the override below, as Escape does in Qt, so the model's Cancel runs.
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
    connect(btnState, &QPushButton::clicked, this, [this] { btnState_Click(); });
}

void AcsPlaceDialog::lstPlaces_Click()
{
    const int row = lstPlaces->CurrentRow();
    if (row < 0)
        return;
    lblLatLong->setText(QString::fromStdString(model_.Highlight(row)));
}

void AcsPlaceDialog::btnOK_Click()
{
    // With no row highlighted this records 0, and the dialog is still accepted.
    model_.Choose();
    accept();
}

void AcsPlaceDialog::btnState_Click()
{
    model_.ChangeState();
    // The base version is enough, since ChangeState has already cleared the choice.
    QDialog::reject();
}

void AcsPlaceDialog::reject()
{
    model_.Cancel();
    QDialog::reject();
}

AcsZonesDialog::AcsZonesDialog(const std::vector<std::string>& lines, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Time Zone Table");
    lstZones = new TabbedList(this);
    lstZones->SetListTabStops(AtlasZoneTableTabStops);
    for (const std::string& line : lines)
        lstZones->AddRow(line, 0);
    btnOK = new QPushButton("&OK", this);
    btnOK->setDefault(true);
    auto* buttons = CommandRow({}, {btnOK});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(lstZones, 1);
    layout->addLayout(buttons);
    resize(400, 420);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace zn
