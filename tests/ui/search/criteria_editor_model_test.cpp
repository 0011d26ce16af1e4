// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/criteria_editor_model.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/chart/coordinates.h"
#include "calc/search/criteria_file.h"
#include "calc/search/search_control.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/calc_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "ui/common/search_cancel.h"
#include "ui/places/place_fields_model.h"
#include "ui/search/search_test_env.h"

namespace zn {
namespace {

// Checks the model behind the criteria editor: stored settings, typed dates and times, and the two
// kinds of search it starts. The first tests call free functions on a local record. The later ones
// drive a whole editor: Activate picks the mode, the builder displays a condition, Add puts it in
// the criteria list, and Search hands that list to engines replaced by recording lambdas. Quit
// saves the list and a later Activate of the same mode brings it back. Messages, program settings
// and the cancel flag live outside the editor, so tests set or clear them around a search.
class CriteriaEditorModelTest : public test::SearchWindowTest {
  protected:
    // Writes raw text under the editor's form, past WriteCriteriaEditorSettings, so a test can
    // plant a flag or an out-of-range number for the next read to cope with.
    static void Store(const char* key, const std::string& value)
    {
        WriteFormSettingString(kCriteriaEditorForm, key, value);
    }
};

TEST_F(CriteriaEditorModelTest, FirstUseReadsTheDefaults)
{
    ElectionalSearchSpec spec;
    const CriteriaEditorSettings s = ReadCriteriaEditorSettings(spec);
    EXPECT_EQ(s.fileOption, 0);
    EXPECT_TRUE(s.files.empty());
    EXPECT_EQ(s.startDate, "1 Jan 2000");
    EXPECT_EQ(s.endDate, "1 Jan 2010");
    EXPECT_EQ(s.startTime, "0:00 am");
    EXPECT_EQ(s.endTime, "0:00 am");
    EXPECT_FALSE(s.advanced);
    EXPECT_EQ(spec.Coordinates, 1);
    EXPECT_EQ(spec.Zodiac, 1);
    // The default house system depends on the coordinate system and the calculation settings, so
    // the expected value is asked for with coordinate code 1 instead of being a fixed number.
    EXPECT_EQ(spec.HouseSystem, DefaultHouseSystemFor(1, CalcSettingsOf(ProgramSettings)));
    EXPECT_EQ(spec.Place, "London");
    EXPECT_EQ(spec.Country, "England");
    EXPECT_FLOAT_EQ(spec.Latitude, 51.5f);
    EXPECT_EQ(spec.Zone, DefaultPlace.zone);
    EXPECT_FALSE(spec.SkipAtlas);
    EXPECT_FALSE(spec.UserSelectedSettings);
}

TEST_F(CriteriaEditorModelTest, StoredSettingsRoundTripAndOwnChoiceKeepsThePlace)
{
    ElectionalSearchSpec spec;
    spec.Coordinates = 2;
    spec.Zodiac = 3;
    spec.HouseSystem = 7;
    spec.Place = "Sydney";
    spec.Country = "Australia";
    spec.Latitude = -33.85f;
    // East longitudes are negative here, and so are zones ahead of UT: Sydney is -151.2 with -10
    // hours.
    spec.Longitude = -151.2f;
    spec.Zone = MakeZoneRecord(-10, "AEST");
    spec.SkipAtlas = true;
    // Decides what a later read does with the stored place, zone and coordinates. While it is set
    // they come back; the end of this test overwrites the flag alone with "0" and gets London
    // again.
    spec.UserSelectedSettings = true;
    CriteriaEditorSettings s;
    s.files = {"/a/one.ZNcht", "/b/two.cht"};
    s.fileOption = 2;
    s.startDate = "5 Mar 2001";
    s.advanced = true;
    WriteCriteriaEditorSettings(s, spec);

    ElectionalSearchSpec read;
    const CriteriaEditorSettings back = ReadCriteriaEditorSettings(read);
    EXPECT_EQ(back.files, s.files);
    EXPECT_EQ(back.fileOption, 2);
    EXPECT_EQ(back.startDate, "5 Mar 2001");
    EXPECT_TRUE(back.advanced);
    EXPECT_EQ(BaseSettingsOf(read), BaseSettingsOf(spec));

    // Without the user's own choice the defaults replace the stored place.
    Store("UserSelectedSettings", "0");
    // A fresh record, so nothing of Sydney can be left over from the read above.
    ElectionalSearchSpec reset;
    ReadCriteriaEditorSettings(reset);
    EXPECT_EQ(reset.Place, "London");
    EXPECT_EQ(reset.Zone, DefaultPlace.zone);
    EXPECT_EQ(reset.Coordinates, 1);
}

TEST_F(CriteriaEditorModelTest, ReadingBoundsTheStoredNumbers)
{
    // Marks the stored values as the user's own choice. With the flag clear the defaults would
    // replace them and the bounds would go untested.
    Store("UserSelectedSettings", "-1");
    Store("FileOption", "3");
    Store("HouseSystem", "40");
    Store("Coords", "0");
    Store("Zodiac", "18");
    ElectionalSearchSpec spec;
    const CriteriaEditorSettings s = ReadCriteriaEditorSettings(spec);
    // A number out of range falls back to the first choice and is not clamped to the nearest: file
    // option 3 becomes 0, not 2, and house system 40 and zodiac 18 both become 1.
    EXPECT_EQ(s.fileOption, 0);
    EXPECT_EQ(spec.HouseSystem, 1);
    EXPECT_EQ(spec.Coordinates, 1);
    EXPECT_EQ(spec.Zodiac, 1);
}

TEST_F(CriteriaEditorModelTest, LocationLine)
{
    ElectionalSearchSpec spec;
    ResetSearchBaseSettings(spec);
    const std::string zone = TimeZoneRecordText(spec.Zone);
    const std::string setup = CoordinateSystemNames[1] + " / " + ZodiacNames[1] + " / " +
                              HouseSystemNames[static_cast<size_t>(spec.HouseSystem)];
    EXPECT_EQ(CoordinateSystemNames[1], "Geocentric");
    // Three lines joined by CR LF: place, zone, then setup. The "(Auto DST)" mark depends on
    // SkipAtlas being false; the last expectation of this test, with the atlas skipped, has the
    // bare zone.
    EXPECT_EQ(SearchLocationText(spec), "London, England\r\n" + zone + "  (Auto DST)\r\n" + setup);

    spec.Place = "";
    // One filled name is enough to keep the "place, country" form. The empty place leaves its
    // comma behind, which gives the nine characters ", England".
    EXPECT_EQ(SearchLocationText(spec).substr(0, 9), ", England");
    // A country of spaces counts as blank. With both names blank and the atlas skipped, the first
    // line shows latitude and longitude instead.
    spec.Country = "   ";
    spec.SkipAtlas = true;
    EXPECT_EQ(SearchLocationText(spec), LatitudeText(spec.Latitude) + ", " +
                                            LongitudeText(spec.Longitude) + "\r\n" + zone + "\r\n" +
                                            setup);
}

TEST_F(CriteriaEditorModelTest, BadMomentNamesTheBox)
{
    DateTimeRecord moment;
    // Starts at a value that names no box. A failed parse sets 0 for the date or 1 for the time.
    int box = -1;
    EXPECT_TRUE(ParseSearchMoment("5 Mar 2001", "6:30 pm", moment, box));
    EXPECT_EQ(moment.year, 2001);
    EXPECT_EQ(moment.hour, 18);
    EXPECT_FALSE(ParseSearchMoment("31 Feb 2001", "0:00", moment, box));
    EXPECT_EQ(box, 0);
    EXPECT_FALSE(ParseSearchMoment("1 Jan 2001", "25:99", moment, box));
    EXPECT_EQ(box, 1);
}

// A period box's date typed in part takes the year of the date the box showed
// on taking the focus (the test profile writes dates month first).
TEST_F(CriteriaEditorModelTest, PartlyTypedPeriodDatesTakeTheShownYear)
{
    struct Case {
        const char* shown;
        const char* typed;
        const char* tidied;
    };
    // The first two rows differ in the shown year, 2001 against 1999, which proves that the
    // missing year comes from the shown date. The last two carry their own year and keep it; "1
    // jan 2010" is read day first because the month is a word.
    const Case cases[] = {
        {"Mar 5 2001", "6 15", "Jun 15 2001"},
        {"Mar 5 1999", "jun 15", "Jun 15 1999"},
        {"Mar 5 2001", "1 jan 2010", "Jan 1 2010"},
        {"Mar 5 2001", "12/25/1990", "Dec 25 1990"},
    };
    for (const Case& c : cases) {
        // New for each case, so a year remembered from one row cannot complete the date of the
        // next.
        PeriodDateMemory memory;
        // Must run before TidyPeriodDate: it plays the box taking the focus, and the tidy takes
        // the missing year from this memory.
        RememberPeriodDate(c.shown, memory);
        std::string text = c.typed;
        EXPECT_TRUE(TidyPeriodDate(text, memory)) << c.shown << " / " << c.typed;
        EXPECT_EQ(text, c.tidied) << c.shown << " / " << c.typed;
    }
    EXPECT_TRUE(messages->shown.empty());
}

TEST_F(CriteriaEditorModelTest, PeriodBoxesThatDoNotReadKeepTheirTextAndSayWhy)
{
    PeriodDateMemory memory;
    std::string date = "31 Feb 2001";
    EXPECT_FALSE(TidyPeriodDate(date, memory));
    EXPECT_EQ(date, "31 Feb 2001");
    std::string time = "25:99";
    // 25 is no hour and 99 no minute, so this one call adds two messages to the one from the date.
    EXPECT_FALSE(LeaveTimeField(time));
    EXPECT_EQ(time, "25:99");
    // One message for the date, one for each field of the time.
    ASSERT_EQ(messages->shown.size(), 3u);
    EXPECT_NE(messages->shown[0].text.find("not a valid calendar date"), std::string::npos);
    time = "6:30 pm";
    EXPECT_TRUE(LeaveTimeField(time));
    // A time that reads is rewritten in place on the 24-hour clock: 6:30 pm becomes 18:30.
    EXPECT_EQ(time, "18:30");
}

// The editor over its own criteria and record, with engines that record what
// Search handed them.
class CriteriaEditorTest : public test::SearchWindowTest {
  protected:
    void SetUp() override
    {
        test::SearchWindowTest::SetUp();
        BuilderEnvironment env;
        env.pointGlyph = [](int p) { return "g" + std::to_string(p); };
        env.signGlyph = [](int s) { return "s" + std::to_string(s); };
        // The editor works on the fixture's own criteria and record, which is why tests can check
        // criteria.Count straight after Add.
        editor = std::make_unique<CriteriaEditorModel>(criteria, spec, env);
        editor->engines.chartSearch = [this](const std::vector<std::string>& files,
                                             SearchCriteria& c, const SearchTextGlyphs&) {
            chartFiles = files;
            // The count is taken during the call, since the list may change once the search is
            // over.
            chartCounts.push_back(c.Count);
            // Lets a test act while the search is still in progress, as a user closing the window
            // would.
            if (onChartSearch)
                onChartSearch();
        };
        editor->engines.electionalSearch = [this](ElectionalSearchSpec& s,
                                                  const SearchTextGlyphs&) {
            electionalCounts.push_back(s.Count);
            searched = s;
        };
        editor->Load("standard", "");
    }
    // An In Sign condition of the Sun (code 1) in the sign.
    void ShowSunIn(int sign)
    {
        // The order matters: the tab sets the type of condition first, then each item is selected
        // before its click is reported. The condition is then on display but not in the list until
        // Add.
        editor->builder.TabClick(sctInSign);
        editor->builder.item1.SelectCode(1);
        editor->builder.Item1Click();
        editor->builder.item2.SelectCode(sign);
        editor->builder.Item2Click();
    }

