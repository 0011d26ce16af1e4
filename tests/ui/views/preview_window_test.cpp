// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/preview_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../../pages/model/catalogue_fixture.h"
#include "../ui_pictures.h"
#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/output/page_windows.h"
#include "pages/preview/chart_previews.h"
#include "pages/wheel/wheel_design_load.h"
#include "platform/profile.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/database/chart_db_model.h"
#include "ui/views/chart_view_model.h"

namespace zn {
namespace {

// Records what the window asked to draw, with the aspect filter in force
// at that moment.
class RecordingPreviewDrawer : public PreviewDrawer {
  public:
    struct Call {
        std::string kind;
        std::vector<int> slots;
        std::string file;
        std::int32_t record = 0;
        std::int32_t filterAlgorithm = 0;
        std::string chartName; // of the first slot while drawn
    };
    // The name is copied during the call because a lent slot is given back once the drawing ends;
    // reading it afterwards would not show what was drawn.
    void Single(int slot, const std::string&) override
    {
        calls.push_back({"single",
                         {slot},
                         "",
                         0,
                         ProgramSettings.FilterAlgorithm,
                         ChartSlot(slot).Chart.Details.Name});
    }
    void Multi(const std::vector<int>& slots, const std::string&, bool) override
    {
        calls.push_back({"multi", slots, "", 0, ProgramSettings.FilterAlgorithm, ""});
    }
    // The attempt is recorded before the result is returned, so a file that fails to read still
    // counts as a call.
    bool FromFile(const std::string& file, std::int32_t record, const std::string&) override
    {
        calls.push_back({"file", {}, file, record, ProgramSettings.FilterAlgorithm, ""});
        return readable;
    }
    std::vector<Call> calls;
    // Set to false by a test to play a file that cannot be read.
    bool readable = true;
};

// Runs the preview model against the recording drawer, without a window or a real page. The drawer
// is declared before the model because members are built in that order and the model is given a
// reference to it.
class PreviewModelTest : public ::testing::Test {
  protected:
    // The filter lives in the global settings, so it is zeroed on both sides of a test to keep one
    // test's value out of the next.
    void SetUp() override { ProgramSettings.FilterAlgorithm = 0; }
    void TearDown() override { ProgramSettings.FilterAlgorithm = 0; }
    RecordingPreviewDrawer drawer;
    PreviewModel model{drawer, ProgramSettings};
};

// A redraw draws with the filter of the drawing it repeats and leaves the
// filter of the settings as it found it, for every kind of drawing.
TEST_F(PreviewModelTest, RedrawUsesTheFilterOfItsDrawingAndPutsTheCurrentOneBack)
{
    struct Case {
        const char* kind;
        std::function<void()> draw;
    };
    // The drawings are held as functions so that the loop can set the filter before each one runs.
    const Case cases[] = {
        {"single", [&] { model.DrawPreview(3, "uni2"); }},
        {"multi",
         [&] {
             model.DrawMultiPreview({3, 4}, "bi", true);
         }},
        {"file", [&] { model.DrawPreviewFromFile("/charts/a.dat", 7, "uni2"); }},
    };
    // Each case draws under filter 5, switches the settings to 2 and redraws. The second call must
    // be recorded with 5 while the settings read 2 again afterwards.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        drawer.calls.clear();
        ProgramSettings.FilterAlgorithm = 5;
        c.draw();
        ProgramSettings.FilterAlgorithm = 2;
        model.DoReDraw();
        ASSERT_EQ(drawer.calls.size(), 2u);
        EXPECT_EQ(drawer.calls[1].kind, c.kind);
        EXPECT_EQ(drawer.calls[1].filterAlgorithm, 5);
        EXPECT_EQ(ProgramSettings.FilterAlgorithm, 2);
        EXPECT_EQ(model.Last().filter.algorithm, 5) << "a redraw keeps the drawing's filter";
    }
    // The file case comes last in the table, so its calls are still recorded here: the redraw must
    // pass on the same file and record number.
    EXPECT_EQ(drawer.calls[1].file, "/charts/a.dat");
    EXPECT_EQ(drawer.calls[1].record, 7);
}

TEST_F(PreviewModelTest, AFailedFilePreviewKeepsTheLastDrawing)
{
    model.DrawPreview(3, "uni2");
    // From here the drawer refuses files. The model must go on remembering chart 3 with record 0,
    // not the failed record 9, and a redraw must therefore be a single drawing of slot 3.
    drawer.readable = false;
    model.DrawPreviewFromFile("/charts/a.dat", 9, "uni2");
    EXPECT_EQ(model.Last().previewChart, 3);
    EXPECT_EQ(model.Last().recordNumber, 0);
    drawer.calls.clear();
    model.DoReDraw();
    ASSERT_EQ(drawer.calls.size(), 1u);
    EXPECT_EQ(drawer.calls[0].kind, "single");
    EXPECT_EQ(drawer.calls[0].slots, std::vector<int>{3});
    // Record 0 draws nothing and changes nothing.
    drawer.calls.clear();
    model.DrawPreviewFromFile("/charts/a.dat", 0, "uni2");
    EXPECT_TRUE(drawer.calls.empty());
    EXPECT_EQ(model.Last().previewChart, 3);
}

TEST_F(PreviewModelTest, RedrawOfAMultiDrawingWithoutAFirstChartDrawsNothing)
{
    // Slot 0 in first place means there is no first chart, even though slot 4 follows. The calls
    // are cleared next so that only the redraw is judged.
    model.DrawMultiPreview({0, 4}, "bi", false);
    drawer.calls.clear();
    model.DoReDraw();
    EXPECT_TRUE(drawer.calls.empty());
}

// The own chart is lent a temporary slot while it is drawn, and the slot is
// free again afterwards; changes to the list's chart do not reach it.
TEST_F(PreviewModelTest, TheOwnChartIsDrawnFromALentSlot)
{
    ResetCalcChartList();
    // This chart is in no slot of the list; the model gets a shared, constant copy to draw from.
    CalcChartSlot copy;
    copy.Chart.Details.Name = "Own Copy";
    model.DrawOwnChart(std::make_shared<const CalcChartSlot>(copy), "uni2");
    model.DoReDraw();
    ASSERT_EQ(drawer.calls.size(), 2u);
    for (const auto& call : drawer.calls) {
        // The name was taken while drawing, so it proves the copy was in the slot at that moment,
        // for the first drawing and for the redraw alike.
        EXPECT_EQ(call.chartName, "Own Copy");
        EXPECT_GE(call.slots[0], kFirstTempSlot);
        EXPECT_FALSE(IsTempChartSlotHeld(call.slots[0]));
    }
    // A lent slot's number means nothing once it is released, so it must not be remembered as the
    // chart to redraw.
    EXPECT_EQ(model.Last().previewChart, 0);
}

TEST(PreviewKeys, OrdinaryAndSeparateInstances)
{
    const PreviewInstanceKeys ordinary = PreviewKeysOf(false, "Chart Preview");
    EXPECT_EQ(ordinary.loadSuffix, "");
    EXPECT_EQ(ordinary.unloadSuffix, "");
    EXPECT_EQ(ordinary.onTopKey, "OnTop");
    EXPECT_TRUE(ordinary.writeOnTop);
    // A separate instance reads its place from the shared "_Inst" section but stores it under its
    // own name, here "_Clone3". It reads its on-top state from a key of its own and never writes
    // it.
    const PreviewInstanceKeys clone = PreviewKeysOf(true, "Clone3");
    EXPECT_EQ(clone.loadSuffix, "_Inst");
    EXPECT_EQ(clone.unloadSuffix, "_Clone3");
    EXPECT_EQ(clone.onTopKey, "OnTop_Inst");
    EXPECT_FALSE(clone.writeOnTop);
}

using test::kShippedColours;
using test::kShippedDesigns;

// Counts pixels with a lightness below 160 on the scale of 0 to 255. Strong colours count as well
// as black: pure red has a lightness of about 127, white has 255. The tests use it to tell a drawn
// wheel from an empty background.
int DarkPixels(const QImage& image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            dark += QColor(image.pixel(x, y)).lightness() < 160 ? 1 : 0;
    return dark;
}

// The window on a real chart, drawn through the page previews.
class PreviewWindowTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        // The base fixture comes first; the temporary home then takes over the folders, so
        // settings the windows store stay out of the user's own.
        CalcTest::SetUp();
        home_ = std::make_unique<test::TempHome>();
        for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
            std::filesystem::create_directories(FolderPaths[folder]);
        // Page, window and design state is global and outlives a test, so it is cleared before the
        // catalogue, glyphs and fonts are set up.
        ResetChartListManagement();
        ResetPageDevice();
        ResetPageWindows();
        ResetChartPreviews();
        ResetLoadedDesign();
        test::MakeStandardCatalogue();
        // Only these three folders point at the shipped resources, because a real wheel needs real
        // designs and colours; the settings folders remain in the temporary home.
        FolderPaths[fpProgram] = ZN_RESOURCES_DIR;
        FolderPaths[fpPointsColors] = kShippedColours;
        FolderPaths[fpWheelsDials] = kShippedDesigns;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        std::int16_t status = 0;
        LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
        LoadColourFile(kShippedColours + "tradit.cpt", PointColours, 100, status);
        std::int16_t read = 0;
        ReadPointFile(kShippedColours + "plan&ch.pts", DisplayedPoints, false, read);
        ChartRecord r;
        InitChartRecord(r, CalcOptions());
        r.Details.Name = "Preview Person";
        r.Details.DateTime.year = 1984;
        r.Details.DateTime.month = 6;
        r.Details.DateTime.day = 21;
        r.Details.DateTime.hour = 9;
        r.Details.Zone = MakeZoneRecord(0, "UT");
        r.Details.Latitude = 51.5f;
        r.Details.Longitude = 0.1f;
        r.HouseSystem = 1;
        // The result is the slot the chart was put in; slots count from 1, so anything lower means
        // there is no chart to draw.
        slot_ = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
        ASSERT_GE(slot_, 1);
        // Drops whatever the calculation reported, so that a test checking for messages sees only
        // its own.
        messages->Clear();
    }
    void TearDown() override
    {
        // The windows go first, while the glyphs, fonts and page state they draw with still exist;
        // the temporary home goes last.
        ResetPreviewWindows();
        InstallChartWheelPreview(nullptr);
        ResetGlyphSet();
        ResetFontManager();
        ResetPageDevice();
        ResetPageWindows();
        ResetChartPreviews();
        PageObjectKinds.reset();
        home_.reset();
    }
    std::unique_ptr<test::TempHome> home_;
    int slot_ = 0;
};

