// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/program_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/tables/vocabulary.h"
#include "platform/clock.h"
#include "platform/profile.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks loading, saving and single-key writing of the program settings through real ini files in
// a temporary home. A test usually writes keys to MainSettingsFile with Store, calls LoadSettings,
// which fills the global ProgramSettings from the file and the defaults, and reads the result
// through S; the saving tests then call SaveSettings or WriteLoadedSetting and read the file
// again. Settings, folder paths and the clock are shared by the whole program, so the fixture sets
// them up before a test and puts them back afterwards, and MainSettingsFile must be set before
// anything is stored or loaded.
class ProgramSettingsTest : public testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_.emplace();
        MakeFolderPath(FolderPaths[fpSettings]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        // With the date fixed at 17 December 2026, the default century (2026 - 92 = 1934) and the
        // time stamp of a saved file have values a test can name.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2026, 12, 17, 9, 5, 0}));
    }
    void TearDown() override
    {
        InstallClock(std::make_shared<SystemClock>());
        test::ResetProgramState();
    }
    std::optional<test::TempHome> home_;
    void Store(const std::string& section, const std::string& key, const std::string& value)
    {
        // A failed ASSERT in a helper ends the helper only; the test is marked as failed but runs
        // on.
        ASSERT_TRUE(WriteIniString(section, key, value));
    }
    // A reference to the live settings, so it shows a later load or change at once; being const,
    // it makes a test that alters a setting name ProgramSettings itself.
    const ProgramSettingsData& S = ProgramSettings;
};

TEST_F(ProgramSettingsTest, DefaultsFromAnEmptyFile)
{
    LoadSettings();
    EXPECT_EQ(S.ChartFileName, "My Family");
    EXPECT_EQ(S.ChartFileExt, ".ZNcht");
    EXPECT_EQ(S.HouseSystem, 5);
    EXPECT_EQ(S.HouseSystemSid, 26);
    EXPECT_EQ(S.SidAyanamsa, 3);
    EXPECT_EQ(S.DefCentury, 2026 - 92);
    EXPECT_EQ(S.PatternPointsFileName, "plan&ch");
    EXPECT_EQ(S.ColSgnFillFileName, "elements");
    EXPECT_EQ(S.InterpFile[2], "SolReturn");
    EXPECT_EQ(S.WheelFile[4], "quin1.wh5");
    EXPECT_EQ(S.DialFile[0], "dial90b.di1");
    // The default place keeps its trailing blanks, and the comparison counts them.
    EXPECT_EQ(S.Place, "Adelaide            ");
    // Degrees and minutes become signed decimals: 34 degrees 55 minutes south is about -34.9167
    // and 138 degrees 35 minutes east about -138.5833. The zone follows the same sense, so nine
    // and a half hours east is -9.5.
    EXPECT_NEAR(S.DefaultLatitude, -(34 + 55 / 60.0), 1e-5) << "south negative";
    EXPECT_NEAR(S.DefaultLongitude, -(138 + 35 / 60.0), 1e-4) << "east negative";
    EXPECT_FLOAT_EQ(S.DefaultZoneHours, -9.5f);
    EXPECT_EQ(S.DefaultZoneAbbrev, "ACST");
    EXPECT_DOUBLE_EQ(S.UserProgRate, 0.002737909);
    EXPECT_DOUBLE_EQ(S.StationAngleOrbDegs, 0.033334);
    EXPECT_EQ(S.ParanFlag, 15);
    EXPECT_EQ(S.TileBackGraphic, -1);
    EXPECT_EQ(S.ViewMenu[0], FolderPaths[fpProgram] + "uni.pag");
    EXPECT_EQ(S.ViewMenu[2], FolderPaths[fpPages] + "uniudp.pag");
    EXPECT_EQ(S.MainBackGraphicFile, FolderPaths[fpProgram] + "ZN9Back.svg");
    EXPECT_EQ(S.Compliments[0], kDefaultComplimentLines[0]);
    EXPECT_EQ(S.Compliments[4], "");
    EXPECT_TRUE(S.Email.EmailAs[0]);
    EXPECT_FALSE(S.Email.EmailAs[1]);
    EXPECT_EQ(S.Email.FileVer, -1);
    EXPECT_TRUE(S.SaveOnExit);
    EXPECT_FALSE(S.Rounding);
}

