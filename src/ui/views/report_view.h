// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "pages/text/report_lines.h"
#include "ui/views/report_view_commands.h"
#include "ui/views/report_view_model.h"

class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QStackedWidget;
class QTabBar;
class QPrinter;

namespace zn {

class LineScrollView;

// The window of the text reports and tabulations ("Chart Reports &
// Tabulations"): the report of the chosen kind for the report charts, drawn
// from the report store on a scrolling page, or a page report of tables.
// One instance, made on first use; closing hides it.
class ReportView : public QWidget {
    Q_OBJECT
  public:
    explicit ReportView(QWidget* parent = nullptr);
    ~ReportView() override;

    // Shows the window for the report charts; regenerates the report when
    // the charts changed or a redraw waits.
    void ShowReport();
    // Charts changed by the chart selection: refresh and take them.
    void ReDisplay();
    // New display settings.
    void DisplayOptionRefresh();
    // The display menu of the report and tabulation boxes (right button):
    // the display switches, superimposition and aspect highlighting. Built
    // fresh each time; the caller pops it up.
    std::unique_ptr<QMenu> DisplayMenu();
    // The target date box left or the start chosen (the releasing table).
    void TargetDateEntered();
    void ZodiacalStartChosen(int index);
    // A click at a point of the tabulation (page pixels).
    void TabulationClick(int x, int y);
    QLineEdit* TargetDateBox() const { return targetDate; }
    QComboBox* ZodiacalStartList() const { return ZodiacalStart; }

    // The report list: a list entry (from 0) as the user picks it.
    void SelectReport(int entry);
    int ShownReportKind() const { return state_.ShownKind; }
    // The tabulation list: an entry (from 0).
    void SelectTabulation(int entry);
    // Tab 0 reports, 1 tabulations.
    void SelectTab(int tab);

    // The scrolling page of the report.
    LineScrollView& ReportPage() const { return *page_; }
    // Report lines painted since the window was made.
    int PaintedLines() const { return paintedLines_; }
    // The tabulation as last drawn (device pixels).
    const QImage& TabulationPicture() const { return tabulation_; }
    const ReportLinkList& TabulationLinks() const { return links_; }
    // The report lines on one printed page and the page count.
    ReportPrintCount PrintCount(QPrinter& printer) const;
    // Paints the report on a printer, page after page, with the screen's
    // line painting.
    void PaintReportPages(QPrinter& printer) const;

    QCheckBox* StyleBox(ReportStyleBox box) const;
    QComboBox* ModulusBox() const { return modAng_; }
    QLineEdit* OrbBox() const { return orbAng_; }
    QListWidget* ReportList() const { return reports_; }
    QComboBox* RulersBox() const { return rulers_; }
    QPushButton* PatternsButton() const { return patterns_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void AddListsAndStyle(QHBoxLayout& controls);
    void AddOptionBoxes(QHBoxLayout& controls);
    void AddButtons(QHBoxLayout& controls);
    void LoadControls();
    void ConnectControls();
    void RefreshView();
    void ReportsClick();
    void ShowTabulation();
    void DrawReportPage(bool resetScroll);
    void StyleBoxClicked(ReportStyleBox box, bool on);
    void ModulusEdited();
    void OrbEdited();
    void RulersClicked(int index);
    void StoreAngles();
    void UpdateStyle();
    void PaintLines(QPainter& painter, int firstLine, int count, int y) const;
    void Print();
    void Copy();
    void Quit();
    bool AshtkootList() const;
    void FillReportList();

    ReportViewState state_;
    ReportLinkList links_;
    ReportLineStyle style_;
    QTabBar* tabs_ = nullptr;
    QStackedWidget* lists_ = nullptr;
    QStackedWidget* boxes_ = nullptr;
    QListWidget* reports_ = nullptr;
    QListWidget* pageObjects_ = nullptr;
    QWidget* frameStyle_ = nullptr;
    // By ReportStyleBox.
    std::array<QCheckBox*, kReportStyleBoxNames.size()> styleBoxes_{};
    QComboBox* rulers_ = nullptr;
    QComboBox* modAng_ = nullptr;
    QLineEdit* orbAng_ = nullptr;
    QPushButton* patterns_ = nullptr;
    QPushButton* charts_ = nullptr;
    QPushButton* firdaria_ = nullptr;
    QPushButton* print_ = nullptr;
    QPushButton* copy_ = nullptr;
    // The releasing table's target date and start, shown with that table.
    QLineEdit* targetDate = nullptr;
    QComboBox* ZodiacalStart = nullptr;
    LineScrollView* page_ = nullptr;
    QWidget* tabulationBox_ = nullptr;
    QImage tabulation_;
    mutable int paintedLines_ = 0;
    bool controlsReady_ = false;
    bool placed_ = false;
};

// The one report window, made on first use; LoadedReportView is null until
// then.
ReportView& TheReportView();
ReportView* LoadedReportView();

} // namespace zn
