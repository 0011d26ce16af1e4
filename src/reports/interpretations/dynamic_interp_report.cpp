// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/dynamic_interp_report.h"

#include <cmath>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/dynamic/dynamic_event_info.h"
#include "calc/dynamic/dynamic_points.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/eclipses/eclipse_catalogue.h"
#include "calc/eclipses/eclipse_records.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_chart_names.h"

namespace zn {

namespace {

// Produces the interpretations document of a dynamic run, and the heading and text of single
// events. An export first regroups the report's events into items, then builds the whole document
// in memory, writes it and hands on its path. The builder adds a section for each chosen technique
// family, then an entry for each item; an entry takes its heading and text from the item's first
// event and its dates from all of them. The steps share the global InterpFiles: its InterpType is
// set first, then OpenInterpFile is called, and only then are texts and aspect names read.
struct PointWords {
    const char* moving;
    const char* aspected;
};

// The words of the moving and the aspected point by report type 1..9.
constexpr PointWords kPointWords[10] = {
    {"", ""},
    {"Transiting ", "Radix "},
    {"Transiting ", "Transiting "},
    {"Transiting ", "Progressed "},
    {"Transiting ", "Directed "},
    {"Progressed ", "Radix "},
    {"Progressed ", "Progressed "},
    {"Directed ", "Radix "},
    {"Transiting ", "Transiting "},
    {"Progressed ", "Progressed "},
};

// A number outside 0..kMaxPoints gives an empty name instead of an index beyond PointNames.
std::string ChartPointName(int p)
{
    return p >= 0 && p <= kMaxPoints ? TrimBlanks(PointNames[static_cast<std::size_t>(p)])
                                     : std::string();
}

// A null point gives an empty name, so callers can pass on a failed lookup unchecked. A midpoint
// is named by both its points, as in "Sun/Moon Midpoint"; points of other kinds use their stored
// full name.
std::string DynamicPointName(const DynamicPoint* point)
{
    if (!point)
        return {};
    if (point->PType() == dpkChartPoint)
        return ChartPointName(point->P1());
    if (point->PType() == dpkMidpoint)
        return ChartPointName(point->P1()) + "/" + ChartPointName(point->P2()) + " Midpoint";
    return TrimTrailingBlanks(point->FullName());
}

// The point number is checked against the bound of the set it belongs to: the radix bound for
// radix event types, the dynamic bound for the others. Null means the line has no such point. The
// caller does not own the result.
const DynamicPoint* AspectedPoint(DynamicReportClass& report, int event)
{
    DynamicPointSet& set = report.PointSet();
    const int trType = report.TrType(event);
    const int raPoint = report.TrRaPoint(event);
    const int bound = IsRadixEventType(trType) ? set.RadixBound() : set.DynBound();
    return raPoint >= 1 && raPoint <= bound ? &set.GetDynP2(trType, raPoint) : nullptr;
}

// Aspect 0 counts as no aspect, and the size check keeps a number beyond the current set from
// reading outside the records.
std::string SetAspectName(int aspect)
{
    const auto& records = CurrentAspectSet.Aspects;
    return aspect >= 1 && static_cast<std::size_t>(aspect) < records.size()
               ? records[static_cast<std::size_t>(aspect)].Name
               : std::string();
}

std::string HouseText(int house)
{
    return OrdinalText(static_cast<double>(house)) + " House";
}

std::string LocalDateText(double jd, const DynamicInterpOptions& options)
{
    // Zone hours count west as positive, so they are subtracted from universal time. At 5 hours
    // west, 02:00 on the 10th becomes 21:00 on the 9th; the day then comes back with its fraction,
    // which floor drops to give 9. Without a zone function the date stays in universal time.
    const double hours = options.ZoneHoursAt ? options.ZoneHoursAt(jd) : 0.0;
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(jd - hours / 24.0, day, month, year);
    return FormatDateText(static_cast<int>(std::floor(day)), month, year);
}

std::string EventLabel(char symbol)
{
    switch (symbol) {
    case 'E':
        return "Entering ";
    case 'X':
        return "Exact ";
    case 'L':
        return "Leaving ";
    case 'B':
        return "Already ";
    // Events with another symbol get no label, so their date stands alone in the entry.
    default:
        return {};
    }
}

// `chosen` points at the option that switches the family on, which lets one loop serve all
// families.
struct Family {
    bool DynamicInterpOptions::*chosen;
    std::int16_t type;
    const char* name;
};

// The order here is the order of the sections in the document.
constexpr Family kFamilies[] = {
    {&DynamicInterpOptions::Transits, itTransits, "TRANSITS"},
    {&DynamicInterpOptions::Progressions, itProgressions, "PROGRESSIONS"},
    {&DynamicInterpOptions::Directions, itDirections, "DIRECTIONS"},
};

std::string ReadSectionText(int category, bool rtf)
{
    std::string text;
    bool noText = false;
    // Reads from the interpretation file opened last, so the family's file must be open already.
    // The noText result is not looked at: a missing section does not stop the report.
    ReadInterpText(category, 0, 0, 0, text, noText);
    return RtfInterpText(text, rtf);
}

// Adds the text of one event topic, when the file holds it, after what the
// event has already (a paragraph apart). A missing text adds nothing, so an
// older file leaves these events with their dates alone, as before.
void AppendEventText(int category, int item1, int item2, std::string& text, bool& noText)
{
    // Read into a string of its own, so that a missing topic leaves the text and flag of an
    // earlier one untouched.
    std::string read;
    bool missing = false;
    ReadInterpText(category, item1, item2, 0, read, missing);
    if (missing || read.empty())
        return;
    text += (text.empty() ? "" : "\r\n\r\n") + read;
    // The flag is only ever cleared here. When one of two topics is found, the event counts as
    // having text whichever of them it was.
    noText = false;
}

// The event item of the eclipse the catalogue holds at a line's moment (a
// transit pass dates the line at greatest eclipse); 0 when none lies within
// half a day, as for an eclipse line a progression pass dates in its own
// run time.
int EclipseKindItem(bool solar, double jd)
{
    if (solar) {
        // The search starts half a day early so that an eclipse slightly before the line's moment
        // is found as well. For a line at day 1000.0 it starts at 999.5; an eclipse at 1000.3 is
        // accepted and one at 1000.6 is refused.
        const SolarEclipseFound found = FindSolarEclipse(jd - 0.5, kEclipseAfter);
        if (found.failed || std::fabs(found.jd - jd) > 0.5)
            return 0;
        switch (found.record.type) {
        case EclipseType::Total:
            return deTotalSolarEclipse;
        case EclipseType::Annular:
            return deAnnularSolarEclipse;
        case EclipseType::Hybrid:
            return deHybridSolarEclipse;
        // Types other than the three above count as partial.
        default:
            return dePartialSolarEclipse;
        }
    }
    // Same window as for the solar search, half a day to either side.
    const LunarEclipseFound found = FindLunarEclipse(jd - 0.5, kEclipseAfter);
    if (found.failed || std::fabs(found.jd - jd) > 0.5)
        return 0;
    switch (found.record.type) {
    case EclipseType::Total:
        return deTotalLunarEclipse;
    case EclipseType::Partial:
        return dePartialLunarEclipse;
    default:
        return dePenumbralLunarEclipse;
    }
}

// The entry of one item: heading line, event dates and text; empty when the
// item is left out.
std::string ItemEntry(DynamicReportClass& report, const std::vector<int>& events,
                      const DynamicInterpOptions& options)
{
    const bool rtf = options.Rtf;
    const std::string nl = RtfLineBreak(rtf);
    // The list must not be empty, since front() has no value then; the builder skips empty items.
    // The first event alone decides heading, text and houses.
    const int first = events.front();
    std::string heading, text;
    bool noText = false;
    GetDynamicEventInterp(report, first, heading, text, noText);
    // Tested before anything is written, so an omitted item leaves no heading or dates behind.
    if (options.OmitEmptyDynEntry && noText)
        return {};
    std::string body;
    // Text can be present although noText is set: the event lookup then supplies a sentence saying
    // why there is no interpretation. OmitEmptyDynText drops that sentence but keeps heading and
    // dates.
    if (!(options.OmitEmptyDynText && noText) && !text.empty())
        body = nl + RtfInterpText(text, rtf);

    const int house = report.TranHouse(first);
    const int raHouse = report.TrRaHouse(first);
    std::string houseText = HouseText(house);
    // The second house is added only when it is set and differs: houses 4 and 10 give "4th House
    // to 10th House", while 4 and 4 give "4th House".
    if (raHouse != 0 && raHouse != house)
        houseText += " to " + HouseText(raHouse);

    std::string out = nl + nl + RtfBold(RtfEscape(UpperCaseAscii(heading), rtf), rtf) + " (" +
                      RtfEscape(houseText, rtf) + ")" + nl;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const int e = events[i];
        const std::string symbol = report.TrEventSym(e);
        const char sym = symbol.empty() ? ' ' : symbol[0];
        std::string prefix;
        if (i == 0) {
            // An item that begins with an exact, leaving or already event has no entering event to
            // show its start, so the report's start date is given as the date it was in orb.
            if ((sym == 'X' || sym == 'L' || sym == 'B') && report.EnterLeave())
                prefix = "In Orb " + report.StartDate() + ", ";
        } else {
            // A further entering event opens a new line, so each pass reads as one row: entering,
            // exact and leaving dates separated by commas.
            prefix = sym == 'E' ? nl : ", ";
        }
        const std::string words = EventLabel(sym) + LocalDateText(report.TrJulDay(e), options);
        // The line break is already in output form and must not be escaped, or its markup would
        // show as text; the other prefixes are plain text and are escaped.
        out += (prefix == nl ? prefix : RtfEscape(prefix, rtf)) + RtfEscape(words, rtf);
    }
    return out + body;
}

} // namespace

