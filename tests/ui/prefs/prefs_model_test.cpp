// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/prefs_model.h"
#include "ui/prefs/task_file_header.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>

#include "calc/directions/primary_directions_class.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "core/tables/planet_order.h"
#include "core/tables/vocabulary.h"
#include "core/time/date_input.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "data/places/place_lists.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// The keys of a settings file as "section/key" (lower case, as the profile
// layer compares them).
std::set<std::string> KeysOf(const std::string& file)
{
    // The path is kept as given and a file that cannot be opened yields an empty set, since the
    // first read already fails.
    std::set<std::string> keys;
    std::ifstream in(file);
    std::string line, section;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.size() > 1 && line.front() == '[') {
            // The length is the position of the bracket less one: in "[Zenthra]" it stands at 8,
            // so seven characters are taken. The name holds for the lines below it until the next
            // heading.
            section = line.substr(1, line.find(']') - 1);
            continue;
        }
        const size_t eq = line.find('=');
        // A line without an equals sign holds no key, which covers blank lines.
        if (eq == std::string::npos)
            continue;
        // Only the name goes in, not the value, so "DefCentury=1900" under [Zenthra] gives
        // "zenthra/defcentury", and a key written with an empty value still counts as present.
        std::string key = section + "/" + line.substr(0, eq);
        // tolower is undefined for negative values, so each char goes through unsigned char before
        // the call.
        for (char& c : key)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        keys.insert(key);
    }
    return keys;
}

// Stand-ins for the atlas and the ephemeris: every call recorded, the
// answers scripted.
struct ScriptedServices {
    // The lambdas read this and version when they are called, not when Make runs, so a test can
    // change the answer for a model it has already opened.
    bool initResult = true;
    int version = 52;
    std::vector<std::string> calls;
    PrefsServices Make()
    {
        // The lambdas that record or read a member capture this, so the struct has to stay in
        // place and outlive each model built from it. The fixture holds it as a member for that
        // reason.
        PrefsServices s;
        s.initAtlas = [this](bool builtIn) {
            calls.push_back(builtIn ? "init built-in" : "init standalone");
            return initResult;
        };
        s.atlasTimeTablesExist = [] { return true; };
        s.atlasPathSet = [] { return true; };
        s.atlasVersion = [this] { return version; };
        s.atlasRevision = [] { return std::string("20240101"); };
        s.rebuildCountryIndex = [this] { calls.push_back("rebuild"); };
        s.reloadRays = [this] { calls.push_back("rays"); };
        // The flag passed in is dropped; only the fact of the call is recorded.
        s.updateTeacherMenu = [this](bool) { calls.push_back("teacher"); };
        s.bakerRaysAvailable = [] { return true; };
        return s;
    }
};

// Gives each test a temporary home, a settings file path inside it, and the vocabulary, glyphs,
// fonts and primary directions loaded. Much of this is global program state, so it is reset both
// before and after a test; otherwise one test's ProgramSettings or PlaceLists would reach the
// next.
class PrefsModelTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        // The home is created before the settings folder is made and the file path is built from
        // FolderPaths.
        home.emplace();
        fs::create_directories(FolderPaths[fpSettings]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        LoadSettings(MainSettingsFile);
        InitVocabulary();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        PrimaryDirections = std::make_unique<PrimaryDirectionsClass>();
        messages->Clear(); // the glyph set's note of the missing user glyph file
    }
    void TearDown() override
    {
        // The globals that SetUp filled are let go first, then the home, and the general reset
        // comes last.
        PrimaryDirections.reset();
        MainSettingsFile.clear();
        home.reset();
        test::ResetProgramState();
    }
    // A model over fresh settings of the file, as an opening sees them.
    PrefsModel Opened()
    {
        // Load takes ProgramSettings as they stand in memory; the file is not read again here.
        // Tests can therefore assign settings directly, call this, and see them in the controls. A
        // test that wants the file's values has to call Reload first.
        PrefsModel model(services.Make());
        model.Load();
        return model;
    }
    void Reload() { LoadSettings(MainSettingsFile); }

    // Optional, so that the home's lifetime follows SetUp and TearDown and not the construction of
    // the fixture.
    std::optional<test::TempHome> home;
    ScriptedServices services;
    ScopedRecordingMessages messages;
};

