// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "chart_db_window_fixture.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "ui/database/chart_db_birthdays.h"

namespace zn {
namespace {

class ChartDbBirthdays : public test::ChartDbWindow {
  protected:
    void SetUp() override
    {
        ChartDbWindow::SetUp();
        // The folder has to exist before the test writes the ini file into it directly.
        MakeFolderPath(FolderPaths[fpSettings]);
        ini = JoinPath(FolderPaths[fpSettings], "Birthday.ini");
    }
    std::string ini;
};

// Three selected charts, one of them progressed: two reminders.
TEST_F(ChartDbBirthdays, ChartsWithBirthDataOfTheirOwnBecomeReminders)
{
    const std::string path =
        FileOf("people.ZNcht", ChartFileV67,
               {Person("Ann"), Person("Bob", ChartClassSecondaryProgressed, 1), Person("Cid")});
    ChartDbModel model;
    model.Load();
    model.Settings.SortBy = -1;
    model.List(0);
    // The selection is given as its rows and the current row. The progressed chart is left out of
    // the count.
    EXPECT_EQ(AddChartsToBirthdayReminders(model, {{0, 1, 2}, 0}), 2);
    EXPECT_EQ(messages->Last().text, "You have added 2 charts to the birthday reminders "
                                     "list.\r\n\r\nUse the Help button to find out how to view "
                                     "the reminders list.");
    EXPECT_EQ(SelectedChartRecord, 3);
    // A section is named by birth date and chart name, and ChartRec is the record number counted
    // from 1. Bob has no section, so his key reads as empty.
    EXPECT_EQ(ReadProfileString(ini, "19710203 Ann", "ChartFile"), path);
    EXPECT_EQ(ReadProfileString(ini, "19710203 Ann", "ChartRec"), "1");
    EXPECT_EQ(ReadProfileString(ini, "19710203 Cid", "ChartRec"), "3");
    EXPECT_EQ(ReadProfileString(ini, "19710203 Bob", "ChartRec"), "");

    // The same chart again: one section, its last-dismissed date reset.
    WriteProfileString(ini, "19710203 Ann", "LastDismissed", "20240101");
    // A chart that already has a reminder still counts as added, although its section is only
    // written over.
    EXPECT_EQ(AddChartsToBirthdayReminders(model, {{0}, 0}), 1);
    EXPECT_EQ(ReadProfileString(ini, "19710203 Ann", "LastDismissed"), "0");
    ProfileFile file(ini);
    ASSERT_TRUE(file.Load());
    // Ann and Cid; adding Ann a second time made no third section.
    EXPECT_EQ(file.SectionNames().size(), 2u);
}

} // namespace
} // namespace zn
