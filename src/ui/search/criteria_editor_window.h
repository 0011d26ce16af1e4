// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <string>

#include "ui/search/criteria_editor_commands.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace zn {

struct ComboModel;

// The criteria editor ("Chart Search" or "Electional Search"): the list of
// conditions, the condition builder, and the files or the period, place and
// radix chart of the search. It exists once (CriteriaEditorWindow()); the
// opener sets the mode and shows it.
class frmResearch : public QWidget, public CriteriaEditorCommands {
  public:
    explicit frmResearch(QWidget* parent = nullptr);
    ~frmResearch() override;

    // Shows the window modeless in a mode (0 chart search, 1 electional).
    void ShowInMode(int searchMode);
    // The period boxes, as the electional results window's Refine fills them.
    void SetPeriod(const std::string& startDate, const std::string& startTime,
                   const std::string& endDate, const std::string& endTime);
    // Writes the settings and state file and closes the window for good.
    void UnloadForm();

    // The base settings dialog of the location frame.
    void btnSettings_Click();

    QGroupBox *frmFiles = nullptr, *frmPeriod = nullptr, *frmLocation = nullptr,
              *frmRadixChart = nullptr, *Frame1 = nullptr, *Frame2 = nullptr;
    QGroupBox *FrameLists = nullptr, *FrameModifiers = nullptr, *FrameRadixOption = nullptr,
              *FrameMPs = nullptr;
    QRadioButton* optFiles[3] = {nullptr, nullptr, nullptr};
    QListWidget* lstFiles = nullptr;
    QPushButton *btnFileAdd = nullptr, *btnFileDel = nullptr, *btnFileClear = nullptr;
    QLineEdit *StartDate = nullptr, *StartTime = nullptr, *EndDate = nullptr, *EndTime = nullptr;
    QLabel* lblLocation = nullptr;
    QPushButton* btnSettings = nullptr;
    QComboBox* cmbBaseChart = nullptr;
    QTabBar* TabStrip1 = nullptr;
    QLabel *lblItem1 = nullptr, *lblItem2 = nullptr, *lblItem3 = nullptr, *lblItem4 = nullptr;
    QComboBox *cmbItem1 = nullptr, *cmbItem2 = nullptr, *cmbItem3 = nullptr;
    QLineEdit* txtItem = nullptr;
    QRadioButton* optRadix[2] = {nullptr, nullptr};
    QPushButton* btnMP[4] = {nullptr, nullptr, nullptr, nullptr};
    QLabel *lblMP1 = nullptr, *lblMP2 = nullptr;
    QComboBox *cmbItemMP = nullptr, *cmbItemMPMod = nullptr, *cmbItemMPOrb = nullptr;
    QLabel* lblPointModifier[3] = {nullptr, nullptr, nullptr};
    QComboBox* cmbPointModifier[3] = {nullptr, nullptr, nullptr}; // entries 1 and 2
    QLabel* lblAspectModifier = nullptr;
    QComboBox* cmbAspectModifier = nullptr;
    QCheckBox* chkAdvanced = nullptr;
    QPushButton* btnPatterns = nullptr;
    QLineEdit *txtAspectSet = nullptr, *txtPatternPoints = nullptr;
    QPushButton *btnAspSet = nullptr, *btnPatternPoints = nullptr;
    QLabel* lblCriterion = nullptr;
    QPushButton *btnAdd = nullptr, *btnReplace = nullptr;
    QListWidget* lstConditions = nullptr;
    QPushButton *btnAndOr = nullptr, *btnNot = nullptr, *btnBrackets = nullptr,
                *btnDelete = nullptr, *btnClear = nullptr, *btnCritOpen = nullptr,
                *btnCritSave = nullptr;
    QPushButton *btnOK = nullptr, *btnCancel = nullptr;

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Build();
    QGroupBox* BuildConditionListFrame();
    QGroupBox* BuildFilesFrame();
    QHBoxLayout* BuildPeriodAndLocationRow();
    QGroupBox* BuildConditionBuilder();
    QGroupBox* BuildModifiersFrame();
    QGroupBox* BuildItemListsFrame();
    QGroupBox* BuildMidpointsFrame();
    QGridLayout* BuildBuilderOptions();
    void Connect();
    void Activate();
    void ShowCombo(QComboBox* box, const ComboModel& combo, bool shown);
    void ShowButtons();
    void ShowLocation();
    void FillBaseCharts();
    void TakeListSelection();
    bool DateLeft(QLineEdit* box);
    bool TimeLeft(QLineEdit* box);

    // CriteriaEditorCommands: the model shown, the controls the commands use.
    void ShowList() override;
    void ShowBuilder() override;
    void ShowFiles() override;
    void TakePeriodBoxes() override;
    void FocusValueBox() override;
    void FocusPeriodBox(int box) override;
    int CurrentFileRow() const override;
    void SelectFileRow(int row) override;
    int BaseChartIndex() const override;
    void ShowPatternPoints(const std::string& file) override;
    void HideEditor() override;

    bool loaded_ = false;
    bool widened_ = false;
    bool unloading_ = false;
    bool showing_ = false;
    PeriodDateMemory periodDate_;
};

// The program's one criteria editor, made on first use.
frmResearch& CriteriaEditorWindow();
// The editor when it has been made; nullptr otherwise.
frmResearch* LoadedCriteriaEditor();
// What the editor's Search hands its searches to (the command layer sets it
// before the editor is first shown).
void SetCriteriaEditorEngines(CriteriaEditorEngines engines);

} // namespace zn
