// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <functional>
#include <iterator>
#include <map>
#include <optional>
#include <regex>
#include <set>
#include <span>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/derived/derived_dispatch.h"
#include "calc/derived/return_chart.h"
#include "calc/derived/subsidiary_request.h"
#include "calc/dynamic/dynamic_event_info.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_report_summary.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_request_class.h"
#include "calc/dynamic/dynamic_run.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "core/shell/startup_command_line.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "reports/interpretations/dynamic_interp_report.h"
#include "reports/interpretations/interp_file.h"
#include "reports/interpretations/interp_reports.h"
#include "reports/interpretations/interp_topics.h"
#include "reports/text/extra_point_sources.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/file_selection_effects.h"
#include "ui/database/new_chart.h"
#include "ui/main/main_window.h"
#include "ui/main/startup.h"
#include "ui/shell/report_opening.h"
#include "ui/views/dynamic_view.h"
#include "ui/views/interp_commands.h"
#include "ui/views/interps_model.h"

namespace zn {
namespace {

struct ReportChart {
    const char* name;
    const char* place;
    float longitude, latitude, zone; // east and zone east negative
    int year, month, day, hour, minute;
};

// A day birth (the Sun above the horizon), a night birth and a birth far
// north whose Placidus houses hold intercepted signs.
constexpr ReportChart kReportCharts[3] = {
    {"Day Chart", "Paris", -2.35f, 48.8667f, -1, 1950, 3, 21, 14, 30},
    {"Night Chart", "London", 0.1167f, 51.5f, 0, 1982, 11, 14, 2, 20},
    {"Northern Chart", "Helsinki", -24.9333f, 60.1667f, -2, 1971, 8, 5, 21, 30},
};

void WriteReportCharts(const std::string& path)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    int status = -1;
    CreateChartFile(path, ChartFileV67, "Completeness", status);
    ASSERT_EQ(status, 0);
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    ASSERT_NE(file, 0);
    for (int i = 0; i < 3; ++i) {
        const ReportChart& c = kReportCharts[i];
        ChartRecord chart;
        chart.Details.Name = c.name;
        chart.Details.Place = c.place;
        chart.Details.Longitude = c.longitude;
        chart.Details.Latitude = c.latitude;
        chart.Details.Zone.hours = c.zone;
        chart.Details.DateTime.year = static_cast<std::int16_t>(c.year);
        chart.Details.DateTime.month = static_cast<std::uint8_t>(c.month);
        chart.Details.DateTime.day = static_cast<std::uint8_t>(c.day);
        chart.Details.DateTime.hour = static_cast<std::uint8_t>(c.hour);
        chart.Details.DateTime.minute = static_cast<std::uint8_t>(c.minute);
        chart.HouseSystem = 5; // Placidus
        ASSERT_TRUE(WriteChartFileRecord(ChartFileV67, file, i + 1, chart));
    }
    CloseChartFile(ChartFileV67, file);
}

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return lines;
}

// The lines of a plain report that head a text read from the file: the
// placements, cusps, rulerships, dispositors, balance emphases, the lunar
// phase, aspect lines and ray labels.
bool HeadsAText(const std::string& line)
{
    static const std::regex kHeadings[] = {
        std::regex(R"(^[A-Z]+ ON \d+(ST|ND|RD|TH) HOUSE CUSP$)"),
        std::regex(R"(^[A-Z'. ]+ IN (ARIES|TAURUS|GEMINI|CANCER|LEO|VIRGO|LIBRA|SCORPIO|)"
                   R"(SAGITTARIUS|CAPRICORN|AQUARIUS|PISCES)$)"),
        std::regex(R"(^[A-Z'. ]+ IN THE \d+(ST|ND|RD|TH) HOUSE$)"),
        std::regex(R"(^RULES \d+(ST|ND|RD|TH) HOUSE( \(.*\)| BY INTERCEPTION)$)"),
        std::regex(R"(^DISPOSITOR'S (HOUSE|SIGN): .*$)"),
        std::regex(R"(^[A-Z0-9 ]+ (WEAK|STRONG|EMPTY)$)"),
        std::regex(R"(^LUNAR PHASE: .*$)"),
        std::regex(R"(^[A-Z'. ]+  Orb .*(Applying|Separating)$)"),
        std::regex(R"(^Orb .*(Applying|Separating)$)"),
        std::regex(R"(^[A-Za-z]+'s [A-Za-z ]+ in [A-Za-z]+'s \d+(st|nd|rd|th) House$)"),
        std::regex(R"(^Ray of .* is the \d+(st|nd|rd|th)$)"),
        std::regex(R"(^\d(st|nd|rd|th) Ray$)"),
        std::regex(R"(^\d+(ST|ND|RD|TH) DEGREE OF [A-Z]+$)"),
    };
    for (const std::regex& heading : kHeadings)
        if (std::regex_match(line, heading))
            return true;
    return false;
}

// A line of running text: it has small letters and heads nothing.
bool IsRunningText(const std::string& line)
{
    if (HeadsAText(line) || line.starts_with("Scores: "))
        return false;
    int small = 0;
    for (char c : line)
        small += c >= 'a' && c <= 'z';
    return small >= 10;
}

std::vector<std::string> EntriesWithoutText(const std::string& report, const std::regex& heading,
                                            int skip, int& headings);
std::string Listed(const std::vector<std::string>& lines);

// Headings followed by no text, by number of the line; and the count of
// headings seen.
std::vector<std::string> HeadingsWithoutText(const std::string& report, int& headings)
{
    std::vector<std::string> bare;
    const std::vector<std::string> lines = LinesOf(report);
    headings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!HeadsAText(lines[i]))
            continue;
        ++headings;
        std::size_t next = i + 1;
        while (next < lines.size() && lines[next].empty())
            ++next;
        if (next >= lines.size() || !IsRunningText(lines[next]))
            bare.push_back(std::to_string(i + 1) + ": " + lines[i]);
    }
    return bare;
}

// Whether any house of a slot holds a whole sign that no cusp begins.
bool HasInterceptedSign(int slot)
{
    const auto& cusps = ChartSlot(slot).Cusps;
    for (int h = 1; h <= 12; ++h) {
        const int sign = SignOfLongitude(cusps[static_cast<std::size_t>(h)]);
        const int next = SignOfLongitude(cusps[static_cast<std::size_t>(h % 12 + 1)]);
        if ((next - sign + 12) % 12 >= 2)
            return true;
    }
    return false;
}

// A point a selection can add, with the short name the report's placement
// lines give it.
struct ShownPoint {
    int point;
    const char* name;
};
constexpr ShownPoint kCommonShownPoints[] = {
    {ptVertex, "Vertex"},        {ptFortune, "Pt Fortune"}, {ptCeres, "Ceres"},
    {ptPallas, "Pallas"},        {ptJuno, "Juno"},          {ptVesta, "Vesta"},
    {ptBlackMoon, "Black Moon"}, {ptEastPoint, "Eq.Asc."},  {ptDescendant, "Descendant"},
    {ptIC, "Imum Coeli"}};
