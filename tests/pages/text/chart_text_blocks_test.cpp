// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/time/zone_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/text/chart_text_blocks.h"
#include "support/case_names.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

using test::kShippedColours;

// Checks the text blocks that describe a chart: first as lists of lines with their fonts, then as
// the calls they make on a recording context, and last as images for the eye. SetUp calculates one
// natal chart, and its slot number is what the blocks are given. Some tests alter that chart in
// the program-wide chart list to reach other layouts, and TearDown resets the program state. The
// options belong to the fixture, which is built anew for each test. Reducing lines to their texts
// lets a whole block be compared at once.
std::vector<std::string> Texts(const std::vector<TextBlockLine>& lines)
{
    std::vector<std::string> out;
    for (const TextBlockLine& l : lines)
        out.push_back(l.text);
    return out;
}

// The regional settings are a member, so they are in force before SetUp begins and until after
// TearDown. Dates and zone texts made anywhere in between come out in the same form.
class ChartTextBlocksTest : public CalcTest {
  protected:
    // The expected texts are written for a month-first user on the 24-hour
    // clock (the C locale's), whatever the machine's locale.
    ScopedRegionalSettings regional_{true, true};

    void SetUp() override
    {
        CalcTest::SetUp();
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = kShippedColours;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitVocabulary();
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Anna Example";
        r.Details.Place = "Zurich";
        r.Details.Country = "Switzerland";
        r.Details.DateTime.year = 1990;
        r.Details.DateTime.month = 7;
        r.Details.DateTime.day = 15;
        r.Details.DateTime.hour = 14;
        r.Details.DateTime.minute = 30;
        // East counts as negative, for the zone as for the longitude below.
        r.Details.Zone = MakeZoneRecord(-2, "CEST");
        // The seconds in the expected text are rounded: 0.3769 x 60 = 22.614 minutes, and 0.614 x
        // 60 = 36.84 gives 37''. For the longitude, 0.5417 x 60 = 32.502 gives 32'30''.
        r.Details.Latitude = 47.3769f;
        r.Details.Longitude = -8.5417f;
        // This number appears as "Campanus" in the expected lines.
        r.HouseSystem = 1;
        r.Rating = "AA";
        r.Source = "Birth certificate";
        slot_ = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
        // A fatal failure in SetUp keeps the test body from running, so no test goes on with an
        // unusable slot.
        ASSERT_GE(slot_, 1);
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 600;
        CurrentPageDevice.Height = 400;
        messages->Clear();
    }
    void TearDown() override { ResetProgramState(); }
    // Places a block by fractions of the page, not pixels. The font size of 9 is the base that the
    // relative sizes of the lines refer to.
    static PageObject Block(float x, float y, float w, float h)
    {
        PageObject o;
        o.SetOrigin(1, x);
        o.SetOrigin(2, y);
        o.SetLength(1, w);
        o.SetLength(2, h);
        o.FontSize = 9;
        return o;
    }
    int slot_ = 0;
    TextBlockOptions options_;
};