struct ClampCase {
    const char* name;
    const char* section;
    const char* key;
    const char* stored;
    // A function instead of a member pointer, because fields of different types, some nested as in
    // Email.FileVer, all have to be read as double.
    std::function<double(const ProgramSettingsData&)> field;
    double expected;
};

void PrintTo(const ClampCase& c, std::ostream* os)
{
    *os << c.name;
}

class SettingsClampTest : public ProgramSettingsTest,
                          public testing::WithParamInterface<ClampCase> {};

TEST_P(SettingsClampTest, StoredValueIsBroughtBack)
{
    const ClampCase& c = GetParam();
    Store(c.section, c.key, c.stored);
    LoadSettings();
    EXPECT_DOUBLE_EQ(c.field(ProgramSettings), c.expected);
}

// Turns a field name into a function that reads it as double. A float field is widened, which is
// why expected margins are written 0.4f and 0.25f: plain 0.4 would differ from the widened float.
#define FIELD(f) [](const ProgramSettingsData& d) { return static_cast<double>(d.f); }
// An outside value is not always moved to the nearest bound. Margins and the station time orb are
// (0.5 gives 0.4, 45 gives 30), but JPEGQuality 101 gives 1, BaseMPHouse 2 gives 10 and 11 gives
// 0, and Percent 300 falls back to its default 50. HouseSystem is stored one below the loaded
// number, so 6 loads as 7, and text that is no number gives 1 rather than the default 5. Numbers
// may use a decimal comma, and InterpLeft takes the digits before any other text.
INSTANTIATE_TEST_SUITE_P(
    Table, SettingsClampTest,
    testing::Values(
        ClampCase{"HouseSystemAboveRangeGivesLowBound", "Zenthra", "HouseSystem", "32",
                  FIELD(HouseSystem), 1},
        ClampCase{"HouseSystemNotANumber", "Zenthra", "HouseSystem", "abc", FIELD(HouseSystem), 1},
        ClampCase{"HouseSystemStoredOneBelow", "Zenthra", "HouseSystem", "6", FIELD(HouseSystem),
                  7},
        ClampCase{"SidAyanamsaTropical", "Zenthra", "SidAyanamsa", "1", FIELD(SidAyanamsa), 3},
        ClampCase{"SidAyanamsaDraconic", "Zenthra", "SidAyanamsa", "9", FIELD(SidAyanamsa), 3},
        ClampCase{"AyanamsaZero", "Zenthra", "Ayanamsa", "0", FIELD(Ayanamsa), 1},
        ClampCase{"AyanamsaEighteen", "Zenthra", "Ayanamsa", "18", FIELD(Ayanamsa), 1},
        ClampCase{"JPEGQualityZero", "Zenthra", "JPEGQuality", "0", FIELD(JPEGQuality), 1},
        ClampCase{"JPEGQuality101", "Zenthra", "JPEGQuality", "101", FIELD(JPEGQuality), 1},
        ClampCase{"JPEGQualityHuge", "Zenthra", "JPEGQuality", "99999999", FIELD(JPEGQuality), 1},
        ClampCase{"RepFontSize20", "Zenthra", "RepFontSize", "20", FIELD(RepFontSize), 6},
        ClampCase{"RepFontSizeWholePart", "Zenthra", "RepFontSize", "12.7", FIELD(RepFontSize), 12},
        ClampCase{"DynSort9", "Zenthra", "DynSort", "9", FIELD(DynSort), 0},
        ClampCase{"UserDirRateZero", "Zenthra", "UserDirRate", "0", FIELD(UserDirRate), 1},
        ClampCase{"UserDirRateNegative", "Zenthra", "UserDirRate", "-0.5", FIELD(UserDirRate), 1},
        ClampCase{"UserDirRateUnreadable", "Zenthra", "UserDirRate", "fast", FIELD(UserDirRate), 1},
        ClampCase{"UserDirRateKept", "Zenthra", "UserDirRate", "0.75", FIELD(UserDirRate), 0.75},
        ClampCase{"LMarginHalf", "Zenthra", "LMargin", "0.5", FIELD(LMargin), 0.4f},
        ClampCase{"LMarginNegative", "Zenthra", "LMargin", "-0.1", FIELD(LMargin), 0},
        ClampCase{"MarginDecimalComma", "Zenthra", "TMargin", "0,25", FIELD(TMargin), 0.25f},
        ClampCase{"StationTimeOrb45", "Zenthra", "StationTimeOrbDays", "45",
                  FIELD(StationTimeOrbDays), 30},
        ClampCase{"StationRatio2", "Zenthra", "StationRatioOfAvgSpeed", "2",
                  FIELD(StationRatioOfAvgSpeed), 1},
        ClampCase{"BaseMPHouse2", "Zenthra", "BaseMPHouse", "2", FIELD(BaseMPHouse), 10},
        ClampCase{"BaseMPHouse11", "Zenthra", "BaseMPHouse", "11", FIELD(BaseMPHouse), 0},
        ClampCase{"ParanFlagZeroBecomesOne", "Zenthra", "ParanFlag", "0", FIELD(ParanFlag), 1},
        ClampCase{"BooleanAnyNonZero", "Zenthra", "Rounding", "5", FIELD(Rounding), 1},
        ClampCase{"FileVer4", "Email", "FileVer2", "4", FIELD(Email.FileVer), -1},
        ClampCase{"ByteOutOfRangeKeepsDefault", "AspectFilter", "Percent", "300",
                  FIELD(FilterPercent), 50},
        ClampCase{"Point2FollowsPoint", "SuperImposition", "Point", "17", FIELD(SuperPoint2), 17},
        ClampCase{"InterpLeftReadAsVal", "Zenthra", "InterpLeft", "1200 twips", FIELD(InterpLeft),
                  1200},
        ClampCase{"CalendarFromMainFile", "CalendarStyle", "YearRange0", "1600",
                  FIELD(CalendarYearRange0), 1600}),
    test::NameOfCase{});
