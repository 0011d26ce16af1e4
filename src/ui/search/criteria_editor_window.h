// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <string>

#include "ui/search/criteria_editor_model.h"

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
class frmResearch : public QWidget {
  public:
    explicit frmResearch(QWidget* parent = nullptr);
    ~frmResearch() override;

    CriteriaEditorModel& Model() { return model_; }

    // Shows the window modeless in a mode (0 chart search, 1 electional).
    void ShowInMode(int searchMode);
    // The period boxes, as the electional results window's Refine fills them.
    void SetPeriod(const std::string& startDate, const std::string& startTime,
                   const std::string& endDate, const std::string& endTime);
    // Writes the settings and state file and closes the window for good.
    void UnloadForm();

    // The handlers.
    void btnAdd_Click();
    void btnReplace_Click();
    void btnAndOr_Click();
    void btnNot_Click();
    void btnBrackets_Click();
    void btnDelete_Click();
    void btnClear_Click();
    void btnCritOpen_Click();
    void btnCritSave_Click();
    void btnFileAdd_Click();
    void btnFileDel_Click();
    void btnFileClear_Click();
    void optFiles_Click(int index);
    void btnOK_Click();
    void btnCancel_Click();
    void btnSettings_Click();
    void txtAspectSet_Click();
    void txtPatternPoints_Click();
    void btnPatterns_Click();

    // File choices (tests hand in their own): chart files to add, and a
    // criteria file to read or write ("" when cancelled).
    std::function<std::vector<std::string>()> chooseChartFiles;
    std::function<std::string(bool save)> chooseCriteriaFile;
    // The aspect set and point selection choosers ("" when cancelled).
    std::function<std::string()> chooseAspectSet;
    std::function<std::string()> choosePatternPoints;
    // The current row of the main window's chart list (0-based, -1 none).
    std::function<int()> currentChartRow;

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
    void ShowBuilder();
    void ShowCombo(QComboBox* box, const ComboModel& combo, bool shown);
    void ShowList();
    void ShowButtons();
    void ShowFiles();
    void ShowLocation();
    void FillBaseCharts();
    void TakeListSelection();
    void TakePeriodBoxes();
    bool DateLeft(QLineEdit* box);
    bool TimeLeft(QLineEdit* box);

    CriteriaEditorModel model_;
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
