// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/eclipses/eclipse_find_session.h"

#include <algorithm>

#include "calc/aspects/aspect_manager.h"
#include "calc/dynamic/dynamic_settings.h"
#include "calc/eclipses/eclipse_columns.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "ui/print/print_options_now.h"
#include "ui/print/print_wait_model.h"

namespace zn {

// Carries a search for eclipses from the saved form to the finished report. StartSearch turns the
// form into a request, RunSearch fills the found list from it, and FinishSearch sorts the list and
// sets the header and the solar and lunar flags that the copy, the print and the column bounds use
// later. Painting, copying and printing read that same list, so they must come after these steps.
// Rows are counted from 1, while the scroll value counts the rows hidden above the report box. The
// calculations are done by free functions, to which the methods here hand the shared state.
void EclipseFindSession::LoadFormSettings()
{
    const std::string aspects = TheAspectManager.AspectFile();
    form_ =
        LoadEclipseFindSettings(CurrentClock().Now().year, aspects, ProgramSettings.PointFileName);
}

bool EclipseFindSession::StartSearch(std::string& message)
{
    found_.ClearSelection();
    state_.AnchorRow = 0;
    EclipseSearchRequest request;
    // The request is read into a local first, so a refused form leaves the last search's request
    // in place.
    if (!ReadSearchParams(form_, request, message))
        return false;
    request_ = request;
    return true;
}

std::string EclipseFindSession::RunSearch(const EclipseSearchOptions& options,
                                          const EclipseSearchProgress& progress)
{
    searching_ = true;
    const std::string error = SearchEclipses(request_, found_, options, progress);
    // The stop flag is global and may be raised while the search reports progress. Left up, it
    // would still be there for the next search.
    StopEclipseSearch = false;
    searching_ = false;
    return error;
}

void EclipseFindSession::FinishSearch(bool phaseTimes)
{
    FoundEclipseKinds(found_, hasSolar_, hasLunar_);
    found_.SortBy(EclipseSortColumn);
    header_ = SearchHeaderText(form_, phaseTimes);
    SaveEclipseFindSettings(form_);
}

bool EclipseFindSession::AspectLinesWanted(bool asked) const
{
    // Goes by the request of the last search, so ticking boxes in the form afterwards does not
    // change what the copy and the print contain.
    return asked && HasAspectTarget(request_);
}

std::string EclipseFindSession::CopyTextWith(bool aspects) const
{
    return EclipseColumns ? BuildCopyText(found_, *EclipseColumns, header_, hasLunar_, aspects,
                                          request_.FixedPos)
                          : std::string();
}

PrintPageCount EclipseFindSession::PagesOf(int linesPerPage, bool aspects) const
{
    return CountPrintPages(found_, linesPerPage, HeaderLineCount(form_), aspects);
}

EclipseReportLook EclipseFindSession::ScreenLook(int rowWidth, int screenHeight) const
{
    EclipseReportLook look =
        ReportLookOf(bounds_, hasSolar_, hasLunar_, found_.Count(), request_.FixedPos);
    // FitRowsTo must have run before, as the row height is the one it stored.
    look.rowWidth = rowWidth;
    look.rowHeight = state_.RowHeight;
    look.screenHeight = screenHeight;
    return look;
}

DeviceFonts EclipseFindSession::Fonts()
{
    DeviceFonts f;
    f.StdScreenFont = FontManager::kStdScreenFont;
    f.StdTTFont = FontManager::kStdTTFont;
    // Two steps lead to the standard names: there may be no font manager, or it may return an
    // empty name, which is caught below.
    f.ScreenFont = TheFontManager ? TheFontManager->ScreenFont() : f.StdScreenFont;
    f.PrinterFont = TheFontManager ? TheFontManager->PrinterFont() : f.StdTTFont;
    if (f.ScreenFont.empty())
        f.ScreenFont = f.StdScreenFont;
    if (f.PrinterFont.empty())
        f.PrinterFont = f.StdTTFont;
    f.ScreenPoints = 9;
    f.PrinterPoints = PrintOptionsNow().FontSize;
    return f;
}

void EclipseFindSession::ReadyForScreen(DeviceWrapper& device, const ScreenPicture& picture)
{
    device.SetFonts(Fonts());
    device.SetBold(DynamicState.DynBoldOn != 0);
    device.SetScreenControl(picture);
    device.PrepareToWriteTo(DeviceWrapper::kScreen);
}

PrinterMargins EclipseFindSession::PageMargins()
{
    return PrinterMargins{CurrentPageDevice.MarginLeft, CurrentPageDevice.MarginRight,
                          CurrentPageDevice.MarginTop, CurrentPageDevice.MarginBottom};
}

void EclipseFindSession::DrawShownRows(DeviceWrapper& device, const EclipseReportLook& look) const
{
    const int scroll = state_.ScrollValue;
    // One row more than fits is drawn, to fill a part row at the bottom. With scroll 10, 12
    // visible rows and 40 found, rows 11 to 23 are drawn, row 11 at height 0.
    const int last = std::min(scroll + state_.VisibleRows + 1, found_.Count());
    for (int i = scroll + 1; i <= last; ++i) {
        device.SetCurrentY((i - 1 - scroll) * state_.RowHeight);
        device.SetCurrentX(0);
        DrawEclipseRow(device, *found_.Eclipse(i), found_.Selected(i), look);
    }
}

const EclipseEntry* EclipseFindSession::AspectsShownFor() const
{
    const EclipseEntry* e = found_.SelectedEclipse();
    if (found_.NumberSelected() != 1 || e == nullptr || !HasAspectTarget(request_))
        return nullptr;
    return e;
}

void EclipseFindSession::PrintReport(PrinterPort& port, float colourCount, EclipseReportLook look,
                                     bool aspects, int screenWidth, std::string& error) const
{
    EclipsePrintJob job;
    job.look = std::move(look);
    // A printer with two colours or fewer prints without colours even when the look asks for them.
    job.look.colours = job.look.colours && colourCount > 2;
    job.header = header_;
    job.aspects = aspects;
    job.screenWidth = screenWidth;
    job.margins = PageMargins();
    job.fonts = Fonts();
    job.bold = DynamicState.DynBoldOn != 0;
    PrintOptions options = PrintOptionsNow();
    options.ColourCount = static_cast<int>(colourCount);
    const PrintResult printed = PrintEclipseReport(
        port, found_, job, options, [](const std::string& text) { ShowPrintStatus(text); });
    if (!printed.Ok) {
        ShowMessage("Your printer is unavailable.  Please choose another.", msg::OKOnly,
                    "Printer Unavailable");
        // The text is never left empty after a failure, because the caller takes an empty error
        // for success.
        error = printed.Error.empty() ? "The printer is unavailable." : printed.Error;
    }
}

int EclipseFindSession::FitRowsTo(double xHeight, int boxHeight)
{
    // At least 1, since the next line divides by it. An "X" 16 high in a box of 200 gives 12 whole
    // rows and a caption height of 38.
    state_.RowHeight = std::max(1, RoundEven(xHeight));
    state_.VisibleRows = std::max(0, boxHeight / state_.RowHeight);
    return 2 * state_.RowHeight + 6;
}

int EclipseFindSession::OpeningHeightMissing() const
{
    constexpr int kOpeningRows = 12;
    // A row height of 0 means that FitRowsTo has not run yet. With 9 visible rows of 16 pixels, 3
    // rows or 48 pixels are missing.
    if (state_.RowHeight <= 0 || state_.VisibleRows >= kOpeningRows)
        return 0;
    return (kOpeningRows - state_.VisibleRows) * state_.RowHeight;
}

double EclipseFindSession::FitColumnsToFound(const DeviceWrapper& device, int area)
{
    // The caller must have made sure that a column set exists.
    return FitEclipseColumnWidths(
        *EclipseColumns, found_, hasSolar_, hasLunar_, DynamicState.DynGlyphsOn != 0, area,
        [&device](const std::string& text) { return device.TextWidth(text); });
}

void EclipseFindSession::RecalcBounds(int widthUnits)
{
    if (!EclipseColumns)
        return;
    EclipseColumns->GetBounds(widthUnits, hasSolar_, hasLunar_, bounds_);
    // The paint methods draw no captions or rows until this is true.
    boundsValid_ = !bounds_.empty();
}

void EclipseFindSession::ClickRow(int y, bool shift, bool ctrl)
{
    ReportMouseDown(found_, state_, RowToIndex(state_, y), shift, ctrl);
}

bool EclipseFindSession::DragToRow(int y)
{
    return !ReportMouseDrag(found_, state_, RowToIndex(state_, y)).rows.empty();
}

bool EclipseFindSession::StepRow(bool up)
{
    return !ReportArrowKey(found_, state_, up).rows.empty();
}

bool EclipseFindSession::DropBorder(double pixelsPerUnit, double scaleWidth)
{
    // Called at each button release over the header, so it must tell a dropped border from a plain
    // click.
    if (!borderDragging_ || state_.DragColumn <= 0)
        return false;
    borderDragging_ = false;
    if (EclipseColumns)
        EndBorderDrag(*EclipseColumns, state_, bounds_, pixelsPerUnit, scaleWidth);
    // Cleared after EndBorderDrag, which is handed the state while it still names the dragged
    // column.
    state_.DragColumn = 0;
    return true;
}

void EclipseFindSession::EnterDateBox(int which, const std::string& text)
{
    // Must run when the box gets the focus: LeaveDateBox works with the month and year kept here.
    // The box number is 0 or 1.
    DateBoxDefaults(text, dateDefaultMonth_[which], dateDefaultYear_[which]);
}

std::optional<std::string> EclipseFindSession::LeaveDateBox(int which,
                                                            const std::string& text) const
{
    return LeftDateBoxText(text, dateDefaultMonth_[which], dateDefaultYear_[which]);
}

void EclipseFindSession::LoadColumns(int& widthTwips, int& heightTwips)
{
    if (!EclipseColumns)
        return;
    LoadEclipseColumnSettings(*EclipseColumns, widthTwips, heightTwips);
    columnsLoaded_ = true;
}

void EclipseFindSession::SaveReportSettings(int widthTwips, int heightTwips) const
{
    SaveEclipseReportSwitches(EclipseSortColumn);
    if (EclipseColumns)
        SaveEclipseColumnSettings(*EclipseColumns, widthTwips, heightTwips);
}

} // namespace zn
