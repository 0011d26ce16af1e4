// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_test_env.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dignities/planetary_hours.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_class.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/tables/lunation_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "platform/message_service.h"
#include "reports/text/report_points.h"
#include "support/temp_home.h"
#include "support/test_env.h"

// Last: the library's macros would clash with names in the headers above.
#include "support/swiss_ephemeris.h"

namespace zn::test {
namespace {

// Draws the lunation tables (nearest eclipses, nearest lunar phases, lunar mansions) for computed
// charts and checks the cells against known dates or the Swiss Ephemeris. A test computes a chart
// into a slot, calls a table procedure or the whole object renderer, then reads the result back.
// The direct table calls all fill one shared current table, so a test that draws twice has to
// clear it in between. Row 1 is the heading and entries start at row 2. The last two tests render
// into recording contexts and check where the texts land.
class LunationTablesTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home.emplace();
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitVocabulary();
        MakeStandardCatalogue();
        const std::string colours = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        std::int16_t status = 0;
        LoadColourFile(colours + "elements.csg", SignColours, 14, status);
        LoadColourFile(colours + "tradit.cpt", PointColours, 100, status);
        RegisterPageTableProcedures();
        settings.calc = CalcOptions();
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 600;
        CurrentPageDevice.Height = 400;
        CurrentPageDevice.PageFontScale = 1;
        // The row helpers below read whatever the current table holds, so every test starts from
        // an empty one.
        ClearPageTables();
    }
    void TearDown() override
    {
        // One test installs a catalogue with a made-up eclipse; it is replaced here so that it
        // does not outlive that test.
        InstallEclipseCatalogue(nullptr);
        RemoveTableFillersAndPainters();
        home.reset();
        ResetProgramState();
    }

    // Computes a radix chart from local clock time and returns its slot. The zone is in hours and
    // counts positive to the west, so a zone of 5 turns 12:00 local into 17:00 universal.
    static int Chart(int year, int month, int d, int hour, int minute, float zone,
                     float longitude = 0, float latitude = 51.5f, int zodiac = 1)
    {
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Anna Example";
        r.Details.DateTime.year = static_cast<std::int16_t>(year);
        r.Details.DateTime.month = static_cast<std::uint8_t>(month);
        r.Details.DateTime.day = static_cast<std::uint8_t>(d);
        r.Details.DateTime.hour = static_cast<std::uint8_t>(hour);
        r.Details.DateTime.minute = static_cast<std::uint8_t>(minute);
        r.Details.Zone = MakeZoneRecord(zone, "LT");
        r.Details.Latitude = latitude;
        r.Details.Longitude = longitude;
        r.HouseSystem = 1;
        r.Zodiac = static_cast<std::uint8_t>(zodiac);
        const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
        // A non-fatal check, because the fatal ASSERT macros can be used only in functions
        // returning void. A failed calculation therefore still hands its slot number back to the
        // caller.
        EXPECT_GE(slot, 1);
        return slot;
    }

    // Makes an object of the wanted kind by searching the registered classes for one with this
    // object type. If several classes share the type the highest id wins; if none does, the class
    // id keeps its default.
    static PageObject OfType(int type)
    {
        PageObject object;
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
                object.ObjectClassID = id;
        return object;
    }
    // The texts of a row, in cell order.
    static std::vector<std::string> Row(int row)
    {
        std::vector<std::string> texts;
        const PageTableModel& m = CurrentPageTables();
        // Cells are numbered from 1 across the whole table, so a row is gathered by its row number
        // and an absent row gives an empty vector.
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Row == row)
                texts.push_back(m.Cell(i).Text);
        return texts;
    }
    // The highest row that has a cell, heading included; 0 for an empty table. A table with a
    // heading and five entries gives 6.
    static int LastRow()
    {
        int last = 0;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            last = std::max<int>(last, m.Cell(i).Row);
        return last;
    }
    static int RuleStyle(int row)
    {
        const PageTableModel& m = CurrentPageTables();
        // A row past the end of the table reads as unruled, so callers may ask about any row from
        // 1 up without checking first.
        return row <= m.RowCount() ? m.Row(row).RuleStyle : 0;
    }
    // Strips spaces only, not tabs or line ends. A string of nothing but spaces finds no first
    // character and comes back empty, which also keeps the subtraction away from npos.
    static std::string Trim(const std::string& s)
    {
        const auto a = s.find_first_not_of(' ');
        const auto b = s.find_last_not_of(' ');
        return a == std::string::npos ? "" : s.substr(a, b - a + 1);
    }

    // Optional so that SetUp can create it after the base fixture is ready and TearDown can
    // destroy it before the program state is reset.
    std::optional<TempHome> home;
    // Each test gets a new fixture, so a test may change these settings without putting them back.
    PageSettings settings;
    // The expected dates are written for a month-first user on the 24-hour
    // clock (the C locale's), whatever the machine's locale.
    ScopedRegionalSettings regional_{true, true};
};

