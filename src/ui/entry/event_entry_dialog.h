// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QDialog>

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ui/entry/event_entry_model.h"
#include "ui/places/atlas_hand_back.h"
#include "ui/places/place_fields_model.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;

namespace zn {

class PlaceFieldBoxes;

// The life events editor: the thin window over EventEntryModel. The caller
// fills CurrentEventList, sets EventEditUnchanged true and shows it modally.
class EventEntryDialog : public QDialog, public PlaceLookupTarget {
  public:
    explicit EventEntryDialog(QWidget* parent = nullptr);

    EventEntryModel& Model() { return model_; }
    void SetChartName(const std::string& name);
    void SetEventPointer(int n);
    void ShowLookupSuccess() override;

    // The model's state into the widgets and back.
    void ShowModel();
    void ReadBoxes();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void MakeControls(std::span<QGridLayout* const> grids);
    QHBoxLayout* MakeDateArrows();
    void LayOutWindow(QGroupBox& frame);
    void ConnectHandlers();
    void Quit();
    void Ok();
    void RunAndShow(const std::function<void()>& step);

    EventEntryModel model_;
    PlaceChangeMark mark_;
    PlaceFieldBoxes* fields_ = nullptr;
    bool showing_ = false;
    bool closing_ = false;
    QListWidget* lstEvents = nullptr;
    QLineEdit *ChartName = nullptr, *ChartDate = nullptr, *ChartTime = nullptr, *Country = nullptr,
              *Latitude = nullptr, *Longitude = nullptr, *TimezoneEntry = nullptr;
    QComboBox* Placename = nullptr;
    // The line edits of the event's details with the field each holds.
    std::vector<std::pair<QLineEdit*, ChartEntryField>> boxes_;
    QPlainTextEdit* Memo = nullptr;
    QPushButton *btnAdd = nullptr, *btnDel = nullptr, *btnSort = nullptr, *btnImport = nullptr,
                *btnExport = nullptr, *btnComments = nullptr, *OK_Command = nullptr,
                *CancelButton = nullptr, *NowButton = nullptr, *PlaceButton = nullptr,
                *ZoneButton = nullptr;
    QToolButton* udDateUp[3] = {};
    QToolButton* udDateDown[3] = {};
    QCheckBox* CheckAuto = nullptr;
    QLabel* lblLookupSuccess = nullptr;
};

// The caller protocol in one call: the events and the chart name in, true
// with the edited events out when the user accepted a changed list.
bool EditLifeEventsModal(QWidget* parent, EventList& events, const std::string& chartName,
                         int pointer = 0);

} // namespace zn
