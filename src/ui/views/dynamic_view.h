// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <functional>
#include <string>
#include <utility>

#include "calc/dynamic/dynamic_run.h"
#include "ui/print/print_wait_model.h"
#include "ui/views/dynamic_view_commands.h"
#include "ui/views/dynamic_view_core.h"
#include "ui/views/dynamic_view_model.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QProgressBar;
class QPushButton;

namespace zn {

class DynamicReportClass;
class LineScrollView;
struct DynamicRunDisplay;

// "Dynamic Events Report": the hits of a dynamic run, one event per line in
// the columns of DynamicState.DynamicReportColumns. A run tells it where it
// stands (ShowRunProgress) and the report writer's display while it goes
// on; afterwards the user scrolls, sorts, resizes columns, picks and
// deletes lines and starts the commands on the report. The window never
// calculates; it reads the program's DynamicReport.
class DynamicView : public QWidget, public DynamicViewCore {
    Q_OBJECT
  public:
    explicit DynamicView(QWidget* parent = nullptr);
    ~DynamicView() override;

    // Where the run stands: its header, technique, step date and percent
    // in their boxes; a new report clears the sort choice and redraws.
    void ShowRunProgress(const DynamicRunProgress& progress);

    // The report writer's display: progress, status, which commands work,
    // and at the end of a run the stored sort (which sorts the report).
    void ShowRunDisplay(const DynamicRunDisplay& display);
    // A progress callback for the writer's options: shows its display, lets
    // events run (so Cancel and Esc work) and answers false once cancelled.
    ProgressCallback RunProgress();

    void RedrawDynamicReport(bool resetScroll) override;
    // The eclipse list window changed one of the shared display switches.
    void NotifyCheckboxChange();

    // The page: its top line and how many lines it shows.
    int TopLine() const;
    void SetTopLine(int line);
    int LinesPerPage() const;
    int LineHeight() const; // logical pixels
    // The column header, the page of lines, the controls by name ("Print",
    // "Copy", "Export", "Map", "Info", "View", "New", "Quit", "Cancel").
    QWidget* Header() const;
    LineScrollView* Lines() const { return lines_; }
    QPushButton* Button(const std::string& name) const;
    QComboBox* SortBox() const { return sortBox_; }
    QCheckBox* GlyphsBox() const { return glyphs_; }

    void SortBy(int key) override;
    void RestoreRunColumns() override;
    // Column dragging on the header, x in pixels.
    void HeaderMove(double x, bool leftButton);
    void HeaderPress(double x);
    void HeaderRelease();

    // The commands. Print goes through the print dialog; a dynamic report
    // is queued from the dynamic entry window, not from here.
    PrintJobRequest PrintRequest();
    void PrintReport();
    // Prints the report on a printer (the print preview's pages).
    void PrintTo(QPrinter& printer);
    DynamicPrintPlan PrintPlan(const QPrinter& printer) const;
    void ExportInterps();
    void ShowItemInfo();
    void NewReport();
    void QuitReport();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    class HeaderWidget;

    // Widens the columns that the report's texts (up to its first few
    // thousand lines, in the bold face) or their headers would overflow;
    // narrower texts keep the widths the user dragged.
    void FitColumnsToText();
    void BuildControls();
    void PaintLines(QPainter& painter, int firstLine, int count, int y);
    void PaintOverlay(QPainter& painter);
    void PaintHeader(QPainter& painter);
    void UpdateLineHeight();
    // The report style switches as the program holds them.
    void ShowStyleSwitches();
    void SortChosen(int index);
    void SwitchClicked();
    void EnableLineCommands() override;
    void UpdateOverlay() override;
    void PageMouse(QEvent* event);
    bool PageKey(int key);
    void SaveOnClose();

    QPlainTextEdit* rep_ = nullptr;
    HeaderWidget* header_ = nullptr;
    LineScrollView* lines_ = nullptr;
    QCheckBox* glyphs_ = nullptr;
    QCheckBox* colours_ = nullptr;
    QCheckBox* bold_ = nullptr;
    QComboBox* sortBox_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QLineEdit* type_ = nullptr;
    QLineEdit* calcDate_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* copy_ = nullptr;
    QPushButton* export_ = nullptr;
    QPushButton* map_ = nullptr;
    QPushButton* info_ = nullptr;
    QPushButton* view_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* quit_ = nullptr;
    QPushButton* cancel_ = nullptr;

    bool dragging_ = false;
    bool ready_ = false;
    bool saved_ = false;
};

// Runs the dynamic techniques for the window: the program's report writer
// reports to the window, the run draws into it and, once done, the report
// is sorted by the stored sort and shown.
void RunDynamicReportInView(DynamicView& view, int requestType, int radixChartId,
                            int positionChartId, bool merge, DynamicRunContext& context);

} // namespace zn
