// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <cmath>
#include <optional>
#include <string>

#include "../../pages/model/catalogue_fixture.h"
#include "../number_locale.h"
#include "../ui_pictures.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/output/page_windows.h"
#include "pages/render/page_painters.h"
#include "support/temp_home.h"
#include "ui/common/chart_list_windows.h"
#include "ui/common/dialog_state.h"
#include "ui/views/chart_view.h"
#include "ui/views/rectify_dialog.h"
#include "ui/views/rectify_model.h"

// Last: the library's macros would clash with names in the headers above.
#include "support/swiss_ephemeris.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

using test::kShippedColours;

// 15 Jul 1990 at 23:50 in Zurich (two hours east: UT = clock - 2).
ChartRecord RectifyRecord(const std::string& name = "Rectify test")
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = name;
    r.Details.Place = "Zurich";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 7;
    r.Details.DateTime.day = 15;
    r.Details.DateTime.hour = 23;
    r.Details.DateTime.minute = 50;
    r.Details.Zone = MakeZoneRecord(-2, "CEST");
    r.Details.Latitude = 47.3769f;
    r.Details.Longitude = -8.5417f;
    r.HouseSystem = 1;
    return r;
}

class RectifyTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home_.emplace(ZN_RESOURCES_DIR);
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
        InitVocabulary();
        RectifyTimeStepIndex = 0;
        RectifyAngleStepIndex = 0;
        slot_ = Listed(RectifyRecord());
        messages->Clear();
    }
    void TearDown() override
    {
        ResetProgramState();
        home_.reset();
    }

    // A chart calculated and listed as the entry form does.
    static int Listed(const ChartRecord& record)
    {
        int slot = CalcRadixChart(record, "", EventList{}, "", 0, 0, CalcOptions());
        EXPECT_GE(slot, 1);
        const int calculated = slot;
        AddChartToList(slot, false, false, false);
        return calculated;
    }

    // The library's MC and Ascendant at the model's clock time.
    static void LibraryAngles(const RectifyModel& m, double& mc, double& asc, double seconds = 0)
    {
        const double ut = m.Hour() + m.Minute() / 60.0 + (m.Second() + seconds) / 3600.0 +
                          ChartSlot(m.Slot()).Chart.Details.Zone.hours;
        const double jd = swe_julday(m.Year(), m.Month(), m.Day(), ut, SE_GREG_CAL);
        double cusps[13] = {}, ascmc[10] = {};
        swe_houses(jd, m.Latitude(), -m.Longitude(), 'P', cusps, ascmc);
        asc = ascmc[0];
        mc = ascmc[1];
    }

    std::optional<TempHome> home_;
    int slot_ = 0;
};

