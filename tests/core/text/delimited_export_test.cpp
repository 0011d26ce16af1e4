// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/delimited_export.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "core/basic/file_open.h"
#include "platform/message_service.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Runs one export to a file (path given) or the clipboard (empty path) and
// gives what arrived there.
struct Export {
    // Empty selects the clipboard; End also looks at it to decide where to read the result.
    std::string path;
    // Set by BeginDelimitedOutput; still 0 after a failed open.
    std::int16_t file = 0;
    // Handed by reference to every stage of the export, so it carries the text between calls and
    // must not be changed from outside.
    std::string line;
    bool error = false;
    // A start text that no test exports, so that a clipboard replaced by empty text differs from
    // one never written.
    std::string clipboard = "(untouched)";

    explicit Export(std::string p) : path(std::move(p))
    {
        BeginDelimitedOutput(path, file, line, error);
    }
    // With whole true the call completes the line itself; with false the line stays open for more
    // fields until EndLine.
    void Write(std::int16_t option, const std::vector<DelimitedValue>& values, bool whole)
    {
        WriteDelimitedFields(option, file, line, values, whole);
    }
    void EndLine() { EndDelimitedLine(file, line, error); }
    std::string End()
    {
        std::string failure;
        // The function stands in for the system clipboard and stores the text in this object; it
        // returns true to report success.
        EXPECT_TRUE(EndDelimitedOutput(
            file, line,
            [this](const std::string& text, std::string&) {
                clipboard = text;
                return true;
            },
            failure));
        return path.empty() ? clipboard : test::ReadFileBytes(path);
    }
};

class DelimitedExportTest : public testing::TestWithParam<const char*> {
  protected:
    void SetUp() override
    {
        // "C" is the state a program starts in and needs no call. The German locale writes a
        // decimal comma, which would show up in 12.5 if the export followed the locale.
        if (std::string(GetParam()) != "C" && !std::setlocale(LC_ALL, GetParam()))
            GTEST_SKIP() << GetParam() << " is not installed";
    }
    // The locale belongs to the whole process, so later tests would inherit it.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
    std::string File() { return test::MakeTempFolder("export") + "out.csv"; }
};

TEST_P(DelimitedExportTest, QuotedTextNumberAndBooleanInFileAndClipboard)
{
    for (const std::string& path : {File(), std::string()}) {
        Export e(path);
        // Double quotes inside the text become single ones, since double quotes enclose the field.
        // A whole line ends with a line break in the file but not in the clipboard.
        e.Write(kCommaSeparated, {std::string("He said \"hi\""), 12.5, true}, true);
        EXPECT_EQ(e.End(),
                  path.empty() ? "\"He said 'hi'\",12.5,True" : "\"He said 'hi'\",12.5,True\r\n");
    }
}

TEST_P(DelimitedExportTest, PartsOfALineJoinWithTheSeparator)
{
    for (std::int16_t option : {kCommaSeparated, kTabSeparated}) {
        const std::string sep = option == kCommaSeparated ? "," : "\t";
        // Text is quoted with commas but left bare with tabs.
        const std::string q = option == kCommaSeparated ? "\"" : "";
        for (const std::string& path : {File(), std::string()}) {
            Export e(path);
            e.Write(option, {std::string("A"), std::string("B")}, false);
            // A separate call on an open line puts the separator first, while the first call after
            // EndLine does not.
            e.Write(option, {std::string("C")}, false);
            e.EndLine();
            e.Write(option, {0.25, std::int64_t{3}}, false);
            e.EndLine();
            EXPECT_EQ(e.End(), q + "A" + q + sep + q + "B" + q + sep + q + "C" + q + "\r\n0.25" +
                                   sep + "3\r\n")
                << path;
        }
    }
}

TEST_P(DelimitedExportTest, WholeLineAfterAnEndedLineInTheClipboardLeavesAnEmptyLine)
{
    Export e("");
    e.Write(kCommaSeparated, {std::string("a")}, false);
    e.EndLine();
    // The clipboard text already ends with a line break from EndLine, and a whole line adds its
    // own break before it, hence the two in a row.
    e.Write(kCommaSeparated, {std::string("b")}, true);
    EXPECT_EQ(e.End(), "\"a\"\r\n\r\n\"b\"");
}

TEST_P(DelimitedExportTest, UnknownOptionAndEmptyExport)
{
    Export e("");
    // 7 is neither separator option, so the error text takes the place of the fields.
    e.Write(7, {std::string("x")}, true);
    EXPECT_EQ(e.End(), "Unrecognised Delimiter Option");
    Export empty("");
    EXPECT_EQ(empty.End(), ""); // the clipboard is replaced by empty text
}

TEST_P(DelimitedExportTest, AFileThatCannotBeOpenedIsReportedAndWritesNothing)
{
    ScopedRecordingMessages messages;
    Export e(test::MakeTempFolder("export") + "missing/folder/out.csv");
    EXPECT_TRUE(e.error);
    EXPECT_EQ(e.file, 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "File Open Error");
    // A caller may carry on after the failed open: both calls have to cope with file number 0.
    e.Write(kCommaSeparated, {std::string("x")}, false);
    e.EndLine();
}

INSTANTIATE_TEST_SUITE_P(Locales, DelimitedExportTest, testing::Values("C", "de_DE.UTF-8"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             // GoogleTest allows no dots or hyphens in test names, so
                             // "de_DE.UTF-8" cannot be used as it is.
                             return std::string(info.param) == "C" ? "C" : "German";
                         });

} // namespace
} // namespace zn