    SearchCriteria criteria;
    ElectionalSearchSpec spec;
    // Declared after the criteria and the record it works on, so it is destroyed before them.
    std::unique_ptr<CriteriaEditorModel> editor;
    std::vector<std::string> chartFiles;
    // One entry per engine call, so a comparison with {1} proves both a single run and a single
    // condition.
    std::vector<int> chartCounts, electionalCounts;
    ElectionalSearchSpec searched;
    std::function<void()> onChartSearch;
};

TEST_F(CriteriaEditorTest, EachModeKeepsItsConditionsInItsStateFileAcrossHideAndShow)
{
    // False is the chart search, true the electional one. The two share one criteria object, so
    // its content has to be exchanged on each change of mode.
    editor->Activate(false);
    EXPECT_EQ(criteria.Count, 0);
    ShowSunIn(1);
    ASSERT_TRUE(editor->Add());
    ASSERT_TRUE(editor->Quit());
    EXPECT_TRUE(std::filesystem::exists(CriteriaStateFile(false)));

    editor->Activate(true);
    EXPECT_EQ(criteria.Count, 0);
    ShowSunIn(5);
    ASSERT_TRUE(editor->Add());
    ShowSunIn(6);
    ASSERT_TRUE(editor->Add());
    ASSERT_TRUE(editor->Quit());

    editor->Activate(false);
    ASSERT_EQ(criteria.Count, 1);
    EXPECT_EQ(criteria.Criteria[0].Operand, 1);
    ASSERT_TRUE(editor->Quit());
    editor->Activate(true);
    ASSERT_EQ(criteria.Count, 2);
    EXPECT_EQ(criteria.Criteria[1].Operand, 6);
    // A second activation without a hide keeps what is being edited; the
    // other mode's activation takes its own conditions.
    editor->Clear();
    // Were the state file read again here, the two conditions saved by the last Quit would return
    // and the count would be 2.
    editor->Activate(true);
    EXPECT_EQ(criteria.Count, 0);
    editor->Activate(false);
    EXPECT_EQ(criteria.Count, 1);
    // Still 0, not 2: leaving for the other mode without a Quit must have kept the cleared list as
    // well.
    editor->Activate(true);
    EXPECT_EQ(criteria.Count, 0);
}

TEST_F(CriteriaEditorTest, SearchWithAnEmptyListAddsTheConditionOnDisplay)
{
    editor->Activate(false);
    ShowSunIn(3);
    EXPECT_EQ(editor->Search(-1), SearchStart::Ran);
    EXPECT_EQ(chartCounts, std::vector<int>{1});
    EXPECT_TRUE(messages->shown.empty());
    // With file option 0 the engine gets one path, that of the current chart.
    EXPECT_EQ(chartFiles, std::vector<std::string>{CurrentChartFilePath()});

    editor->Activate(true);
    ShowSunIn(4);
    EXPECT_EQ(editor->Search(-1), SearchStart::Ran);
    EXPECT_EQ(electionalCounts, std::vector<int>{1});
    EXPECT_EQ(searched.Criteria[0].Operand, 4);
    // The years come from the default period, 1 Jan 2000 to 1 Jan 2010, parsed by Search into the
    // record.
    EXPECT_EQ(searched.StartTime.year, 2000);
    EXPECT_EQ(searched.EndTime.year, 2010);
    EXPECT_FLOAT_EQ(searched.TimeStep, 30.0f);
}

TEST_F(CriteriaEditorTest, AConditionNotAddedIsAskedAboutAndCancelKeepsTheWindow)
{
    editor->Activate(false);
    ShowSunIn(3);
    ASSERT_TRUE(editor->Add());
    ShowSunIn(7);
    // The answer is set before the search because the question is asked and answered inside the
    // call.
    messages->Answer(msg::Cancel);
    EXPECT_EQ(editor->Search(-1), SearchStart::Cancelled);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().style, msg::OKCancel | msg::Question);
    EXPECT_TRUE(chartCounts.empty());
    messages->Answer(msg::OK);
    EXPECT_EQ(editor->Search(-1), SearchStart::Ran);
    // OK goes on with the added condition alone. The one on display is left out, so the count is 1
    // and not 2.
    EXPECT_EQ(chartCounts, std::vector<int>{1});
}

TEST_F(CriteriaEditorTest, AnInvalidDateOrTimeStopsTheElectionalSearch)
{
    editor->Activate(true);
    ShowSunIn(3);
    // Boxes are numbered through both moments: 0 and 1 are the start date and time, 2 is the end
    // date.
    for (auto [box, text] : {std::pair{1, "25:99"}, std::pair{2, "31 Feb 2001"}}) {
        CriteriaEditorSettings& s = editor->settings;
        // Restores readable defaults, so the bad time of the first turn cannot stop the second
        // before it reaches the end date.
        s = CriteriaEditorSettings{};
        (box == 1 ? s.startTime : s.endDate) = text;
        int focus = -1;
        EXPECT_EQ(editor->Search(-1, &focus), SearchStart::BadMoment) << text;
        EXPECT_EQ(focus, box) << text;
    }
    EXPECT_TRUE(electionalCounts.empty());
}

TEST_F(CriteriaEditorTest, ACloseDuringAChartSearchKeepsItRunningAndAsksItToStop)
{
    editor->Activate(false);
    ShowSunIn(3);
    // Both start as true, so the false values checked later can come from nothing but the refused
    // calls.
    bool closed = true, quit = true;
    onChartSearch = [&] {
        closed = editor->CloseRequested();
        quit = editor->Quit();
        EXPECT_TRUE(editor->searchRunning);
    };
    CancelRequested = false;
    // The recording engine ignores the request to stop, so the search still counts as run; the
    // close itself has just raised the flag.
    EXPECT_EQ(editor->Search(-1), SearchStart::Ran);
    EXPECT_FALSE(closed);
    EXPECT_FALSE(quit);
    EXPECT_TRUE(CancelRequested);
    EXPECT_FALSE(editor->searchRunning);
    // The flag is global and would otherwise stay raised for the tests that follow.
    CancelRequested = false;
}

TEST_F(CriteriaEditorTest, RadixConditionsNeedACalculatedChart)
{
    editor->Activate(true);
    editor->builder.TabClick(sctInHouse);
    editor->builder.RadixOptionClick(1);
    ASSERT_TRUE(editor->Add());
    // Guards the rest: without the radix mark on the condition the search would have no reason to
    // ask for a chart.
    ASSERT_NE(criteria.Criteria[0].OfRadix, 0);
    EXPECT_EQ(editor->Search(-1), SearchStart::NeedsRadix);
    EXPECT_EQ(criteria.RadixChartId, 0);
    EXPECT_EQ(messages->shown.size(), 1u);
    EXPECT_TRUE(electionalCounts.empty());
}

TEST_F(CriteriaEditorTest, FileOptionsAndTheFileList)
{
    editor->Activate(false);
    ShowSunIn(3);
    editor->SetFileOption(2);
    editor->AddChartFiles({"/a/One.ZNcht", "/a/two.cht"});
    // Paths are compared without regard to case, so this is a duplicate. The count stays 2 and the
    // first spelling is the one searched.
    editor->AddChartFiles({"/A/ONE.znCHT"});
    EXPECT_EQ(editor->settings.files.size(), 2u);
    EXPECT_EQ(editor->Buttons().fileRemove, true);
    EXPECT_EQ(editor->Search(-1), SearchStart::Ran);
    EXPECT_EQ(chartFiles, (std::vector<std::string>{"/a/One.ZNcht", "/a/two.cht"}));
    editor->ClearChartFiles();
    messages->Clear();
    EXPECT_EQ(editor->Search(-1), SearchStart::NoFiles);
    EXPECT_EQ(messages->Last().text, "There are no chart files to search.");
    // The current chart file is searched even when it is an Ostrel file.
    ProgramSettings.ChartFileName = "stars";
    ProgramSettings.ChartFileExt = ".ost";
    ProgramSettings.IsOstrelFile = true;
    editor->SetFileOption(0);
    EXPECT_EQ(editor->Search(-1), SearchStart::Ran);
    EXPECT_EQ(chartFiles, std::vector<std::string>{FolderPaths[fpCharts] + "stars.ost"});
}

TEST_F(CriteriaEditorTest, LoadedConditionsAppendAndKeepTheirInnerBrackets)
{
    editor->Activate(false);
    ShowSunIn(3);
    ASSERT_TRUE(editor->Add());
    SearchCriteria file;
    file.Count = 3;
    file.Criteria.resize(3);
    // Read as a ( b c ) inside one outer pair: the first opens one bracket, the second another,
    // and the third closes both.
    file.Criteria[0].Brackets = 1;
    file.Criteria[1].Brackets = 1;
    file.Criteria[2].Brackets = -2;
    const std::string path = FolderPaths[fpSettings] + "three.ZNcri";
    ASSERT_TRUE(SaveCriteriaFile(file, path));
    ASSERT_TRUE(editor->AddFromFile(path));
    ASSERT_EQ(criteria.Count, 4);
    EXPECT_EQ(criteria.Criteria[0].Operand, 3);
    std::vector<int> brackets;
    for (const SearchCriterion& c : criteria.Criteria)
        brackets.push_back(c.Brackets);
    // The pair around the whole loaded list is dropped: 1, 1, -2 becomes 0, 1, -1 behind the
    // existing condition's 0. The sum stays zero, so the brackets still balance.
    EXPECT_EQ(brackets, (std::vector<int>{0, 0, 1, -1}));
    // Zero-based, so 3 is the last of the four conditions.
    EXPECT_EQ(editor->current, 3);
}

} // namespace
} // namespace zn
