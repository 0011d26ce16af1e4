// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include <algorithm>
#include <string>
#include <vector>

#include "calc/aspects/extra_point_selection.h"
#include "calc/dynamic/dynamic_points.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/files/folder_paths.h"
#include "core/time/julian_day.h"
#include "platform/record_io.h"
#include "started_program.h"
#include "ui/entry/dynamic_entry_dialog.h"
#include "ui/entry/dynamic_entry_model.h"

// Dynamic reports run from the Dynamic > Transits window of the started
// program, over a chart made as a new chart is.

namespace zn {
namespace {

constexpr test::Birth kDynamicRunParis{"Jeanne Martin", "Paris", "France", 1961,    3, 12, 20, 30,
                                       -1.0f,           "CET",   48.8567f, -2.3522f};

class DynamicRunTest : public test::StartedProgramTest {
  protected:
    void SetUp() override
    {
        StartedProgramTest::SetUp();
        Computer("UTC", LocalTime{2026, 1, 15, 12, 0, 0});
        ASSERT_EQ(Start("[Zenthra]\r\nAutoTimezone=0\r\n"), StartupOutcome::Running);
        AddBirthChart(kDynamicRunParis);
    }
    DynamicEntryDialog& Window()
    {
        EXPECT_TRUE(Main().RunCommand("DynTransits"));
        QApplication::processEvents();
        return *static_cast<DynamicEntryDialog*>(Main().DynamicEntry);
    }
    // The transits of a period from 1 March 2024, in the units of the option.
    void Fill(DynamicEntryDialog& window, const char* period, const char* unit)
    {
        DynamicEntryModel& m = window.Model();
        m.SetText("ChartDate", "1 Mar 2024");
        m.SetText("Period", period);
        m.SetOption(unit, true);
        window.FromModel();
    }
    // An extra points file of the Points & Colors folder that names a star
    // file and nothing else.
    static void WriteStarGroupFile(const std::string& name, const std::string& starFile)
    {
        ExtraPointsHeader header;
        header.Name = name;
        header.File1 = starFile;
        test::WriteFileBytes(FolderPaths[fpPointsColors] + name + ".erp",
                             WriteExtraPointsHeader(header));
    }
    static int RadixStars()
    {
        DynamicPointSet& set = DynamicReport->PointSet();
        int stars = 0;
        for (int i = 1; i <= set.RadixPointCount(); ++i)
            if (set.RP(i) && set.RP(i)->PType() == dpkFixedStar)
                ++stars;
        return stars;
    }
};

// The natal stars that an extra points file names reach the run; a named
// file that gives none (missing, or naming nothing) says so, and the run
// goes on without it.
TEST_F(DynamicRunTest, ExtraPointFilesGiveTheirPointsOrSaySo)
{
    WriteStarGroupFile("natalstars", "sefstars");
    WriteStarGroupFile("nothing", "");
    const int radixExtra = PointFileIndex(DynamicPointFileRole::RadixExtraPoints);
    struct Case {
        const char* file;
        bool stars;
    };
    for (const Case& c : {Case{"natalstars", true}, Case{"nothing", false}, Case{"gone", false}}) {
        SCOPED_TRACE(c.file);
        DynamicEntryDialog& window = Window();
        Fill(window, "1", "OptionMonth");
        DynamicState.DynamicPointFiles[radixExtra] = c.file;
        messages->Clear();
        window.OKButton->click();
        ASSERT_TRUE(DynamicReport);
        EXPECT_GT(DynamicReport->TranEvents(), 0) << "the run went on";
        if (c.stars) {
            EXPECT_GT(RadixStars(), 10);
            for (const MessageRequest& shown : messages->shown)
                ADD_FAILURE() << shown.title << ": " << shown.text;
        } else {
            EXPECT_EQ(RadixStars(), 0);
            ASSERT_EQ(messages->shown.size(), 1u);
            EXPECT_NE(messages->shown[0].text.find(std::string(c.file) + ".erp"), std::string::npos)
                << messages->shown[0].text;
        }
    }
}

// A year of transits for the natal place (the window's default location)
// is grouped by month in the events window: a separator where the month
// changes, not between almost every line.
TEST_F(DynamicRunTest, AYearOfTransitsIsGroupedByMonth)
{
    DynamicEntryDialog& window = Window();
    Fill(window, "1", "OptionYear");
    window.Model().SetOption("OptionNatal", true);
    window.FromModel();
    window.OKButton->click();
    ASSERT_TRUE(DynamicReport);
    ASSERT_GT(DynamicReport->TranEvents(), 20) << "separators come with more than 20 events";
    // One separator per change of the (Paris, CET) month from one event to
    // the next in date order, and one where more than 32 days pass.
    std::vector<double> days;
    for (int e = 1; e <= DynamicReport->TranEvents(); ++e)
        days.push_back(DynamicReport->TrJulDay(e) + 1.0 / 24);
    std::sort(days.begin(), days.end());
    int changes = 0;
    for (std::size_t i = 1; i < days.size(); ++i) {
        float day = 0;
        int month = 0, before = 0, year = 0;
        DateOfJulianDay(days[i - 1], day, before, year);
        DateOfJulianDay(days[i], day, month, year);
        changes += month != before || days[i] - days[i - 1] > 32 ? 1 : 0;
    }
    EXPECT_GE(changes, 11);
    EXPECT_EQ(DynamicReport->TranLines() - DynamicReport->TranEvents(), changes);
}

} // namespace
} // namespace zn
