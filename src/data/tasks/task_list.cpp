// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/tasks/task_list.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/time/date_text.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

// Records the user's actions as numbered steps of one current task list, and loads, saves and
// lists such tasks as files. A recorder appends a step, fills it and has it checked, and a refused
// step is removed again. Steps count from 1, and header.StepCount has to agree with the steps
// vector. Chart ids stay as the recorder gave them until recording stops or a file is loaded; then
// they are renumbered so that the charts a task starts from come first.
bool TaskRecording = false;
bool TaskPaused = false;
bool TaskRunning = false;

// The list is built on first use. Its initialiser clears a local list through the overload with
// arguments, because ClearTaskList() calls this function and would enter the unfinished
// initialisation again.
TaskList& CurrentTaskList()
{
    static TaskList list = [] {
        TaskList l;
        ClearTaskList(l, CurrentDateTimeRecord());
        return l;
    }();
    return list;
}

std::string TasksFolder()
{
    return FolderPaths[fpTasks];
}

void ClearTaskList(TaskList& list, const DateTimeRecord& now)
{
    list.header = TaskListHeader{};
    const std::string description = "Created " + DateRecordText(now) + " " + HourMinuteText(now);
    SetTaskText(list.header.Description, description);
    SetTaskText(list.header.Name, description.substr(0, 80));
    list.steps.clear();
}

void ClearTaskList()
{
    ClearTaskList(CurrentTaskList(), CurrentDateTimeRecord());
}

// Discards the steps of the current list, saved or not, before recording is switched on.
void StartRecording()
{
    ClearTaskList();
    TaskRecording = true;
    TaskPaused = false;
}

// Renumbering waits until recording is off: steps recorded after it would still carry the
// program's own chart ids and no longer match the earlier steps.
void StopRecording()
{
    TaskRecording = false;
    TaskPaused = false;
    NormaliseTaskCharts(CurrentTaskList());
}

// Returns the new step's number, or 0 without a message when the list is full. The step gets a
// fixed date rule for today's date; the caller fills in the rest.
int RecordTaskStep(TaskList& list, int kind, const DateTimeRecord& today)
{
    if (list.header.StepCount >= kTaskMaxSteps)
        return 0;
    TaskStep step;
    step.Kind = static_cast<std::uint8_t>(kind);
    step.Rule.base = kDateRuleFixed;
    step.Rule.dateTime.year = today.year;
    step.Rule.dateTime.month = today.month;
    step.Rule.dateTime.day = today.day;
    // Brings the vector to the header's count first, so that the pushed step lands exactly at the
    // number returned.
    list.steps.resize(static_cast<std::size_t>(list.header.StepCount));
    list.steps.push_back(step);
    ++list.header.StepCount;
    return list.header.StepCount;
}

// Sets ParamC of the last step only, and only for the kinds given: other kinds use the field
// differently, a Page step for its dial style.
bool MarkLastTaskStepClosed(TaskList& list, bool recording, std::initializer_list<int> kinds)
{
    if (!recording || list.StepCount() < 1)
        return false;
    TaskStep& last = list.Step(list.StepCount());
    if (std::find(kinds.begin(), kinds.end(), static_cast<int>(last.Kind)) == kinds.end())
        return false;
    last.ParamC = 1;
    return true;
}

bool MarkLastTaskStepClosed(std::initializer_list<int> kinds)
{
    return MarkLastTaskStepClosed(CurrentTaskList(), TaskRecording, kinds);
}

int RecordTaskStep(int kind)
{
    if (!TaskRecording)
        return 0;
    TaskList& list = CurrentTaskList();
    // Tested here as well because the overload below returns 0 silently, and the user should learn
    // why nothing was recorded.
    if (list.header.StepCount >= kTaskMaxSteps) {
        ShowMessage("The task list is full: a task holds at most 32767 steps.", msg::Exclamation,
                    "Zenthra");
        return 0;
    }
    return RecordTaskStep(list, kind, CurrentDateTimeRecord());
}

// Counts the charts a task needs from outside: ids used by some step but made by none. If step 1
// uses 4 and makes 9, and step 2 uses 9 and 4, the result is 1. The order of steps plays no part.
int CountBaseCharts(const TaskList& list)
{
    std::set<int> used, made;
    for (int n = 1; n <= list.StepCount(); ++n) {
        const TaskStep& s = list.Step(n);
        for (int i = 0; i < std::clamp<int>(s.ChartCount, 0, kTaskMaxCharts); ++i)
            used.insert(s.Charts[i]);
        if (s.NewChart > 0)
            made.insert(s.NewChart);
    }
    int count = 0;
    for (int v : used)
        count += made.count(v) == 0 ? 1 : 0;
    return count;
}

