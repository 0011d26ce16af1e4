// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/dynamic_interp_report.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <date/tz.h>
#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_event_info.h"
#include "calc/dynamic/dynamic_points.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_chart_names.h"
#include "reports/interpretations/interp_compiler.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks the dynamic interpretations report against small interpretation files built on the spot,
// and against the shipped files in the last two tests. The fixture sets up global program state,
// one chart and a numbered set of moving and radix points. AddItem then turns event lists into
// grouped events, and Build closes the groups and returns the finished document as a string. Other
// tests write the document to disk or ask GetDynamicEventInterp for one event's heading and text.
// Point numbers, chart names and file contents from SetUp run through the expected strings, so a
// change there shifts many tests.
constexpr int kSquare = 4, kSextile = 5, kConjunction = 1;

// Noon is the default hour, so a test that names only a day stays well away from midnight and its
// printed date cannot tip over through rounding.
double JD(int day, int month, int year, double hoursUT = 12)
{
    return JulianDayOfDateTime(day, month, year, hoursUT);
}

// Balanced braces of an RTF document, escaped braces not counted.
bool BracesBalance(const std::string& rtf)
{
    // Depth counts the groups open so far. For "{a\}}" it goes to 1, the escaped brace is passed
    // over, and the last brace brings it back to 0. An empty string counts as balanced.
    int depth = 0;
    for (std::size_t i = 0; i < rtf.size(); ++i) {
        if (rtf[i] == '\\') {
            ++i;
            continue;
        }
        depth += rtf[i] == '{' ? 1 : rtf[i] == '}' ? -1 : 0;
        // A closing brace ahead of its opening one fails at once; otherwise "}{" would end at 0
        // and pass.
        if (depth < 0)
            return false;
    }
    return depth == 0;
}

