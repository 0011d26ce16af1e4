// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/record_comments.h"

namespace zn::test {

// A chart, its comment and its life events, as a test file holds them.
struct TestChart {
    ChartRecord Chart;
    std::string Comment;
    EventList Events;
};

// A natal chart of a person born in Oslo on 3 February 1971 at 04:05 CET.
inline ChartRecord OsloChart(const std::string& name)
{
    ChartRecord c;
    c.Details.Name = name;
    c.Details.Place = "Oslo";
    c.Details.Country = "Norway";
    c.Details.Latitude = 59.9139f;
    c.Details.Longitude = -10.7522f;
    c.Details.DateTime.year = 1971;
    c.Details.DateTime.month = 2;
    c.Details.DateTime.day = 3;
    c.Details.DateTime.hour = 4;
    c.Details.DateTime.minute = 5;
    c.Details.Zone = MakeZoneRecord(-1.0f, "CET");
    c.Source = "Birth certificate";
    return c;
}

inline EventList OneEvent(const std::string& what)
{
    EventList events;
    EventRecord e;
    e.Details = OsloChart(what).Details;
    e.Text = what + " text";
    events.Events.push_back(e);
    return events;
}

// A new chart file of the kind holding the charts, their comments and events.
inline void WriteTestChartFile(const std::string& path, int kind,
                               const std::vector<TestChart>& charts)
{
    int status = -1;
    CreateChartFile(path, kind, "Test file", status);
    ASSERT_EQ(status, 0) << path;
    std::int32_t count = 0;
    int number = OpenChartFile(path, count);
    ASSERT_NE(number, 0);
    const int k = CurrentChartFileKind;
    std::int32_t n = 0;
    for (const TestChart& c : charts) {
        ChartRecord chart = c.Chart;
        ASSERT_TRUE(WriteRecordWithComment(k, number, path, ++n, 0, chart, c.Comment));
        StoreChartEvents(k, number, n, c.Events);
    }
    CloseChartFile(k, number);
}

// Every chart of a chart file with its comment and events, read back through
// the file layer.
inline std::vector<TestChart> ReadTestChartFile(const std::string& path)
{
    std::vector<TestChart> charts;
    std::int32_t count = 0;
    int number = OpenChartFile(path, count);
    EXPECT_NE(number, 0) << path;
    const int kind = CurrentChartFileKind;
    for (std::int32_t n = 1; n <= count; ++n) {
        TestChart c;
        EXPECT_TRUE(ReadChartFileRecord(kind, number, n, c.Chart));
        c.Comment = RecordComment(kind, number, path, n, c.Chart.CommentLink);
        ReadChartEvents(kind, number, n, c.Events);
        charts.push_back(c);
    }
    CloseChartFile(kind, number);
    return charts;
}

inline std::vector<std::string> NamesOf(const std::vector<TestChart>& charts)
{
    std::vector<std::string> names;
    for (const TestChart& c : charts) {
        std::string name = c.Chart.Details.Name;
        while (!name.empty() && name.back() == ' ')
            name.pop_back();
        names.push_back(name);
    }
    return names;
}

} // namespace zn::test
