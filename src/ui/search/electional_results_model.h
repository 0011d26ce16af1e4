// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "calc/search/electional_search.h"
#include "core/records/chart_record.h"

namespace zn {

inline constexpr const char* kElectionalResultsForm = "ElectionalSearch";
inline constexpr const char* kElectionalResultsCaption = "Electional Search Results";

// Text that mixes UTF-8 with glyph bytes: each byte that starts no UTF-8
// character (a glyph code) through `glyph`, the rest kept.
std::string MapGlyphBytes(const std::string& text,
                          const std::function<std::string(std::uint8_t)>& glyph);
// The glyphs of such a text as the glyph set's plain texts.
std::string PlainGlyphText(const std::string& text);

// The FoundEvents number a row key ("12Key") names; 0 when it names none.
int FoundEventNumberOfKey(const std::string& key);

// The chart of a found moment: a natal event chart at the search's place
// and calculation settings, named for the kind of the moment.
ChartRecord FoundMomentChartRecord(const FoundEvent& event, const ElectionalSearchSpec& spec);

// The results as text for the clipboard, lines joined by CR LF with none
// after the last: the product line with today's date, the caption, the
// criteria and status lines in plain text (glyphs through plainGlyphs), the
// range searched and one line per found moment.
std::string ElectionalResultsText(const std::string& criteriaLine, const std::string& statusLine,
                                  const ElectionalSearchSpec& spec,
                                  const std::vector<FoundEvent>& events);

// The period Refine searches for the selected row (1-based position of
// rows): an odd row and the one after it, an even row and the one before.
// A last odd row has no pair: second is 0 and the period ends where the
// search ended.
struct RefinePeriod {
    int first = 0, second = 0;
};
RefinePeriod RefineRows(int position, int rows);

// The found event of an event number (from 1), or nullptr for a number the
// last search did not find.
const FoundEvent* FoundEventOfNumber(int eventNumber);

// The chart of a found moment calculated into the slot, or into a new chart
// of the list when slot is 0; the slot, 0 when none.
int CalcFoundMomentChart(int eventNumber, int slot);

// The period boxes Refine fills for the selected row of the rows' events in
// list order: the row's pair of events, or from a last row without its pair
// to where the search ended; false when the row has no event.
struct RefinedPeriodTexts {
    std::string startDate, startTime, endDate, endTime;
};
bool RefinedSearchPeriod(int position, const std::vector<int>& rowEvents,
                         RefinedPeriodTexts& texts);

// The preview's design: dial design 2 or 1, wheel design 2 or 7, by the dial
// switch and whether the search uses a radix chart.
struct PreviewDesignChoice {
    bool dial = false;
    int number = 7;
};
PreviewDesignChoice ElectionalPreviewDesign(bool dial, bool useRadix);

// The preview of found event n: its moment calculated into a working slot
// and shown, with the radix chart when the search uses one, in the design
// of the dial switch. Nothing is shown when no slot is free or the moment
// cannot be calculated.
void PreviewFoundMoment(int n, bool dial);
// Animate: found event n calculated into the chart list and opened in the
// animation window.
void AnimateFoundMoment(int n);

} // namespace zn
