// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/report_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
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
#include "pages/tables/dignity_tables.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "pages/tables/time_lord_tables.h"
#include "platform/message_service.h"
#include "reports/text/report_points.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// Draws the dignity, reception, sect, almuten, time-lord, planetary-hour and Chinese-year tables
// from calculated charts and checks the cells they leave behind. SetUp fills the program-wide
// tables, builds the class catalogue and calculates two charts of one date and place, nine hours
// apart. A test makes an object with OfType, sets its fields, calls a draw procedure and reads the
// shared model behind CurrentPageTables. A test that reads cells from more than one table calls
// ClearPageTables in between, so that its searches see a single table. The last test goes through
// the page renderer instead and checks where each text lands.
class DignityTablesTest : public CalcTest {
  protected:
    // The catalogue must exist before a test calls OfType, which looks classes up in it, and the
    // options and tables are filled before the two charts are calculated. The page tables are
    // cleared last so that a test starts from an empty model.
    void SetUp() override
    {
        CalcTest::SetUp();
        home.emplace();
        MakeFolderPath(FolderPaths[fpSettings]);
        MakeFolderPath(FolderPaths[fpAlmutens]);
        WriteFileBytes(
            FolderPaths[fpSettings] + "rulers2.fil",
            ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "User Files/Settings/rulers2.fil"));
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
        // The two charts differ in the hour alone, 14:30 against 23:30, so a difference between
        // their tables comes from the time of day and not from another date or place.
        day = Chart(1990, 7, 15, 14, 30, -2, -8.5417f, 47.3769f);
        night = Chart(1990, 7, 15, 23, 30, -2, -8.5417f, 47.3769f);
        // Fourteen points are selected; the reception test walks the same list when it moves the
        // points out of the way, so the two lists have to stay in step.
        for (int p : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 22, 23, 26})
            ReportPointSelection.Select(p, 1, true);
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 600;
        CurrentPageDevice.Height = 400;
        CurrentPageDevice.PageFontScale = 1;
        ClearPageTables();
    }
    // The fillers and painters registered in SetUp are program-wide and are taken out here, before
    // the folder and the remaining program state go.
    void TearDown() override
    {
        RemoveTableFillersAndPainters();
        home.reset();
        ResetProgramState();
    }

    // East counts as negative in both zone and longitude: -2 and -8.5417 mean two hours ahead of
    // Greenwich and 8.5417 degrees east. The slot check does not stop the caller, so a failed
    // calculation still returns its slot number and the test runs on with it.
    static int Chart(int year, int month, int d, int hour, int minute, float zone, float longitude,
                     float latitude)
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
        const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
        EXPECT_GE(slot, 1);
        return slot;
    }

    // Searches the class ids 1 to 91 for the wanted object type. The loop does not stop at a
    // match, so the highest matching id wins; with no match the class id keeps its default value.
    static PageObject OfType(int type)
    {
        PageObject object;
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
                object.ObjectClassID = id;
        return object;
    }
    // Copies the texts in the model's own order, which the reception test relies on to read
    // neighbouring cells. The model counts its cells from 1, the returned vector from 0.
    static std::vector<std::string> CellTexts()
    {
        std::vector<std::string> texts;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            texts.push_back(m.Cell(i).Text);
        return texts;
    }
    // True if at least one whole cell equals the text, give or take the one padding blank Count
    // allows. A longer text that merely contains it does not match: "12" is not found in "12:30".
    static bool Has(const std::string& text)
    {
        const auto texts = CellTexts();
        return Count(text) > 0;
    }
    // Cells with the text, as left, right or centred columns pad it.
    static long Count(const std::string& text)
    {
        const auto texts = CellTexts();
        return std::count_if(texts.begin(), texts.end(), [&text](const std::string& t) {
            return t == text || t == " " + text || t == text + " ";
        });
    }
    static std::string Glyph(int point)
    {
        return TheGlyphSet->Point(static_cast<std::int16_t>(point));
    }

    std::optional<TempHome> home;
    int day = 0, night = 0;
};