// Needs no fixture: choosing tabs works on a model with no services set and without Load. Tab and
// frame are separate numbers joined by TabFrameMap, as tag "9" shows by landing on tab 9 but frame
// 8.
TEST(PrefsFrame, TagsSelectTabsAndFrames)
{
    PrefsModel model{PrefsServices{}};
    struct Case {
        const char* tag;
        int tab;
        int frame;
    };
    // Each case starts from tab 3; a tag that names no tab keeps it.
    const Case cases[] = {{"9", 9, 8},  {"10", 10, 9}, {"4", 4, 13}, {"5", 5, 4},  {"", 0, 0},
                          {"17", 3, 3}, {"-1", 3, 3},  {"x", 3, 3},  {"2.5", 3, 3}};
    for (const Case& c : cases) {
        // Starting from 3 tells a kept tab apart from one set to 0, which is what the empty tag
        // gives.
        model.SelectTab(3);
        model.SelectTag(c.tag);
        EXPECT_EQ(model.tab(), c.tab) << c.tag;
        EXPECT_EQ(model.Frame(), c.frame) << c.tag;
    }
    EXPECT_STREQ(kPrefsFrameCaptions[static_cast<size_t>(TabFrameMap[9])],
                 "Interpretation Reports");
    // 16 is the last tab, so the next step wraps round to 0. This agrees with tag "17" being
    // turned down above.
    model.SelectTab(16);
    model.NextTab();
    EXPECT_EQ(model.tab(), 0);
    model.NextTab();
    EXPECT_EQ(model.tab(), 1);
}

