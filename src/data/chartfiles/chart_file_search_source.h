// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/chart_file_source.h"

namespace zn {

// The chart search's reader of the chart files: the chart file access of
// the data layer, one file open at a time.
class ChartFileSearchSource : public ChartFileSource {
  public:
    explicit ChartFileSearchSource(float legacyUserSVP = 0) : legacyUserSVP_(legacyUserSVP) {}
    ~ChartFileSearchSource() override { Close(); }
    std::vector<std::string> ListChartFiles(const std::string& folder) override;
    bool Open(const std::string& path, std::int32_t& chartCount) override;
    bool Read(std::int32_t n, ChartRecord& record) override;
    std::string Comment(const ChartRecord& record, std::int32_t n) override;
    void Close() override;
    std::string DisplayName(const ChartRecord& record) override;
    std::string FieldText(int field, const ChartRecord& record,
                          const std::string& comment) override;

  private:
    float legacyUserSVP_;
    std::string path_;
    int kind_ = 0;
    int fileNumber_ = 0;
};

} // namespace zn