constexpr ShownPoint kRarerShownPoints[] = {{ptSelena, "Selena"},
                                            {ptTranspluto, "Transpluto"},
                                            {ptCupido, "Cupido"},
                                            {ptHades, "Hades"},
                                            {ptZeus, "Zeus"},
                                            {ptKronos, "Kronos"},
                                            {ptApollon, "Apollon"},
                                            {ptAdmetos, "Admetos"},
                                            {ptVulcanus, "Vulcanus"},
                                            {ptPoseidon, "Poseidon"},
                                            {ptAntiVertex, "AntiVertex"},
                                            {ptCoAscendant, "CoAsc"},
                                            {ptCoDescendant, "CoDsc"},
                                            {ptPolarAscendant, "Polar Asc"},
                                            {ptPolarDescendant, "Polar Dsc"},
                                            {ptEquatorialDescendant, "Eq.Dsc."},
                                            {ptEarth, "Earth"},
                                            {ptVulcan, "Vulcan"},
                                            {ptAriesPoint, "Aries Pnt"},
                                            {ptLibraPoint, "Libra Pnt"},
                                            {ptVernalPoint, "Vernal Pnt"}};

// The full natal report as a new user makes it after the program's own
// start: every heading it prints stands over a text of the shipped file,
// for a day, a night and an intercepted chart (and the synastry and solar
// return reports made from them).
class InterpReportCompletenessTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        test::WriteFileBytes(SystemSettingsFolder() + "Zenthra9.ini",
                             "[Zenthra]\r\nBypassINIRepair=2\r\nFirstRun=0\r\n");
        chartFile = *home / "Charts in test/completeness.ZNcht";
        WriteReportCharts(chartFile);
        startup = std::make_unique<Startup>(test::MakeTempFolder("runtime"));
        ASSERT_EQ(startup->Run(CommandLineFromArguments({"LOAD", chartFile}), false),
                  StartupOutcome::Running);
        ASSERT_EQ(ChartListCount, 3);
    }
    void TearDown() override
    {
        CloseInterpFile();
        startup.reset();
        test::ResetProgramState();
        home.reset();
    }

    // The report the Full Report window writes with every section ticked:
    // the natal one, or with a second slot the synastry one.
    std::string FullReport(int slot, int second = 0)
    {
        if (second != 0)
            EXPECT_TRUE(PrepareSynastryInterps(slot, second));
        else
            EXPECT_TRUE(PrepareFullInterps(slot));
        FullInterpReportOptions o;
        o.rtf = false;
        o.sections = InterpSectionsOfBits(0xFF);
        o.topic.chartMode = true;
        o.topic.useTrueObliquity = ProgramSettings.UseTrueObliquity;
        o.topic.extraInterpFolder = FolderPaths[fpInterpretations] + "ExtraInterps/";
        return FullInterpReportText(slot, o);
    }

    // Shows these points beside the fifteen, as a user does by choosing a
    // point file as the displayed points.
    void ShowPoints(std::span<const int> points, const std::string& fileName)
    {
        PointSelection chosen = DisplayedPoints;
        for (int p : points)
            chosen.Select(p, 1, true);
        const std::string file = FolderPaths[fpPointsColors] + fileName + ".pts";
        test::WriteFileBytes(file, PointFileBytes(chosen));
        UiFileSelectionEffects().ReadPointFile(0, file);
    }

    // The synastry report of the day and night charts, both ways round, each
    // checked by `check` and kept under ZN_KEEP_REPORTS as "synastry <what>";
    // every heading must stand over its text, with the names and genders
    // filled in.
    void ExpectWholeSynastry(const std::string& what,
                             const std::function<void(const std::string&)>& check)
    {
        const int day = ChartSlotOfId(ChartListIds[1]);
        const int night = ChartSlotOfId(ChartListIds[2]);
        for (const auto& [first, second] : {std::pair{day, night}, std::pair{night, day}}) {
            const std::string report = FullReport(first, second);
            const std::string name = TrimBlanks(ChartSlot(first).Chart.Details.Name);
            SCOPED_TRACE(name);
            EXPECT_EQ(InterpFiles.InterpType, itSynastry);
            if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
                test::WriteFileBytes(std::string(keep) + "/synastry " + what + " " + name + ".txt",
                                     report);
            check(report);
            int headings = 0;
            const std::vector<std::string> bare = HeadingsWithoutText(report, headings);
            EXPECT_TRUE(bare.empty())
                << bare.size() << " of " << headings << " headings without text:\n"
                << Listed(bare);
            for (const char* missing :
                 {"No text available", "has no text", "Error whilst", "%1", "%2", "[he/she"})
                EXPECT_EQ(report.find(missing), std::string::npos) << missing;
        }
    }

    // The solar return of a chart for 2026, found by the program's own
    // return search, in a slot of its own.
    int SolarReturnSlot(int base)
    {
        SubsidiaryRequestRecord request;
        request.ChartClass = ChartClassReturn;
        request.ChartType = kReturnSolar;
        request.Details = ChartSlot(base).Chart.Details;
        request.Details.DateTime.year = 2026;
        request.Details.DateTime.month = 1;
        request.Details.DateTime.day = 1;
        request.Occurrence = OccurrenceNext;
        request.NumberOfReturns = 1;
        request.TargetPosition = ReturnToBasePosition;
        const int slot =
            CalcSubsidiaryChartAsNew(base, request, DerivedChartOptions(CalcOptions()));
        EXPECT_GE(slot, 1);
        EXPECT_EQ(slot >= 1 ? ChartSlot(slot).Chart.ChartClass : 0, ChartClassReturn);
        return slot;
    }

    ScopedRecordingMessages messages;
    std::optional<test::TempHome> home;
    std::string chartFile;
    std::unique_ptr<Startup> startup;
};

TEST_F(InterpReportCompletenessTest, EveryHeadingOfTheNatalReportHasItsText)
{
    for (int row = 1; row <= 3; ++row) {
        const int slot = ChartSlotOfId(ChartListIds[static_cast<std::size_t>(row)]);
        const std::string report = FullReport(slot);
        const std::string name = TrimBlanks(ChartSlot(slot).Chart.Details.Name);
        SCOPED_TRACE(name);
        if (row == 3) {
            EXPECT_TRUE(HasInterceptedSign(slot)) << "the northern chart holds an intercepted sign";
            EXPECT_NE(report.find("HOUSE BY INTERCEPTION"), std::string::npos);
        }
        EXPECT_EQ(InterpFiles.InterpType, itStandard);
        if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
            test::WriteFileBytes(std::string(keep) + "/" + name + ".txt", report);
        int headings = 0;
        const std::vector<std::string> bare = HeadingsWithoutText(report, headings);
        EXPECT_GT(headings, 100);
        std::string list;
        for (const std::string& line : bare)
            list += line + "\n";
        EXPECT_TRUE(bare.empty()) << bare.size() << " of " << headings
                                  << " headings without text:\n"
                                  << list;
        for (const char* missing :
             {"No text available", "has no text", "RULES 0TH", "Error whilst"})
            EXPECT_EQ(report.find(missing), std::string::npos) << missing;
        // Each point's decanate: its ruler's line, then the decanate's text.
        int decanates = 0;
        const std::vector<std::string> bareDecanates = EntriesWithoutText(
            report, std::regex(R"(^\d(ST|ND|RD) DECANATE OF [A-Z]+$)"), 1, decanates);
        EXPECT_GE(decanates, 15);
        EXPECT_TRUE(bareDecanates.empty()) << Listed(bareDecanates);
        EXPECT_NE(report.find(" DEGREE OF "), std::string::npos);
    }
}

