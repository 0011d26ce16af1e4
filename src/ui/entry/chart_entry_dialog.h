// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/entry/chart_entry_model.h"
#include "ui/places/atlas_hand_back.h"

#include <QDialog>

#include <functional>
#include <map>
#include <span>
#include <utility>
#include <vector>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace zn {

// The chart entry window ("ChartEntry"): a thin view of ChartEntryModel. It
// is made once and then hidden and shown again, so the boxes keep what they
// held; the title bar's close box unloads it, and the next showing starts
// afresh at the present moment.
class ChartEntryDialog : public QDialog, public ChartEntryHost, public PlaceLookupTarget {
  public:
    explicit ChartEntryDialog(QWidget* parent = nullptr);

    ChartEntryModel& Model() { return model_; }

    // The openers of the Chart menu. New: an empty comment, no life events,
    // the first chart kind; the other boxes keep what the window last held.
    // Copy: the same, filled from the chart of a slot (the result is a new
    // chart). Edit: the chart of a slot, recalculated in place on OK.
    int ShowNew();
    int ShowCopyOf(int slot);
    int ShowEdit(int slot);
    // The chart database's edit of a chart of a chart file (record n of
    // path): "Replace Chart in File" offered (unless replaceVisible is
    // false), "OK More" off.
    int ShowDatabaseEdit(const ChartRecord& record, const std::string& comment,
                         const EventList& events, const std::string& path, std::int32_t n,
                         bool replaceVisible = true);
    // Shows the window (modal when modal is 1) and, after OK, the next window.
    void LaunchAndThenShowForm(int modal, QWidget* next);
    // New, filled with a client's birth data as typed (the client details
    // window): name, event type (-1 keeps the window's), time, date, country
    // and place; the place is looked up, then the window is shown modally
    // and `next` after OK.
    void ShowNewFromClient(const std::string& name, int eventType, const std::string& time,
                           const std::string& date, const std::string& country,
                           const std::string& place, QWidget* next);

    // The life events editor; without one, the button is disabled.
    std::function<bool(EventList&, const std::string&)> LifeEventsEditor;

    QLineEdit* ChartName = nullptr;
    QLineEdit* ChartDate = nullptr;
    QLineEdit* ChartTime = nullptr;
    QComboBox* Placename = nullptr;
    QLineEdit* Country = nullptr;
    QLineEdit* TimezoneEntry = nullptr;
    QLineEdit* Latitude = nullptr;
    QLineEdit* Longitude = nullptr;
    QToolButton* udDateUp[3] = {};
    QToolButton* udDateDown[3] = {};
    QPushButton* NowButton = nullptr;
    QPushButton* PlaceButton = nullptr;
    QPushButton* ZoneButton = nullptr;
    QCheckBox* CheckAuto = nullptr;
    QLabel* lblLookupSuccess = nullptr;
    QTimer* timLookup = nullptr;
    QComboBox* cmbChartType = nullptr;
    QComboBox* cmbEventType = nullptr;
    QComboBox* cmbRating = nullptr;
    QLineEdit* txtSource = nullptr;
    QComboBox* House = nullptr;
    QComboBox* ZodiacList = nullptr;
    QComboBox* cmbCoords = nullptr;
    QPushButton* btnComments = nullptr;
    QLabel* lblComment = nullptr;
    QPushButton* btnEvents = nullptr;
    QLabel* lblEvents = nullptr;
    QGroupBox* Frame3D1 = nullptr;
    QPushButton* btnRestore = nullptr;
    QPushButton* SaveButton = nullptr;
    QCheckBox* chkReplace = nullptr;
    QPushButton* OK_Command = nullptr;
    QPushButton* btnApply = nullptr;
    QPushButton* CancelButton = nullptr;

    // The boxes into the model (a program change of each) and back.
    void ToModel();
    void FromModel();

    // ChartEntryHost
    bool WindowVisible() const override { return isVisible(); }
    void HideWindow() override;
    void FocusField(ChartEntryField field) override;
    void ShowLookupSuccess() override;
    void SetBusy(bool busy) override;
    bool EditLifeEvents(EventList& events, const std::string& chartName) override;
    void HideChartDatabase() override;
    void ShowNextForm() override;

    // Esc and Cancel.
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void LoadAgainWhenUnloaded();
    void Build();
    void MakeControls(std::span<QGridLayout* const> grids);
    QHBoxLayout* MakeDateSpinners();
    void LayOutWindow(QGroupBox& birth, QGroupBox& settings);
    void SetChartEntryTabOrder();
    void ConnectFields();
    void ConnectButtons();
    void Run(const std::function<void()>& handler);
    void FocusLeft(QWidget* box, const std::string& to);
    void PlaceButton_Click();
    void ZoneButton_Click();
    void btnComments_Click();
    QWidget* WidgetOf(ChartEntryField field) const;
    ChartEntryModel model_;
    std::map<QWidget*, ChartEntryField> fieldOf_;
    std::vector<std::pair<QLineEdit*, ChartEntryField>> textBoxes_;
    std::vector<std::pair<QComboBox*, ChartEntryField>> listBoxes_;
    QWidget* nextForm_ = nullptr;
    bool unloaded_ = false;
    bool quitting_ = false;
    // Set while the window shows until its first field takes the focus.
    bool firstFocus_ = false;
    bool syncing_ = false;
    int busy_ = 0;
};

// The one chart entry window of the program, made on first use.
ChartEntryDialog& SharedChartEntry(QWidget* parent = nullptr);

} // namespace zn