TEST_F(LunationTablesTest, EclipsesOfHalfAYearEitherSideWithPublishedTypesAndSeries)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0);
    DrawNearestEclipsesTable(slot, 1, OfType(47), settings);
    EXPECT_EQ(Trim(Row(1).at(0)), "NEAREST ECLIPSES (NM/FM)");
    struct Expected {
        const char* date;
        const char* type;
        const char* series;
    };
    // Published: NASA's five-millennium canon.
    const std::vector<Expected> expected{{"Oct 14 2023", "Annular", "S134"},
                                         {"Oct 28 2023", "Partial", "S146"},
                                         {"Mar 25 2024", "Appulse", "S113"},
                                         {"Apr 8 2024", "Total", "S139"},
                                         {"Sep 18 2024", "Partial", "S118"}};
    // Fatal, because the loop below indexes rows by the expected list: entry 0 sits in row 2,
    // entry 4 in row 6.
    ASSERT_EQ(LastRow(), 1 + static_cast<int>(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto cells = Row(static_cast<int>(i) + 2);
        ASSERT_GE(cells.size(), 6u) << i;
        EXPECT_EQ(Trim(cells[1]), expected[i].date);
        // Type and series are counted from the end of the row. The size check above keeps size() -
        // 2 from wrapping round on a short row.
        EXPECT_EQ(Trim(cells.at(cells.size() - 2)), expected[i].type) << expected[i].date;
        EXPECT_EQ(Trim(cells.back()), expected[i].series) << expected[i].date;
    }
    // The rule lies under the last eclipse before birth, and only there.
    for (int r = 1; r <= LastRow(); ++r)
        EXPECT_EQ(RuleStyle(r), r == 4 ? 1 : 0) << r;
    // The solar eclipse shows the Sun's glyph, the lunar one the Moon's.
    EXPECT_EQ(Row(5).at(0), TheGlyphSet->Point(ptSun) + " " + TheGlyphSet->SolarEclipse());
    // The chart is for 1 April 2024, so row 4 is the lunar eclipse of 25 March and row 5 the solar
    // one of 8 April, the pair on either side of the birth.
    EXPECT_EQ(Row(4).at(0), TheGlyphSet->Point(ptMoon) + " " + TheGlyphSet->LunarEclipse());

    // Without clearing, the heading read below could still be that of the first drawing. Turning
    // the phase times off must take the "(NM/FM)" out of it.
    ClearPageTables();
    settings.EclipsePhaseTimes = false;
    DrawNearestEclipsesTable(slot, 1, OfType(47), settings);
    EXPECT_EQ(Trim(Row(1).at(0)), "NEAREST ECLIPSES");
}

TEST_F(LunationTablesTest, EclipsesAgreeWithTheLibrarysOwnWalkOverTwelveYears)
{
    // The table asks the library only about syzygies near a node; walking
    // eclipse by eclipse with the library's search must find the same ones,
    // the faint penumbral and partial eclipses included.
    for (int year = 1998; year <= 2009; ++year) {
        ClearPageTables();
        // The arithmetic scatters the charts over the year while staying repeatable. For 1998 it
        // gives month 7, day 1, 18:00. The day never exceeds 27, so the date exists in every
        // month.
        const int slot =
            Chart(year, 1 + (year * 5) % 12, 1 + (year * 7) % 27, (year * 3) % 24, 0, 0);
        // The slot holds ephemeris time; taking Delta T off gives the universal time in which the
        // eclipse search is walked.
        const double birth =
            ChartSlot(slot).EphemerisJulianDay - DeltaT(ChartSlot(slot).EphemerisJulianDay);
        std::vector<std::string> walked;
        // 182.621099535 days is half of 365.24219907, so the walk covers half a year either side
        // of birth. The loop has no condition of its own and ends at the break, on a failed search
        // or on the first eclipse past the window.
        for (double jd = birth - 182.621099535;;) {
            const EclipseFound e = FindNextEclipse(jd, kEclipseAfter);
            if (e.failed || e.jd > birth + 182.621099535)
                break;
            // The letter is what gets compared; the whole Julian day after it serves to identify
            // the eclipse in a failure message.
            walked.push_back(e.kind == kEclipseSolar ? "S" : "L");
            walked.back() += std::to_string(static_cast<long>(std::floor(e.jd)));
            // Starting a day later keeps the search from finding the same eclipse again. Eclipses
            // are about two weeks apart at the closest, so none is skipped.
            jd = e.jd + 1.0;
        }
        DrawNearestEclipsesTable(slot, 1, OfType(47), settings);
        std::vector<std::string> listed;
        for (int row = 2; row <= LastRow(); ++row) {
            const auto cells = Row(row);
            ASSERT_FALSE(cells.empty());
            // rfind with position 0 tests whether the cell starts with the Sun's glyph; whatever
            // does not is taken for a lunar eclipse.
            listed.push_back(cells[0].rfind(TheGlyphSet->Point(ptSun), 0) == 0 ? "S" : "L");
        }
        // Fatal, since the loop below uses one index for both lists.
        ASSERT_EQ(listed.size(), walked.size()) << year;
        for (std::size_t i = 0; i < walked.size(); ++i)
            EXPECT_EQ(listed[i], walked[i].substr(0, 1)) << year << " " << walked[i];
    }
}

