// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPrinter>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/text/page_report_list.h"
#include "pages/wheel/display_options.h"
#include "reports/buffer/report_line_buffer.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/line_scroll_view.h"
#include "ui/views/report_view.h"
#include "ui/views/report_view_model.h"

namespace zn {
namespace {

TEST(ReportViewModel, TypedAnglesAreKeptWithinTheirRanges)
{
    test::ResetProgramState();
    struct Case {
        const char* text;
        bool modulus;
        const char* shown;
    };
    // The cases sit on and beyond the limits. A modulus of 0 is raised to 10 minutes and 400 comes
    // back as 40, one full turn less; an orb of 12 is cut to 10 degrees. Decimals turn into
    // minutes, so 22.5 reads 22 degrees 30.
    for (const Case c : {Case{"0", true, "0\u00B010'"}, Case{"400", true, "40\u00B000'"},
                         Case{"22.5", true, "22\u00B030'"}, Case{"12", false, "10\u00B000'"},
                         Case{"1.5", false, "1\u00B030'"}}) {
        // Starts as true so that the check below passes only if the conversion clears it. Values
        // out of range are adjusted, not refused.
        bool refused = true;
        const double v =
            c.modulus ? ModulusFromText(c.text, refused) : OrbFromText(c.text, refused);
        EXPECT_FALSE(refused) << c.text;
        EXPECT_EQ(ReportAngleText(v), c.shown) << c.text;
    }
    const std::vector<std::string> entries = ModulusEntries();
    ASSERT_EQ(entries.size(), 13u);
    EXPECT_EQ(entries[0], "22\u00B030'");
    EXPECT_EQ(entries[1], "30\u00B000'");
    EXPECT_EQ(entries[5], "45\u00B000'");
    EXPECT_EQ(entries[12], "360\u00B000'");
    // A value of 0 does not show as zero: the modulus box falls back to 45 degrees, which is entry
    // 5 of the list and not its first, and the orb box to 1 degree.
    EXPECT_EQ(ModulusBoxText(0), "45\u00B000'");
    EXPECT_EQ(OrbBoxText(0), "1\u00B000'");
}

TEST(ReportViewModel, EachKindEnablesItsOptions)
{
    test::ResetProgramState();
    InitBuiltinTables();
    // Whole structures are compared, so an option enabled for a wrong kind fails as well as a
    // missing one. Kinds 10 and 11 take both modulus and orb, while kinds such as 1, 4, 22 and 23
    // take none.
    for (int k = 1; k <= 23; ++k) {
        ReportKindControls want;
        want.Modulus = k == 7 || k == 9 || k == 10 || k == 11 || k == 20;
        want.Orb = k == 5 || k == 10 || k == 11 || k == 15;
        want.Rulers = k == 2 || k == 13;
        want.Patterns = k == 6;
        EXPECT_EQ(ControlsOfReportKind(k), want) << "kind " << k;
    }
    EXPECT_EQ(ReportListEntries(false).size(), 21u);
    EXPECT_EQ(ReportListEntries(true),
              (std::vector<std::string>{"Ashtkoot Summary", "Ashtkoot Detailed"}));
    // List entries count from 0 and kinds from 1. The ordinary list maps entries 0 to 20 to kinds
    // 1 to 21, and the Ashtkoot list continues with 22 and 23, so the two lists never share a
    // kind.
    EXPECT_EQ(ReportKindOfEntry(0, true), 22);
    EXPECT_EQ(ReportKindOfEntry(1, true), 23);
    EXPECT_EQ(ReportKindOfEntry(0, false), 1);
    EXPECT_EQ(ReportKindOfEntry(20, false), 21);
}

// With 50 lines a page, 52 lines would leave just 2 for a second page, so they stay on one. At 53
// the remainder reaches 3 and a second page begins.
TEST(ReportViewModel, PrintedPagesKeepThreeLinesForTheLastPage)
{
    EXPECT_EQ(CountReportPrintPages(10, 50), (ReportPrintCount{1, 10}));
    EXPECT_EQ(CountReportPrintPages(52, 50), (ReportPrintCount{1, 50}));
    EXPECT_EQ(CountReportPrintPages(53, 50), (ReportPrintCount{2, 3}));
    EXPECT_EQ(ReportPrintQuestion({2, 3}), "Send 2 pages to printer? (Last page has 3 lines)");
    // 1060 / 20 gives room for 53 lines, and the three held in reserve bring the page down to 50.
    EXPECT_EQ(ReportPrintLinesPerPage(1060, 20), 50);
}

TEST(ReportViewModel, TheFirstLinkAddedWinsWhereLinksOverlap)
{
    ReportLinkList links;
    links.Add(0, 100, 0, 20, 1, 1); // left, right, top, bottom
    links.Add(50, 150, 10, 30, 2, 3);
    // The point (60, 15) lies in both rectangles and gives Row 1, from the first link. At x = 100
    // the first link has ended, so the second answers with Column 3. At (10, 20) the first has
    // ended downwards and the second has not begun on the left, so the result is null.
    ASSERT_NE(links.At(60, 15), nullptr);
    EXPECT_EQ(links.At(60, 15)->Row, 1);
    EXPECT_EQ(links.At(100, 15)->Column, 3); // right edges are outside
    EXPECT_EQ(links.At(10, 20), nullptr);    // bottom edges too
    EXPECT_EQ(links.At(200, 5), nullptr);
    links.Clear();
    EXPECT_EQ(links.At(60, 15), nullptr);
}

// A style box reaches the writers at once and the settings file for the
// next start; the zodiac sort lasts only while the program runs.
TEST(ReportViewModel, StyleBoxesReachTheWritersAndTheSettingsFile)
{
    test::TempHome home;
    // The settings file lies in a fresh temporary folder, and its name is set before LoadSettings
    // so that both the stores and the later reload use this file.
    MainSettingsFile = test::MakeTempFolder("settings") + "Zenthra9.ini";
    LoadSettings();
    StoreReportStyleBox(ReportStyleBox::Header, !ProgramSettings.RepHeaderOn);
    StoreReportStyleBox(ReportStyleBox::Glyphs, !ProgramSettings.RepGlyphsOn);
    StoreReportStyleBox(ReportStyleBox::ZodiacSort, true);
    // A copy is taken after the stores because ProgramSettings is wiped below. It holds what the
    // reload has to bring back.
    const ProgramSettingsData changed = ProgramSettings;
    EXPECT_EQ(CurrentReportSwitches().header, changed.RepHeaderOn);
    EXPECT_EQ(CurrentReportSwitches().glyphs, changed.RepGlyphsOn);
    EXPECT_TRUE(ReportZodiacSort);
    // Wiping the settings in memory means that the values compared after LoadSettings don't simply
    // survive from the stores. The sort flag is cleared too: had it been written to the file, the
    // reload could turn it on again.
    ProgramSettings = ProgramSettingsData{};
    ReportZodiacSort = false;
    LoadSettings();
    EXPECT_EQ(ProgramSettings.RepHeaderOn, changed.RepHeaderOn);
    EXPECT_EQ(ProgramSettings.RepGlyphsOn, changed.RepGlyphsOn);
    EXPECT_EQ(ProgramSettings.RepBoldOn, changed.RepBoldOn);
    EXPECT_FALSE(ReportZodiacSort);
    test::ResetProgramState();
}

// A report of numbered lines written as a report writer writes it.
void WriteNumberedReport(int lines, const std::string& title)
{
    // Clearing opens a new report and ReportEnd closes it. A first argument of true begins a new
    // line and false adds to the current one, so each numbered line has two columns.
    ReportClear({});
    ReportAddText(true, "*** " + title + " ***", rfkText, 0, 0.01F);
    for (int n = 2; n <= lines - 2; ++n) {
        ReportAddText(true, "Line " + std::to_string(n), rfkText, 0x0000C0, 0.02F);
        ReportAddText(false, "value " + std::to_string(n * 7), rfkText, 0, 0.5F);
    }
    ReportEnd();
}

// Gives each test the report window with a writer that makes 200-line reports and records its
// calls. No chart is calculated, so the tests depend on the window's own behaviour and not on
// report contents.
class ReportViewTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The program folder is the shipped resources (glyph files).
        home.emplace(ZN_RESOURCES_DIR);
        test::MakeStandardCatalogue();
        InitBuiltinTables();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        // The closure captures the fixture, so it may be called only while the test is running. A
        // test that needs another report replaces it before calling Shown.
        ReportViewGenerate = [this](int kind) {
            kinds.push_back(kind);
            WriteNumberedReport(200, "REPORT " + std::to_string(kind));
        };
    }
    void TearDown() override { test::ResetProgramState(); }