TEST_F(ChartTextBlocksTest, ChartDetailsOfAFixedChartLineByLine)
{
    // The third argument selects the parts of the block: 0 gives them all, -1 the heading alone,
    // and 1 a shorter block, as the counts further down show.
    const std::vector<TextBlockLine> lines = ChartDetailsLines(slot_, "Chart 1", 0, true, options_);
    // The date by the caption date format "D MMM Y, W" as the date
    // formatter writes it in this region; 15 July 1990 was a Sunday.
    const std::vector<std::string> expected = {"Chart 1",
                                               "Anna Example",
                                               "Natal Chart",
                                               "Jul 15 1990, Sun",
                                               "14:30  CEST -2:00",
                                               "Zurich, Switzerland",
                                               "47°N22'37'' 008°E32'30''",
                                               "Geocentric",
                                               "Tropical",
                                               "Campanus",
                                               "True Node",
                                               "Rating: AA",
                                               "Birth certificate"};
    EXPECT_EQ(Texts(lines), expected);
    // Fonts: the heading 11.25 / 9 of the base size and bold, the type bold,
    // the settings italic, the rest regular.
    EXPECT_EQ(lines[1], (TextBlockLine{"Anna Example", 11.25 / 9, true, false}));
    EXPECT_TRUE(lines[2].bold);
    EXPECT_FALSE(lines[3].bold || lines[3].italic);
    EXPECT_TRUE(lines[7].italic && !lines[7].bold);
    EXPECT_FALSE(lines[11].italic);

    // An empty label takes no line at all, so the name comes first here.
    EXPECT_EQ(Texts(ChartDetailsLines(slot_, "", -1, true, options_)),
              (std::vector<std::string>{"Anna Example", "Natal Chart"}));
    EXPECT_EQ(ChartDetailsLines(slot_, "", 1, true, options_).size(), 6u);
    // Without the label 12 lines would remain; false as the fourth argument brings them down to
    // 10.
    EXPECT_EQ(ChartDetailsLines(slot_, "", 0, false, options_).size(), 10u);
}

TEST_F(ChartTextBlocksTest, HeadingModifiersAndCombinedCharts)
{
    // A reference into the chart list: what is changed here is what the block reads on its next
    // call, as it is given only the slot number.
    CalcChartSlot& chart = ChartSlot(slot_);
    // A base name equal to the chart's own name is shown once. A different one, as further down,
    // takes the first line and moves the chart's name to the second.
    chart.Chart.BaseDetails.Name = "Anna Example";
    // Both modifiers share one line below the type; with the bits at 0 that line is gone.
    chart.Chart.OptionBits = OptionConverse | OptionPrecessionCorrected;
    std::vector<std::string> t = Texts(ChartDetailsLines(slot_, "", -1, false, options_));
    EXPECT_EQ(t, (std::vector<std::string>{"Anna Example", "Natal Chart",
                                           "Converse Precession Corrected"}));
    chart.Chart.BaseDetails.Name = "Second";
    chart.Chart.OptionBits = 0;
    t = Texts(ChartDetailsLines(slot_, "", -1, false, options_));
    EXPECT_EQ(t[0], "Second");
    EXPECT_EQ(t[1], "Anna Example");

    // Combined charts: type 2 shows neither date nor place, the Davison
    // chart (15) both, other types the place only.
    chart.Chart.ChartClass = 5;
    // Builds the lines anew on every call, so each check sees the chart type set just before it.
    // The date and the place are looked up as whole lines, not as parts of a line.
    auto has = [&](const std::string& text) {
        const auto l = Texts(ChartDetailsLines(slot_, "", 1, false, options_));
        return std::find(l.begin(), l.end(), text) != l.end();
    };
    chart.Chart.ChartType = 2;
    EXPECT_FALSE(has("Jul 15 1990, Sun"));
    EXPECT_FALSE(has("Zurich, Switzerland"));
    chart.Chart.ChartType = 15;
    EXPECT_TRUE(has("Jul 15 1990, Sun"));
    EXPECT_TRUE(has("Zurich, Switzerland"));
    // Stands for the types that are neither 2 nor 15.
    chart.Chart.ChartType = 3;
    EXPECT_FALSE(has("Jul 15 1990, Sun"));
    EXPECT_TRUE(has("Zurich, Switzerland"));
}

