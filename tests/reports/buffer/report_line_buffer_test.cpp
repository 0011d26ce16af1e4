// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/buffer/report_line_buffer.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_set.h"
#include "core/tables/vocabulary.h"
#include "support/program_state.h"

namespace zn {
namespace {

class ReportLineBufferTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }
};

// The segments of line n as (text, font, colour, x).
struct Segment {
    std::string text;
    int font;
    int color;
    float x;
};
std::vector<Segment> LineSegments(int line)
{
    const ReportLineBuffer& b = TheReportBuffer();
    std::vector<Segment> out;
    for (int s = b.FirstSegment(line); s < b.EndSegment(line); ++s)
        out.push_back({b.SegText[s], b.SegFont[s], b.SegColor[s], b.SegX[s]});
    return out;
}

TEST_F(ReportLineBufferTest, TitleAndEndMakeThreeLines)
{
    ReportClear({});
    ReportAddText(true, "Chart Analysis", rfkText, 0x0000FF, 0.01F);
    EXPECT_FALSE(TheReportBuffer().Closed);
    ReportEnd();

    const ReportLineBuffer& b = TheReportBuffer();
    ASSERT_TRUE(b.Closed);
    ASSERT_EQ(b.LineCount, 3);
    ASSERT_EQ(LineSegments(1).size(), 1U);
    EXPECT_EQ(LineSegments(1)[0].text, "Chart Analysis");
    // The empty line carries the font and colour of the segment before it.
    ASSERT_EQ(LineSegments(2).size(), 1U);
    EXPECT_EQ(LineSegments(2)[0].text, "");
    EXPECT_EQ(LineSegments(2)[0].color, 0x0000FF);
    EXPECT_EQ(LineSegments(2)[0].x, 0.0F);
    ASSERT_EQ(LineSegments(3).size(), 1U);
    EXPECT_EQ(LineSegments(3)[0].text, "*** END REPORT ***");
    EXPECT_EQ(LineSegments(3)[0].font, rfkText);
    EXPECT_EQ(LineSegments(3)[0].color, 0);
    EXPECT_FLOAT_EQ(LineSegments(3)[0].x, 0.01F);
    EXPECT_EQ(ReportPlainLines(b),
              (std::vector<std::string>{" Chart Analysis", "", " *** END REPORT ***"}));
}

TEST_F(ReportLineBufferTest, NewLineAfterClearCopiesIndexZero)
{
    ReportClear({});
    ReportNewLine();
    ReportNewLine();
    ReportEnd();
    EXPECT_EQ(TheReportBuffer().LineCount, 4);
    EXPECT_EQ(LineSegments(1)[0].font, 0);
    EXPECT_EQ(ReportPlainLines(TheReportBuffer())[1], "");
}

TEST_F(ReportLineBufferTest, GrowsInStepsAndPastSixteenBits)
{
    SizeReportBufferForWindow();
    ReportClear({});
    for (int i = 1; i <= 199; ++i)
        ReportAddText(i % 3 == 1, "x", rfkText, 0, -1);
    EXPECT_EQ(TheReportBuffer().SegText.size(), 201U); // segment 199 fits
    ReportAddText(false, "x", rfkText, 0, -1);
    EXPECT_EQ(TheReportBuffer().SegText.size(), 300U); // grew by 100 at once
    EXPECT_EQ(TheReportBuffer().SegX.size(), 300U);

    const int total = 40000;
    for (int i = 201; i <= total; ++i)
        ASSERT_TRUE(ReportAddText(i % 2 == 1, std::to_string(i), rfkText, 0, -1));
    ReportEnd();
    const ReportLineBuffer& b = TheReportBuffer();
    EXPECT_EQ(b.SegmentCount, total + 2);
    // The last numbered line: segments 39999 and 40000.
    const std::vector<std::string> lines = ReportPlainLines(b);
    ASSERT_EQ(static_cast<int>(lines.size()), b.LineCount);
    EXPECT_EQ(lines[lines.size() - 3], "3999940000");
}

TEST_F(ReportLineBufferTest, PlainTextPlacesSegmentsInColumns)
{
    ReportClear({});
    ReportAddText(true, "Sun", rfkText, 0, 0.0F);
    ReportAddText(false, "15", rfkText, 0, 0.1F);
    ReportAddText(false, "Le", rfkText, 0, -1);
    ReportAddText(false, "a long text that runs on", rfkText, 0, 0.2F);
    ReportAddText(false, "next", rfkText, 0, 0.3F);
    ReportEnd();
    EXPECT_EQ(ReportPlainLines(TheReportBuffer(), 20)[0], "Sun 15Le a long text that runs on next");
    EXPECT_EQ(ReportPlainLines(TheReportBuffer(), 100)[0].find("15Le"), 10U);
}

TEST_F(ReportLineBufferTest, OpenReportHasNoPlainText)
{
    ReportClear({});
    ReportAddText(true, "title", rfkText, 0, 0);
    EXPECT_TRUE(ReportPlainLines(TheReportBuffer()).empty());
}