    // Returns the one shared window, sized and set to a ratio of 1 before it is shown so that the
    // number of lines per page is settled. Showing it makes the first report, so kinds already
    // holds one entry afterwards when the fixture's writer is in use.
    ReportView& Shown()
    {
        ReportView& view = TheReportView();
        view.resize(940, 760);
        view.ReportPage().SetDevicePixelRatio(1.0);
        ShowReportView(0, 0);
        QApplication::processEvents();
        return view;
    }

    std::optional<test::TempHome> home;
    // The kinds asked for, in call order. The size tells how often a report was made and the last
    // entry which one is current.
    std::vector<int> kinds;
};

// A tabulation offers the controls its tables read: the firdaria interps in
// their variant, the releasing target and start, and nothing for a table
// that takes no option.
TEST_F(ReportViewTest, TabulationsOfferTheControlsTheirTablesUse)
{
    BuildPageReportList();
    // Returns the entry number counted from 1, as ControlsOfTabulation expects, and 0 when the
    // name is not in the list. The assertion in the loop below stops on that 0.
    auto entryNamed = [](const std::string& name) {
        for (std::size_t i = 0; i < PageReportList.size(); ++i)
            if (PageReportList[i].ShortName == name)
                return static_cast<int>(i) + 1;
        return 0;
    };
    struct Case {
        const char* name;
        TabulationControls uses;
    };
    // The last field is the firdaria variant: 0 for the plain table, 1 for the variant and -1
    // where the table has no such interps. It can't be a plain flag, since 0 is a real choice.
    const Case cases[] = {
        {"Firdaria", {false, false, false, false, 0}},
        {"Firdaria (variant)", {false, false, false, false, 1}},
        {"Zodiacal Releasing", {false, false, false, true, -1}},
        {"Planetary Hours", {false, false, false, false, -1}},
    };
    for (const Case& c : cases) {
        const int entry = entryNamed(c.name);
        ASSERT_GT(entry, 0) << c.name;
        EXPECT_EQ(ControlsOfTabulation(entry), c.uses) << c.name;
    }
    // Entry numbers run from 1 to the list size. One below and one above that range must give
    // empty controls and not read outside the list.
    EXPECT_EQ(ControlsOfTabulation(0), TabulationControls{});
    EXPECT_EQ(ControlsOfTabulation(static_cast<int>(PageReportList.size()) + 1),
              TabulationControls{});
    // The Lots of Spirit and Fortune, then the twelve signs.
    EXPECT_EQ(ReleasingStartEntries().size(), 14u);
}

