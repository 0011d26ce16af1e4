// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "calc/aspects/aspect_files.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/planet_library.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/rulers.h"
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
#include "pages/render/tabulation_page.h"
#include "pages/tables/extra_body_aspects.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "pages/text/page_report_list.h"
#include "platform/message_service.h"
#include "reports/text/arabic_parts_file.h"
#include "reports/text/fixed_star_files.h"
#include "reports/text/report_points.h"
#include "support/temp_home.h"

namespace zn::test {
namespace {

// Checks the tables that list aspects between a chart's points and bodies read from files, such as
// fixed stars and Arabic parts. SetUp writes aspect sets with different descriptions and orbs, so
// a test can tell which one is in force; drawing loads the set that belongs to the object and has
// to put the standard one back. WriteStars and SunOnStar work as a pair: given the same place they
// make a star file and a chart whose Sun stands exactly on the star, so the number of rows is
// known beforehand. Two tests use a calculated chart instead.
constexpr int kExtraBodySlot = 5;
// The Julian day of noon on 1 January 2000, the epoch of the star places. Setting the chart to the
// same moment leaves no precession between catalogue and chart.
constexpr double kJ2000 = 2451545.0;

class ExtraBodyAspectsTest : public CalcTest {
  protected:
    // The aspect files have to be written before the manager loads the standard set. Table
    // procedures are not registered here: a test that draws through them registers them itself and
    // removes them at its end, since TearDown does not.
    void SetUp() override
    {
        CalcTest::SetUp();
        home.emplace();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InitBuiltinTables();
        InitVocabulary();
        LoadRulershipTables();
        MakeStandardCatalogue();
        MakeFolderPath(FolderPaths[fpPointsColors]);
        MakeFolderPath(FolderPaths[fpAspects]);
        const std::string shipped = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        for (const char* f : {"allparts.arp", "brady.fst", "extras.dat", "standard.ast"})
            std::filesystem::copy_file(shipped + f, FolderPaths[fpPointsColors] + f);
        std::int16_t status = 0;
        LoadColourFile(shipped + "tradit.cpt", PointColours, 100, status);
        WriteAspectSet("standard", "Base Set", 8);
        WriteAspectSet("stars", "Star Set", 1);
        WriteAspectSet("parts", "Part Set", 2);
        TheAspectManager.ReadIni(AspectFileSettings{});
        std::int16_t result = 0;
        LoadAspectSet(false, result);
        // If the standard set is not in force the later checks that it came back mean nothing. A
        // fatal failure here keeps the test body from running.
        ASSERT_EQ(CurrentAspectSet.Description, "Base Set");
        // The settings are copied after the tables and aspect sets are in place; tests pass this
        // copy on and change only copies of it.
        settings = PageSettingsNow();
        settings.calc = CalcOptions();
        ClearPageTables();
    }
    void TearDown() override
    {
        home.reset();
        ResetProgramState();
    }

