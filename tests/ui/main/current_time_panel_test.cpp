// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolBar>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "calc/ephemeris/swiss_eph.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/tables/vocabulary.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/process_runner.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/main/current_time_panel_model.h"
#include "ui/main/main_window.h"

// Last: the library's header defines names of its own (OK, ERR).
#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// A fixed present moment and place: 2024 March 10, 21:30 local time, at 50N
// 10E (west negative) in zone UT.
class CurrentTimePanelTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Program state is cleared before the temporary home is made, and TearDown clears it again
        // after the home is gone, so no test hands its settings or folders to the next.
        test::ResetProgramState();
        home = std::make_unique<test::TempHome>();
        // The sign and point names of the string table, as start-up reads them.
        InitVocabulary();
        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 3, 10, 21, 30, 0}));
        // The fixture works on its own copy of the settings, which the tests pass to the panel
        // functions by argument.
        options = CalcOptions();
        options.defaultLatitude = 50;
        // East is negative in these settings: -10 here is the same place as the 10 given to
        // swe_houses_ex below, which counts east as positive.
        options.defaultLongitude = -10;
        options.defaultZoneHours = 0;
        options.defaultZoneAbbrev = "UT   ";
        options.ayanamsa = 1;
        options.geocentric = false;
        options.parallax = false;
    }
    void TearDown() override
    {
        InstallClock(std::make_shared<SystemClock>());
        home.reset();
        test::ResetProgramState();
    }
    // Turns a Julian day in Universal Time into ephemeris time, which the ingress, phase and
    // station functions are given. The tests go back with t - DeltaT(t). Delta T changes so slowly
    // that taking it at either of the two moments makes no difference at a tolerance of a minute.
    static double Jde(double jdUT) { return jdUT + DeltaT(jdUT); }
    std::unique_ptr<test::TempHome> home;
    CalcSettings options;
};

// One step of the panel's counter: the count a tick starts with, the planet count its plan asks
// for (0 none, 1 the Moon, 12 all), and the count it leaves behind.
struct TickCase {
    std::int16_t count;
    int planets;
    std::int16_t next;
};

TEST_F(CurrentTimePanelTest, TheTickCountDrivesTheMoonAndTheFullUpdate)
{
    PanelTickState active;
    active.mainWindowActive = true;
    active.birthdaysDone = true;
    // At the timer's interval of two seconds, 30 counts are a minute and 150 are five minutes. So
    // the Moon is renewed at 30 and 60, and everything at 0, 150 and 300. After 29999 the count
    // returns to 151, which keeps it within 16 bits and does not repeat the start at 0.
    for (const TickCase& c :
         {TickCase{0, 12, 1}, TickCase{1, 0, 2}, TickCase{30, 1, 31}, TickCase{60, 1, 61},
          TickCase{150, 12, 151}, TickCase{300, 12, 301}, TickCase{29999, 0, 151}}) {
        EXPECT_EQ(PlanPanelTick(c.count, active).planetCount, c.planets) << c.count;
        EXPECT_EQ(NextPanelTickCount(c.count), c.next) << c.count;
    }
    // Inactive or busy: the tick only counts.
    PanelTickState inactive = active;
    inactive.mainWindowActive = false;
    PanelTickState busy = active;
    busy.calcRunBusy = true;
    for (const PanelTickState& state : {inactive, busy}) {
        // Count 150 asks for all planets when the window is active, so the 0 below comes from the
        // state and not from the count.
        const PanelTickPlan plan = PlanPanelTick(150, state);
        EXPECT_FALSE(plan.work);
        EXPECT_EQ(plan.planetCount, 0);
    }
    // The automatic news check runs at count 30 once; birthdays on even counts.
    PanelTickState news = active;
    news.lumoraAutoCheck = true;
    news.birthdaysDone = false;
    EXPECT_TRUE(PlanPanelTick(30, news).lumoraCheck);
    EXPECT_FALSE(PlanPanelTick(31, news).lumoraCheck);
    // The plan only reads this flag. Setting it by hand stands for a check that has already run,
    // and the same count of 30 then asks for none.
    news.lumoraChecked = true;
    EXPECT_FALSE(PlanPanelTick(30, news).lumoraCheck);
    EXPECT_TRUE(PlanPanelTick(2, news).birthdays);
    EXPECT_FALSE(PlanPanelTick(3, news).birthdays);
    // Zero is even too, but the first tick leaves the birthdays out.
    EXPECT_FALSE(PlanPanelTick(0, news).birthdays);
}

