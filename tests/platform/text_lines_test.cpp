// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/text_lines.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "support/case_names.h"

namespace zn {
namespace {

// Runs ReadTextLine over small texts until it reports the end and compares the lines found with
// those expected. Each case is a row of the table, and its name labels both the test and any
// failure printout.
struct LinesCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

void PrintTo(const LinesCase& c, std::ostream* os)
{
    *os << c.name;
}

class ReadTextLineTest : public ::testing::TestWithParam<LinesCase> {};

TEST_P(ReadTextLineTest, SplitsAsWindowsAndLinuxFilesAlike)
{
    const LinesCase& c = GetParam();
    std::istringstream in(c.text);
    std::vector<std::string> found;
    std::string line;
    while (ReadTextLine(in, line))
        found.push_back(line);
    EXPECT_EQ(found, c.lines);
    EXPECT_TRUE(line.empty()) << "the failed read leaves no stale line";
}

// A line ends at the line feed, and a single carriage return before it is dropped: "a\r\r\n"
// therefore gives "a\r". A lone line end is one empty line, while an empty text has no lines.
const LinesCase kLinesCases[] = {
    {"CrLf", "a\r\nb\r\n", {"a", "b"}},
    {"Lf", "a\nb\n", {"a", "b"}},
    {"LastLineWithoutEnd", "a\r\nb", {"a", "b"}},
    {"CrAtTheVeryEnd", "a\r", {"a"}},
    {"EmptyLinesKept", "a\r\n\r\n\nb\n", {"a", "", "", "b"}},
    {"OnlyOneCrDropped", "a\r\r\n", {"a\r"}},
    {"CrInsideKept", "a\rb\n", {"a\rb"}},
    {"EmptyText", "", {}},
    {"OneLineEnd", "\r\n", {""}},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadTextLineTest, ::testing::ValuesIn(kLinesCases),
                         test::NameOfCase{});

} // namespace
} // namespace zn
