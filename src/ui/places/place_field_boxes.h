// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/place_fields_model.h"

#include <QObject>

#include <string>

class QComboBox;
class QEvent;
class QLineEdit;
class QPushButton;
class QWidget;

namespace zn {

// The place, coordinate and zone boxes of the location and search settings
// dialogs, and their place and zone buttons. A box is checked and rewritten
// when it is left and when Enter is pressed in it (Enter does not press the
// dialog's default button); leaving the place boxes for anything but each
// other, the cancel and the place button looks a typed place up; a place
// chosen from the "Placename" list fills the other boxes. A move of the
// focus to another window (a message box, a list popup) leaves no box.
class PlaceFieldBoxes : public QObject {
  public:
    struct Boxes {
        QComboBox* Placename = nullptr;
        QLineEdit *Country = nullptr, *Latitude = nullptr, *Longitude = nullptr,
                  *TimezoneEntry = nullptr, *ChartDate = nullptr;
        // The moment of the look-ups and of the atlas; without it the
        // look-ups take 0:00 and the atlas "0:00 AM".
        QLineEdit* ChartTime = nullptr;
        QPushButton *PlaceButton = nullptr, *ZoneButton = nullptr, *CancelButton = nullptr;
    };
    // `caller` is the dialog's name for the place pickers (LookupCallerName),
    // `atlasSeparator` what joins place and country for the atlas. `mark`
    // must outlive the boxes.
    PlaceFieldBoxes(const Boxes& boxes, PlaceChangeMark& mark, std::string caller,
                    std::string atlasSeparator, QObject* parent);

    // Checks `box` as leaving it for `to` does; `to` null: Enter in it.
    void LeaveField(QObject* box, QWidget* to);
    // "Placename" list entry `index` chosen: country, coordinates and zone
    // (at the dialog's date) of the listed place.
    void ChoosePlaceListEntry(int index);
    // The favourite and recent places into the "Placename" list; the typed
    // text stays.
    void FillPlaceCombo();
    // Whether the last automatic look-up found the place.
    bool Found() const { return found_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    std::string ChartTimeText() const;
    // The control name the skip rule knows a receiving control by.
    std::string RoleOf(const QWidget* to) const;
    // Puts the focus back into a box whose text did not read, without
    // checking the box that loses it.
    void FocusBack(QLineEdit* box);
    void ShowPlacePickerFor();
    Boxes b_;
    PlaceChangeMark& mark_;
    std::string caller_, atlasSeparator_;
    bool found_ = false;
    bool refocusing_ = false;
};

} // namespace zn