// The Interpretations window of a new user: in general mode every degree
// of every sign, every decanate and every aspect of the aspect set shows a
// text of its own, and in chart mode so do the degree and decanate of each
// point of the chart.
TEST_F(InterpReportCompletenessTest, EveryDegreeDecanateAndAspectTopicOfTheWindowHasItsText)
{
    InterpTopic.InterpChart1 = static_cast<std::int16_t>(ChartSlotOfId(ChartListIds[1]));
    InterpsModel m = MakeInterpsModel();
    ActivateInterps(m);
    ASSERT_TRUE(m.chartMode);
    auto expectText = [&](const std::string& what) {
        // A decanate's text follows the line naming its ruler.
        const std::size_t ruler =
            InterpFiles.InterpInfoType == iiDecanate ? m.text.find("\r\n") : std::string::npos;
        const std::string text = ruler == std::string::npos ? m.text : m.text.substr(ruler + 2);
        EXPECT_GT(text.size(), 40U) << what << ": " << m.title;
        EXPECT_EQ(m.text.find("No text available"), std::string::npos) << what << ": " << m.title;
        EXPECT_EQ(m.text.find("Error"), std::string::npos) << what << ": " << m.text;
    };
    for (int info : {iiDegree, iiDecanate}) {
        SelectInterpInfoType(m, info);
        const int points = static_cast<int>(m.lists[0].items.size());
        EXPECT_GE(points, 15);
        for (int p = 0; p < points; ++p) {
            ClickInterpItem(m, 1, p);
            expectText(m.lists[0].items[static_cast<std::size_t>(p)]);
        }
    }
    EnterInterpGeneralMode(m);
    std::set<std::string> texts;
    for (int info : {iiDegree, iiDecanate}) {
        SelectInterpInfoType(m, info);
        ASSERT_EQ(m.lists[1].items.size(), 12U);
        for (int sign = 0; sign < 12; ++sign) {
            ClickInterpItem(m, 2, sign);
            for (int part = 0; part < static_cast<int>(m.lists[0].items.size()); ++part) {
                ClickInterpItem(m, 1, part);
                expectText(m.title);
                texts.insert(m.text);
            }
        }
    }
    // A text of its own for each of the 360 degrees and 36 decanates.
    EXPECT_EQ(texts.size(), 396U);
    SelectInterpInfoType(m, iiAspect);
    EXPECT_EQ(m.lists[0].items.size(), static_cast<std::size_t>(kStandardAspectCount));
    for (int a = 0; a < static_cast<int>(m.lists[0].items.size()); ++a) {
        ClickInterpItem(m, 1, a);
        expectText(m.title);
    }
}