TEST_F(LunationTablesTest, CatalogueEclipsesAreTheLibrarysOwn)
{
    // The table reads the shipped catalogue; the library's own eclipse
    // searches, walked over the same half years, must give the same eclipses
    // with the same kinds, dates and types.
    const std::string types[2][4] = {{"Partial", "Annular", "Total", "Hybrid"},
                                     {"Appulse", "Partial", "Total", ""}};
    auto solarType = [&](int flags) {
        // The library returns a set of flags that may also say whether the eclipse is central, so
        // single bits are tested rather than the whole value. Hybrid is tried first, then total,
        // then annular; what is left counts as partial.
        return types[0][(flags & SE_ECL_ANNULAR_TOTAL) ? 3
                        : (flags & SE_ECL_TOTAL)       ? 2
                        : (flags & SE_ECL_ANNULAR)     ? 1
                                                       : 0];
    };
    auto lunarType = [&](int flags) {
        // A lunar eclipse that is neither total nor partial is penumbral, which the table calls
        // "Appulse".
        return types[1][(flags & SE_ECL_TOTAL) ? 2 : (flags & SE_ECL_PARTIAL) ? 1 : 0];
    };
    // Timed at greatest eclipse, not at the New or Full Moon.
    settings.EclipsePhaseTimes = false;
    // Steps of 7 years from 1950 end at 2034, which makes 13 charts.
    for (int year = 1950; year <= 2040; year += 7) {
        ClearPageTables();
        const int slot = Chart(year, 1 + (year * 5) % 12, 1 + (year * 7) % 27, 12, 0, 0);
        const double birth = ChartUniversalJD(ChartSlot(slot));
        struct Listed {
            double jd;
            bool solar;
            std::string type;
        };
        std::vector<Listed> library;
        char error[256];
        double tret[10];
        for (double jd = birth - 182.621099535;;) {
            // Searches forward for a solar eclipse of any type anywhere on Earth. On success
            // tret[0] is the moment of greatest eclipse in universal time; a negative result is an
            // error and ends the walk.
            const int flags = swe_sol_eclipse_when_glob(jd, SEFLG_SWIEPH, 0, tret, 0, error);
            if (flags <= 0 || tret[0] > birth + 182.621099535)
                break;
            library.push_back({tret[0], true, solarType(flags)});
            jd = tret[0] + 1;
        }
        for (double jd = birth - 182.621099535;;) {
            const int flags = swe_lun_eclipse_when(jd, SEFLG_SWIEPH, 0, tret, 0, error);
            if (flags <= 0 || tret[0] > birth + 182.621099535)
                break;
            library.push_back({tret[0], false, lunarType(flags)});
            jd = tret[0] + 1;
        }
        // The two walks gave all solar eclipses and then all lunar ones, while the table lists
        // both kinds together in order of time.
        std::sort(library.begin(), library.end(),
                  [](const Listed& a, const Listed& b) { return a.jd < b.jd; });
        DrawNearestEclipsesTable(slot, 1, OfType(47), settings);
        ASSERT_EQ(LastRow() - 1, static_cast<int>(library.size())) << year;
        for (std::size_t i = 0; i < library.size(); ++i) {
            const auto cells = Row(static_cast<int>(i) + 2);
            ASSERT_GE(cells.size(), 6u);
            EXPECT_EQ(cells[0].rfind(TheGlyphSet->Point(ptSun), 0) == 0, library[i].solar)
                << year << " " << i;
            int y = 0, m = 0, d = 0;
            double h = 0;
            // The chart's zone is 0, so the table's clock time is universal time and can be added
            // to the library's calendar day. A shown "18:17" becomes 18/24 + 17/1440 = 0.7618 of a
            // day after midnight.
            swe_revjul(library[i].jd, 1, &y, &m, &d, &h);
            const std::string time = Trim(cells[2]);
            const double shown = swe_julday(y, m, d, 0, 1) + std::stoi(time.substr(0, 2)) / 24.0 +
                                 std::stoi(time.substr(3, 2)) / 1440.0;
            // The catalogue keeps the minute of greatest eclipse.
            EXPECT_LE(std::fabs(shown - library[i].jd) * 1440, 2) << year << " " << cells[1];
            EXPECT_EQ(Trim(cells[4]), library[i].type) << year << " " << cells[1];
        }
    }
}

// One made-up eclipse at a given moment.
class OneEclipse : public EclipseCatalogue {
  public:
    explicit OneEclipse(double jd) : jd_(jd) {}
    // Ignores the direction and answers any search that starts at or before the one eclipse. A
    // later start gets the default result, which the test relies on to mean that nothing was
    // found.
    SolarEclipseFound FindSolar(double jd, int /*direction*/) override
    {
        SolarEclipseFound f;
        if (jd <= jd_) {
            f.jd = jd_;
            f.record.type = EclipseType::Total;
            // The test expects this to appear as "S139", so the last digit is not part of the
            // series number shown.
            f.record.series = 1395;
            f.failed = false;
        }
        return f;
    }
    // The default result again, so the table can list no lunar eclipse and must end after a single
    // entry.
    LunarEclipseFound FindLunar(double, int) override { return {}; }

  private:
    double jd_;
};