// Glyph codes of the test's own: point n -> 200 + n, sign n -> 140 + n; the
// plain text of code c is "<c>".
ReportGlyphs FakeGlyphs()
{
    ReportGlyphs g;
    g.font = [](int kind) { return std::vector<std::string>{"", "Text", "Glyph", "Astro"}[kind]; };
    g.point = [](int n) { return std::string(1, static_cast<char>(n < 20 ? 200 + n : 'p')); };
    g.sign = [](int n) { return std::string(1, static_cast<char>(140 + n)); };
    g.glyphText = [](int code) { return "<" + std::to_string(code) + ">"; };
    g.extraPoint = [](int record, std::string& glyph, std::string& abbr, std::string& font) {
        if (record > 2)
            return false;
        glyph = record == 1 ? "Ce " : "\xE9  ";
        abbr = record == 1 ? "Ceres  " : "Pallas ";
        font = record == 1 ? "Astro" : "Other";
        return true;
    };
    return g;
}

TEST_F(ReportLineBufferTest, SymbolsChooseGlyphTextOrAbbreviation)
{
    const ReportGlyphs glyphs = FakeGlyphs();
    PointAbbreviations[1] = "Su";
    PointAbbreviations[30] = "Vx";
    SignAbbreviations[5] = "Le";
    CurrentAspectSet.Aspects.resize(3);
    CurrentAspectSet.Aspects[2].Glyph = "\xF0";
    CurrentAspectSet.Aspects[2].Abbreviation = "Oppo";

    struct Case {
        bool glyphs;
        std::int16_t symbolClass;
        std::int16_t number;
        std::string text;
        int font;
    };
    const std::vector<Case> cases = {
        // Glyphs on: the glyph in the glyph font.
        {true, rscPoint, 1, "\xC9", 2},
        {true, rscSign, 5, "\x91", 2},
        {true, rscAspect, 2, "\xF0", 2},
        // Glyphs off: a glyph code of 127 or more as its plain text, else
        // the abbreviation, in the text font.
        {false, rscPoint, 1, "<201>", 1},
        {false, rscPoint, 30, "Vx", 1},
        {false, rscSign, 5, "<145>", 1},
        {false, rscAspect, 2, "<240>", 1},
        // Extra points: trailing blanks cut; kind 3 in the astrological font
        // either way.
        {true, rscPoint, 51, "Ce", 3},
        {false, rscPoint, 51, "Ceres", 3},
        {true, rscPoint, 52, "\xE9", 2},
        {false, rscPoint, 52, "<233>", 1},
        {true, rscPoint, 60, "", 2},
        // Another class writes nothing.
        {true, 3, 1, "", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.symbolClass) + "/" + std::to_string(c.number) +
                     (c.glyphs ? " glyphs" : " text"));
        SetReportSwitches({c.glyphs, true, true, false});
        ReportClear(glyphs);
        ReportAddSymbol(true, c.symbolClass, c.number, rfkText, rfkGlyph, 0x123456, 0.5F);
        ASSERT_EQ(TheReportBuffer().SegmentCount, 1);
        EXPECT_EQ(TheReportBuffer().SegText[1], c.text);
        EXPECT_EQ(TheReportBuffer().SegFont[1], c.font);
        EXPECT_EQ(TheReportBuffer().SegColor[1], 0x123456);
    }
    EXPECT_EQ(TheReportBuffer().ReportFont[3], "Astro");
}

// The glyphs a report is cleared with are the ones its symbols, fonts and
// plain text use until the next clear; a report cleared with none (no font
// manager) writes abbreviations and names no fonts.
TEST_F(ReportLineBufferTest, AReportKeepsTheGlyphsItWasClearedWith)
{
    PointAbbreviations[1] = "Su";
    SignAbbreviations[5] = "Le";
    struct Case {
        const char* name;
        bool handedIn;
        bool glyphSwitch;
        std::string line;     // the plain text of the written line
        std::string textFont; // ReportFont[1]
    };
    const std::vector<Case> cases = {
        {"glyphs, switch on", true, true, "<201> <145>", "Text"},
        {"glyphs, switch off", true, false, "<201> <145>", "Text"},
        {"none, switch off", false, false, "Su Le", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetReportSwitches({c.glyphSwitch, true, true, false});
        ReportClear(c.handedIn ? FakeGlyphs() : ReportGlyphs{});
        ReportAddPoint(true, 1, 0.0F);
        ReportAddSymbol(false, rscSign, 5, rfkText, rfkGlyph, 0, 0.1F);
        ReportEnd();
        EXPECT_EQ(ReportPlainLines(TheReportBuffer(), 20)[0], c.line);
        EXPECT_EQ(TheReportBuffer().ReportFont[1], c.textFont);
    }
}

} // namespace
} // namespace zn