TEST_F(CurrentTimePanelTest, TheTimeBoxShowsTheComputersOffsetOnlyWhenItDiffers)
{
    EXPECT_EQ(PanelTimeText(21, 30, 0, 0), FormatTimeText(21, 30, 0));
    // When the last two arguments differ, the third is added as zone text after two blanks. When
    // they are equal, the time stands alone.
    EXPECT_EQ(PanelTimeText(21, 30, -1, 0), FormatTimeText(21, 30, 0) + "  " + ZoneHoursText(-1));
}

TEST_F(CurrentTimePanelTest, AscendantAndMCAgreeWithTheLibrarysHouses)
{
    DateTimeRecord now;
    now.year = 2024;
    now.month = 3;
    now.day = 10;
    now.hour = 21;
    now.minute = 30;
    const PanelAngleTexts angles = PanelAngles(now, options);
    // The library fills cusps from index 1, so twelve houses need 13 places. In ascmc, index 0 is
    // the Ascendant and index 1 the MC.
    double cusps[13] = {}, ascmc[10] = {};
    // The zone is 0 hours, so the local time of 21:30 is also Universal Time, written as 21.5
    // hours.
    const double ut = swe_julday(2024, 3, 10, 21.5, SE_GREG_CAL);
    ASSERT_GE(swe_houses_ex(ut, 0, 50, 10, 'P', cusps, ascmc), 0);
    // The remainder folds the difference into -180 to 180 degrees. Longitudes of 359.99 and 0.01
    // thus differ by 0.02 and not by 359.98.
    EXPECT_NEAR(std::remainder(angles.ascendantLongitude - ascmc[0], 360), 0, 0.02);
    EXPECT_NEAR(std::remainder(angles.mcLongitude - ascmc[1], 360), 0, 0.02);
    EXPECT_EQ(angles.ascendant, "Asc " + PanelDegreeText(angles.ascendantLongitude));
    // Searching backwards from position 0 can only match at the very start, so this tests for a
    // prefix. The tool tip tests below use the same form.
    EXPECT_EQ(angles.mc.rfind("MC ", 0), 0u);
}

// The Sun in Pisces and the Moon: the last and the next ingress at the
// library's own crossings, within a minute.
TEST_F(CurrentTimePanelTest, IngressesAgreeWithTheLibrarysCrossings)
{
    char serr[256] = {};
    const double ut = swe_julday(2024, 3, 10, 21.5, SE_GREG_CAL);
    double x[6] = {};
    ASSERT_GE(swe_calc_ut(ut, SE_SUN, SEFLG_SWIEPH, x, serr), 0);
    const double sun = x[0];
    ASSERT_GT(sun, 330.0) << "the Sun is in Pisces";
    const PanelEventTimes sunTimes = PanelIngressTimes(3, sun, Jde(ut), options);
    // The library finds the first crossing after the given start. The Sun needs about 30 days for
    // a sign, so a start 40 days back lies before its entry into Pisces at 330 degrees and finds
    // this year's crossing.
    const double entered = swe_solcross_ut(330, ut - 40, 0, serr);
    const double enters = swe_solcross_ut(0, ut, 0, serr);
    const double minute = 1.0 / 1440;
    // The panel's times are in ephemeris time and the library's crossings in Universal Time, so
    // Delta T is taken off before they are compared.
    EXPECT_NEAR(sunTimes.last - DeltaT(sunTimes.last), entered, minute);
    EXPECT_NEAR(sunTimes.next - DeltaT(sunTimes.next), enters, minute);
    const std::string tip = PanelIngressTip(3, sun, Jde(ut), options, {});
    EXPECT_EQ(tip.rfind("Entered Pisces -", 0), 0u) << tip;
    EXPECT_NE(tip.find("\r\nEnters Aries +"), std::string::npos) << tip;
    EXPECT_NE(tip.find("(UT)"), std::string::npos) << tip;

    ASSERT_GE(swe_calc_ut(ut, SE_MOON, SEFLG_SWIEPH, x, serr), 0);
    const double moon = x[0];
    // The start of the Moon's present sign: a longitude of 47 gives 30.
    const double start = std::floor(moon / 30) * 30;
    const PanelEventTimes moonTimes = PanelIngressTimes(1, moon, Jde(ut), options);
    // The Moon crosses a sign in less than three days, so a search from three days back meets its
    // entry into the present sign.
    EXPECT_NEAR(moonTimes.last - DeltaT(moonTimes.last), swe_mooncross_ut(start, ut - 3, 0, serr),
                minute);
    EXPECT_NEAR(moonTimes.next - DeltaT(moonTimes.next),
                swe_mooncross_ut(std::fmod(start + 30, 360), ut, 0, serr), minute);
}