// Every value the tabs edit comes back unchanged through the controls and
// OK; a value changed elsewhere after an opening is not put back by a later
// OK.
TEST_F(PrefsModelTest, EveryKeyRoundTripsThroughTheTabs)
{
    // A reference to the global itself, so each assignment below is at once what the next opening
    // reads.
    ProgramSettingsData& s = ProgramSettings;
    s.TrueNode = false;
    s.TrueBlackMoon = true;
    s.DayPartOnly = true;
    s.Geocentric = true;
    s.Parallax = true;
    s.VulcanCalc = 2;
    s.MCAlwaysAbove = false;
    s.VoidOfCourseType = 2;
    s.HouseSystem = 2;
    s.HouseSystemSid = 32;
    s.OverrideHouses = true;
    s.BaseMPHouse = 1;
    s.AlwaysShowAsc = true;
    s.AlwaysShowMC = true;
    s.Ayanamsa = 5;
    s.SidAyanamsa = 5;
    s.OverrideZodiac = true;
    s.VedicWarnTropical = false;
    s.ProgDay = 1;
    s.ProgAngles = 4;
    s.PrimRateMethod = 4;
    s.PrimRateConverse = 2;
    s.UserProgRate = 0.5;
    s.UserDirRate = 1.25;
    s.RelocateLatOnly = true;
    s.DefCentury = 1950;
    s.CalendarUseDefault = true;
    s.CalendarYearRange0 = -500;
    s.CalendarYearRange1 = 1700;
    s.CalendarShowOverride = false;
    s.StationMethod = 3;
    // Shown in two controls: 2 whole days, and the half day as 0.5 * 24 = 12 hours. OK has to join
    // them to 2.5 again.
    s.StationTimeOrbDays = 2.5;
    s.StationAngleOrbDegs = 0.5;
    s.StationMinAbsDailyRate = 0.25;
    // The control holds whole percent, so 0.07 opens as 7 and is divided by 100 on the way back.
    s.StationRatioOfAvgSpeed = 0.07;
    s.ShowInWheels = false;
    s.EclipsePhaseTimes = false;
    // This flag and the next share one control; with both on it stands at 2, and OK has to split
    // that into two flags again.
    s.ParansAsLST = true;
    s.ParansLSTAsTime = true;
    s.NowButtonGiveSecs = true;
    s.Sound = false;
    s.AllowOwnTreeMPs = true;
    s.TreeMPOrderUseSign = true;
    s.Rounding = true;
    s.IsTeacher = true;
    // The gaps are deliberate: an empty text must keep its place, so that "c" stays third and "f"
    // sixth.
    s.Compliments = {"a", "", "c", "", "", "f"};
    s.DoCompliments = false;
    s.RTFOn = false;
    s.WordProcessor = "/usr/bin/Writer";
    s.UseDefaultWP = false;
    s.AutoSave = true;
    s.ConversionStatus = 2;
    s.AutoTimezone = false;
    s.ViewMenu[6] = "/pages/Tri9.pag";
    // A copy is needed because OK writes into the object that s refers to; comparing with s
    // afterwards would compare the settings with themselves.
    const ProgramSettingsData before = s;

    PrefsModel model = Opened();
    // The control holds a list index, not the stored code: house system 2 opens as entry 1, and OK
    // must turn it back into 2.
    EXPECT_EQ(model.houses.tropical, 1);
    EXPECT_EQ(model.stations.days, 2);
    EXPECT_EQ(model.stations.hours, 12);
    EXPECT_EQ(model.stations.ratio, 7);
    EXPECT_EQ(model.misc.paran, 2);
    model.Ok();

    const ProgramSettingsData& a = ProgramSettings;
    EXPECT_EQ(a.TrueNode, before.TrueNode);
    EXPECT_EQ(a.TrueBlackMoon, before.TrueBlackMoon);
    EXPECT_EQ(a.DayPartOnly, before.DayPartOnly);
    EXPECT_EQ(a.Geocentric, before.Geocentric);
    EXPECT_EQ(a.Parallax, before.Parallax);
    EXPECT_EQ(a.VulcanCalc, before.VulcanCalc);
    EXPECT_EQ(a.MCAlwaysAbove, before.MCAlwaysAbove);
    EXPECT_EQ(a.VoidOfCourseType, before.VoidOfCourseType);
    EXPECT_EQ(a.HouseSystem, before.HouseSystem);
    EXPECT_EQ(a.HouseSystemSid, before.HouseSystemSid);
    EXPECT_EQ(a.OverrideHouses, before.OverrideHouses);
    EXPECT_EQ(a.BaseMPHouse, before.BaseMPHouse);
    EXPECT_EQ(a.AlwaysShowAsc, before.AlwaysShowAsc);
    EXPECT_EQ(a.AlwaysShowMC, before.AlwaysShowMC);
    EXPECT_EQ(a.Ayanamsa, before.Ayanamsa);
    EXPECT_EQ(a.SidAyanamsa, before.SidAyanamsa);
    EXPECT_EQ(a.OverrideZodiac, before.OverrideZodiac);
    EXPECT_EQ(a.VedicWarnTropical, before.VedicWarnTropical);
    EXPECT_EQ(a.ProgDay, before.ProgDay);
    EXPECT_EQ(a.ProgAngles, before.ProgAngles);
    EXPECT_EQ(a.PrimRateMethod, before.PrimRateMethod);
    EXPECT_EQ(a.PrimRateConverse, before.PrimRateConverse);
    EXPECT_DOUBLE_EQ(a.UserProgRate, before.UserProgRate);
    // This rate is edited as an angle text, which carries whole seconds, so one arc second of
    // difference is allowed. The rate above is a plain number and must come back exact.
    EXPECT_NEAR(a.UserDirRate, before.UserDirRate, 1 / 3600.0);
    EXPECT_EQ(a.RelocateLatOnly, before.RelocateLatOnly);
    EXPECT_EQ(a.DefCentury, before.DefCentury);
    EXPECT_EQ(a.CalendarUseDefault, before.CalendarUseDefault);
    EXPECT_EQ(a.CalendarYearRange0, before.CalendarYearRange0);
    EXPECT_EQ(a.CalendarYearRange1, before.CalendarYearRange1);
    EXPECT_EQ(a.CalendarShowOverride, before.CalendarShowOverride);
    EXPECT_EQ(a.StationMethod, before.StationMethod);
    EXPECT_DOUBLE_EQ(a.StationTimeOrbDays, before.StationTimeOrbDays);
    // The station angles get a wider tolerance of one arc minute, as does the daily rate below.
    EXPECT_NEAR(a.StationAngleOrbDegs, before.StationAngleOrbDegs, 1 / 60.0);
    EXPECT_NEAR(a.StationMinAbsDailyRate, before.StationMinAbsDailyRate, 1 / 60.0);
    EXPECT_DOUBLE_EQ(a.StationRatioOfAvgSpeed, before.StationRatioOfAvgSpeed);
    EXPECT_EQ(a.ShowInWheels, before.ShowInWheels);
    EXPECT_EQ(a.EclipsePhaseTimes, before.EclipsePhaseTimes);
    EXPECT_EQ(a.ParansAsLST, before.ParansAsLST);
    EXPECT_EQ(a.ParansLSTAsTime, before.ParansLSTAsTime);
    EXPECT_EQ(a.NowButtonGiveSecs, before.NowButtonGiveSecs);
    EXPECT_EQ(a.Sound, before.Sound);
    EXPECT_EQ(a.AllowOwnTreeMPs, before.AllowOwnTreeMPs);
    EXPECT_EQ(a.TreeMPOrderUseSign, before.TreeMPOrderUseSign);
    EXPECT_EQ(a.Rounding, before.Rounding);
    EXPECT_EQ(a.IsTeacher, before.IsTeacher);
    EXPECT_EQ(a.Compliments, before.Compliments);
    EXPECT_EQ(a.DoCompliments, before.DoCompliments);
    EXPECT_EQ(a.RTFOn, before.RTFOn);
    EXPECT_EQ(a.WordProcessor, before.WordProcessor); // its case kept
    EXPECT_EQ(a.UseDefaultWP, before.UseDefaultWP);
    EXPECT_EQ(a.AutoSave, before.AutoSave);
    EXPECT_EQ(a.ConversionStatus, before.ConversionStatus);
    EXPECT_EQ(a.AutoTimezone, before.AutoTimezone);
    EXPECT_EQ(a.ViewMenu, before.ViewMenu);
    // OK also hands the rate key and the converse method to the live primary directions object, so
    // setting ProgramSettings alone would not be enough.
    EXPECT_EQ(ProgramPrimaryDirections().PrimaryRateKey(), 4);
    EXPECT_EQ(ProgramPrimaryDirections().ConverseMethod(), 2);

    // The tabs are filled at every opening: a later OK keeps what changed
    // in between.
    PrefsModel second = Opened();
    // The model opened just before still holds false for this setting. Replacing it with a new
    // opening is what makes the OK below keep true.
    ProgramSettings.TrueNode = true;
    second = Opened();
    second.Ok();
    EXPECT_TRUE(ProgramSettings.TrueNode);
}

