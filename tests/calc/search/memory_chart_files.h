// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/search/chart_search.h"
#include "calc/search/search_test_env.h"
#include "core/messages/event_pump.h"
#include "core/records/chart_file_source.h"
#include "core/tables/vocabulary.h"

#include "support/swiss_ephemeris.h"

namespace zn::test {

// Chart files held in memory: path -> records; a path listed as unreadable
// does not open.
class MemoryChartFiles : public ChartFileSource {
  public:
    // The map keeps the paths sorted, so files are listed in path order whatever the order of
    // insertion.
    std::map<std::string, std::vector<ChartRecord>> files;
    std::vector<std::string> unreadable;
    // Points into files and is set by a successful Open. The entry must stay in the map as long as
    // records are read through it.
    std::vector<ChartRecord>* open = nullptr;
    // Only successful opens are counted, so a test can compare the two numbers to see that each
    // opened file was closed.
    int opens = 0, closes = 0;

    // A path belongs to the folder if it begins with it, so files in subfolders are listed too.
    // Unreadable files appear as well when they are in the map, and fail only in Open.
    std::vector<std::string> ListChartFiles(const std::string& folder) override
    {
        std::vector<std::string> out;
        for (const auto& [path, records] : files)
            if (path.rfind(folder, 0) == 0)
                out.push_back(path);
        return out;
    }
    bool Open(const std::string& path, std::int32_t& count) override
    {
        // Cleared first, so that a failed open reports no records instead of a count left from
        // before.
        count = 0;
        // Checked before the map, so a file with records can still be made to fail.
        if (std::find(unreadable.begin(), unreadable.end(), path) != unreadable.end())
            return false;
        auto it = files.find(path);
        if (it == files.end())
            return false;
        open = &it->second;
        count = static_cast<std::int32_t>(open->size());
        ++opens;
        return true;
    }
    // Records are numbered from 1, so n = 1 reads index 0. A successful Open must come first, and
    // n must lie between 1 and the count it gave.
    bool Read(std::int32_t n, ChartRecord& record) override
    {
        record = (*open)[static_cast<size_t>(n - 1)];
        return true;
    }
    std::string Comment(const ChartRecord&, std::int32_t) override { return "comment"; }
    void Close() override { ++closes; }
    std::string DisplayName(const ChartRecord& r) override { return r.Details.Name; }
    std::string FieldText(int field, const ChartRecord& r, const std::string&) override
    {
        // Field 1 is the name and field 10 the zodiac's name; other fields are empty.
        return field == 1 ? r.Details.Name : field == 10 ? ZodiacNames.at(r.Zodiac) : "";
    }
};

// A noon chart at Greenwich on day `day` of 1990 (day 1 = 1 January).
inline ChartRecord NoonChart(int day, const std::string& name)
{
    int y = 0, m = 0, d = 0;
    double hours = 0;
    // Going through the Julian day carries the day over month ends: day 32 becomes 1 February.
    swe_revjul(swe_julday(1990, 1, 1, 12, SE_GREG_CAL) + day - 1, SE_GREG_CAL, &y, &m, &d, &hours);
    ChartRecord r;
    r.Details.Name = name;
    r.Details.DateTime.year = static_cast<std::int16_t>(y);
    r.Details.DateTime.month = static_cast<std::uint8_t>(m);
    r.Details.DateTime.day = static_cast<std::uint8_t>(d);
    // Set outright and not taken from hours, where a rounding error just below 12 would be cut to
    // 11.
    r.Details.DateTime.hour = 12;
    r.Details.Latitude = 51.5f;
    return r;
}

// Gives the expected sign independently of the search. It assumes noon whatever hour the record
// has, which fits the charts made by NoonChart.
inline int LibrarySunSign(const ChartRecord& r)
{
    const auto& t = r.Details.DateTime;
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc_ut(swe_julday(t.year, t.month, t.day, 12, SE_GREG_CAL), SE_SUN, SEFLG_SWIEPH, xx,
                serr);
    return static_cast<int>(xx[0] / 30) + 1;
}

inline SearchCriterion SunIn(std::int16_t sign)
{
    SearchCriterion c;
    c.Type = sctInSign;
    c.Point1 = 3;
    c.Operand = sign;
    return c;
}

// Three files of 20 charts in /charts/, one chart every 6 days through 1990,
// read through the chart file source the search is handed; the criteria's
// glyphs as plain texts.
class MemoryChartSearchTest : public CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        InitVocabulary();
        // The test and the run share one object, so a test can change the files or read the
        // counters through files_ while the search uses them.
        files_ = std::make_shared<MemoryChartFiles>();
        run_.files = files_;
        run_.context.options.calc = CalcOptions();
        run_.glyphs.point = [](int p) { return "P" + std::to_string(p); };
        run_.glyphs.sign = [](int s) { return "S" + std::to_string(s); };
        for (int f = 0; f < 3; ++f) {
            auto& records = files_->files["/charts/file" + std::to_string(f + 1) + ".ZNcht"];
            for (int k = 0; k < 20; ++k) {
                // The numbering runs on from file to file: the second file begins at 1 + 20 * 6 =
                // 121 (1 May), and the last chart of the third is 1 + 59 * 6 = 355 (21 December).
                const int day = 1 + (f * 20 + k) * 6;
                records.push_back(NoonChart(day, "Chart " + std::to_string(day)));
            }
        }
    }
    // The pump is installed globally, so one set by a test is taken out before the next test runs.
    void TearDown() override { InstallEventPump(nullptr); }

    SearchCriteria Criteria(std::vector<SearchCriterion> list)
    {
        SearchCriteria c;
        // The size is read before the list is moved from on the next line.
        c.Count = static_cast<std::int16_t>(list.size());
        c.Criteria = std::move(list);
        return c;
    }

    // Gets the paths through the same listing function that takes a chart file source, in the
    // map's order from file1 to file3.
    std::vector<std::string> AllFiles()
    {
        std::vector<std::string> files;
        int count = 0;
        ListChartFiles(*files_, "/charts/", files, count);
        EXPECT_EQ(count, 3);
        return files;
    }

    std::shared_ptr<MemoryChartFiles> files_;
    ChartSearchRun run_;
};

} // namespace zn::test