TEST_F(CurrentTimePanelTest, PhaseLinesNameTheNearestNewAndFullMoons)
{
    // 2024 March 10 was a New Moon (09:00 UT); the next Full Moon on March 25.
    const double ut = swe_julday(2024, 3, 10, 21.5, SE_GREG_CAL);
    const std::string tip = PanelPhaseTip(Jde(ut), options, {});
    // From 09:00 to 21:30 is twelve and a half hours, and the text gives the whole hours only.
    EXPECT_EQ(tip.rfind("New Moon -12h", 0), 0u) << tip;
    EXPECT_NE(tip.find("\r\nFull Moon +14 days"), std::string::npos) << tip;
    // Only the second line is searched for the date, because the New Moon in the first line falls
    // in March as well.
    const std::string full = tip.substr(tip.find("\r\n"));
    EXPECT_NE(full.find("Mar"), std::string::npos) << tip;
    EXPECT_NE(full.find("25"), std::string::npos) << tip;
}

// The eclipses around the moment: the Moon's of 2023 October 28 before it
// and of 2024 March 25 after it, at the times the library's own eclipse
// search gives, to the minute.
TEST_F(CurrentTimePanelTest, EclipseLinesNameTheNearestEclipses)
{
    const double ut = swe_julday(2024, 3, 10, 21.5, SE_GREG_CAL);
    // Unlike the phase and station tips, this one is given the moment in Universal Time, without
    // Delta T.
    const std::string tip = PanelEclipseTip(ut, options, {});
    const auto split = tip.find("\r\n");
    ASSERT_NE(split, std::string::npos) << tip;
    const std::string last = tip.substr(0, split), next = tip.substr(split + 2);
    EXPECT_NE(last.find("Lunar"), std::string::npos) << tip;
    EXPECT_NE(next.find("Lunar"), std::string::npos) << tip;
    char serr[256] = {};
    double before[10] = {}, after[10] = {};
    // The argument before serr sets the direction of the search: 1 goes back from the moment, 0
    // goes forward. The first value returned is the time of greatest eclipse.
    ASSERT_GE(swe_lun_eclipse_when(ut, SEFLG_SWIEPH, 0, before, 1, serr), 0);
    ASSERT_GE(swe_lun_eclipse_when(ut, SEFLG_SWIEPH, 0, after, 0, serr), 0);
    // The catalogue keeps the minute of greatest eclipse: the library's
    // moment to the nearest minute.
    const double minute = std::round(after[0] * 1440) / 1440 + 0.2 / 86400;
    const std::string when = PanelEventEnding(minute, true, options, {});
    // Compares the end of the line with the date and time text, whatever eclipse name and day
    // count stand before it.
    EXPECT_EQ(next.substr(next.size() - when.size()), when) << next;
    EXPECT_NE(next.find(" +14 days"), std::string::npos) << next;
    EXPECT_NE(last.find(" -"), std::string::npos) << last;
    const std::string then =
        PanelEventEnding(std::round(before[0] * 1440) / 1440 + 0.2 / 86400, true, options, {});
    EXPECT_EQ(last.substr(last.size() - then.size()), then) << last;
}