// Encodes one almuten type as file bytes. Results can be joined end to end to make a file of
// several types, as the scores test does with three.
std::string TypeBytes(const std::string& name, int sect, int place)
{
    AlmutenType t;
    t.Name = name;
    t.Description = name;
    t.RulershipNumber = 2;
    // Gives falling weights to five entries: 1, 2 and 3 get 5, 4 and 3, while 6 and 7 are first
    // moved down by three and get 3 and 2. For example, entry 7 becomes 4, and 6 - 4 is 2. The
    // other entries keep their defaults.
    for (int r : {1, 2, 3, 6, 7})
        t.Weights[static_cast<std::size_t>(r)] = static_cast<std::int16_t>(6 - (r > 3 ? r - 3 : r));
    t.SectRestriction = static_cast<std::int16_t>(sect);
    t.Places[1] = static_cast<std::int16_t>(place);
    return AlmutenTypeBytes(t);
}

TEST_F(DignityTablesTest, ScoresOfThreeTypesOneForDayChartsOnANightChart)
{
    // The expected result rests on the Sun being below the horizon, that is, within the 180
    // degrees of longitude following the Ascendant. If this chart were diurnal, the first type
    // would apply as well and the counts below would be wrong.
    ASSERT_FALSE(ChartSlot(night).Longitude[ptSun] - ChartSlot(night).Longitude[ptAscendant] > 180);
    WriteFileBytes(FolderPaths[fpAlmutens] + "three.alm", TypeBytes("Sun type", 1, 3) +
                                                              TypeBytes("Moon type", 0, 1) +
                                                              TypeBytes("Asc type", 0, 22));
    PageObject object = OfType(30);
    // The file was written as three.alm in the almuten folder, so the table has to drop the
    // foreign folder from this name and supply the extension itself.
    object.GenericFile = "/some/folder/three";
    // Starting from -1 shows that the call really sets the counter; a call that left it alone
    // could not pass as six.
    std::int16_t rows = -1;
    DrawDignityScoresTable(night, 1, object, CalcOptions(), rows, false);
    EXPECT_EQ(rows, 6);
    EXPECT_FALSE(Has("Sun type"));
    EXPECT_TRUE(Has("Moon type"));
    EXPECT_TRUE(Has("Asc type"));
    const auto texts = CellTexts();
    // One score heading for each type that applies: three in the file less the one kept for day
    // charts.
    EXPECT_EQ(std::count(texts.begin(), texts.end(), std::string(" Score")), 2);
    ClearPageTables();
    rows = -1;
    // With the last argument true the rows are counted but not drawn. The count has to equal that
    // of the real drawing, since a caller may size the object by it.
    DrawDignityScoresTable(night, 1, object, CalcOptions(), rows, true);
    EXPECT_EQ(rows, 6);
    EXPECT_EQ(CurrentPageTables().CellCount(), 1); // the heading alone
    // A missing file adds nothing and leaves the counter.
    ClearPageTables();
    object.GenericFile = "none";
    rows = 42;
    DrawDignityScoresTable(night, 1, object, CalcOptions(), rows, false);
    EXPECT_EQ(rows, 42);
    EXPECT_EQ(CurrentPageTables().CellCount(), 0);
}

TEST_F(DignityTablesTest, EssentialDignitiesInTwoBlocks)
{
    PageObject object = OfType(16);
    object.HorzBlocks = 2;
    DrawEssentialDignitiesTable(day, 1, object, CalcOptions());
    EXPECT_EQ(BlockRowLimit(), 9);
    const PageTableModel& m = CurrentPageTables();
    int lastRow = 0;
    // Finds the lowest row used in either block. It has to equal the block limit: a larger value
    // would mean that the first block ran on instead of continuing in the second.
    for (int i = 1; i <= m.CellCount(); ++i)
        lastRow = std::max<int>(lastRow, m.Cell(i).Row);
    EXPECT_EQ(lastRow, 9);
    EXPECT_TRUE(Has("--")); // a sign without exaltation, or a point not scored
    const auto texts = CellTexts();
    // A positive score carries its plus sign. The size test skips a cell holding a lone "+" and,
    // because it comes first, keeps t[0] from being taken from an empty text.
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(),
                            [](const std::string& t) { return t.size() > 1 && t[0] == '+'; }));
    // The column heading is repeated at the top of each of the two blocks.
    EXPECT_EQ(Count("Ruler"), 2);
}

