// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/records/chart_record.h"
#include "data/chartfiles/ostrel_record.h"

namespace zn {

// Saving the chart of the current chart slot (CurrentChartSlot) into a chart
// file: the one route by which a calculated chart is stored.

// What saving asks of the windows. Without installed services every choice
// of a file is cancelled.
class ChartSaveServices {
  public:
    virtual ~ChartSaveServices() = default;
    // The chart file chosen to save into (the file manager's chart files to
    // write into), "" when the user cancelled.
    virtual std::string ChooseChartFile() = 0;
    // The positions that the other chart-wheel program's records store;
    // without them no such record is written.
    virtual OstrelCalculation* OstrelPositions() { return nullptr; }
};
// nullptr puts back the services that cancel.
void InstallChartSaveServices(std::shared_ptr<ChartSaveServices> services);
ChartSaveServices& CurrentChartSaveServices();

// Counts the choices asked for and answers each with `chosen` (tests).
class RecordingChartSaveServices : public ChartSaveServices {
  public:
    explicit RecordingChartSaveServices(std::string answer = {}) : chosen(std::move(answer)) {}
    std::string ChooseChartFile() override
    {
        ++asked;
        return chosen;
    }
    OstrelCalculation* OstrelPositions() override { return positions; }
    int asked = 0;
    std::string chosen;
    OstrelCalculation* positions = nullptr;
};

// Kept between saves.
struct ChartSaveStateData {
    // On while the main window's save command saves more than one chart.
    bool batch = false;
    // The file chosen for the first chart of a batch; replaced by every save
    // that asks for a file.
    std::string batchFile;
    // The birth data of the stored chart that a replacing save overwrites, as
    // the entry form read it before the edit. Unset: the slot's own. Every
    // replacing save uses it once and clears it.
    std::optional<ChartDetails> replacedDetails;
};
extern ChartSaveStateData ChartSaveState;

// The current chart file: the Charts folder, "ChartFileName" trimmed and
// "ChartFileExt".
std::string CurrentChartFilePath();

// Saves the current slot's chart, its comment and its life events.
//
// askForFile (-1) lets the user choose the file; otherwise the chart goes
// into the batch file during a batch, else into the current chart file. A
// chart already saved asks "This chart is already saved. Do you wish to save
// another copy?" when the user chooses the file outside a batch.
//
// replace (-1) writes the chart back at the record its slot was saved to or
// read from, in that file, when that record still holds the same birth data
// (replacedDetails, else the slot's own); a record beyond the end of the file
// is appended, and a record that now holds other birth data is kept and the
// chart appended, with a message. Otherwise the chart is appended with a new
// comment of its own.
//
// Refusals ("Unsavable Chart" for charts without their own moment and place,
// "Invalid Chart File" for the oldest kind, and for charts other than radix
// kinds in kind 1 and the other chart-wheel program's files) write nothing.
// A write that fails, or a chart file that is not there, is reported ("Save
// Error") and leaves the slot unsaved; a saved slot is marked with the file
// and record and retained. True when the chart was saved.
bool SaveChart(std::int16_t& askForFile, std::int16_t& replace);

// Shows why a file of the kind cannot take the chart and returns true; false
// when it can. A chart without its own moment and place is refused first,
// whatever the file.
bool RefusesChart(int kind, const ChartRecord& chart);

// Back to the start (tests).
void ResetChartSaving();

} // namespace zn
