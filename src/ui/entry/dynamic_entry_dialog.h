// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_setups.h"
#include "calc/ephemerides/ephemeris_run.h"
#include "ui/common/chart_list_form.h"
#include "ui/entry/dynamic_entry_model.h"
#include "ui/entry/dynamic_entry_runs.h"

class QAbstractButton;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QVBoxLayout;

namespace zn {

struct DynamicEntryRunHooks;
class PlacedControls;
struct DynamicRunContext;
class EphemerisGraphSink;
class DynamicEntryDialog;

// One of the two file grids: the labelled file boxes of the point slots
// (grid 0) or of the aspect slots (grid 1).
class DynamicFileGridBox : public QWidget {
  public:
    DynamicFileGridBox(DynamicEntryDialog* owner, int grid, QWidget* parent);
    DynamicGridLayout Layout() const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

  private:
    DynamicEntryDialog* owner_;
    int grid_;
};

// The dynamic entry window "DynamicEntry": a thin widget over
// DynamicEntryModel. Made once, hidden (never closed) by Cancel, Esc and its
// close box, so its choices stay between uses. Its chart list and alternate
// chart list are mirrors of the main chart list.
class DynamicEntryDialog : public ChartListForm,
                           public DynamicEntryMainLinks,
                           public DynamicEntryEngineRunner {
  public:
    explicit DynamicEntryDialog(QWidget* parent);
    ~DynamicEntryDialog() override;

    DynamicEntryModel& Model() { return model_; }
    // The callers' door: mode 0 report, 1 ephemeris; sets the caption and
    // shows the window modeless.
    void ShowForMode(int mode);
    void FromModel();
    void ToModel();

    // Another runner (the tests); nullptr: the engine.
    void SetRunner(DynamicEntryRunner* runner) { model_.SetRunner(runner ? runner : this); }

    // DynamicEntryHost
    void HideWindow() override;
    void FocusControl(const std::string& control) override;
    bool WindowVisible() const override;
    std::string AskText(const std::string& caption, const std::string& prompt,
                        const std::string& proposed) override;
    void Repaint() override;

    QLabel* Summary = nullptr;
    QLabel* labelUDP = nullptr;
    QComboBox* SetupList = nullptr;
    QComboBox* ModAng = nullptr;
    QPushButton *OKButton = nullptr, *QueueButton = nullptr, *CancelButton = nullptr;
    QPushButton* btnMultiplier = nullptr;
    DynamicFileGridBox* picPoints[2] = {nullptr, nullptr};

  protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

  private:
    friend class DynamicFileGridBox;
    // The window is built in steps, column by column, and wired last.
    QVBoxLayout* BuildChartColumn();
    QGroupBox* BuildLocationGroup();
    QVBoxLayout* BuildRequestColumn();
    QGroupBox* BuildPeriodGroup();
    QGroupBox* BuildTypeGroup();
    QGroupBox* BuildEventGroup();
    QGroupBox* BuildEphemerisGroup();
    QVBoxLayout* BuildSelectionColumn();
    void ConnectHandlers();
    // Keeps a control under its object name (enabled and shown as the model
    // says); KeepField also as a field the model reads and writes: a text
    // box, a list, an option button or a check box.
    QWidget* Keep(QWidget* control);
    QWidget* KeepField(QWidget* control);
    // Every control a table made, kept as a field.
    void KeepFields(const PlacedControls& placed);
    // A group box of the window kept by name.
    QGroupBox* MakeGroup(const char* caption, const char* name);
    QWidget* Named(const char* name) const;
    QPushButton* NamedButton(const char* name) const;

    void Run(const std::function<void()>& handler);
    void LeaveField(const std::string& name);
    void PlaceButton_Click();
    void ZoneButton_Click();
    void btnMultiplier_Click();
    // DynamicEntryEngineRunner: the window's part of the runs.
    DynamicEntryRunHooks RunHooks(const std::function<bool()>& stop) const override;
    std::string PrimaryMethodName() const override;
    bool PrinterAvailable() const override;
    void ShowRunBusy(bool busy) override;
    DateRuleRecord RunDateRule() const override;

    DynamicEntryModel model_;
    std::unique_ptr<DynamicDateRules> dateRules_; // the rule dialog, previewed on the chosen chart
    std::map<std::string, QWidget*> named_;
    std::map<std::string, QLineEdit*> edits_;
    std::map<std::string, QAbstractButton*> toggles_; // option buttons and check boxes
    std::map<std::string, QComboBox*> combos_;
    QGroupBox* frmReport_ = nullptr;
    bool syncing_ = false;
};

} // namespace zn