// The second limit concerns the whole list, so a step with few charts can still be refused for
// bringing in a sixteenth base chart. The error text doubles as the verdict and must be empty on
// entry. A step number outside the list returns false, with no text and nothing removed.
bool CheckRecordedStep(TaskList& list, int stepNumber, std::string& error)
{
    if (stepNumber < 1 || stepNumber > list.StepCount())
        return false;
    const TaskStep& s = list.Step(stepNumber);
    if (s.ChartCount < 0 || s.ChartCount > kTaskMaxCharts)
        error = "A task step can use at most 15 charts; this action was not recorded.";
    else if (CountBaseCharts(list) > kTaskMaxCharts)
        error = "A task can start from at most 15 charts; this action was not recorded.";
    if (error.empty())
        return true;
    // Later steps would move down by one, so a step is checked right after it is recorded, while
    // it is still the last.
    list.steps.erase(list.steps.begin() + (stepNumber - 1));
    --list.header.StepCount;
    return false;
}

bool CheckRecordedStep(int stepNumber)
{
    std::string error;
    if (CheckRecordedStep(CurrentTaskList(), stepNumber, error))
        return true;
    if (!error.empty())
        ShowMessage(error, msg::Exclamation, "Zenthra");
    return false;
}

int HighestTaskChart(const TaskList& list)
{
    int highest = 0;
    for (int n = 1; n <= list.StepCount(); ++n) {
        const TaskStep& s = list.Step(n);
        for (int i = 0; i < std::clamp<int>(s.ChartCount, 0, kTaskMaxCharts); ++i)
            highest = std::max<int>(highest, s.Charts[i]);
        if (s.NewChart > 0)
            highest = std::max<int>(highest, s.NewChart);
    }
    return highest;
}

// Renumbers the charts from 1 without gaps, then swaps base charts to the front. If step 1 uses 7
// and makes 3, and step 2 uses 3 and 7, the first pass turns 3 into 1 and 7 into 2; 2 is the base
// chart, so 1 and 2 change places. Step 1 then uses 1 and makes 2, and step 2 uses 2 and 1.
void NormaliseTaskCharts(TaskList& list)
{
    // With no charts at all, lowest stays above highest, the numbering loop does not run and the
    // base count becomes 0.
    int lowest = 9999, highest = 0;
    auto used = [](const TaskStep& s) { return std::clamp<int>(s.ChartCount, 0, kTaskMaxCharts); };
    for (TaskStep& s : list.steps) {
        for (int i = 0; i < used(s); ++i) {
            lowest = std::min<int>(lowest, s.Charts[i]);
            highest = std::max<int>(highest, s.Charts[i]);
        }
        if (s.NewChart > 0) {
            lowest = std::min<int>(lowest, s.NewChart);
            highest = std::max<int>(highest, s.NewChart);
        }
    }
    std::vector<int> base;
    // New numbers are given in ascending order of the old ones; the old
    // values are read from a copy so that a new number never collides with
    // an old value still to come.
    const std::vector<TaskStep> before = list.steps;
    int k = 1;
    for (int v = lowest; v <= highest; ++v) {
        bool inCharts = false, inNew = false;
        for (std::size_t n = 0; n < list.steps.size(); ++n) {
            const TaskStep& old = before[n];
            TaskStep& s = list.steps[n];
            for (int i = 0; i < used(old); ++i)
                if (old.Charts[i] == v) {
                    s.Charts[i] = static_cast<std::int16_t>(k);
                    inCharts = true;
                }
            // A NewChart of 0 means that the step makes no chart, so it must never receive a
            // number.
            if (v > 0 && old.NewChart == v) {
                s.NewChart = static_cast<std::int16_t>(k);
                inNew = true;
            }
        }
        // The limit keeps BaseChartCount within what LoadTaskFile accepts.
        if (inCharts && !inNew && base.size() < kTaskMaxCharts)
            base.push_back(k);
        if (inCharts || inNew)
            ++k;
    }
    list.header.BaseChartCount = static_cast<std::int16_t>(base.size());
    for (int l = 1; l <= static_cast<int>(base.size()); ++l) {
        const int b = base[static_cast<std::size_t>(l - 1)];
        if (b == l)
            continue;
        for (TaskStep& s : list.steps) {
            for (int i = 0; i < used(s); ++i) {
                if (s.Charts[i] == l)
                    s.Charts[i] = static_cast<std::int16_t>(b);
                else if (s.Charts[i] == b)
                    s.Charts[i] = static_cast<std::int16_t>(l);
            }
            // One direction is enough: b is a base chart, so no step has it as NewChart. Earlier
            // swaps touched only numbers below b, because base is ascending.
            if (s.NewChart == l)
                s.NewChart = static_cast<std::int16_t>(b);
        }
    }
}

namespace {

// A step's date rule as the recorder writes it: a rule never set is all
// zeros; a set one names a real clock time of a month's day and one of the
// known bases, periods and units. Anything else would be replayed as a date
// no calculation can take.
bool TaskRuleInRange(const DateRule& rule)
{
    const DateTimeRecord& t = rule.dateTime;
    // An unset rule has month and day 0 and would fail the dated test, so it is accepted
    // separately.
    const bool unset =
        t.year == 0 && t.month == 0 && t.day == 0 && t.hour == 0 && t.minute == 0 && t.second == 0;
    const bool dated = t.month >= 1 && t.month <= 12 && t.day >= 1 && t.day <= 31 && t.hour <= 23 &&
                       t.minute <= 59 && t.second <= 59;
    return rule.base <= kDateRuleFromRadix && rule.period <= 6 && rule.unit <= 2 &&
           (unset || dated);
}

// Bytes read from a file can decode to infinity or NaN, and a NaN makes every ordered comparison
// false.
bool TaskNumbersInRange(const TaskStep& s)
{
    return std::isfinite(s.RepModulus) && std::isfinite(s.RepOrb);
}

} // namespace