TEST_F(ReportViewTest, StyleBoxesRedrawOrRegenerateAndTheKindDecidesTheScroll)
{
    ReportView& view = Shown();
    ASSERT_EQ(kinds, (std::vector<int>{1}));
    LineScrollView& page = view.ReportPage();
    // The scroll range ends at the last line and not one page before it, so even the last line can
    // be brought to the top.
    EXPECT_EQ(page.ScrollBar()->maximum(), TheReportBuffer().LineCount - 1);
    // A top line other than 0 is needed to tell a kept position from one that was reset.
    page.SetTopLine(50);
    const QImage before = page.Picture();

    const bool bold = ProgramSettings.RepBoldOn;
    view.StyleBox(ReportStyleBox::Bold)->click();
    EXPECT_EQ(ProgramSettings.RepBoldOn, !bold);
    EXPECT_EQ(CurrentReportSwitches().bold, !bold);
    view.StyleBox(ReportStyleBox::Colours)->click();
    EXPECT_EQ(kinds.size(), 1u); // redrawn, not regenerated
    EXPECT_EQ(page.TopLine(), 50);
    EXPECT_NE(page.Picture(), before);

    // Glyphs and header change what the writer puts in the buffer, so the report has to be made
    // again. Bold and colours above only change how the same lines are painted.
    view.StyleBox(ReportStyleBox::Glyphs)->click();
    EXPECT_EQ(kinds, (std::vector<int>{1, 1}));
    EXPECT_EQ(page.TopLine(), 50); // the same kind keeps its place
    view.StyleBox(ReportStyleBox::Header)->click();
    EXPECT_EQ(kinds.size(), 3u);

    // SelectReport takes the list entry, counted from 0, so 3 asks for kind 4 and the 4 below for
    // kind 5, which uses the orb.
    view.SelectReport(3);
    EXPECT_EQ(kinds.back(), 4);
    EXPECT_EQ(page.TopLine(), 0); // a new kind starts at the top
    EXPECT_TRUE(view.ModulusBox()->isEnabled() == false);
    view.SelectReport(4);
    EXPECT_TRUE(view.OrbBox()->isEnabled());
    EXPECT_FALSE(view.RulersBox()->isEnabled());

    // Shown again for the same charts: nothing is made again.
    ShowReportView(0, 0);
    EXPECT_EQ(kinds.size(), 5u);
    // Five reports exist by now: the first, one each for glyphs and header, and two selected
    // kinds. Another chart number makes the sixth, though the kind is unchanged.
    ShowReportView(3, 0);
    EXPECT_EQ(kinds.size(), 6u);
}