TEST_F(PreviewWindowTest, DrawsTheChartAndRedrawsItAtTheNewSize)
{
    PreviewWindow& window = ThePreviewWindow();
    window.show();
    window.resize(420, 460);
    // Lets the resize reach the widget before drawing, since the picture is expected to be 420
    // pixels wide.
    QApplication::processEvents();
    window.DrawPreview(slot_, "");
    const QImage first = window.Picture().Image();
    EXPECT_EQ(first.width(), 420);
    // The window has 420 x 460 = 193200 pixels, so 2000 dark ones are about one in a hundred:
    // enough to show a wheel was drawn without tying the test to exact rendering.
    EXPECT_GT(DarkPixels(first), 2000) << "a wheel with its glyphs";
    EXPECT_EQ(PageWindows.WindowWheelCount[kPreviewWindow], 1);
    // Copied by value, because the redraw after the resize overwrites this record. Wheels are
    // counted from 1 in the layout.
    const int radius = PageWindows.WindowWheelLayout[kPreviewWindow][1].Radius;
    window.grab().save(QString::fromStdString(test::ArtifactPath("preview_window.png")));

    // A resize redraws the same chart at the new size and records its wheel
    // again.
    window.resize(600, 640);
    // No drawing is requested here; handling the resize event alone must bring the larger picture.
    QApplication::processEvents();
    EXPECT_EQ(window.Picture().Image().width(), 600);
    EXPECT_GT(PageWindows.WindowWheelLayout[kPreviewWindow][1].Radius, radius);
    EXPECT_EQ(window.Model().Last().previewChart, slot_);

    // It cannot be made smaller than 300 x 325.
    window.resize(100, 100);
    QApplication::processEvents();
    EXPECT_GE(window.width(), 300);
    EXPECT_GE(window.height(), 325);
}