TEST_F(LunationTablesTest, EclipseTimeIsLocalToTheChartsZone)
{
    // At the New Moon of 2024 April 8 (18:21 UT), near the node.
    InstallEclipseCatalogue(std::make_shared<OneEclipse>(swe_julday(2024, 4, 8, 23.5, 1)));
    const int slot = Chart(2024, 4, 1, 12, 0, 5); // 5 hours west
    // With phase times off the table shows the catalogue's own moment: 23:30 universal less 5
    // hours is 18:30. With them on it would show the New Moon, hours earlier, and the made-up time
    // would go untested.
    settings.EclipsePhaseTimes = false;
    DrawNearestEclipsesTable(slot, 1, OfType(47), settings);
    ASSERT_EQ(LastRow(), 2);
    const auto cells = Row(2);
    EXPECT_EQ(Trim(cells[1]), "Apr 8 2024");
    EXPECT_EQ(Trim(cells[2]), "18:30");
    EXPECT_EQ(Trim(cells.back()), "S139");
    EXPECT_EQ(RuleStyle(1), 1); // no eclipse before birth: the rule goes under the heading
}

// Elongation of the Moon from the Sun in universal time, straight from the library.
double Elongation(double jdUT)
{
    // The library writes six values (longitude, latitude, distance and their speeds), so the
    // arrays need six places although only the longitude is used.
    double moon[6], sun[6];
    char error[256];
    swe_calc_ut(jdUT, SE_MOON, SEFLG_SWIEPH, moon, error);
    swe_calc_ut(jdUT, SE_SUN, SEFLG_SWIEPH, sun, error);
    // The raw difference lies between -360 and 360, and fmod keeps the sign of its argument, so
    // 720 is added first. Moon at 10 and Sun at 350 give -340 + 720 = 380, which becomes 20.
    return std::fmod(moon[0] - sun[0] + 720, 360);
}

// The moment the elongation passes `target` between a and b, by bisection.
double Bisect(double a, double b, double target)
{
    // The signed distance to the target, from -180 to 180, so a target of 0 is crossed smoothly:
    // 359 gives -1 and 1 gives 1. The interval must hold the target but not its opposite point,
    // where the sign jumps too. The ten days used by callers are about 122 degrees of elongation.
    auto f = [target](double jd) { return std::remainder(Elongation(jd) - target, 360); };
    // Sixty halvings shrink ten days far below the spacing of doubles near a Julian day (about
    // 5e-10 days), so the result is as exact as the type allows.
    for (int i = 0; i < 60; ++i) {
        const double m = (a + b) / 2;
        // If the sign at the middle equals that at the start, the crossing lies in the later half;
        // otherwise it lies in the earlier one.
        if ((f(a) < 0) == (f(m) < 0))
            a = m;
        else
            b = m;
    }
    return (a + b) / 2;
}

TEST_F(LunationTablesTest, PhaseTimesAgreeWithABisectionOnTheLibrary)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0);
    PageObject object = OfType(48);
    object.TextLines = 10;
    DrawNearestLunarPhasesTable(slot, 1, object, settings);
    ASSERT_EQ(LastRow(), 11);
    const double birth = swe_julday(2024, 4, 1, 12, 1);
    // The names as the table prints them, with the elongation of the Moon from the Sun that
    // defines each phase.
    const std::vector<std::pair<const char*, double>> names{
        {"Full", 180}, {"3rd Q", 270}, {"New", 0}, {"1st Q", 90}};
    int before = 0;
    for (int row = 2; row <= 11; ++row) {
        const auto cells = Row(row);
        ASSERT_GE(cells.size(), 4u);
        const std::string name = Trim(cells[0]);
        double target = -1;
        for (const auto& [n, t] : names)
            if (name == n)
                target = t;
        // Still -1 if the cell held none of the four names, in which case there is nothing to
        // search for.
        ASSERT_GE(target, 0) << name;
        // Search the month around the table's date for that elongation.
        const std::string time = Trim(cells[2]);
        const int shown = std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2));
        // Five phases precede birth, in rows 2 to 6, so the birth falls between rows 6 and 7. Row
        // 6 is guessed half a quarter back, 3.69 days, and row 7 as much ahead. Five days either
        // side then cover the real phase, as the quarters are about 7.4 days apart.
        const double guess = birth + (row - 6.5) * 29.53 / 4;
        const double jd = Bisect(guess - 5, guess + 5, target);
        // Julian days begin at noon, so half a day is added to count from midnight. A fraction of
        // .25 becomes .75 of a day, or 1080 minutes, which is 18:00.
        const double minutes = std::fmod(jd + 0.5, 1.0) * 1440;
        // Compared round the clock, so that 23:59 and 00:00 are one minute apart and not 1439.
        EXPECT_LE(std::fabs(std::remainder(minutes - shown, 1440)), 1.0) << name << " " << time;
        int y = 0, mo = 0, d = 0;
        double h = 0;
        swe_revjul(jd, 1, &y, &mo, &d, &h);
        EXPECT_NE(cells[1].find(std::to_string(d)), std::string::npos) << cells[1];
        if (jd < birth)
            ++before;
        EXPECT_EQ(RuleStyle(row), row == 6 ? 1 : 0) << row;
    }
    EXPECT_EQ(before, 5);
    // The Full Moon of 2024-03-25 (penumbral) and the New Moon of 2024-04-08
    // carry their eclipse marks; the other rows nothing.
    std::vector<std::string> marked;
    // A phase row has four cells; the eclipse mark is a fifth, so the size of the row tells
    // whether it is marked.
    for (int row = 2; row <= 11; ++row)
        if (Row(row).size() == 5) {
            marked.push_back(Trim(Row(row)[0]));
            EXPECT_EQ(Row(row)[4], marked.back() == "New" ? TheGlyphSet->SolarEclipse()
                                                          : TheGlyphSet->LunarEclipse());
        }
    EXPECT_EQ(marked, (std::vector<std::string>{"Full", "New"}));
}

