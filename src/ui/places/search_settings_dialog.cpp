#include "ui/places/search_settings_dialog.h"

#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "data/places/place_lists.h"
#include "data/places/place_lookup.h"
#include "ui/common/place_settings.h"
#include "ui/places/acs_data_dialog.h"
#include "ui/places/atlas_hand_back.h"
#include "ui/places/place_db_dialog.h"
#include "ui/places/place_fields_model.h"
#include "ui/places/time_zones_dialog.h"
#include "ui/places/time_zones_model.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace zn {

SearchSettingsDialog::SearchSettingsDialog(SearchBaseSettings& record, QWidget* parent)
    : QDialog(parent), model_(record)
{
    setObjectName("frmSearchSettings");
    setWindowTitle("Search Location and Settings");
    optBaseSettings[0] = new QRadioButton("Use default location and settings", this);
    optBaseSettings[1] = new QRadioButton("Specify my own location and settings", this);
    auto line = [this](const char* name) {
        auto* b = new QLineEdit(this);
        b->setObjectName(name);
        b->installEventFilter(this);
        return b;
    };
    Placename = new QComboBox(this);
    Placename->setObjectName("Placename");
    Placename->setEditable(true);
    Placename->installEventFilter(this);
    Country = line("Country");
    Latitude = line("Latitude");
    Longitude = line("Longitude");
    TimezoneEntry = line("TimezoneEntry");
    ChartDate = new QLineEdit(this);
    ChartDate->setObjectName("ChartDate");
    ChartDate->hide();
    PlaceButton = new QPushButton("&Place...", this);
    ZoneButton = new QPushButton("&Zone...", this);
    chkAutoDST = new QCheckBox("Auto DST", this);
    chkAutoDST->setToolTip("Automatically adjust timezone for daylight savings");
    ZodiacList = new QComboBox(this);
    House = new QComboBox(this);
    cmbCoords = new QComboBox(this);
    for (int i = 1; i <= 17; ++i)
        ZodiacList->addItem(QString::fromStdString(ZodiacNames[static_cast<size_t>(i)]), i);
    for (int i = 1; i <= 32; ++i)
        House->addItem(QString::fromStdString(HouseSystemNames[static_cast<size_t>(i)]), i);
    for (int i = 1; i <= 2; ++i)
        cmbCoords->addItem(QString::fromStdString(CoordinateSystemNames[static_cast<size_t>(i)]),
                           i);
    btnOK = new QPushButton("&OK", this);
    btnCancel = new QPushButton("&Cancel", this);

    auto* location = new QGroupBox(" Location ", this);
    auto* grid = new QGridLayout(location);
    grid->addWidget(Placename, 0, 0, 1, 2);
    grid->addWidget(PlaceButton, 0, 2);
    grid->addWidget(new QLabel("Country", this), 1, 0);
    grid->addWidget(Country, 1, 1, 1, 2);
    grid->addWidget(new QLabel("Latitude", this), 2, 0);
    grid->addWidget(Latitude, 2, 1);
    grid->addWidget(new QLabel("Longitude", this), 3, 0);
    grid->addWidget(Longitude, 3, 1);
    grid->addWidget(TimezoneEntry, 4, 0, 1, 2);
    grid->addWidget(ZoneButton, 4, 2);
    grid->addWidget(chkAutoDST, 5, 0, 1, 3);
    auto* settings = new QGridLayout;
    settings->addWidget(new QLabel("Zodiac", this), 0, 0);
    settings->addWidget(ZodiacList, 0, 1);
    settings->addWidget(new QLabel("House System", this), 1, 0);
    settings->addWidget(House, 1, 1);
    settings->addWidget(new QLabel("Coordinate System", this), 2, 0);
    settings->addWidget(cmbCoords, 2, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(optBaseSettings[0]);
    layout->addWidget(optBaseSettings[1]);
    layout->addWidget(location);
    layout->addLayout(settings);
    layout->addLayout(buttons);

    model_.Load();
    ChartDate->setText(QString::fromStdString(model_.ChartDate));
    for (const std::string& item : PlaceComboItems())
        Placename->addItem(QString::fromStdString(item));
    ShowAll();

    for (int k = 0; k < 2; ++k)
        connect(optBaseSettings[k], &QRadioButton::toggled, this, [this, k](bool on) {
            if (!on || showing_)
                return;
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
    connect(Country, &QLineEdit::textEdited, this, [this] { model_.MarkPlaceChanged(); });
    connect(Placename, &QComboBox::editTextChanged, this, [this] {
        if (!showing_)
            model_.MarkPlaceChanged();
    });
    connect(Placename, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ChoosePlaceListEntry(index); });
    connect(PlaceButton, &QPushButton::clicked, this, [this] {
        LookupCallerName = "frmSearchSettings";
        ShowPlacePicker(this, [this] {
            AcsDataDialog& atlas = SharedAcsDataDialog();
            atlas.Model().Place = TrimBlanks(Placename->currentText().toStdString()) + ", " +
                                  TrimBlanks(Country->text().toStdString());
            atlas.Model().LDate = ChartDate->text().toStdString();
            atlas.Model().LTime = "0:00 AM";
            atlas.FromModel();
            atlas.ShowFor(this);
        });
    });
    connect(ZoneButton, &QPushButton::clicked, this, [this] {
        ZonePickerZone = TrimBlanks(TimezoneEntry->text().toStdString()).substr(0, 4);
        TimeZonesDialog picker(this);
        picker.ShowFor(this);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOK_Click(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void SearchSettingsDialog::ShowAll()
{
    showing_ = true;
    optBaseSettings[model_.Option()]->setChecked(true);
    for (int k = 0; k < 2; ++k) {
        QFont f = optBaseSettings[k]->font();
        f.setBold(k == model_.Option());
        optBaseSettings[k]->setFont(f);
    }
    const SearchBaseSettings& c = model_.Copy();
    ZodiacList->setCurrentIndex(c.zodiac - 1);
    House->setCurrentIndex(c.houseSystem - 1);
    cmbCoords->setCurrentIndex(c.coords - 1);
    Placename->setEditText(QString::fromStdString(model_.Placename));
    Country->setText(QString::fromStdString(model_.Country));
    TimezoneEntry->setText(QString::fromStdString(model_.TimezoneEntry));
    Latitude->setText(QString::fromStdString(model_.Latitude));
    Longitude->setText(QString::fromStdString(model_.Longitude));
    chkAutoDST->setChecked(model_.AutoDST());
    SetEnabledState();
    showing_ = false;
}

void SearchSettingsDialog::SetEnabledState()
{
    const bool on = model_.FieldsEnabled();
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
    model_.Latitude = Latitude->text().toStdString();
    model_.Longitude = Longitude->text().toStdString();
}

void SearchSettingsDialog::btnOK_Click()
{
    ToModel();
    const std::string focus = model_.OK();
    if (focus.empty()) {
        accept();
        return;
    }
    if (auto* box = findChild<QLineEdit*>(QString::fromStdString(focus)))
        box->setFocus();
}

void SearchSettingsDialog::ChoosePlaceListEntry(int index)
{
    std::string place, country;
    const DateTimeRecord when =
        ReadEntryPlaceAndDate({"", "", ChartDate->text().toStdString(), "0:00"}, place, country);
    const PlaceListChoice choice = ApplyPlaceListEntry(index, when, PlaceLookupOptionsNow());
    if (!choice.chosen)
        return;
    Country->setText(QString::fromStdString(choice.fields.Country));
    TimezoneEntry->setText(QString::fromStdString(choice.fields.TimezoneEntry));
    Latitude->setText(QString::fromStdString(choice.fields.Latitude));
    Longitude->setText(QString::fromStdString(choice.fields.Longitude));
    // The chosen entry is the place: leaving the box must not look it up again.
    model_.ClearPlaceChanged();
}

bool SearchSettingsDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            box->selectAll();
    } else if (event->type() == QEvent::KeyPress && watched != Placename) {
        // Enter in a field checks and rewrites it as leaving it would, and
        // does not press OK.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            LeaveField(watched, nullptr);
            return true;
        }
    } else if (event->type() == QEvent::FocusOut && isVisible()) {
        LeaveField(watched, QApplication::focusWidget());
    }
    return QDialog::eventFilter(watched, event);
}

void SearchSettingsDialog::LeaveField(QObject* watched, QWidget* to)
{
    const std::string toName = to ? to->objectName().toStdString() : std::string();
    if (watched == Latitude && !SkipsFieldCheck(PlaceFieldKind::Latitude, toName)) {
        std::string text = Latitude->text().toStdString();
        if (LeaveLatitudeField(text))
            Latitude->setText(QString::fromStdString(text));
    } else if (watched == Longitude && !SkipsFieldCheck(PlaceFieldKind::Longitude, toName)) {
        std::string text = Longitude->text().toStdString();
        if (LeaveLongitudeField(text))
            Longitude->setText(QString::fromStdString(text));
    } else if (watched == TimezoneEntry && !SkipsFieldCheck(PlaceFieldKind::Zone, toName)) {
        const ZoneFieldResult r =
            LeaveZoneField({TimezoneEntry->text().toStdString(), Longitude->text().toStdString(),
                            ChartDate->text().toStdString(), "0:00"},
                           ZoneFieldStyle::Dialog);
        TimezoneEntry->setText(QString::fromStdString(r.text));
    } else if ((watched == Placename || watched == Country) && model_.PlaceChanged() &&
               to != Placename && to != Country && toName != "Cancel" && to != btnCancel &&
               to != PlaceButton) {
        PlaceFields fields;
        PlaceFormTexts form{Placename->currentText().toStdString(), Country->text().toStdString(),
                            ChartDate->text().toStdString(), "0:00"};
        if (LookupPlaceOnForm(form, fields, PlaceLookupOptionsNow())) {
            Country->setText(QString::fromStdString(fields.Country));
            TimezoneEntry->setText(QString::fromStdString(fields.TimezoneEntry));
            Latitude->setText(QString::fromStdString(fields.Latitude));
            Longitude->setText(QString::fromStdString(fields.Longitude));
        }
        model_.ClearPlaceChanged();
    }
}

} // namespace zn
