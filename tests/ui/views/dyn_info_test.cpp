// SPDX-License-Identifier: AGPL-3.0-or-later
// The Dynamic Item Summary box and the event charts of a dynamic report
// line: the page plan per report type, the aspect rows, and a primary
// direction that is not shown in a wheel.

#include <gtest/gtest.h>

#include <QLabel>
#include <QPlainTextEdit>

#include <string>
#include <vector>

#include "../ui_pictures.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_columns.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "platform/clipboard.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "ui/views/dyn_info_dialog.h"
#include "ui/views/dyn_info_model.h"
#include "ui/views/dynamic_view.h"
#include "ui/views/event_chart.h"

namespace zn {
namespace {

class DynInfoTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        CalcChartSlot& radix = ChartSlot(3);
        radix.ChartId = 5;
        DynamicRequestListEntry entry;
        entry.RadixChartId = 5;
        entry.RadixChartName = "Anna";
        DynamicState.RequestList.push_back(entry);
        DynamicState.DynamicReportZone.Zone = MakeZoneRecord(-1, "CET");
        DynamicState.DynamicReportColumns = DefaultDynamicColumns(false, false);
        InitVocabulary();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        report.SetWriteTime(true);
        // Over the program's settings, as the program's reports are made.
        report.Settings = &DynamicState;
        DynamicPointSet& set = report.PointSet();
        set.AddDynamicUserPoint(dpkChartPoint, ptSaturn, 0, 0, 0, 0, 0, "", "", "");
        set.AddRadixUserPoint(dpkChartPoint, ptSun, 0, 0, 0, 0, 0, "", "", "");
    }
    void TearDown() override
    {
        DynInfoShown = nullptr;
        test::ResetProgramState();
    }
    DynamicReportClass report;
    // The glyph set's notice of the user glyph file that the bare test
    // home lacks.
    ScopedRecordingMessages quiet;
};

TEST_F(DynInfoTest, EventChartPlanPerReportType)
{
    struct Row {
        int type;
        bool progressed, transits, radixFirst;
        int page;
    };
    const Row rows[] = {
        {detTransitToRadix, false, true, true, 6},
        {detTransitToTransit, false, true, false, 1},
        {detTransitToProgressed, true, true, false, 6},
        {detTransitToDirected, true, true, false, 6},
        {detProgressedToRadix, true, false, true, 6},
        {detProgressedToProgressed, true, false, false, 1},
        {detDirectedToRadix, true, false, true, 6},
        {detTransitEvent, false, true, false, 1},
        {detDynamicEvent, true, false, false, 1},
    };
    for (const Row& r : rows) {
        const EventChartPlan plan = EventChartPlanOf(r.type);
        EXPECT_EQ(plan.progressed, r.progressed) << r.type;
        EXPECT_EQ(plan.transits, r.transits) << r.type;
        EXPECT_EQ(plan.radixFirst, r.radixFirst) << r.type;
        EXPECT_EQ(plan.pageEntry, r.page) << r.type;
    }
}

TEST_F(DynInfoTest, RadixAspectsStandThreeToARow)
{
    const DynInfoAspectPlace first = DynInfoAspectAt(0);
    EXPECT_EQ(first.row, 0);
    EXPECT_DOUBLE_EQ(first.aspectX, 0.05);
    EXPECT_DOUBLE_EQ(first.pointX, 0.11);
    EXPECT_DOUBLE_EQ(first.orbX, 0.17);
    const DynInfoAspectPlace third = DynInfoAspectAt(2);
    EXPECT_EQ(third.row, 0);
    EXPECT_NEAR(third.aspectX, 0.71, 1e-12);
    EXPECT_EQ(DynInfoAspectAt(3).row, 1);
    EXPECT_DOUBLE_EQ(DynInfoAspectAt(3).aspectX, 0.05);
}

// An aspect's cells: abbreviations with glyphs off, the point's glyph with
// them on; the orb in degrees and minutes either way.
TEST_F(DynInfoTest, RadixAspectCellsAreAbbreviationsOrGlyphs)
{
    const DynamicRadixAspect square{4, ptSun, 1.5F};
    const DynInfoAspectTexts plain = DynInfoAspectTextsOf(square, false);
    EXPECT_FALSE(plain.glyphs);
    EXPECT_EQ(plain.aspect, "Sqr");
    EXPECT_EQ(plain.point, "Sun");
    EXPECT_EQ(plain.orb, "Orb 1\u00b030'");
    const DynInfoAspectTexts glyphs = DynInfoAspectTextsOf(square, true);
    EXPECT_TRUE(glyphs.glyphs);
    EXPECT_EQ(glyphs.point, PointGlyphOrBlank(ptSun));
    EXPECT_NE(glyphs.point, " ");
    EXPECT_EQ(glyphs.orb, plain.orb);
    EXPECT_EQ(glyphs.aspectColour, plain.aspectColour);
}