// A stationary planet (speed exactly 0) reads as retrograde before: its last
// turn "Retro", its next "Direct"; a direct one the other way round.
TEST_F(CurrentTimePanelTest, StationLinesFollowTheDirectionOfMotion)
{
    const double jde = Jde(swe_julday(2024, 3, 10, 21.5, SE_GREG_CAL));
    const std::string still = PanelStationTip(9, 0.0, jde, options, {});
    EXPECT_EQ(still.rfind("Went Retro -", 0), 0u) << still;
    EXPECT_NE(still.find("\r\nGoes Direct +"), std::string::npos) << still;
    const std::string direct = PanelStationTip(9, 0.1, jde, options, {});
    EXPECT_EQ(direct.rfind("Went Direct -", 0), 0u) << direct;
    // Without a station file there is no line, and no message.
    const std::string saved = FolderPaths[fpProgram];
    const std::string empty = home->Path() + "empty/";
    std::filesystem::create_directories(empty);
    FolderPaths[fpProgram] = empty;
    EXPECT_EQ(PanelStationTip(9, 0.1, jde, options, {}), "");
    // The folder table belongs to the whole program, so the real folder is put back once the
    // missing file has been tried.
    FolderPaths[fpProgram] = saved;
}

TEST_F(CurrentTimePanelTest, TheMoonUpdateRenewsTheMoonAloneAndTheFullOneEveryPlanet)
{
    DateTimeRecord now;
    now.year = 2024;
    now.month = 3;
    now.day = 10;
    now.hour = 21;
    now.minute = 30;
    const PanelSky moon = ComputePanelSky(now, 1, options, {});
    ASSERT_EQ(moon.planets.size(), 1u);
    EXPECT_EQ(moon.planets[0].point, 1);
    EXPECT_TRUE(moon.phaseTip.empty());
    const PanelSky full = ComputePanelSky(now, 12, options, {});
    // The 12 asked for is the highest point number, not the number of boxes: points 2 and 4 have
    // none, which leaves ten.
    ASSERT_EQ(full.planets.size(), 10u);
    std::vector<int> points;
    for (const PanelPlanetBox& box : full.planets)
        points.push_back(box.point);
    EXPECT_EQ(points, (std::vector<int>{1, 3, 5, 6, 7, 8, 9, 10, 11, 12}));
    EXPECT_FALSE(full.phaseTip.empty());
    for (const PanelPlanetBox& box : full.planets) {
        // Retrograde means a speed strictly below 0, so a planet standing still does not count as
        // retrograde in its box.
        EXPECT_EQ(box.retrograde, box.speed < 0) << box.point;
        EXPECT_NE(box.tipTitle.find(" in "), std::string::npos) << box.tipTitle;
    }
    EXPECT_EQ(full.planets[1].tipTitle, "The Sun in Pisces");
}

// The window: a tick fills every box, the pictures carry their tool tips, and
// an inactive window's tick only counts.
TEST_F(CurrentTimePanelTest, ATickOfTheMainWindowFillsThePanel)
{
    for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
        std::filesystem::create_directories(FolderPaths[folder]);
    // The recorder is in place before the window is built, so messages from its construction are
    // caught as well.
    ScopedRecordingMessages messages;
    MainMenu main;
    EXPECT_EQ(main.Timer1->interval(), 2000);
    // The window is not shown yet, so no activation event sets this flag. The handler is then
    // called directly, without waiting for the timer, and the count of 0 makes it a full update.
    main.MainWindowActive = true;
    PanelTickCount = 0;
    main.Timer1_Timer();
    EXPECT_EQ(PanelTickCount, 1);
    EXPECT_TRUE(main.PanelNow[3]->text().startsWith("Asc "))
        << main.PanelNow[3]->text().toStdString();
    EXPECT_TRUE(main.PanelNow[4]->text().startsWith("MC "));
    EXPECT_TRUE(main.PanelNow[1]->text().contains("2024"));
    EXPECT_FALSE(main.PanelNow[2]->text().isEmpty());
    for (int point : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12}) {
        ASSERT_NE(main.PanelPlanet(point), nullptr) << point;
        EXPECT_FALSE(main.PanelPlanet(point)->text().isEmpty()) << point;
        EXPECT_FALSE(main.PanelPlanet(point)->toolTip().isEmpty()) << point;
    }
    EXPECT_TRUE(main.findChild<QLabel*>("picPhases")->toolTip().contains("Nearest Lunar Phases"));
    EXPECT_TRUE(main.PanelPlanet(3)->toolTip().contains("Enters Aries"));
    EXPECT_TRUE(messages->shown.empty());

    // The Moon's box is emptied and the count set to 150, where an active window would fill every
    // box again. A box that stays empty therefore proves that no work was done.
    main.PanelPlanet(1)->clear();
    main.MainWindowActive = false;
    PanelTickCount = 150;
    main.Timer1_Timer();
    EXPECT_EQ(PanelTickCount, 151);
    EXPECT_TRUE(main.PanelPlanet(1)->text().isEmpty()) << "an inactive tick only counts";

    main.PanelPlanet_DblClick(5);
    // A double click sets the count to 150, so the next tick of an active window is a full update.
    EXPECT_EQ(PanelTickCount, 150);

    main.resize(1100, 760);
    main.show();
    // Showing and layout are done through events, which have to run before the toolbars are
    // grabbed as pictures.
    QApplication::processEvents();
    const QImage bar = main.Toolbar3->grab().toImage();
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    bar.save(QString(ZN_ARTIFACTS_DIR) + "current_time_panel.png");
    main.Toolbar2->grab().toImage().save(QString(ZN_ARTIFACTS_DIR) + "current_time_boxes.png");
    EXPECT_FALSE(bar.isNull());
}