// The name also becomes part of the test's name, so it must be unique and made of letters and
// digits, without blanks.
struct PlaceCase {
    std::string name, place, country, expected;
};
// GoogleTest finds this through the namespace of PlaceCase, so it has to stay beside the type. It
// makes a failure show the case name instead of the raw contents of the struct.
void PrintTo(const PlaceCase& c, std::ostream* os)
{
    *os << c.name;
}
class PlaceLines : public ::testing::TestWithParam<PlaceCase> {};
TEST_P(PlaceLines, PlaceAndCountryFitIn24Characters)
{
    EXPECT_EQ(PlaceWithCountry(GetParam().place, GetParam().country), GetParam().expected);
}
// The limit counts the comma and blank: 14 + 2 + 8 = 24 still fits, while 15 + 2 + 8 = 25 drops
// the country and keeps the place whole. A country of blanks counts as none and leaves no comma
// behind. Both parts are trimmed before they are joined.
INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceLines,
    ::testing::Values(PlaceCase{"Both", "Adelaide", "Australia", "Adelaide, Australia"},
                      PlaceCase{"ExactlyTwentyFour", "Fourteen chars", "Countryy",
                                "Fourteen chars, Countryy"},
                      PlaceCase{"TwentyFive", "Fifteen chars..", "Countryy", "Fifteen chars.."},
                      PlaceCase{"NoCountry", "Zurich", "  ", "Zurich"},
                      PlaceCase{"Trimmed", " Bern ", " CH ", "Bern, CH"}),
    [](const auto& info) { return info.param.name; });

TEST_F(ChartTextBlocksTest, TextLinesAdvanceByTheHeightOverOnePointOne)
{
    RecordingDrawContext dc;
    // The step is the height divided by 1.1 and rounded: 12 / 1.1 = 10.9 gives 11. A negative
    // height gives a negative step, so the same call can write upwards.
    const int heights[] = {11, 12, -11};
    const int steps[] = {10, 11, -10};
    for (int k = 0; k < 3; ++k) {
        std::int32_t y = 100;
        // The call moves y on itself, so a caller can write line after line without working out
        // positions.
        DrawTextLine(dc, 5, y, heights[k], "x");
        EXPECT_EQ(y, 100 + steps[k]);
    }
    EXPECT_EQ(dc.CallsNamed("TextOut").size(), 3u);
}

TEST_F(ChartTextBlocksTest, DetailsBlockWritesItsLinesDownOrUp)
{
    for (bool bottomUp : {false, true}) {
        RecordingDrawContext dc(CapsForSize(600, 400, 96, 96));
        PageObject object = Block(0.1f, 0.1f, 0.5f, 0.8f);
        // Only the direction changes. The lines are still drawn in the same order, with the name
        // first, so from the bottom up the name ends as the lowest line.
        object.TextBottomUp = bottomUp ? 1 : 0;
        DrawChartDetails(dc, slot_, object, "", 0, false, options_);
        const std::vector<DrawCall> texts = dc.CallsNamed("TextOut");
        ASSERT_EQ(texts.size(), 10u);
        EXPECT_EQ(texts[0].Text, "Anna Example");
        EXPECT_EQ(texts[2].Text, "Jul 15 1990, Sun");
        for (size_t k = 1; k < texts.size(); ++k) {
            if (bottomUp)
                EXPECT_LT(texts[k].Points[0].y(), texts[k - 1].Points[0].y());
            else
                EXPECT_GT(texts[k].Points[0].y(), texts[k - 1].Points[0].y());
        }
        // The alignment value also carries vertical bits; the mask leaves those out of the
        // comparison.
        EXPECT_EQ(dc.State().TextAlign & kTaHorizontalMask, static_cast<std::uint32_t>(taCenter));
    }
}

