// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/places/time_zones_model.h"

#include <QDialog>

class QCheckBox;
class QPushButton;
class QRadioButton;

namespace zn {

class TabbedList;

// The time-zone picker window. Created once and then only hidden, so its
// layout and last zone survive; Select writes the choice into the caller's
// "TimezoneEntry" box (or the default place's zone for the main window) and
// "AutoTimezone" into the main settings.
class TimeZonesDialog : public QDialog {
  public:
    explicit TimeZonesDialog(QWidget* parent = nullptr);

    // Shows the picker modally for a caller (its window holds the zone box).
    int ShowFor(QWidget* caller);

    TabbedList* TimeZoneList = nullptr;
    QRadioButton* OptionFull[3] = {};
    QCheckBox* chkTZLookup = nullptr;
    QPushButton* OKButton = nullptr;
    QPushButton* CancelButton = nullptr;

    TimeZonesModel& Model() { return model_; }

  private:
    void Fill();
    void OKButton_Click();
    TimeZonesModel model_;
    QWidget* caller_ = nullptr;
};

} // namespace zn