    // Gives each aspect of a standard set the same orb and writes it under the name, replacing a
    // file already there. Records count from 1 to Count.
    static void WriteAspectSet(const std::string& name, const std::string& description, double orb)
    {
        AspectSet set;
        MakeStandardAspectSet(set);
        set.Description = description;
        for (int a = 1; a <= set.Count; ++a)
            set.Record(a).Orbs.fill(orb);
        std::ofstream(FolderPaths[fpAspects] + name + ".asp", std::ios::binary)
            << AspectSetBytes(set);
    }
    // A star file of stars at J2000 places without proper motion.
    static void WriteStars(const std::string& name,
                           const std::vector<std::pair<std::string, double>>& decByName, double ra)
    {
        std::string records;
        for (const auto& [star, dec] : decByName) {
            FixedStarRecord r;
            r.StarName = star;
            r.StarDesignation = "alTst";
            r.StarConstellation = 1;
            r.StarData.rightAscension = ra;
            r.StarData.declination = dec;
            records += EncodeFixedStarRecord(r);
        }
        const auto n = static_cast<std::int16_t>(decByName.size());
        // The file starts with the number of records in two bytes, low byte first, whatever the
        // byte order of the machine: nine stars give 9 and 0, and 258 would give 2 and 1. The
        // records follow without a gap.
        std::string bytes(2, '\0');
        bytes[0] = static_cast<char>(n & 0xFF);
        bytes[1] = static_cast<char>((n >> 8) & 0xFF);
        std::ofstream(FolderPaths[fpPointsColors] + name + ".fst", std::ios::binary)
            << bytes << records;
    }
    // A synthetic chart at J2000 with the Sun where the library puts a star.
    static void SunOnStar(double ra, double dec)
    {
        // This slot is filled by hand and not calculated, so only the fields set here and in the
        // lines below can be relied on.
        CalcChartSlot& s = ChartSlot(kExtraBodySlot);
        s.Chart.ChartClass = ChartClassNatal;
        s.Chart.Coordinates = 1;
        s.Chart.Zodiac = 1;
        s.EphemerisJulianDay = kJ2000;
        // Points without a place are never selected, whatever the point file.
        s.Longitude.fill(-1);
        double ra2 = 0, dec2 = 0, lon = 0, lat = 0;
        // Takes the star's place from the same library routine instead of a constant, so the Sun
        // matches it in longitude and declination and both orbs come out as zero.
        CalcStarPos(ra, dec, 0, 0, 0, kJ2000, 280, ra2, dec2, lon, lat);
        s.Longitude[ptSun] = lon;
        s.Declination[ptSun] = dec2;
        // At 100 degrees from the star the Moon is 10 from a square and 20 from a trine, and its
        // declination is 7 degrees off, far beyond the star set's orb of 1. It proves that a
        // selected point without an aspect adds no row.
        s.Longitude[ptMoon] = ModRealDeg(lon + 100); // in no aspect
        s.Declination[ptMoon] = dec2 + 7;
        ReportPointSelection.Select(ptSun, 1, true);
        ReportPointSelection.Select(ptMoon, 1, true);
    }
    // Takes off one full turn at most: 400 becomes 40. That is enough for a longitude below 360
    // plus 100; negative values pass through unchanged.
    static double ModRealDeg(double x) { return x >= 360 ? x - 360 : x; }
    // As the id loop does not stop at a match, the highest class id with the type wins. The 20
    // text lines matter to the tests, because the longest list allowed depends on them.
    static PageObject OfType(int type, const std::string& file = "")
    {
        PageObject object;
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == type)
                object.ObjectClassID = id;
        object.GenericFile = file;
        object.TextLines = 20;
        return object;
    }
    // Returns the texts of one row in model order. Cells left out are not marked, so a row without
    // its glyph is one shorter and its later texts move down by one index.
    static std::vector<std::string> RowTexts(int row)
    {
        std::vector<std::string> texts;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            if (m.Cell(i).Row == row)
                texts.push_back(m.Cell(i).Text);
        return texts;
    }
    // The heading is row 1, so a table with n entry rows ends at n + 1. A result of 0 means that
    // not even a heading was drawn.
    static int LastRow()
    {
        int last = 0;
        const PageTableModel& m = CurrentPageTables();
        for (int i = 1; i <= m.CellCount(); ++i)
            last = std::max<int>(last, m.Cell(i).Row);
        return last;
    }