TEST_F(DignityTablesTest, MutualReceptions)
{
    CalcChartSlot& chart = ChartSlot(day);
    struct Case {
        int a;
        double la;
        int b;
        double lb;
        int first, second;
        std::string text;
    };
    // Each sign spans 30 degrees. Venus at 10 is in Aries, ruled by Mars, and Mars at 190 is in
    // Libra, ruled by Venus. Sun at 100 and Moon at 130 stand in Cancer and Leo, each in the
    // other's sign, yet the Moon is expected first. Venus at 280 is in Capricorn, ruled by Saturn,
    // while Saturn at 340 is in Pisces, where Venus is exalted.
    const std::vector<Case> cases{{ptVenus, 10, ptMars, 190, ptVenus, ptMars, "Ruler-Ruler"},
                                  {ptSun, 100, ptMoon, 130, ptMoon, ptSun, "Ruler-Ruler"},
                                  {ptVenus, 280, ptSaturn, 340, ptVenus, ptSaturn, "Ruler-Exalt"}};
    const auto saved = chart.Longitude;
    PageObject object = OfType(33);
    object.TextLines = 20;
    for (const Case& c : cases) {
        // Each case starts from the calculated longitudes, so the pair moved by the case before
        // does not linger.
        chart.Longitude = saved;
        // Everything else far from the pair's signs and each other's.
        for (int p : {1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 20, 22, 23, 26})
            chart.Longitude[static_cast<std::size_t>(p)] = 245 + p * 0.1;
        // The pair is placed after the loop above, which may have moved the same points to
        // Sagittarius: 245 + p * 0.1 stays between 245.1 and 247.6.
        chart.Longitude[static_cast<std::size_t>(c.a)] = c.la;
        chart.Longitude[static_cast<std::size_t>(c.b)] = c.lb;
        ClearPageTables();
        DrawMutualReceptionsTable(day, 1, object, CalcOptions());
        const auto texts = CellTexts();
        // A reception takes three neighbouring cells: first glyph, second glyph, then the kind
        // with a leading blank. The search is for the bare glyph, so a padded one is not taken for
        // the start of a row.
        auto at = std::find(texts.begin(), texts.end(), Glyph(c.first));
        ASSERT_NE(at, texts.end()) << c.text;
        // Keeps the two reads below inside the vector if the glyph was found in the last cells.
        ASSERT_LT(at + 2, texts.end());
        EXPECT_EQ(*(at + 1), Glyph(c.second)) << c.text;
        EXPECT_EQ(*(at + 2), " " + c.text);
        // The pair is listed once and not a second time with its points swapped.
        EXPECT_EQ(std::count(texts.begin(), texts.end(), " " + c.text), 1) << c.text;
    }
    chart.Longitude = saved;
}

TEST_F(DignityTablesTest, SectOfThePlanets)
{
    CalcChartSlot& chart = ChartSlot(day);
    const auto saved = chart.Longitude;
    // With the Ascendant at 180, longitudes from 180 to 360 are below the horizon and those from 0
    // to 180 above it. The Sun, Jupiter and Mercury therefore stand above and Saturn, 100 degrees
    // past the Ascendant, below.
    chart.Longitude[ptAscendant] = 180;
    chart.Longitude[ptSun] = 90;      // above the horizon: a day chart
    chart.Longitude[ptJupiter] = 130; // Leo, above
    chart.Longitude[ptSaturn] = 280;  // Capricorn, below
    chart.Longitude[ptMercury] = 90;  // on the Sun: diurnal
    DrawPlanetarySectTable(day, 1, OfType(9));
    // The slot can be restored before the checks because these read the finished cells, not the
    // chart.
    chart.Longitude = saved;
    const PageTableModel& m = CurrentPageTables();
    // Looks a cell up by row and column. If there is none it returns a default cell with empty
    // text, so the empty verdict expected for Saturn holds whether its cell is blank or absent.
    auto cell = [&m](int row, int column) {
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Row == row && static_cast<int>(m.Cell(i).Column) == column)
                return m.Cell(i);
        return PageTableCell{};
    };
    // Jupiter, a planet of the day, is above the horizon by day and in a masculine sign, so all
    // the conditions of hayz are met. Saturn, also of the day, fails on both place and sign.
    EXPECT_EQ(cell(8, 7).Text, "In Hayz"); // Jupiter
    EXPECT_EQ(cell(8, 4).Colour, 16711680);
    EXPECT_EQ(cell(9, 5).Text, "N"); // Saturn's place
    EXPECT_EQ(cell(9, 5).Colour, 255);
    EXPECT_EQ(cell(9, 4).Colour, 16711680);
    EXPECT_EQ(cell(9, 7).Text, "");   // no verdict
    EXPECT_EQ(cell(5, 3).Text, " D"); // Mercury conjunct the Sun
    EXPECT_EQ(cell(10, 1).Text, "D=Diurnal, N=Nocturnal");
}

