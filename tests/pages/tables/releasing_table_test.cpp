// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QPainter>

#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/directions/zodiacal_releasing.h"
#include "core/settings/calc_settings.h"
#include "core/settings/page_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/painter_draw_context.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/catalogue_fixture.h"
#include "pages/model/page_class.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_classes.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/releasing_table.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/table_objects.h"
#include "pages/tables/table_procedures.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// Checks the type 85 page table twice: as stored cells written to text and compared with a golden
// file, and as pixels painted into an image. The fixture loads the tables, glyphs, fonts and
// colours into program-wide state, and TearDown clears it again. Each test first calculates a
// chart into a slot, sets the target date and resets the selection. Only then does it fill the
// table store directly or render a page object.
class ReleasingTableTest : public CalcTest {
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
        InitZodiacalReleasing("Spirit");
        MakeStandardCatalogue();
        const std::string colours = std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors/";
        std::int16_t status = 0;
        // The sign glyphs are coloured from this table and the dump prints the colour of every
        // cell, so the golden file depends on the palette loaded here.
        LoadColourFile(colours + "elements.csg", SignColours, 14, status);
        RegisterPageTableProcedures();
        // The drawing test paints into an image of the same 1200 by 900 pixels; change both
        // together.
        CurrentPageDevice.Kind = pdkScreen;
        CurrentPageDevice.Width = 1200;
        CurrentPageDevice.Height = 900;
        CurrentPageDevice.PageFontScale = 1;
        ClearPageTables();
    }
    void TearDown() override
    {
        // Runs against the order of SetUp: the table procedures go first, then the temporary home,
        // and the program state last.
        RemoveTableFillersAndPainters();
        home.reset();
        ResetProgramState();
    }

    // 1 Jan 1970 at 12:00, five hours west of Greenwich, at 40 N.
    static int Chart()
    {
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Releasing Example";
        r.Details.DateTime.year = 1970;
        r.Details.DateTime.month = 1;
        r.Details.DateTime.day = 1;
        r.Details.DateTime.hour = 12;
        r.Details.Zone = MakeZoneRecord(5, "EST");
        r.Details.Latitude = 40;
        // West counts as positive for the longitude as for the zone: 5 hours are 75 degrees, close
        // to the 74 given here.
        r.Details.Longitude = 74;
        r.HouseSystem = 1;
        const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 0, CalcOptions());
        // Slots count from 1, so a lower value is a failure. An ASSERT can't stand here, because
        // it returns without a value and this method returns an int.
        EXPECT_GE(slot, 1);
        return slot;
    }

    static PageObject Object()
    {
        PageObject object;
        // Finds the class id through its type, the same 85 that FillTable is given. The loop runs
        // on after a match, so the highest matching id would win; with no match the id keeps its
        // default.
        for (std::int16_t id = 1; id <= 91; ++id)
            if (PageObjectKinds->Class(id) && PageObjectKinds->Class(id)->ObjectType == 85)
                object.ObjectClassID = id;
        object.HorzBlocks = 4;
        return object;
    }

    // One line per cell: row, column, text, font, colour, link.
    static std::string Dump()
    {
        std::ostringstream out;
        const PageTableModel& m = CurrentPageTables();
        for (int t = 1; t <= m.TableCount(); ++t)
            out << "table " << t << " columns " << m.Table(t).ColumnCount << "\n";
        // Tables and cells count from 1. The cells follow in the order of the store, so a change
        // of filling order alone also breaks the comparison. The brackets make blanks at either
        // end of a text visible.
        for (int i = 1; i <= m.CellCount(); ++i) {
            const PageTableCell& c = m.Cell(i);
            out << c.Row << " " << c.Column << " [" << c.Text << "] font " << c.Font << " colour "
                << c.Colour << (c.Link ? " link" : "") << "\n";
        }
        return out.str();
    }

    // An optional lets SetUp choose the moment the temporary home begins and TearDown the moment
    // it ends, instead of tying both to the life of the fixture.
    std::optional<TempHome> home;
};

