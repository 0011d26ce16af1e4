// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <string>

#include "ui/net/lumora_options_model.h"

class QCheckBox;
class QLabel;
class QPushButton;
class QSpinBox;

namespace zn {

// "Lumora Options": whether and how often the news and links list is
// checked, and whether new items are announced. A thin view of
// LumoraOptionsModel; OK writes the options, Cancel and Esc change nothing.
class LumoraOptionsWindow : public QDialog {
  public:
    LumoraOptionsWindow(std::string userFile, QWidget* parent = nullptr);

    LumoraOptionsModel& Model() { return model_; }

    QCheckBox* chkAutoCheck = nullptr;
    QLabel* lblInterval = nullptr;
    QSpinBox* spnInterval = nullptr;
    QCheckBox* chkShowOnUpdate = nullptr;
    QPushButton* btnOK = nullptr;
    QPushButton* btnCancel = nullptr;

  private:
    void FromModel();
    void ToModel();
    LumoraOptionsModel model_;
    std::string userFile_;
};

// Opens the options of kvznuser.ini in `settingsFolder` (the prefix +
// "user.ini") modally over `parent`.
void DisplayLumoraDirectOptions(const std::string& settingsFolder, const std::string& prefix,
                                QWidget* parent);

} // namespace zn
