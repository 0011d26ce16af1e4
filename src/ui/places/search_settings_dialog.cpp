// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/search_settings_dialog.h"

#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/places/place_field_boxes.h"
#include "ui/places/search_settings_controls.h"

#include <QCheckBox>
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

// Lets the user edit the search location and settings through model_. Load fills the model,
// ShowAll copies it into the controls, and ToModel brings the typed texts back before a choice is
// switched or OK is handled. The lists and the daylight saving box write their changes to the
// model at once. While ShowAll writes, showing_ keeps the handlers here from taking its changes
// for the user's. PlaceFieldBoxes looks after the place, coordinate and zone boxes and uses the
// model as its place-changed mark.
SearchSettingsDialog::SearchSettingsDialog(SearchBaseSettings& record, QWidget* parent)
    : QDialog(parent), model_(record)
{
    setObjectName("frmSearchSettings");
    setWindowTitle("Search Location and Settings");
    auto* location = new QGroupBox(" Location ", this);
    auto* grid = new QGridLayout(location);
    auto* settings = new QGridLayout;
    // The order must match the grid numbers in the control table: 0 is the location frame, 1 the
    // settings.
    const std::array<QGridLayout*, 2> grids{grid, settings};
    const PlacedControls placed =
        ControlBuilder(this).PlaceInGrids(SearchSettingsControls(), grids);
    placed.Take(optBaseSettings[0], "optBaseSettings0");
    placed.Take(optBaseSettings[1], "optBaseSettings1");
    placed.Take(Placename, "Placename")->setEditable(true);
    placed.Take(Country, "Country");
    placed.Take(Latitude, "Latitude");
    placed.Take(Longitude, "Longitude");
    placed.Take(TimezoneEntry, "TimezoneEntry");
    placed.Take(ChartDate, "ChartDate");
    placed.Take(PlaceButton, "PlaceButton");
    placed.Take(ZoneButton, "ZoneButton");
    placed.Take(chkAutoDST, "chkAutoDST");
    placed.Take(ZodiacList, "ZodiacList");
    placed.Take(House, "House");
    placed.Take(cmbCoords, "cmbCoords");
    placed.Take(btnOK, "btnOK");
    placed.Take(btnCancel, "btnCancel");
    // The tables are read from entry 1 while list positions start at 0, so zodiac 3 stands at
    // index 2. The handlers below therefore add 1 to the index and ShowAll takes 1 off.
    for (int i = 1; i <= 17; ++i)
        ZodiacList->addItem(QString::fromStdString(ZodiacNames[static_cast<size_t>(i)]), i);
    for (int i = 1; i <= 32; ++i)
        House->addItem(QString::fromStdString(HouseSystemNames[static_cast<size_t>(i)]), i);
    for (int i = 1; i <= 2; ++i)
        cmbCoords->addItem(QString::fromStdString(CoordinateSystemNames[static_cast<size_t>(i)]),
                           i);

    auto* buttons = CommandRow({}, {btnOK, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optBaseSettings[0]);
    layout->addWidget(optBaseSettings[1]);
    layout->addWidget(location);
    layout->addLayout(settings);
    layout->addLayout(buttons);

    // The null pointer stands in the place of the time box, which this window does not have.
    fields_ = new PlaceFieldBoxes({Placename, Country, Latitude, Longitude, TimezoneEntry,
                                   ChartDate, nullptr, PlaceButton, ZoneButton, btnCancel},
                                  model_, "frmSearchSettings", ", ", this);
    // The model must be loaded before anything is shown from it. The chart date is written only
    // here, as ShowAll leaves that box out.
    model_.Load();
    ChartDate->setText(QString::fromStdString(model_.ChartDate));
    fields_->FillPlaceCombo();
    ShowAll();

    for (int k = 0; k < 2; ++k)
        connect(optBaseSettings[k], &QRadioButton::toggled, this, [this, k](bool on) {
            // Switching the choice toggles both buttons; only the one turned on acts.
            if (!on || showing_)
                return;
            // The typed texts go into the model first, because ShowAll rewrites the boxes from it
            // and would otherwise bring back older ones.
            ToModel();
            model_.ChooseOption(k);
            ShowAll();
        });
    connect(ZodiacList, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!showing_)
            model_.SetZodiac(i + 1);
    });
    connect(House, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!showing_)
            model_.SetHouseSystem(i + 1);
    });
    connect(cmbCoords, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!showing_)
            model_.SetCoords(i + 1);
    });
    connect(chkAutoDST, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_)
            model_.SetAutoDST(on);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SearchSettingsDialog::ShowAll()
{
    // Setting the controls fires their change signals. Without the flag, checking a choice would
    // run ToModel while the boxes still hold their former texts, and these would overwrite the
    // model's.
    showing_ = true;
    optBaseSettings[model_.Option()]->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        QFont f = optBaseSettings[k]->font();
        f.setBold(k == model_.Option());
        optBaseSettings[k]->setFont(f);
    }
    const SearchBaseSettings& c = model_.Copy();
    // A stored number of 0 would give index -1, which leaves the list with nothing selected.
    ZodiacList->setCurrentIndex(c.zodiac - 1);
    House->setCurrentIndex(c.houseSystem - 1);
    cmbCoords->setCurrentIndex(c.coords - 1);
    Placename->setEditText(QString::fromStdString(model_.Placename));
    Country->setText(QString::fromStdString(model_.Country));
    TimezoneEntry->setText(QString::fromStdString(model_.TimezoneEntry));
    Latitude->setText(ShownNumber(model_.Latitude));
    Longitude->setText(ShownNumber(model_.Longitude));
    chkAutoDST->setChecked(model_.AutoDST());
    // The enabled state depends on the choice held by the model, so it is set anew each time the
    // model is shown.
    SetEnabledState();
    showing_ = false;
}

void SearchSettingsDialog::SetEnabledState()
{
    const bool on = model_.FieldsEnabled();
    // The two choices are not in this list: if they were disabled too, there would be no way back
    // from the state that locks the fields.
    for (QWidget* w :
         std::initializer_list<QWidget*>{House, ZodiacList, cmbCoords, PlaceButton, Placename,
                                         Country, ZoneButton, TimezoneEntry, Latitude, Longitude})
        w->setEnabled(on);
}

void SearchSettingsDialog::ToModel()
{
    model_.Placename = Placename->currentText().toStdString();
    model_.Country = Country->text().toStdString();
    model_.TimezoneEntry = TimezoneEntry->text().toStdString();
    // The coordinates were shown through ShownNumber, so they are turned back here; the other
    // texts pass unchanged.
    model_.Latitude = ProgramNumberText(Latitude->text());
    model_.Longitude = ProgramNumberText(Longitude->text());
}

void SearchSettingsDialog::btnOK_Click()
{
    // OK takes no arguments and works on the model alone, so the boxes have to be copied into it
    // first.
    ToModel();
    // An empty result closes the dialog; any other is the object name of the box to correct. Only
    // line edits are searched, so a name that belongs to another kind of control moves no focus
    // and the dialog just stays open.
    const std::string focus = model_.OK();
    if (focus.empty()) {
        accept();
        return;
    }
    if (auto* box = findChild<QLineEdit*>(QString::fromStdString(focus)))
        box->setFocus();
}

} // namespace zn