int DynamicInterpTypeOfLine(int trType)
{
    switch (trType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 8:
        return itTransits;
    case 5:
    case 6:
    case 9:
        return itProgressions;
    case 7:
        return itDirections;
    default:
        return 0;
    }
}

void GetDynamicEventInterp(DynamicReportClass& report, int event, std::string& heading,
                           std::string& text, bool& noText)
{
    // Set before the range check, so a caller is told there is no text even for an event outside
    // the report, where heading and text keep their old values.
    noText = true;
    if (event < 1 || event > report.TranEvents())
        return;
    heading.clear();
    text.clear();
    const int trType = report.TrType(event);
    const int type = DynamicInterpTypeOfLine(trType);
    // Leaving here for an unknown type also keeps the index into kPointWords within 1..9.
    if (type == 0)
        return;
    // OpenInterpFile depends on this type, so it is set first. It stays set after the call, and a
    // later reader of another technique has to set its own.
    InterpFiles.InterpType = static_cast<std::int16_t>(type);
    if (!OpenInterpFile())
        return;
    const PointWords words = kPointWords[trType];
    const DynamicPoint* moving = report.PointSet().DynP(report.TranPoint(event));
    heading = std::string(words.moving) + DynamicPointName(moving);
    const std::string symbol = report.TrEventSym(event);
    const char sym = symbol.empty() ? ' ' : symbol[0];
    const bool movingIsChartPoint = moving && moving->PType() == dpkChartPoint;
    const int raPoint = report.TrRaPoint(event);

    switch (sym) {
    case 'E':
    case 'X':
    case 'L':
    case 'B': {
        // Stands until a text is read. noText stays true meanwhile, so the report can tell this
        // sentence from an interpretation.
        text = "There are no interpretations for events of this type.";
        int aspect = report.TrAspect(event);
        // Numbers without a slot in the map become 0, which the map lookup below treats as not
        // mapped.
        if (aspect > kInterpAspectSlots || aspect < 0)
            aspect = 0;
        const int fileAspect =
            aspect > 0 ? InterpFiles.InterpAspectMap[static_cast<std::size_t>(aspect)] : 0;
        const bool mapped = fileAspect >= 1 && fileAspect <= InterpFiles.InterpAspectCount;
        if (mapped) {
            heading += " " + InterpFiles.InterpAspectNames[static_cast<std::size_t>(fileAspect)];
        } else {
            // Uses the unclipped number again, so an aspect beyond the map slots can still be
            // named from the current aspect set.
            heading += " " + SetAspectName(report.TrAspect(event));
            text = "This aspect is not included in this set of interpretations.";
        }
        const DynamicPoint* aspected = AspectedPoint(report, event);
        heading += std::string(" ") + words.aspected + DynamicPointName(aspected);
        // The file's aspect texts are looked up by two chart point numbers and the file's own
        // aspect number, so a midpoint on either side or an unmapped aspect keeps the sentence set
        // above.
        if (movingIsChartPoint && aspected && aspected->PType() == dpkChartPoint && mapped) {
            ReadInterpText(icAspect, moving->P1(), fileAspect, aspected->P1(), text, noText);
            return;
        }
        return;
    }
    case 'S': {
        // An ingress line stores the sign in the aspected point's place, raised by an offset:
        // offset + 5 means sign 5.
        const int sign = raPoint - kSignIngressOffset;
        heading +=
            " Entering " +
            (sign >= 1 && sign <= 12 ? SignNames[static_cast<std::size_t>(sign)] : std::string());
        if (movingIsChartPoint)
            ReadInterpText(icPointInSign, moving->P1(), sign, 0, text, noText);
        return;
    }
    case 'H': {
        // Houses are stored the same way as signs, under an offset of their own.
        const int house = raPoint - kHouseIngressOffset;
        heading += " Entering " + HouseText(house);
        if (movingIsChartPoint)
            ReadInterpText(icPointInHouse, moving->P1(), house, 0, text, noText);
        return;
    }
    case 'R':
    case 'D':
        // Both stations share one heading; only the text item tells retrograde from direct.
        heading += " Stationary";
        if (movingIsChartPoint)
            AppendEventText(icDynamicEvent, moving->P1(),
                            sym == 'R' ? deStationRetrograde : deStationDirect, text, noText);
        return;
    case 'O': {
        heading = "Eclipse of " + heading;
        // Eclipse lines carry the Sun or the Moon beyond the run's points.
        const int body = report.TranPoint(event) - report.PointSet().NumDPs();
        // For another body the entry keeps its heading and dates but has no text.
        if (body != ptSun && body != ptMoon)
            return;
        // Up to two texts are joined: one for the kind of eclipse, then one for the body in its
        // house. Either may be missing without losing the other, and kind 0 skips the first.
        if (const int kind = EclipseKindItem(body == ptSun, report.TrJulDay(event)))
            AppendEventText(icDynamicLunation, kind, 0, text, noText);
        const int house = report.TranHouse(event);
        if (house >= 1 && house <= 12)
            AppendEventText(icDynamicEvent, body, house, text, noText);
        return;
    }
    case 'V': {
        const int aspect = report.TrAspect(event);
        const int fileAspect = aspect >= 1 && aspect <= kInterpAspectSlots
                                   ? InterpFiles.InterpAspectMap[static_cast<std::size_t>(aspect)]
                                   : 0;
        // The file's own aspect name is preferred, with the current aspect set as fallback. The
        // aspect matters to the heading only; the text below is the same for every void period.
        const std::string aspectName =
            fileAspect >= 1 && fileAspect <= InterpFiles.InterpAspectCount
                ? InterpFiles.InterpAspectNames[static_cast<std::size_t>(fileAspect)]
                : SetAspectName(aspect);
        heading += " goes Void of Course after " + aspectName + " " +
                   DynamicPointName(AspectedPoint(report, event));
        AppendEventText(icDynamicLunation, deVoidOfCourseMoon, 0, text, noText);
        return;
    }
    // An unknown symbol leaves a heading of the moving point alone, with noText still set.
    default:
        return;
    }
}