// With the phase times chosen the eclipses are listed at their New and Full
// Moons, as the heading says; without, at their greatest eclipse. Oracle:
// the library's own eclipse search and a bisection on its Moon and Sun.
TEST_F(LunationTablesTest, PhaseTimesListTheEclipsesAtTheirNewAndFullMoons)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0);
    double when[10];
    char error[256];
    // The first solar eclipse after 1 April 2024 is that of 8 April, the one looked up in the
    // table below.
    ASSERT_GE(
        swe_sol_eclipse_when_glob(swe_julday(2024, 4, 1, 12, 1), SEFLG_SWIEPH, 0, when, 0, error),
        0);
    const double greatest = when[0];
    // The New Moon falls close to the greatest eclipse, so half a day either side is enough to
    // bracket it.
    const double newMoon = Bisect(greatest - 0.5, greatest + 0.5, 0);
    auto shownMinutes = [](const std::string& time) {
        return std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2));
    };
    auto minuteOf = [](double jd) { return std::fmod(jd + 0.5, 1.0) * 1440; };
    for (const bool phaseTimes : {true, false}) {
        ClearPageTables();
        settings.EclipsePhaseTimes = phaseTimes;
        DrawNearestEclipsesTable(slot, 1, OfType(47), settings);
        // Row 0 does not exist and so stands for "not found", which the fatal check after the loop
        // catches.
        int row = 0;
        for (int r = 2; r <= LastRow(); ++r)
            if (Trim(Row(r).at(1)) == "Apr 8 2024")
                row = r;
        ASSERT_GT(row, 0) << phaseTimes;
        // The tolerance of one minute is smaller than the gap between the two moments, so a table
        // that ignored the setting would fail one of the two passes.
        const double expected = minuteOf(phaseTimes ? newMoon : greatest);
        // The New Moon came 4 minutes after the greatest eclipse.
        EXPECT_LE(std::fabs(shownMinutes(Trim(Row(row).at(2))) - expected), 1.0)
            << (phaseTimes ? "at the New Moon" : "at greatest eclipse");
    }
}

TEST_F(LunationTablesTest, PhaseTimesOfAMedievalChartTakeDeltaTOff)
{
    // In the year 1000 Delta T is some 26 minutes: the phases are found in
    // ephemeris time and must be shown in universal (here local) time.
    const int slot = Chart(1000, 6, 15, 12, 0, 0);
    const double et = ChartSlot(slot).EphemerisJulianDay;
    const double birth = et - DeltaT(et);
    // Makes sure the case can show the difference: with Delta T above 10 minutes, a time left in
    // ephemeris time misses the one-minute tolerance below.
    ASSERT_GT(DeltaT(et) * 1440, 10);
    PageObject object = OfType(48);
    object.TextLines = 4;
    DrawNearestLunarPhasesTable(slot, 1, object, settings);
    ASSERT_EQ(LastRow(), 5);
    const std::vector<std::pair<const char*, double>> names{
        {"Full", 180}, {"3rd Q", 270}, {"New", 0}, {"1st Q", 90}};
    for (int row = 2; row <= 5; ++row) {
        const auto cells = Row(row);
        ASSERT_GE(cells.size(), 4u);
        double target = -1;
        for (const auto& [n, t] : names)
            if (Trim(cells[0]) == n)
                target = t;
        ASSERT_GE(target, 0) << cells[0];
        const std::string time = Trim(cells[2]);
        const int shown = std::stoi(time.substr(0, 2)) * 60 + std::stoi(time.substr(3, 2));
        // With four lines, three phases precede birth (rows 2 to 4) and one follows, so the birth
        // lies at row 4.5. Row 5 is guessed half a quarter ahead, about 3.69 days.
        const double guess = birth + (row - 4.5) * 29.53 / 4;
        const double jd = Bisect(guess - 5, guess + 5, target);
        const double minutes = std::fmod(jd + 0.5, 1.0) * 1440;
        EXPECT_LE(std::fabs(std::remainder(minutes - shown, 1440)), 1.0) << cells[0] << " " << time;
    }
}