// Some stored values have no control of their own and open on a substitute. The test fixes which
// substitutes OK writes back, such as base house 2 becoming 10, and which stored codes survive,
// such as ayanamsa 9, which is not among the list's codes.
TEST_F(PrefsModelTest, StoredValuesOpenOnTheirCorrectedControls)
{
    ProgramSettings.BaseMPHouse = 2;
    ProgramSettings.Ayanamsa = 9;
    ProgramSettings.SidAyanamsa = 7;
    ProgramSettings.PrimRateMethod = 5;
    PrefsModel model = Opened();
    EXPECT_EQ(model.houses.baseMP, 10);
    EXPECT_EQ(model.zodiac.zodType, 2);
    // selected is an index into codes, so the stored code is compared through the list and not
    // with the index.
    EXPECT_EQ(model.zodiac.codes[static_cast<size_t>(model.zodiac.selected)], 7);
    EXPECT_EQ(model.progs.primaryRate, 2);
    EXPECT_EQ(model.zodiac.codes,
              (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14, 15, 16, 17, 10}));
    // The user's own zodiac is the last of the 15 entries, index 14, and its code is 10. The codes
    // are not in rising order, so an index cannot be worked out from a code.
    EXPECT_EQ(model.zodiac.userEntry, 14);
    // The expected text is made from the angle plus 0.00001 degree, about 0.04 arc second, which
    // keeps a value a hair under a whole second from reading one second low.
    EXPECT_EQ(model.zodiac.names.back(), "SVP " + ZodiacDegMinSecText(0.00001));

    // Control positions and stored rate methods differ in both directions: stored 5 opened on 2
    // above, and position 4 is stored as 7.
    model.progs.primaryRate = 4;
    model.Ok();
    EXPECT_EQ(ProgramSettings.BaseMPHouse, 10);
    EXPECT_EQ(ProgramSettings.Ayanamsa, 9);
    EXPECT_EQ(ProgramSettings.SidAyanamsa, 7);
    EXPECT_EQ(ProgramSettings.PrimRateMethod, 7);

    // Sidereal with Lahiri stores the ayanamsa in both keys; tropical keeps
    // the list's choice.
    model = Opened();
    // Entry 1 of the list carries code 3, the value both keys hold after OK.
    model.SelectAyanamsa(1);
    model.SetZodType(1);
    EXPECT_FALSE(model.zodiac.svpEnabled);
    model.Ok();
    EXPECT_EQ(ProgramSettings.Ayanamsa, 3);
    EXPECT_EQ(ProgramSettings.SidAyanamsa, 3);
    model = Opened();
    // Going back to tropical stores 1 as the ayanamsa, while the sidereal key stays at 3.
    model.SetZodType(0);
    model.Ok();
    EXPECT_EQ(ProgramSettings.Ayanamsa, 1);
    EXPECT_EQ(ProgramSettings.SidAyanamsa, 3);
}

