// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/chart_selection.h"

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace zn {
namespace {

TEST(ChartSelectionLinesTest, LinesSplitAtEveryTab)
{
    EXPECT_EQ(SelectionLineFields("12 Mar 2001"), (std::vector<std::string>{"12 Mar 2001"}));
    EXPECT_EQ(SelectionLineFields("a\tb\t"), (std::vector<std::string>{"a", "b", ""}));
    EXPECT_EQ(SelectionLineFields(""), (std::vector<std::string>{""}));
    EXPECT_EQ(SelectionColumns({}), 1);
    EXPECT_EQ(SelectionColumns({"a\tb", "a\tb\tc", "a"}), 3);
}

// Tab stops are positions in dialog units: each column before the last is
// as wide as from the stop before it to its own; past the stops the list
// gives, every column is 40 units wide.
TEST(ChartSelectionLinesTest, ColumnsSpanFromOneTabStopToTheNext)
{
    struct Case {
        std::vector<int> stops;
        int columns;
        std::vector<int> spans;
    };
    const Case cases[] = {
        {{}, 1, {}},
        {{100}, 2, {100}},
        {{60, 150, 200}, 4, {60, 90, 50}},
        {{60}, 4, {60, 40, 40}},
        {{60, 150, 200}, 2, {60}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionTabSpans(c.stops, c.columns), c.spans) << c.columns;
}

// The caller's text shows CR LF as one line break; a lone CR or LF stays.
TEST(ChartSelectionLinesTest, LabelLinesEndInLineFeeds)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"Return of\r\nthe Sun", "Return of\nthe Sun"},
        {"a\r\n\r\nb\r\n", "a\n\nb\n"},
        {"a\rb\nc", "a\rb\nc"},
        {"\r\r\n", "\r\n"},
        {"end\r", "end\r"},
    };
    for (const auto& [text, shown] : cases)
        EXPECT_EQ(SelectionLabelText(text), shown) << text;
}

} // namespace
} // namespace zn
