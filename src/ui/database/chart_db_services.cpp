// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_db_services.h"

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/messages/messages.h"
#include "core/settings/calc_settings.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/seam.h"
#include "ui/database/new_chart.h"

namespace zn {

// Holds the chart database's current set of services and the two globals shared with the life
// events editor, and gives the answers used when a real window or engine is absent. Callers reach
// an implementation through CurrentChartDbServices, which InstallChartDbServices can switch at run
// time. The default implementation mostly answers with a message, though OpenChart does calculate
// the chart. The recording implementation notes each request in the order received and takes its
// replies from the front of lists filled beforehand. A program state reset restores the default
// services and both globals together.
EventList CurrentEventList;
bool EventEditUnchanged = false;

namespace {

Seam<ChartDbServices, NotBuiltChartDbServices> services;

// No client list window yet: nothing is added.
class NoClientList : public ChartClientList {
  public:
    void SplitName(const std::string& name, std::string& first, std::string& last) override
    {
        // Nothing is split: "Ann Lee" gives an empty first name and "Ann Lee" as the last name.
        first.clear();
        last = name;
    }
    std::string FormatDateString(int, int, int, int, int, int) override { return {}; }
    // ClientBook numbers its clients from 1, so 0 cannot be mistaken for an added client.
    std::int32_t ClientAdd(const ChartClientFields&) override { return 0; }
};

} // namespace

void InstallChartDbServices(std::shared_ptr<ChartDbServices> implementation)
{
    services.Install(std::move(implementation));
}

ChartDbServices& CurrentChartDbServices()
{
    return services.Current();
}

void NotBuiltChartDbServices::NotBuiltYet(const std::string& what)
{
    ShowMessage(what + " is not built yet.", msg::Information, "Zenthra");
}

void NotBuiltChartDbServices::EditChartInForm(const ChartRecord&, const std::string&,
                                              const EventList&, const std::string&, std::int32_t,
                                              bool)
{
    NotBuiltYet("The chart entry form");
}

// The memo stays as it came in, so the caller reads back its own text, just as if the user had
// closed an editor without saving.
void NotBuiltChartDbServices::EditComment(const std::string&, std::string&)
{
    NotBuiltYet("The comment editor");
}

// CurrentEventList and EventEditUnchanged are left alone, so a caller that set the flag beforehand
// still finds it set and knows that no events were accepted.
void NotBuiltChartDbServices::EditLifeEvents(const std::string&)
{
    NotBuiltYet("The life events editor");
}

int NotBuiltChartDbServices::OpenChart(const ChartRecord& chart, const std::string& comment,
                                       const EventList& events, const std::string& path,
                                       std::int32_t n)
{
    const int slot = CalcStoredChart(chart, comment, events, path, n, 0, CalcOptions());
    // Slots count from 1; a lower result means no chart was calculated and becomes chart id 0.
    if (slot < 1)
        return 0;
    // The id is copied out before KeepNewChart works on the slot, so the result does not depend on
    // what that call does to it.
    const int chartId = ChartSlot(slot).ChartId;
    KeepNewChart(slot, 0, false);
    return chartId;
}

void NotBuiltChartDbServices::OpenPageForSelectedCharts()
{
    NotBuiltYet("Opening the view page of the charts");
}

ChartClientList& NotBuiltChartDbServices::Clients()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Sharing it is harmless because the class has no data.
    static NoClientList none;
    return none;
}

void NotBuiltChartDbServices::ShowClientList(std::int32_t)
{
    NotBuiltYet("The client list");
}

void NotBuiltChartDbServices::RunChartSearch(const std::vector<ChartSearchCriterion>&,
                                             const std::vector<std::string>&)
{
    NotBuiltYet("The chart search");
}

void NotBuiltChartDbServices::ShowChartSearchWindow()
{
    NotBuiltYet("The chart search window");
}

void NotBuiltChartDbServices::PrintListing(const std::string&, int)
{
    NotBuiltYet("Printing the chart listing");
}

void NotBuiltChartDbServices::EmailCharts(bool)
{
    NotBuiltYet("E-mailing charts");
}

void NotBuiltChartDbServices::ExportCharts(bool)
{
    NotBuiltYet("The export form");
}

void NotBuiltChartDbServices::AddToBirthdayReminders()
{
    NotBuiltYet("Adding charts to the birthday reminders");
}

bool NotBuiltChartDbServices::ChooseColumns(ListColumnLayout&)
{
    NotBuiltYet("The column settings dialog");
    // False counts as cancelled, and the caller's layout is left untouched.
    return false;
}

void RecordingChartDbServices::EditChartInForm(const ChartRecord&, const std::string&,
                                               const EventList&, const std::string&, std::int32_t n,
                                               bool showReplace)
{
    // Both lists grow together, so the same index in each describes the same request.
    editedRecords.push_back(n);
    replaceOffered.push_back(showReplace);
}

void RecordingChartDbServices::EditComment(const std::string& chartName, std::string& memo)
{
    commentNames.push_back(chartName);
    // Copied before a reply overwrites memo, so the list holds the text that was handed in.
    commentsShown.push_back(memo);
    // Each call uses up one reply: with "a" and "b" queued, the first call returns "a", the second
    // "b", and a third leaves memo as it was.
    if (!commentReplies.empty()) {
        memo = commentReplies.front();
        commentReplies.erase(commentReplies.begin());
    }
}

void RecordingChartDbServices::EditLifeEvents(const std::string&)
{
    // The snapshot comes first because a reply replaces the global list below.
    eventsShown.push_back(CurrentEventList);
    if (!eventReplies.empty()) {
        CurrentEventList = eventReplies.front();
        eventReplies.erase(eventReplies.begin());
        EventEditUnchanged = false;
    }
}

int RecordingChartDbServices::OpenChart(const ChartRecord&, const std::string&, const EventList&,
                                        const std::string&, std::int32_t n)
{
    // With roomForCharts at 2, the first two calls return 1 and 2, and the third shows the message
    // and returns 0 without recording the chart.
    if (roomForCharts > 0 && static_cast<int>(opened.size()) >= roomForCharts) {
        ShowMessage("The list of calculated charts is full.", msg::Exclamation,
                    "Maximum Calculated Charts Reached");
        ChartListFull = true;
        return 0;
    }
    opened.push_back(n);
    // The id is the count after adding, so a successful call never returns 0.
    return static_cast<int>(opened.size());
}

bool RecordingChartDbServices::ChooseColumns(ListColumnLayout& columns)
{
    if (columnReplies.empty())
        return false;
    // The reply is copied before the erase, which destroys the front element.
    columns = columnReplies.front();
    columnReplies.erase(columnReplies.begin());
    return true;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 1, ChartDbServices, [] {
    InstallChartDbServices(nullptr);
    CurrentEventList = EventList{};
    EventEditUnchanged = false;
});

} // namespace zn