void SetDynamicInterpFamilies(DynamicInterpOptions& options, const DynamicRequestBlock& request)
{
    // Switches are addressed by their number from 1, so element 0 is not read. Types 8 and 9 have
    // no switch of their own here.
    auto on = [&](int n) { return request.Switches[static_cast<std::size_t>(n)] != 0; };
    options.Transits = on(1) || on(2) || on(3) || on(4);
    options.Progressions = on(5) || on(6);
    options.Directions = on(7);
}

std::string DynamicInterpReportPath(bool rtf)
{
    return ViewedReportsFolder() + "dynamic" + ReportFileExtension(rtf);
}

std::string BuildDynamicInterpReport(DynamicReportClass& report, const DynamicEventGroups& items,
                                     const DynamicInterpOptions& options)
{
    const bool rtf = options.Rtf;
    const std::string nl = RtfLineBreak(rtf);
    const int slot = report.RadixDynChart();
    SetInterpChartNames(slot, 0);

    std::string doc = RtfDocumentHeader(12, rtf, options.PaperWidth, options.PaperHeight) +
                      RtfCentredParagraph(rtf) +
                      RtfUnderline(RtfBold("ZENTHRA DYNAMIC INTERPRETATIONS REPORT", rtf), rtf) +
                      nl + RtfPlainParagraph(rtf) + nl;

    for (const Family& family : kFamilies) {
        if (!(options.*family.chosen))
            continue;
        InterpFiles.InterpType = family.type;
        if (!OpenInterpFile()) {
            // The report cannot go on without the family's texts; the reader
            // learns which file was missing and the document is still ended.
            doc += nl +
                   RtfEscape("Interpretation file not found: " + InterpFilePathOfType(family.type),
                             rtf) +
                   nl + RtfDocumentEnd(rtf);
            // No item entries are written in this case, even if the files of earlier families were
            // opened.
            return doc;
        }
        const std::string intro = ReadSectionText(icIntroduction, rtf);
        const std::string preface = ReadSectionText(icPreface, rtf);
        const std::string notice = ReadSectionText(icRightsNotice, rtf);
        // The family name is escaped by itself because the section texts were already converted
        // when read; escaping them again would spoil their markup.
        doc += nl + RtfBold(RtfEscape(std::string(family.name) + ": ", rtf) + intro, rtf) + nl +
               nl + preface + nl + RtfItalic(RtfEscape("\xC2\xA9 ", rtf) + notice, rtf) + nl;
    }

    // A slot outside the chart list gives an empty name, and the report block is still written.
    const std::string chartName =
        slot >= 1 && slot <= kChartSlots
            ? TrimTrailingBlanks(StripAtNull(ChartSlot(slot).Chart.Details.Name))
            : std::string();
    // Escaping comes before the line breaks are converted; in the other order the inserted break
    // markup would itself be escaped.
    std::string header = RtfEscape(options.HeaderText, rtf);
    RtfConvertLineBreaks(header, rtf);
    doc +=
        nl + nl + RtfCentredParagraph(rtf) +
        RtfUnderline(RtfBold(RtfEscape(UpperCaseAscii("Report for " + chartName), rtf), rtf), rtf) +
        nl + RtfPlainParagraph(rtf) + nl + header;

    // Item i runs from starts[i] to the position before starts[i + 1]
    // (positions from 1 in the event list); the last entry closes the list.
    for (std::size_t i = 0; i + 1 < items.starts.size(); ++i) {
        std::vector<int> events;
        // With starts {1, 4, 6} the first item takes positions 1 to 3 and the second 4 to 5.
        // Writing the loop test as i + 1 < size also copes with an empty list, where size - 1
        // would wrap around.
        for (int pos = items.starts[i]; pos < items.starts[i + 1]; ++pos) {
            // Positions count from 1 and the vector from 0; positions outside the list are passed
            // over.
            if (pos >= 1 && static_cast<std::size_t>(pos) <= items.events.size())
                events.push_back(items.events[static_cast<std::size_t>(pos - 1)]);
        }
        // ItemEntry needs at least one event.
        if (!events.empty())
            doc += ItemEntry(report, events, options);
    }
    return doc + RtfDocumentEnd(rtf);
}

bool WriteDynamicInterpReport(const std::string& path, DynamicReportClass& report,
                              const DynamicEventGroups& items, const DynamicInterpOptions& options,
                              bool beep)
{
    // The document is complete in memory before the file is touched.
    const std::string document = BuildDynamicInterpReport(report, items, options);
    std::string error;
    const bool written = WriteFileAtomically(path, document, &error);
    if (!written)
        ShowMessage(FileOpenErrorText(path, 75, error), msg::Critical, "File Open Error");
    if (beep)
        BeepIfSoundsOn();
    return written;
}

std::string ExportDynamicInterpretations(DynamicReportClass& report, DynamicEventGrouping& grouping,
                                         const DynamicInterpOptions& options,
                                         const std::function<void(const std::string&)>& open)
{
    // Must come first: it fills the groups that the document is built from.
    ShowDynamicReportInfo(report, 0, grouping);
    const std::string path = DynamicInterpReportPath(options.Rtf);
    if (!WriteDynamicInterpReport(path, report, grouping.groups, options, false))
        return {};
    // Calling an empty std::function throws, so a caller without a viewer may pass none.
    if (open)
        open(path);
    return path;
}

} // namespace zn