// The steps of the time, the place and the angles, with the angles
// following: the library's angles at each new clock time.
TEST_F(RectifyTest, StepTable)
{
    RectifyModel m;
    m.Load(slot_, CalcOptions());
    EXPECT_EQ(m.Caption(), "Rectify Assist - Rectify test");
    EXPECT_EQ(RectifyTimeStepIndex, 3); // not yet chosen: 1 minute
    RectifyTimeStepIndex = 4;           // 10 minutes

    struct Step {
        int direction;
        int hour, minute, day;
    };
    const double mcTolerance = 360.0 / 86400 * 1.2; // 1.2 s of time
    for (const Step& s : {Step{-1, 0, 0, 16}, Step{1, 23, 50, 15}}) {
        m.StepField(rfTime, s.direction);
        EXPECT_EQ(m.Hour(), s.hour);
        EXPECT_EQ(m.Minute(), s.minute);
        EXPECT_EQ(m.Day(), s.day);
        EXPECT_EQ(m.Text(rfDate), TrimBlanks(FormatDateText(s.day, 7, 1990)));
        double mc = 0, asc = 0;
        LibraryAngles(m, mc, asc);
        EXPECT_NEAR(Norm180(m.MC() - mc), 0, mcTolerance);
        EXPECT_NEAR(Norm180(m.Ascendant() - asc), 0, 0.02);
    }
    ASSERT_TRUE(m.Enter(rfTime, "10:07"));
    m.StepField(rfTime, -1);
    EXPECT_EQ(m.Hour() * 100 + m.Minute(), 1010);
    ASSERT_TRUE(m.Enter(rfTime, "10:07"));
    m.StepField(rfTime, 1);
    EXPECT_EQ(m.Hour() * 100 + m.Minute(), 1000);
    m.StepField(rfTime, 1);
    EXPECT_EQ(m.Hour() * 100 + m.Minute(), 950);

    // The latitude stops at the pole; a longitude goes on past 180.
    RectifyAngleStepIndex = 3; // 10 minutes of arc
    ASSERT_TRUE(m.Enter(rfLat, "89N55"));
    m.StepField(rfLat, -1);
    EXPECT_NEAR(m.Latitude(), 90, 1e-4);
    m.StepField(rfLat, -1);
    EXPECT_NEAR(m.Latitude(), 90, 1e-4);
    EXPECT_EQ(m.Text(rfLat), TrimBlanks(LatitudeText(90)));
    ASSERT_TRUE(m.Enter(rfLat, "47N22"));
    RectifyAngleStepIndex = 2; // 1 minute of arc
    ASSERT_TRUE(m.Enter(rfLong, "179W59"));
    m.StepField(rfLong, -1);
    EXPECT_NEAR(m.Longitude(), -180, 1e-4);
    m.StepField(rfLong, -1);
    EXPECT_NEAR(m.Longitude(), -(179 + 59 / 60.0), 1e-4); // 179 E 59
    EXPECT_EQ(m.Text(rfLong), TrimBlanks(LongitudeText(-(179 + 59 / 60.0))));
}

// A new MC or Ascendant gives the clock time on the same date at which the
// library has that angle, within a second.
TEST_F(RectifyTest, AnglesGiveTheirClockTime)
{
    RectifyModel m;
    m.Load(slot_, CalcOptions());
    ASSERT_TRUE(m.Enter(rfTime, "14:30"));
    RectifyAngleStepIndex = 4; // 1 degree
    ASSERT_TRUE(m.Enter(rfMC, "10Ar00"));
    for (const int direction : {-1, 1, 1}) {
        const double wanted = std::floor(m.MC() + 0.5) + (direction < 0 ? 1 : -1);
        m.StepField(rfMC, direction);
        EXPECT_NEAR(m.MC(), wanted, 0.001);
        EXPECT_EQ(m.Day(), 15);
        double mc = 0, asc = 0;
        LibraryAngles(m, mc, asc);
        // The MC turns 360.9856 degrees a day: a second of time is 15".
        EXPECT_LT(std::fabs(Norm180(mc - m.MC())) / (360.9856 / 86400), 1.5) << wanted;
    }
    EXPECT_NEAR(m.MC(), 9, 0.001);
    EXPECT_EQ(m.Text(rfMC), TrimBlanks(ZodiacDegMinSecText(m.MC())));

    for (const int direction : {-1, 1}) {
        m.StepField(rfAsc, direction);
        double mc = 0, asc = 0, mc1 = 0, asc1 = 0;
        LibraryAngles(m, mc, asc);
        LibraryAngles(m, mc1, asc1, 1);
        const double perSecond = std::fabs(Norm180(asc1 - asc));
        EXPECT_LT(std::fabs(Norm180(asc - m.Ascendant())) / perSecond, 1.5);
    }
}

// An Ascendant of the small hours entered late in the evening: the date
// box shows the day of the clock time found, and the library's Ascendant
// at that date and time is the one entered.
TEST_F(RectifyTest, AscendantTimeKeepsTheDateBoxTrue)
{
    RectifyModel m;
    m.Load(slot_, CalcOptions());
    ASSERT_TRUE(m.Enter(rfTime, "00:20"));
    ASSERT_TRUE(m.Enter(rfDate, FormatDateText(16, 7, 1990)));
    const double target = m.Ascendant();
    ASSERT_TRUE(m.Enter(rfDate, FormatDateText(15, 7, 1990)));
    ASSERT_TRUE(m.Enter(rfTime, "23:50"));
    ASSERT_TRUE(m.Enter(rfAsc, ZodiacDegMinSecText(target)));
    EXPECT_EQ(m.Text(rfDate), TrimBlanks(FormatDateText(m.Day(), m.Month(), m.Year())));
    double mc = 0, asc = 0;
    LibraryAngles(m, mc, asc);
    EXPECT_NEAR(Norm180(asc - target), 0, 0.01);
    EXPECT_NEAR(Norm180(mc - m.MC()), 0, 0.01);
}