// Each test starts from the same chart, points and files and changes only what it examines. The
// chart slots, folders and file choice are globals, hence the reset both before and after a test.
class DynamicInterpReportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The point, sign and aspect names of the program's start-up.
        FolderPaths[fpSwissEph] = test::EphemerisFolder() + "/";
        InitVocabulary();
        // File names are appended to this string with no separator in between, here and in the
        // tests, so it has to end in one itself.
        folder = test::MakeTempFolder("dynint");
        InterpFiles.Choice.folder = folder;
        WriteFile(
            "transits", "Transit texts",
            {
                {{icAspect, ptMars, 1, ptSun}, "Tension for %1 with <BOLDON>rivals<BOLDOFF>."},
                {{icPointInHouse, ptMars, 7, 0}, "Mars in 7."},
            });
        // The third number of an aspect key is the aspect's place in the file's own list, not the
        // program's aspect number. Conjunction stands second in the list WriteFile makes, so it is
        // 2 here although kConjunction is 1; Square stands first, so the Mars text above uses 1.
        WriteFile("progress", "Progression texts", {{{icAspect, ptSun, 2, ptVenus}, "Warmth."}});

        CalcChartSlot& slot = ChartSlot(1);
        slot.ChartId = 1;
        // The report heading prints the whole name in capitals, "ANN LEE", while %1 in a text
        // becomes the first word, "Ann".
        slot.Chart.Details.Name = "Ann Lee";
        slot.Chart.EventType = EventTypeFemale;
        int pos = 0;
        report.SetCharts(1, pos);
        DynamicRequestBlock block;
        // The period's first day is also the date the report prints after "In Orb", so the
        // expected "In Orb 1 Jan 2024" depends on these three lines.
        block.StartDate.day = 1;
        block.StartDate.month = 1;
        block.StartDate.year = 2024;
        block.Period = 365;
        report.SetDatesFromDynRequest(block);
        report.SetEnterLeave(true);
        DynamicPointSet& set = report.PointSet();
        // The order of these calls fixes the numbers that events refer to, counted from 1
        // separately for moving and radix points. AddItem(1, kSquare, 1, ...) therefore means
        // moving Mars square radix Sun. Adding a point anywhere but at the end renumbers those
        // after it.
        set.AddDynamicUserPoint(dpkChartPoint, ptMars, 0, 0, 0, 0, 0, "Mars", "Ma", ""); // 1
        set.AddDynamicUserPoint(dpkChartPoint, ptSun, 0, 0, 0, 0, 0, "Sun", "Su", "");   // 2
        // The midpoint gets no name of its own; its heading, "Sun/Moon Midpoint", has to come from
        // its two points.
        set.AddDynamicUserPoint(dpkMidpoint, ptSun, ptMoon, 0, 0, 0, 0, "", "", "");     // 3
        set.AddRadixUserPoint(dpkChartPoint, ptSun, 0, 0, 0, 0, 0, "Sun", "Su", "");     // 1
        set.AddRadixUserPoint(dpkChartPoint, ptVenus, 0, 0, 0, 0, 0, "Venus", "Ve", ""); // 2
        set.AddRadixUserPoint(dpkChartPoint, ptMoon, 0, 0, 0, 0, 0, "Moon", "Mo", "");   // 3
        options.Rtf = false;
        options.Transits = true;
        options.HeaderText = "Header line 1\r\nHeader line 2";
    }
    void TearDown() override { test::ResetProgramState(); }

    void WriteFile(const std::string& name, const std::string& intro,
                   std::map<std::array<int, 4>, std::string> texts)
    {
        InterpFileContents c;
        // Sextile is left out on purpose of this list: tests use it as the aspect for which the
        // file has no texts. The order here sets the aspect numbers in the text keys.
        c.aspects = {{kSquare, "Square"}, {kConjunction, "Conjunction"}};
        // The move replaces the whole map, so the introduction, notice and preface must be added
        // after it.
        c.texts = std::move(texts);
        c.texts[{icIntroduction, 0, 0, 0}] = intro;
        c.texts[{icRightsNotice, 0, 0, 0}] = "Notice.";
        c.texts[{icPreface, 0, 0, 0}] = "Preface one.\r\nPreface two.";
        std::string bytes, error;
        // A fatal assertion returns from the current function only, and it needs a void one. On a
        // failed build no file is written, but SetUp carries on.
        ASSERT_TRUE(BuildInterpFile(c, bytes, error)) << error;
        test::WriteFileBytes(folder + name + ".int", bytes);
    }

    // One item per call: its events (symbol, Julian day) for one line kind.
    void AddItem(int trPoint, int aspect, int raPoint, int type, int house, int raHouse,
                 std::initializer_list<std::pair<const char*, double>> events)
    {
        // Records where this item's events begin, counted from 1. If the first item has five
        // events, its start is 1 and the next item's start is 6.
        groups.starts.push_back(static_cast<int>(groups.events.size()) + 1);
        for (const auto& [sym, jd] : events) {
            report.StoreTransits(trPoint, aspect, raPoint, sym, 10, false, true, 20, false, true,
                                 house, raHouse, jd, type);
            // The event is read back straight after it is stored, so each entry added to the group
            // is the one just made by StoreTransits.
            groups.events.push_back(report.TranEvents());
        }
    }

    std::string Build()
    {
        // An item ends where the next one starts, so the last needs a closing start one past the
        // final event: three items of one event give 1, 2, 3 and then 4. Closing a copy leaves the
        // fixture's groups open, so a test can call Build repeatedly or add further items.
        DynamicEventGroups closed = groups;
        closed.starts.push_back(static_cast<int>(closed.events.size()) + 1);
        return BuildDynamicInterpReport(report, closed, options);
    }

    ScopedRegionalSettings regional{false, true};
    ScopedRecordingMessages messages;
    std::string folder;
    DynamicReportClass report;
    DynamicEventGroups groups;
    DynamicInterpOptions options;
};

const char kTitle[] = "ZENTHRA DYNAMIC INTERPRETATIONS REPORT\r\n\r\n";
const char kTransits[] = "\r\nTRANSITS: Transit texts\r\n\r\nPreface one.\r\nPreface two.\r\n"
                         "\xC2\xA9 Notice.\r\n";