TEST_F(PrefsModelTest, TypedTextsAreHeldToTheirRules)
{
    PrefsModel model = Opened();
    struct Century {
        const char* typed;
        int first;
        const char* end;
    };
    model.CenturyStep(1934);
    // The order of the cases matters: "abc" is no number and keeps the 2900 left by the case
    // before it. 2950 is held to 2900, so the span ends at 2999, and -5 is raised to 0, which ends
    // at 99.
    for (const Century& c : {Century{"1950", 1950, "2049"}, Century{"2950", 2900, "2999"},
                             Century{"abc", 2900, "2999"}, Century{"-5", 0, "99"}}) {
        model.CenturyChanged(c.typed);
        EXPECT_EQ(model.dates.century, c.first) << c.typed;
        EXPECT_EQ(model.dates.centuryEndText, c.end) << c.typed;
    }
    // Years are held to -9999 through 9999, a fraction is cut and not rounded, and text that is no
    // number becomes 0.
    for (const auto& [typed, shown] : {std::pair{"12000", "9999"}, std::pair{"-12000", "-9999"},
                                       std::pair{"1600.8", "1600"}, std::pair{"x", "0"}}) {
        model.YearLeft(0, typed);
        EXPECT_EQ(model.dates.year0Text, shown) << typed;
    }
    // The orb is limited to 10 degrees and loses its sign: 15 becomes 10, and "-0 30" becomes half
    // a degree. The daily speed below is limited to 5.
    model.StationDegsLeft("15");
    EXPECT_EQ(model.stations.degsText, SignedAngleText(10.00001, false));
    model.StationDegsLeft("-0 30");
    EXPECT_EQ(model.stations.degsText, SignedAngleText(0.50001, false));
    model.StationSpeedLeft("7");
    EXPECT_EQ(model.stations.speedText, SignedAngleText(5.00001, false));
    // The sign is dropped here too: -250 ends at the upper limit of 100, not at 0.
    model.StationRatioLeft("-250");
    EXPECT_EQ(model.stations.ratio, 100);

    ProgramSettings.StationTimeOrbDays = 1.5;
    ProgramSettings.StationRatioOfAvgSpeed = 0.6;
    model = Opened();
    EXPECT_EQ(model.stations.days, 1);
    EXPECT_EQ(model.stations.hours, 12);
    EXPECT_EQ(model.stations.ratio, 60); // held, so OK stores 0.6 again
    model.Ok();
    EXPECT_DOUBLE_EQ(ProgramSettings.StationTimeOrbDays, 1.5);
    EXPECT_DOUBLE_EQ(ProgramSettings.StationRatioOfAvgSpeed, 0.6);

    model.ProgRateLeft("abc");
    EXPECT_EQ(model.progs.progRateText, "0");
    // Entries that break a rule are corrected without a message. SetUp cleared the record, so a
    // message from this test would show here.
    EXPECT_TRUE(messages->shown.empty());
}

// The recent lists: the head typed again changes nothing, a middle entry
// moves first, a new value drops the tenth; the lists reach the file on OK.
TEST_F(PrefsModelTest, RecentListsMoveAndAreWrittenOnOk)
{
    PrefsModel model = Opened();
    // A first opening offers one built-in rate and no blank entries.
    EXPECT_EQ(model.RecentProgTexts(), std::vector<std::string>{"0.002737909"});
    // Counting down leaves the list as 1 to 10, since each new value goes to the front. The
    // built-in rate is pushed out as the eleventh.
    for (int i = 10; i >= 1; --i)
        model.ProgRateLeft(std::to_string(i));
    ASSERT_EQ(model.progs.recentProg.front(), 1);
    const std::vector<double> full = model.progs.recentProg;
    model.ProgRateLeft("1");
    EXPECT_EQ(model.progs.recentProg, full);
    // The moved entry leaves its old place, so the list still has ten values and no duplicate.
    model.ProgRateLeft("5");
    EXPECT_EQ(model.progs.recentProg, (std::vector<double>{5, 1, 2, 3, 4, 6, 7, 8, 9, 10}));
    // 11 goes in front and 10, the oldest, drops off the end, which leaves 9 last.
    model.ProgRateLeft("11");
    EXPECT_EQ(model.progs.recentProg.front(), 11);
    EXPECT_EQ(model.progs.recentProg.back(), 9);
    model.ProgRateLeft("11.0000001");
    EXPECT_EQ(model.progs.recentProg[1], 11); // exact equality only

    // Degrees and minutes: 2 30 is 2 + 30/60 = 2.5, the number expected in the file.
    model.DirRateLeft("2 30");
    // A zodiac position: Pisces begins at 330 degrees, so 5 degrees of it is 335.
    model.UserSVPLeft("5Pi00");
    model.Ok();
    EXPECT_EQ(ReadIniString("Progressions", "UserRate1"), "11.0000001");
    EXPECT_EQ(ReadIniValue("Directions", "UserRate1", 0), 2.5);
    EXPECT_DOUBLE_EQ(ReadIniValue("Zodiac", "UserZodiac1", 0), 335);
    EXPECT_EQ(model.zodiac.names.back(), "SVP " + ZodiacDegMinSecText(335.00001));
}

