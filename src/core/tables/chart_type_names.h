// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "core/records/chart_record.h"

namespace zn {

// Class, type, progression method and event type names come from the
// built-in name tables (core/builtin_tables.h) and point names from the
// vocabulary (core/vocabulary.h), both filled at start-up.

// Progression classes: 2, 11, 12, 13 and 15.
bool IsProgressionClass(int chartClass);

// The short type name of chart lists. Codes outside their ranges count as
// class 1 and type 1.
std::string ChartTypeShortName(int chartClass, int chartType, int eventType);

// The one-line type text of the chart database and the subsidiary chart
// window. `text` leads the return and harmonic texts; `phase` names a return's
// point (0..100) or a phase pair (first * 100 + second).
std::string ChartTypeText(const std::string& text, int chartClass, int chartType, int phase);

// The full description of chart pages and report headings; empty for class 0
// and for codes outside their ranges.
std::string ChartTypeDescription(const ChartRecord& chart);

// The kind caption of the chart entry window.
std::string EntryChartKindText(int chartClass, int chartType);

// "Converse ", "Precession Corrected", both in that order, or "".
std::string ChartOptionWords(const ChartRecord& chart);

// The name shown for a chart: its second name when it has one, else its name
// (each cut at a NUL and trimmed); the subtitle is the chart's own name when
// the second name is shown, else empty.
std::string ChartRecordTitle(const ChartRecord& chart);
std::string ChartRecordSubtitle(const ChartRecord& chart);

// The class name of a chart ("Contrascia" for class 7 type 13).
std::string ChartClassName(const ChartRecord& chart);

// The caption of the multi-wheel superimposition setting: empty when `type`
// is 0, else "Superimposed " + label of point2 [+ " to " + label of point]
// + " by Sign" (type 1) or " by Position" (type 2). `pointLabel` gives a
// point's label (abbreviation, house ordinal for 101..112, "-").
std::string SuperimpositionCaption(int type, int point, int point2,
                                   const std::function<std::string(int)>& pointLabel);
// The same with the program's point labels and the superimposition settings.
std::string SuperimpositionCaption();

} // namespace zn