    std::optional<TempHome> home;
    PageSettings settings;
};

TEST(ShortPartName, TakesOffThePrefixAndTheSect)
{
    struct Case {
        const char* name;
        const char* shown;
    };
    // The prefix and a closing sect are matched in any case. Only the brackets go, so the blank
    // before "(DAY)" stays in "Fortune ". "Partner" keeps its start because the prefix is the
    // whole "Part of ", and a sect at the front of a name is left alone.
    for (const Case c :
         {Case{"Part of Fortune (DAY)", "Fortune "}, Case{"part of spirit (night)", "spirit "},
          Case{"Part of Fortune", "Fortune"}, Case{"Fortune(Day)", "Fortune"},
          Case{"Partner", "Partner"}, Case{"(DAY) Part", "(DAY) Part"}})
        EXPECT_EQ(ShortPartName(c.name), c.shown) << c.name;
}

TEST_F(ExtraBodyAspectsTest, AStarConjunctAndParallelGivesTwoRowsUnderOneGlyph)
{
    // The second star shares the right ascension but lies at -60, away from the Sun in
    // declination, so it must not add a row.
    WriteStars("test", {{"Alpha Test", 10}, {"Far Away", -60}}, 45);
    SunOnStar(45, 10);
    PageObject o = OfType(34, "test");
    std::int16_t rows = 0;
    DrawExtraBodyAspectsTable(kExtraBodySlot, 1, o, settings, rows, false);
    // Only the start of the heading is compared, since more text may follow it. The same goes for
    // the star names below.
    EXPECT_EQ(RowTexts(1)[0].substr(0, 12), " Fixed Stars");
    EXPECT_EQ(RowTexts(1)[1], "Orb");
    ASSERT_EQ(rows, 2);
    // Row 1 is the heading, so the conjunction and the parallel stand in rows 2 and 3.
    const std::vector<std::string> first = RowTexts(2), second = RowTexts(3);
    ASSERT_EQ(first.size(), 4u);
    ASSERT_EQ(second.size(), 3u); // no glyph: the same point as the row above
    EXPECT_EQ(first[0], TheGlyphSet->Point(ptSun));
    EXPECT_EQ(first[2].substr(0, 11), " Alpha Test");
    EXPECT_EQ(first[3], "0°00'");
    // The name is at index 1 here and at index 2 in the row above, because the missing glyph
    // shifts the cells.
    EXPECT_EQ(second[1].substr(0, 11), " Alpha Test");
    // The star set was in force and the standard set is back.
    EXPECT_EQ(CurrentAspectSet.Description, "Base Set");
    EXPECT_EQ(TheAspectManager.AspectFile(), "standard");

    // With the 3D switch on only the longitude test is made.
    WriteAspectSet("stars", "Star Set", 1);
    AspectSet set;
    MakeStandardAspectSet(set);
    set.Description = "3D";
    set.TrueBody = true;
    std::ofstream(FolderPaths[fpAspects] + "threed.asp", std::ios::binary) << AspectSetBytes(set);
    ClearPageTables();
    // A set named on the object takes the place of the star set for this search.
    o.AspectsFile = "threed";
    bool loaded = false;
    const std::vector<ExtraBodyAspect> found =
        FindExtraBodyAspects(kExtraBodySlot, o, settings, loaded);
    EXPECT_TRUE(loaded);
    // The same star and Sun gave two entries before; with the parallel test gone the conjunction
    // alone is left.
    EXPECT_EQ(found.size(), 1u);
}

TEST_F(ExtraBodyAspectsTest, ALongListIsCutToOneAndThreeQuarterRowsPerLine)
{
    std::vector<std::pair<std::string, double>> stars;
    for (int i = 1; i <= 9; ++i)
        stars.push_back({"Star " + std::to_string(i), 10});
    WriteStars("nine", stars, 45); // 9 conjunctions and 9 parallels
    SunOnStar(45, 10);
    PageObject o = OfType(34, "nine");
    // Ten lines allow 1.75 * 10 = 17.5, cut to 17 rows, one fewer than the 18 aspects found.
    o.TextLines = 10;
    std::int16_t rows = 0;
    // With the last argument true the entries are counted and only the heading is drawn. The count
    // already includes the cut, so it agrees with the drawing below.
    DrawExtraBodyAspectsTable(kExtraBodySlot, 1, o, settings, rows, true);
    EXPECT_EQ(rows, 17);
    EXPECT_EQ(LastRow(), 1); // the count alone: no entry rows
    ClearPageTables();
    DrawExtraBodyAspectsTable(kExtraBodySlot, 1, o, settings, rows, false);
    // Still 17 and not 34: the call sets the counter and does not add to the value passed in.
    EXPECT_EQ(rows, 17);
    EXPECT_EQ(LastRow(), 18);
    // Row 17 is the last ordinary entry, three cells long because the Sun's glyph was shown higher
    // up. The row after it gives up its entry for marks that the list goes on, so 16 aspects are
    // really shown.
    EXPECT_EQ(RowTexts(17).size(), 3u);
    // The name column is left-aligned: its cells carry a leading blank.
    EXPECT_EQ(RowTexts(18), (std::vector<std::string>{" v ", " v ", "  v ", " v "}));
    // Twenty lines allow 35 rows, so all 18 aspects fit and nothing is cut.
    o.TextLines = 20;
    ClearPageTables();
    DrawExtraBodyAspectsTable(kExtraBodySlot, 1, o, settings, rows, true);
    EXPECT_EQ(rows, 18);
}

TEST_F(ExtraBodyAspectsTest, AFileThatCannotBeReadLeavesNoHeadingAndTheStandardSet)
{
    WriteStars("test", {{"Alpha Test", 10}}, 45);
    SunOnStar(45, 10);
    const ScopedRecordingMessages messages;
    // The first case fails on the star file, the second on the aspect set. The standard set must
    // be in force after both, or the next table drawn would use the wrong orbs.
    for (const auto& [file, set] : std::vector<std::pair<std::string, std::string>>{
             {"missing", ""}, {"test", "no such set"}}) {
        ClearPageTables();
        PageObject o = OfType(34, file);
        o.AspectsFile = set;
        // A value other than 0, to show that the failed call resets the counter instead of leaving
        // it.
        std::int16_t rows = 5;
        DrawExtraBodyAspectsTable(kExtraBodySlot, 1, o, settings, rows, false);
        EXPECT_EQ(TheAspectManager.AspectFile(), "standard") << file;
        EXPECT_EQ(CurrentAspectSet.Description, "Base Set") << file;
        if (file == "missing") {
            EXPECT_EQ(rows, 0);
            EXPECT_EQ(LastRow(), 0);
        }
    }
}

TEST_F(ExtraBodyAspectsTest, PartsTestTheirParallelsByLatitudeInAHeliocentricChart)
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Anna Example";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
    ASSERT_GE(slot, 1);
    ReportPointSelection.Select(ptSun, 1, true);
    PageObject o = OfType(35, "allparts");
    bool loaded = false;
    const std::vector<ExtraBodyAspect> geocentric = FindExtraBodyAspects(slot, o, settings, loaded);
    ASSERT_TRUE(loaded);
    // The two parallel aspects are the last in the set, at Count - 1 and Count. The standard set
    // is in force again by now, but it was built from the same list as the parts set, so the
    // numbers agree.
    const int parallel = CurrentAspectSet.Count - 1;
    int shown = 0, parts = 0, declinationParallels = 0;
    for (const ExtraBodyAspect& e : geocentric) {
        EXPECT_EQ(e.point, ptSun);
        // The names must already have gone through the shortening tested above.
        EXPECT_EQ(e.name.find("Part of "), std::string::npos) << e.name;
        // A comparison adds 0 or 1, so this counts the entries with either kind of parallel.
        declinationParallels += e.aspect == parallel || e.aspect == parallel + 1;
        ++shown;
    }
    // The Sun stands on the ecliptic: by latitude every part without an
    // aspect in longitude is parallel to it.
    ChartSlot(slot).Chart.Coordinates = 2;
    // A part is a point on the ecliptic with latitude 0. With the Sun at latitude 0 too, the
    // difference is zero and any part left without an aspect in longitude turns up as a parallel.
    ChartSlot(slot).Latitude[ptSun] = 0;
    const std::vector<ExtraBodyAspect> helio = FindExtraBodyAspects(slot, o, settings, loaded);
    int parallels = 0;
    for (const ExtraBodyAspect& e : helio)
        parallels += e.aspect == parallel || e.aspect == parallel + 1;
    // Parts are stored from index 1. The loop is bounded by both the vector and the stated count,
    // so neither can overrun the other.
    for (int i = 1; i < static_cast<int>(ArabicParts.parts.size()) && i <= ArabicParts.count; ++i)
        ++parts;
    EXPECT_GT(parts, 20);
    EXPECT_GT(static_cast<int>(helio.size()), shown);
    // A margin of five, so that a few chance parallels do not decide the test.
    EXPECT_GT(parallels, declinationParallels + 5);
    // One entry at most for each part.
    std::set<std::string> names;
    for (const ExtraBodyAspect& e : helio)
        EXPECT_TRUE(names.insert(e.name).second) << e.name;
}