// The summary's texts: each line across the box, the aspects three to a row
// under their title. With the glyph switch on but no glyph set, the aspect
// and point keep the glyph font while their texts stay abbreviations; the
// orb is never coloured.
TEST_F(DynInfoTest, SummaryCellsFollowTheGlyphAndColourSwitches)
{
    DynamicTransitSummary summary;
    summary.items = {{0, "First"}, {0, "Second"}};
    summary.aspectsTitle = "Aspects";
    summary.aspects = {{4, ptSun, 1}, {4, ptMoon, 2}, {4, ptMars, 3}, {4, ptVenus, 4}};
    struct Case {
        bool glyphSet;
        std::int16_t glyphs, colours;
        bool glyphFont, mapped, coloured;
    };
    for (const Case& c : {Case{true, 1, 1, true, true, true}, Case{false, 1, 0, true, false, false},
                          Case{true, 0, 1, false, false, true}}) {
        if (!c.glyphSet)
            ResetGlyphSet();
        DynamicState.DynGlyphsOn = c.glyphs;
        DynamicState.DynColorsOn = c.colours;
        const std::vector<DynInfoSummaryCell> cells =
            DynInfoSummaryCells(report, summary, DynamicState, 600, 18);
        ASSERT_EQ(cells.size(), 3u + 3 * 4) << c.glyphs << c.colours;
        EXPECT_EQ(cells[1].text, "Second");
        EXPECT_EQ(cells[1].top, 3 + 18);
        EXPECT_EQ(cells[1].width, 592);
        EXPECT_EQ(cells[2].text, "Aspects");
        const DynInfoSummaryCell& point = cells[3 + 3 * 3 + 1];
        EXPECT_EQ(point.top, 3 + 18 * 4);
        EXPECT_EQ(point.left, static_cast<int>(0.11 * 600));
        EXPECT_EQ(point.glyphFont, c.glyphFont);
        EXPECT_EQ(point.mapGlyphs, c.mapped);
        EXPECT_EQ(point.coloured, c.coloured);
        if (!c.mapped) {
            EXPECT_EQ(point.text, "Ven");
        }
        EXPECT_FALSE(cells[3 + 3 * 3 + 2].coloured);
        EXPECT_EQ(cells[3 + 3 * 3 + 2].text, "Orb 4\u00b000'");
    }
}

TEST_F(DynInfoTest, APrimaryDirectionAnsweredWithCancelShowsNoChart)
{
    DynamicState.DirectionMethod = dmPrimaryMundane;
    report.StoreTransits(1, 4, 1, "X", 123.5, false, true, 33.25, false, true, 5, 8, 2460000.5,
                         detDirectedToRadix);
    ScopedRecordingMessages messages;
    messages->Answer(msg::Cancel);
    EXPECT_TRUE(ShowEventChart(report, 1).empty());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Cannot View");
    EXPECT_EQ(messages->Last().text,
              "You cannot view primary directions in a chart wheel.\r\n\r\nSelect OK to view a "
              "TRANSITS chart for the time of the event.");
    EXPECT_EQ(messages->Last().style, msg::OKCancel | msg::Information);
    EXPECT_TRUE(ShowEventChart(report, 0).empty()); // no line: nothing asked
    EXPECT_EQ(messages->shown.size(), 1u);
}

TEST_F(DynInfoTest, TheBoxListsTheTransitsLines)
{
    // Two hits of one transit, a month apart, and another transit.
    report.StoreTransits(1, 4, 1, "X", 123.5, false, true, 33.5, false, true, 5, 8, 2460000.5,
                         detTransitToRadix);
    report.StoreTransits(1, 4, 1, "X", 123.5, true, true, 33.5, false, true, 5, 8, 2460030.5,
                         detTransitToRadix);
    report.StoreTransits(1, 1, 1, "X", 33.5, false, true, 33.5, false, true, 5, 8, 2460090.5,
                         detTransitToRadix);
    bool shown = false;
    DynInfoShown = [&shown](DynInfoDialog& box) {
        shown = true;
        EXPECT_EQ(box.windowTitle(), "Dynamic Item Summary");
        EXPECT_TRUE(box.Interps->toPlainText().isEmpty());
        // Both lines are drawn: ink on each line's row of the summary.
        const QImage& summary = box.Summary();
        for (int row = 0; row < 2; ++row) {
            int ink = 0;
            for (int y = 3 + 18 * row; y < 3 + 18 * (row + 1); ++y)
                for (int x = 0; x < summary.width(); ++x)
                    ink += summary.pixelColor(x, y).lightness() < 128 ? 1 : 0;
            EXPECT_GT(ink, 20) << "line " << row;
        }
        EXPECT_TRUE(
            box.grab().toImage().save(QString::fromStdString(test::ArtifactPath("dyn_info.png"))));
    };
    const DynInfoContent content = DynamicItemSummary(report, 2, DynamicState, CalcSettings{});
    std::vector<int> lines;
    for (const DynamicSummaryItem& item : content.summary.items)
        if (item.event > 0)
            lines.push_back(item.event);
    EXPECT_EQ(lines, (std::vector<int>{1, 2}));
    ShowDynamicItemSummary(report, 2, nullptr);
    EXPECT_TRUE(shown);

    // The dynamic events window's Info button opens the same box.
    DynamicView view;
    ConnectDynamicViewCommands(view);
    ASSERT_TRUE(view.showItemInfo && view.showEventChart);
    shown = false;
    view.showItemInfo(report, 1);
    EXPECT_TRUE(shown);

    // Its Copy button puts the report on the clipboard, end line and all.
    auto clipboard = std::make_shared<RecordingClipboard>();
    InstallClipboard(clipboard);
    ASSERT_TRUE(view.copyReport);
    view.copyReport(report);
    InstallClipboard(nullptr);
    EXPECT_EQ(clipboard->sets, 1);
    EXPECT_NE(clipboard->text.find("*** END REPORT ***"), std::string::npos);
}

} // namespace
} // namespace zn
