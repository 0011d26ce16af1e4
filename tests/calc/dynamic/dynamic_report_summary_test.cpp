// SPDX-License-Identifier: AGPL-3.0-or-later
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_report_summary.h"

namespace zn {
namespace {

// Groups every line of the same moving point as one transit.
class PointSummary : public DynamicEventSummary {
  public:
    // The count lets a test check that the summary is cleared once per pass, not once per transit.
    void ClearSummary() override { asked.clear(), ++cleared; }
    void ShowDynamicEventInfo(DynamicReportClass& report, int event, bool show, int flag) override
    {
        EXPECT_FALSE(show);
        EXPECT_EQ(flag, -1);
        asked.push_back(event);
        // Lines are numbered from 1 and TrIndex turns a line into its event number; a result below
        // 1 is skipped. The asked event is marked too, so the caller passes over all later lines
        // of the same point.
        for (int line = 1; line <= report.TranLines(); ++line) {
            const int e = report.TrIndex(line);
            if (e >= 1 && report.TranPoint(e) == report.TranPoint(event))
                report.SetTranUsed(e);
        }
    }
    std::vector<int> asked;
    int cleared = 0;
};

TEST(DynamicReportSummary, EachTransitIsSummedOnceInLineOrder)
{
    // The events 1 to 5 take the points 1, 2, 1, 3, 2, so by date the lines hold the events 1, 3,
    // 2, 5, 4.
    DynamicReportClass report;
    for (int point : {1, 2, 1, 3, 2})
        report.StoreTransits(point, 1, 1, "X", 10, false, true, 20, false, true, 1, 1,
                             2460000.5 + point, 2);
    report.Sort(0, 30, 0); // by date: points 1, 1, 2, 2, 3
    // Event 4 is the only one of point 3. If old marks were not cleared first, the result would be
    // 1, 2 and lack the 3.
    report.SetTranUsed(4); // a mark left from an earlier summary
    PointSummary summary;
    ShowDynamicReportInfo(report, -1, summary);
    EXPECT_EQ(summary.cleared, 1);
    std::vector<int> points;
    for (int e : summary.asked)
        points.push_back(report.TranPoint(e));
    EXPECT_EQ(points, (std::vector<int>{1, 2, 3}));
}

TEST(DynamicReportSummary, LinesOfLateEventsAfterAFilterAreSummedToo)
{
    // Fifty events of which the last two are still listed.
    DynamicReportClass report;
    for (int e = 1; e <= 50; ++e)
        report.StoreTransits(e, 1, 1, "X", 10, false, true, 20, false, true, 1, 1, 2460000.5 + e,
                             2);
    // Event 48 falls at 2460048.5, before the range, while 49 and 50 fall at 2460049.5 and
    // 2460050.5, inside it.
    report.FilterDynamicRep(2460049.0, 2460051.0, "", 0, 0, true);
    report.Sort(0, 60, 0);
    PointSummary summary;
    ShowDynamicReportInfo(report, -1, summary);
    EXPECT_EQ(summary.asked, (std::vector<int>{49, 50}));
}

} // namespace
} // namespace zn
