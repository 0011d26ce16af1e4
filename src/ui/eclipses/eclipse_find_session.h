// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "calc/eclipses/eclipse_list.h"
#include "calc/eclipses/eclipse_search.h"
#include "pages/drawing/device_wrapper.h"
#include "ui/eclipses/eclipse_find_model.h"
#include "ui/eclipses/eclipse_report_draw.h"
#include "ui/eclipses/eclipse_report_look.h"

namespace zn {

class PrinterPort;

// What Find Eclipses knows and decides without its widgets: the form and
// the request of the last search, the eclipses found and their selection,
// the column bounds, and the steps of a search, of a border drag and of the
// outputs. The window derives from it and keeps the widgets, the painting
// and the events.
class EclipseFindSession {
  public:
    // The report's state, for tests.
    EclipseSet& Found() { return found_; }
    const EclipseReportState& ReportState() const { return state_; }
    const std::vector<int>& ColumnBounds() const { return bounds_; }
    bool BoundsValid() const { return boundsValid_; }
    bool Searching() const { return searching_; }

  protected:
    // The form as the settings keep it, with the program's aspect set and
    // point selection and the range around this year by default.
    void LoadFormSettings();
    // A new search of the form as read: the selection goes; false, with the
    // message to show, when the form makes no search.
    bool StartSearch(std::string& message);
    // Runs the search started, reporting as it goes; the message to show,
    // empty when it ran. A stop asked for meanwhile is cleared after.
    std::string RunSearch(const EclipseSearchOptions& options,
                          const EclipseSearchProgress& progress);
    // What was found, sorted by the chosen column, with the header text of
    // the search; the form is kept for the next opening.
    void FinishSearch(bool phaseTimes);

    // Whether the copy and the print add each eclipse's aspect lines: when
    // asked for, and the search looked for aspects.
    bool AspectLinesWanted(bool asked) const;
    std::string CopyTextWith(bool aspects) const;
    PrintPageCount PagesOf(int linesPerPage, bool aspects) const;
    // The report's look on a screen: rows that wide, a screen that high.
    EclipseReportLook ScreenLook(int rowWidth, int screenHeight) const;

    // The report's fonts: the font manager's screen and printer fonts, or
    // the standard ones, at 9 points on the screen and the print size on
    // paper.
    static DeviceFonts Fonts();
    // The device made ready to draw the report on that screen picture.
    static void ReadyForScreen(DeviceWrapper& device, const ScreenPicture& picture);
    // The printer margins of the page settings.
    static PrinterMargins PageMargins();
    // The rows the report box shows from its scroll position, one a line.
    void DrawShownRows(DeviceWrapper& device, const EclipseReportLook& look) const;
    // The one selected eclipse, when the search looked for aspects; else
    // nullptr, and no aspects are shown.
    const EclipseEntry* AspectsShownFor() const;
    // The report printed through the port with that look, the report box
    // being screenWidth pixels wide; a printer fault is told and returned.
    void PrintReport(PrinterPort& port, float colourCount, EclipseReportLook look, bool aspects,
                     int screenWidth, std::string& error) const;

    // The report's rows as high as the report font's "X", as many whole ones
    // as a box that high holds; the height of the two caption lines.
    int FitRowsTo(double xHeight, int boxHeight);
    // The height the report box lacks to show a dozen rows; 0 for none.
    int OpeningHeightMissing() const;
    // The shown columns widened to their captions and the texts found, as
    // the device measures them, to share an area that many pixels wide;
    // their total width.
    double FitColumnsToFound(const DeviceWrapper& device, int area);

    // The column bounds for a report that many units wide.
    void RecalcBounds(int widthUnits);
    // The report's rows under the mouse and the arrow keys; true when a
    // row changed.
    void ClickRow(int y, bool shift, bool ctrl);
    bool DragToRow(int y);
    bool StepRow(bool up);
    // The dragged border dropped in a report scaleWidth units wide; false
    // when no border was being dragged.
    bool DropBorder(double pixelsPerUnit, double scaleWidth);

    // A date box entered with this text, and left with this one: what it
    // shows then, or nullopt to keep the focus there.
    void EnterDateBox(int which, const std::string& text);
    std::optional<std::string> LeaveDateBox(int which, const std::string& text) const;

    // The column file's window size, in twips, as the columns are loaded.
    void LoadColumns(int& widthTwips, int& heightTwips);
    // The sort column, the switches and the columns as the window closes.
    void SaveReportSettings(int widthTwips, int heightTwips) const;

    EclipseFindForm form_;
    EclipseSearchRequest request_;
    EclipseSet found_;
    EclipseReportState state_;
    std::vector<int> bounds_;
    bool boundsValid_ = false;
    bool hasSolar_ = false, hasLunar_ = false;
    bool searching_ = false;
    bool closeAfterSearch_ = false;
    bool columnsLoaded_ = false;
    bool borderDragging_ = false;
    std::string header_;
    DeviceWrapper device_;

  private:
    int dateDefaultMonth_[2] = {0, 0};
    int dateDefaultYear_[2] = {0, 0};
};

} // namespace zn
