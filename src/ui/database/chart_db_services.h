// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "data/chartfiles/chart_as_client.h"
#include "data/chartfiles/chart_columns.h"

namespace zn {

// The event list handed to the life events editor and back: the caller fills
// it and sets EventEditUnchanged, the editor clears the flag when edited
// events were accepted.
extern EventList CurrentEventList;
extern bool EventEditUnchanged;

// One criterion of a chart search: type 8 compares chart data field `Field`
// (a chart column type, 1 the name) with `Value`; for a text field mode 0
// means the field contains the value, letter case ignored.
struct ChartSearchCriterion {
    int Type = 0;
    int Field = 0;
    int Mode = 0;
    bool Negated = false;
    std::string Value;
};
constexpr int kCriterionChartField = 8;

// One kind-7 step of a recorded task: a chart opened from a chart file.
struct OpenedChartStep {
    ChartRecord Chart;
    int ChartId = 0;
    std::int32_t Record = 0;
    std::string Path; // at most 255 characters
    bool Ostrel = false;
};

// The windows and engines the chart database window hands its commands to.
// The user interface installs them at start-up; what it has no window for
// yet says so when asked.
class ChartDbServices {
  public:
    virtual ~ChartDbServices() = default;

    // The chart entry form editing chart n of the file (modal);
    // "Replace Chart in &File" is offered when showReplace.
    virtual void EditChartInForm(const ChartRecord& chart, const std::string& comment,
                                 const EventList& events, const std::string& path, std::int32_t n,
                                 bool showReplace) = 0;
    // The comment editor on the window's comment box (modal): memo in and,
    // when the user saves, the new text out.
    virtual void EditComment(const std::string& chartName, std::string& memo) = 0;
    // The life events editor on CurrentEventList (modal).
    virtual void EditLifeEvents(const std::string& chartName) = 0;

    // Calculates a stored chart into the calculated chart list and puts it
    // into the chart entry form; the chart id it got, 0 when none.
    virtual int OpenChart(const ChartRecord& chart, const std::string& comment,
                          const EventList& events, const std::string& path, std::int32_t n) = 0;
    // The page of the first View-menu entry for the main list's selection.
    virtual void OpenPageForSelectedCharts() = 0;
    // True while the user records a task; RecordOpenedChart adds a step.
    virtual bool RecordingTask() = 0;
    virtual void RecordOpenedChart(const OpenedChartStep& step) = 0;

    // The client list that charts are added to as clients.
    virtual ChartClientList& Clients() = 0;
    // Saves the client list, refreshes its window, scrolls it to the client
    // (0: not scrolled) and gives it the focus.
    virtual void ShowClientList(std::int32_t clientId) = 0;

    // Runs the chart search over the files and shows the found charts.
    virtual void RunChartSearch(const std::vector<ChartSearchCriterion>& criteria,
                                const std::vector<std::string>& files) = 0;
    // The chart search criteria window, modeless.
    virtual void ShowChartSearchWindow() = 0;

    // The print dialog for a chart listing ("ChartDB" + level) of n charts.
    virtual void PrintListing(const std::string& requester, int charts) = 0;
    // E-mails the listed charts (all, or the selected rows only).
    virtual void EmailCharts(bool selectedOnly) = 0;
    // The export form on the chart database's list.
    virtual void ExportCharts(bool selectedOnly) = 0;
    // Adds the selected charts to the birthday reminders.
    virtual void AddToBirthdayReminders() = 0;

    // The column settings dialog; false when cancelled.
    virtual bool ChooseColumns(ListColumnLayout& columns) = 0;
};

// What is not built yet tells the user so; a chart opened is calculated into
// the calculated chart list (without the entry form).
class NotBuiltChartDbServices : public ChartDbServices {
  public:
    void EditChartInForm(const ChartRecord&, const std::string&, const EventList&,
                         const std::string&, std::int32_t, bool) override;
    void EditComment(const std::string& chartName, std::string& memo) override;
    void EditLifeEvents(const std::string& chartName) override;
    int OpenChart(const ChartRecord& chart, const std::string& comment, const EventList& events,
                  const std::string& path, std::int32_t n) override;
    void OpenPageForSelectedCharts() override;
    bool RecordingTask() override { return false; }
    void RecordOpenedChart(const OpenedChartStep&) override {}
    ChartClientList& Clients() override;
    void ShowClientList(std::int32_t clientId) override;
    void RunChartSearch(const std::vector<ChartSearchCriterion>& criteria,
                        const std::vector<std::string>& files) override;
    void ShowChartSearchWindow() override;
    void PrintListing(const std::string& requester, int charts) override;
    void EmailCharts(bool selectedOnly) override;
    void ExportCharts(bool selectedOnly) override;
    void AddToBirthdayReminders() override;
    bool ChooseColumns(ListColumnLayout& columns) override;