// Which keys each action writes at once, over a settings file that starts
// empty.
TEST_F(PrefsModelTest, WriteAudit)
{
    // SetUp may have left a file behind, so it is removed and the settings are loaded again with
    // none there. A key found later can then only come from the model.
    fs::remove(MainSettingsFile);
    Reload();
    PrefsModel model = Opened();
    EXPECT_FALSE(fs::exists(MainSettingsFile)); // opening and Cancel write nothing

    model.Ok();
    // An upper bound, not an exact list: a key outside it fails the test, while one that is absent
    // does not. The two keys checked after the loop are the ones that must be there.
    const std::set<std::string> allowed = {
        "zenthra/defcentury",   "zenthra/compliments1",  "zenthra/compliments2",
        "zenthra/compliments3", "zenthra/compliments4",  "zenthra/compliments5",
        "zenthra/compliments6", "zenthra/docompliments", "zenthra/wordprocessor",
        "zenthra/rtfon",        "zenthra/usedefaultwp",  "zenthra/autosave",
        "zenthra/autotimezone", "assistant/autofile"};
    const std::set<std::string> written = KeysOf(MainSettingsFile);
    for (const std::string& key : written)
        EXPECT_TRUE(allowed.count(key)) << key;
    EXPECT_TRUE(written.count("zenthra/defcentury"));
    EXPECT_TRUE(written.count("zenthra/docompliments"));

    // A changed glyph is written once; a second OK leaves it alone.
    model = Opened();
    model.glyphs.which[1] = 2;
    model.misc.email = 1;
    model.Ok();
    EXPECT_EQ(ReadIniString(kMainSection, "UranusGlyph"), "251");
    EXPECT_EQ(ReadIniValue(kMainSection, "ForceWebEmail", 0), -1);
    // Blanking both keys makes a second write visible: if OK wrote unchanged choices again, the
    // values would come back.
    WriteIniString(kMainSection, "UranusGlyph", "");
    WriteIniString(kMainSection, "ForceWebEmail", "");
    model = Opened();
    model.Ok();
    EXPECT_EQ(ReadIniString(kMainSection, "UranusGlyph"), "");
    EXPECT_EQ(ReadIniString(kMainSection, "ForceWebEmail"), "");
    // The glyph set in memory keeps the chosen glyph although its key in the file is now blank.
    EXPECT_EQ(TheGlyphSet->Point(ptUranus), GlyphSet::Code(251));

    // Set as Default writes the five place keys at once.
    fs::remove(MainSettingsFile);
    // Without the file, the exact set compared below can hold only what the button itself writes,
    // with no OK involved.
    PlaceEntry a, b;
    a.placeName = "Adelaide";
    a.country = "Australia";
    b.placeName = "Oslo";
    b.country = "Norway";
    // Oslo lies east of Greenwich, so the minus sign shows that east longitudes are negative here.
    b.longitude = -10.75f;
    PlaceLists[plFavourites] = {a, b};
    model = Opened();
    model.places.selected = 1;
    model.SetDefaultFavourite();
    EXPECT_EQ(KeysOf(MainSettingsFile),
              (std::set<std::string>{"zenthra/place", "zenthra/country", "zenthra/timezone",
                                     "zenthra/longitude", "zenthra/latitude"}));
}

TEST_F(PrefsModelTest, PlacesActAtOnceWithTheScriptedAtlas)
{
    PlaceEntry places[3];
    const char* names[] = {"Adelaide", "Oslo", "Lima"};
    for (int i = 0; i < 3; ++i) {
        places[i].placeName = names[i];
        places[i].country = "X";
    }
    PlaceLists[plFavourites] = {places[0], places[1], places[2]};
    // One blank entry gives ClearRecent something to remove.
    PlaceLists[plRecent] = {PlaceEntry{}};
    DefaultPlace = places[0];
    ProgramSettings.ACSAtlas = true;
    ProgramSettings.ACSEmbedded = true;

    // Set before the opening, because Load already tries to start the atlas. On failure the choice
    // falls to 0 and the information line carries no version, while the stored setting stays on.
    services.initResult = false;
    PrefsModel model = Opened();
    EXPECT_EQ(model.places.atlas, 0);
    EXPECT_EQ(model.places.atlasInfo, "ACS Built-in");
    EXPECT_FALSE(model.places.refreshEnabled);
    EXPECT_TRUE(ProgramSettings.ACSAtlas) << "the program's atlas changes only with OK";

    services.initResult = true;
    // The same model succeeds now, because the script reads initResult at each call. Version 52 is
    // shown as 5.2.
    model.ChooseAtlas(1);
    EXPECT_EQ(model.places.atlasInfo, "ACS Built-in\nVersion: 5.2\nData: 20240101");
    model.ChooseAtlas(0);
    EXPECT_TRUE(model.places.refreshEnabled);
    model.RefreshIndex();
    // The first call disables the refresh, so this one must do nothing, and "rebuild" is recorded
    // once.
    model.RefreshIndex();
    EXPECT_FALSE(model.places.refreshEnabled);
    EXPECT_EQ(std::count(services.calls.begin(), services.calls.end(), "rebuild"), 1);

    // Entry 0 is also the default place. Deleting it is refused with one message, and the list
    // stays whole.
    model.places.selected = 0;
    EXPECT_FALSE(model.DeleteFavourite());
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(PlaceLists[plFavourites].size(), 3u);

    // Lima moves from the third place to the front and becomes the default, and the other two keep
    // their order behind it.
    model.places.selected = 2;
    model.SetDefaultFavourite();
    model.ClearRecent();
    // Cancel: nothing more happens, and what the buttons did stays done.
    EXPECT_EQ(model.places.favourites,
              (std::vector<std::string>{"Lima, X", "Adelaide, X", "Oslo, X"}));
    EXPECT_EQ(model.places.defaultPlace, "Lima, X");
    EXPECT_EQ(ReadIniString(kMainSection, "Place"), "Lima");
    EXPECT_TRUE(PlaceLists[plRecent].empty());
    // Entry 1 is now Adelaide. It was refused while it was the default and can be deleted now.
    model.places.selected = 1;
    EXPECT_TRUE(model.DeleteFavourite());
    EXPECT_EQ(model.places.favourites, (std::vector<std::string>{"Lima, X", "Oslo, X"}));
}

