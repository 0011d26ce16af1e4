// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "reports/interpretations/interp_file.h"
#include "reports/interpretations/rtf_text.h"

namespace zn {

class DynamicReportClass;
struct DynamicEventGroups;
struct DynamicRequestBlock;
class DynamicEventGrouping;

// The interpretation type of a report line's technique: transits (7) for
// report types 1 to 4 and 8, progressions (8) for 5, 6 and 9, directions (9)
// for 7; 0 for anything else.
int DynamicInterpTypeOfLine(int trType);

// The heading of one event of a dynamic report ("Transiting Mars Square Radix
// Sun", "Progressed Sun Entering Leo", "Transiting Jupiter Entering 7th
// House") and its interpretation text from the file of its technique. noText
// is set when no interpretation text was found. When the file cannot be
// opened heading and text stay empty (noText set). Nothing happens for an
// event outside the report.
void GetDynamicEventInterp(DynamicReportClass& report, int event, std::string& heading,
                           std::string& text, bool& noText);

// What the interpretations report of a dynamic run needs beyond the report:
// the settings the caller takes once ("RTFOn", "OmitEmptyDynText",
// "OmitEmptyDynEntry"), the technique families of the run, the header text
// shown above the report, the zone of the report place and the page size.
struct DynamicInterpOptions {
    bool Rtf = true;
    bool OmitEmptyDynText = false;
    bool OmitEmptyDynEntry = false;
    bool Transits = false;     // any of the run's switches 1 to 4
    bool Progressions = false; // switch 5 or 6
    bool Directions = false;   // switch 7
    std::string HeaderText;    // the report window's header (CR LF line breaks)
    // Hours (west positive) of the report place's zone in force at a Julian
    // day in universal time; empty: universal time.
    std::function<float(double jdUT)> ZoneHoursAt;
    int PaperWidth = kA4WidthTwips; // twips
    int PaperHeight = kA4HeightTwips;
};

// The families of a run from its request's method switches.
void SetDynamicInterpFamilies(DynamicInterpOptions& options, const DynamicRequestBlock& request);

// The report file: the viewed reports folder + "dynamic" + ".rtf" or ".txt".
std::string DynamicInterpReportPath(bool rtf);

// The document: title block, one section per chosen family (introduction,
// preface and rights notice of its file), the report block with the chart's
// name and the header text, then one entry per item of `items` (the event
// groups of the report, ShowDynamicReportInfo): heading with its house text,
// the dates of its events in the zone of the report place, and its text. A
// family whose file cannot be read ends the document with a line naming the
// file; the document is always ended.
std::string BuildDynamicInterpReport(DynamicReportClass& report, const DynamicEventGroups& items,
                                     const DynamicInterpOptions& options);

// Writes the document to `path` through a temporary file renamed over it
// once complete. A file that cannot be made is reported (the file error
// message) and false returned. With beep the system beep sounds at the end,
// also after a failure.
bool WriteDynamicInterpReport(const std::string& path, DynamicReportClass& report,
                              const DynamicEventGroups& items, const DynamicInterpOptions& options,
                              bool beep);

// The interpretations command of the dynamic events window: regroups the
// report's events into items through `grouping` (made with the run's dynamic
// and calculation settings), writes the report to DynamicInterpReportPath and, only
// when the file is complete, hands its path to `open` (the word processor).
// The path written, empty when nothing was.
std::string ExportDynamicInterpretations(DynamicReportClass& report, DynamicEventGrouping& grouping,
                                         const DynamicInterpOptions& options,
                                         const std::function<void(const std::string&)>& open);

} // namespace zn
