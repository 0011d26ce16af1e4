// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "calc/derived/derived_dispatch.h"
#include "ui/common/chart_list_form.h"
#include "ui/entry/subsid_entry_engine.h"
#include "ui/entry/subsid_entry_model.h"
#include "ui/places/atlas_hand_back.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;
class QVBoxLayout;

namespace zn {

class ReturnsDialog;

// The derived-chart window "SubsidEntry": a thin widget over
// SubsidEntryModel. Hidden, not closed, by OK, Quit and Esc, so its fields
// keep their values between uses. Its chart list is one of the mirrors of
// the main chart list.
class SubsidEntryDialog : public ChartListForm, public SubsidEntryHost, public PlaceLookupTarget {
  public:
    explicit SubsidEntryDialog(QWidget* parent);
    ~SubsidEntryDialog() override;

    SubsidEntryModel& Model() { return model_; }
    // The tests' door to another calculator (nullptr: the engines).
    void SetCalculator(SubsidiaryCalculator* calculator);

    // The Chart menu's door: prepare for SubsidChartGroup and show modeless.
    void ShowForGroup();
    // Model to widgets, and widgets to model.
    void FromModel();
    void ToModel();
    // The advanced return window, made on first use and kept.
    ReturnsDialog& Returns();
    // The main window's selected rows (0-based), read on activation.
    std::function<std::vector<int>()> mainSelection;

    // SubsidEntryHost
    void HideWindow() override;
    void FocusControl(const std::string& control) override;
    void SetBusy(bool busy) override;
    void ShowReturns() override;
    bool EditLifeEvents(EventList& events, const std::string& chartName) override;
    void ProcessEvents() override;
    void Repaint() override;
    // PlaceLookupTarget
    void ShowLookupSuccess() override;

    QListWidget* MethodList = nullptr;
    QLabel* Summary = nullptr;
    QComboBox* cmbEventName = nullptr;
    QLineEdit* ReturnNumber = nullptr;
    QLineEdit* ChartTit1 = nullptr;
    QLineEdit* ChartTit2 = nullptr;
    QListWidget* lstPairs = nullptr;
    QRadioButton *OptionNatal = nullptr, *OptionReloc = nullptr;
    QRadioButton *OptionCurrent = nullptr, *OptionNearest = nullptr, *OptionNext = nullptr;
    QRadioButton *OptionMale = nullptr, *OptionFemale = nullptr;
    QCheckBox *CheckConverse = nullptr, *CheckPrecessed = nullptr;
    QPushButton *btnMultiplier = nullptr, *OKButton = nullptr, *ApplyButton = nullptr,
                *CancelButton = nullptr, *btnEvents = nullptr;
    QLabel* lblLookupSuccess = nullptr;

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    template <class Control> Control* Named(Control* control);
    QWidget* HarmonicSpin(QWidget* frame);
    QVBoxLayout* BuildBaseChartColumn();
    QGroupBox* BuildEventFrame();
    void BuildOptionFrames(QVBoxLayout& right);
    void BuildTitlesAndPairs(QVBoxLayout& right);
    void ConnectHandlers();
    QLineEdit* Field(ChartEntryField field) const;
    void Run(const std::function<void()>& handler);
    void LeaveField(ChartEntryField field);
    void PlaceButton_Click();
    void ZoneButton_Click();
    void btnMultiplier_Click();

    SubsidEntryModel model_;
    EngineSubsidiaryCalculator engine_;
    std::map<ChartEntryField, QLineEdit*> fields_;
    // Every widget whose state the model names, by control name.
    std::map<std::string, QWidget*> named_;
    // The options and switches with the model's member each shows.
    std::vector<std::pair<QAbstractButton*, bool SubsidEntryModel::*>> toggles_;
    QTimer* timLookup_ = nullptr;
    ReturnsDialog* returns_ = nullptr;
    bool syncing_ = false;
};

} // namespace zn
