// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/eclipses/eclipse_find_session.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QScrollBar;
class QToolButton;

namespace zn {

class PrinterPort;
struct DynamicSettings;

// "Find Eclipses": searches the eclipse catalogues by kind, Saros series and
// aspects to a fixed position or a radix chart, and shows what it found as
// a report the window draws itself; the report is sorted, its columns sized
// and chosen, its rows selected, printed, copied and turned into charts.
class EclFind : public QWidget, public EclipseFindSession {
  public:
    explicit EclFind(QWidget* parent = nullptr);
    ~EclFind() override;

    // What the window starts elsewhere, installed by its opener; each may be
    // left empty.
    // Shows a chart in the chart window, this window its return form.
    std::function<void(int chartId, QWidget* returnForm)> showChart;
    // The main window in front (after several charts were made, and when
    // this window closes); with restoreReturn the chart window returns to it
    // again.
    std::function<void(bool restoreReturn)> showMainWindow;
    // The dynamic report window, when open, takes the shared switches over.
    std::function<void()> notifyDynamicView;

    // The controls by their names.
    QLineEdit* txtDate[2] = {nullptr, nullptr};
    QCheckBox *chkAllSolar = nullptr, *chkAllLunar = nullptr, *chkAllSaros = nullptr;
    QListWidget *lstSolOptions = nullptr, *lstLunOptions = nullptr;
    QLineEdit* txtSaros = nullptr;
    QLabel* lblSaros = nullptr;
    QToolButton *UpDownUp = nullptr, *UpDownDown = nullptr;
    QCheckBox *chkUseFixed = nullptr, *chkUseRadix = nullptr;
    QLineEdit* txtFixedPos = nullptr;
    QComboBox* cmbCharts = nullptr;
    QLineEdit *txtAspects = nullptr, *txtPoints = nullptr;
    QPushButton *btnSearch = nullptr, *btnQuit = nullptr, *btnPrint = nullptr, *btnCopy = nullptr,
                *btnChart = nullptr;
    QCheckBox* checkCopyAspects = nullptr;
    QProgressBar* EclipseProgress = nullptr;
    QLineEdit* CalcDate = nullptr;
    QPlainTextEdit* EclipseReportHeader = nullptr;
    QComboBox* ComboSort = nullptr;
    QCheckBox *CheckBold = nullptr, *CheckColors = nullptr, *CheckGlyphs = nullptr;
    QWidget* EclipsePicHeader = nullptr;
    QWidget* EclipseReportBox = nullptr;
    QScrollBar* RepScroll = nullptr;
    QWidget* picAspects = nullptr;

    // The commands.
    void btnSearch_Click();
    void btnQuit_Click();
    void btnPrint_Click();
    void btnCopy_Click();
    void btnChart_Click();
    void txtAspects_Click();
    void txtPoints_Click();
    void UpDown(int delta);
    // Each time the window gets the focus; leaving the boxes.
    void Activated();
    void DateFocusOut(int which);
    void FixedPosFocusOut();
    void SarosFocusOut();

    // The public members other windows call.
    void PrintEclipseReport(PrinterPort& port, float colourCount, std::string& error);
    void NotifyCheckboxChange();
    void ResetEclipseReportSettings();

    // The report's mouse and keys, in the report picture's pixels.
    void ReportMouseDown(int y, bool left, Qt::KeyboardModifiers modifiers);
    void ReportMouseMove(int y, bool left);
    void ReportMouseUp();
    void ReportKey(int key);
    void HeaderMouseMove(int x, bool left);
    void HeaderMouseDown(int x, bool left, bool right);
    void HeaderMouseUp();
    void HeaderClick();
    // The column chooser; true when it closed with OK.
    std::function<bool()> chooseColumns;

    // The form as the boxes hold it now.
    const EclipseFindForm& Form();
    // The copy text of the last search.
    std::string CopyText() const;
    // The page count before printing for n lines per page.
    PrintPageCount PageCount(int n) const;
    // Called once per eclipse of a search, after the progress is shown.
    std::function<void()> searchStep;

    // Draws the report again: from the top, with the column bounds
    // recalculated.
    void RedrawReport(bool toTop, bool recalcBounds);
    void SetScrollRange();
    void UpdateSelectionViews();
    void UpdateOutputButtons();
    void UpdateChartButton();

  protected:
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class Picture;
    class HeaderPicture;
    class ReportPicture;
    friend class Picture;
    friend class HeaderPicture;
    friend class ReportPicture;

    void BuildControls();
    QGroupBox* BuildDateBox();
    QGroupBox* BuildTypeBox();
    QGroupBox* BuildAspectBox();
    QWidget* BuildCommandColumn();
    void BuildReportArea();
    void LayOutControls(QGroupBox* dates, QGroupBox* types, QGroupBox* aspects, QWidget* commands);
    void ConnectControls();
    void LoadForm();
    void ApplyCheckRules();
    void ReadForm();
    void ReadSwitches(EclipseFindForm& form) const;
    void WriteFormToControls(const EclipseFindForm& form);
    void FillChartCombo(bool keepIndex);
    void FillSortList();
    void SortChosen(int item);
    void SwitchClicked(QCheckBox* box, std::int16_t DynamicSettings::*setting);
    void Unload();
    void LoadColumnSettings();
    void UpdateLayoutMetrics();
    void FitColumnsToTexts();
    void showEvent(QShowEvent* event) override;

    EclipseReportLook Look() const;
    ScreenPicture PictureOn(QPainter& painter, const QWidget& widget) const;
    // Runs `measure` on a device that draws in the report font at the
    // window's resolution.
    void MeasureInReportFont(const std::function<void(DeviceWrapper&)>& measure) const;
    double TwipsPerPixel() const;
    void PaintHeader(QPainter& painter);
    void PaintReport(QPainter& painter);
    void PaintAspects(QPainter& painter);

    bool shownOnce_ = false;
    bool updating_ = false;
    bool unloaded_ = false;
};

// The one Find Eclipses window, made on first use.
EclFind& TheEclipseFindWindow();
bool IsEclipseFindLoaded();

} // namespace zn