// A user who adds points to the point selection (a point file chosen as the
// displayed points) finds a text under every heading the full natal report
// then prints for them: their signs, houses and aspects. The Vertex, the
// East Point, the Part of Fortune, the four asteroids and the Black Moon
// together, with and without the Descendant and the IC (and then with
// Transpluto, Selena, Vulcan and the Earth, with the points of the local
// sphere, the Hamburg points or the cardinal points), the hypothetical planets of the Hamburg
// school with the Aries Point and with those four; each of them and every other point alone, in the
// natal chart and in the solar return. Eris, Hygeia, Sedna and Astraea need asteroid files the
// Debian ephemeris data does not hold: without them the chart has no position for them and the
// report leaves them out.
TEST_F(InterpReportCompletenessTest, EveryHeadingOfTheExtraPointsHasItsText)
{
    struct Selection {
        std::vector<int> points;
        std::vector<const char*> names; // as the report's headings give them
        bool calculated;
    };
    const Selection selections[] = {
        {{ptVertex, ptEastPoint, ptFortune, ptCeres, ptPallas, ptJuno, ptVesta, ptBlackMoon},
         {"THE VERTEX", "EQ.ASC.", "PT FORTUNE", "CERES", "PALLAS", "JUNO", "VESTA",
          "THE BLACK MOON"},
         true},
        {{ptCupido, ptHades, ptZeus, ptKronos, ptApollon, ptAdmetos, ptVulcanus, ptPoseidon,
          ptAriesPoint},
         {"CUPIDO", "HADES", "ZEUS", "KRONOS", "APOLLON", "ADMETOS", "VULCANUS", "POSEIDON",
          "THE ARIES POINT"},
         true},
        {{ptVertex, ptEastPoint, ptFortune, ptCeres, ptPallas, ptJuno, ptVesta, ptBlackMoon,
          ptDescendant, ptIC},
         {"THE VERTEX", "EQ.ASC.", "PT FORTUNE", "CERES", "PALLAS", "JUNO", "VESTA",
          "THE BLACK MOON", "THE DESCENDANT", "THE IMUM COELI"},
         true},
        {{ptVertex, ptEastPoint, ptFortune, ptCeres, ptPallas, ptJuno, ptVesta, ptBlackMoon,
          ptDescendant, ptIC, ptTranspluto, ptSelena, ptVulcan, ptEarth},
         {"THE VERTEX", "EQ.ASC.", "PT FORTUNE", "CERES", "PALLAS", "JUNO", "VESTA",
          "THE BLACK MOON", "THE DESCENDANT", "THE IMUM COELI", "TRANSPLUTO", "SELENA", "VULCAN",
          "THE EARTH"},
         true},
        {{ptVertex, ptEastPoint, ptFortune, ptCeres, ptPallas, ptJuno, ptVesta, ptBlackMoon,
          ptDescendant, ptIC, ptAntiVertex, ptCoAscendant, ptCoDescendant, ptPolarAscendant,
          ptPolarDescendant, ptEquatorialDescendant},
         {"THE VERTEX", "EQ.ASC.", "PT FORTUNE", "CERES", "PALLAS", "JUNO", "VESTA",
          "THE BLACK MOON", "THE DESCENDANT", "THE IMUM COELI", "THE ANTIVERTEX", "THE COASCENDANT",
          "THE CODESCENDANT", "THE POLAR ASCENDANT", "THE POLAR DESCENDANT", "EQ.DSC."},
         true},
        {{ptVertex, ptEastPoint, ptFortune, ptCeres, ptPallas, ptJuno, ptVesta, ptBlackMoon,
          ptDescendant, ptIC, ptCupido, ptHades, ptZeus, ptKronos, ptApollon, ptAdmetos, ptVulcanus,
          ptPoseidon},
         {"THE VERTEX", "EQ.ASC.", "PT FORTUNE", "CERES", "PALLAS", "JUNO", "VESTA",
          "THE BLACK MOON", "THE DESCENDANT", "THE IMUM COELI", "CUPIDO", "HADES", "ZEUS", "KRONOS",
          "APOLLON", "ADMETOS", "VULCANUS", "POSEIDON"},
         true},
        {{ptVertex, ptEastPoint, ptFortune, ptCeres, ptPallas, ptJuno, ptVesta, ptBlackMoon,
          ptDescendant, ptIC, ptAriesPoint, ptLibraPoint, ptVernalPoint},
         {"THE VERTEX", "EQ.ASC.", "PT FORTUNE", "CERES", "PALLAS", "JUNO", "VESTA",
          "THE BLACK MOON", "THE DESCENDANT", "THE IMUM COELI", "THE ARIES POINT",
          "THE LIBRA POINT", "THE VERNAL POINT"},
         true},
        {{ptCupido, ptHades, ptZeus, ptKronos, ptApollon, ptAdmetos, ptVulcanus, ptPoseidon,
          ptTranspluto, ptSelena, ptVulcan, ptEarth},
         {"CUPIDO", "HADES", "ZEUS", "KRONOS", "APOLLON", "ADMETOS", "VULCANUS", "POSEIDON",
          "TRANSPLUTO", "SELENA", "VULCAN", "THE EARTH"},
         true},
        {{ptAntiVertex, ptCoAscendant, ptCoDescendant, ptPolarAscendant, ptPolarDescendant,
          ptEquatorialDescendant, ptTranspluto, ptSelena, ptVulcan, ptEarth},
         {"THE ANTIVERTEX", "THE COASCENDANT", "THE CODESCENDANT", "THE POLAR ASCENDANT",
          "THE POLAR DESCENDANT", "EQ.DSC.", "TRANSPLUTO", "SELENA", "VULCAN", "THE EARTH"},
         true},
        {{ptAntiVertex, ptCoAscendant, ptCoDescendant, ptPolarAscendant, ptPolarDescendant,
          ptEquatorialDescendant, ptCupido, ptHades, ptZeus, ptKronos, ptApollon, ptAdmetos,
          ptVulcanus, ptPoseidon},
         {"THE ANTIVERTEX", "THE COASCENDANT", "THE CODESCENDANT", "THE POLAR ASCENDANT",
          "THE POLAR DESCENDANT", "EQ.DSC.", "CUPIDO", "HADES", "ZEUS", "KRONOS", "APOLLON",
          "ADMETOS", "VULCANUS", "POSEIDON"},
         true},
        {{ptVertex}, {"THE VERTEX"}, true},
        {{ptEastPoint}, {"EQ.ASC."}, true},
        {{ptFortune}, {"PT FORTUNE"}, true},
        {{ptCeres}, {"CERES"}, true},
        {{ptPallas}, {"PALLAS"}, true},
        {{ptJuno}, {"JUNO"}, true},
        {{ptVesta}, {"VESTA"}, true},
        {{ptBlackMoon}, {"THE BLACK MOON"}, true},
        {{ptDescendant}, {"THE DESCENDANT"}, true},
        {{ptIC}, {"THE IMUM COELI"}, true},
        {{ptEris, ptHygeia, ptSedna}, {"ERIS", "HYGEIA", "SEDNA"}, false},
        {{ptAstraea}, {"ASTRAEA"}, false},
        {{ptTranspluto}, {"TRANSPLUTO"}, true},
        {{ptSelena}, {"SELENA"}, true},
        {{ptCupido}, {"CUPIDO"}, true},
        {{ptHades}, {"HADES"}, true},
        {{ptZeus}, {"ZEUS"}, true},
        {{ptKronos}, {"KRONOS"}, true},
        {{ptApollon}, {"APOLLON"}, true},
        {{ptAdmetos}, {"ADMETOS"}, true},
        {{ptVulcanus}, {"VULCANUS"}, true},
        {{ptPoseidon}, {"POSEIDON"}, true},
        {{ptVulcan}, {"VULCAN"}, true},
        {{ptAntiVertex}, {"THE ANTIVERTEX"}, true},
        {{ptCoAscendant}, {"THE COASCENDANT"}, true},
        {{ptCoDescendant}, {"THE CODESCENDANT"}, true},
        {{ptPolarAscendant}, {"THE POLAR ASCENDANT"}, true},
        {{ptPolarDescendant}, {"THE POLAR DESCENDANT"}, true},
        {{ptEquatorialDescendant}, {"EQ.DSC."}, true},
        {{ptEarth}, {"THE EARTH"}, true},
        {{ptAriesPoint}, {"THE ARIES POINT"}, true},
        {{ptLibraPoint}, {"THE LIBRA POINT"}, true},
        {{ptVernalPoint}, {"THE VERNAL POINT"}, true},
    };
    // The solar return prints an aspect only when its file has the text, so
    // without them these points' contacts with the Sun to Pluto vanish from
    // the year's reading; each of them makes some in the three returns.
    const std::vector<int> withBodies = {ptVertex,
                                         ptFortune,
                                         ptCeres,
                                         ptPallas,
                                         ptJuno,
                                         ptVesta,
                                         ptBlackMoon,
                                         ptEastPoint,
                                         ptDescendant,
                                         ptIC,
                                         ptSelena,
                                         ptTranspluto,
                                         ptCupido,
                                         ptHades,
                                         ptZeus,
                                         ptKronos,
                                         ptApollon,
                                         ptAdmetos,
                                         ptVulcanus,
                                         ptPoseidon,
                                         ptAntiVertex,
                                         ptCoAscendant,
                                         ptCoDescendant,
                                         ptPolarAscendant,
                                         ptPolarDescendant,
                                         ptEquatorialDescendant,
                                         ptAriesPoint,
                                         ptLibraPoint,
                                         ptVernalPoint};
    const PointSelection defaults = DisplayedPoints;
    for (const Selection& selection : selections) {
        int returnBodyAspects = 0;
        PointSelection chosen = defaults;
        for (int p : selection.points)
            chosen.Select(p, 1, true);
        const std::string file = FolderPaths[fpPointsColors] + "with extras.pts";
        test::WriteFileBytes(file, PointFileBytes(chosen));
        UiFileSelectionEffects().ReadPointFile(0, file);
        for (int p : selection.points)
            ASSERT_TRUE(DisplayedPoints.Selected(p, 1)) << p;
        // The natal charts, and with a single point added the solar returns
        // of the three charts, which read the solar return texts.
        const int rows = selection.points.size() == 1 && selection.calculated ? 6 : 3;
        for (int row = 1; row <= rows; ++row) {
            const int natal =
                ChartSlotOfId(ChartListIds[static_cast<std::size_t>((row - 1) % 3 + 1)]);
            const int slot = row <= 3 ? natal : SolarReturnSlot(natal);
            ASSERT_GE(slot, 1);
            const std::string name =
                (row <= 3 ? "" : "return ") + TrimBlanks(ChartSlot(natal).Chart.Details.Name);
            SCOPED_TRACE(name + " with " + selection.names.front());
            const std::string report = FullReport(slot);
            EXPECT_EQ(InterpFiles.InterpType, row <= 3 ? itStandard : itSolarReturn);
            if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
                test::WriteFileBytes(std::string(keep) + "/extras " + selection.names.front() +
                                         " " + name + ".txt",
                                     report);
            for (const char* point : selection.names) {
                EXPECT_EQ(std::regex_search(report, std::regex(std::string("\n") + point +
                                                               " IN THE \\d+(ST|ND|RD|TH) HOUSE")),
                          selection.calculated)
                    << point;
            }
            EXPECT_EQ(report.find("\n0TH DEGREE"), std::string::npos);
            int headings = 0;
            const std::vector<std::string> bare = HeadingsWithoutText(report, headings);
            EXPECT_TRUE(bare.empty())
                << bare.size() << " of " << headings << " headings without text:\n"
                << Listed(bare);
            for (const char* missing : {"No text available", "has no text", "Error whilst"})
                EXPECT_EQ(report.find(missing), std::string::npos) << missing;
            if (row > 3) {
                // The ten bodies' sections come before Chiron's.
                const std::size_t chiron = report.find("\nASPECTS OF CHIRON");
                ASSERT_NE(chiron, std::string::npos);
                const std::string bodies = report.substr(0, chiron);
                const std::regex line(
                    std::string("\n(CONJUNCTION|OPPOSITION|TRINE|SQUARE|SEXTILE) ") +
                    selection.names.front() + "  Orb [^\n]*\n[A-Z][a-z]");
                returnBodyAspects += static_cast<int>(
                    std::distance(std::sregex_iterator(bodies.begin(), bodies.end(), line),
                                  std::sregex_iterator()));
            }
        }
        if (selection.points.size() == 1 &&
            std::find(withBodies.begin(), withBodies.end(), selection.points.front()) !=
                withBodies.end()) {
            EXPECT_GT(returnBodyAspects, 0) << selection.names.front();
        }
    }
}

