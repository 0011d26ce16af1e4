#include "ui/tasks/task_replay.h"

#include <algorithm>

#include "calc/chartlist/chart_list_management.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "ui/tasks/task_output_model.h"
#include "ui/tasks/task_output_steps.h"

namespace zn {

namespace {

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
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

std::string TaskKindCaption(int kind)
{
    return kind >= 0 && kind < kTaskKindCount ? kKindCaptions[kind] : "";
}

std::string DestinationName(int destination)
{
    return destination >= 0 && destination < kTaskDestinationCount ? kDestinationNames[destination]
                                                                   : "";
}

std::string TaskStepDescription(const TaskStep& step)
{
    std::string text = Upper(TaskKindCaption(step.Kind));
    if (step.Destination != 0)
        text += "; " + DestinationName(step.Destination);
    switch (step.Kind) {
    case TaskPage:
        text += "; " + TaskText(step.ItemName) + ".pag";
        break;
    case TaskDynamicReport:
    case TaskTimemap:
    case TaskGraphicEphemeris:
        text += "; " + TaskText(step.DynRequest.substr(746, 40));
        break;
    case TaskCastChart:
        text += "; " + TaskText(step.ChartRec.substr(4, 50));
        break;
    case TaskOpenChart: {
        std::string file = TaskText(step.FilePath);
        const auto slash = file.find_last_of('/');
        if (slash != std::string::npos)
            file = file.substr(slash + 1);
        const auto dot = file.find_last_of('.');
        if (dot != std::string::npos)
            file = file.substr(0, dot);
        text += "; File: " + file + "; Rec: " + std::to_string(step.ParamB);
        break;
    }
    case TaskSelectFile:
        text += "; " + TaskText(step.ItemName);
        break;
    default:
        break;
    }
    if (step.ChartCount > 0) {
        text += "; Source: ";
        for (int i = 0; i < std::min<int>(step.ChartCount, kTaskMaxCharts); ++i)
            text += " " + std::to_string(step.Charts[static_cast<std::size_t>(i)]);
    }
    if (step.NewChart > 0)
        text += "; Result: " + std::to_string(step.NewChart);
    return text;
}

bool PerformTaskPass(const TaskList& list, const std::vector<std::int16_t>& baseCharts,
                     TaskReplayServices& services)
{
    TaskChartTable charts{};
    for (std::size_t i = 0; i < baseCharts.size() && i < kTaskMaxCharts; ++i)
        charts[i + 1] = baseCharts[i];
    for (int n = 1; n <= list.StepCount(); ++n) {
        TaskStep step = list.Step(n);
        if (step.Rule.base == 0)
            step.Rule.base = kDateRuleFixed;
        std::string error;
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

void RunTaskList(const TaskList& list, TaskReplayServices& services)
{
    if (list.StepCount() == 0) {
        services.Message("Nothing recorded", "");
        return;
    }
    std::vector<std::int16_t> selected = services.SelectedChartIds();
    if (selected.size() > kTaskMaxCharts)
        selected.resize(kTaskMaxCharts);
    const std::size_t base = static_cast<std::size_t>(std::max<int>(0, list.header.BaseChartCount));
    bool ran = false;
    for (std::size_t offset = 0; selected.size() - offset >= base;) {
        const std::vector<std::int16_t> group(selected.begin() + static_cast<long>(offset),
                                              selected.begin() + static_cast<long>(offset + base));
        TaskRunning = true;
        PerformTaskPass(list, group, services);
        TaskRunning = false;
        ran = true;
        if (base == 0)
            break;
        offset += base;
    }
    if (!ran) {
        if (base > 12) {
            services.Message("Insufficient selected charts", "");
            return;
        }
        std::vector<std::string> lines;
        for (std::size_t i = 1; i <= base; ++i)
            lines.push_back("Chart " + std::to_string(i) + "\t");
        TaskRunning = true;
        services.ChooseCharts("TaskList: " + TaskText(list.header.Name), lines,
                              static_cast<int>(base));
        TaskRunning = false;
    }
    services.RefreshMainList();
}

namespace {

class ProgramServices : public TaskReplayServices {
  public:
    std::vector<std::int16_t> SelectedChartIds() override
    {
        return selected ? selected() : std::vector<std::int16_t>{};
    }
    void Message(const std::string& text, const std::string& title) override
    {
        ShowMessage(text, title.empty() ? msg::OKOnly : msg::Exclamation, title);
    }
    void ChooseCharts(const std::string& caption, const std::vector<std::string>& /*lines*/,
                      int count) override
    {
        ShowMessage(caption + ": select " + std::to_string(count) +
                        " charts in the chart list, then run the task again.",
                    msg::Information, "Zenthra");
    }
    bool PerformStep(TaskStep& step, TaskChartTable& charts, std::string& error) override
    {
        auto chartOf = [&](int i) {
            const int n = step.Charts[static_cast<std::size_t>(i)];
            return n >= 1 && n <= kTaskMaxCharts ? charts[static_cast<std::size_t>(n)] : 0;
        };
        switch (step.Kind) {
        case TaskSaveSettings:
            if (!SaveSettings())
                error = "the settings could not be saved";
            return error.empty();
        case TaskRestoreSettings:
            LoadSettings();
            return true;
        case TaskDeleteChart:
            for (int i = 0; i < std::min<int>(step.ChartCount, kTaskMaxCharts); ++i) {
                const int id = chartOf(i);
                for (std::size_t row = 1; row < ChartListIds.size(); ++row)
                    if (ChartListIds[row] == id) {
                        RemoveFromChartList(static_cast<int>(row));
                        break;
                    }
            }
            return true;
        default:
            if (IsTaskOutputStep(step.Kind))
                return PerformTaskOutputStep(step, charts, error);
            error = "this kind of step cannot be replayed in this version";
            return false;
        }
    }
    std::function<std::vector<std::int16_t>()> selected;
};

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

void SetTaskChartSelection(std::function<std::vector<std::int16_t>()> source)
{
    Services().selected = std::move(source);
}

} // namespace zn