TEST_F(DignityTablesTest, HouseAlmutensShowATieSideBySide)
{
    AlmutenType t;
    t.Description = "tie";
    t.RulershipNumber = 2;
    // Entries 1 and 8 weigh the same and the rest stay at their defaults, so at 15 Aries Mars and
    // Venus both score 1 and neither can win alone.
    t.Weights[1] = 1;
    t.Weights[8] = 1;
    WriteFileBytes(FolderPaths[fpAlmutens] + "tie.alm", AlmutenTypeBytes(t));
    CalcChartSlot& chart = ChartSlot(day);
    const auto cusps = chart.Cusps;
    chart.Cusps[1] = 15; // Aries: Mars rules, Venus in detriment
    PageObject object = OfType(15);
    object.GenericFile = "tie";
    DrawHouseCuspsTable(day, object, CalcOptions());
    chart.Cusps = cusps;
    EXPECT_TRUE(Has(" " + Glyph(ptVenus)));
    EXPECT_TRUE(Has(" " + Glyph(ptMars)));
    EXPECT_TRUE(Has("12"));
    // Five blocks: three houses a block.
    ClearPageTables();
    object = OfType(14);
    object.HorzBlocks = 5;
    DrawHouseCuspsTable(day, object, CalcOptions());
    // Twelve houses over five blocks round up to three in a block, and the heading row makes four.
    EXPECT_EQ(BlockRowLimit(), 4);
}

TEST_F(DignityTablesTest, TimeLordTables)
{
    PageObject object = OfType(39);
    object.TextLines = 60;
    object.HorzBlocks = 3;
    DrawTimeLordPeriodsTable(day, 1, object, CalcOptions());
    // Sixty lines over three blocks are twenty in each, plus one heading row.
    EXPECT_EQ(BlockRowLimit(), 21);
    const auto firdaria = CellTexts();
    EXPECT_EQ(std::count(firdaria.begin(), firdaria.end(), std::string("/")), 60 - 9 - 2);

    // Dasas leave the tropical chart exactly as it was.
    ClearPageTables();
    // A full copy, not a reference: a reference would follow a change made by the drawing and the
    // comparison could never fail.
    const CalcChartSlot before = ChartSlot(day);
    object = OfType(53);
    object.TextLines = 12;
    DrawTimeLordPeriodsTable(day, 1, object, CalcOptions());
    EXPECT_EQ(ChartSlot(day).Longitude, before.Longitude);
    EXPECT_EQ(ChartSlot(day).Cusps, before.Cusps);
    // Searching backwards from position 0 can match only at the very start, so this tests the
    // prefix and leaves the rest of the title free.
    EXPECT_EQ(CellTexts().front().rfind("DASAS - ", 0), 0u) << CellTexts().front();

    // Directions: the first row and the notice, never a "/".
    ClearPageTables();
    object = OfType(58);
    object.TextLines = 8;
    DrawTimeLordPeriodsTable(day, 1, object, CalcOptions());
    const auto directions = CellTexts();
    EXPECT_EQ(directions.front(), "DIRECTIONS (Ptolemaic)");
    EXPECT_EQ(std::count(directions.begin(), directions.end(), std::string("/")), 0);
    // The Ascendant directed to each term boundary: ages (a degree a year)
    // that grow from 0.
    EXPECT_FALSE(Has("The directions could not be calculated."));
    // Starts below zero so that a first age of 0 still passes the strict comparison.
    double age = -1;
    int ages = 0;
    for (const std::string& text : directions) {
        // Only cells made up of digits, points and blanks are taken as ages; titles, glyphs and
        // names are passed over before the conversion.
        if (text.empty() || text.find_first_not_of("0123456789. ") != std::string::npos)
            continue;
        const double a = std::stod(text);
        const std::string& t = text;
        EXPECT_GT(a, age) << t;
        age = a;
        ++ages;
    }
    // Without a minimum the loop would also pass on a table with no ages at all.
    EXPECT_GE(ages, 5);
}

