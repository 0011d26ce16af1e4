// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "../ui_pictures.h"
#include "calc/aspects/point_selection.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "reports/interpretations/interp_file.h"
#include "reports/interpretations/interp_reports.h"
#include "reports/interpretations/interp_topics.h"
#include "support/temp_home.h"
#include "ui/common/interps_window.h"
#include "ui/views/interp_commands.h"
#include "ui/views/interps_view.h"

namespace zn {
namespace {

// Builds two charts, joins them as a synastry pair and checks the shipped texts in a full report
// and in the Interpretations window. SetUp calculates Ann into slot 1 and Bob into slot 2, and
// PrepareSynastryInterps must accept the pair before either reader is used. From there the choice
// of texts, names and sexes travels in the global InterpFiles, and the window also takes its
// aspect from InterpSelection and CurrentInterpType. This function supplies the chart records: it
// fills in the defaults first and then sets its own values over them, and the event type carries
// the person's sex.
ChartRecord Person(const char* name, int year, int month, int day, int hour, bool female)
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = name;
    r.Details.DateTime.year = static_cast<std::int16_t>(year);
    r.Details.DateTime.month = static_cast<std::uint8_t>(month);
    r.Details.DateTime.day = static_cast<std::uint8_t>(day);
    r.Details.DateTime.hour = static_cast<std::uint8_t>(hour);
    r.Details.Zone = MakeZoneRecord(0, "UT");
    r.Details.Latitude = 51.5f;
    r.Details.Longitude = 0.1f;
    r.HouseSystem = 1;
    r.EventType = female ? EventTypeFemale : EventTypeMale;
    return r;
}

// Two people's charts with the synastry texts the program ships, as the
// Synastry Report command and the Interpretations window read them.
class SynastryInterpsTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        home_ = std::make_unique<test::TempHome>();
        InitVocabulary();
        InitBuiltinTables();
        InitRaysDefaults();
        UseBuiltinRulerships();
        // This temporary home is made without the resources folder, so the interpretation folder
        // is pointed straight at the shipped texts.
        InterpFiles.Choice.folder = std::string(ZN_RESOURCES_DIR) + "User Files/Interpretations/";
        // Starts from an empty selection so that exactly these ten points count. They are selected
        // in both columns because each person's planets are read against the other chart.
        DisplayedPoints = PointSelection{};
        for (int p : {ptMoon, ptSun, ptMercury, ptVenus, ptMars, ptJupiter, ptSaturn, ptUranus,
                      ptNeptune, ptPluto})
            for (int column = 1; column <= 2; ++column)
                DisplayedPoints.Select(p, column, true);
        // The sixth argument is the slot, and the result must be the same number. The two charts
        // need different slots, since a pair made of one slot is turned down.
        ann_ = CalcRadixChart(Person("Ann Lee", 1984, 6, 21, 9, true), "", EventList{}, "", 0, 1,
                              CalcOptions());
        bob_ = CalcRadixChart(Person("Bob Ray", 1981, 2, 3, 15, false), "", EventList{}, "", 0, 2,
                              CalcOptions());
        ASSERT_EQ(ann_, 1);
        ASSERT_EQ(bob_, 2);
        // Drops the messages collected during the set-up, so that what is there later comes from
        // the test itself.
        messages->Clear();
    }
    void TearDown() override
    {
        // The interpretation file is closed first, while the settings that point to it and the
        // temporary home still exist.
        CloseInterpFile();
        home_.reset();
        test::ResetProgramState();
    }
    std::unique_ptr<test::TempHome> home_;
    int ann_ = 0, bob_ = 0;
};

