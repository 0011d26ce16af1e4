// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/place_add_model.h"

#include <QDialog>

// Declares the window that collects a new personal place. The constructor fills in the public
// control pointers and creates the PlaceAddModel, which the dialog owns. eventFilter leads to
// Leave, and ToModel and FromModel carry the texts between the boxes and the model.
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zn {

// "Add Personal Atlas Location".
class PlaceAddDialog : public QDialog {
  public:
    explicit PlaceAddDialog(QWidget* parent = nullptr);

    QLineEdit* Placename = nullptr;
    QLineEdit* Country = nullptr;
    QLineEdit* Latitude = nullptr;
    QLineEdit* Longitude = nullptr;
    // The index is the model's option number: 0 nearest atlas place, 1 named place, 2 fixed zone.
    QRadioButton* optTZ[3] = {};
    QLineEdit* PlacenameTZ = nullptr;
    QLineEdit* TimezoneEntry = nullptr;
    QPushButton* btnZone = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

    PlaceAddModel& Model() { return *model_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ToModel();
    void FromModel();
    void Leave(QLineEdit* box);
    void optTZ_Click(int index);
    std::unique_ptr<PlaceAddModel> model_;
};

} // namespace zn