#undef FIELD

TEST_F(ProgramSettingsTest, FileNameRules)
{
    // A stored folder is cut off with either kind of slash. The extension must match the slot:
    // slot 5 wants .wh5, so quin2.wh3 is refused and the default returns. PointFileName alone also
    // sets SecondPointFileName.
    Store("Zenthra", "WheelFile2", "/old/place/bi3.wh2");
    Store("Zenthra", "WheelFile5", "quin2.wh3");
    Store("Zenthra", "DialFile1", "C:\\Designs\\dial45.di1");
    Store("Zenthra", "PointFileName", "mine");
    Store("Zenthra", "Compliments3", "Only line");
    Store("Zenthra", "UseDefaultWP", "0");
    LoadSettings();
    EXPECT_EQ(S.WheelFile[1], "bi3.wh2");
    EXPECT_EQ(S.WheelFile[4], "quin1.wh5");
    EXPECT_EQ(S.DialFile[0], "dial45.di1");
    EXPECT_EQ(S.PatternPointsFileName, "mine");
    EXPECT_EQ(S.SecondPointFileName, "mine");
    EXPECT_EQ(S.Compliments[0], "") << "one stored line keeps all six as stored";
    EXPECT_EQ(S.Compliments[2], "Only line");
    EXPECT_TRUE(S.UseDefaultWP) << "forced on without a word processor";
}

TEST_F(ProgramSettingsTest, UserSvpNamesZodiacTen)
{
    const std::string kept = ZodiacNames[10];
    // 350.5 degrees is 330 + 20.5; the twelfth sign starts at 330, which gives 20 degrees 30
    // minutes of Pi.
    Store("Zenthra", "UserSVP", "350.5");
    LoadSettings();
    ApplySettingsToVocabulary();
    EXPECT_EQ(ZodiacNames[10], "SVP 20\xC2\xB0Pi30'00''");
    ZodiacNames[10] = kept;
}