// The synastry report of two of the charts, both ways round: each
// placement in the other's houses and each aspect between them has its text,
// with the names and genders filled in.
TEST_F(InterpReportCompletenessTest, EveryHeadingOfTheSynastryReportHasItsText)
{
    ExpectWholeSynastry("default", [](const std::string& report) {
        // Fifteen points in each other's houses, both ways, and the aspects.
        int headings = 0;
        HeadingsWithoutText(report, headings);
        EXPECT_GT(headings, 40);
        // The chart points stand in the other chart's houses, both ways.
        for (const char* point : {"Sun", "Chiron", "North Node", "Ascendant", "Midheaven"})
            EXPECT_EQ(std::regex_search(report, std::regex(std::string("\\n[A-Za-z]+'s ") + point +
                                                           " in [A-Za-z]+'s \\d")),
                      true)
                << point;
    });
}

// A user who shows more points (a point file chosen as the displayed points)
// and compares two charts finds a text under every heading the synastry report
// then prints: the added points in the other chart's houses, both ways, and
// their aspects with the fifteen and with one another.
TEST_F(InterpReportCompletenessTest, EveryHeadingOfTheSynastryReportWithAddedPointsHasItsText)
{
    std::vector<int> points;
    for (const ShownPoint& s : kCommonShownPoints)
        points.push_back(s.point);
    ShowPoints(points, "with extras");
    ExpectWholeSynastry("extras", [](const std::string& report) {
        for (const ShownPoint& s : kCommonShownPoints) {
            EXPECT_TRUE(std::regex_search(report, std::regex(std::string("\\n[A-Za-z]+'s ") +
                                                             s.name + " in [A-Za-z]+'s \\d")))
                << s.name;
        }
    });
}

// The rarer points a user can show, each chosen alone beside the fifteen:
// the synastry report then prints it in the other chart's houses, both ways,
// and in aspect with the fifteen and with the same point in the other chart,
// each under a heading with its text.
TEST_F(InterpReportCompletenessTest, EveryHeadingOfTheSynastryReportWithARarerPointHasItsText)
{
    for (const ShownPoint& s : kRarerShownPoints) {
        SCOPED_TRACE(s.name);
        const int one[] = {s.point};
        ShowPoints(one, std::string("rarer ") + s.name);
        ExpectWholeSynastry(s.name, [&s](const std::string& report) {
            EXPECT_TRUE(std::regex_search(report, std::regex(std::string("\\n[A-Za-z]+'s ") +
                                                             s.name + " in [A-Za-z]+'s \\d")));
        });
    }
}

// A rarer point shown together with the ten common points: the synastry
// report then also prints the rarer point's aspects with the other chart's
// common points, each under a heading with its text.
TEST_F(InterpReportCompletenessTest,
       EveryHeadingOfTheSynastryReportWithARarerAndTheCommonPointsHasItsText)
{
    for (const ShownPoint& r : kRarerShownPoints) {
        SCOPED_TRACE(r.name);
        std::vector<int> points;
        for (const ShownPoint& c : kCommonShownPoints)
            points.push_back(c.point);
        points.push_back(r.point);
        ShowPoints(points, std::string("common and ") + r.name);
        ExpectWholeSynastry(std::string("common and ") + r.name, [&r](const std::string& report) {
            // At least one contact of the rarer point with a common point is
            // printed, or the case would prove nothing.
            // The report gives aspect headings in capitals.
            const std::string common = "(VERTEX|PT FORTUNE|CERES|PALLAS|JUNO|VESTA|BLACK MOON|"
                                       "EQ\\.ASC\\.|DESCENDANT|IMUM COELI)";
            const std::string aspect = " (CONJUNCTION|OPPOSITION|TRINE|SQUARE|SEXTILE) ";
            std::string name = r.name;
            for (char& c : name)
                c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            EXPECT_TRUE(std::regex_search(report, std::regex("'S " + name + aspect + "[A-Z]+'S " +
                                                             common + "|'S " + common + aspect +
                                                             "[A-Z]+'S " + name)));
        });
    }
}

// All the rarer points shown at once: the synastry report then also prints
// the contacts between two different rarer points, one in each chart, each
// under a heading with its text.
TEST_F(InterpReportCompletenessTest, EveryHeadingOfTheSynastryReportWithAllTheRarerPointsHasItsText)
{
    std::vector<int> points;
    for (const ShownPoint& r : kRarerShownPoints)
        points.push_back(r.point);
    ShowPoints(points, "all the rarer");
    ExpectWholeSynastry("all the rarer", [](const std::string& report) {
        // Every chart fixes the cardinal points on the same degrees, so these
        // two contacts between them are printed for any pair of people.
        // The report gives aspect headings in capitals.
        EXPECT_TRUE(std::regex_search(
            report, std::regex("\n[A-Z]+'S ARIES PNT OPPOSITION [A-Z]+'S LIBRA PNT\r?\n")));
        EXPECT_TRUE(std::regex_search(
            report, std::regex("\n[A-Z]+'S ARIES PNT CONJUNCTION [A-Z]+'S VERNAL PNT\r?\n")));
    });
}

// The solar return of each chart for a year: the full report of the return
// chart reads the solar return texts, every heading with its own.
TEST_F(InterpReportCompletenessTest, EveryHeadingOfTheSolarReturnReportHasItsText)
{
    for (int row = 1; row <= 3; ++row) {
        const int base = ChartSlotOfId(ChartListIds[static_cast<std::size_t>(row)]);
        const int slot = SolarReturnSlot(base);
        ASSERT_GE(slot, 1);
        const std::string name = TrimBlanks(ChartSlot(base).Chart.Details.Name);
        SCOPED_TRACE(name);
        const std::string report = FullReport(slot);
        EXPECT_EQ(InterpFiles.InterpType, itSolarReturn);
        if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
            test::WriteFileBytes(std::string(keep) + "/return " + name + ".txt", report);
        EXPECT_NE(report.find("The year from one birthday to the next"), std::string::npos);
        int headings = 0;
        const std::vector<std::string> bare = HeadingsWithoutText(report, headings);
        EXPECT_GT(headings, 100);
        std::string list;
        for (const std::string& line : bare)
            list += line + "\n";
        EXPECT_TRUE(bare.empty()) << bare.size() << " of " << headings
                                  << " headings without text:\n"
                                  << list;
        for (const char* missing :
             {"No text available", "has no text", "RULES 0TH", "Error whilst"})
            EXPECT_EQ(report.find(missing), std::string::npos) << missing;
    }
}

