// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/chart_record.h"

namespace zn {

// The chart files as the chart search reads them. The chart file layer
// implements it (ChartFileSearchSource in data/chartfiles); the command that
// starts a search hands one in.
class ChartFileSource {
  public:
    virtual ~ChartFileSource() = default;
    // The chart files of a folder (names matching "*cht" in any case), as
    // folder + name, sorted by name.
    virtual std::vector<std::string> ListChartFiles(const std::string& folder) = 0;
    // Opens a chart file for reading; false when it cannot be opened.
    virtual bool Open(const std::string& path, std::int32_t& chartCount) = 0;
    // Chart n (1-based) of the open file; false when it cannot be read.
    virtual bool Read(std::int32_t n, ChartRecord& record) = 0;
    // The comment of a chart of the open file (its comment link).
    virtual std::string Comment(const ChartRecord& record, std::int32_t n) = 0;
    virtual void Close() = 0;
    // What the found-charts list and the data field conditions show of a chart.
    virtual std::string DisplayName(const ChartRecord& record) = 0;
    virtual std::string FieldText(int field, const ChartRecord& record,
                                  const std::string& comment) = 0;
};

} // namespace zn
