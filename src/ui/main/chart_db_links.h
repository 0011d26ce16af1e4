// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/records/chart_record.h"
#include "data/chartfiles/chart_as_client.h"
#include "ui/database/chart_db_services.h"
#include "ui/entry/comment_model.h"

namespace zn {

// What the chart database reaches of the program besides its windows: the
// client list, the comment box it lends the comment editor, and the
// calculation of a chart it opens.

// The chart database's comment box as the comment editor's owner.
class DatabaseCommentBoxes : public CommentOwnerBoxes {
  public:
    DatabaseCommentBoxes(std::string name, std::string& memo) : name_(std::move(name)), memo_(memo)
    {
    }
    std::string OwnerName() const override { return name_; }
    std::string OwnerComment() const override { return memo_; }
    void SetOwnerComment(const std::string& text) override { memo_ = text; }

  private:
    std::string name_;
    std::string& memo_;
};

// The program's client list as the chart database adds charts to it.
class ProgramClientList : public ChartClientList {
  public:
    void SplitName(const std::string& name, std::string& firstname, std::string& lastname) override;
    std::string FormatDateString(int year, int month, int day, int hour, int minute,
                                 int second) override;
    std::int32_t ClientAdd(const ChartClientFields& chart) override;
};

// Calculates a chart the database opens and keeps it in the chart list;
// false when it cannot be calculated. `chartId` is the new chart's id.
bool KeepOpenedChart(const ChartRecord& chart, const std::string& comment, const EventList& events,
                     const std::string& path, std::int32_t n, int& chartId);

class ChartEntryForm;

// The chart database's services that reach the chart list, the task
// recording and the search windows; the program's windows derive from it.
class ChartDbListServices : public NotBuiltChartDbServices {
  public:
    bool RecordingTask() override;
    void RecordOpenedChart(const OpenedChartStep& step) override;
    // The chart is kept in the chart list and shown in the entry form.
    int OpenChart(const ChartRecord& chart, const std::string& comment, const EventList& events,
                  const std::string& path, std::int32_t n) override;
    void OpenPageForSelectedCharts() override;
    void ShowChartSearchWindow() override;

  protected:
    // The chart entry form an opened chart shows in.
    virtual ChartEntryForm& EntryForm() = 0;
};

} // namespace zn
