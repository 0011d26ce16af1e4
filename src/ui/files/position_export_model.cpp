// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/position_export_model.h"

#include <filesystem>
#include <system_error>

#include "calc/chart/coordinates.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/text/delimited_export.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"
#include "ui/database/chart_email.h"

namespace zn {

namespace {

// Does the export window's work apart from its widgets: it keeps the choices in the settings,
// turns them into a run description and carries the run out. RunPositionExport takes charts one at
// a time from a PositionExportCharts source, which answers with a slot number, and hands each slot
// to WriteChartPositions, which adds to one shared output. The source is opened before any slot is
// asked for and closed before the output is finished. A file export goes to a temporary file that
// replaces the target only after the output has ended without error.
constexpr const char* kSection = "Export";

} // namespace

std::string DefaultPositionExportFile()
{
    // The name is appended directly, so the folder path has to end with a separator.
    return SpecialFolderPath(SpecialFolder::Documents) + "znexport.txt";
}

PositionExportChoices ReadPositionExportChoices()
{
    PositionExportChoices c;
    c.outFile = ReadIniString(kSection, "OutFile", DefaultPositionExportFile());
    // The default "1" chooses the first item alone; a stored "101" chooses the first and third.
    c.types = ChosenItemsOf<kPositionExportTypes>(ReadIniString(kSection, "TypeSel", "1"));
    c.columns = ChosenItemsOf<kPositionExportColumns>(ReadIniString(kSection, "ItemSel", "1"));
    // Any stored value other than 1 becomes 0, so the window can use both numbers as indexes of
    // its button pairs.
    c.destination = ReadIniValue(kSection, "DestType", 0) == 1 ? 1 : 0;
    c.delimiter = ReadIniValue(kSection, "DelimType", 0) == 1 ? 1 : 0;
    c.titles = ReadIniValue(kSection, "Titles", 1) != 0;
    c.details = ReadIniValue(kSection, "Details", 0) != 0;
    return c;
}

void WritePositionExportChoices(const PositionExportChoices& c)
{
    const SettingsWriteBatch batch; // one rewrite of each file for the group
    WriteIniString(kSection, "OutFile", TrimBlanks(c.outFile));
    // Written in the form ChosenItemsOf reads back: the first and third of seven types give
    // "1010000".
    WriteIniString(kSection, "TypeSel", ChosenItemsText(c.types));
    WriteIniString(kSection, "ItemSel", ChosenItemsText(c.columns));
    WriteIniValue(kSection, "DestType", c.destination);
    WriteIniValue(kSection, "DelimType", c.delimiter);
    WriteIniValue(kSection, "Titles", c.titles ? 1 : 0);
    WriteIniValue(kSection, "Details", c.details ? 1 : 0);
}

std::vector<std::string> PositionExportTypeItems(const ReportSettings& s)
{
    auto item = [](int type, const std::string& file, const char* extension) {
        return std::string(PositionExportTypeName(type)) + " (" + TrimBlanks(file) + extension +
               ")";
    };
    // The row number becomes the index into the chosen types and the position in the saved
    // "TypeSel" text, so reordering these entries would change what stored choices mean. House
    // cusps come from no file and show none.
    return {item(petChartPoints, s.PointFileName, ".pts"),
            item(petMidpoints, s.PointFileName, ".pts"),
            item(petAsteroids, s.AstFileName, ".ast"),
            item(petArabicParts, s.PartsFileName, ".arp"),
            item(petFixedStars, s.StarFileName, ".fst"),
            item(petExtraBodies, s.ElemFileName, ".dat"),
            PositionExportTypeName(petHouseCusps)};
}

PositionExportRun MakePositionExportRun(const PositionExportChoices& choices, int formatNumber,
                                        const ChartTextFormats* formats)
{
    PositionExportRun run;
    run.delimiter = choices.delimiter == 1 ? kTabSeparated : kCommaSeparated;
    run.types = choices.types;
    // Turns the flags into a list of codes: true, false, true gives 0 and 2.
    for (int c = 0; c < kPositionExportColumns; ++c)
        if (choices.columns.at(static_cast<std::size_t>(c)))
            run.columns.push_back(c);
    run.details = choices.details;
    run.titles = choices.titles;
    run.formats = formats;
    // A number outside 1 to Count falls back to 0, so with three formats a 4 selects the built-in
    // line. The null test must come first, because Count is called through the pointer.
    run.formatNumber = formats != nullptr && formatNumber >= 1 && formatNumber <= formats->Count()
                           ? formatNumber
                           : 0;
    // The point choice and the report settings are read when the run is made, not when the window
    // was opened.
    run.pointCount = PointCount;
    run.points = DisplayedPoints;
    run.settings = ReportSettingsOf(ProgramSettings);
    return run;
}

bool CalculatedExportCharts::Open(int& count)
{
    count = static_cast<int>(ids_.size());
    return true;
}

// Chart numbers start at 1, the vector at 0. A number out of range, or a negative answer from
// ChartSlotOfId, gives 0, and the run skips that chart.
int CalculatedExportCharts::SlotOf(int i)
{
    if (i < 1 || i > static_cast<int>(ids_.size()))
        return 0;
    return std::max(ChartSlotOfId(ids_[static_cast<std::size_t>(i - 1)]), 0);
}

PositionExportOutcome RunPositionExport(const PositionExportRun& run, const std::string& outputPath,
                                        const std::vector<int>& chartIds,
                                        const PositionExportHooks& hooks)
{
    CalculatedExportCharts charts(chartIds);
    return RunPositionExport(run, outputPath, charts, hooks);
}

PositionExportOutcome RunPositionExport(const PositionExportRun& run, const std::string& outputPath,
                                        PositionExportCharts& charts,
                                        const PositionExportHooks& hooks)
{
    // Hooks are optional: calling an empty std::function would throw, so both helpers test first.
    auto status = [&](const std::string& text) {
        if (hooks.status)
            hooks.status(text);
    };
    auto stopped = [&] { return hooks.stopRequested && hooks.stopRequested(); };

    // A file export is written to a new file beside the target; the old file
    // is replaced only at the end.
    std::string target, temporary, error;
    if (!outputPath.empty()) {
        // Settled before any chart is calculated, so a target that cannot be written is reported
        // at once. The order matters: the first call fills target, which the other two use.
        if (!ResolveWriteTarget(outputPath, target, &error) || IsReadOnlyFile(target) ||
            !WriteTemporaryBeside(target, {}, temporary, &error)) {
            // The read-only test supplies no text of its own, so an empty error is taken to mean
            // that case.
            if (error.empty())
                error = "The file is read-only.";
            ShowMessage(outputPath + "\r\n\r\n" + error, msg::OKOnly | msg::Exclamation, "Zenthra");
            return PositionExportOutcome::Failed;
        }
    }
    // Does nothing for a clipboard export, where temporary stays empty. The error_code form
    // reports a failed removal without throwing, and the result is ignored.
    auto discard = [&] {
        if (!temporary.empty()) {
            std::error_code ec;
            std::filesystem::remove(temporary, ec);
        }
    };

    PositionExportOutput out;
    BeginDelimitedOutput(temporary, out.fileNumber, out.lineText, out.errorFlag);
    if (out.errorFlag) {
        discard();
        return PositionExportOutcome::Failed;
    }
    int count = 0;
    PositionExportSources sources;
    // The sources are loaded only if the charts could be opened.
    if (!charts.Open(count) || !LoadPositionExportSources(run, sources, status)) {
        std::string unused;
        // Without a writer nothing reaches the clipboard from a run that failed to start. The
        // output is ended before discard() because Windows can refuse to delete an open file.
        EndDelimitedOutput(out.fileNumber, out.lineText, nullptr, unused);
        // Reached even when Open returned false, so every Close must cope with a source that was
        // not opened.
        charts.Close();
        discard();
        return PositionExportOutcome::Failed;
    }

    bool wasStopped = false;
    const PositionExportProgress progress{hooks.status, hooks.stopRequested};
    for (int i = 1; i <= count; ++i) {
        // Tested before SlotOf, which may have to calculate the chart, so a stop does not wait for
        // one more calculation.
        if (stopped()) {
            wasStopped = true;
            break;
        }
        const int slot = charts.SlotOf(i);
        if (slot < 1)
            continue;
        // Looked up after SlotOf has filled the slot. ListExportCharts reuses a single slot, so
        // this reference describes the current chart only until the next pass.
        const CalcChartSlot& chart = ChartSlot(slot);
        const double offset = chart.Chart.Zodiac == 1
                                  ? 0
                                  : ZodiacOffsetForChart(chart, chart.Centuries, run.settings.calc);
        // The name is cut at its first NUL; when there is none, find returns npos and substr keeps
        // the whole name.
        status("Exporting data for " +
               TrimBlanks(chart.Chart.Details.Name.substr(0, chart.Chart.Details.Name.find('\0'))));
        // A false result counts as a stop, not a failure. The second test also catches a request
        // made during the last chart, so that run ends as Stopped.
        if (!WriteChartPositions(run, sources, slot, offset, out, progress) || stopped()) {
            wasStopped = true;
            break;
        }
    }
    charts.Close();

    // A stopped run passes through here too, which is how the part already written reaches the
    // clipboard or the file.
    if (!EndDelimitedOutput(out.fileNumber, out.lineText, hooks.putOnClipboard, error)) {
        ShowMessage(error, msg::OKOnly | msg::Exclamation, "Copy Error");
        discard();
        status("Ready");
        return PositionExportOutcome::Failed;
    }
    // Only now is the old file touched; if the replacement fails, the temporary is removed and the
    // failure is shown.
    if (!temporary.empty() && !ReplaceWithTemporary(temporary, target, &error)) {
        discard();
        ShowMessage(outputPath + "\r\n\r\n" + error, msg::OKOnly | msg::Exclamation, "Zenthra");
        status("Ready");
        return PositionExportOutcome::Failed;
    }
    status("Ready");
    if (wasStopped)
        return PositionExportOutcome::Stopped;
    ShowMessage("Export completed successfully.", msg::OKOnly | msg::Information, "Data Export");
    return PositionExportOutcome::Completed;
}

std::string ChartTextFieldHint()
{
    std::string fields;
    const auto& titles = ChartDetailFieldTitles();
    // Fields are numbered from 1 and separated by commas, with none after the last.
    for (std::size_t i = 0; i < titles.size(); ++i)
        fields += "{" + std::to_string(i + 1) + "} " + titles.at(i) +
                  (i + 1 < titles.size() ? ",  " : "");
    return fields + "\n{N:W} pads or cuts field N to W characters.";
}

std::vector<std::pair<std::string, int>> AsciiFormatChoices(const ChartTextFormats& formats)
{
    std::vector<std::pair<std::string, int>> choices;
    // Format(n) is used without a null test, which relies on each number from 1 to Count having a
    // format.
    for (int n = 1; n <= formats.Count(); ++n)
        choices.emplace_back(TrimBlanks(formats.Format(n)->title), n);
    if (formats.Count() == 0)
        choices.emplace_back("[No ASCII Formats Available]", 0);
    return choices;
}

void StoreAsciiFormat(ChartTextFormats& formats, int n, const ChartTextFormat& format)
{
    // The change is made in memory first and stays there if saving fails; the caller's reload then
    // returns to what the file holds.
    formats.SetFormat(n, format);
    std::string error;
    if (!formats.Save(ChartTextFormatsPath(), &error))
        ShowMessage(ChartTextFormatsPath() + "\r\n\r\n" + error, msg::OKOnly | msg::Exclamation,
                    "Zenthra");
}

namespace {

// Feeds a run from a chart file's list through one temporary slot, each loaded chart taking the
// place of the one before. The slot is held as long as this object lives.
class ListExportCharts : public PositionExportCharts {
  public:
    explicit ListExportCharts(std::unique_ptr<MailedCharts> list)
        : list_(std::move(list)), slot_("Export")
    {
    }
    // Without a free slot the list is not opened at all and the run ends as failed.
    bool Open(int& count) override { return slot_ && list_->Open(count); }
    int SlotOf(int i) override
    {
        MailedChart chart;
        // A chart not included in the list's choice is skipped without being loaded; one that
        // fails to load is skipped as well.
        if (!list_->Included(i) || !list_->Load(i, slot_.number(), chart))
            return 0;
        return slot_.number();
    }
    void Close() override { list_->Close(); }

  private:
    std::unique_ptr<MailedCharts> list_;
    TempChartSlot slot_;
};

} // namespace

std::unique_ptr<PositionExportCharts> ExportChartsOfList(std::unique_ptr<MailedCharts> list)
{
    return std::make_unique<ListExportCharts>(std::move(list));
}

} // namespace zn