TEST_F(LunationTablesTest, PhasesBeforeBirthFollowTheLines)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0);
    const double birth = ChartSlot(slot).EphemerisJulianDay;
    struct Case {
        int lines, before;
    };
    // Pairs of lines asked for and phases expected before birth. Beyond the first line the phases
    // before birth grow more slowly than the lines, down to an even split at ten.
    for (const Case c : {Case{1, 1}, Case{2, 1}, Case{4, 3}, Case{10, 5}}) {
        ClearPageTables();
        PageObject object = OfType(48);
        object.TextLines = static_cast<std::int16_t>(c.lines);
        DrawNearestLunarPhasesTable(slot, 1, object, settings);
        EXPECT_EQ(LastRow(), 1 + c.lines) << c.lines;
        int ruled = 0;
        for (int r = 2; r <= LastRow(); ++r)
            if (RuleStyle(r) == 1)
                ruled = r;
        // The rule separates past from future, so it needs a phase on both sides. Four lines with
        // three before put it under row 4; a single line, already before birth, gets none.
        EXPECT_EQ(ruled, c.before < c.lines ? 1 + c.before : 0) << c.lines;
    }
    // The refinement lands on a quarter and settles from a day away.
    double jd = birth + 1, moon = 0;
    // Both the moment and the Moon's longitude are passed by reference and changed by the call: jd
    // goes in as the starting guess and comes out as the phase.
    ASSERT_TRUE(RefineLunarPhase(jd, moon, 0, settings.calc, 0, 0));
    // The nearest quarter is about half a quarter away at most, 29.53 / 8 = 3.69 days, and the
    // start was itself one day from birth.
    EXPECT_LT(std::fabs(jd - birth), 29.53 / 8 + 1);
    // The Moon it gives is the library's at the phase (ephemeris time), and
    // the elongation there a whole quarter.
    double libraryMoon[6], librarySun[6];
    char error[256];
    // swe_calc, not swe_calc_ut, because the refined moment is in ephemeris time; the other call
    // would add Delta T a second time.
    swe_calc(jd, SE_MOON, SEFLG_SWIEPH, libraryMoon, error);
    swe_calc(jd, SE_SUN, SEFLG_SWIEPH, librarySun, error);
    EXPECT_NEAR(std::remainder(moon - libraryMoon[0], 360), 0, 1e-4);
    // The remainder by 90 is near zero at all four phases, so the check holds whichever one was
    // reached. At about 12 degrees a day, 1e-4 degrees is under a second of time.
    EXPECT_NEAR(std::remainder(libraryMoon[0] - librarySun[0], 90), 0, 1e-4);
}

TEST_F(LunationTablesTest, ParallaxMovesThePhaseTimesByMinutes)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0, 0, 51.5f);
    const CalcChartSlot& chart = ChartSlot(slot);
    // Both searches start from the same moment, so any difference between the results comes from
    // the parallax option alone.
    double geo = chart.EphemerisJulianDay, topo = geo, m = 0;
    CalcSettings options = settings.calc;
    ASSERT_TRUE(RefineLunarPhase(geo, m, 0, options, 51.5, 0));
    options.parallax = true;
    ASSERT_TRUE(RefineLunarPhase(topo, m, 0, options, 51.5, 0));
    const double minutes = std::fabs(topo - geo) * 1440;
    // The lower bound shows that the option has an effect; the upper one, four hours, that both
    // searches settled on the same phase and not on neighbouring quarters.
    EXPECT_GT(minutes, 1);
    EXPECT_LT(minutes, 240);
}

TEST_F(LunationTablesTest, ArabicMansionBoundariesAndTheLastMansions)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0);
    // A reference to the stored chart, because the cases below overwrite its Moon and zodiac to
    // put the longitude exactly where they need it.
    CalcChartSlot& chart = ChartSlot(slot);
    ReportPointSelection.Select(ptMoon, 1, true);
    struct Case {
        double longitude;
        int kind;
        const char* ordinal;
        const char* name;
    };
    // An Arabic mansion is 360 / 28 = 12.857 degrees, or 12°51.4', so 12°51' is still the first
    // and 12°52' already the second. The last two cases put one longitude in the 28th of 28
    // mansions and the 27th of 27 nakshatras.
    const std::vector<Case> cases{{0, 56, "1st", "Alnath"},
                                  {12 + 51.0 / 60, 56, "1st", "Alnath"},
                                  {12 + 52.0 / 60, 56, "2nd", "Albotain"},
                                  {359 + 59.0 / 60, 56, "28th", "Arrexhe"},
                                  {359 + 59.0 / 60, 71, "27th", "Revati"}};
    for (const Case& c : cases) {
        chart.Longitude[ptMoon] = c.longitude;
        ClearPageTables();
        PageObject object = OfType(c.kind);
        object.Zodiac = 0;
        // A sidereal chart, so the nakshatra table reads the longitude as it stands.
        chart.Chart.Zodiac =
            c.kind == 71 ? static_cast<std::uint8_t>(settings.calc.sidAyanamsa) : 1;
        DrawLunarMansionsTable(slot, 1, object, settings);
        const auto first = Row(2);
        ASSERT_EQ(first.size(), 4u);
        EXPECT_EQ(Trim(first[1]), c.ordinal) << c.longitude;
        EXPECT_EQ(Trim(first[2]), c.name) << c.longitude;
        // The point takes two rows, its mansion and then a line of description, so the rule lies
        // under row 3.
        EXPECT_EQ(RuleStyle(3), 1);
    }
    // The last case left the chart sidereal. The Moon stays at 359°59', so the description read
    // below belongs to the 28th mansion.
    chart.Chart.Zodiac = 1;
    ClearPageTables();
    PageObject arabic = OfType(56);
    DrawLunarMansionsTable(slot, 1, arabic, settings);
    EXPECT_EQ(Trim(Row(1).at(0)), "LUNAR MANSIONS - Tropical Zodiac");
    EXPECT_EQ(Trim(Row(3).at(0)), "The Belly of the Fish");
}