// Lines of a report that head a text, by a pattern of its own, followed
// (after `skip` more lines) by no running text.
std::vector<std::string> EntriesWithoutText(const std::string& report, const std::regex& heading,
                                            int skip, int& headings)
{
    std::vector<std::string> bare;
    const std::vector<std::string> lines = LinesOf(report);
    headings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!std::regex_match(lines[i], heading))
            continue;
        ++headings;
        std::size_t next = i + 1 + static_cast<std::size_t>(skip);
        while (next < lines.size() && lines[next].empty())
            ++next;
        if (next >= lines.size() || !IsRunningText(lines[next]) ||
            std::regex_match(lines[next], heading))
            bare.push_back(std::to_string(i + 1) + ": " + lines[i]);
    }
    return bare;
}

std::string Listed(const std::vector<std::string>& lines)
{
    std::string list;
    for (const std::string& line : lines)
        list += line + "\n";
    return list;
}

// The midpoint reports with the options their dialog offers first (the 90
// degree modulus, a 2 degree orb) and with the whole circle, where the
// South Node is not dropped as the North Node's opposite: each planet on a
// midpoint and each pair of the general list stands over a text of its own.
TEST_F(InterpReportCompletenessTest, EveryMidpointOfTheMidpointReportsHasItsText)
{
    FirdariaReportOptions output;
    output.rtf = false;
    for (int row = 1; row <= 3; ++row) {
        const int slot = ChartSlotOfId(ChartListIds[static_cast<std::size_t>(row)]);
        const std::string name = TrimBlanks(ChartSlot(slot).Chart.Details.Name);
        SCOPED_TRACE(name);
        for (const float modulus : {90.0F, 360.0F})
            for (int kind : {0, 1}) {
                SCOPED_TRACE(modulus);
                std::string report;
                ASSERT_TRUE(BuildMidpointInterpReport(slot, kind, modulus, 2, ReportSettingsNow(),
                                                      output, report));
                if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
                    test::WriteFileBytes(std::string(keep) + "/midpoints " + std::to_string(kind) +
                                             " " + std::to_string(static_cast<int>(modulus)) + " " +
                                             name + ".txt",
                                         report);
                const std::regex heading =
                    kind == 0 ? std::regex(R"(^[A-Za-z. ]+  =  [A-Za-z. ]+ / [A-Za-z. ]+    .*$)")
                              : std::regex(R"(^[A-Za-z. ]+ / [A-Za-z. ]+$)");
                int headings = 0;
                const std::vector<std::string> bare =
                    EntriesWithoutText(report, heading, 0, headings);
                EXPECT_GT(headings, kind == 0 ? 5 : 60);
                EXPECT_TRUE(bare.empty())
                    << bare.size() << " of " << headings << " midpoints without text:\n"
                    << Listed(bare);
                EXPECT_EQ(report.find("No text available"), std::string::npos);
            }
    }
}

// The firdaria report of every period of both variants: each period and
// subperiod has its text under its dates.
TEST_F(InterpReportCompletenessTest, EveryPeriodOfTheFirdariaReportHasItsText)
{
    FirdariaReportOptions output;
    output.rtf = false;
    output.defaultZoneHours = ProgramSettings.DefaultZoneHours;
    for (int row = 1; row <= 3; ++row) {
        const int slot = ChartSlotOfId(ChartListIds[static_cast<std::size_t>(row)]);
        const std::string name = TrimBlanks(ChartSlot(slot).Chart.Details.Name);
        SCOPED_TRACE(name);
        for (int variant : {0, 1}) {
            std::string report;
            ASSERT_TRUE(BuildFirdariaInterpReport(slot, variant, 2, output, report));
            if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
                test::WriteFileBytes(std::string(keep) + "/firdaria " + std::to_string(variant) +
                                         " " + name + ".txt",
                                     report);
            int headings = 0;
            const std::vector<std::string> bare =
                EntriesWithoutText(report, std::regex("^Planetary Period: .*$"), 2, headings);
            EXPECT_GT(headings, 70);
            EXPECT_TRUE(bare.empty())
                << bare.size() << " of " << headings << " periods without text:\n"
                << Listed(bare);
            EXPECT_EQ(report.find("No text available"), std::string::npos);
        }
    }
}

// A heading of the dynamic interpretations report that reads a text: a
// moving point of `run.movers` in one of `run.aspects` to a natal point of
// `run.natal`, one of `run.entering` entering a house or sign, any station,
// any eclipse and the Moon going void of course.
struct DynamicRun {
    std::string name, movers, aspects, natal, entering;
    std::initializer_list<int> switches;
    int years;
    int fewest;
};

bool HeadsADynamicText(const std::string& line, const DynamicRun& run)
{
    const std::regex contact("^(TRANSITING|PROGRESSED) " + run.movers + " " + run.aspects +
                             " RADIX " + run.natal + " \\(.*\\)$");
    const std::regex entry("^(TRANSITING|PROGRESSED) " + run.entering +
                           " ENTERING [0-9A-Z]+( HOUSE)? \\(.*\\)$");
    static const std::regex kEvents[] = {
        std::regex(R"(^(TRANSITING|PROGRESSED) [A-Z ]+ STATIONARY \(.*\)$)"),
        std::regex(R"(^ECLIPSE OF (TRANSITING|PROGRESSED) (SUN|MOON) \(.*\)$)"),
        std::regex(R"(^(TRANSITING|PROGRESSED) MOON GOES VOID OF COURSE AFTER .* \(.*\)$)"),
    };
    for (const std::regex& event : kEvents)
        if (std::regex_match(line, event))
            return true;
    return std::regex_match(line, contact) || std::regex_match(line, entry);
}

// The station, eclipse and void-of-course headings of a report, by kind.
std::map<std::string, int> EventHeadings(const std::string& report)
{
    std::map<std::string, int> counts;
    for (const std::string& line : LinesOf(report)) {
        if (std::regex_match(line, std::regex(R"(^.* STATIONARY \(.*\)$)")))
            ++counts["station"];
        if (line.starts_with("ECLIPSE OF "))
            ++counts["eclipse"];
        if (line.find(" GOES VOID OF COURSE AFTER ") != std::string::npos)
            ++counts["void"];
    }
    return counts;
}

// Any heading of the dynamic interpretations report.
bool IsDynamicHeading(const std::string& line)
{
    static const std::regex kHeading(
        R"(^(ECLIPSE OF )?(TRANSITING|PROGRESSED|DIRECTED) .* \(\d+.*\)$)");
    return std::regex_match(line, kHeading);
}