TEST_F(DignityTablesTest, PlanetaryHourRows)
{
    DrawPlanetaryPeriodsTable(night, OfType(31), false);
    const auto texts = CellTexts();
    EXPECT_TRUE(std::any_of(texts.begin(), texts.end(), [](const std::string& t) {
        return t.find(" Hour of Night") != std::string::npos;
    }));
    EXPECT_TRUE(Has("Last Hr"));
    ClearPageTables();
    DrawPlanetaryPeriodsTable(night, OfType(54), true);
    EXPECT_TRUE(Has("36Yr of"));
    EXPECT_TRUE(Has("Year of"));
    EXPECT_FALSE(Has("36Yr cycle not available"));
    EXPECT_TRUE(Has("Day of"));
    // Far north in midwinter: the notice, after the cycle row.
    ClearPageTables();
    // At 78 degrees north on 20 December the Sun does not rise, so there is no span from sunrise
    // to sunset to divide into planetary hours. Both tables must show a notice instead of times.
    const int polar = Chart(1990, 12, 20, 12, 0, -1, -20, 78);
    DrawPlanetaryPeriodsTable(polar, OfType(54), true);
    EXPECT_TRUE(Has("No Planetary Day"));
    ClearPageTables();
    DrawPlanetHoursTable(polar, 1, OfType(70));
    EXPECT_TRUE(Has("cross horizon"));
    EXPECT_FALSE(Has("0:00"));
}

// A short or damaged almuten file is named in the almuten message and
// nothing past its end is read.
TEST_F(DignityTablesTest, ShortAndDamagedAlmutenFiles)
{
    // The recorder stays in place for the whole test, so the message counts below add up over both
    // damaged files.
    ScopedRecordingMessages messages;
    const std::string shipped = ReadFileBytes(std::string(ZN_RESOURCES_DIR) + "hyleg.alm");
    const std::string program = FolderPaths[fpProgram];
    // The hyleg table reads the program folder's file: point it at a copy.
    MakeFolderPath(FolderPaths[fpAlmutens] + "program/");
    FolderPaths[fpProgram] = FolderPaths[fpAlmutens] + "program/";
    // Cuts the four-record file after its third record, on a record boundary, so that only the
    // number of records is wrong.
    WriteFileBytes(FolderPaths[fpProgram] + "hyleg.alm",
                   shipped.substr(0, std::size_t{3} * kAlmutenTypeLength));
    DrawHylegTable(day, 1, OfType(66), ReportSettingsNow());
    // The real program folder is put back before the checks, so that a failed one cannot leave the
    // path pointing at the copy.
    FolderPaths[fpProgram] = program;
    EXPECT_EQ(CurrentPageTables().CellCount(), 1); // the heading
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("holds 3 of the four records"), std::string::npos);

    // A place code out of range: one message, the heading row only.
    AlmutenType bad;
    bad.Places[1] = 9999;
    WriteFileBytes(FolderPaths[fpAlmutens] + "bad.alm", AlmutenTypeBytes(bad));
    ClearPageTables();
    PageObject object = OfType(15);
    object.GenericFile = "bad";
    DrawHouseCuspsTable(day, object, CalcOptions());
    // One more than before: the bad record is reported once for the table and not again for each
    // of the twelve houses.
    EXPECT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(messages->Last().title, "Zenthra");
    EXPECT_FALSE(Has("12"));
}

TEST_F(DignityTablesTest, ChineseYearLine)
{
    // The Chinese new year of 1985 fell on 20 February, so 10 February still belongs to the year
    // that began in 1984, Yang Wood - Rat. Taking the calendar year 1985 would give the Ox.
    const int slot = Chart(1985, 2, 10, 12, 0, -8, -116.4f, 39.9f);
    DrawChineseYearTable(slot, 1, OfType(73), CalcOptions());
    EXPECT_TRUE(Has("Yang Wood - Rat"));
}

