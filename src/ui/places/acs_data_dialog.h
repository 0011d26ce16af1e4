// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/acs_data_model.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;

namespace zn {

// The atlas look-up dialog ("ACS PC Atlas"). Created once and hidden, never
// closed, so its result stays for the next caller. Select hands the result
// back through the installed hand-back and hides the dialog when that
// accepts it.
class AcsDataDialog : public QDialog, public AtlasDialogHost {
  public:
    explicit AcsDataDialog(QWidget* parent = nullptr);

    AcsDataModel& Model() { return model_; }

    // Shows the dialog modally for a window that wants a place; Select
    // hands the result back to it (DeliverAtlasLookup by LookupCallerName).
    int ShowFor(QWidget* caller);

    QLineEdit* Place = nullptr;
    QLineEdit* LDate = nullptr;
    QLineEdit* LTime = nullptr;
    QLabel* City = nullptr;
    QLabel* County = nullptr;
    QLabel* State = nullptr;
    QLabel* Latitude = nullptr;
    QLabel* Longitude = nullptr;
    QLabel* HoursToUT = nullptr;
    QPushButton* btnLookup = nullptr;
    QPushButton* ExitButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* btnFindState = nullptr;
    QPushButton* btnSoundex = nullptr;
    QPushButton* btnRadius = nullptr;
    QPushButton* btnZones = nullptr;
    QPushButton* btnAdd = nullptr;

    // The hand-back of Select; true hides the dialog. DeliverAtlasLookup to
    // the caller unless replaced.
    std::function<bool(const AcsDataModel&)> Deliver;

    // The texts of the boxes go into the model and back out to the labels.
    void ToModel();
    void FromModel();

    void ShowChooser(AcsPlaceModel& model, int topRow) override;
    void ShowZoneTable(const std::vector<std::string>& lines) override;
    std::optional<RadiusSearchRequest> ShowRadiusSearch(const std::string& latitude,
                                                        const std::string& longitude) override;
    void ShowPersonalPlaces() override;
    void SetBusy(bool busy) override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

  private:
    void Run(void (AcsDataModel::*command)());
    AcsDataModel model_;
    QWidget* caller_ = nullptr;
};

// The one atlas look-up dialog of the program, made on first use and kept
// (hidden) until the application quits.
AcsDataDialog& SharedAcsDataDialog();

} // namespace zn
