// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <vector>

#include "ui/views/report_view_model.h"

namespace zn {
namespace {

// A page 1071 pixels high holds 53 lines of 20 pixels inside its margins:
// 50 lines a page, three kept in reserve for the last one.
constexpr double kPrintPageHeight = 1071;
constexpr double kPrintLineHeight = 20;

TEST(ReportPrintPagesTest, TheLastPageTakesWhatIsLeft)
{
    struct Case {
        int lines;
        std::vector<ReportPrintPage> pages;
    };
    const Case cases[] = {
        {0, {}},
        {1, {{1, 1}}},
        {2, {{1, 2}}},
        {3, {{1, 3}}},
        {52, {{1, 52}}},
        {53, {{1, 50}, {51, 3}}},
        {102, {{1, 50}, {51, 52}}},
        {103, {{1, 50}, {51, 50}, {101, 3}}},
        {120, {{1, 50}, {51, 50}, {101, 20}}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReportPrintPages(c.lines, kPrintPageHeight, kPrintLineHeight), c.pages)
            << c.lines << " lines";
    }
}

// Every line is printed once, in order, and the page count is the one the
// print question announces.
// The shortest reports print on one page, and the question says so.
TEST(ReportPrintPagesTest, AReportOfOneOrTwoLinesIsOnePage)
{
    EXPECT_EQ(CountReportPrintPages(1, 50), (ReportPrintCount{1, 1}));
    EXPECT_EQ(CountReportPrintPages(2, 50), (ReportPrintCount{1, 2}));
    EXPECT_EQ(ReportPrintQuestion(CountReportPrintPages(2, 50)),
              "Send 1 pages to printer? (Last page has 2 lines)");
    EXPECT_EQ(CountReportPrintPages(0, 50).Pages, 0);
}

TEST(ReportPrintPagesTest, PagesPrintEveryLineOnceAsTheQuestionCountsThem)
{
    const int perPage = ReportPrintLinesPerPage(kPrintPageHeight * 0.99, kPrintLineHeight);
    ASSERT_EQ(perPage, 50);
    for (int lines = 1; lines <= 400; ++lines) {
        const std::vector<ReportPrintPage> pages =
            ReportPrintPages(lines, kPrintPageHeight, kPrintLineHeight);
        const ReportPrintCount count = CountReportPrintPages(lines, perPage);
        ASSERT_EQ(static_cast<int>(pages.size()), count.Pages) << lines;
        int next = 1;
        for (std::size_t p = 0; p < pages.size(); ++p) {
            EXPECT_EQ(pages[p].First, next) << lines;
            if (p + 1 < pages.size()) {
                EXPECT_EQ(pages[p].Lines, perPage) << lines;
            }
            next += pages[p].Lines;
        }
        EXPECT_EQ(next, lines + 1) << lines;
    }
}

} // namespace
} // namespace zn
