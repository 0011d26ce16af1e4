// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "calc/aspects/ashtkoot.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/tables/builtin_tables.h"
#include "support/program_state.h"
#include "support/test_env.h"
#include "ui/views/partner_gender_dialog.h"
#include "ui/views/partner_gender_model.h"

namespace zn {
namespace {

// Checks how two charts are settled as partners of opposite gender: first on the model alone, then
// through the dialog's widgets, and last through the call that opens the dialog itself. The
// fixture gives chart slots 1 and 2 an event type without gender, so a dialog test starts with
// nothing chosen. The last two tests install a global asker, queue their clicks before making the
// blocking call, and take the asker out again at the end.
TEST(PartnerGenderModelTest, OkWaitsForBothGendersAndMakesTwinsOpposite)
{
    PartnerGenderModel m;
    m.Load("Ann", "EVENT", "Bob", "UNSPECIFIED");
    EXPECT_EQ(m.Chart1Gender, "");
    EXPECT_FALSE(m.Ok());
    m.Choose(1, "Male");
    EXPECT_FALSE(m.Ok());
    // Both charts are Male now. Chart 1 keeps its choice and chart 2 yields, so Male and Male come
    // out as Male and Female.
    m.Choose(2, "Male");
    EXPECT_TRUE(m.Ok());
    EXPECT_EQ(m.Chart1Gender, "Male");
    EXPECT_EQ(m.Chart2Gender, "Female");
}

TEST(PartnerGenderModelTest, LoadSelectsByEventTypeAndCancelEmptiesBoth)
{
    PartnerGenderModel m;
    m.Load("Ann", "FEMALE", "Bob", "MALE");
    EXPECT_EQ(m.Chart1Gender, "Female");
    EXPECT_EQ(m.Chart2Gender, "Male");
    m.Cancel();
    EXPECT_EQ(m.Chart1Gender, "");
    EXPECT_EQ(m.Chart2Gender, "");
}

class ChartEventsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitBuiltinTables();
        for (int slot : {1, 2}) {
            ClearChartSlot(slot);
            ChartSlot(slot).Chart.EventType = 3; // Event: no gender
        }
        ChartSlot(1).Chart.Details.Name = "Anna Lindqvist";
        ChartSlot(2).Chart.Details.Name = "Tomas Berg";
        window.Chart1Pointer = 1;
        window.Chart2Pointer = 2;
    }
    // Constructed before SetUp runs, so it sees the prepared slots only when LoadCharts or a later
    // call reads them.
    ChartEvents window;
};

TEST_F(ChartEventsTest, FramesTakeTheChartNamesAndNoOptionIsSelected)
{
    window.LoadCharts();
    EXPECT_EQ(window.windowTitle(), "Personal Details");
    EXPECT_EQ(window.Chart1->title(), "Anna Lindqvist");
    EXPECT_EQ(window.Chart2->title(), "Tomas Berg");
    for (QRadioButton* option :
         {window.optGenderM1, window.optGenderF1, window.optGenderM2, window.optGenderF2})
        EXPECT_FALSE(option->isChecked());

    window.show();
    window.cmdOk->click();
    EXPECT_TRUE(window.isVisible()) << "OK does nothing until both charts have a gender";

    // Female for both passes OK as well: chart 1 stays Female and chart 2 turns Male.
    window.optGenderF1->click();
    window.optGenderF2->click();
    window.adjustSize();
    const std::string png = test::MakeTempFolder("png") + "partner_gender.png";
    window.grab().save(QString::fromStdString(png));
    window.cmdOk->click();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.Chart1Gender(), "Female");
    EXPECT_EQ(window.Chart2Gender(), "Male");
}

TEST_F(ChartEventsTest, CancelAfterChoosingLeavesNothingSettled)
{
    auto asker = std::make_shared<QtPartnerGenderAsker>();
    InstallPartnerGenderAsker(asker);
    // Queued first because the settling call returns only once the dialog is closed; the timer
    // fires inside the dialog's own event loop.
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<ChartEvents*>(QApplication::activeModalWidget());
        // A failed ASSERT here leaves only the lambda, not the test.
        ASSERT_NE(open, nullptr);
        open->optGenderM1->click();
        open->optGenderF2->click();
        open->cmdCncl->click();
    });
    EXPECT_FALSE(SettleAshtkootGenders(1, 2));
    // Both genders had been chosen before Cancel, yet neither partner may be entered.
    EXPECT_EQ(AshtkootRecord.Male.ChartName, "");
    EXPECT_EQ(AshtkootRecord.Female.ChartName, "");
    InstallPartnerGenderAsker(nullptr);
}

TEST_F(ChartEventsTest, OkEntersThePartnersThroughTheCaller)
{
    InstallPartnerGenderAsker(std::make_shared<QtPartnerGenderAsker>());
    QTimer::singleShot(0, [] {
        auto* open = qobject_cast<ChartEvents*>(QApplication::activeModalWidget());
        ASSERT_NE(open, nullptr);
        open->optGenderM1->click();
        // Same gender twice: chart 2 becomes Female, which is why Tomas Berg is expected as the
        // female partner below.
        open->optGenderM2->click();
        open->cmdOk->click();
    });
    EXPECT_TRUE(SettleAshtkootGenders(1, 2));
    EXPECT_EQ(AshtkootRecord.Male.ChartName, "Anna Lindqvist");
    EXPECT_EQ(AshtkootRecord.Female.ChartName, "Tomas Berg");
    InstallPartnerGenderAsker(nullptr);
}

} // namespace
} // namespace zn