TEST_F(ChartTextBlocksTest, PreviewCornersOfOneChartAndOfTwo)
{
    // These three defaults equal the settings of the chart, which is the condition for the dimmed
    // lines checked below.
    options_.defaultCoordinates = 1;
    options_.defaultZodiac = 1;
    options_.defaultTrueNode = true;
    // The preview gives the place and the country a line each, and likewise the latitude and
    // longitude, unlike the details block, which joins each pair.
    const PreviewCorners one = PreviewChartLines(slot_, slot_, 1, 2, options_);
    // Two lines came before the date: the weekday layout.
    EXPECT_EQ(Texts(one.topLeft),
              (std::vector<std::string>{"Anna Example", "Natal Chart", "Jul 15 1990, Sun",
                                        "14:30  CEST -2:00", "Zurich", "Switzerland", "47°N22'37''",
                                        "008°E32'30''"}));
    EXPECT_EQ(Texts(one.bottomLeft), (std::vector<std::string>{"Birth certificate", "Rating: AA"}));
    EXPECT_EQ(Texts(one.topRight), (std::vector<std::string>{"Geocentric ", "Tropical ",
                                                             "Campanus ", "True Node ", ""}));
    // Settings equal to the defaults are dimmed; no parallax still takes a line.
    EXPECT_TRUE(one.topRight[0].dim);
    EXPECT_TRUE(one.topRight[3].dim);
    // The empty fifth line is there to move the position on, so whatever follows stands at the
    // same height with or without a parallax text.
    EXPECT_TRUE(one.topRight[4].advanceOnly);
    EXPECT_EQ(one.comment, "No comments");
    EXPECT_TRUE(one.commentDim);

    // With a second name three lines come first: the other date layout.
    ChartSlot(slot_).Chart.BaseDetails.Name = "Second";
    // The same slot serves for both wheels, as only the layout matters here.
    const PreviewCorners two = PreviewChartLines(slot_, slot_, 2, 0, options_);
    EXPECT_EQ(two.topLeft[0].text, "Inner Wheel");
    // In this layout the time joins the date, the weekday is dropped, and the zone moves to a line
    // of its own.
    EXPECT_EQ(two.topLeft[4].text, "Jul 15 1990, 14:30");
    EXPECT_EQ(two.topLeft[5].text, "CEST -2:00");
    EXPECT_EQ(two.topRight[0].text, "Outer Wheel");
    EXPECT_EQ(two.bottomLeft.size(), 5u);
}

TEST_F(ChartTextBlocksTest, ComplimentsSkipEmptyLinesAndObeyTheSwitch)
{
    // Three of the six entries are empty, two of them between filled ones.
    options_.compliments = {"Astrologer", "", "Main Street 1", "", "Bern", ""};
    RecordingDrawContext dc(CapsForSize(600, 400, 96, 96));
    DrawComplimentsBlock(dc, Block(0, 0, 1, 1), options_);
    const std::vector<DrawCall> texts = dc.CallsNamed("TextOut");
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[2].Text, "Bern");
    // Equal steps show that a skipped entry leaves no gap.
    const int step = texts[1].Points[0].y() - texts[0].Points[0].y();
    EXPECT_GT(step, 0);
    EXPECT_EQ(texts[2].Points[0].y() - texts[1].Points[0].y(), step);

    // The block leaves the context with the font it found: it releases
    // only what it selected itself.
    RecordingDrawContext own(CapsForSize(600, 400, 96, 96));
    FontRequest before;
    before.Face = "DejaVu Sans";
    before.Height = 13;
    own.SelectFont(before);
    DrawComplimentsBlock(own, Block(0, 0, 1, 1), options_);
    EXPECT_EQ(own.Font(), before);
    // The context and the font manager each keep track of a font, so both are checked: the context
    // has its earlier font back and the manager holds none.
    EXPECT_FALSE(TheFontManager->CurrentFont().has_value());

    // The lines are still filled in, so it is the switch alone that stops the drawing.
    options_.doCompliments = false;
    RecordingDrawContext off;
    DrawComplimentsBlock(off, Block(0, 0, 1, 1), options_);
    EXPECT_TRUE(off.CallsNamed("TextOut").empty());
}