// The real library decides: a folder with its files is kept and written;
// an empty folder is refused and charts go on calculating from the folder
// they had.
TEST_F(PrefsModelTest, SwissEphemerisFolderIsKeptOnlyWhenItWorks)
{
    const std::string files = "/usr/share/libswe/ephe/";
    if (!fs::exists(files + "sepl_18.se1"))
        GTEST_SKIP() << "no ephemeris files";
    // The real services take the place of the scripted ones, so this test depends on files
    // installed on the machine and is skipped where they are absent.
    PrefsServices real = DefaultPrefsServices();
    PrefsModel model(real);
    model.Load();
    EXPECT_TRUE(model.ChooseSwissEphFolder(files));
    EXPECT_EQ(FolderPaths[fpSwissEph], files);
    EXPECT_EQ(ReadSetting(kSwissEphemPathKey), files);
    // The stored path ends in a slash, while the text shown to the user does not.
    EXPECT_EQ(model.misc.swissEphFolder, "/usr/share/libswe/ephe");

    // The key is blanked so that a refused folder written by mistake would show.
    WriteIniString(kMainSection, "SwissEphemPath", "");
    const std::string empty = test::MakeTempFolder("ephe");
    EXPECT_FALSE(model.ChooseSwissEphFolder(empty));
    EXPECT_EQ(ReadSetting(kSwissEphemPathKey), "");
    EXPECT_EQ(FolderPaths[fpSwissEph], files);
    // The library's own path is checked apart from FolderPaths, since trying the empty folder
    // could change one without the other.
    EXPECT_EQ(WithTrailingSlash(CurrentSwissEphPath()), files);
    PointRecord sun{};
    std::string error;
    EXPECT_NE(SwissEphCalc(2451545.0, kSweSun, kSweFlagsSpeed, sun, error), kSweError);
    // The text matters as well as the return code, because the library can fall back to its
    // built-in model when files are missing and report it only here.
    EXPECT_EQ(error, "");
}

// A task file header built by hand: title in bytes 0..79, description in
// 80..334, the rest of the 596 bytes the task list's own.
TEST_F(PrefsModelTest, AutoRunShowsTheHeaderAndClears)
{
    std::string bytes(596, '\0');
    // The counts equal the text lengths, 13 here and 21 below, so the string stays 596 bytes long
    // and the zeros after each text end it.
    bytes.replace(0, 13, "Morning tasks");
    // B0 is the degree sign in a single-byte Western code page; the description is expected with
    // the same sign in UTF-8.
    bytes.replace(80, 21, "Transits of the day \xB0");
    FolderPaths[fpTasks] = test::MakeTempFolder("tasks");
    test::WriteFileBytes(FolderPaths[fpTasks] + "morning.tsk", bytes);
    WriteSetting(kAutoRunTaskFileKey, "morning.tsk");

    PrefsModel model = Opened();
    EXPECT_EQ(model.autoRun.fileName, "morning.tsk");
    EXPECT_EQ(model.autoRun.description, "Morning tasks\nTransits of the day \u00B0");
    EXPECT_EQ(ReadSetting(kLastTaskFileKey), "");

    ASSERT_FALSE(ReadTaskFileHeader(FolderPaths[fpTasks] + "missing.tsk"));
    // 300 bytes end inside the description, which runs to byte 334, so the header counts as
    // unreadable and not as a shortened text.
    test::WriteFileBytes(FolderPaths[fpTasks] + "short.tsk", bytes.substr(0, 300));
    EXPECT_FALSE(ReadTaskFileHeader(FolderPaths[fpTasks] + "short.tsk"));

    // The setting still names the file after it is gone. The opening shows nothing selected, and
    // only the OK after it clears the key.
    fs::remove(FolderPaths[fpTasks] + "morning.tsk");
    model = Opened();
    EXPECT_EQ(model.autoRun.description, "None selected");
    model.Ok();
    EXPECT_EQ(ReadSetting(kAutoRunTaskFileKey), "");
}

