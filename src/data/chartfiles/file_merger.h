// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/records/chart_record.h"

namespace zn {

// Record numbers of chart files are 16-bit: a file takes at most this many
// charts.
constexpr std::int32_t kMaxChartFileRecords = 32767;

// How one MergeCharts call ended.
enum class MergeOutcome {
    Merged,             // every new chart appended (possibly none)
    NotOpened,          // a file did not open (the opener said why)
    SourceUnreadable,   // a chart of the source could not be read: nothing merged
    DestinationNotHeld, // the destination is not a kind-3 file: nothing merged
    TooManyCharts,      // the destination would pass kMaxChartFileRecords: nothing merged
    WriteFailed,        // the destination could not be written back (the writer said why)
};

// The words of the merge messages for an outcome that is not Merged.
std::string MergeOutcomeText(MergeOutcome outcome);

// The similarity of two charts of the same name, 0 to 100: 25 for each of
// moment and place by exp(-d^2) (days; degrees, longitudes through Norm180),
// rounded half to even, 4 for each equal field of house system, source, event
// type, zodiac, coordinates, option bits, chart type, chart class, the two
// reserved fields and the type value, and 3 more each for equal source and
// SVP. 100 only within about 0.1421 day and 0.1421 degree.
int ChartMergeScore(const ChartRecord& a, const ChartRecord& b);

// Brings the charts of one chart file into another without repeating the
// charts the other already holds. Counters belong to the caller: the merger
// only adds to them.
class FileMerger {
  public:
    // Every "*.ZNcht" file of the folder fromPath merged into the file of the
    // same name in toPath, or copied there (with a kind-1 file's comments)
    // when toPath has none. Both paths end in a separator. A failure asks
    // Abort, Retry or Ignore.
    void MergeChartFiles(const std::string& fromPath, const std::string& toPath,
                         std::int32_t& numFilesMerged, std::int32_t& numChartsMerged);

    // Appends every chart of fromFile that toFile holds no chart of the same
    // name scoring 100 against (the destination as it was before), with its
    // life events and without its comment. The destination must be a kind-3
    // file; a source of kinds 0, 1, 2 or the other chart-wheel program's
    // files is read record by record.
    MergeOutcome MergeCharts(const std::string& fromFile, const std::string& toFile,
                             std::int32_t& numChartsMerged);

  private:
    void MergeFolderFiles(const std::string& fromPath, const std::string& toPath,
                          const std::string& pattern, std::int32_t& numFilesMerged,
                          std::int32_t& numChartsMerged);
};

} // namespace zn
