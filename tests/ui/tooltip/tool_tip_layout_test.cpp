// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/tooltip/tool_tip_layout.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// Checks the layout of a tool tip without opening a window: how its text is cut into lines, and
// how large the tip must be for given text measures. Both tests run a table of cases through one
// function. The sizes are worked out from plain numbers, so no font affects the result.
TEST(ToolTipLayoutTest, LinesEndAtCrLfOrLf)
{
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Only a carriage return directly before the line feed belongs to the break; any other stays
    // in the text. A break at the end opens one more, empty line, and empty text still gives one
    // line.
    const Case cases[] = {
        {"", {""}},
        {"one", {"one"}},
        {"one\r\ntwo", {"one", "two"}},
        {"one\ntwo\n", {"one", "two", ""}},
        {"one\rtwo", {"one\rtwo"}},
        {"a\r\r\nb", {"a\r", "b"}},
        {"\n\n", {"", "", ""}},
        {"caf\xc3\xa9\r\n", {"caf\xc3\xa9", ""}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TipLines(c.text), c.lines) << c.text;
    }
}

TEST(ToolTipLayoutTest, TheTitleRowAndThePointerAddToTheLines)
{
    TipTextMeasures measures;
    measures.titleHeight = 12;
    measures.lineHeight = 10;
    measures.lineWidths = {40, 70};
    struct Case {
        const char* name;
        const char* title;
        int titleWidth;
        std::int32_t icon;
        bool balloon;
        int width;
        int height;
    };
    // The wider of title row and text sets the width: with the icon the row takes 50 + 22 = 72,
    // which beats 70, so the tip is 88 wide.
    const Case cases[] = {
        // Lines only: the widest line, two line heights, padded.
        {"plain", "", 0, tiNone, false, 70 + 16, 20 + 16},
        {"balloon", "", 0, tiNone, true, 70 + 16, 20 + 16 + kTipPointer},
        // A title 12 high and the gap under it.
        {"title", "Note", 50, tiNone, false, 70 + 16, 16 + 20 + 16},
        // The icon is taller than the title and pushes it right.
        {"title and icon", "Note", 50, tiWarning, false, 50 + 22 + 16, 20 + 20 + 16},
        {"icon alone", "", 0, tiError, true, 70 + 16, 20 + 20 + 16 + kTipPointer},
    };
    for (const Case& c : cases) {
        ToolTipModel::Shown shown;
        shown.Title = c.title;
        shown.Icon = c.icon;
        shown.Balloon = c.balloon;
        // The measures are shared by all cases, so the title width is set anew in each round.
        measures.titleWidth = c.titleWidth;
        const TipExtent extent = TipExtentOf(shown, measures);
        EXPECT_EQ(extent.width, c.width) << c.name;
        EXPECT_EQ(extent.height, c.height) << c.name;
    }
}

} // namespace
} // namespace zn