TEST_F(ProgramSettingsTest, FolderKeysMoveTheFolderTableOnlyWhenTheFolderExists)
{
    std::string charts = test::MakeTempFolder("charts");
    Store("Zenthra", "ChartDataPath", charts.substr(0, charts.size() - 1));
    Store("Zenthra", "SavedImagePath", "/no/such/folder");
    std::string reports = FolderPaths[fpReportsGraphics];
    LoadSettings();
    EXPECT_EQ(FolderPaths[fpCharts], charts);
    EXPECT_EQ(FolderPaths[fpReportsGraphics], reports);
}

// Every saved key keeps a value that differs from its default through a save
// and a load.
TEST_F(ProgramSettingsTest, EverySavedKeySurvivesSaveThenLoad)
{
    std::string source = FolderPaths[fpSettings] + "source.ini";
    ProfileFile written(source);
    for (const SettingInfo& info : ProgramSettingsTable()) {
        // The two folder keys take effect only when the folder exists, so an invented text would
        // not survive the load.
        if (!info.saved || info.key == "ChartDataPath" || info.key == "SavedImagePath")
            continue;
        std::string value;
        switch (info.type) {
        case SettingType::Text:
            value = "v_" + info.key;
            break;
        case SettingType::Bool:
            value = info.defaultText == "0" ? "-1" : "0";
            break;
        default: {
            double d = IniNumberFromText(info.defaultText);
            // A number with a range takes its upper bound, or the lower one if the upper is the
            // default: range 1 to 100 with default 100 gives 1. Equal bounds mean no range, and
            // the default plus 3 is used.
            double v = info.low != info.high ? (d == info.high ? info.low : info.high) : d + 3;
            value = IniNumberText(v);
        }
        }
        written.Set(info.section, info.key, value);
    }
    // WheelFile5 must keep its own extension.
    written.Set("Zenthra", "WheelFile5", "v_WheelFile5.wh5");
    ASSERT_TRUE(written.Save());
    MainSettingsFile = source;
    LoadSettings();
    // Saving goes to a new file, so what is found in it was written by SaveSettings and not left
    // over from the source.
    MainSettingsFile = FolderPaths[fpSettings] + "copy.ini";
    ASSERT_TRUE(SaveSettings());
    ResetProgramSettings();

    ProfileFile copy(MainSettingsFile);
    for (const SettingInfo& info : ProgramSettingsTable()) {
        if (!info.saved || info.key == "ChartDataPath" || info.key == "SavedImagePath")
            continue;
        std::string expected = written.Get(info.section, info.key);
        std::string actual = copy.Get(info.section, info.key);
        // Text must match exactly; numbers are compared by value, since the saved form may be
        // written differently from the source.
        if (info.type == SettingType::Text)
            EXPECT_EQ(actual, expected) << info.section << "/" << info.key;
        else
            EXPECT_NEAR(IniNumberFromText(actual), IniNumberFromText(expected), 1e-6)
                << info.section << "/" << info.key;
    }
    EXPECT_EQ(copy.Get("Zenthra", "VersionMark"), "9008");
    EXPECT_EQ(copy.Get("Zenthra", "Last Updated"), "17 Dec 26 09:05:00");
}

TEST_F(ProgramSettingsTest, SinglePrecisionValuesAreSavedWithTheirOwnDigits)
{
    // 0.07 has no exact single-precision form; widened to double it is about 0.0700000003, which
    // must not show up in the file.
    Store("Zenthra", "TMargin", "0.07");
    LoadSettings();
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadIniString("Zenthra", "LMargin"), "0.01");
    EXPECT_EQ(ReadIniString("Zenthra", "TMargin"), "0.07");
}

TEST_F(ProgramSettingsTest, KeysThatAreNotSavedStayAsTheFileHasThem)
{
    Store("Zenthra", "Compliments1", "Astrologer Jane");
    Store("Zenthra", "DeltaT", "0");
    Store("AspectFilter", "AspectPattern", "4");
    LoadSettings();
    ProgramSettings.Compliments[0] = "changed";
    ProgramSettings.DeltaT = true;
    ProgramSettings.FilterAspectPattern = 9;
    ProgramSettings.Coords = 2;
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadIniString("Zenthra", "Compliments1"), "Astrologer Jane");
    EXPECT_EQ(ReadIniString("Zenthra", "DeltaT"), "0");
    EXPECT_EQ(ReadIniString("AspectFilter", "AspectPattern"), "4");
    // The fallback text can come back only if the key was not written at all.
    EXPECT_EQ(ReadIniString("Zenthra", "Coords", "absent"), "absent");
}