TEST_F(PrefsModelTest, ViewMenuLinesAndReset)
{
    PrefsModel model = Opened();
    // Three pages are set on the same line, and only the last one counts.
    for (int i = 0; i < 3; ++i)
        model.SetViewPage(6, "/p/tri" + std::to_string(i) + ".pag");
    EXPECT_EQ(model.ViewMenuLine(6), "TriWheel\ttri2.pag");
    // An empty path is ignored, so the line keeps its page.
    model.SetViewPage(6, "");
    EXPECT_EQ(model.ViewMenuLine(6), "TriWheel\ttri2.pag");
    model.ResetViewMenu();
    const char* names[] = {"uni.pag", "whlgrid.pag", "uniudp.pag", "grid.pag", "dual.pag",
                           "bi.pag",  "tri.pag",     "quad.pag",   "quin.pag", "syngrid.pag"};
    for (int i = 0; i < 10; ++i) {
        const std::string line = model.ViewMenuLine(i);
        // The text after the tab is the bare file name without its folder, and the text before it
        // is the label of the style.
        EXPECT_EQ(line.substr(line.find('\t') + 1), names[i]);
        EXPECT_EQ(std::string(kViewMenuStyles[static_cast<size_t>(i)].label),
                  line.substr(0, line.find('\t')));
    }
    // Cancel leaves the program's pages as they were.
    EXPECT_EQ(ProgramSettings.ViewMenu[6], PrefsModel::DefaultViewMenuPages()[6]);
}

TEST_F(PrefsModelTest, PointsMoveWithinTheOrderedPositions)
{
    // Set before the opening, since Load sizes the list from it: 50 fixed points and 5 extra ones
    // make 55.
    SetExtraPointCount(5);
    PrefsModel model = Opened();
    ASSERT_EQ(model.points.order.size(), 55u);
    EXPECT_EQ(model.PointLine(0), TheGlyphSet->Point(1) + " " + PointLongNames[1]);
    model.points.selected = 0;
    // False moves a point up; at the top there is nowhere to go and the order stays as it was.
    model.MovePoint(false);
    EXPECT_EQ(model.points.order[0], 1);
    // True moves it down and the selection goes along: 1 2 3 becomes 2 1 3, then 2 3 1.
    model.MovePoint(true);
    model.MovePoint(true);
    EXPECT_EQ(model.points.selected, 2);
    EXPECT_EQ((std::vector<int>(model.points.order.begin(), model.points.order.begin() + 3)),
              (std::vector<int>{2, 3, 1}));
    // Position 50 is the last the point look-up reorders: nothing crosses it.
    for (int from : {49, 50}) {
        model.points.selected = from;
        // The border is tried from both sides: index 49 is pushed down and index 50 is pushed up,
        // and both must stay.
        model.MovePoint(from == 49);
        EXPECT_EQ(model.points.order[49], 50);
        EXPECT_EQ(model.points.order[50], 51);
    }
    model.Ok();
    // Places are counted from 1 here, so index 2 of the list is place 3.
    EXPECT_EQ(PointInPlanetOrder(3), 1);
    // The order is stored as two digits for each point, so 2, 3, 1 reads "020301".
    EXPECT_EQ(ProgramSettings.PlanetOrder.substr(0, 6), "020301");

    model = Opened();
    model.ResetPoints();
    model.Ok();
    EXPECT_EQ(PointInPlanetOrder(3), 3);
}

// Settings that change how texts read and show take effect at OK.
TEST_F(PrefsModelTest, CenturyAndRoundingReachTheTexts)
{
    PrefsModel model = Opened();
    model.CenturyChanged("1950");
    model.misc.rounding = true;
    model.Ok();
    int day = 0, month = 0, year = 0, style = 0;
    VbBool error = VbFalse;
    // Two-digit years fall within the century set at OK, 1950 to 2049, so 49 means 2049; a span
    // from 1900 would give 1949.
    ParseDate("1/1/49", day, month, year, error, style, false, 0, 0);
    EXPECT_FALSE(IsVbTrue(error));
    EXPECT_EQ(year, 2049);
    // The angle is 10 degrees 29 minutes 59.6 seconds. With rounding on, the seconds reach 60 and
    // carry over into exactly 10 degrees 30 minutes; with it off, the texts must differ.
    const double angle = 10 + 29 / 60.0 + 59.6 / 3600;
    EXPECT_EQ(ZodiacDegMinSecText(angle), ZodiacDegMinSecText(10.5));
    model = Opened();
    model.misc.rounding = false;
    model.Ok();
    EXPECT_NE(ZodiacDegMinSecText(angle), ZodiacDegMinSecText(10.5));
}

} // namespace
} // namespace zn
