// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_listing_commands.h"

#include <algorithm>

#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/shell/startup_command_line.h"
#include "core/tables/resource_strings.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/record_comments.h"
#include "pages/fonts/font_manager.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "ui/database/chart_db_model.h"
#include "ui/database/chart_reading_settings.h"
#include "ui/print/print_wait.h"

namespace zn {

// Opens the file once, reads the wanted rows through that one handle and closes it after the loop.
// It walks the list and not selectedRows, so entries come in list order, a row selected twice
// appears once, and a row number outside the list is ignored. Selected rows {4, 1, 4} give the
// entries with positions 2 and 5.
bool ReadChartDbListing(const ChartDbModel& model, const std::vector<int>& selectedRows,
                        bool allCharts, int level, std::vector<ChartListingEntry>& entries)
{
    // Cleared before the file is opened, so that a false result leaves an empty list and not an
    // earlier one.
    entries.clear();
    const std::string path = model.FilePath();
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    if (file == 0)
        return false;
    // Held in a local so that reading, fetching comments and closing all use the kind that belongs
    // to this open file.
    const int kind = CurrentChartFileKind;
    const auto rows = static_cast<int>(model.Listing.Rows.size());
    for (int row = 0; row < rows; ++row) {
        if (!allCharts &&
            std::find(selectedRows.begin(), selectedRows.end(), row) == selectedRows.end())
            continue;
        ChartListingEntry e;
        e.Position = row + 1;
        // A row without a record gives a number below 1; the test that follows then skips the
        // read.
        const std::int32_t n = model.RecordOfRow(row);
        // An unreadable record still gets its entry, incomplete.
        if (n < 1 || !ReadChartFileRecord(kind, file, n, e.Chart,
                                          static_cast<float>(ProgramSettings.UserSVP))) {
            // A failed read may have filled part of the record, so it is reset before the
            // placeholder name is set.
            e.Chart = ChartRecord{};
            e.Chart.Details.Name = "?";
        }
        if (level >= 3 && e.Chart.CommentLink > 0)
            e.Comment =
                TrimBlanks(StripAtNull(RecordComment(kind, file, path, n, e.Chart.CommentLink)));
        entries.push_back(std::move(e));
    }
    CloseChartFile(kind, file);
    return true;
}

// Each chart may lie in a different file, so each is read by its full path and not through one
// open handle. The result has exactly one entry per chart, in the same order, because failed reads
// are kept too.
std::vector<ChartListingEntry> ReadFoundChartsListing(const std::vector<FoundChartEntry>& charts,
                                                      const std::vector<int>& positions, int level)
{
    std::vector<ChartListingEntry> entries;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        const FoundChartEntry& found = charts[i];
        ChartListingEntry e;
        // Where positions is shorter than charts, the chart's own place is used: positions {7}
        // with three charts gives 7, 2 and 3.
        e.Position = i < positions.size() ? positions[i] : static_cast<int>(i) + 1;
        std::string comment;
        EventList events;
        std::int16_t status = 0;
        // This overload adds the program's override settings. The events come with the read but a
        // listing does not use them.
        ReadChartRecord(found.Folder + found.FileName, found.RecordNumber, e.Chart, comment, events,
                        status);
        // An unreadable chart still gets its entry, incomplete.
        if (status != 0) {
            e.Chart = ChartRecord{};
            e.Chart.Details.Name = "?";
        } else if (level >= 3 && e.Chart.CommentLink > 0) {
            e.Comment = TrimBlanks(StripAtNull(comment));
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Builds the title from the model's file name and extension and leaves the rest to the overload
// below.
ChartListingJob ChartListingJobOf(const ChartDbModel& model, int level)
{
    return ChartListingJobOf(TrimTrailingBlanks(model.FileName) + TrimTrailingBlanks(model.FileExt),
                             level);
}

// Copies the settings into the job as they are now, so a listing painted later is not changed by
// settings altered in between.
ChartListingJob ChartListingJobOf(const std::string& chartFile, int level)
{
    ChartListingJob job;
    job.Level = level;
    job.ChartFile = chartFile;
    // Without a font manager the font name is left empty.
    job.FontName = TheFontManager ? TheFontManager->PrinterFont() : std::string();
    job.FontSize = ProgramSettings.RepFontSize;
    job.Margins[0] = ProgramSettings.LMargin;
    job.Margins[1] = ProgramSettings.TMargin;
    job.Margins[2] = ProgramSettings.RMargin;
    job.Margins[3] = ProgramSettings.BMargin;
    // Day, month and year come from one reading of the clock, so they cannot fall on two sides of
    // midnight.
    const LocalTime now = CurrentClock().Now();
    job.Date = FormatDateText(now.day, now.month, now.year);
    job.Product = "Zenthra " + VersionText;
    return job;
}

namespace {

// The print dialog for a listing: its caption, and the question with the
// number of charts.
void ShowListingPrint(const std::string& requester, const ChartListingJob& job,
                      std::shared_ptr<std::vector<ChartListingEntry>> entries, int charts)
{
    PrintWaitRequest request;
    request.Requester = requester;
    request.Caption = GetResourceText(1400, 21);
    std::string text = GetResourceText(1400, 22);
    // Only the first "%1" is replaced, two characters by the number; a text without it is shown as
    // it stands.
    if (const auto p = text.find("%1"); p != std::string::npos)
        text.replace(p, 2, std::to_string(charts));
    request.Text = text;
    // The job is captured by value and the entries by shared pointer, so both outlive this
    // function if painting happens later, and copies of the request share one list.
    request.Paint = [job, entries](QPagedPaintDevice& device) {
        PrintChartListing(device, job, *entries);
    };
    CurrentPrintWait().Show(request);
}

} // namespace

void PrintFoundChartsListing(const std::string& source, const std::vector<FoundChartEntry>& charts,
                             const std::vector<int>& positions)
{
    const char last = source.empty() ? '1' : source.back();
    // The level is the last character as a digit: "ChartSearch2" gives '2' - '0' = 2. An empty
    // source or another ending gives level 1.
    const int level = last >= '1' && last <= '3' ? last - '0' : 1;
    auto entries = std::make_shared<std::vector<ChartListingEntry>>(
        ReadFoundChartsListing(charts, positions, level));
    // The title names the program's current chart file, whichever files the
    // charts were found in.
    const ChartListingJob job = ChartListingJobOf(
        TrimBlanks(ProgramSettings.ChartFileName) + ProgramSettings.ChartFileExt, level);
    // The count includes charts that could not be read, as they have entries as well.
    ShowListingPrint(source, job, entries, static_cast<int>(charts.size()));
}

// The entries follow from the rows and allCharts; the charts argument only supplies the number in
// the dialog's question, so the caller must keep the two in agreement.
void PrintChartDbListing(const ChartDbModel& model, const std::vector<int>& selectedRows,
                         bool allCharts, int level, int charts)
{
    auto entries = std::make_shared<std::vector<ChartListingEntry>>();
    // If the file does not open, no dialog is shown.
    if (!ReadChartDbListing(model, selectedRows, allCharts, level, *entries))
        return;
    ShowListingPrint("ChartDB" + std::to_string(level), ChartListingJobOf(model, level), entries,
                     charts);
}

} // namespace zn