TEST_F(RectifyTest, ApplyMakesOneCopyAndUpdatesIt)
{
    const CalcChartSlot original = ChartSlot(slot_);
    const int listed = ChartListCount;
    RectifyModel m;
    m.Load(slot_, CalcOptions());
    RectifyTimeStepIndex = 3;
    m.StepField(rfTime, -1);
    int shown = 0;
    m.Apply([&](int slot) {
        shown = slot;
        return false; // no page: the texts are still taken
    });
    EXPECT_FALSE(DialogCancelled);
    EXPECT_EQ(ChartListCount, listed + 1);
    const int copy = m.Slot();
    EXPECT_NE(copy, slot_);
    EXPECT_EQ(shown, copy);
    EXPECT_NE(ChartSlot(copy).ChartId, original.ChartId);
    EXPECT_EQ(ChartSlot(copy).Chart.Details.DateTime.minute, 51);
    EXPECT_EQ(ChartSlot(copy).Saved, 0);
    EXPECT_EQ(m.AppliedTexts()[rfTime], m.Text(rfTime));
    EXPECT_FALSE(m.Changed());
    // Recalculated: the copy's MC is the library's at the new time.
    double mc = 0, asc = 0;
    LibraryAngles(m, mc, asc);
    EXPECT_NEAR(Norm180(ChartSlot(copy).Longitude[ptMC] - mc), 0, 0.006);
    // The place is kept; the original chart is left as it was.
    EXPECT_EQ(TrimBlanks(ChartSlot(copy).Chart.Details.Place), "Zurich");
    EXPECT_EQ(ChartSlot(slot_).Chart.Details.DateTime, original.Chart.Details.DateTime);
    EXPECT_EQ(ChartSlot(slot_).Longitude, original.Longitude);

    // The second Apply updates the copy; a new longitude is "Adjusted".
    ASSERT_TRUE(m.Enter(rfLong, "8E40"));
    m.Apply({});
    EXPECT_EQ(m.Slot(), copy);
    EXPECT_EQ(ChartListCount, listed + 1);
    EXPECT_EQ(TrimBlanks(ChartSlot(copy).Chart.Details.Place), "Adjusted");
    EXPECT_NEAR(ChartSlot(copy).Chart.Details.Longitude, -8.6667, 1e-3);
}

TEST_F(RectifyTest, TransitsChartsTakeTheNewDateInTheirName)
{
    const int slot = Listed(RectifyRecord("transits of today"));
    RectifyModel m;
    m.Load(slot, CalcOptions());
    ASSERT_TRUE(m.Enter(rfDate, FormatDateText(3, 8, 1991)));
    m.Apply({});
    DateRecord d;
    MakeDateRecord(1991, 8, 3, d);
    EXPECT_EQ(TrimBlanks(ChartSlot(m.Slot()).Chart.Details.Name), "Transits " + DateRecordText(d));
}