// Everything is read into a local list that replaces the caller's only after the last check, so a
// failed load leaves the caller's list as it was.
bool LoadTaskFile(const std::string& path, TaskList& list, std::string& error)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = "Cannot open the task file " + path;
        return false;
    }
    TaskList loaded;
    const auto damaged = [&](const std::string& why) {
        error = "The task file " + path + " is damaged: " + why;
        return false;
    };
    if (!DecodeTaskHeader(bytes, loaded.header))
        return damaged("it is shorter than its header");
    const TaskListHeader& h = loaded.header;
    if (h.StepCount < 0)
        return damaged("its step count is negative");
    if (h.BaseChartCount < 0 || h.BaseChartCount > kTaskMaxCharts)
        return damaged("it needs more than 15 base charts");
    // Comes before the resize, so a wrong count cannot demand memory for steps the file does not
    // hold. Bytes after the last step are ignored.
    if (bytes.size() < kTaskHeaderBytes + static_cast<std::size_t>(h.StepCount) * kTaskStepBytes)
        return damaged("it holds fewer steps than its header says");
    loaded.steps.resize(static_cast<std::size_t>(h.StepCount));
    for (int n = 1; n <= h.StepCount; ++n) {
        TaskStep& s = loaded.Step(n);
        DecodeTaskStep(bytes, kTaskHeaderBytes + static_cast<std::size_t>(n - 1) * kTaskStepBytes,
                       s);
        if (s.ChartCount < 0 || s.ChartCount > kTaskMaxCharts || s.Kind >= kTaskKindCount ||
            s.Destination >= kTaskDestinationCount)
            return damaged("step " + std::to_string(n) + " is not a task step");
        if (!TaskRuleInRange(s.Rule))
            return damaged("step " + std::to_string(n) + " has no date it could be run for");
        if (!TaskNumbersInRange(s))
            return damaged("step " + std::to_string(n) + " holds a number out of range");
        if (s.Rule.base == 0)
            s.Rule.base = kDateRuleFixed;
    }
    SetTaskText(loaded.header.FilePath, path);
    loaded.header.Saved = -1;
    // Also counts the base charts anew, replacing the number stored in the file.
    NormaliseTaskCharts(loaded);
    list = std::move(loaded);
    return true;
}

bool LoadTaskFile(const std::string& path)
{
    std::string error;
    if (LoadTaskFile(path, CurrentTaskList(), error))
        return true;
    ShowMessage(error, msg::Exclamation, "Zenthra");
    return false;
}

bool SaveTaskFile(const std::string& path, TaskList& list, std::string& error)
{
    std::string bytes = EncodeTaskHeader(list.header);
    for (int n = 1; n <= list.StepCount(); ++n)
        bytes += EncodeTaskStep(list.Step(n));
    std::string why;
    if (!WriteFileAtomically(path, bytes, &why)) {
        error = "Cannot save the task file " + path + (why.empty() ? "" : ": " + why);
        return false;
    }
    // Set only after the write succeeded, so a failed save changes nothing in the list. The bytes
    // were encoded earlier, but LoadTaskFile sets both fields itself.
    list.header.Saved = -1;
    SetTaskText(list.header.FilePath, path);
    return true;
}

bool SaveTaskFile(const std::string& path)
{
    std::string error;
    if (SaveTaskFile(path, CurrentTaskList(), error))
        return true;
    ShowMessage(error, msg::Exclamation, "Zenthra");
    return false;
}

// Looks at the folder itself, not its subfolders; one that cannot be opened gives an empty list. A
// file whose header cannot be read is still listed, with an empty name. The ending must be ".tsk"
// in lower case.
std::vector<TaskFileEntry> ListTaskFiles(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::vector<TaskFileEntry> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        const std::string name = it->path().filename().string();
        if (name.size() < 4 || name.substr(name.size() - 4) != ".tsk")
            continue;
        TaskFileEntry entry{name, {}};
        std::string bytes;
        TaskListHeader header;
        if (ReadWholeFile(it->path().string(), bytes) && DecodeTaskHeader(bytes, header))
            entry.name = TaskText(header.Name);
        files.push_back(std::move(entry));
    }
    // Directory order is unspecified, so sorting gives the list a stable order.
    std::sort(files.begin(), files.end(),
              [](const TaskFileEntry& a, const TaskFileEntry& b) { return a.file < b.file; });
    return files;
}

std::vector<TaskFileEntry> ListTaskFiles()
{
    return ListTaskFiles(TasksFolder());
}

// Drops a running recording without renumbering, since its steps are cleared at once.
ZN_PROGRAM_STATE_RESET(kResetData + 50, TaskList, [] {
    TaskRecording = TaskPaused = TaskRunning = false;
    ClearTaskList();
});

} // namespace zn