TEST_F(ProgramSettingsTest, ChosenFileAndMainFileKeys)
{
    ResetProgramSettings();
    ProgramSettings.ColSchemeDark = "Night";
    ProgramSettings.ChartFileName = "Clients";
    ProgramSettings.CalendarYearRange0 = 1700;
    // A bare file name is placed in the settings folder. ColSchemeDark goes to the main file even
    // then, while the other two follow the chosen file.
    ASSERT_TRUE(SaveSettings("Other.ini"));
    const std::string other = FolderPaths[fpSettings] + "Other.ini";
    EXPECT_EQ(ReadIniString("Zenthra", "ChartFileName", "", other), "Clients");
    EXPECT_EQ(ReadIniString("Zenthra", "ColSchemeDark", "", other), "");
    EXPECT_EQ(ReadIniString("Zenthra", "ColSchemeDark"), "Night") << "always the main file";
    EXPECT_EQ(ReadIniString("CalendarStyle", "YearRange0", "", other), "1700");
}

TEST_F(ProgramSettingsTest, DamagedSettingsFileKeepsDefaultsForTheRest)
{
    // The bytes hold a null, an empty section name and a key with no equals sign. The reader must
    // get past them: HouseSystem keeps its default 5, JPEGQuality after it is read, and a name of
    // 20000 characters is not cut. The null is added as a string of its own because a literal
    // would end there when converted.
    test::WriteFileBytes(MainSettingsFile, std::string("\xff\xfe") + std::string(1, '\0') +
                                               "garbage\r\n[]\r\nx=1\r\n" +
                                               "[Zenthra]\r\nHouseSystem\r\nJPEGQuality=55\r\n" +
                                               "ChartFileName=" + std::string(20000, 'c') + "\r\n");
    LoadSettings();
    EXPECT_EQ(S.JPEGQuality, 55);
    EXPECT_EQ(S.HouseSystem, 5);
    EXPECT_EQ(S.ChartFileName.size(), 20000u);
}

// Loading takes the default font and the numbers of primary rate and converse
// methods from its caller and checks the loaded rates against them; saving
// writes the rate key and planet order the caller put in the settings, the
// font names it hands in (or leaves their keys), and lets the display options
// write theirs into the saved file.
TEST_F(ProgramSettingsTest, LoadingAndSavingReachTheLayersAbove)
{
    SettingsLoadInput above;
    above.defaultInterpFont = "Liberation Sans";
    above.primaryRateMethods = 7;
    above.primaryConverseMethods = 2;
    // Seven rate methods are known, so 9 goes back to 1; converse method 2 is within its limit of
    // 2 and stays.
    Store("Zenthra", "PrimRateMethod", "9");
    Store("Zenthra", "PrimRateConverse", "2");
    Store("Zenthra", "PlanetOrder", "1,2,3");
    LoadSettings({}, above);
    EXPECT_EQ(S.InterpFont, "Liberation Sans");
    EXPECT_EQ(S.PrimRateMethod, 1) << "beyond the methods known";
    EXPECT_EQ(S.PrimRateConverse, 2);
    EXPECT_EQ(S.PlanetOrder, "1,2,3");

    ProgramSettings.PrimRateMethod = 4;
    ProgramSettings.PlanetOrder = "3,2,1";
    Store("Zenthra", "ScreenFont", "Kept");
    std::vector<std::string> displaySaved;
    SettingsSaveInput saving;
    // The callback holds displaySaved by reference, so the list must outlive both saves that use
    // this input.
    saving.saveDisplayOptions = [&](const std::string& file) { displaySaved.push_back(file); };
    ASSERT_TRUE(SaveSettings({}, saving));
    EXPECT_EQ(ReadIniString("Zenthra", "PrimRateMethod"), "4");
    EXPECT_EQ(ReadIniString("Zenthra", "PlanetOrder"), "3,2,1");
    EXPECT_EQ(ReadIniString("Zenthra", "ScreenFont"), "Kept") << "no fonts: the key stays";
    EXPECT_EQ(displaySaved, std::vector<std::string>{MainSettingsFile});

    saving.writeFonts = true;
    saving.screenFont = "DejaVu Sans";
    saving.printerFont = "DejaVu Serif";
    ASSERT_TRUE(SaveSettings({}, saving));
    EXPECT_EQ(ReadIniString("Zenthra", "ScreenFont"), "DejaVu Sans");
    EXPECT_EQ(ReadIniString("Zenthra", "PrinterFont"), "DejaVu Serif");
}