const char kReportBlock[] = "\r\n\r\nREPORT FOR ANN LEE\r\n\r\nHeader line 1\r\nHeader line 2";

TEST_F(DynamicInterpReportTest, PlainGoldenOfOneTransitWithTwoPasses)
{
    // The second "E" opens a new pass, so the five events print as two lines: entering, exact and
    // leaving, then entering and leaving.
    AddItem(1, kSquare, 1, 1, 7, 10,
            {{"E", JD(3, 1, 2024)},
             {"X", JD(10, 1, 2024)},
             {"L", JD(20, 1, 2024)},
             {"E", JD(2, 3, 2024)},
             {"L", JD(9, 3, 2024)}});
    EXPECT_EQ(Build(), std::string(kTitle) + kTransits + kReportBlock +
                           "\r\n\r\nTRANSITING MARS SQUARE RADIX SUN (7th House to 10th House)\r\n"
                           "Entering 3 Jan 2024, Exact 10 Jan 2024, Leaving 20 Jan 2024\r\n"
                           "Entering 2 Mar 2024, Leaving 9 Mar 2024\r\n"
                           "Tension for Ann with rivals.");
}

TEST_F(DynamicInterpReportTest, ProgressionsOnlyComeRightAfterTheTitle)
{
    options.Transits = false;
    options.Progressions = true;
    // The type 5 makes this a progressed event. Its first event is an exact hit with no entry
    // before it, so the line opens with the period's start date. Both houses are 1, so the house
    // is named once.
    AddItem(2, kConjunction, 2, 5, 1, 1, {{"X", JD(5, 5, 2024)}});
    EXPECT_EQ(Build(), std::string(kTitle) +
                           "\r\nPROGRESSIONS: Progression texts\r\n\r\nPreface one.\r\nPreface "
                           "two.\r\n\xC2\xA9 Notice.\r\n" +
                           kReportBlock +
                           "\r\n\r\nPROGRESSED SUN CONJUNCTION RADIX VENUS (1st House)\r\n"
                           "In Orb 1 Jan 2024, Exact 5 May 2024\r\nWarmth.");
}

TEST_F(DynamicInterpReportTest, InOrbAtTheStartOnlyWithEnteringAndLeaving)
{
    for (const char* sym : {"X", "L", "B"}) {
        // AddItem appends, so the groups are emptied for each symbol; otherwise the earlier items
        // would still supply the phrase being looked for.
        groups = {};
        AddItem(1, kSquare, 1, 1, 7, 0, {{sym, JD(10, 1, 2024)}});
        const std::string doc = Build();
        EXPECT_NE(doc.find("\r\nIn Orb 1 Jan 2024, "), std::string::npos) << sym;
    }
    groups = {};
    // With entering and leaving switched off, a first event that is exact says nothing about the
    // start of the period, so the phrase must vanish.
    report.SetEnterLeave(false);
    AddItem(1, kSquare, 1, 1, 7, 0, {{"X", JD(10, 1, 2024)}});
    EXPECT_EQ(Build().find("In Orb"), std::string::npos);
}

