// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/acs_place_model.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace zn {

class TabbedList;

// The chooser of countries and places (ACSPlace), shown modally by the atlas
// look-up dialog with rows it has filled.
class AcsPlaceDialog : public QDialog {
  public:
    AcsPlaceDialog(AcsPlaceModel& model, int topRow, QWidget* parent = nullptr);

    TabbedList* lstPlaces = nullptr;
    QLabel* lblLatLong = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;
    QPushButton* btnState = nullptr;

    void reject() override;

  private:
    void lstPlaces_Click();
    void btnOK_Click();
    void btnState_Click();
    AcsPlaceModel& model_;
};

// The zone table of a place (ACSZones): one line per change, read only.
class AcsZonesDialog : public QDialog {
  public:
    AcsZonesDialog(const std::vector<std::string>& lines, QWidget* parent = nullptr);
    TabbedList* lstZones = nullptr;
    QPushButton* btnOK = nullptr;
};

} // namespace zn