// The right button's display menu: a switch tells every window to redraw,
// and the report window makes its report again with the new settings.
TEST_F(ReportViewTest, TheDisplayMenuSwitchesRedrawTheWindows)
{
    ReportView& view = Shown();
    auto refresh = std::make_shared<RecordingDisplayRefresh>();
    InstallDisplayRefreshServices(refresh);
    std::unique_ptr<QMenu> menu = view.DisplayMenu();
    ASSERT_FALSE(menu->actions().isEmpty());
    // The submenu belongs to the menu held above, so this pointer is good only as long as that
    // menu lives.
    QMenu* display = menu->actions().at(0)->menu();
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(menu->actions().at(0)->text(), "D&isplay Options");
    ASSERT_EQ(display->actions().size(), 7);
    EXPECT_FALSE(display->actions().at(4)->isEnabled()); // nodal opposition: no action here

    const bool proportional = TheDisplayOptions().GetParam(1);
    // Actions count from 0 and display parameters from 1, so the first action switches parameter
    // 1.
    display->actions().at(0)->trigger();
    EXPECT_NE(TheDisplayOptions().GetParam(1), proportional);
    EXPECT_NE(std::find(refresh->refreshed.begin(), refresh->refreshed.end(), "report"),
              refresh->refreshed.end());
    InstallDisplayRefreshServices(nullptr);

    // The count is taken just before the direct call, so any report made while the menu was used
    // does not blur the result: one refresh makes exactly one report.
    const std::size_t made = kinds.size();
    view.DisplayOptionRefresh();
    EXPECT_EQ(kinds.size(), made + 1);
}

TEST_F(ReportViewTest, TheAshtkootListGeneratesItsTwoKinds)
{
    // The mode must be set before the window is shown, because showing it fills the list and makes
    // the first report, here kind 22. After the mode is cleared the window has to be shown again
    // before the ordinary 21 entries return.
    AshtkootReportMode = true;
    ReportView& view = Shown();
    EXPECT_EQ(view.ReportList()->count(), 2);
    view.SelectReport(1);
    EXPECT_EQ(kinds, (std::vector<int>{22, 23}));
    AshtkootReportMode = false;
    ShowReportView(0, 0);
    EXPECT_EQ(view.ReportList()->count(), 21);
}

TEST_F(ReportViewTest, ScrollingPaintsOnlyWhatCameIntoViewAndMatchesAFullRedraw)
{
    ReportView& view = Shown();
    LineScrollView& page = view.ReportPage();
    const int perPage = page.LinesPerPage();
    ASSERT_GT(perPage, 10);
    // PaintedLines is a running total, so each step is measured as the difference before and after
    // it.
    auto painted = [&view](auto step) {
        const int before = view.PaintedLines();
        step();
        return view.PaintedLines() - before;
    };
    EXPECT_EQ(painted([&] { page.SetTopLine(0); }), 0);
    EXPECT_EQ(painted([&] { page.SetTopLine(3); }), 3);
    EXPECT_EQ(painted([&] { page.SetTopLine(1); }), 2);
    EXPECT_EQ(painted([&] { page.SetTopLine(1 + perPage + 5); }), perPage);
    EXPECT_EQ(painted([&] { page.SetTopLine(1); }), perPage);

    // Short steps both ways and jumps of more than a page are mixed. After each, the scrolled
    // picture must equal a complete redraw, which shows up rows that were moved to the wrong place
    // or left stale.
    for (int top : {7, 9, 4, 4 + perPage + 2, 3, 150}) {
        page.SetTopLine(top);
        const QImage scrolled = page.Picture();
        page.Redraw(false);
        EXPECT_EQ(scrolled, page.Picture()) << "top " << top;
    }
}

// The page is painted in device pixels with fonts sized for them: at a
// ratio of 2 the lines are twice as many pixels high and as many fit.
TEST_F(ReportViewTest, LinesAreDrawnAtTheScreensPixelRatio)
{
    ReportView& view = Shown();
    LineScrollView& page = view.ReportPage();
    const int height = page.DeviceLineHeight();
    const int width = page.Picture().width();
    const int perPage = page.LinesPerPage();
    page.SetDevicePixelRatio(2.0);
    // Font heights are rounded to whole pixels, so twice the height may be off by a pixel or two,
    // and the lines per page with it. The width has no such rounding and must double exactly.
    EXPECT_NEAR(page.DeviceLineHeight(), 2 * height, 2);
    EXPECT_EQ(page.Picture().width(), 2 * width);
    EXPECT_NEAR(page.LinesPerPage(), perPage, 2);
}

