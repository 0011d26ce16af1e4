#include "calc/search/chart_search.h"

#include <map>
#include <memory>

#include <gtest/gtest.h>

#include "calc/search/chart_file_source.h"
#include "calc/search/search_control.h"
#include "calc/search/search_test_env.h"
#include "calc/search/search_views.h"
#include "core/basic/vb.h"
#include "core/messages/event_pump.h"
#include "core/tables/vocabulary.h"

#include "support/swiss_ephemeris.h"

namespace zn {
namespace {

// Chart files held in memory: path -> records; a path listed as unreadable
// does not open.
class MemoryChartFiles : public ChartFileSource {
  public:
    std::map<std::string, std::vector<ChartRecord>> files;
    std::vector<std::string> unreadable;
    std::vector<ChartRecord>* open = nullptr;
    int opens = 0, closes = 0;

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
        count = 0;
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
        return field == 1 ? r.Details.Name : field == 10 ? ZodiacNames.at(r.Zodiac) : "";
    }
};

// A noon chart at Greenwich on day `day` of 1990 (day 1 = 1 January).
ChartRecord NoonChart(int day, const std::string& name)
{
    int y = 0, m = 0, d = 0;
    double hours = 0;
    swe_revjul(swe_julday(1990, 1, 1, 12, SE_GREG_CAL) + day - 1, SE_GREG_CAL, &y, &m, &d, &hours);
    ChartRecord r;
    r.Details.Name = name;
    r.Details.DateTime.year = static_cast<std::int16_t>(y);
    r.Details.DateTime.month = static_cast<std::uint8_t>(m);
    r.Details.DateTime.day = static_cast<std::uint8_t>(d);
    r.Details.DateTime.hour = 12;
    r.Details.Latitude = 51.5f;
    return r;
}

int LibrarySunSign(const ChartRecord& r)
{
    const auto& t = r.Details.DateTime;
    double xx[6] = {0};
    char serr[AS_MAXCH] = {0};
    swe_calc_ut(swe_julday(t.year, t.month, t.day, 12, SE_GREG_CAL), SE_SUN, SEFLG_SWIEPH, xx,
                serr);
    return static_cast<int>(xx[0] / 30) + 1;
}

SearchCriterion SunIn(std::int16_t sign)
{
    SearchCriterion c;
    c.Type = sctInSign;
    c.Point1 = 3;
    c.Operand = sign;
    return c;
}

class ChartSearchTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        test::CalcTest::SetUp();
        InitVocabulary();
        files_ = std::make_shared<MemoryChartFiles>();
        view_ = std::make_shared<RecordingChartSearchView>();
        InstallChartFileSource(files_);
        InstallChartSearchView(view_);
        run_.context.options.calc = CalcOptions();
        run_.glyphs.point = [](int p) { return "P" + std::to_string(p); };
        run_.glyphs.sign = [](int s) { return "S" + std::to_string(s); };
        // Three files of 20 charts, one every 6 days through 1990.
        for (int f = 0; f < 3; ++f) {
            auto& records = files_->files["/charts/file" + std::to_string(f + 1) + ".ZNcht"];
            for (int k = 0; k < 20; ++k) {
                const int day = 1 + (f * 20 + k) * 6;
                records.push_back(NoonChart(day, "Chart " + std::to_string(day)));
            }
        }
    }
    void TearDown() override { InstallEventPump(nullptr); }

    SearchCriteria Criteria(std::vector<SearchCriterion> list)
    {
        SearchCriteria c;
        c.Count = static_cast<std::int16_t>(list.size());
        c.Criteria = std::move(list);
        return c;
    }

    std::vector<std::string> AllFiles()
    {
        std::vector<std::string> files;
        int count = 0;
        ListChartFiles("/charts/", files, count);
        EXPECT_EQ(count, 3);
        return files;
    }

    std::shared_ptr<MemoryChartFiles> files_;
    std::shared_ptr<RecordingChartSearchView> view_;
    ChartSearchRun run_;
};

TEST_F(ChartSearchTest, FindsExactlyTheChartsOfTheLibrarysSunSign)
{
    for (const int signNumber : {1, 5, 12}) {
        const auto sign = static_cast<std::int16_t>(signNumber);
        SearchCriteria criteria = Criteria({SunIn(sign)});
        const ChartSearchCounts counts = RunChartSearch(AllFiles(), "frmResearch", criteria, run_);
        std::vector<std::string> expected;
        for (const auto& [path, records] : files_->files)
            for (const ChartRecord& r : records)
                if (LibrarySunSign(r) == sign)
                    expected.push_back(r.Details.Name);
        std::vector<std::string> names;
        for (const FoundChartEntry& e : FoundCharts)
            names.push_back(e.ChartName);
        EXPECT_EQ(names, expected) << sign;
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(counts.searched, 60);
        EXPECT_EQ(counts.found, static_cast<std::int32_t>(expected.size()));
        ASSERT_FALSE(FoundCharts.empty());
        EXPECT_EQ(FoundCharts[0].Folder, "/charts/");
        EXPECT_GE(FoundCharts[0].RecordNumber, 1);
        EXPECT_EQ(view_->callingForm, "frmResearch");
        EXPECT_EQ(view_->cancelCaption, "&Quit");
        const std::string percent = Format(static_cast<double>(expected.size()) / 60, "0.00%");
        EXPECT_EQ(view_->statuses.back(),
                  "P3 in S" + std::to_string(sign) + " :  Finished - Found " +
                      std::to_string(expected.size()) + " from 60 searched (" + percent + ")");
    }
    EXPECT_FALSE(SearchRunning());
}