TEST_F(ChartTextBlocksTest, PositionsListOfPointsAndOfCusps)
{
    // Tests both sides of each limit: 9 up to 16, 8.25 from 17 to 20, 7 from 21. All three sizes
    // are exact as floats, so plain equality will do.
    EXPECT_EQ(PositionsListFontSize(16), 9.0f);
    EXPECT_EQ(PositionsListFontSize(17), 8.25f);
    EXPECT_EQ(PositionsListFontSize(20), 8.25f);
    EXPECT_EQ(PositionsListFontSize(21), 7.0f);

    // Starts from an empty selection, so that the list holds exactly the two points chosen below.
    DisplayedPoints = PointSelection{};
    CalcChartSlot& chart = ChartSlot(slot_);
    DisplayedPoints.Select(ptSun, 1, true);
    DisplayedPoints.Select(ptMoon, 1, true);
    // 112.5 = 3 x 30 + 22.5, so the point stands in the fourth sign at 22 degrees and 30 minutes.
    chart.Longitude[ptSun] = 112.5;    // 22 Cancer 30
    // Tests the carry: 29.999 degrees into the last sign are 29 degrees and 59.94 minutes.
    // Rounding makes that 60 minutes, so the degree goes to 30, the sign is full, and the result
    // wraps to 0 of sign 1.
    chart.Longitude[ptMoon] = 359.999; // rounds to 0 Aries 00
    chart.Retrograde[ptSun] = 0;
    chart.Retrograde[ptMoon] = -1;
    const GlyphSet& g = *TheGlyphSet;
    // The expected strings go through the same glyph map as the drawn ones, so the test doesn't
    // depend on the characters the map assigns.
    auto drawn = [](const std::string& glyphs) { return TheGlyphMap().ToDrawable(glyphs); };
    const std::vector<QString> points = PositionsListLines(slot_, 7);
    ASSERT_EQ(points.size(), 2u);
    // The Moon is expected before the Sun, although its unrounded longitude is the larger one. Its
    // value of -1 in Retrograde adds the mark at the end; the Sun's 0 adds nothing.
    EXPECT_EQ(points[0], " " + drawn(g.Point(ptMoon)) + " 00" + drawn(g.Degree()) +
                             drawn(g.Sign(1)) + "00" + drawn(g.Minute()) + drawn(g.Retrograde()));
    EXPECT_EQ(points[1], " " + drawn(g.Point(ptSun)) + " 22" + drawn(g.Degree()) +
                             drawn(g.Sign(4)) + "30" + drawn(g.Minute()));

    // The last argument chooses the list: 7 gives the points, 8 the twelve cusps, and 9 an empty
    // list.
    const std::vector<QString> cusps = PositionsListLines(slot_, 8);
    ASSERT_EQ(cusps.size(), 12u);
    EXPECT_TRUE(cusps[0].startsWith(" 1 "));
    EXPECT_TRUE(cusps[11].startsWith(" 12 "));
    EXPECT_TRUE(PositionsListLines(slot_, 9).empty());
}

TEST_F(ChartTextBlocksTest, BlocksAreRenderedForAPersonToLookAt)
{
    const std::string folder = std::string(ZN_BUILD_DIR) + "text_artifacts/";
    // Saving an image doesn't create missing folders, so this must come first.
    QDir().mkpath(QString::fromStdString(folder));
    ImageDrawContext dc(600, 400);
    // The first block ends at 0.02 + 0.45 = 0.47 of the width and the second begins at 0.55, so
    // they stand side by side without touching.
    DrawChartDetails(dc, slot_, Block(0.02f, 0.02f, 0.45f, 0.9f), "Chart 1", 0, true, options_);
    DrawPositionsList(dc, slot_, Block(0.55f, 0.02f, 0.4f, 0.9f), 7);
    EXPECT_TRUE(dc.Finish().save(QString::fromStdString(folder + "chart_details.png")));

    // A context of its own keeps the preview from being drawn over the first picture. Nothing
    // compares the images; the test fails only if one can't be saved.
    ImageDrawContext preview(600, 400);
    PageObject object = Block(0, 0, 1, 1);
    object.NumCharts = 1;
    DrawPreviewChartData(preview, slot_, slot_, object, 2, options_);
    EXPECT_TRUE(preview.Finish().save(QString::fromStdString(folder + "preview_data.png")));
}

} // namespace
} // namespace zn::test
