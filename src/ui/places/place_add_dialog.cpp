// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/place_add_dialog.h"

#include "ui/common/control_builder.h"
#include "ui/common/locale_numbers.h"
#include "ui/places/place_add_controls.h"
#include "ui/places/time_zones_dialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QVBoxLayout>

#include <array>

namespace zn {

// Runs the add-place window over a PlaceAddModel that holds the texts and the entry. Leaving a box
// or picking a zone option copies the boxes into the model with ToModel, calls one model method
// and shows the result with FromModel. The event filter turns focus changes and Return into calls
// of Leave. The model starts from PlaceAddTemplate, so that global must be set before the dialog
// is constructed.
PlaceAddDialog::PlaceAddDialog(QWidget* parent) : QDialog(parent)
{
    setObjectName("frmPlaceAdd");
    setWindowTitle("Add Personal Atlas Location");
    // The model's constructor already searches for the nearest atlas place, so the wait cursor has
    // to surround it.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_ = std::make_unique<PlaceAddModel>();
    QApplication::restoreOverrideCursor();

    auto* location = new QGroupBox(" Location to Add ", this);
    auto* zone = new QGroupBox(" Timezone && DST Changes ", this);
    const std::array<QGridLayout*, 2> grids{new QGridLayout(location), new QGridLayout(zone)};
    const PlacedControls placed = ControlBuilder(this).PlaceInGrids(PlaceAddControls(), grids);
    Placename = placed.At<QLineEdit>(pacPlacename);
    Country = placed.At<QLineEdit>(pacCountry);
    Latitude = placed.At<QLineEdit>(pacLatitude);
    Longitude = placed.At<QLineEdit>(pacLongitude);
    PlacenameTZ = placed.At<QLineEdit>(pacPlacenameTZ);
    TimezoneEntry = placed.At<QLineEdit>(pacTimezoneEntry);
    btnZone = placed.At<QPushButton>(pacZone);
    btnOK = placed.At<QPushButton>(pacAdd);
    btnCancel = placed.At<QPushButton>(pacCancel);
    for (int i = 0; i < 3; ++i) {
        optTZ[i] = placed.At<QRadioButton>(pacFirstZoneChoice + i);
        // clicked is emitted for the user's choice but not for setChecked, so checking the first
        // option below starts no second search.
        connect(optTZ[i], &QRadioButton::clicked, this, [this, i] { optTZ_Click(i); });
    }

    auto* buttons = CommandRow({}, {btnOK, btnCancel});
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(location);
    layout->addWidget(zone);
    layout->addLayout(buttons);

    for (QLineEdit* box : {Placename, Country, Latitude, Longitude, PlacenameTZ, TimezoneEntry})
        box->installEventFilter(this);
    connect(btnZone, &QPushButton::clicked, this, [this] {
        // Set before the picker is constructed, with at most four characters: "UT +0:00" gives "UT
        // +".
        ZonePickerZone = TimezoneEntry->text().trimmed().left(4).toStdString();
        TimeZonesDialog picker(this);
        picker.ShowFor(this);
    });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        // ToModel comes first because Add reads a fixed zone from the model's text.
        ToModel();
        model_->Add();
        accept();
    });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    optTZ[0]->setChecked(true);
    FromModel();
}

void PlaceAddDialog::ToModel()
{
    PlaceAddModel& m = *model_;
    m.Placename = Placename->text().toStdString();
    m.Country = Country->text().toStdString();
    // The coordinates pass through ProgramNumberText here and through ShownNumber in FromModel;
    // the other texts are copied as they are. A further numeric box would need both calls.
    m.Latitude = ProgramNumberText(Latitude->text());
    m.Longitude = ProgramNumberText(Longitude->text());
    m.PlacenameTZ = PlacenameTZ->text().toStdString();
    m.TimezoneEntry = TimezoneEntry->text().toStdString();
}

void PlaceAddDialog::FromModel()
{
    const PlaceAddModel& m = *model_;
    Placename->setText(QString::fromStdString(m.Placename));
    Country->setText(QString::fromStdString(m.Country));
    Latitude->setText(ShownNumber(m.Latitude));
    Longitude->setText(ShownNumber(m.Longitude));
    PlacenameTZ->setText(QString::fromStdString(m.PlacenameTZ));
    TimezoneEntry->setText(QString::fromStdString(m.TimezoneEntry));
    PlacenameTZ->setEnabled(m.PlacenameTZEnabled());
    TimezoneEntry->setEnabled(m.TimezoneEntryEnabled());
    btnZone->setEnabled(m.ZoneButtonEnabled());
    for (int i = 0; i < 3; ++i) {
        QFont font = optTZ[i]->font();
        // The font is set on all three buttons so that the option chosen before loses its bold
        // type.
        font.setBold(i == m.Option());
        optTZ[i]->setFont(font);
    }
}

void PlaceAddDialog::optTZ_Click(int index)
{
    // The typed texts must be in the model before the option changes, since options 1 and 2 read
    // PlacenameTZ and TimezoneEntry and FromModel then rewrites the boxes.
    ToModel();
    QApplication::setOverrideCursor(Qt::WaitCursor);
    model_->ChooseOption(index);
    QApplication::restoreOverrideCursor();
    FromModel();
}

// Passes a box to its model method, with all boxes copied in before and shown again after. One box
// can change others: a new latitude under option 0 also renews the zone texts.
void PlaceAddDialog::Leave(QLineEdit* box)
{
    ToModel();
    bool good = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (box == Placename)
        model_->LeavePlacename();
    else if (box == Country)
        model_->LeaveCountry();
    else if (box == Latitude)
        good = model_->LeaveLatitude();
    else if (box == Longitude)
        good = model_->LeaveLongitude();
    else if (box == PlacenameTZ)
        model_->LeavePlacenameTZ();
    else if (box == TimezoneEntry)
        good = model_->LeaveTimezoneEntry();
    QApplication::restoreOverrideCursor();
    FromModel();
    if (!good)
        QTimer::singleShot(0, box, [box] { box->setFocus(); });
}

bool PlaceAddDialog::eventFilter(QObject* watched, QEvent* event)
{
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QDialog::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn) {
        // Deferred because a mouse press that gives the focus goes on to place the cursor, which
        // would undo a selection made now.
        QTimer::singleShot(0, box, &QLineEdit::selectAll);
    } else if (event->type() == QEvent::FocusOut) {
        Leave(box);
    } else if (event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return && box != PlacenameTZ) {
        // Returning true keeps Return from reaching the dialog, where it could press a default
        // button. PlacenameTZ is excepted, so its Return goes on.
        Leave(box);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace zn