// Every kind drawn through the page renderer's object routine: its texts
// fall inside its frame; the page is kept as a picture.
TEST_F(DignityTablesTest, DignityObjectsDrawInsideTheirFramesOnAPage)
{
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    struct Placed {
        int type;
        float x, y, w, h;
        std::int16_t lines, blocks;
    };
    // Places and sizes are fractions of the page. The first frame runs from x = 0.01 * 1200 = 12
    // to 0.33 * 1200 = 396 and from y = 9 to 279 pixels.
    const std::vector<Placed> placed{
        {30, 0.01f, 0.01f, 0.32f, 0.30f, 10, 1}, {16, 0.34f, 0.01f, 0.65f, 0.34f, 14, 1},
        {39, 0.01f, 0.37f, 0.32f, 0.22f, 14, 1}, {53, 0.34f, 0.37f, 0.32f, 0.22f, 12, 1},
        {58, 0.67f, 0.37f, 0.32f, 0.08f, 6, 1},  {9, 0.67f, 0.46f, 0.32f, 0.17f, 10, 1},
        {66, 0.01f, 0.61f, 0.32f, 0.09f, 4, 1},  {33, 0.34f, 0.61f, 0.16f, 0.12f, 6, 1},
        {14, 0.51f, 0.61f, 0.30f, 0.14f, 12, 2}, {15, 0.01f, 0.71f, 0.15f, 0.14f, 12, 2},
        {31, 0.17f, 0.71f, 0.16f, 0.08f, 4, 1},  {54, 0.82f, 0.64f, 0.17f, 0.09f, 5, 1},
        {70, 0.51f, 0.76f, 0.30f, 0.23f, 24, 2}, {73, 0.82f, 0.76f, 0.17f, 0.06f, 2, 1},
        {40, 0.01f, 0.86f, 0.49f, 0.13f, 8, 2},
    };
    std::vector<PageObject> objects;
    for (const Placed& p : placed) {
        PageObject o = OfType(p.type);
        // OfType reports an unknown type only by leaving the class id unset, so it is checked here
        // before the object is used.
        ASSERT_GT(o.ObjectClassID, 0) << p.type;
        o.SetOrigin(1, p.x);
        o.SetOrigin(2, p.y);
        o.SetLength(1, p.w);
        o.SetLength(2, p.h);
        // Height over width in pixels, not in page fractions: for the first frame 270 / 384, about
        // 0.70.
        o.YRatio = p.h * 900.0f / (p.w * 1200.0f);
        o.TextLines = p.lines;
        o.HorzBlocks = p.blocks;
        o.FrameType = 1;
        o.SetChartNum(1, 1);
        objects.push_back(o);
    }
    // The picture goes to the build folder and not to the temporary home, so it is still there
    // after TearDown.
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    // Device, image and both drawing contexts must agree on 1200 by 900, because the frame check
    // below multiplies the fractions by these same numbers.
    CurrentPageDevice.Kind = pdkScreen;
    CurrentPageDevice.Width = 1200;
    CurrentPageDevice.Height = 900;
    QImage image(1200, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qp(&image);
    PainterDrawContext painter(qp, CapsForSize(1200, 900, 96, 96));
    painter.PreparePainter();
    RecordingDrawContext recorder(CapsForSize(1200, 900, 96, 96));
    // The same objects are drawn twice: the painter produces the picture and the recorder keeps
    // the calls that can be checked.
    for (DrawContext* dc : std::vector<DrawContext*>{&painter, &recorder}) {
        TableObjectContext context;
        context.Dc = dc;
        // Chart numbers on an object count from 1, so entry 0 is a filler and chart 1 finds the
        // day chart.
        context.Slots = {0, day};
        context.Page = &page;
        context.Format = page.GetFormat(1).get();
        for (const PageObject& o : objects)
            RenderTableObject(context, o);
    }
    const auto texts = recorder.CallsNamed("TextOut");
    EXPECT_GE(texts.size(), 300u);
    for (const DrawCall& t : texts) {
        // Only the point at which a text is placed is tested, not its width. One pixel of slack on
        // each side allows for rounding.
        const double x = t.Points[0].x();
        const double y = t.Points[0].y();
        bool inside = false;
        for (const Placed& p : placed)
            inside = inside || (x >= p.x * 1200.0 - 1 && x <= (p.x + p.w) * 1200.0 + 1 &&
                                y >= p.y * 900.0 - 1 && y <= (p.y + p.h) * 900.0 + 1);
        EXPECT_TRUE(inside) << t.Text.toStdString() << " at " << x << "," << y;
    }
    // The painter has to let go of the image before it is saved.
    qp.end();
    EXPECT_TRUE(image.save(QString::fromStdString(folder + "dignity_tables_screen.png")));
}

} // namespace
} // namespace zn::test