// The window on the chart page window's chart: opened narrow by the
// chart window's button, Apply puts the copy into the chart window.
TEST_F(RectifyTest, WindowFromTheChartWindow)
{
    // The painters of the page's text blocks, as start-up installs them.
    InstallChartPagePainters();
    MakeStandardCatalogue();
    FolderPaths[fpPointsColors] = kShippedColours;
    UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
    CreateGlyphSet();
    CreateFontManager();
    std::int16_t status = 0;
    LoadColourFile(kShippedColours + "elements.csg", SignColours, 14, status);
    ChartView view;
    view.resize(900, 700);
    view.OpenPage(std::string(ZN_RESOURCES_DIR) + "uni.pag", {0, ChartSlot(slot_).ChartId});
    QApplication::processEvents();
    auto* button = view.findChild<QPushButton*>("RectifyButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text(), "R&ectify...");
    EXPECT_TRUE(button->isEnabled());

    bool opened = false;
    view.rectifyShown = [&](Rectify& w) {
        opened = true;
        EXPECT_EQ(w.windowTitle().toStdString(), "Rectify Assist - Rectify test");
        EXPECT_FALSE(w.Wide());
        EXPECT_EQ(w.btnOptions->text(), "&More >>");
        EXPECT_EQ(w.TimMCAsc[rfTime]->text().toStdString(), w.Model().Text(rfTime));
        w.show();
        QApplication::processEvents();
        const std::string narrow = ArtifactPath("rectify_narrow.png");
        EXPECT_TRUE(w.grab().save(QString::fromStdString(narrow)));
        w.btnOptions_Click();
        EXPECT_TRUE(w.Wide());
        EXPECT_EQ(w.btnOptions->text(), "&More <<");
        QApplication::processEvents();
        const std::string wide = ArtifactPath("rectify_wide.png");
        EXPECT_TRUE(w.grab().save(QString::fromStdString(wide)));
        w.UpButtons[rfTime]->click();
        w.btnApply->click();
        EXPECT_NE(w.Model().Slot(), slot_);
        w.btnOK->click();
    };
    button->click();
    EXPECT_TRUE(opened);
    // Applied: the chart window shows the copy.
    const int win = view.SelectedWindow();
    ASSERT_GE(win, 1);
    const int shown = PageWindows.WindowChartIds[static_cast<size_t>(win)][1];
    EXPECT_NE(shown, ChartSlot(slot_).ChartId);
    EXPECT_EQ(ChartSlotOfId(shown) >= 1, true);
    EXPECT_NE(view.ChartListItemText(0).find(std::to_string(shown)), std::string::npos)
        << view.ChartListItemText(0);
    EXPECT_FALSE(DialogCancelled);

    // A heliocentric chart cannot be rectified.
    ChartSlot(slot_).Chart.Coordinates = CoordinatesHeliocentric;
    PageWindows.WindowChartIds[static_cast<size_t>(win)][1] = ChartSlot(slot_).ChartId;
    EXPECT_FALSE(view.RectifyAvailable());
}

// A German desktop types the latitude and the MC as decimals with a comma;
// the window reads them as the same degrees a point gives.
// OK applies first when a box shows another text than the one last applied
// (a date typed and not yet left is read then); with nothing changed it
// only closes, and no copy of the chart is made.
TEST_F(RectifyTest, OkAppliesOnlyWhatDiffersFromTheLastApply)
{
    {
        Rectify w(slot_, [](int) { return true; });
        w.btnOK_Click();
        EXPECT_EQ(w.Model().Slot(), slot_);
    }
    Rectify w(slot_, [](int) { return true; });
    w.TimMCAsc[rfDate]->setText(QString::fromStdString(w.Model().Text(rfDate)) + " ");
    w.btnOK_Click();
    EXPECT_EQ(w.Model().Slot(), slot_) << "trailing blanks are no change";
    w.TimMCAsc[rfDate]->setText("Jul 16 1990");
    w.btnOK_Click();
    EXPECT_NE(w.Model().Slot(), slot_);
    EXPECT_EQ(w.Model().Day(), 16);
}

TEST_F(RectifyTest, AGermanDesktopTypesDecimalAnglesWithACommaOrAPoint)
{
    const test::ScopedNumberLocale scoped(test::GermanNumbers());
    for (const char* mark : {",", "."}) {
        Rectify w(slot_, [](int) { return true; });
        w.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const auto type = [&](int field, const std::string& text) {
            QLineEdit* box = w.TimMCAsc[static_cast<size_t>(field)];
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, QString::fromStdString(text));
            QTest::keyClick(box, Qt::Key_Return);
            QApplication::processEvents();
        };
        type(rfLat, std::string("40") + mark + "25");
        EXPECT_NEAR(w.Model().Latitude(), 40.25, 1.0 / 3600) << mark;
        type(rfMC, std::string("100") + mark + "5");
        EXPECT_NEAR(w.Model().MC(), 100.5, 1.0 / 3600) << mark;
    }
    for (const auto& shown : messages->shown)
        ADD_FAILURE() << shown.title << ": " << shown.text;
}

} // namespace
} // namespace zn::test
