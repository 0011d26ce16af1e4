// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <cstdint>
#include <string>

#include "ui/database/chart_db_commands.h"
#include "ui/database/chart_db_menu.h"
#include "ui/database/chart_db_model.h"

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QSplitter;
class QTreeView;

namespace zn {

class ChartRowModel;
class ChartPreviewBox;

// The chart database window: the current chart file as a sorted list on the
// left, the selected chart's details, life events and comment on the right,
// and the commands on the selection. Closing it with Cancel or Esc only
// hides it: the next Launch shows the same file and selection.
class ChartDB : public QWidget, public ChartDbMenuHost {
  public:
    explicit ChartDB(QWidget* parent = nullptr);
    ~ChartDB() override;

    // Shows the window for a purpose: 0 open charts, 1 import them into the
    // client list (any other value changes no control).
    void Launch(int purpose);
    // Lists the current chart file again and runs the list click routine.
    void Relist(std::int32_t position = 0) override;
    // The list click routine.
    void ListClick() override;
    // Selects exactly the rows (0-based) and runs the list click routine.
    void SelectRows(const std::vector<int>& rows, int current) override;
    // The row (0-based) that shows file record n, -1 when none.
    int RowOfRecord(std::int32_t n) const;

    // The list's selection: selected rows top to bottom, the current row.
    ChartDbSelection Selection() const override;

    // The action menu with only the items of one group visible: 0 print,
    // 1 delete, 2 find, 3 send.
    void ShowActionMenuGroup(int group);
    // The commands of the action menu, the recent files and the keyboard.
    void mnuSel_Click(int k) override;
    void MRUFile_Click(int k);
    void RebuildRecentChartFilesMenu() override;
    void ViewCommand(bool viewFlag) override;
    void ColumnSettings();

    ChartDbModel& Model() override { return model_; }
    // "&All Charts" of the action menu is checked: commands take every row.
    bool AllChartsChecked() const;
    bool SelectedChartsOnly() const override;
    void ShowMergeCharts(const std::string& path) override;
    QTreeView* List() const { return lstPrimary_; }
    QMenu* ActionMenu() const { return mnuP_; }
    QMenu* RecentFilesMenu() const { return mnuMRUList_; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(class QKeyEvent* event) override;
    void closeEvent(class QCloseEvent* event) override;

  private:
    void Build();
    // Build's steps after the controls are made: the layout, then the
    // signals.
    void LayOutChartDB(QLabel& lblComments, QSplitter& pnlSlider);
    void ConnectChartDBSignals();
    void ApplyModel() override;
    void Activate();
    void SetAllSelected(bool selected) override;
    void BuildMenus();
    void PopUp(QMenu* menu, QWidget* under);
    void EditComment() override;
    void ShowListRow(int row) override;
    void FocusList() override;

    ChartDbModel model_;
    ChartRowModel* rows_ = nullptr;
    QTreeView* lstPrimary_ = nullptr;
    QLineEdit *FileName_ = nullptr, *FileExt_ = nullptr, *FileDesc_ = nullptr;
    QLineEdit *Records_ = nullptr, *SelRecs_ = nullptr;
    ChartPreviewBox* PrimaryView_ = nullptr;
    QListWidget* lstEvents_ = nullptr;
    QPlainTextEdit* Memo_ = nullptr;
    QCheckBox *chkPreview_ = nullptr, *chkDescending_ = nullptr, *chkReverseNames_ = nullptr;
    QPushButton *btnOpenView_ = nullptr, *ViewButton_ = nullptr, *btnPrint_ = nullptr;
    QPushButton *SearchButton_ = nullptr, *EditButton_ = nullptr, *PurgeButton_ = nullptr;
    QPushButton *CopyButton_ = nullptr, *btnExport_ = nullptr, *CancelButton_ = nullptr;
    QPushButton *btnComments_ = nullptr, *btnEvents_ = nullptr, *AllButton_ = nullptr;
    QPushButton *ClearButton_ = nullptr, *FindButton_ = nullptr, *FileButton_ = nullptr;
    QPushButton* MRUButton_ = nullptr;
    QMenu *mnuP_ = nullptr, *mnuMRUList_ = nullptr;
    std::vector<std::vector<QAction*>> groups_;
    std::vector<QAction*> recentItems_;
    QAction *mnuSel1_ = nullptr, *mnuSel2_ = nullptr;
    bool dragSelecting_ = false;
    std::string fileDescOnFocus_;
    bool loaded_ = false;
};

// The one chart database window of the program, made on first use.
ChartDB& TheChartDB();
// Launches it; the entry of the main window, its saved-chart label and the
// command line.
void LaunchChartDB(int purpose);
// Makes the chart file the current chart file, launches the window on it
// and selects its chart n.
void ShowSavedChartInChartDB(const std::string& path, std::int32_t n);

} // namespace zn