// Entries of the dynamic report whose date lines are followed by no text.
std::vector<std::string> DynamicEntriesWithoutText(const std::string& report, const DynamicRun& run,
                                                   int& headings)
{
    std::vector<std::string> bare;
    const std::vector<std::string> lines = LinesOf(report);
    headings = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!HeadsADynamicText(lines[i], run))
            continue;
        ++headings;
        std::size_t next = i + 1;
        while (
            next < lines.size() &&
            (lines[next].empty() ||
             std::regex_search(
                 lines[next],
                 std::regex("^(In Orb|Entering|Exact|Leaving|Already|[A-Z][a-z]{2} \\d+ \\d{4})"))))
            ++next;
        if (next >= lines.size() || !IsRunningText(lines[next]) || IsDynamicHeading(lines[next]) ||
            lines[next].starts_with("There are no interpretations") ||
            lines[next].starts_with("This aspect is not included"))
            bare.push_back(std::to_string(i + 1) + ": " + lines[i]);
    }
    return bare;
}

// The dynamic report of a chart as the Dynamic window runs it with the
// program's own setup, for `years` (or days, months) from the start of 2026
// (or another day of January) with the given event switches on, and its
// interpretations as the window's Export writes them.
std::string DynamicInterpretations(int slot, std::initializer_list<int> switches, int years,
                                   DynamicPeriodUnit unit = dpuYears, int startDay = 1)
{
    DynamicState.DynamicSwitches.fill(0);
    for (int s : switches)
        DynamicState.DynamicSwitches[static_cast<std::size_t>(s)] = -1;
    // What the entry form makes of the ticked event boxes.
    auto on = [](int s) { return DynamicState.DynamicSwitches[static_cast<std::size_t>(s)] != 0; };
    DynamicState.RunUsesTransits = on(1) || on(2) || on(3) || on(4);
    DynamicState.RunUsesDynamicCharts = on(3) || on(4) || on(5) || on(6) || on(7);
    DynamicState.RunUsesRadix = on(1) || on(5) || on(7);
    DynamicRequestBlock& block = DynamicState.Blocks[drtReport];
    block.StartDate.year = 2026;
    block.StartDate.month = 1;
    block.StartDate.day = static_cast<std::uint8_t>(startDay);
    block.Period = static_cast<std::int16_t>(years);
    block.PeriodCode = unit;
    DynamicView view;
    DynamicRunContext context(DynamicState, CalcOptions());
    context.selectionFolder = FolderPaths[fpPointsColors];
    context.extraFiles = &LoadedExtraPointFiles();
    RunDynamicReportInView(view, drtReport, ChartSlot(slot).ChartId, 0, false, context);
    EXPECT_TRUE(DynamicReport);
    if (!DynamicReport)
        return {};
    DynamicEventGrouping grouping(DynamicState, CalcOptions());
    ShowDynamicReportInfo(*DynamicReport, 0, grouping);
    DynamicInterpOptions options = MakeDynamicInterpOptions(block);
    options.Rtf = false;
    return BuildDynamicInterpReport(*DynamicReport, grouping.groups, options);
}

// A transit run with the shipped "allpoint" selection, as a user picks it in
// the Dynamic window, moves the Uranian points, Vulcan, the Earth and the
// Polar and Equatorial Descendants too. All fifty points move, and the angles
// fill the report within days, so the run covers a week in which the day
// chart meets transiting Kronos twice (semisextile Pluto on 19 January 2026,
// quincunx Venus on the 20th) and the faster points many times: each such
// contact and ingress stands over its own text.
TEST_F(InterpReportCompletenessTest, FurtherPointsOfTheAllpointSelectionHaveTheirTexts)
{
    const std::string movers =
        "(CUPIDO|HADES|ZEUS|KRONOS|APOLLON|ADMETOS|VULCANUS|POSEIDON|VULCAN|EARTH|POLAR DSC|"
        "EQ\\.DSC\\.)";
    const std::string natalPoints = "(SUN|MOON|MERCURY|VENUS|MARS|JUPITER|SATURN|URANUS|NEPTUNE|"
                                    "PLUTO|CHIRON|NORTH NODE|SOUTH NODE|ASCENDANT|MIDHEAVEN)";
    const std::string aspects = "(CONJUNCTION|OPPOSITION|TRINE|SQUARE|SEXTILE|SEMISQUARE|"
                                "SESQUISQUARE|SEMISEXTILE|QUINCUNX)";
    // Transits to the radix with house and sign ingresses.
    const DynamicRun run{.name = "allpoint transits",
                         .movers = movers,
                         .aspects = aspects,
                         .natal = natalPoints,
                         .entering = movers,
                         .switches = {1, 8, 9},
                         .years = 7,
                         .fewest = 1};
    DynamicState.DynamicPointFiles[static_cast<std::size_t>(
        PointFileIndex(DynamicPointFileRole::TransitPoints))] = "allpoint";
    const int slot = ChartSlotOfId(ChartListIds[1]);
    const std::string report = DynamicInterpretations(slot, run.switches, run.years, dpuDays, 16);
    if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
        test::WriteFileBytes(std::string(keep) + "/allpoint transits.txt", report);
    EXPECT_NE(report.find("TRANSITING KRONOS SEMISEXTILE RADIX PLUTO"), std::string::npos);
    EXPECT_NE(report.find("TRANSITING VULCAN "), std::string::npos);
    EXPECT_NE(report.find("TRANSITING EARTH "), std::string::npos);
    EXPECT_NE(report.find("TRANSITING POLAR DSC "), std::string::npos);
    EXPECT_NE(report.find("TRANSITING EQ.DSC. "), std::string::npos);
    // The Aries and Libra Points stand still at 0 Aries and 0 Libra, and a
    // tropical run without precession holds the Vernal Point there too: the
    // run can never list them.
    for (const char* still :
         {"TRANSITING ARIES PNT ", "TRANSITING LIBRA PNT ", "TRANSITING VERNAL PNT "}) {
        EXPECT_EQ(report.find(still), std::string::npos) << still;
    }
    int headings = 0;
    const std::vector<std::string> bare = DynamicEntriesWithoutText(report, run, headings);
    EXPECT_GT(headings, run.fewest);
    EXPECT_TRUE(bare.empty()) << bare.size() << " of " << headings << " entries without text:\n"
                              << Listed(bare);
    EXPECT_EQ(report.find("No text available"), std::string::npos);
}