// The chart database's preview reaches the ordinary window through its
// seam; a record that cannot be read leaves the previous drawing, and
// closing the window stores its place and on-top state under the ordinary
// keys.
TEST_F(PreviewWindowTest, ChartListPreviewsAndTheOrdinaryKeys)
{
    // Makes the window the receiver of the chart list's previews, which CurrentChartWheelPreview()
    // hands out below; TearDown uninstalls it.
    InstallPreviewWindow();
    PreviewWindow& window = ThePreviewWindow();
    window.DrawPreview(slot_, "");
    // The folder is new, so the file does not exist. Record 4 is used because record 0 would be
    // ignored before any reading is tried.
    CurrentChartWheelPreview().DrawPreviewFromFile(test::MakeTempFolder("preview") + "missing.dat",
                                                   4, "");
    // The test never calls show(), so the preview calls themselves must have brought the window
    // up.
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.Model().Last().previewChart, slot_);
    EXPECT_EQ(window.Model().Last().recordNumber, 0);
    window.chkOnTop->setChecked(true);
    EXPECT_TRUE(window.IsAlwaysOnTop);
    window.setGeometry(40, 50, 320, 340);
    CurrentChartWheelPreview().Unload();
    EXPECT_FALSE(window.isVisible());
    // Places are stored at 15 units to the pixel: a left edge of 40 is written as "600".
    EXPECT_EQ(ReadProfileString(DesktopSettingsFile(), "Form frmPreview", "Left"),
              std::to_string(40 * 15));
    // The default given is 0, so a 1 can only come from the stored value.
    EXPECT_EQ(ReadFormSettingValue("frmPreview", "OnTop", {}, 0), 1);
}

