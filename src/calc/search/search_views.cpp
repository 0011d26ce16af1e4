/*
 * Keeps one chart file source and two result views in shared pointers and hands them out by
 * reference. Each Install function replaces what is held, and a null argument puts back a default:
 * a source without files, or a view of the recording kind. The Current functions make the same
 * default when nothing is held, so they have an object to return whatever ran before. A reset
 * replaces all three, so a reference should be fetched again after a reset or an install.
 */
#include "calc/search/search_views.h"

#include "calc/search/chart_file_source.h"
#include "platform/program_state.h"

namespace zn {

namespace {

class NoChartFiles : public ChartFileSource {
  public:
    std::vector<std::string> ListChartFiles(const std::string&) override { return {}; }
    bool Open(const std::string&, std::int32_t& count) override
    {
        // The count is zeroed as well as failure returned, so a caller that loops over the count
        // reads no record.
        count = 0;
        return false;
    }
    bool Read(std::int32_t, ChartRecord&) override { return false; }
    std::string Comment(const ChartRecord&, std::int32_t) override { return {}; }
    void Close() override {}
    std::string DisplayName(const ChartRecord& r) override { return r.Details.Name; }
    std::string FieldText(int, const ChartRecord&, const std::string&) override { return {}; }
};

std::shared_ptr<ChartFileSource> TheChartFileSource;
std::shared_ptr<ChartSearchView> TheChartSearchView;
std::shared_ptr<ElectionalResultsView> TheElectionalResultsView;

void ResetSearchViews()
{
    TheChartFileSource = std::make_shared<NoChartFiles>();
    TheChartSearchView = std::make_shared<RecordingChartSearchView>();
    TheElectionalResultsView = std::make_shared<RecordingElectionalResultsView>();
}

} // namespace

void InstallChartFileSource(std::shared_ptr<ChartFileSource> source)
{
    TheChartFileSource = source ? std::move(source) : std::make_shared<NoChartFiles>();
}

ChartFileSource& CurrentChartFileSource()
{
    // The pointer is still empty when neither a reset nor an install has run yet.
    if (!TheChartFileSource)
        TheChartFileSource = std::make_shared<NoChartFiles>();
    return *TheChartFileSource;
}

void InstallChartSearchView(std::shared_ptr<ChartSearchView> view)
{
    TheChartSearchView = view ? std::move(view) : std::make_shared<RecordingChartSearchView>();
}

ChartSearchView& CurrentChartSearchView()
{
    if (!TheChartSearchView)
        TheChartSearchView = std::make_shared<RecordingChartSearchView>();
    return *TheChartSearchView;
}

void InstallElectionalResultsView(std::shared_ptr<ElectionalResultsView> view)
{
    TheElectionalResultsView =
        view ? std::move(view) : std::make_shared<RecordingElectionalResultsView>();
}

ElectionalResultsView& CurrentElectionalResultsView()
{
    if (!TheElectionalResultsView)
        TheElectionalResultsView = std::make_shared<RecordingElectionalResultsView>();
    return *TheElectionalResultsView;
}

ZN_PROGRAM_STATE_RESET(kResetCalc + 45, SearchViews, ResetSearchViews);

} // namespace zn