// The golden dump of the four levels of one chart, the target in 2010. It
// was read against the period lengths by hand: the chart starts in its
// Spirit's sign, each lower level begins with its parent's sign, and the
// chosen periods hold 1 Mar 2010.
TEST_F(ReleasingTableTest, FourLevelsOnThePageTableStore)
{
    const int slot = Chart();
    ZodiacalReleasing.TargetText = "1 Mar 2010";
    ResetReleasingSelection();
    PageObject object = Object();
    TableFillRequest request;
    request.FirstSlot = slot;
    request.Charts = 1;
    // The request holds only the address, so the object must outlive the FillTable call.
    request.Object = &object;
    ASSERT_TRUE(FillTable(85, request));
    const std::string dump = Dump();
    const std::string golden = std::string(ZN_FIXTURES_DIR) + "pages/releasing_table.txt";
    std::ifstream in(golden, std::ios::binary);
    if (!in) {
        // Without a golden file the dump is written beside its place and the test still fails, so
        // that somebody reads the new file before it is accepted. Binary mode on both sides keeps
        // the line ends comparable byte for byte.
        std::ofstream(golden + ".new", std::ios::binary) << dump;
        FAIL() << "no golden file; wrote " << golden << ".new";
    }
    std::stringstream expected;
    expected << in.rdbuf();
    EXPECT_EQ(dump, expected.str());

    // The selection of each level is bold red; levels 1 to 3 link the rest.
    const PageTableModel& m = CurrentPageTables();
    int red = 0, links = 0;
    for (int i = 1; i <= m.CellCount(); ++i) {
        // Date columns are the even ones (the sign glyphs take their
        // sign's colour).
        const bool date = static_cast<int>(m.Cell(i).Column) % 2 == 0 && m.Cell(i).Row > 2;
        // A bool adds 0 or 1, so this counts the red date cells. One chosen period in each of the
        // four levels gives the 4 expected below.
        red += date && m.Cell(i).Colour == 255;
        links += m.Cell(i).Link;
    }
    EXPECT_EQ(red, 4);
    // Only a lower bound; the exact cells with a link are already fixed by the dump.
    EXPECT_GT(links, 10);
}

TEST_F(ReleasingTableTest, DrawnInItsFrame)
{
    const int slot = Chart();
    ZodiacalReleasing.TargetText = "1 Mar 2010";
    ResetReleasingSelection();
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 1;
    PageObject o = Object();
    o.SetOrigin(1, 0.02f);
    o.SetOrigin(2, 0.02f);
    o.SetLength(1, 0.96f);
    o.SetLength(2, 0.96f);
    // Height over width in pixels: 864 / 1152 = 0.75. The lengths of 0.96 with origins at 0.02
    // leave the same share free on the far sides.
    o.YRatio = 0.96f * 900.0f / (0.96f * 1200.0f);
    o.TextLines = 150;
    o.FrameType = 1;
    o.SetChartNum(1, 1);
    QImage image(1200, 900, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter qp(&image);
    PainterDrawContext painter(qp, CapsForSize(1200, 900, 96, 96));
    painter.PreparePainter();
    TableObjectContext context;
    context.Dc = &painter;
    // The slot stands at index 1 to match chart number 1 set on the object; index 0 is only filled
    // up.
    context.Slots = {0, slot};
    context.Page = &page;
    // The context keeps plain addresses of the painter, the page and its format, so all of them
    // must live until the rendering is done.
    context.Format = page.GetFormat(1).get();
    RenderTableObject(context, o);
    qp.end();
    const std::string folder = std::string(ZN_BUILD_DIR) + "table_artifacts/";
    QDir().mkpath(QString::fromStdString(folder));
    EXPECT_TRUE(image.save(QString::fromStdString(folder + "releasing_table.png")));
    // Red text was drawn for the chosen periods.
    int redPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb c = image.pixel(x, y);
            // The limits admit the darker or paler edge pixels of smoothed red text, while white
            // fails on its green and blue of 255.
            redPixels += qRed(c) > 180 && qGreen(c) < 80 && qBlue(c) < 80;
        }
    EXPECT_GT(redPixels, 20);
}

} // namespace
} // namespace zn::test