TEST_F(ExtraBodyAspectsTest, TheReportWindowSizesTheObjectByItsRows)
{
    RegisterPageTableProcedures();
    std::vector<std::pair<std::string, double>> stars;
    for (int i = 1; i <= 9; ++i)
        stars.push_back({"Star " + std::to_string(i), 10});
    WriteStars("nine", stars, 45);
    WriteStars("one", {stars[0]}, 45);
    SunOnStar(45, 10);
    PageObject kind = OfType(34);
    PageReportEntry entry;
    entry.Items = {InitPageReportItem(kind.ObjectClassID, 0, 0.02F, 0, 2, 0, 2)};
    PageReportList = {entry};
    std::vector<double> heights;
    for (const char* file : {"one", "nine"}) {
        TabulationDrawing drawing;
        drawing.ChartSlot = kExtraBodySlot;
        drawing.Settings = settings;
        // The object names no file, so the star file has to come from these settings.
        drawing.Settings.StarFileName = file;
        kind.GenericFile.clear();
        // One star gives a conjunction and a parallel, nine give 18; with 20 lines the limit is
        // 35, so neither list is cut.
        EXPECT_EQ(ExtraBodyAspectRows(kExtraBodySlot, kind, drawing.Settings),
                  file[0] == 'o' ? 2 : 18);
        QImage image(900, 1400, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        const std::vector<QRectF> rects =
            DrawTabulation(painter, 1, QRectF(0, 0, 900, 1400), drawing);
        ASSERT_EQ(rects.size(), 1u);
        heights.push_back(rects[0].height());
    }
    // Eighteen rows and a heading against two and a heading.
    EXPECT_GT(heights[1], heights[0] * 4);
    // With heights in proportion to rows the ratio would be 19 / 3, about 6.3. The extra pixel
    // covers rounding, and the lower bound of 4 leaves room for parts that do not grow with the
    // rows.
    EXPECT_LT(heights[1], heights[0] * 19 / 3 + 1);
    // Undoes the registration at the top of the test, because TearDown leaves it in place.
    RemoveTableFillersAndPainters();
}

TEST_F(ExtraBodyAspectsTest, EveryKindDrawsInsideItsFrame)
{
    RegisterPageTableProcedures();
    // SetUp writes no set of this name; it is added here for the kinds that are neither stars nor
    // parts.
    WriteAspectSet("asteroid", "Asteroid Set", 2);
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Anna Example";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 14;
    r.Details.DateTime.minute = 30;
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
    ASSERT_GE(slot, 1);
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    struct Placed {
        int type;
        std::string file;
        float x, y, w, h;
    };
    // The frames leave at least 12 pixels between them, more than the slack of the check below, so
    // a text can count for one frame only.
    const std::vector<Placed> placed{{34, "brady", 0.01f, 0.01f, 0.32f, 0.98f},
                                     {35, "allparts", 0.34f, 0.01f, 0.32f, 0.98f},
                                     {59, "extras", 0.67f, 0.01f, 0.32f, 0.48f},
                                     {36, "standard", 0.67f, 0.51f, 0.32f, 0.48f}};
    std::vector<PageObject> objects;
    for (const Placed& p : placed) {
        PageObject o = OfType(p.type, p.file);
        o.SetOrigin(1, p.x);
        o.SetOrigin(2, p.y);
        o.SetLength(1, p.w);
        o.SetLength(2, p.h);
        // Height over width in pixels: the first frame gives 882 / 384, about 2.3.
        o.YRatio = p.h * 900.0f / (p.w * 1200.0f);
        o.TextLines = 20;
        o.FrameType = 1;
        o.SetChartNum(1, 1);
        objects.push_back(o);
    }
    CurrentPageDevice.Kind = pdkScreen;
    CurrentPageDevice.Width = 1200;
    CurrentPageDevice.Height = 900;
    CurrentPageDevice.PageFontScale = 1;
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    QImage image(1200, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qp(&image);
    PainterDrawContext painter(qp, CapsForSize(1200, 900, 96, 96));
    painter.PreparePainter();
    RecordingDrawContext recorder(CapsForSize(1200, 900, 96, 96));
    const ScopedRecordingMessages messages;
    for (DrawContext* dc : std::vector<DrawContext*>{&painter, &recorder}) {
        TableObjectContext context;
        context.Dc = dc;
        // Object chart numbers start at 1, so the calculated slot goes second and entry 0 is a
        // filler.
        context.Slots = {0, slot};
        context.Page = &page;
        context.Format = page.GetFormat(1).get();
        // The renderer needs these for the aspect and body files; the context would otherwise keep
        // its default settings.
        context.Settings = settings;
        for (const PageObject& o : objects)
            RenderTableObject(context, o);
    }
    qp.end();
    EXPECT_TRUE(image.save(QString::fromStdString(folder + "extra_body_aspects_screen.png")));
    // Counts texts for each frame as well as checking that they lie in one, so that an object that
    // draws nothing is noticed too.
    std::vector<int> inside(placed.size(), 0);
    for (const DrawCall& t : recorder.CallsNamed("TextOut")) {
        const double x = t.Points[0].x();
        const double y = t.Points[0].y();
        bool in = false;
        for (size_t i = 0; i < placed.size(); ++i) {
            const Placed& p = placed[i];
            if (x >= p.x * 1200.0 - 1 && x <= (p.x + p.w) * 1200.0 + 1 && y >= p.y * 900.0 - 1 &&
                y <= (p.y + p.h) * 900.0 + 1) {
                in = true;
                ++inside[i];
            }
        }
        EXPECT_TRUE(in) << t.Text.toStdString() << " at " << x << "," << y;
    }
    // Stars and parts fill many rows; every object has at least its heading.
    EXPECT_GT(inside[0], 20);
    EXPECT_GT(inside[1], 20);
    for (size_t i = 0; i < placed.size(); ++i)
        EXPECT_GE(inside[i], 2) << placed[i].type;
    RemoveTableFillersAndPainters();
}

} // namespace
} // namespace zn::test