// Without the layers above the loaded values stand as read.
TEST_F(ProgramSettingsTest, WithoutTheLayersAboveLoadedValuesStand)
{
    // The same 9 that goes back to 1 when seven methods are known stands here, as no number of
    // methods is given to check it against.
    Store("Zenthra", "PrimRateMethod", "9");
    Store("Zenthra", "PlanetOrder", "1,2,3");
    LoadSettings();
    EXPECT_EQ(S.PrimRateMethod, 9);
    EXPECT_EQ(S.InterpFont, "");
    ASSERT_TRUE(SaveSettings());
    EXPECT_EQ(ReadIniString("Zenthra", "PrimRateMethod"), "9");
    EXPECT_EQ(ReadIniString("Zenthra", "PlanetOrder"), "1,2,3");
}

TEST_F(ProgramSettingsTest, HighlightOrbList)
{
    // NumAbsOrbs sets the length of both lists. MaxOrb1 is not stored and takes 1.0, MaxOrb2 gives
    // 2.5. The recent charts are read up to the first missing number, so File4 is not reached.
    Store("AspectHighlight", "NumAbsOrbs", "2");
    Store("AspectHighlight", "MaxOrb2", "2.5");
    Store("ChartsMRU", "File1", "/a.ZNcht");
    Store("ChartsMRU", "File2", "/b.ZNcht");
    Store("ChartsMRU", "File4", "/after-a-gap.ZNcht");
    LoadSettings();
    EXPECT_EQ(S.HighlightMaxOrb, (std::vector<float>{1.0f, 2.5f}));
    EXPECT_EQ(S.HighlightMultipliers, (std::vector<uint8_t>{1, 1}));
    EXPECT_EQ(S.ChartsMRU, (std::vector<std::string>{"/a.ZNcht", "/b.ZNcht"}));
}

// One loaded key written on its own lands in the main file as the program
// always wrote it, replaced in place: report and grid switches off as " 0"
// (the runtime's Str()), the other switches as "0", numbers in their short form.
struct LoadedWriteCase {
    const char* name;
    const char* key;
    const char* loaded;  // the value in the file the settings are loaded from
    const char* written; // what the main file then holds
};

void PrintTo(const LoadedWriteCase& c, std::ostream* os)
{
    *os << c.name;
}

class LoadedSettingWrite : public ProgramSettingsTest,
                           public testing::WithParamInterface<LoadedWriteCase> {};

TEST_P(LoadedSettingWrite, ReplacesTheKeyInPlace)
{
    const LoadedWriteCase& c = GetParam();
    const std::string source = FolderPaths[fpSettings] + "source.ini";
    test::WriteFileBytes(source, std::string("[Zenthra]\r\n") + c.key + "=" + c.loaded + "\r\n");
    test::WriteFileBytes(MainSettingsFile,
                         std::string("[Zenthra]\r\nBefore=1\r\n") + c.key + "=old\r\nAfter=2\r\n");
    // The value comes from source.ini but is written to MainSettingsFile, whose old text must
    // vanish. Comparing whole files shows that the neighbouring lines, their order and the line
    // ends stay as they were.
    LoadSettings("source.ini");
    ASSERT_TRUE(WriteLoadedSetting(c.key));
    EXPECT_EQ(test::ReadFileBytes(MainSettingsFile), std::string("[Zenthra]\r\nBefore=1\r\n") +
                                                         c.key + "=" + c.written +
                                                         "\r\nAfter=2\r\n");
}

