// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/personal_places_model.h"

#include <QDialog>

class QLabel;
class QListWidget;
class QPushButton;

namespace zn {

// "Personal Atlas Locations": the personal places, with Add New (the
// add-place dialog) and Delete.
class PersonalPlacesDialog : public QDialog {
  public:
    explicit PersonalPlacesDialog(QWidget* parent = nullptr);

    QListWidget* lstPlaces = nullptr;
    QLabel* lblLatLong = nullptr;
    QPushButton* btnAdd = nullptr;
    QPushButton* btnDel = nullptr;
    QPushButton* btnClose = nullptr;

    PersonalPlacesModel& Model() { return model_; }

  private:
    void Fill();
    void btnAdd_Click();
    PersonalPlacesModel model_;
};

} // namespace zn
