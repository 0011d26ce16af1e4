// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tasks/task_replay.h"

#include <algorithm>

#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/combined_chart.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/subsidiary_request_bytes.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/chart_type_names.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "data/chartfiles/chart_names.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/combined_chart_step.h"
#include "ui/database/chart_db_model.h"
#include "ui/database/chart_reading_settings.h"
#include "ui/database/chart_saving.h"
#include "ui/database/new_chart.h"
#include "ui/tasks/task_output_dynamic.h"
#include "ui/tasks/task_output_graphic.h"
#include "ui/tasks/task_output_model.h"
#include "ui/tasks/task_output_steps.h"

namespace zn {

namespace {

// Plays a recorded task list back on the charts now selected. RunTaskList cuts the selection into
// groups of the list's base chart count and runs PerformTaskPass on each. A pass keeps a table
// from task chart numbers to real chart ids and hands it, with a copy of each step, to the
// services. ProgramServices carries the steps out, and a step that makes a chart writes its id
// into the table, where later steps look it up by number. The setters at the end install the
// callbacks this shared object uses, so they must run before a replay that needs them.
const char* const kKindCaptions[kTaskKindCount] = {
    "Calculate",         "Page",          "Report",          "Dynamic Report", "Timemap",
    "Graphic Ephemeris", "Cast chart",    "Open chart",      "Save chart",     "Delete chart",
    "Select file",       "Save Settings", "Restore Settings"};

const char* const kDestinationNames[kTaskDestinationCount] = {
    "No Destination", "To Clipboard as BMP", "To Clipboard as WMF", "To Disk as BMP",
    "To Disk as WMF", "To Disk as JPG",      "To Clipboard",        "View",
    "Print",          "To Disk as GIF",      "To Disk as PDF"};

std::string Upper(std::string s)
{
    // std::toupper is defined only for unsigned char values and EOF, so a negative char must be
    // converted before the call.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

std::string TaskKindCaption(int kind)
{
    // The kind is the index into the captions, so their order must follow the numbering of the
    // kinds. A kind out of range gives empty text.
    return kind >= 0 && kind < kTaskKindCount ? kKindCaptions[kind] : "";
}

std::string DestinationName(int destination)
{
    return destination >= 0 && destination < kTaskDestinationCount ? kDestinationNames[destination]
                                                                   : "";
}

// Joins the kind in capitals, the destination, a part that depends on the kind, the source charts
// and the result. Opening record 3 of charts/natal.ZNcht as task chart 2 reads "OPEN CHART; File:
// natal; Rec: 3; Result: 2". PerformTaskPass uses the same text in its failure message.
std::string TaskStepDescription(const TaskStep& step)
{
    std::string text = Upper(TaskKindCaption(step.Kind));
    if (step.Destination != 0)
        text += "; " + DestinationName(step.Destination);
    switch (step.Kind) {
    case TaskCalculate: {
        const SubsidiaryRequestRecord request = DecodeTaskSubsidiaryRequest(step.SubsidRequest);
        text += "; " + ChartTypeText("", request.ChartClass, request.ChartType, 0);
        break;
    }
    case TaskPage:
        text += "; " + TaskText(step.ItemName) + ".pag";
        break;
    case TaskDynamicReport:
    case TaskTimemap:
    case TaskGraphicEphemeris:
        // The text is cut from a fixed place in the packed request; substr throws when the request
        // is shorter than 746 bytes.
        text += "; " + TaskText(step.DynRequest.substr(746, 40));
        break;
    case TaskCastChart: {
        // Works on a copy because the step is const; a base of 0 is read as a fixed date, just as
        // PerformTaskPass reads it.
        DateRule rule = step.Rule;
        if (rule.base == 0)
            rule.base = kDateRuleFixed;
        // The rule is evaluated against the present moment, so a step dated from now can show a
        // different date each time it is described.
        const DateTimeRecord now = CurrentDateTimeRecord();
        text += "; " + TaskText(step.ChartRec.substr(4, 50)) + "; " +
                DateRecordText(EvaluateDateRule(rule, now));
        break;
    }
    case TaskOpenChart: {
        std::string file = TaskText(step.FilePath);
        // The folder goes first, so that a dot in a folder name is not taken for the start of the
        // extension: my.charts/natal becomes natal.
        const auto slash = file.find_last_of('/');
        if (slash != std::string::npos)
            file = file.substr(slash + 1);
        const auto dot = file.find_last_of('.');
        if (dot != std::string::npos)
            file = file.substr(0, dot);
        text += "; File: " + file + "; Rec: " + std::to_string(step.ParamB);
        break;
    }
    case TaskSelectFile: {
        std::string kindName, extension;
        GetFileKindInfo(step.ParamA, step.ParamB, kindName, extension);
        text += "; " + kindName + ": " + TaskText(step.ItemName) + extension;
        break;
    }
    default:
        break;
    }
    if (step.ChartCount > 0) {
        text += "; Source: ";
        // The count is capped at kTaskMaxCharts, so a step with a larger one does not read beyond
        // its chart array.
        for (int i = 0; i < std::min<int>(step.ChartCount, kTaskMaxCharts); ++i)
            text += " " + std::to_string(step.Charts[static_cast<std::size_t>(i)]);
    }
    if (step.NewChart > 0)
        text += "; Result: " + std::to_string(step.NewChart);
    return text;
}

// Runs the steps in order on one group of base charts and stops at the first that fails, returning
// false. Charts made before the failure stay.
bool PerformTaskPass(const TaskList& list, const std::vector<std::int16_t>& baseCharts,
                     TaskReplayServices& services)
{
    TaskChartTable charts{};
    // Entry 0 is left unused because task charts count from 1: base charts with ids 14 and 27
    // become task charts 1 and 2. Entries not yet filled hold 0, which the services treat as no
    // chart.
    for (std::size_t i = 0; i < baseCharts.size() && i < kTaskMaxCharts; ++i)
        charts[i + 1] = baseCharts[i];
    for (int n = 1; n <= list.StepCount(); ++n) {
        // The services may change the step they are given; a copy keeps the list as recorded for
        // the next group of charts.
        TaskStep step = list.Step(n);
        if (step.Rule.base == 0)
            step.Rule.base = kDateRuleFixed;
        std::string error;
        // A false result with an empty error ends the pass without a message here. Calculate uses
        // this after showing a refusal of its own.
        if (!services.PerformStep(step, charts, error)) {
            // A failing step ends its pass: the steps after it would work
            // on charts it did not make.
            if (!error.empty())
                services.Message("Task step " + std::to_string(n) + " (" +
                                     TaskStepDescription(step) + ") failed: " + error,
                                 "Zenthra");
            return false;
        }
    }
    return true;
}

// With a base count of 2 and five selected charts, one pass runs on the first two, another on the
// next two, and the fifth is left over. With fewer selected than the base count, the user is asked
// to choose the charts instead.
void RunTaskList(const TaskList& list, TaskReplayServices& services)
{
    if (list.StepCount() == 0) {
        services.Message("Nothing recorded", "");
        return;
    }
    std::vector<std::int16_t> selected = services.SelectedChartIds();
    if (selected.size() > kTaskMaxCharts)
        selected.resize(kTaskMaxCharts);
    // A negative count is taken as 0, which means one pass without base charts.
    const std::size_t base = static_cast<std::size_t>(std::max<int>(0, list.header.BaseChartCount));
    bool ran = false;
    // offset grows only after a full group was found, so it never exceeds the selection's size and
    // the unsigned subtraction cannot wrap.
    for (std::size_t offset = 0; selected.size() - offset >= base;) {
        const std::vector<std::int16_t> group(selected.begin() + static_cast<long>(offset),
                                              selected.begin() + static_cast<long>(offset + base));
        TaskRunning = true;
        // The result is not used: a failure ends its own pass, and the next group still gets its
        // turn.
        PerformTaskPass(list, group, services);
        TaskRunning = false;
        ran = true;
        // With no base charts the loop condition stays true and offset would not advance, so this
        // break is what ends the loop.
        if (base == 0)
            break;
        offset += base;
    }
    // Reached only when the selection held not even one full group; a base count of 0 has already
    // run.
    if (!ran) {
        // Above 12 base charts no choice is offered, only the message.
        if (base > 12) {
            services.Message("Insufficient selected charts", "");
            return;
        }
        std::vector<std::string> lines;
        for (std::size_t i = 1; i <= base; ++i)
            lines.push_back("Chart " + std::to_string(i) + "\t");
        TaskRunning = true;
        // The callback holds list and services by reference, and TaskRunning is cleared as soon as
        // this call returns, so a chooser has to run the pass before it returns.
        services.ChooseCharts("TaskList: " + TaskText(list.header.Name), lines,
                              static_cast<int>(base),
                              [&list, &services, base](const std::vector<std::int16_t>& chosen) {
                                  std::vector<std::int16_t> group(chosen);
                                  // Too few choices are filled up with 0, which a step finds as an
                                  // unavailable chart; extra choices are dropped.
                                  group.resize(base);
                                  PerformTaskPass(list, group, services);
                              });
        TaskRunning = false;
    }
    // One refresh serves all passes, and it also follows a failed pass, since charts may have been
    // made before the failure.
    services.RefreshMainList();
}

// Evaluates the rule, then for a date counted from now adds the difference between the computer's
// zone and the default zone. With computer hours 2 and default hours 1 the moment moves 1/24 day
// later.
DateTimeRecord ReplayCastMoment(const DateRule& rule, const DateTimeRecord& baseDate,
                                const DateTimeRecord& now, float computerZoneHours,
                                float defaultZoneHours)
{
    const DateTimeRecord moment = EvaluateDateRule(rule, baseDate, now);
    // Fixed dates and dates taken from a chart do not come from the computer's clock, so they are
    // returned unshifted.
    if (rule.base != kDateRuleFromNow || computerZoneHours == defaultZoneHours)
        return moment;
    return AddDaysToDateTime(moment, (computerZoneHours - defaultZoneHours) / 24.0);
}

namespace {

// The place part and zone of a new chart at the program's default place.
void SetDefaultPlace(ChartDetails& details, const CalcSettings& options)
{
    details.Place = options.place;
    details.Country = options.country;
    details.Longitude = options.defaultLongitude;
    details.Latitude = options.defaultLatitude;
    details.Zone =
        MakeZoneRecord(static_cast<float>(options.defaultZoneHours), options.defaultZoneAbbrev);
}

// Copies only the place and zone, so the name and the date already in details stay as they are.
void SetPlaceOf(ChartDetails& details, const ChartDetails& from)
{
    details.Place = from.Place;
    details.Country = from.Country;
    details.Longitude = from.Longitude;
    details.Latitude = from.Latitude;
    details.Zone = from.Zone;
}

// The services behind a real replay. A step that fails returns false, normally with error filled,
// and a step that makes a chart finishes with NoteNewChart so that later steps can refer to it.
// The public callbacks may be unset, and each use tests for that first.
class ProgramServices : public TaskReplayServices {
  public:
    std::vector<std::int16_t> SelectedChartIds() override
    {
        // Without a source the selection is empty, which leads RunTaskList to ask for charts when
        // the list needs any.
        return hooks.selectedCharts ? hooks.selectedCharts() : std::vector<std::int16_t>{};
    }
    void Message(const std::string& text, const std::string& title) override
    {
        // Untitled messages are plain notices; a title also brings the exclamation style.
        ShowMessage(text, title.empty() ? msg::OKOnly : msg::Exclamation, title);
    }
    void ChooseCharts(const std::string& caption, const std::vector<std::string>& lines,
                      int /*count*/, const PassRunner& runPass) override
    {
        // With no chooser set runPass is not called, so nothing is replayed.
        if (chooser)
            chooser(caption, lines, runPass);
    }
    bool PerformStep(TaskStep& step, TaskChartTable& charts, std::string& error) override
    {
        // The moment that date rules count from: now, unless the rule starts from a chart and
        // names one, in which case that chart's date replaces it below.
        DateTimeRecord baseDate = CurrentDateTimeRecord();
        if (step.Rule.base == kDateRuleFromRadix && step.DateRuleChart > 0) {
            // The number is resolved through the table of this pass, so it can name a base chart
            // or one made by an earlier step. A result below 1 means no such chart is loaded.
            const int slot = SlotOfTaskChart(charts, step.DateRuleChart);
            if (slot < 1) {
                error = "task chart " + std::to_string(step.DateRuleChart) +
                        " that its date is taken from is not available";
                return false;
            }
            baseDate = ChartSlot(slot).Chart.Details.DateTime;
        }
        switch (step.Kind) {
        case TaskCalculate:
            return Calculate(step, charts, baseDate, error);
        case TaskCastChart:
            return CastChart(step, charts, baseDate, error);
        case TaskOpenChart:
            return OpenChart(step, charts, error);
        case TaskSaveChart:
            // Charts are saved one by one, and a failure leaves those before it saved.
            for (int i = 0; i < UsedCharts(step); ++i) {
                const int slot = SlotOfTaskChart(charts, step.Charts[static_cast<std::size_t>(i)]);
                if (slot < 1) {
                    error = "a chart to save is not available";
                    return false;
                }
                // SaveChart is given no slot, so the chart to save is chosen through this shared
                // variable.
                CurrentChartSlot = static_cast<std::int16_t>(slot);
                std::int16_t ask = step.ParamC != 0 ? -1 : 0;
                std::int16_t replace = 0;
                // A file chosen for an earlier chart must not receive this one
                // when the user cancels the choice now.
                if (ask != 0)
                    ChartSaveState.batchFile.clear();
                if (!SaveChart(ask, replace)) {
                    error = "the chart was not saved";
                    return false;
                }
            }
            return true;
        case TaskDeleteChart:
            for (int i = 0; i < UsedCharts(step); ++i) {
                const int id = ChartOfTask(charts, step.Charts[static_cast<std::size_t>(i)]);
                // Rows count from 1. The search stops right after a removal because the list it
                // walks has just changed. A chart that is not found is passed over, and the step
                // still succeeds.
                for (std::size_t row = 1; row < ChartListIds.size(); ++row)
                    if (ChartListIds[row] == id) {
                        RemoveFromChartList(static_cast<int>(row));
                        break;
                    }
            }
            return true;
        case TaskSelectFile:
            return SelectFile(step, charts, error);
        case TaskSaveSettings:
            // Success is judged by error being still empty, so the caller must pass in an empty
            // string, as PerformTaskPass does for each step.
            if (!(saveSettings ? saveSettings() : SaveSettings()))
                error = "the settings could not be saved";
            return error.empty();
        case TaskRestoreSettings:
            // Loading reports no result, so this step always counts as done.
            if (loadSettings)
                loadSettings();
            else
                LoadSettings();
            return true;
        case TaskDynamicReport:
            return PerformDynamicReportStep(step, charts, error);
        case TaskGraphicEphemeris:
            return PerformGraphicEphemerisStep(step, charts, baseDate, error);
        default:
            if (IsTaskOutputStep(step.Kind))
                return PerformTaskOutputStep(step, charts, error);
            error = "this kind of step cannot be replayed in this version";
            return false;
        }
    }

    TaskReplayHooks hooks;
    TaskChartChooser chooser;
    // When set, these two replace SaveSettings and LoadSettings in the settings steps.
    std::function<bool()> saveSettings;
    std::function<void()> loadSettings;

  private:
    static int UsedCharts(const TaskStep& step)
    {
        // Keeps loops over the step's charts inside its array whatever count the step carries.
        return std::clamp<int>(step.ChartCount, 0, kTaskMaxCharts);
    }
    static int ChartOfTask(const TaskChartTable& charts, int n)
    {
        // Gives the real chart id, or 0 for a number outside 1 to kTaskMaxCharts or an entry no
        // chart has filled.
        return n >= 1 && n <= kTaskMaxCharts ? charts[static_cast<std::size_t>(n)] : 0;
    }
    static int SlotOfTaskChart(const TaskChartTable& charts, int n)
    {
        const int id = ChartOfTask(charts, n);
        // Ids and slots are different numbers: the table keeps ids, and the slot is looked up anew
        // on each use. 0 stands for no chart.
        return id > 0 ? ChartSlotOfId(id) : 0;
    }
    // The chart a step made takes its task chart number.
    static void NoteNewChart(const TaskStep& step, TaskChartTable& charts, int id)
    {
        // A step without a valid result number still makes its chart, but later steps cannot refer
        // to it.
        if (step.NewChart >= 1 && step.NewChart <= kTaskMaxCharts)
            charts[static_cast<std::size_t>(step.NewChart)] = static_cast<std::int16_t>(id);
    }

    bool Calculate(const TaskStep& step, TaskChartTable& charts, const DateTimeRecord& baseDate,
                   std::string& error)
    {
        // The request is decoded into the program's shared SubsidiaryRequest, and the reference
        // below names that same object, so each later change to it is a change to the shared one.
        SubsidiaryRequest = DecodeTaskSubsidiaryRequest(step.SubsidRequest);
        SubsidiaryRequestRecord& request = SubsidiaryRequest;
        const CalcSettings options = CalcOptions();
        // A step that names no source chart goes on with slot 0; one that names a chart which
        // cannot be found fails.
        const int baseSlot = UsedCharts(step) >= 1 ? SlotOfTaskChart(charts, step.Charts[0]) : 0;
        if (UsedCharts(step) >= 1 && baseSlot < 1) {
            error = "its base chart is not available";
            return false;
        }
        // The new chart takes the default place when relocation is on, else the place of its base
        // chart. With neither, the place recorded in the request stays.
        if (hooks.subsidiaryRelocation && hooks.subsidiaryRelocation())
            SetDefaultPlace(request.Details, options);
        else if (baseSlot >= 1)
            SetPlaceOf(request.Details, ChartSlot(baseSlot).Chart.Details);
        const DerivedChartSettings settings = DerivedChartOptions(options);
        // Remembered so that the test further down can tell from the counter whether any chart was
        // made.
        const std::int16_t lastId = ChartIdCounter;
        if (request.ChartClass == ChartClassCombined) {
            // The leading 0 makes the list count from 1: charts with ids 14 and 27 give {0, 14,
            // 27} with a count of 2.
            std::vector<std::int16_t> ids{0};
            for (int i = 0; i < UsedCharts(step); ++i)
                ids.push_back(static_cast<std::int16_t>(
                    ChartOfTask(charts, step.Charts[static_cast<std::size_t>(i)])));
            const int count = UsedCharts(step);
            std::string title1, title2;
            SubsidiaryChartTitle(ids, count, title1, title2);
            KeepNewChart(CalcCombinedChart(ids, count, title1, title2, 0, request,
                                           settings.combined, settings.calc,
                                           RecordCombinedChartStep),
                         0, false);
        } else {
            std::string refusal;
            // Charts found without a base (lunar phases, rising and setting)
            // have no base to check.
            if (baseSlot >= 1 &&
                !CheckSubsidiaryBase(baseSlot, request.ChartClass, request.ChartType, refusal)) {
                // The refusal is the program's own message; it ends the pass.
                ShowMessage(refusal, msg::Exclamation, "Zenthra");
                return false;
            }
            // Only this branch applies the step's date rule; a combined chart is calculated
            // without it.
            request.Details.DateTime = EvaluateDateRule(step.Rule, baseDate);
            CalcSubsidiaryChartAsNew(baseSlot, request, settings);
        }
        // An unchanged counter is the sign of failure for both branches, whose calculation results
        // are not tested directly.
        if (ChartIdCounter == lastId) {
            error = "no chart was made";
            return false;
        }
        // The counter's value serves as the id of the chart just made, so no other chart may be
        // created between the calculation and this line.
        NoteNewChart(step, charts, ChartIdCounter);
        return true;
    }

    bool CastChart(const TaskStep& step, TaskChartTable& charts, const DateTimeRecord& baseDate,
                   std::string& error)
    {
        const CalcSettings options = CalcOptions();
        // Only the copy cast now takes the new moment and name: the step keeps
        // what was recorded.
        ChartRecord chart = DecodeTaskChartRecord(step.ChartRec);
        // Must come before the name, which is built from this date.
        chart.Details.DateTime =
            ReplayCastMoment(step.Rule, baseDate, CurrentDateTimeRecord(), LocalZoneHours(),
                             static_cast<float>(options.defaultZoneHours));
        chart.Details.Name =
            MakeEventChartName(chart.Details.Name, DateRecordText(chart.Details.DateTime));
        // A chart cast for now is set at the default place, in line with the zone shift in
        // ReplayCastMoment. Other charts keep the recorded place.
        if (step.Rule.base == kDateRuleFromNow)
            SetDefaultPlace(chart.Details, options);
        // Zodiac, house system and SVP come from the settings in force at the replay and override
        // what the recorded chart holds.
        chart.Zodiac = static_cast<std::uint8_t>(options.ayanamsa);
        chart.HouseSystem =
            static_cast<std::uint8_t>(DefaultHouseSystemFor(options.ayanamsa, options));
        chart.UserSVP = static_cast<float>(options.userSVP);
        const int slot = CalcRadixChart(chart, "", EventList{}, "", 0, 0, options);
        if (slot < 1) {
            error = "the chart could not be calculated";
            return false;
        }
        ChartSlot(slot).Saved = 0;
        const int id = ChartSlot(slot).ChartId;
        KeepNewChart(slot, 0, false);
        NoteNewChart(step, charts, id);
        return true;
    }

    bool OpenChart(const TaskStep& step, TaskChartTable& charts, std::string& error)
    {
        // Set before the reading because ReadChartRecord is not told the file's format.
        // RecordOpenChartStep stores 1 for an Ostrel file and 0 for others.
        ProgramSettings.IsOstrelFile = step.ParamA == 1;
        SelectedChartRecord = step.ParamB;
        const std::string path = TaskText(step.FilePath);
        ChartRecord chart;
        std::string comment;
        EventList events;
        std::int16_t status = 0;
        ReadChartRecord(path, step.ParamB, chart, comment, events, status);
        // Any status other than 0 counts as a failed reading, and the chart is then not
        // calculated.
        if (status != 0) {
            error = "record " + std::to_string(step.ParamB) + " of " + path + " could not be read";
            return false;
        }
        // The stored record is calculated afresh with the present options, so the result can
        // differ from the chart seen when recording.
        const int slot =
            CalcStoredChart(chart, comment, events, path, step.ParamB, 0, CalcOptions());
        if (slot < 1) {
            error = "the chart could not be calculated";
            return false;
        }
        const int id = ChartSlot(slot).ChartId;
        KeepNewChart(slot, 0, false);
        NoteNewChart(step, charts, id);
        return true;
    }

    bool SelectFile(const TaskStep& step, const TaskChartTable& charts, std::string& error)
    {
        const auto kind = static_cast<std::int16_t>(step.ParamA);
        auto subkind = step.ParamB;
        // A negative subkind refers to a chart of the recording session, whose id means nothing
        // now, so the step's first source chart supplies the id.
        if (subkind < 0) {
            // A chart's own point file names the chart by its id.
            const int id = UsedCharts(step) >= 1 ? ChartOfTask(charts, step.Charts[0]) : 0;
            if (id < 1) {
                error = "the chart whose file it selects is not available";
                return false;
            }
            // A chart with id 14 gives subkind -14, whatever negative value was recorded.
            subkind = static_cast<std::int16_t>(-id);
        }
        const std::string name = TaskText(step.ItemName);
        FileSelectionState.currentName = name;
        std::string kindName, extension;
        GetFileKindInfo(kind, subkind, kindName, extension);
        // The step keeps the bare name; a chart file may be any of the
        // chart kinds, so the one on disk gives the extension.
        const std::string folder = FolderOfFileKind(kind);
        // The extension from the file kind is tried first, then the two others in this order. If
        // none of the files exists, the first extension stays and the selection is still made.
        if ((kind == fkCharts || kind == fkChartTarget) && !FileExists(folder + name + extension))
            for (const char* other : {".ZNcht", ".ost"})
                if (FileExists(folder + name + other)) {
                    extension = other;
                    break;
                }
        ApplyFileSelection(kind, subkind, extension, name);
        // Follows the selection, so a redraw it brings about can use the new file.
        if (hooks.markReportRedraw)
            hooks.markReportRedraw();
        return true;
    }
};

// The one object behind ProgramTaskServices and all the setters below, made on first use; what a
// setter installs holds for every later replay.
ProgramServices& Services()
{
    static ProgramServices services;
    return services;
}

} // namespace

TaskReplayServices& ProgramTaskServices()
{
    return Services();
}

void SetTaskReplayHooks(TaskReplayHooks hooks)
{
    // Replaces the whole set, including the selectedCharts source, so SetTaskChartSelection has to
    // be called after this one to take effect.
    Services().hooks = std::move(hooks);
}

void SetTaskSettingsCommands(std::function<bool()> save, std::function<void()> load)
{
    // Passing an empty function brings back the program's own SaveSettings or LoadSettings.
    Services().saveSettings = std::move(save);
    Services().loadSettings = std::move(load);
}

// The hooks reach into the main window; a replay after it is gone must not.
ZN_PROGRAM_STATE_RESET(kResetUi + 50, TaskReplayHooks, [] { SetTaskReplayHooks({}); });

void SetTaskChartSelection(std::function<std::vector<std::int16_t>()> source)
{
    // Changes this one hook and leaves the others as SetTaskReplayHooks installed them.
    Services().hooks.selectedCharts = std::move(source);
}

void SetTaskChartChooser(TaskChartChooser chooser)
{
    // Kept apart from the hooks, so a later SetTaskReplayHooks does not remove it.
    Services().chooser = std::move(chooser);
}

} // namespace zn