// A stored 1 or 7 counts as on and is written as -1; the leading blank in " 0" depends on the key,
// not on the loaded text, as AutoTimezone off shows. The loaded .75 gains its zero.
INSTANTIATE_TEST_SUITE_P(
    Table, LoadedSettingWrite,
    testing::Values(LoadedWriteCase{"report switch on", "RepGlyphsOn", "1", "-1"},
                    LoadedWriteCase{"report switch off", "RepColorsOn", "0", " 0"},
                    LoadedWriteCase{"report header off", "RepHeaderOn", "0", " 0"},
                    LoadedWriteCase{"grid switch off", "AngleInDMS", "0", " 0"},
                    LoadedWriteCase{"grid switch on", "ShowAnglesInGrid", "-1", "-1"},
                    LoadedWriteCase{"single precision", "RepModulus", "22.5", "22.5"},
                    LoadedWriteCase{"double", "RepOrb", ".75", "0.75"},
                    LoadedWriteCase{"other switch off", "AutoTimezone", "0", "0"},
                    LoadedWriteCase{"other switch on", "AutoTimezone", "7", "-1"},
                    LoadedWriteCase{"whole number", "Coords", "3", "3"}),
    test::NameOfCase{});

TEST_F(ProgramSettingsTest, LoadedSettingWithTheCallersText)
{
    test::WriteFileBytes(MainSettingsFile, "[Zenthra]\r\nPlace=Adelaide\r\nCountry=Australia\r\n");
    // Text given by the caller is written as it stands, without a load. A key the file lacks is
    // added at the end of the section, a present one is replaced, and an empty text removes the
    // line.
    ASSERT_TRUE(WriteLoadedSetting("Latitude", "48N52"));
    ASSERT_TRUE(WriteLoadedSetting("Place", "Paris"));
    ASSERT_TRUE(WriteLoadedSetting("Country", ""));
    EXPECT_EQ(test::ReadFileBytes(MainSettingsFile),
              "[Zenthra]\r\nPlace=Paris\r\nLatitude=48N52\r\n");
}

TEST_F(ProgramSettingsTest, KeyOutsideTheTableIsNotWritten)
{
    const std::string before = "[Zenthra]\r\nRepOrb=2\r\n";
    test::WriteFileBytes(MainSettingsFile, before);
    EXPECT_FALSE(WriteLoadedSetting("NoSuchKey"));
    EXPECT_FALSE(WriteLoadedSetting("NoSuchKey", "x"));
    // A key of another section is not a key of the main section.
    EXPECT_FALSE(WriteLoadedSetting("YearRange0"));
    EXPECT_EQ(test::ReadFileBytes(MainSettingsFile), before);
}

TEST_F(ProgramSettingsTest, SingleKeysAreListedWithTheirDefaults)
{
    std::map<std::string, std::string> defaults;
    for (const SettingInfo& info : ProgramSettingsTable())
        if (!info.saved && info.section == "Zenthra")
            defaults[info.key] = info.defaultText;
    // A key missing from the table would come out of the map as an empty text and fail the
    // comparison.
    EXPECT_EQ(defaults["ScreenFontStrategy"], "1");
    EXPECT_EQ(defaults["ExpandHouses"], "-1");
    EXPECT_EQ(defaults["ScreenFont"], "KV Sans Serif 3");
    EXPECT_EQ(defaults["UserFolder"], StandardUserFolder()) << "a default of where it runs";
}

TEST(ToggledMenuCaption, OnOffCaptions)
{
    // Only a final On or Off is exchanged, and a caption already right is left alone; the small
    // "on" inside the last caption does not count.
    EXPECT_EQ(ToggledMenuCaption("&Full Transit Header Off", true), "&Full Transit Header On");
    EXPECT_EQ(ToggledMenuCaption("&Full Transit Header On", false), "&Full Transit Header Off");
    EXPECT_EQ(ToggledMenuCaption("&Full Transit Header On", true), "&Full Transit Header On");
    EXPECT_EQ(ToggledMenuCaption("Save Settings on &Exit", false), "Save Settings on &Exit");
}

} // namespace
} // namespace zn