// The date and time boxes start the desktop's date settings when there are
// some; the angle boxes answer nothing. A click that changes what the panel
// rests on asks for a full update.
TEST_F(CurrentTimePanelTest, TheDateBoxOpensTheDesktopsDateSettings)
{
    for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
        std::filesystem::create_directories(FolderPaths[folder]);
    ScopedRecordingMessages messages;
    // The recorder takes the place of the real process runner and keeps the program and arguments
    // it was asked to start.
    ScopedRecordingProcessRunner runner;
    const std::string bin = home->Path() + "bin/";
    std::filesystem::create_directories(bin);
    const std::string settings = bin + "gnome-control-center";
    std::ofstream(settings) << "#!/bin/sh\n";
    std::filesystem::permissions(settings, std::filesystem::perms::owner_all);
    // The old path is copied into a string, because the pointer from getenv need not stay valid
    // after setenv.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", bin.c_str(), 1);
    MainMenu main;
    // 5 is neither 0 nor a full-update count, so it shows whether a click has touched the counter:
    // the Ascendant box leaves it at 5, the date box sets it to 150.
    PanelTickCount = 5;
    main.PanelNow_Click(3);
    EXPECT_EQ(PanelTickCount, 5) << "the Ascendant box does nothing";
    main.PanelNow_Click(1);
    // The path is restored before the first ASSERT, because a failed ASSERT leaves the test at
    // once.
    setenv("PATH", path.c_str(), 1);
    ASSERT_EQ(runner->started.size(), 1u);
    EXPECT_EQ(runner->started[0].program, settings);
    EXPECT_EQ(runner->started[0].arguments, (std::vector<std::string>{"datetime"}));
    EXPECT_EQ(PanelTickCount, 150);
    EXPECT_TRUE(messages->shown.empty());
}

// Another window of the program taking the focus stops the panel; the main
// window's return runs a tick at once.
TEST_F(CurrentTimePanelTest, AnotherWindowOfTheProgramStopsThePanel)
{
    for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
        std::filesystem::create_directories(FolderPaths[folder]);
    ScopedRecordingMessages messages;
    FirstActivationDone = true;
    MainMenu main;
    main.show();
    main.activateWindow();
    QApplication::processEvents();
    // Some platforms, such as those without a window manager, never make a window active. The rest
    // of the test rests on activation, so it is skipped there.
    if (!main.isActiveWindow())
        GTEST_SKIP() << "the platform does not activate windows";
    EXPECT_TRUE(main.MainWindowActive);
    QWidget other;
    other.show();
    other.activateWindow();
    QApplication::processEvents();
    EXPECT_FALSE(main.MainWindowActive);
    // The count is taken after the other window has the focus, so the single step expected below
    // belongs to the main window's return.
    const std::int16_t count = PanelTickCount;
    main.activateWindow();
    QApplication::processEvents();
    EXPECT_TRUE(main.MainWindowActive);
    EXPECT_EQ(PanelTickCount, count + 1) << "the activation runs one tick";
}

} // namespace
} // namespace zn