TEST_F(DynamicInterpReportTest, OmitSwitches)
{
    // A text, then an aspect the file has no texts for (a no-text item with
    // a text of its own), then a mapped aspect without an entry.
    AddItem(1, kSquare, 1, 1, 7, 0, {{"X", JD(10, 1, 2024)}});
    AddItem(1, kSextile, 1, 1, 7, 0, {{"X", JD(11, 1, 2024)}});
    AddItem(1, kSquare, 3, 1, 7, 0, {{"X", JD(12, 1, 2024)}});
    struct Case {
        bool omitText, omitEntry;
        bool sextileHeading, sextileText, moonHeading;
    };
    const Case cases[] = {
        {false, false, true, true, true},
        {true, false, true, false, true},
        {false, true, false, false, false},
        {true, true, false, false, false},
    };
    for (const Case& c : cases) {
        options.OmitEmptyDynText = c.omitText;
        options.OmitEmptyDynEntry = c.omitEntry;
        const std::string doc = Build();
        const std::string what = std::to_string(c.omitText) + std::to_string(c.omitEntry);
        EXPECT_NE(doc.find("Tension for Ann"), std::string::npos) << what;
        EXPECT_EQ(doc.find("TRANSITING MARS SEXTILE RADIX SUN") != std::string::npos,
                  c.sextileHeading)
            << what;
        EXPECT_EQ(doc.find("This aspect is not included in this set of interpretations.") !=
                      std::string::npos,
                  c.sextileText)
            << what;
        EXPECT_EQ(doc.find("TRANSITING MARS SQUARE RADIX MOON") != std::string::npos, c.moonHeading)
            << what;
    }
}

TEST_F(DynamicInterpReportTest, HouseText)
{
    struct Case {
        int house, raHouse;
        const char* text;
    };
    // A radix house of 0, or one equal to the first, gives a single house. The line break in each
    // expected string proves that nothing follows the bracket, as a wrong "7th House to 7th House"
    // would. The 11 guards against "11st".
    const Case cases[] = {
        {7, 0, " (7th House)\r\n"},
        {7, 7, " (7th House)\r\n"},
        {1, 2, " (1st House to 2nd House)\r\n"},
        {3, 12, " (3rd House to 12th House)\r\n"},
        {11, 2, " (11th House to 2nd House)\r\n"},
    };
    for (const Case& c : cases) {
        groups = {};
        AddItem(1, kSquare, 1, 1, c.house, c.raHouse, {{"E", JD(3, 1, 2024)}});
        EXPECT_NE(Build().find(std::string("RADIX SUN") + c.text), std::string::npos) << c.text;
    }
}

TEST_F(DynamicInterpReportTest, PlainModeHasNoControlWords)
{
    AddItem(1, kSquare, 1, 1, 7, 10, {{"E", JD(3, 1, 2024)}, {"X", JD(10, 1, 2024)}});
    const std::string doc = Build();
    EXPECT_EQ(doc.find('\\'), std::string::npos);
    EXPECT_EQ(doc.find('{'), std::string::npos);
    EXPECT_EQ(doc.find('<'), std::string::npos);
    // The bold tags must go while the word between them stays.
    EXPECT_NE(doc.find("with rivals."), std::string::npos);
    EXPECT_EQ(DynamicInterpReportPath(false), ViewedReportsFolder() + "dynamic.txt");
}

TEST_F(DynamicInterpReportTest, AChartNamedWithBracesGivesBalancedEscapedRtf)
{
    // The name has no blank, so %1 yields all of it, and the braces and the backslash reach both
    // the heading and the text. Unescaped, they would open or close RTF groups.
    ChartSlot(1).Chart.Details.Name = "A{b}\\c";
    options.Rtf = true;
    AddItem(1, kSquare, 1, 1, 7, 10, {{"E", JD(3, 1, 2024)}});
    const std::string doc = Build();
    EXPECT_TRUE(BracesBalance(doc));
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // document's first characters.
    EXPECT_EQ(doc.rfind("{\\rtf1", 0), 0u);
    EXPECT_TRUE(doc.ends_with("\r\n\\par }"));
    // Capitals apply to the name and not to the control words around it, since RTF control words
    // are case-sensitive.
    EXPECT_NE(doc.find("{\\ul {\\b REPORT FOR A\\{B\\}\\\\C}}"), std::string::npos);
    EXPECT_NE(doc.find("Tension for A\\{b\\}\\\\c with {\\b rivals}."), std::string::npos);
    EXPECT_NE(doc.find("{\\i \\'a9 Notice.}"), std::string::npos);
    EXPECT_NE(doc.find("Preface one.\r\n\\par Preface two."), std::string::npos);
}