TEST_F(LunationTablesTest, NakshatrasOfATropicalChartLeaveTheChartAsItWas)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0);
    for (int p : {1, 3, 5, 6, 7, 8, 9})
        ReportPointSelection.Select(p, 1, true);
    // A copy, not a reference: it has to keep the values from before the drawing, while the slot
    // itself is read again afterwards.
    const CalcChartSlot before = ChartSlot(slot);
    PageObject object = OfType(71);
    // Seven points in two blocks put four in the fuller one. At two rows each that is 8, and the
    // heading makes the limit of 9 checked below.
    object.HorzBlocks = 2;
    DrawLunarMansionsTable(slot, 1, object, settings);
    const CalcChartSlot& after = ChartSlot(slot);
    for (int p = 1; p <= kMaxPoints; ++p)
        EXPECT_EQ(after.Longitude[static_cast<std::size_t>(p)],
                  before.Longitude[static_cast<std::size_t>(p)]);
    EXPECT_EQ(after.Cusps, before.Cusps);
    EXPECT_EQ(after.Chart.Zodiac, before.Chart.Zodiac);
    EXPECT_EQ(Trim(Row(1).at(0)), "NAKSHATRAS");
    // 7 points in 2 blocks: 8 rows a block under the heading.
    EXPECT_EQ(CurrentPageTables().BlockRowLimit, 9);
    // The Moon's nakshatra is that of its sidereal longitude.
    const double sidereal =
        std::fmod(before.Longitude[ptMoon] +
                      ZodiacOffset(settings.calc.sidAyanamsa, before.EphemerisJulianDay, false,
                                   settings.calc) +
                      360,
                  360);
    // The 27 equal parts are numbered from 1: a sidereal longitude of 100 gives 100 * 27 / 360 =
    // 7.5, cut to 7, so the 8th.
    const int n = static_cast<int>(sidereal * 27 / 360) + 1;
    EXPECT_EQ(Trim(Row(2).at(2)), GetResourceTextPart(700, n, 1));
}

TEST_F(LunationTablesTest, ChineseMansionWithoutItsStarsShowsADash)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0);
    ReportPointSelection.Select(ptMoon, 1, true);
    settings.reports.ChineseMansions = "no such file.fst";
    ScopedRecordingMessages messages;
    PageObject chinese = OfType(72);
    DrawLunarMansionsTable(slot, 1, chinese, settings);
    EXPECT_EQ(Trim(Row(1).at(0)), "CHINESE LUNAR MANSIONS");
    const auto first = Row(2);
    // The row shrinks to the point and the dash, where a mansion that was found takes four cells.
    ASSERT_EQ(first.size(), 2u);
    EXPECT_EQ(Trim(first[1]), "-");
}

TEST_F(LunationTablesTest, EveryKindDrawsInsideItsFrame)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0);
    for (int p : {1, 3, 5, 6, 7, 8, 9, 10})
        ReportPointSelection.Select(p, 1, true);
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    // Position and size are fractions of the page, as the page object takes them; the checks below
    // multiply them by 1200 and 900 to get pixels.
    struct Placed {
        int type;
        float x, y, w, h;
        std::int16_t lines, blocks;
    };
    // The five frames do not overlap, so a text that strays out of its own frame into a gap is
    // caught by the last loop.
    const std::vector<Placed> placed{{47, 0.01f, 0.01f, 0.48f, 0.30f, 8, 1},
                                     {48, 0.51f, 0.01f, 0.48f, 0.40f, 10, 1},
                                     {56, 0.01f, 0.33f, 0.48f, 0.40f, 16, 1},
                                     {71, 0.51f, 0.43f, 0.48f, 0.30f, 10, 2},
                                     {72, 0.01f, 0.75f, 0.98f, 0.24f, 8, 2}};
    std::vector<PageObject> objects;
    for (const Placed& p : placed) {
        PageObject o = OfType(p.type);
        ASSERT_GT(o.ObjectClassID, 0) << p.type;
        o.SetOrigin(1, p.x);
        o.SetOrigin(2, p.y);
        o.SetLength(1, p.w);
        o.SetLength(2, p.h);
        // Height over width in pixels, not in page fractions, as the page is not square. The first
        // object has 270 / 576, about 0.47.
        o.YRatio = p.h * 900.0f / (p.w * 1200.0f);
        o.TextLines = p.lines;
        o.HorzBlocks = p.blocks;
        o.FrameType = 1;
        o.SetChartNum(1, 1);
        objects.push_back(o);
    }
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    CurrentPageDevice.Kind = pdkScreen;
    CurrentPageDevice.Width = 1200;
    CurrentPageDevice.Height = 900;
    QImage image(1200, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qp(&image);
    PainterDrawContext painter(qp, CapsForSize(1200, 900, 96, 96));
    painter.PreparePainter();
    RecordingDrawContext recorder(CapsForSize(1200, 900, 96, 96));
    // The same objects are drawn twice: the painter makes the picture that is saved, the recorder
    // keeps the calls that the checks read.
    for (DrawContext* dc : std::vector<DrawContext*>{&painter, &recorder}) {
        TableObjectContext context;
        context.Dc = dc;
        // Chart numbers count from 1, so index 0 is only a filler and the object's chart 1 finds
        // the slot at index 1.
        context.Slots = {0, slot};
        context.Page = &page;
        context.Format = page.GetFormat(1).get();
        context.Settings = settings;
        for (const PageObject& o : objects)
            RenderTableObject(context, o);
    }
    const auto texts = recorder.CallsNamed("TextOut");
    EXPECT_GE(texts.size(), 150u);
    for (const Placed& p : placed) {
        int inside = 0;
        for (const DrawCall& t : texts) {
            const double x = t.Points[0].x();
            const double y = t.Points[0].y();
            // Tests the anchor point of the text, not its full extent, with a pixel of slack for
            // rounding. The first frame accepts x from 11 to 589.
            inside += x >= p.x * 1200.0 - 1 && x <= (p.x + p.w) * 1200.0 + 1 &&
                      y >= p.y * 900.0 - 1 && y <= (p.y + p.h) * 900.0 + 1;
        }
        EXPECT_GT(inside, 5) << p.type;
    }
    // The reverse of the check above: there each frame had to hold some texts, here each text has
    // to lie in some frame.
    for (const DrawCall& t : texts) {
        const double x = t.Points[0].x();
        const double y = t.Points[0].y();
        bool inside = false;
        for (const Placed& p : placed)
            inside = inside || (x >= p.x * 1200.0 - 1 && x <= (p.x + p.w) * 1200.0 + 1 &&
                                y >= p.y * 900.0 - 1 && y <= (p.y + p.h) * 900.0 + 1);
        EXPECT_TRUE(inside) << t.Text.toStdString() << " at " << x << "," << y;
    }
    // Painting is finished before the image is saved, so that nothing is still pending on it.
    qp.end();
    EXPECT_TRUE(image.save(QString::fromStdString(folder + "lunation_tables_screen.png")));
}

