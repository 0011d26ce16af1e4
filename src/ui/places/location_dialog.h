// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/location_model.h"
#include "ui/places/place_field_boxes.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zn {

// The location dialog ("Change Location") of the animation window: loaded
// once, then shown and hidden; it keeps its fields between showings.
class LocationDialog : public QDialog {
  public:
    explicit LocationDialog(AnimationWheels& wheels, QWidget* parent = nullptr);

    LocationModel& Model() { return model_; }
    PlaceFieldBoxes& Fields() { return *fields_; }

    QRadioButton* rbWheel[5] = {};
    QRadioButton *OptionNatal = nullptr, *OptionReloc = nullptr;
    QComboBox* Placename = nullptr;
    QLineEdit *Country = nullptr, *Latitude = nullptr, *Longitude = nullptr,
              *TimezoneEntry = nullptr, *ChartDate = nullptr, *ChartTime = nullptr;
    QPushButton *PlaceButton = nullptr, *ZoneButton = nullptr, *btnApply = nullptr,
                *btnOK = nullptr, *btnCancel = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

  private:
    void ShowFields();
    void ToModel();
    void Store(bool again);
    LocationModel model_;
    PlaceFieldBoxes* fields_ = nullptr;
    bool showing_ = false;
};

} // namespace zn