TEST_F(ChartSearchTest, NoFilesEmptyCriteriaUnreadableFilesAndStop)
{
    SearchCriteria criteria = Criteria({SunIn(1)});
    RunChartSearch({}, "x", criteria, run_);
    EXPECT_EQ(view_->statuses.back(), "Searching for charts matching criteria");
    EXPECT_TRUE(messages->shown.empty());

    SearchCriteria none = Criteria({});
    const ChartSearchCounts all = RunChartSearch(AllFiles(), "x", none, run_);
    EXPECT_EQ(all.searched, 60);
    EXPECT_EQ(all.found, 0);
    EXPECT_EQ(view_->statuses.back().substr(0, 22), "0 criteria :  Finished");

    files_->unreadable = {"/charts/file2.ZNcht"};
    EXPECT_EQ(RunChartSearch(AllFiles(), "x", none, run_).searched, 40);

    // Stop during the first chart: the whole first file counts as searched.
    InstallEventPump(std::make_shared<test::CancellingEventPump>());
    files_->unreadable.clear();
    const ChartSearchCounts stopped = RunChartSearch(AllFiles(), "x", none, run_);
    EXPECT_EQ(stopped.searched, 20);
    EXPECT_FALSE(CancelRequested);
}

TEST_F(ChartSearchTest, MatchLimitAndOverrideZodiac)
{
    SearchCriterion any;
    any.Type = sctChartField;
    any.Point1 = 1;
    any.TextMatch = 0;
    any.Text = "Chart";
    auto& big = files_->files["/many/big.cht"];
    big.assign(5000, NoonChart(1, "Chart"));
    SearchCriteria criteria = Criteria({any});
    std::vector<std::string> files = {"/many/big.cht"};
    EXPECT_EQ(RunChartSearch(files, "x", criteria, run_).found, 5000);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].text,
              "This search was terminated early as the limit of 5000 matches was reached.");
    big.push_back(NoonChart(1, "Chart"));
    EXPECT_EQ(RunChartSearch(files, "x", criteria, run_).found, 5000);
    EXPECT_EQ(FoundCharts.size(), 5000u);

    SearchCriterion zodiac = any;
    zodiac.Point1 = 10;
    zodiac.Text = ZodiacNames[3];
    SearchCriteria z = Criteria({zodiac});
    EXPECT_EQ(RunChartSearch(AllFiles(), "x", z, run_).found, 0);
    run_.context.options.OverrideZodiac = true;
    run_.context.options.DefaultZodiac = 3;
    EXPECT_EQ(RunChartSearch(AllFiles(), "x", z, run_).found, 60);
}

TEST_F(ChartSearchTest, SortedRowsKeepTheirEntryNumbers)
{
    SearchCriteria criteria = Criteria({SunIn(1)});
    RunChartSearch(AllFiles(), "x", criteria, run_);
    const size_t n = FoundCharts.size();
    ASSERT_GE(n, 2u);
    auto byNumber = [](const FoundChartEntry& e, int) { return -e.RecordNumber; };
    SortFoundCharts(FoundCharts, 15, false, byNumber);
    ASSERT_EQ(view_->rows.size(), n);
    for (size_t i = 1; i < n; ++i)
        EXPECT_GE(FoundCharts[static_cast<size_t>(view_->rows[i - 1] - 1)].RecordNumber,
                  FoundCharts[static_cast<size_t>(view_->rows[i] - 1)].RecordNumber);
    auto equal = [](const FoundChartEntry&, int) { return 7; };
    const auto ascending = FoundChartOrder(FoundCharts, 1, false, equal);
    auto descending = FoundChartOrder(FoundCharts, 1, true, equal);
    std::reverse(descending.begin(), descending.end());
    EXPECT_EQ(ascending, descending);
    RefillFoundCharts(FoundCharts);
    EXPECT_EQ(view_->rows.front(), 1);
    EXPECT_EQ(view_->rows.back(), static_cast<int>(n));
}

} // namespace
} // namespace zn