  protected:
    // "<what> is not built yet." in an information box.
    static void NotBuiltYet(const std::string& what);
};

// Records every request and answers from what the test put in (tests).
class RecordingChartDbServices : public ChartDbServices {
  public:
    void EditChartInForm(const ChartRecord& chart, const std::string& comment,
                         const EventList& events, const std::string& path, std::int32_t n,
                         bool showReplace) override;
    void EditComment(const std::string& chartName, std::string& memo) override;
    void EditLifeEvents(const std::string& chartName) override;
    int OpenChart(const ChartRecord& chart, const std::string& comment, const EventList& events,
                  const std::string& path, std::int32_t n) override;
    void OpenPageForSelectedCharts() override { ++pages; }
    bool RecordingTask() override { return recordingTask; }
    void RecordOpenedChart(const OpenedChartStep& step) override { steps.push_back(step); }
    ChartClientList& Clients() override { return clients; }
    void ShowClientList(std::int32_t clientId) override { clientLists.push_back(clientId); }
    void RunChartSearch(const std::vector<ChartSearchCriterion>& criteria,
                        const std::vector<std::string>& files) override
    {
        searches.push_back(criteria);
        searchFiles = files;
    }
    void ShowChartSearchWindow() override { ++searchWindows; }
    void PrintListing(const std::string& requester, int charts) override
    {
        prints.push_back(requester + ":" + std::to_string(charts));
    }
    void EmailCharts(bool selectedOnly) override { emails.push_back(selectedOnly); }
    void ExportCharts(bool selectedOnly) override { exports.push_back(selectedOnly); }
    void AddToBirthdayReminders() override { ++birthdays; }
    bool ChooseColumns(ListColumnLayout& columns) override;

    // The chart entry form: the records shown, and whether "Replace" was offered.
    std::vector<std::int32_t> editedRecords;
    std::vector<bool> replaceOffered;
    // The comment editor: the names asked for, the memo it was handed, and
    // the text the user saves (none: the editor is closed unchanged).
    std::vector<std::string> commentNames, commentsShown;
    std::vector<std::string> commentReplies;
    // The life events editor: the events it was handed; a reply replaces
    // CurrentEventList and clears EventEditUnchanged, none leaves both.
    std::vector<EventList> eventsShown;
    std::vector<EventList> eventReplies;
    // Opened charts, in order (record numbers), and the number after which
    // the calculated chart list is full (0: never).
    std::vector<std::int32_t> opened;
    int roomForCharts = 0;
    int pages = 0;
    bool recordingTask = false;
    std::vector<OpenedChartStep> steps;
    // Numbers the clients added from 1 and keeps their names.
    class ClientBook : public ChartClientList {
      public:
        void SplitName(const std::string& name, std::string& first, std::string& last) override
        {
            first.clear();
            last = name;
        }
        std::string FormatDateString(int, int, int, int, int, int) override { return {}; }
        std::int32_t ClientAdd(const ChartClientFields& client) override
        {
            added.push_back(client.Lastname);
            return static_cast<std::int32_t>(added.size());
        }
        std::vector<std::string> added;
    } clients;
    std::vector<std::int32_t> clientLists;
    std::vector<std::vector<ChartSearchCriterion>> searches;
    std::vector<std::string> searchFiles;
    int searchWindows = 0;
    std::vector<std::string> prints;
    std::vector<bool> emails, exports;
    int birthdays = 0;
    // The column dialog: the layout it hands back (none: cancelled).
    std::vector<ListColumnLayout> columnReplies;
};

// nullptr puts back the stand-in that reports what is not built.
void InstallChartDbServices(std::shared_ptr<ChartDbServices> services);
ChartDbServices& CurrentChartDbServices();

} // namespace zn