// An outside RTF reader gives back the document's text: the escaped name,
// the converted tags and the paragraph breaks.
TEST_F(DynamicInterpReportTest, AnRtfReaderGivesBackTheText)
{
    // The shell's lookup returns non-zero when the converter is not installed; the test is then
    // skipped instead of failing.
    if (std::system("command -v unrtf > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "unrtf is missing: run scripts/install-deps.sh";
    // The heading carries the full name, but %1 stops at the first blank, so the expected text has
    // no "Caf". The expected heading stops before the accented letter, which leaves its converted
    // form unchecked.
    ChartSlot(1).Chart.Details.Name = "A{b}\\c Caf\xC3\xA9";
    options.Rtf = true;
    AddItem(1, kSquare, 1, 1, 7, 10, {{"E", JD(3, 1, 2024)}});
    // WriteDynamicInterpReport is given the groups directly, without the closing start that Build
    // would add, so it is added here.
    groups.starts.push_back(static_cast<int>(groups.events.size()) + 1);
    const std::string path = folder + "dynamic.rtf";
    ASSERT_TRUE(WriteDynamicInterpReport(path, report, groups, options, false));
    const std::string out = folder + "dynamic.out";
    // The quotes keep a path with blanks in one piece for the shell. A non-zero exit status stops
    // the test before the output is read.
    ASSERT_EQ(
        std::system(("unrtf --text --nopict '" + path + "' > '" + out + "' 2>/dev/null").c_str()),
        0);
    const std::string text = test::ReadFileBytes(out);
    for (const char* expected :
         {"ZENTHRA DYNAMIC INTERPRETATIONS REPORT", "REPORT FOR A{B}\\C CAF", "Preface two.",
          "TRANSITING MARS SQUARE RADIX SUN (7th House to 10th House)", "Entering 3 Jan 2024",
          "Tension for A{b}\\c with rivals."})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
}

TEST_F(DynamicInterpReportTest, AMissingFileIsNamedAndTheDocumentStillEnds)
{
    // Transits still have their file, so the document is already under way when the progressions
    // file is found missing. The message must give the full path, the chart's part must be left
    // out, and the RTF group must still be closed.
    std::filesystem::remove(folder + "progress.int");
    options.Progressions = true;
    options.Rtf = true;
    AddItem(1, kSquare, 1, 1, 7, 10, {{"E", JD(3, 1, 2024)}});
    const std::string doc = Build();
    EXPECT_NE(doc.find("TRANSITS: "), std::string::npos);
    EXPECT_NE(doc.find("Interpretation file not found: " + folder + "progress.int"),
              std::string::npos);
    EXPECT_EQ(doc.find("REPORT FOR"), std::string::npos);
    EXPECT_TRUE(doc.ends_with("\r\n\\par }"));
    EXPECT_TRUE(BracesBalance(doc));
}

TEST_F(DynamicInterpReportTest, AFileThatCannotBeMadeIsToldAndNothingOpened)
{
    AddItem(1, kSquare, 1, 1, 7, 10, {{"E", JD(3, 1, 2024)}});
    groups.starts.push_back(static_cast<int>(groups.events.size()) + 1);
    // The parent folder does not exist, so the file cannot be created there.
    const std::string path = folder + "no such folder/dynamic.txt";
    // Clears what was recorded earlier, so that the count of one below belongs to this call alone.
    messages->Clear();
    EXPECT_FALSE(WriteDynamicInterpReport(path, report, groups, options, true));
    EXPECT_FALSE(std::filesystem::exists(path));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find(path), std::string::npos);

    // Written whole: the file holds exactly the document.
    const std::string good = folder + "dynamic.txt";
    ASSERT_TRUE(WriteDynamicInterpReport(good, report, groups, options, false));
    // The groups already carry their closing start, so they go to the builder as they are; calling
    // Build would close them a second time.
    EXPECT_EQ(test::ReadFileBytes(good), BuildDynamicInterpReport(report, groups, options));
}

// Dates are local to the report place at each event: an event at 04:30 UT on
// 1 July 2024 is 00:30 EDT in New York (1 Jul), though the report began in
// winter, when the same moment would read 23:30 EST on 30 Jun. The zone
// comes from the IANA database.
TEST_F(DynamicInterpReportTest, EventDatesFollowDaylightSavingAtThePlace)
{
    const date::time_zone* zone = date::locate_zone("America/New_York");
    options.ZoneHoursAt = [zone](double jd) {
        // 2440587.5 is the Julian day of 1 January 1970, 0h UT, and a day has 86400 seconds.
        // Rounding to the nearest second matters because a Julian day held as a double can fall
        // just short of the intended moment.
        const auto seconds = static_cast<std::int64_t>(std::llround((jd - 2440587.5) * 86400.0));
        const date::sys_seconds t{std::chrono::seconds(seconds)};
        // The zone database counts offsets positive to the east, while the report expects hours
        // positive to the west, hence the minus. New York's -18000 seconds in winter become 5, and
        // its -14400 in summer become 4.
        return -static_cast<float>(zone->get_info(t).offset.count()) / 3600.0f;
    };
    // 04:30 UT less 5 hours is 23:30 on 14 January, and less 4 hours is 00:30 on 1 July. One fixed
    // offset for the whole report would get one of the two dates wrong.
    AddItem(1, kSquare, 1, 1, 7, 10, {{"E", JD(15, 1, 2024, 4.5)}, {"X", JD(1, 7, 2024, 4.5)}});
    const std::string doc = Build();
    EXPECT_NE(doc.find("Entering 14 Jan 2024, Exact 1 Jul 2024\r\n"), std::string::npos) << doc;
}

TEST_F(DynamicInterpReportTest, HeadingsAndTextsOfEventKinds)
{
    struct Case {
        int trPoint, aspect, raPoint, type;
        const char* sym;
        const char* heading;
        const char* text;
        // Kept apart from the text, because an event without an entry may still return a sentence,
        // as the sextile row shows. The omit switches depend on this difference.
        bool noText;
    };
    // Here headings are still in mixed case and bold tags still stand in the text; capitals and
    // tag conversion belong to the finished document. Types 1, 5 and 7 read as transiting,
    // progressed and directed, and the last two share the progressions text. An ingress carries
    // its house or sign as an offset plus a number, so offset + 5 in the sign range is Leo.
    const Case cases[] = {
        {1, kSquare, 1, 1, "X", "Transiting Mars Square Radix Sun",
         "Tension for Ann with "
         "<BOLDON>rivals<BOLDOFF>.",
         false},
        {1, kSextile, 1, 1, "E", "Transiting Mars Sextile Radix Sun",
         "This aspect is not included in this set of interpretations.", true},
        {3, kSquare, 1, 1, "X", "Transiting Sun/Moon Midpoint Square Radix Sun",
         "There are no interpretations for events of this type.", true},
        {1, 0, kHouseIngressOffset + 7, 1, "H", "Transiting Mars Entering 7th House", "Mars in 7.",
         false},
        {1, 0, kSignIngressOffset + 5, 1, "S", "Transiting Mars Entering Leo", kInterpNoSectionText,
         true},
        {1, 0, 0, 1, "R", "Transiting Mars Stationary", "", true},
        {2, 0, 0, 1, "O", "Eclipse of Transiting Sun", "", true},
        {2, kConjunction, 2, 5, "X", "Progressed Sun Conjunction Radix Venus", "Warmth.", false},
        {2, kConjunction, 2, 7, "X", "Directed Sun Conjunction Radix Venus", "Warmth.", false},
    };
    // The event is asked for without building a document, so the chart names must be set here for
    // %1 to become "Ann".
    SetInterpChartNames(1, 0);
    for (const Case& c : cases) {
        report.StoreTransits(c.trPoint, c.aspect, c.raPoint, c.sym, 10, false, true, 20, false,
                             true, 1, 0, JD(1, 2, 2024), c.type);
        std::string heading, text;
        bool noText = false;
        GetDynamicEventInterp(report, report.TranEvents(), heading, text, noText);
        EXPECT_EQ(heading, c.heading);
        EXPECT_EQ(text, c.text) << c.heading;
        EXPECT_EQ(noText, c.noText) << c.heading;
    }
}

// With the files the program ships, a planet entering a house or a sign
// reads its own text, for transits and for progressions.
TEST_F(DynamicInterpReportTest, ShippedFilesGiveHouseAndSignTexts)
{
    const std::string resources = ZN_RESOURCES_DIR;
    InterpFiles.Choice.folder = resources + "User Files/Interpretations/";
    // Compiles the text source anew and returns the entry under the key, which gives an expected
    // value that does not pass through the program's reader. A missing key would yield an empty
    // string, which is why the text read is also checked for not being empty.
    auto sourceText = [&](const char* name, std::array<int, 4> key) {
        std::string source, error;
        InterpFileContents contents;
        EXPECT_TRUE(ReadWholeFile(resources + "interpretations/" + name + ".txt", source));
        EXPECT_TRUE(CompileInterpSource(source, name, contents, error)) << error;
        return contents.texts[key];
    };
    // An ingress names its house or sign as an offset point; the moving
    // point is the set's Mars (1) or Sun (2).
    struct Case {
        char sym;
        int trPoint, point, item, type;
        const char* heading;
        const char* file;
    };
    const Case cases[] = {
        {'H', 1, ptMars, 10, 1, "Transiting Mars Entering 10th House", "transits"},
        {'S', 1, ptMars, 10, 1, "Transiting Mars Entering Capricorn", "transits"},
        {'H', 2, ptSun, 4, 5, "Progressed Sun Entering 4th House", "progress"},
        {'S', 2, ptSun, 5, 5, "Progressed Sun Entering Leo", "progress"},
    };
    SetInterpChartNames(1, 0);
    for (const Case& c : cases) {
        const bool house = c.sym == 'H';
        // The event holds offset plus item, while the file's key holds the bare item: sign 10 is
        // Capricorn in both.
        const int raPoint = (house ? kHouseIngressOffset : kSignIngressOffset) + c.item;
        report.StoreTransits(c.trPoint, 0, raPoint, std::string(1, c.sym), 10, false, true, 20,
                             false, true, 1, 0, JD(1, 2, 2024), c.type);
        std::string heading, text;
        // Starts as true so that the call has to clear it; a call that left it alone would fail
        // the check.
        bool noText = true;
        GetDynamicEventInterp(report, report.TranEvents(), heading, text, noText);
        EXPECT_EQ(heading, c.heading);
        EXPECT_FALSE(noText) << c.heading;
        EXPECT_FALSE(text.empty()) << c.heading;
        const int category = house ? icPointInHouse : icPointInSign;
        EXPECT_EQ(text, sourceText(c.file, {category, c.point, c.item, 0})) << c.heading;
    }
}

// With the files the program ships, a station reads the text of its planet
// and direction in its technique's file, an eclipse the text of its type
// (from the catalogue, at the published moments of greatest eclipse) and of
// the house it falls in, and the void Moon a text of its own.
TEST_F(DynamicInterpReportTest, ShippedFilesGiveStationEclipseAndVoidTexts)
{
    const std::string resources = ZN_RESOURCES_DIR;
    InterpFiles.Choice.folder = resources + "User Files/Interpretations/";
    std::map<std::string, InterpFileContents> sources;
    for (const char* name : {"transits", "progress"}) {
        std::string source, error;
        ASSERT_TRUE(ReadWholeFile(resources + "interpretations/" + name + ".txt", source));
        ASSERT_TRUE(CompileInterpSource(source, name, sources[name], error)) << error;
    }
    // Looks the key up without inserting it, so a missing entry is reported with its file and
    // numbers. The empty string it then returns also fails the later check on the expected text.
    auto text = [&](const char* file, std::array<int, 4> key) {
        const auto found = sources[file].texts.find(key);
        EXPECT_NE(found, sources[file].texts.end()) << file << " " << key[0] << " " << key[1];
        return found == sources[file].texts.end() ? std::string() : found->second;
    };
    // Eclipse and void lines carry the Sun or the Moon past the run's own
    // points (three here).
    report.PointSet().SetNumDPs(3);
    const int eclipseSun = 3 + ptSun, eclipseMoon = 3 + ptMoon;
    struct Case {
        const char* name;
        int trPoint;
        const char* sym;
        double jd;
        int house, type;
        std::string expected;
    };
    const std::string pair = "\r\n\r\n";
    // Hours are decimal, so 18:17 is written 18.29. Station keys hold the direction in the third
    // place, whereas eclipse keys hold the house there: house 7 gives the Sun's entry 7. An
    // eclipse expects its type's text first, then the house text after an empty line.
    const Case cases[] = {
        {"Mars retrograde", 1, "R", JD(6, 12, 2024), 3, 1,
         text("transits", {icDynamicEvent, ptMars, deStationRetrograde, 0})},
        {"Mars direct", 1, "D", JD(24, 2, 2025), 3, 1,
         text("transits", {icDynamicEvent, ptMars, deStationDirect, 0})},
        {"progressed Mars direct", 1, "D", JD(24, 2, 2025), 3, 5,
         text("progress", {icDynamicEvent, ptMars, deStationDirect, 0})},
        // 8 April 2024, greatest eclipse 18:17 UT: total.
        {"total solar", eclipseSun, "O", JD(8, 4, 2024, 18.29), 7, 1,
         text("transits", {icDynamicLunation, deTotalSolarEclipse, 0, 0}) + pair +
             text("transits", {icDynamicEvent, ptSun, 7, 0})},
        // 14 October 2023, 18:00 UT: annular.
        {"annular solar", eclipseSun, "O", JD(14, 10, 2023, 18.0), 10, 1,
         text("transits", {icDynamicLunation, deAnnularSolarEclipse, 0, 0}) + pair +
             text("transits", {icDynamicEvent, ptSun, 10, 0})},
        // 25 March 2024, 07:13 UT: penumbral.
        {"penumbral lunar", eclipseMoon, "O", JD(25, 3, 2024, 7.22), 1, 1,
         text("transits", {icDynamicLunation, dePenumbralLunarEclipse, 0, 0}) + pair +
             text("transits", {icDynamicEvent, ptMoon, 1, 0})},
        // 28 October 2023, 20:14 UT: partial.
        {"partial lunar", eclipseMoon, "O", JD(28, 10, 2023, 20.24), 12, 1,
         text("transits", {icDynamicLunation, dePartialLunarEclipse, 0, 0}) + pair +
             text("transits", {icDynamicEvent, ptMoon, 12, 0})},
        // No catalogue eclipse at the moment: the house text alone.
        {"solar without its type", eclipseSun, "O", JD(1, 7, 2024), 5, 1,
         text("transits", {icDynamicEvent, ptSun, 5, 0})},
        {"void Moon", eclipseMoon, "V", JD(3, 5, 2024), 2, 1,
         text("transits", {icDynamicLunation, deVoidOfCourseMoon, 0, 0})},
    };
    SetInterpChartNames(1, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A station or eclipse names the moving point as its own partner, while the void Moon
        // takes radix point 1. The expected void text has no house part, although a house is
        // passed.
        report.StoreTransits(c.trPoint, kConjunction, c.sym[0] == 'V' ? 1 : c.trPoint, c.sym, 10,
                             c.sym[0] == 'R', true, 20, false, true, c.house, 0, c.jd, c.type);
        std::string heading, read;
        bool noText = true;
        GetDynamicEventInterp(report, report.TranEvents(), heading, read, noText);
        EXPECT_FALSE(noText);
        // Guards against a match between two empty strings.
        EXPECT_FALSE(c.expected.empty());
        EXPECT_EQ(read, c.expected);
    }
}

} // namespace
} // namespace zn