TEST_F(PreviewWindowTest, ASeparateInstanceKeepsItsOwnPlaceAndLeavesOnTopAlone)
{
    // The ordinary key says 0, yet the clone opens with its box checked, which shows that it does
    // not read this key.
    WriteFormSettingValue("frmPreview", "OnTop", 0);
    auto copy = std::make_shared<const CalcChartSlot>(ChartSlot(slot_));
    PreviewWindow* clone = OpenPreviewInstance("Clone1", copy, "");
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->windowTitle(), "Clone1");
    EXPECT_TRUE(clone->chkOnTop->isChecked());
    EXPECT_GT(DarkPixels(clone->Picture().Image()), 2000);
    // The list's chart goes; the clone redraws its own copy.
    ChartSlot(slot_) = CalcChartSlot{};
    clone->DoReDraw();
    EXPECT_GT(DarkPixels(clone->Picture().Image()), 2000);
    clone->setGeometry(60, 70, 330, 350);
    clone->close();
    QApplication::processEvents();
    // The place is stored under the clone's name: a top edge of 70 becomes 70 x 15 = "1050".
    EXPECT_EQ(ReadProfileString(DesktopSettingsFile(), "Form frmPreview_Clone1", "Top"),
              std::to_string(70 * 15));
    // With -1 as the default, a 0 proves that the key is still there and that closing the clone
    // did not overwrite it.
    EXPECT_EQ(ReadFormSettingValue("frmPreview", "OnTop", {}, -1), 0);
}

// On a dial, a press in its centre shows the pointer panel over it; the
// pointer then steps by a degree and follows a drag.
TEST_F(PreviewWindowTest, ADialCarriesThePointerPanel)
{
    // WheelType is global and has to be set before the drawing that should come out as a dial; it
    // is put back to 0 at the end.
    WheelType = 1;
    PreviewWindow& window = ThePreviewWindow();
    window.show();
    window.resize(420, 460);
    QApplication::processEvents();
    window.DrawPreview(slot_, "");
    ASSERT_EQ(PageWindows.WindowWheelCount[kPreviewWindow], 1);
    // A reference, so later reads see the pointer move, whereas `before` below holds a copy of the
    // old position.
    const WheelLayoutRecord& l = PageWindows.WindowWheelLayout[kPreviewWindow][1];
    ASSERT_GT(l.Radius, 0);
    window.PicturePress(Qt::LeftButton, QPointF(l.CentreX, l.CentreY));
    EXPECT_TRUE(window.PointerPanel()->isVisible());
    const float before = l.PointerPosition;
    // Choice 0 is the step of one degree, as the difference expected below shows.
    window.ChoosePointerStep(0);
    window.StepDialPointer(true);
    // The difference is taken within 90 degrees, so a wrap does no harm: from 89.5 to 0.5 gives
    // -89 + 360 = 271, which leaves 1. Adding 360 keeps the value positive for fmod.
    EXPECT_NEAR(std::fmod(l.PointerPosition - before + 360.0, 90.0), 1.0, 1e-3);
    // The drag starts with a press in the centre, moves 40 pixels to the right and ends with the
    // release.
    window.PicturePress(Qt::LeftButton, QPointF(l.CentreX, l.CentreY));
    window.PictureMove(QPointF(l.CentreX + 40, l.CentreY));
    window.PictureRelease();
    window.grab().save(QString::fromStdString(test::ArtifactPath("preview_dial.png")));
    EXPECT_TRUE(messages->shown.empty());
    WheelType = 0;
}

} // namespace
} // namespace zn
