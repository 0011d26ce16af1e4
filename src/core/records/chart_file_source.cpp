// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/records/chart_file_source.h"

#include "platform/program_state.h"

namespace zn {

namespace {

// Behaves like a source without files: the list is empty and opening fails with a count of 0.
// DisplayName still answers, with the name held in the record.
class NoChartFiles : public ChartFileSource {
  public:
    std::vector<std::string> ListChartFiles(const std::string&) override { return {}; }
    bool Open(const std::string&, std::int32_t& count) override
    {
        count = 0;
        return false;
    }
    bool Read(std::int32_t, ChartRecord&) override { return false; }
    std::string Comment(const ChartRecord&, std::int32_t) override { return {}; }
    void Close() override {}
    std::string DisplayName(const ChartRecord& r) override { return r.Details.Name; }
    std::string FieldText(int, const ChartRecord&, const std::string&) override { return {}; }
};

// Starts out null; CurrentChartFileSource fills it at first use, so callers need no earlier
// install or reset.
std::shared_ptr<ChartFileSource> TheChartFileSource;

void ResetChartFileSource()
{
    TheChartFileSource = std::make_shared<NoChartFiles>();
}

} // namespace

void InstallChartFileSource(std::shared_ptr<ChartFileSource> source)
{
    // A null source puts the empty one back, so after this call the pointer is set in either case.
    TheChartFileSource = source ? std::move(source) : std::make_shared<NoChartFiles>();
}

ChartFileSource& CurrentChartFileSource()
{
    // Keeps the dereference below valid when nothing has been installed yet.
    if (!TheChartFileSource)
        TheChartFileSource = std::make_shared<NoChartFiles>();
    return *TheChartFileSource;
}

ZN_PROGRAM_STATE_RESET(kResetCore + 41, ChartFileSource, ResetChartFileSource);

} // namespace zn
