// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/places/place_field_boxes.h"

#include "core/text/trim.h"
#include "data/places/place_lists.h"
#include "data/places/place_lookup.h"
#include "ui/common/locale_numbers.h"
#include "ui/common/place_settings.h"
#include "ui/places/acs_data_dialog.h"
#include "ui/places/atlas_hand_back.h"
#include "ui/places/field_focus.h"
#include "ui/places/place_db_dialog.h"
#include "ui/places/time_zones_dialog.h"
#include "ui/places/time_zones_model.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace zn {

// Runs the place boxes of an entry window: it checks and rewrites a box when it is left or Enter
// is pressed in it, and looks a typed place up once the focus has left both name and country. Key
// and focus events of the five boxes pass through eventFilter to LeaveField, which picks the check
// by box. Typing sets the shared change mark; a look-up or a choice from the list clears it, so
// that one typed place is looked up once. The boxes are used by pointer and must outlive this
// object.
PlaceFieldBoxes::PlaceFieldBoxes(const Boxes& boxes, PlaceChangeMark& mark, std::string caller,
                                 std::string atlasSeparator, QObject* parent)
    : QObject(parent), b_(boxes), mark_(mark), caller_(std::move(caller)),
      atlasSeparator_(std::move(atlasSeparator))
{
    b_.Placename->installEventFilter(this);
    for (QLineEdit* box : {b_.Country, b_.Latitude, b_.Longitude, b_.TimezoneEntry})
        box->installEventFilter(this);
    // Only typing marks the place as changed: what the program writes into
    // the boxes (the stored place, a picker's choice) is no new place.
    connect(b_.Placename->lineEdit(), &QLineEdit::textEdited, this,
            [this] { mark_.MarkPlaceChanged(); });
    connect(b_.Country, &QLineEdit::textEdited, this, [this] { mark_.MarkPlaceChanged(); });
    connect(b_.Placename, qOverload<int>(&QComboBox::activated), this,
            [this](int index) { ChoosePlaceListEntry(index); });
    connect(b_.PlaceButton, &QPushButton::clicked, this, [this] { ShowPlacePickerFor(); });
    connect(b_.ZoneButton, &QPushButton::clicked, this, [this] {
        // The first four characters of the zone box are passed through this shared variable, so it
        // is set before the dialog is built.
        ZonePickerZone = TrimBlanks(b_.TimezoneEntry->text().toStdString()).substr(0, 4);
        TimeZonesDialog picker(b_.TimezoneEntry->window());
        picker.ShowFor(b_.TimezoneEntry->window());
    });
}

std::string PlaceFieldBoxes::ChartTimeText() const
{
    // A window without a time box counts as midnight.
    return b_.ChartTime ? b_.ChartTime->text().toStdString() : std::string("0:00");
}

// The three buttons are known by pointer, so their roles do not depend on the object names the
// window gave them. No widget gives an empty role, which is what Enter in a box leads to.
std::string PlaceFieldBoxes::RoleOf(const QWidget* to) const
{
    if (!to)
        return {};
    if (to == b_.CancelButton)
        return "CancelButton";
    if (to == b_.PlaceButton)
        return "PlaceButton";
    if (to == b_.ZoneButton)
        return "ZoneButton";
    return to->objectName().toStdString();
}

void PlaceFieldBoxes::FillPlaceCombo()
{
    // Clearing the list would also lose what stands in the edit line, so the text is kept and put
    // back. Signals of the combo box are blocked meanwhile, so its listeners do not take the
    // refill for a choice.
    const QString typed = b_.Placename->currentText();
    const QSignalBlocker block(b_.Placename);
    b_.Placename->clear();
    for (const std::string& item : PlaceComboItems())
        b_.Placename->addItem(QString::fromStdString(item));
    b_.Placename->setEditText(typed);
}

void PlaceFieldBoxes::FocusBack(QLineEdit* box)
{
    // Moving the focus sends a focus-out event to the box that has just received it. The flag
    // makes eventFilter ignore that event; otherwise two boxes with unreadable text could pull the
    // focus back and forth.
    refocusing_ = true;
    box->setFocus();
    refocusing_ = false;
}

