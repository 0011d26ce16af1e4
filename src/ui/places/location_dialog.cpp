// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/location_dialog.h"

#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/places/location_controls.h"
#include "ui/places/place_field_boxes.h"

#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <array>

namespace zn {

// Lets the user give one of the five animation wheels a new place. The boxes and the model hold
// the same fields: ToModel reads the boxes into the model, and ShowFields writes the model back.
// Each choice runs ToModel, then a model rule, then ShowFields; without the first step typed text
// would be overwritten with older values. The showing_ flag is set while code changes the widgets,
// so that the radio button handlers ignore those changes. Store and reject end a showing, and the
// fields remain for the next one.
LocationDialog::LocationDialog(AnimationWheels& wheels, QWidget* parent)
    : QDialog(parent), model_(wheels)
{
    setObjectName("frmLocation");
    setWindowTitle("Change Location");
    auto* apply = new QGroupBox("Apply to:", this);
    auto* applyLayout = new QHBoxLayout(apply);
    for (int i = 0; i < 5; ++i) {
        rbWheel[i] = new QRadioButton(QString("Wheel %1").arg(i + 1), apply);
        applyLayout->addWidget(rbWheel[i]);
    }
    auto* location = new QGroupBox(" Location ", this);
    auto* grid = new QGridLayout(location);
    // One grid serves the whole table; the controls marked as placed by the window are left out of
    // it, and the three commands go into the button row below.
    const std::array<QGridLayout*, 1> grids{grid};
    const PlacedControls placed = ControlBuilder(this).PlaceInGrids(LocationControls(), grids);
    placed.Take(OptionNatal, "OptionNatal");
    placed.Take(OptionReloc, "OptionReloc");
    // The name box has to be editable, since ShowFields sets its text directly and any name may be
    // typed.
    placed.Take(Placename, "Placename")->setEditable(true);
    placed.Take(Country, "Country");
    placed.Take(Latitude, "Latitude");
    placed.Take(Longitude, "Longitude");
    placed.Take(TimezoneEntry, "TimezoneEntry");
    placed.Take(ChartDate, "ChartDate");
    placed.Take(ChartTime, "ChartTime");
    placed.Take(PlaceButton, "PlaceButton");
    placed.Take(ZoneButton, "ZoneButton");
    placed.Take(btnApply, "btnApply");
    placed.Take(btnOK, "btnOK");
    placed.Take(btnCancel, "btnCancel");
    auto* buttons = CommandRow({}, {btnApply, btnOK, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(apply);
    layout->addWidget(location);
    layout->addLayout(buttons);

    fields_ = new PlaceFieldBoxes({Placename, Country, Latitude, Longitude, TimezoneEntry,
                                   ChartDate, ChartTime, PlaceButton, ZoneButton, btnCancel},
                                  model_, "frmLocation", ",", this);
    // Load selects the natal place in the model, so the matching button is checked and the boxes
    // are filled before the handlers are connected.
    model_.Load();
    showing_ = true;
    OptionNatal->setChecked(true);
    showing_ = false;
    ShowFields();

    for (int i = 0; i < 5; ++i)
        connect(rbWheel[i], &QRadioButton::toggled, this, [this, i](bool on) {
            if (!on || showing_)
                return;
            ToModel(); // the typed place stays
            model_.ChooseWheel(i + 1);
            ShowFields();
        });
    connect(OptionNatal, &QRadioButton::toggled, this, [this](bool on) {
        if (showing_)
            return;
        // Natal replaces the place only while the animation window is visible. Otherwise
        // ShowFields writes back what was just read, and the typed text survives.
        ToModel();
        model_.Natal(on);
        ShowFields();
    });
    connect(OptionReloc, &QRadioButton::toggled, this, [this](bool on) {
        // Being switched off is ignored here; otherwise a change to Natal would also load the
        // place of wheel 1.
        if (showing_ || !on)
            return;
        ToModel();
        model_.Reloc(on);
        ShowFields();
    });
    connect(btnApply, &QPushButton::clicked, this, [this] { Store(true); });
    connect(btnOK, &QPushButton::clicked, this, [this] { Store(false); });
    connect(btnCancel, &QPushButton::clicked, this, [this] { reject(); });
}

void LocationDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The boxes may have changed since the model last read them. Activate sets only the chosen
    // wheel with its date and time, so the place read here is shown again below.
    ToModel();
    model_.Activate();
    showing_ = true;
    for (int i = 0; i < 5; ++i) {
        rbWheel[i]->setEnabled(model_.WheelEnabled(i + 1));
        rbWheel[i]->setChecked(model_.ChosenWheel() == i + 1);
    }
    fields_->FillPlaceCombo();
    showing_ = false;
    // Filling the drop-down list can alter the text of an editable combo box, so the model's place
    // name is written after it.
    ShowFields();
}

void LocationDialog::ShowFields()
{
    showing_ = true;
    Placename->setEditText(QString::fromStdString(model_.Placename));
    Country->setText(QString::fromStdString(model_.Country));
    TimezoneEntry->setText(QString::fromStdString(model_.TimezoneEntry));
    // Coordinates pass through ShownNumber here and back through ProgramNumberText in ToModel; the
    // two calls must stay paired.
    Latitude->setText(ShownNumber(model_.Latitude));
    Longitude->setText(ShownNumber(model_.Longitude));
    ChartDate->setText(QString::fromStdString(model_.ChartDate));
    ChartTime->setText(QString::fromStdString(model_.ChartTime));
    QFont natal = OptionNatal->font();
    natal.setBold(model_.NatalBold());
    OptionNatal->setFont(natal);
    QFont reloc = OptionReloc->font();
    reloc.setBold(!model_.NatalBold());
    OptionReloc->setFont(reloc);
    showing_ = false;
}

// The date and time are not read back: they belong to the chosen wheel and go only from the model
// to the boxes.
void LocationDialog::ToModel()
{
    model_.Placename = Placename->currentText().toStdString();
    model_.Country = Country->text().toStdString();
    model_.TimezoneEntry = TimezoneEntry->text().toStdString();
    model_.Latitude = ProgramNumberText(Latitude->text());
    model_.Longitude = ProgramNumberText(Longitude->text());
}

void LocationDialog::Store(bool again)
{
    // The model must have the latest typed text before Apply copies its fields to the wheel.
    ToModel();
    model_.Apply(again);
    hide();
    setResult(QDialog::Accepted);
    QDialog::done(QDialog::Accepted);
}

// Escape and the close box also arrive here through QDialog, so each of these ways out clears the
// apply-again flag.
void LocationDialog::reject()
{
    model_.Cancel();
    QDialog::reject();
}

} // namespace zn
