// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/calc_chart_image.h"
#include "core/records/chart_record.h"
#include "data/chartfiles/ostrel_record.h"

namespace zn {

// A chart calculated into a temporary slot and copied out, for the chart
// file writers that store positions (the slot is given back at once); false
// when no slot is free or the chart's kind has no calculation.
bool CalcChartForExport(const ChartRecord& chart, CalcChartImage& image);

// Delta T and chart positions for the records of the other chart-wheel
// program's files, which store them: what the saving commands hand to the
// chart file writers.
class ChartExportCalculation : public OstrelCalculation {
  public:
    double DeltaT(double julianDay) override;
    bool CalcChart(const ChartRecord& chart, CalcChartImage& image) override;
};

} // namespace zn
