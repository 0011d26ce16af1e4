// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>

#include <optional>
#include <string>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/zodiacal_releasing.h"
#include "core/files/settings_access.h"
#include "core/settings/calc_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_procedures.h"
#include "pages/text/page_report_list.h"
#include "support/temp_home.h"
#include "ui/views/report_view.h"
#include "ui/views/report_view_model.h"

namespace zn::test {
namespace {

// The report window's tabulation of the releasing periods: its target
// date box and start list, and clicks on the period dates.
class ReleasingReportTest : public CalcTest {
  protected:
    // The chart is calculated last, after the ephemeris path and the tables are set. A failed
    // ASSERT in SetUp makes the framework skip the test body, so the body can rely on a slot of 1
    // or more.
    void SetUp() override
    {
        CalcTest::SetUp();
        home.emplace(ZN_RESOURCES_DIR);
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
        MakeStandardCatalogue();
        InitBuiltinTables();
        InitVocabulary();
        InitZodiacalReleasing("Spirit");
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        RegisterPageTableProcedures();
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Releasing";
        r.Details.DateTime.year = 1970;
        r.Details.DateTime.month = 1;
        r.Details.DateTime.day = 1;
        r.Details.DateTime.hour = 12;
        // West counts as positive for zone and longitude alike: clock 12:00 with zone 5 is 17:00
        // UT, and 74 is 74 W.
        r.Details.Zone = MakeZoneRecord(5, "EST");
        r.Details.Latitude = 40;
        r.Details.Longitude = 74;
        slot = CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
        ASSERT_GE(slot, 1);
    }
    // This runs even when SetUp stopped early. The temporary home goes last, so it still exists
    // while the program state is reset.
    void TearDown() override
    {
        RemoveTableFillersAndPainters();
        ResetProgramState();
        home.reset();
    }

    // Optional, so that the home is made after the base SetUp and removed at a chosen point in
    // TearDown.
    std::optional<TempHome> home;
    int slot = 0;
};

// The steps build on one another: the click starts from the selection the target date made, and
// the start sign is changed last.
TEST_F(ReleasingReportTest, TargetStartAndClicks)
{
    ReportView& view = TheReportView();
    view.resize(940, 760);
    ShowReportView(slot, 0);
    QApplication::processEvents();
    view.SelectTab(1);
    // The tabulation is found by its name, so its place in the list may change. An entry still at
    // -1 stops the test before it is used as an index.
    int entry = -1;
    for (std::size_t e = 0; e < PageReportList.size(); ++e)
        if (PageReportList[e].ShortName == "Zodiacal Releasing")
            entry = static_cast<int>(e);
    ASSERT_GE(entry, 0);
    view.SelectTabulation(entry);
    ASSERT_TRUE(view.TargetDateBox()->isVisibleTo(&view));
    // Two named starts and the twelve signs make 14. A sign numbered from 1 therefore stands at
    // its number plus 1: Aries at 2, Cancer at 5.
    ASSERT_EQ(view.ZodiacalStartList()->count(), 14);
    EXPECT_EQ(view.ZodiacalStartList()->itemText(0).toStdString(), "Spirit");
    EXPECT_EQ(view.ZodiacalStartList()->itemText(1).toStdString(), "Fortune");
    EXPECT_EQ(view.ZodiacalStartList()->currentText().toStdString(), "Spirit");

    // A target date: every level holds it, chosen automatically.
    view.TargetDateBox()->setText("1 Mar 2010");
    // Setting the text from code doesn't count as finishing an edit in Qt, so the handler is
    // called directly.
    view.TargetDateEntered();
    EXPECT_EQ(ZodiacalReleasing.TargetText, "1 Mar 2010");
    // Periods count from 1. The target lies 40 years after the birth in 1970, within the second
    // level-1 period.
    EXPECT_EQ(ZodiacalReleasing.Selected[1], 2);
    EXPECT_GT(ZodiacalReleasing.Selected[4], 0);
    // A bad date is reported when the box is left, and changes nothing.
    messages->Clear();
    view.TargetDateBox()->setText("31 Feb");
    view.TargetDateEntered();
    EXPECT_FALSE(messages->shown.empty());
    EXPECT_EQ(ZodiacalReleasing.TargetText, "1 Mar 2010");

    // A click on the third level-1 date chooses it; levels 3 and 4 empty.
    const ReportLinkList& links = view.TabulationLinks();
    int third = -1;
    for (int i = 0; i < links.Count(); ++i)
        if (links.Link(i).Column == 2 && links.Link(i).Row == 5)
            third = i;
    ASSERT_GE(third, 0) << links.Count();
    // A copy, so the rectangle stays valid whatever the click does to the view's list.
    const ReportLink l = links.Link(third);
    view.TabulationClick((l.Left + l.Right) / 2, (l.Top + l.Bottom) / 2);
    EXPECT_FALSE(ZodiacalReleasing.AutoSelect);
    EXPECT_EQ(ZodiacalReleasing.Selected[1], 3);
    // The click chooses at level 1 only. With no level-2 period chosen, level 3 has nothing to
    // divide.
    EXPECT_EQ(ZodiacalReleasing.Count[3], 0);
    // The first sub-period takes the sign of the period it divides, which shows that level 2 was
    // filled again for the third period.
    EXPECT_EQ(ZodiacalReleasing.Periods[2][1].Sign, ZodiacalReleasing.Periods[1][3].Sign);
    EXPECT_TRUE(view.TabulationPicture().save(
        QString::fromStdString(ArtifactPath("report_view_releasing.png"))));

    // A fixed start sign.
    view.ZodiacalStartChosen(5); // after Spirit, Fortune, Aries to Gemini
    // Entry 5 less the two named starts leaves sign 4, Cancer, and the first level-1 period begins
    // in that same sign.
    EXPECT_EQ(ReleasingStartText(), "Cancer");
    EXPECT_EQ(ZodiacalReleasing.Periods[1][1].Sign, 4);
}

} // namespace
} // namespace zn::test