// The ink box of a recorded text: its extent in the font it was written in,
// placed by its alignment (bottom or top, left, right or centred).
QRect InkBox(const DrawCall& t)
{
    NullDrawContext measure;
    measure.SelectFont(t.State.Font);
    const QSize size = measure.TextExtent(t.Text);
    const QPoint at = t.Points[0];
    int left = at.x();
    // The alignment says which part of the text the anchor marks. A text 40 wide centred at x =
    // 100 starts at 80; aligned right it starts at 60.
    const std::uint32_t h = t.State.TextAlign & kTaHorizontalMask;
    if (h == taCenter)
        left -= size.width() / 2;
    else if (h == taRight)
        left -= size.width();
    // Every vertical alignment other than bottom is treated as top. A text 12 high with its bottom
    // at y = 50 has its top at 38.
    const bool bottom = (t.State.TextAlign & kTaVerticalMask) == taBottom;
    const int top = bottom ? at.y() - size.height() : at.y();
    return QRect(left, top, size.width(), size.height());
}

TEST_F(LunationTablesTest, NarrowObjectsKeepTheirTextsApart)
{
    const int slot = Chart(2024, 4, 1, 12, 0, 0);
    for (int p : {1, 3, 5, 6, 7, 8, 9, 10})
        ReportPointSelection.Select(p, 1, true);
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    struct Placed {
        int type;
        float x, w;
    };
    // Widths of 0.2 to 0.25 of the page are 240 to 300 pixels, about half of what the same kinds
    // get in the test above.
    for (const Placed& p : {Placed{47, 0.01f, 0.25f}, Placed{48, 0.3f, 0.2f},
                            Placed{56, 0.52f, 0.2f}, Placed{71, 0.74f, 0.22f}}) {
        PageObject o = OfType(p.type);
        o.SetOrigin(1, p.x);
        o.SetOrigin(2, 0.01f);
        o.SetLength(1, p.w);
        o.SetLength(2, 0.4f);
        o.YRatio = 0.4f * 900.0f / (p.w * 1200.0f);
        o.TextLines = 10;
        o.HorzBlocks = 1;
        o.FrameType = 1;
        o.SetChartNum(1, 1);
        CurrentPageDevice.Width = 1200;
        CurrentPageDevice.Height = 900;
        // A new recorder for each object, so texts are compared only with others of the same
        // table.
        RecordingDrawContext recorder(CapsForSize(1200, 900, 96, 96));
        TableObjectContext context;
        context.Dc = &recorder;
        context.Slots = {0, slot};
        context.Page = &page;
        context.Format = page.GetFormat(1).get();
        context.Settings = settings;
        RenderTableObject(context, o);
        const auto texts = recorder.CallsNamed("TextOut");
        for (std::size_t i = 0; i < texts.size(); ++i)
            for (std::size_t j = i + 1; j < texts.size(); ++j) {
                // Texts of one row share their anchor height, so only those pairs can collide
                // sideways; comparing other rows would add nothing about columns.
                if (texts[i].Points[0].y() != texts[j].Points[0].y())
                    continue;
                // A pixel of side bearing either side may touch.
                const QRect a = InkBox(texts[i]).adjusted(2, 0, -2, 0);
                // Both boxes lose two pixels at each side, so an overlap of up to four is let
                // through. Boxes covering 100 to 140 and 138 to 180 shrink to 102 to 138 and 140
                // to 178, and pass.
                const QRect b = InkBox(texts[j]).adjusted(2, 0, -2, 0);
                EXPECT_FALSE(a.intersects(b))
                    << p.type << ": \"" << texts[i].Text.toStdString() << "\" " << a.left() << "-"
                    << a.right() << " and \"" << texts[j].Text.toStdString() << "\" " << b.left()
                    << "-" << b.right();
            }
    }
}

} // namespace
} // namespace zn::test
