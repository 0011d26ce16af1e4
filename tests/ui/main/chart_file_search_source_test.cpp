// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_file_search_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "calc/chart/ephemeris_path.h"
#include "calc/ephemeris/swiss_eph.h"
#include "calc/search/chart_search.h"
#include "core/settings/calc_settings.h"
#include "core/tables/vocabulary.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/temp_home.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Noon charts at Greenwich, one every 6 days from 1 January 1990.
ChartRecord NoonChart(int index)
{
    // The date is stepped as a Julian day number, which leaves month lengths to the library: index
    // 1 gives 7 January 1990 and index 59, 354 days on, gives 21 December. Sixty charts therefore
    // cover nearly the whole year and all twelve Sun signs.
    int y = 0, m = 0, d = 0;
    double hours = 0;
    swe_revjul(swe_julday(1990, 1, 1, 12, SE_GREG_CAL) + 6.0 * index, SE_GREG_CAL, &y, &m, &d,
               &hours);
    ChartRecord r;
    r.Details.Name = "Chart " + std::to_string(index);
    r.Details.DateTime.year = static_cast<std::int16_t>(y);
    r.Details.DateTime.month = static_cast<std::uint8_t>(m);
    r.Details.DateTime.day = static_cast<std::uint8_t>(d);
    // The start is noon and each step is a whole number of days, so the hour is 12 for every index
    // and the hours value from the library is not needed.
    r.Details.DateTime.hour = 12;
    r.Details.Latitude = 51.5f;
    return r;
}

// Works out the expected answer directly from the Swiss Ephemeris, apart from the search being
// tested. The longitude in degrees is cut into signs of 30 and counted from 1: 280.5 / 30 is 9.35,
// cut to 9, which gives sign 10.
int LibrarySunSign(const ChartRecord& r)
{
    const auto& t = r.Details.DateTime;
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc_ut(swe_julday(t.year, t.month, t.day, 12, SE_GREG_CAL), SE_SUN, SEFLG_SWIEPH, xx,
                serr);
    return static_cast<int>(xx[0] / 30) + 1;
}

class ChartFileSearchSourceTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_.emplace();
        SetSwissEphPath("/usr/share/libswe/ephe", CalcOptions());
        InitVocabulary();
        folder_ = home_->Path() + "charts/";
        std::filesystem::create_directories(folder_);
        const struct {
            const char* name;
            // Two file kinds and an upper-case extension are mixed, so the search has to handle
            // them all in one run.
            int kind;
        } files[] = {{"a.ZNcht", ChartFileV67}, {"b.cht", ChartFileV34}, {"c.ZNCHT", ChartFileV67}};
        int index = 0;
        for (const auto& f : files) {
            const std::string path = folder_ + f.name;
            int status = -1;
            CreateChartFile(path, f.kind, "Test", status);
            ASSERT_EQ(status, 0);
            std::int32_t count = 0;
            int number = OpenChartFile(path, count);
            ASSERT_NE(number, 0);
            // OpenChartFile leaves the kind in a global variable. It is copied once here, so the
            // writes and the close are sure to use the same value.
            const int kind = CurrentChartFileKind;
            // Record numbers start at 1 in each file, while index runs on across the files: 0 to
            // 19, 20 to 39 and 40 to 59. Every chart name is therefore unique.
            for (int k = 1; k <= 20; ++k) {
                charts_.push_back(NoonChart(index++));
                ASSERT_TRUE(WriteChartFileRecord(kind, number, k, charts_.back()));
            }
            CloseChartFile(kind, number);
        }
        ASSERT_TRUE(WriteFileAtomically(folder_ + "notes.txt", "not a chart file"));
        // This file has a chart file's extension but no valid content, so it is listed with the
        // others yet adds nothing to the charts searched.
        ASSERT_TRUE(WriteFileAtomically(folder_ + "broken.ZNcht", "garbage"));
        run_.files = std::make_shared<ChartFileSearchSource>();
        run_.context.options.calc = CalcOptions();
    }
    void TearDown() override
    {
        test::ResetProgramState();
        home_.reset();
    }

    // Optional, so that the home can be made after the state is reset in SetUp and removed at a
    // set point in TearDown.
    std::optional<test::TempHome> home_;
    ScopedRecordingMessages messages_;
    std::string folder_;
    std::vector<ChartRecord> charts_;
    ChartSearchRun run_;
};

TEST_F(ChartFileSearchSourceTest, FindsTheLibrarysSunSignsInRealChartFiles)
{
    std::vector<std::string> files;
    int count = 0;
    ListChartFiles(*run_.files, folder_, files, count);
    EXPECT_EQ(count, 4); // the three files and the damaged one; not the text file
    // Tries signs 1, 6 and 11.
    for (std::int16_t sign = 1; sign <= 12; sign += 5) {
        SearchCriteria criteria;
        criteria.Count = 1;
        criteria.Criteria.resize(1);
        criteria.Criteria[0].Type = sctInSign;
        criteria.Criteria[0].Point1 = 3;
        criteria.Criteria[0].Operand = sign;
        const ChartSearchRecord counts = RunChartSearch(files, criteria, run_);
        // Three readable files of 20 charts each make 60.
        EXPECT_EQ(counts.searched, 60);
        std::vector<std::string> expected, names;
        for (const ChartRecord& r : charts_)
            if (LibrarySunSign(r) == sign)
                expected.push_back(r.Details.Name);
        // FoundCharts is shared by all runs. An exact match for the second and third sign also
        // shows that results of the run before are gone.
        for (const FoundChartEntry& e : FoundCharts)
            names.push_back(e.ChartName);
        // Both lists are sorted because only the set of charts found matters here, not their
        // order.
        std::sort(expected.begin(), expected.end());
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, expected) << sign;
        // Without this check two empty lists would match and the test would prove nothing.
        EXPECT_FALSE(expected.empty());
    }
}

} // namespace
} // namespace zn