// A direction run whose directed points include the cardinal points, as a
// user ticks them in a progressed-points selection: the arc carries the
// Aries, Libra and Vernal Points on like any other point, and each of their
// contacts and ingresses stands over its own text.
TEST_F(InterpReportCompletenessTest, DirectedCardinalPointsHaveTheirTexts)
{
    PointSelection chosen = DisplayedPoints;
    for (int p : {ptAriesPoint, ptLibraPoint, ptVernalPoint})
        chosen.Select(p, 1, true);
    test::WriteFileBytes(FolderPaths[fpPointsColors] + "cardinal.prp", PointFileBytes(chosen));
    DynamicState.DynamicPointFiles[static_cast<std::size_t>(
        PointFileIndex(DynamicPointFileRole::ProgressedPoints))] = "cardinal";
    const int slot = ChartSlotOfId(ChartListIds[1]);
    const std::string report = DynamicInterpretations(slot, {7, 8, 9}, 40);
    if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
        test::WriteFileBytes(std::string(keep) + "/directed cardinal points.txt", report);
    const std::regex heading(
        "^DIRECTED (ARIES|LIBRA|VERNAL) PNT ((CONJUNCTION|OPPOSITION|TRINE|SQUARE|SEXTILE|"
        "SEMISQUARE|SESQUISQUARE|SEMISEXTILE|QUINCUNX) RADIX [A-Z ]+|ENTERING [0-9A-Z]+( HOUSE)?) "
        "\\(.*\\)$");
    const std::regex dateLine("^(In Orb|Entering|Exact|Leaving|Already|[A-Z][a-z]{2} \\d+ \\d{4})");
    const std::vector<std::string> lines = LinesOf(report);
    std::map<std::string, int> headings;
    std::vector<std::string> bare;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::smatch point;
        if (!std::regex_match(lines[i], point, heading))
            continue;
        ++headings[point[1].str()];
        std::size_t next = i + 1;
        while (next < lines.size() &&
               (lines[next].empty() || std::regex_search(lines[next], dateLine)))
            ++next;
        if (next >= lines.size() || !IsRunningText(lines[next]) || IsDynamicHeading(lines[next]))
            bare.push_back(std::to_string(i + 1) + ": " + lines[i]);
    }
    for (const char* point : {"ARIES", "LIBRA", "VERNAL"})
        EXPECT_GT(headings[point], 0) << point;
    EXPECT_TRUE(bare.empty()) << bare.size() << " entries without text:\n" << Listed(bare);
    for (const char* missing :
         {"No text available", "There are no interpretations", "This aspect is not included"})
        EXPECT_EQ(report.find(missing), std::string::npos) << missing;
}

// The transit and progression reports of each chart: every contact with a
// natal point and every house and sign entered stands over its own text.
TEST_F(InterpReportCompletenessTest, EveryContactOfTheTransitAndProgressionReportsHasItsText)
{
    const std::string planets = "SUN|MOON|MERCURY|VENUS|MARS|JUPITER|SATURN|URANUS|NEPTUNE|PLUTO";
    // The points a new user's transit run follows.
    const std::string transiting = "(JUPITER|SATURN|URANUS|NEPTUNE|PLUTO|CHIRON)";
    const std::string natalPoints =
        "(" + planets + "|ASCENDANT|MIDHEAVEN|CHIRON|NORTH NODE|SOUTH NODE)";
    const std::string all = "(CONJUNCTION|OPPOSITION|TRINE|SQUARE|SEXTILE|SEMISQUARE|SESQUISQUARE|"
                            "SEMISEXTILE|QUINCUNX)";
    const DynamicRun runs[] = {
        {"transits", transiting, all, natalPoints, transiting, {1, 8, 9, 12, 13, 14}, 1, 40},
        {"progressions",
         "(SUN|MOON|MERCURY|VENUS|MARS)",
         all,
         natalPoints,
         "(SUN|MOON|MERCURY|VENUS|MARS)",
         {5, 8, 9, 12, 13, 14},
         30,
         40},
        {"progressed angles",
         "(ASCENDANT|MIDHEAVEN)",
         all,
         natalPoints,
         "(ASCENDANT|MIDHEAVEN)",
         {5, 8, 9, 14},
         30,
         5},
    };
    for (int row = 1; row <= 3; ++row) {
        const int slot = ChartSlotOfId(ChartListIds[static_cast<std::size_t>(row)]);
        const std::string name = TrimBlanks(ChartSlot(slot).Chart.Details.Name);
        for (const DynamicRun& run : runs) {
            SCOPED_TRACE(name + " " + run.name);
            const std::string report = DynamicInterpretations(slot, run.switches, run.years);
            if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
                test::WriteFileBytes(std::string(keep) + "/" + run.name + " " + name + ".txt",
                                     report);
            int headings = 0;
            const std::vector<std::string> bare = DynamicEntriesWithoutText(report, run, headings);
            EXPECT_GT(headings, run.fewest);
            EXPECT_TRUE(bare.empty())
                << bare.size() << " of " << headings << " entries without text:\n"
                << Listed(bare);
            EXPECT_EQ(report.find("No text available"), std::string::npos);
            // A year of transits always holds stations, eclipses and void
            // Moons; their texts are checked with the rest above.
            if (run.name == "transits") {
                const std::map<std::string, int> events = EventHeadings(report);
                for (const char* kind : {"station", "eclipse", "void"})
                    EXPECT_GT(events.contains(kind) ? events.at(kind) : 0, 0) << kind;
            }
        }
    }
}

// The shipped "allpoint" transit selection, chosen in the Dynamic window's
// transit points field, moves the asteroids, the Vertex, the Part of Fortune
// and the other points beyond the fifteen; their contacts, houses and signs
// against the birth chart stand over their own texts.
TEST_F(InterpReportCompletenessTest, TransitsOfTheAllPointSelectionHaveTheirTexts)
{
    DynamicState.DynamicPointFiles[0] = "allpoint";
    const int slot = ChartSlotOfId(ChartListIds[1]);
    // The place of the run, as the entry form fills it from the chart: the
    // Vertex and the Co-Ascendant stand still at the equator.
    DynamicRequestBlock& block = DynamicState.Blocks[drtReport];
    const ChartDetails& details = ChartSlot(slot).Chart.Details;
    block.Place = details.Place;
    block.Longitude = details.Longitude;
    block.Latitude = details.Latitude;
    block.ZoneOffset = details.Zone.hours;
    const std::string all = "(CONJUNCTION|OPPOSITION|TRINE|SQUARE|SEXTILE|SEMISQUARE|SESQUISQUARE|"
                            "SEMISEXTILE|QUINCUNX)";
    const std::string natal = "(SUN|MOON|MERCURY|VENUS|MARS|JUPITER|SATURN|URANUS|NEPTUNE|PLUTO|"
                              "ASCENDANT|MIDHEAVEN|CHIRON|NORTH NODE|SOUTH NODE)";
    // The moving points as the report names them.
    const std::string movers = "(VERTEX|PT FORTUNE|CERES|PALLAS|JUNO|VESTA|BLACK MOON|EQ\\.ASC\\.|"
                               "DESCENDANT|IMUM COELI|ANTIVERTEX|SELENA|TRANSPLUTO|COASC|CODSC|"
                               "POLAR ASC)";
    const DynamicRun run{"allpoint transits", movers, all, natal, movers, {1, 8, 9}, 2, 100};
    const std::string report = DynamicInterpretations(slot, run.switches, run.years, dpuDays);
    if (const char* keep = std::getenv("ZN_KEEP_REPORTS"))
        test::WriteFileBytes(std::string(keep) + "/allpoint transits.txt", report);
    int headings = 0;
    const std::vector<std::string> bare = DynamicEntriesWithoutText(report, run, headings);
    EXPECT_GT(headings, run.fewest);
    EXPECT_TRUE(bare.empty()) << bare.size() << " of " << headings << " entries without text:\n"
                              << Listed(bare);
    EXPECT_EQ(report.find("No text available"), std::string::npos);
}

} // namespace
} // namespace zn