TEST_F(ReportViewTest, AnOpenReportIsNeverShown)
{
    // This writer leaves out ReportEnd, so the buffer stays open. It is installed before Shown,
    // which makes the first report.
    ReportViewGenerate = [this](int kind) {
        kinds.push_back(kind);
        ReportClear({});
        ReportAddText(true, "half written", rfkText, 0, 0.02F);
    };
    ReportView& view = Shown();
    EXPECT_EQ(view.ReportPage().LineCount(), 0);
    EXPECT_EQ(view.PaintedLines(), 0);
}

TEST_F(ReportViewTest, PrintedPagesAreCountedWithThePrinterFont)
{
    ReportView& view = Shown();
    QPrinter printer(QPrinter::HighResolution);
    // Output goes to a PDF file in the temporary home, so the test needs no real printer.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(home->Path() + "report.pdf"));
    const ReportPrintCount count = view.PrintCount(printer);
    // The exact number of pages depends on the font metrics of the machine, so the test asks just
    // for more than one. The painting that follows is run through without comparing its result.
    EXPECT_GE(count.Pages, 2);
    view.PaintReportPages(printer);
}

TEST_F(ReportViewTest, TabulationsShowTheirNotesAndSetTheirOptions)
{
    ReportView& view = Shown();
    view.SelectTab(1);
    view.SelectTabulation(3); // Modulus Sort: the strip takes the modulus
    EXPECT_TRUE(view.ModulusBox()->isEnabled());
    EXPECT_FALSE(view.OrbBox()->isEnabled());
    EXPECT_FALSE(view.TabulationPicture().isNull());
    view.SelectTabulation(25); // Miscellaneous: the rulers
    EXPECT_TRUE(view.RulersBox()->isEnabled());
    EXPECT_TRUE(view.grab().toImage().save(
        QString::fromStdString(test::ArtifactPath("report_view_tabulation.png"))));
    view.SelectTab(0);
    // The last kind asked for is still 1: choosing tabulations did not send their numbers to the
    // report writer.
    EXPECT_EQ(kinds.back(), 1);
}

// The window with a report of glyphs, colours and columns, kept for a
// person to look at.
TEST_F(ReportViewTest, Screenshot)
{
    // The fixture does not create fonts and glyphs, but this report draws symbols, so both must
    // exist before the writer asks for ProgramReportGlyphs.
    CreateFontManager();
    CreateGlyphSet();
    ReportViewGenerate = [](int) {
        ReportClear(ProgramReportGlyphs());
        ReportAddText(true, "*** CHART ANALYSIS ***", rfkText, 0, 0.01F);
        ReportNewLine();
        ReportAddText(true, "Name: Example Chart", rfkText, 0, 0.02F);
        ReportAddText(false, "Born: 1 Jan 1990  12:00 GMT", rfkText, 0, 0.5F);
        ReportNewLine();
        for (int p = 1; p <= 10; ++p) {
            const auto point = static_cast<std::int16_t>(p);
            // The colour changes with each point while no byte overflows into the next: p = 1
            // gives 0x0C10A0 and p = 10 gives 0x78A0A0.
            ReportAddSymbol(true, rscPoint, point, rfkText, rfkGlyph, 0x0000A0 + p * 0x0C1000,
                            0.02F);
            ReportAddText(false, "Point " + std::to_string(p), rfkText, 0, 0.06F);
            ReportAddText(false, std::to_string(3 + p * 2) + "\u00B0" + "12'", rfkText, 0, 0.2F);
            ReportAddSymbol(false, rscSign, static_cast<std::int16_t>(p), rfkText, rfkGlyph,
                            0x008000, 0.28F);
            ReportAddText(false, "House " + std::to_string(p), rfkText, 0, 0.35F);
            ReportAddText(false, "\x8C", rfkAstro, 0x800000, 0.5F);
            ReportAddText(false, " kind 3 glyph", rfkText, 0, -1);
        }
        ReportEnd();
    };
    ReportView& view = Shown();
    EXPECT_TRUE(
        view.grab().toImage().save(QString::fromStdString(test::ArtifactPath("report_view.png"))));
}

} // namespace
} // namespace zn