void PlaceFieldBoxes::LeaveField(QObject* box, QWidget* to)
{
    const std::string role = RoleOf(to);
    if (box == b_.Latitude && !SkipsFieldCheck(PlaceFieldKind::Latitude, role)) {
        std::string text = ProgramNumberText(b_.Latitude->text());
        if (LeaveLatitudeField(text))
            b_.Latitude->setText(ShownNumber(text));
        else
            FocusBack(b_.Latitude);
    } else if (box == b_.Longitude && !SkipsFieldCheck(PlaceFieldKind::Longitude, role)) {
        std::string text = ProgramNumberText(b_.Longitude->text());
        if (!LeaveLongitudeField(text)) {
            FocusBack(b_.Longitude);
            // Leaves before the zone is touched, so a local mean time is never worked out from a
            // longitude that was refused.
            return;
        }
        b_.Longitude->setText(ShownNumber(text));
        // A local mean time zone follows the new longitude.
        if (ZoneFollowsLongitude(b_.TimezoneEntry->text().toStdString(), ZoneFieldStyle::Dialog))
            LeaveField(b_.TimezoneEntry, nullptr);
    } else if (box == b_.TimezoneEntry && !SkipsFieldCheck(PlaceFieldKind::Zone, role)) {
        // A zone that does not read is rewritten from what the parser gave;
        // the focus stays where it went.
        const ZoneFieldResult r = LeaveZoneField(
            {b_.TimezoneEntry->text().toStdString(), ProgramNumberText(b_.Longitude->text()),
             b_.ChartDate->text().toStdString(), ChartTimeText()},
            ZoneFieldStyle::Dialog);
        b_.TimezoneEntry->setText(QString::fromStdString(r.text));
    } else if ((box == b_.Placename || box == b_.Country) && mark_.PlaceChanged() &&
               to != b_.Placename && to != b_.Country && to != b_.CancelButton &&
               to != b_.PlaceButton) {
        // Going from name to country or back does not get here, so both can be typed before the
        // look-up. With no name the mark stays set, and the look-up happens on a later leave once
        // there is one.
        if (TrimBlanks(b_.Placename->currentText().toStdString()).empty())
            return;
        PlaceFields fields;
        const PlaceFormTexts form{b_.Placename->currentText().toStdString(),
                                  b_.Country->text().toStdString(),
                                  b_.ChartDate->text().toStdString(), ChartTimeText()};
        found_ = LookupPlaceOnForm(form, fields, PlaceLookupOptionsNow());
        if (found_) {
            // The list is filled again before the name is set, because the look-up may have
            // changed the entries it shows.
            FillPlaceCombo();
            b_.Placename->setEditText(QString::fromStdString(fields.Placename));
            b_.Country->setText(QString::fromStdString(fields.Country));
            b_.TimezoneEntry->setText(QString::fromStdString(fields.TimezoneEntry));
            b_.Latitude->setText(ShownNumber(fields.Latitude));
            b_.Longitude->setText(ShownNumber(fields.Longitude));
        }
        // Cleared when nothing was found too: the boxes stay as typed, and the same text is not
        // looked up again until the user edits it.
        mark_.ClearPlaceChanged();
    }
}

void PlaceFieldBoxes::ChoosePlaceListEntry(int index)
{
    std::string place, country;
    // Only the date and time are wanted here, for the entry's zone at that moment, so the two
    // place texts go in empty.
    const DateTimeRecord when = ReadEntryPlaceAndDate(
        {"", "", b_.ChartDate->text().toStdString(), ChartTimeText()}, place, country);
    const PlaceListChoice choice = ApplyPlaceListEntry(index, when, PlaceLookupOptionsNow());
    if (!choice.chosen)
        return;
    // The name is not set, as the combo box itself puts the chosen item into its edit line.
    b_.Country->setText(QString::fromStdString(choice.fields.Country));
    b_.TimezoneEntry->setText(QString::fromStdString(choice.fields.TimezoneEntry));
    b_.Latitude->setText(ShownNumber(choice.fields.Latitude));
    b_.Longitude->setText(ShownNumber(choice.fields.Longitude));
    // The chosen entry is the place: leaving the box must not look it up
    // again.
    mark_.ClearPlaceChanged();
}

void PlaceFieldBoxes::ShowPlacePickerFor()
{
    QWidget* window = b_.Placename->window();
    LookupCallerName = caller_;
    // The function runs only if the atlas is the picker in use. It hands over the name and country
    // joined by the window's own separator, with the date and time, and FromModel must follow
    // these assignments to bring them into the dialog.
    ShowPlacePicker(window, [this, window] {
        AcsDataDialog& atlas = SharedAcsDataDialog();
        atlas.Model().Place = TrimBlanks(b_.Placename->currentText().toStdString()) +
                              atlasSeparator_ + TrimBlanks(b_.Country->text().toStdString());
        atlas.Model().LDate = b_.ChartDate->text().toStdString();
        atlas.Model().LTime =
            b_.ChartTime ? b_.ChartTime->text().toStdString() : std::string("0:00 AM");
        atlas.FromModel();
        atlas.ShowFor(window);
    });
}

bool PlaceFieldBoxes::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::FocusIn:
        // All text is selected on entry, so typing replaces the old value.
        if (auto* box = qobject_cast<QLineEdit*>(watched))
            box->selectAll();
        else if (watched == b_.Placename)
            b_.Placename->lineEdit()->selectAll();
        break;
    case QEvent::KeyPress: {
        // Enter checks the box as leaving it does; it neither presses the
        // default button nor adds the typed place to the list.
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // With no target widget no button can excuse the box from its check, and a changed
            // place is looked up even though the focus stays in the box.
            LeaveField(watched, nullptr);
            return true;
        }
        break;
    }
    case QEvent::FocusOut:
        // Three cases are no real leave: the focus being put back by FocusBack, a switch to
        // another window, and a window that is already hidden. When the event arrives, focusWidget
        // already names the widget that takes the focus, which LeaveField needs for its
        // exceptions.
        if (!refocusing_ && !LeavesForAnotherWindow(event) && b_.Placename->window()->isVisible())
            LeaveField(watched, QApplication::focusWidget());
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace zn