TEST_F(SynastryInterpsTest, TheReportReadsBothPassesAndTheComposedAspects)
{
    // Local copies are passed, and the report then starts from first as the call left it. The
    // members keep the original slots for the last check.
    int first = ann_, second = bob_;
    ASSERT_TRUE(PrepareSynastryInterps(first, second));
    EXPECT_EQ(InterpFiles.InterpType, itSynastry);
    // Running text uses the first name, so "Ann Lee" becomes "Ann", while the report headings
    // carry the full name in capitals. The sex is 1 for female and 0 for male.
    EXPECT_EQ(InterpFiles.InterpChartNames[0], "Ann");
    EXPECT_EQ(InterpFiles.InterpChartSexes[0], 1);
    EXPECT_EQ(InterpFiles.InterpChartSexes[1], 0);
    FullInterpReportOptions o;
    // Plain text is needed for the searches below, as formatting codes could split the phrases.
    // The mask 0xFF turns on the sections of all eight low bits.
    o.rtf = false;
    o.sections = InterpSectionsOfBits(0xFF);
    o.topic.chartMode = true;
    const std::string text = FullInterpReportText(first, o);
    EXPECT_NE(text.find("Two charts side by side"), std::string::npos);
    EXPECT_NE(text.find("ANN LEE'S PLANETS IN BOB RAY'S HOUSES"), std::string::npos) << text;
    EXPECT_NE(text.find("BOB RAY'S PLANETS IN ANN LEE'S HOUSES"), std::string::npos);
    EXPECT_NE(text.find("ASPECTS FROM ANN LEE TO BOB RAY"), std::string::npos);
    // The names and the genders are filled in, each person keeping the
    // planets of their own chart whichever order the pair is read in.
    EXPECT_NE(text.find("Ann's Sun falls in Bob's"), std::string::npos);
    EXPECT_NE(text.find("Bob's Sun falls in Ann's"), std::string::npos);
    // The texts hold placeholders for the two names and bracketed word pairs for the sexes. One
    // left in the report means that a substitution was missed, and the last two searches catch
    // topics for which no text was found.
    EXPECT_EQ(text.find("%1"), std::string::npos);
    EXPECT_EQ(text.find("%2"), std::string::npos);
    EXPECT_EQ(text.find("[his/her"), std::string::npos);
    EXPECT_EQ(text.find("[him/her"), std::string::npos);
    EXPECT_EQ(text.find("[he/she"), std::string::npos);
    EXPECT_EQ(text.find("No text available"), std::string::npos);
    EXPECT_EQ(text.find("has no text"), std::string::npos) << text;

    // The same slot twice is no synastry.
    int same = ann_, again = ann_;
    EXPECT_FALSE(PrepareSynastryInterps(same, again));
}

// The window on an aspect between the two charts, as a second click on a
// bi-wheel shows it.
TEST_F(SynastryInterpsTest, TheWindowShowsAnAspectBetweenTheCharts)
{
    int first = ann_, second = bob_;
    ASSERT_TRUE(PrepareSynastryInterps(first, second));
    InstallInterpsView();
    InterpSelection = {};
    // Slot and point go together: point1 is read in Ann's chart and point2 in Bob's. Swapping just
    // the slots would ask for Ann's Mars and Bob's Venus. All of it must be set before
    // ShowInterps.
    InterpSelection.slot1 = static_cast<std::int16_t>(ann_);
    InterpSelection.slot2 = static_cast<std::int16_t>(bob_);
    InterpSelection.point1 = ptVenus;
    InterpSelection.point2 = ptMars;
    InterpSelection.kind = 6;
    CurrentInterpType = itSynastry;
    InterpsView view;
    view.ShowInterps();
    ASSERT_TRUE(view.isVisible());
    EXPECT_TRUE(view.windowTitle().contains("Ann")) << view.windowTitle().toStdString();
    // The text is taken before the window is resized; the new size matters just for the picture.
    const QString body = view.findChild<QPlainTextEdit*>()->toPlainText();
    view.resize(520, 300);
    QApplication::processEvents();
    const QImage image = view.grab().toImage();
    image.save(QString::fromStdString(test::ArtifactPath("interps_synastry.png")));
    test::KeepRender(image, "interps_synastry.png");
    // The title names the points and the aspect without their owners. The body adds them, which
    // shows that the names from PrepareSynastryInterps reached the window too.
    EXPECT_EQ(view.findChild<QLineEdit*>()->text().toStdString(), "Venus Trine Mars");
    EXPECT_TRUE(body.contains("Ann's Venus trines Bob's Mars, a warm and natural attraction."))
        << body.toStdString();
    view.close();
}

} // namespace
} // namespace zn
