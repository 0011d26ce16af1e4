// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/interp_reports.h"

#include <cmath>
#include <exception>

#include "calc/chart/angles.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/messages/messages.h"
#include "core/tables/planet_order.h"
#include "core/tables/vocabulary.h"
#include "core/tables/weights_rays.h"
#include "core/text/entry_text.h"
#include "core/text/name_text.h"
#include "core/text/text_case.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/firdaria.h"
#include "core/time/julian_day.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_chart_names.h"
#include "reports/interpretations/interp_file.h"
#include "reports/text/midpoint_trees.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Builds whole interpretation reports as one string, in RTF or plain text: a chart or a pair of
// charts, the firdaria periods, and the midpoints. FullInterpReportText runs ReportBody, which
// appends to a ReportWriter and passes the current point, house and sign to the topic generator
// through the shared InterpTopic and InterpFiles. BuildFullInterpReport opens a file if none is
// open and writes the result to disk, while the firdaria and midpoint builders select their own
// file type and hand back the text. FullInterpReportText opens nothing itself, so its caller needs
// an open file first.
constexpr const char* kCrLf = "\r\n";

// Prefers the long name and falls back to the short one when the long one is blank. A number
// outside 0..kMaxPoints gives an empty string.
std::string TextName(int p)
{
    if (p < 0 || p > kMaxPoints)
        return {};
    std::string name = TrimBlanks(PointLongNames[static_cast<std::size_t>(p)]);
    return name.empty() ? TrimBlanks(PointNames[static_cast<std::size_t>(p)]) : name;
}

// Signs count from 1 (Aries) to 12; anything else gives an empty string.
std::string SignName(int sign)
{
    return sign >= 1 && sign <= 12 ? TrimBlanks(SignNames[static_cast<std::size_t>(sign)])
                                   : std::string();
}

std::string Ordinal(int n)
{
    return OrdinalText(static_cast<double>(n));
}

// Cuts the stored name at a null character and trims it, so it can be joined with other words in a
// heading.
std::string ChartName(int slot)
{
    return TrimBlanks(StripAtNull(ChartSlot(slot).Chart.Details.Name));
}

// The details text of a chart, each line break a paragraph break.
std::string DetailsOf(int slot, bool rtf)
{
    // BuildChartDetailsText leaves its result in this shared string, so the text has to be taken
    // out before the details of a second chart are built.
    ChartDetailsText.clear();
    BuildChartDetailsText(slot, kDetailsWithHouses);
    // Escaping comes before the line breaks are converted; the other way round it would turn the
    // inserted RTF controls into visible characters.
    std::string text = RtfEscape(ChartDetailsText, rtf);
    RtfConvertLineBreaks(text, rtf);
    return text;
}

// Collects the document in doc and hands the same rtf flag to the formatting helpers, so one
// sequence of calls serves both output forms. Esc is for names and headings, File for texts from
// the interpretation file; Bold and Italic expect text that has already been through one of them.
class ReportWriter {
  public:
    explicit ReportWriter(const FullInterpReportOptions& o) : o_(o), rtf_(o.rtf) {}

    std::string LB() const { return RtfLineBreak(rtf_); }
    std::string Esc(const std::string& text) const { return RtfEscape(text, rtf_); }
    std::string File(const std::string& text) const { return RtfInterpText(text, rtf_); }
    std::string Bold(const std::string& markup) const { return RtfBold(markup, rtf_); }
    std::string Italic(const std::string& markup) const { return RtfItalic(markup, rtf_); }

    void Heading(const std::string& heading)
    {
        doc += LB() + LB() + RtfCentredParagraph(rtf_) + RtfUnderline(Bold(Esc(heading)), rtf_) +
               LB() + RtfPlainParagraph(rtf_);
    }

    // Appends one generated topic. Apart from the options, the generator gets its subject from
    // shared state, so the caller sets the InterpTopic fields for the point, house or sign before
    // calling.
    void Topic(int infoType)
    {
        InterpFiles.InterpInfoType = static_cast<std::int16_t>(infoType);
        // Works on a copy, so the caller's options stay unchanged from one topic to the next.
        InterpTopicOptions topic = o_.topic;
        topic.rtf = rtf_;
        topic.shown = false;
        // General mode overrides a chart mode asked for in the topic options.
        topic.chartMode = !o_.generalMode && o_.topic.chartMode;
        doc += GenerateInterpTopic(topic) + LB();
    }

    // Sections with position 0 are absent from the file. The category indexes the array directly
    // and must be within 1..22.
    bool Has(int category) const
    {
        return InterpFiles.InterpSections[static_cast<std::size_t>(category)] != 0;
    }

    // Without the noText pointer a caller can't tell a real text from a replacement message, and
    // prints whichever comes back.
    std::string Read(int category, int a, int b, int c, bool* noText = nullptr) const
    {
        std::string text;
        bool none = false;
        ReadInterpText(category, a, b, c, text, none);
        if (noText)
            *noText = none;
        return File(text);
    }

    bool On(InterpReportSection s) const { return o_.sections[static_cast<std::size_t>(s)]; }

    // Kept by reference, so the options must outlive the writer.
    const FullInterpReportOptions& o_;
    bool rtf_;
    std::string doc;
};

// Writes the points of each chart in the houses of the other. The second pass exchanges the two
// charts in the shared state and runs the same loop again.
void TwoChartHouses(ReportWriter& w)
{
    InterpTopicItems& t = InterpTopic;
    InterpFileData& f = InterpFiles;
    for (int pass = 1; pass <= 2; ++pass) {
        if (pass == 2) {
            // Slots, names and sexes move together, because ReadInterpText fills its placeholders
            // from the names and sexes while the headings use the slots. Swapping just some of
            // them would mix up the two people.
            std::swap(t.InterpChart1, t.InterpChart2);
            std::swap(f.InterpChartNames[0], f.InterpChartNames[1]);
            std::swap(f.InterpChartSexes[0], f.InterpChartSexes[1]);
        }
        const int first = t.InterpChart1, second = t.InterpChart2;
        w.Heading(
            UpperCp1252(ChartName(first) + "'S PLANETS IN " + ChartName(second) + "'S HOUSES"));
        const CalcChartSlot& other = ChartSlot(second);
        // The loop counts places in the display order; PointInPlanetOrder turns a place into the
        // point number used for every lookup below.
        for (int i = 1; i <= kFixedPoints; ++i) {
            const int p = PointInPlanetOrder(i);
            if (!PointShownInSlot(first, p))
                continue;
            t.InterpPoint = static_cast<std::int16_t>(p);
            // The house is worked out from the longitude and the other chart's cusps, since
            // PointHouse of a slot refers to that chart's own houses.
            t.InterpHouse = static_cast<std::int16_t>(HouseOfLongitude(
                ChartSlot(first).Longitude[static_cast<std::size_t>(p)], other.Cusps));
            const std::string line = f.InterpChartNames[0] + "'s " +
                                     TrimBlanks(PointNames[static_cast<std::size_t>(p)]) + " in " +
                                     f.InterpChartNames[1] + "'s " + Ordinal(t.InterpHouse) +
                                     " House";
            bool noText = false;
            const std::string text = w.Read(16, p, t.InterpHouse, 0, &noText);
            // A point without a text is left out together with its heading line.
            if (!noText)
                w.doc += w.LB() + w.Italic(w.Esc(line)) + w.LB() + text + w.LB();
        }
        // Puts the charts back in their first order; the aspect section that follows in ReportBody
        // depends on it.
        if (pass == 2) {
            std::swap(t.InterpChart1, t.InterpChart2);
            std::swap(f.InterpChartNames[0], f.InterpChartNames[1]);
            std::swap(f.InterpChartSexes[0], f.InterpChartSexes[1]);
        }
    }
}

// Writes the sections of each shown point. The InterpTopic fields are filled before the first
// section, because the later Topic calls take the point, house, sign and position from there.
void ChartPoints(ReportWriter& w, int slot)
{
    InterpTopicItems& t = InterpTopic;
    const CalcChartSlot& chart = ChartSlot(slot);
    for (int i = 1; i <= kFixedPoints; ++i) {
        const int p = PointInPlanetOrder(i);
        if (!PointShownInSlot(slot, p))
            continue;
        const std::string name = TextName(p);
        w.doc += w.LB() + w.Bold(w.Esc(UpperCp1252(name))) + w.LB();
        const double longitude = chart.Longitude[static_cast<std::size_t>(p)];
        t.InterpPoint = static_cast<std::int16_t>(p);
        t.InterpHouse = chart.PointHouse[static_cast<std::size_t>(p)];
        t.InterpLongitude = longitude;
        // The sign comes from DisplayedSignOf, not from dividing the longitude here, so that the
        // heading can agree with the sign shown elsewhere.
        t.InterpSign = static_cast<std::int16_t>(DisplayedSignOf(longitude));
        int position = 1;
        FindPointSlot(slot, p, position);
        t.InterpPointPosition = static_cast<std::int16_t>(position);
        // Sign and house texts depend just on the file having the section; the degree, ray,
        // rulership and aspect parts also need their switch in the options.
        if (w.Has(17))
            w.doc += w.LB() + w.Bold(w.Esc(UpperCp1252(name + " in " + SignName(t.InterpSign)))) +
                     w.LB() + w.Read(17, p, t.InterpSign, 0) + w.LB();
        if (w.Has(16))
            w.doc +=
                w.LB() +
                w.Bold(w.Esc(UpperCp1252(name + " in the " + Ordinal(t.InterpHouse) + " House"))) +
                w.LB() + w.Read(16, p, t.InterpHouse, 0) + w.LB();
        if (w.On(irsDegrees) && w.Has(4)) {
            // Counts degrees from 1: longitude 134.7 gives 134 + 1 = 135, shown as (134 % 30) + 1
            // = 15 and sign 134 / 30 + 1 = 5, the 15th Degree of Leo. The remainder by 360 brings
            // a longitude of exactly 360 back to degree 1.
            const int degree = static_cast<int>(std::floor(longitude)) % 360 + 1;
            w.doc += w.LB() +
                     w.Bold(w.Esc(UpperCp1252(Ordinal((degree - 1) % 30 + 1) + " Degree of " +
                                              SignName((degree - 1) / 30 + 1)))) +
                     w.LB() + w.Read(4, degree, 0, 0) + w.LB();
        }
        if (w.Has(5))
            w.Topic(iiDecanate);
        if (w.On(irsRays) && w.Has(10))
            w.Topic(iiPointRays);
        // Both rulership topics hang on category 13, so a file without house texts drops the
        // dispositor as well.
        if (w.On(irsRulerships) && w.Has(13)) {
            w.Topic(iiPointRulingHouse);
            w.Topic(iiDispositor);
        }
        if (w.On(irsAspects) && w.Has(19))
            w.Topic(iiPointAspects);
    }
}

// Lays out the report in order and returns early twice: after the introduction in general mode,
// and after the aspects for two charts. The closing RTF is added by the caller, so these returns
// still give a complete document.
void ReportBody(ReportWriter& w, int slot)
{
    InterpTopicItems& t = InterpTopic;
    t.InterpChart1 = static_cast<std::int16_t>(slot);
    // A second slot of 0, or one equal to the first, means a single chart. The second slot is then
    // set to the first so that later code finds a valid slot, while SetInterpChartNames is told 0.
    const bool two = t.InterpChart2 != 0 && t.InterpChart2 != t.InterpChart1;
    if (!two)
        t.InterpChart2 = t.InterpChart1;
    SetInterpChartNames(t.InterpChart1, two ? t.InterpChart2 : 0);
    const bool rtf = w.rtf_;
    w.doc += RtfDocumentHeader(12, rtf, w.o_.paperWidth, w.o_.paperHeight) +
             RtfCentredParagraph(rtf) +
             RtfUnderline(w.Bold(w.Esc("ZENTHRA INTERPRETATIONS REPORT")), rtf) + w.LB() +
             RtfPlainParagraph(rtf);
    if (w.On(irsIntroduction)) {
        if (w.Has(1))
            w.doc += w.LB() + RtfCentredParagraph(rtf) + w.Bold(w.Read(1, 0, 0, 0)) + w.LB() +
                     w.LB() + w.Italic(w.Esc("(c) ") + w.Read(2, 0, 0, 0)) + w.LB() +
                     RtfPlainParagraph(rtf);
        if (w.Has(3))
            w.doc += w.Read(3, 0, 0, 0) + w.LB();
    }
    // Nothing below applies without a chart: details, balances, cusps and points are all skipped.
    if (w.o_.generalMode)
        return;
    // Taken into its own string now, because building the second chart's details reuses the shared
    // buffer.
    const std::string details1 = DetailsOf(t.InterpChart1, rtf);
    if (two) {
        const std::string details2 = DetailsOf(t.InterpChart2, rtf);
        w.doc += w.LB() + w.LB() + w.LB() + RtfCentredParagraph(rtf) +
                 RtfUnderline(w.Bold(w.Esc("SYNASTRY CHART DETAILS")), rtf) + w.LB() + details1 +
                 w.LB() + w.LB() + details2 + w.LB() + RtfPlainParagraph(rtf);
        // Set before the point topics and left on; FullInterpReportText clears it when the report
        // ends.
        t.InterpSubsequentOnly = true;
        if (w.On(irsChartPoints) && w.Has(16))
            TwoChartHouses(w);
        if (w.On(irsAspects) && w.Has(19)) {
            w.Heading(UpperCp1252("ASPECTS FROM " + ChartName(t.InterpChart1) + " TO " +
                                  ChartName(t.InterpChart2)));
            for (int i = 1; i <= kFixedPoints; ++i) {
                const int p = PointInPlanetOrder(i);
                if (!PointShownInSlot(t.InterpChart1, p))
                    continue;
                // The aspect topic needs just the point here; the two charts are already in
                // InterpChart1 and InterpChart2.
                t.InterpPoint = static_cast<std::int16_t>(p);
                w.Topic(iiPointAspects);
            }
        }
        // Balances, house cusps and single-chart point sections are not written for a pair.
        return;
    }
    w.doc += w.LB() + w.LB() + w.LB() + RtfCentredParagraph(rtf) +
             RtfUnderline(w.Bold(w.Esc("CHART DETAILS")), rtf) + w.LB() + details1 +
             RtfPlainParagraph(rtf);
    if (w.On(irsBalances)) {
        // The weights are loaded ahead of the background topics, which include the element, mode
        // and other balances.
        LoadPointWeights();
        w.Heading("BACKGROUND INFORMATION");
        for (int info :
             {iiSign, iiElement, iiMode, iiHouse, iiQuadrant, iiHemisphere, iiLunarPhase})
            w.Topic(info);
        // Rays belong to the background section, so turning off the balances drops them too, even
        // with their own switch on.
        if (w.On(irsRays))
            w.Topic(iiRay);
    }
    if (w.On(irsHouseCusps) && w.Has(18)) {
        w.Heading("THE HOUSES");
        const CalcChartSlot& chart = ChartSlot(t.InterpChart1);
        for (int h = 1; h <= 12; ++h) {
            // House and sign are set together for each cusp, as the topic call itself passes
            // neither.
            t.InterpHouse = static_cast<std::int16_t>(h);
            t.InterpSign = static_cast<std::int16_t>(
                DisplayedSignOf(chart.Cusps[static_cast<std::size_t>(h)]));
            w.Topic(iiSignOnCusp);
        }
    }
    // For one chart the flag goes on only now, after the background and house topics have been
    // generated without it.
    t.InterpSubsequentOnly = true;
    if (w.On(irsChartPoints)) {
        w.Heading("CHART POINTS");
        ChartPoints(w, t.InterpChart1);
    }
}

} // namespace

// Bit n stands for section n: 5 (binary 101) turns on sections 0 and 2. Bits beyond the last
// section are ignored.
std::array<bool, kInterpReportSections> InterpSectionsOfBits(int bits)
{
    std::array<bool, kInterpReportSections> s{};
    for (int n = 0; n < kInterpReportSections; ++n)
        s[static_cast<std::size_t>(n)] = (bits & (1 << n)) != 0;
    return s;
}

// The inverse of InterpSectionsOfBits for the bits that have a section; renumbering the sections
// would change the meaning of stored values.
int InterpBitsOfSections(const std::array<bool, kInterpReportSections>& sections)
{
    int bits = 0;
    for (int n = 0; n < kInterpReportSections; ++n)
        if (sections[static_cast<std::size_t>(n)])
            bits |= 1 << n;
    return bits;
}

// Produces the report without lasting effect on the topic being displayed: the topic, info type,
// names and sexes are saved here and put back at the end.
std::string FullInterpReportText(int slot, const FullInterpReportOptions& options)
{
    const InterpTopicItems savedTopic = InterpTopic;
    const std::int16_t savedInfo = InterpFiles.InterpInfoType;
    const auto savedNames = InterpFiles.InterpChartNames;
    const auto savedSexes = InterpFiles.InterpChartSexes;
    // A destructor does the restoring, so it also happens when building the report throws. The
    // references point to locals declared earlier, which are destroyed after this object.
    struct Restore {
        const InterpTopicItems& topic;
        std::int16_t info;
        const std::array<std::string, 2>& names;
        const std::array<std::uint8_t, 2>& sexes;
        ~Restore()
        {
            InterpTopic = topic;
            // Cleared whatever its value was before the report, so later single topics do not
            // inherit it.
            InterpTopic.InterpSubsequentOnly = false;
            InterpFiles.InterpInfoType = info;
            InterpFiles.InterpChartNames = names;
            InterpFiles.InterpChartSexes = sexes;
        }
    } restore{savedTopic, savedInfo, savedNames, savedSexes};
    ReportWriter w(options);
    ReportBody(w, slot);
    // Added here and not in ReportBody, so that each of its early returns still ends the document
    // properly.
    w.doc += RtfDocumentEnd(options.rtf);
    return w.doc;
}

bool BuildFullInterpReport(int slot, const std::string& path,
                           const FullInterpReportOptions& options, bool beep)
{
    // Uses whichever interpretation file is already open and opens the one of the current type
    // only if there is none.
    if (!InterpFiles.FileOpen && !OpenInterpFile())
        return false;
    std::string document;
    // The document is finished in memory before the disk is touched, so an exception while
    // generating leaves an existing report file as it was.
    try {
        document = FullInterpReportText(slot, options);
    } catch (const std::exception& e) {
        ShowMessage(std::string("Error encountered whilst generating report file:") + kCrLf +
                        kCrLf + e.what(),
                    msg::Critical, "Report Error");
        return false;
    }
    std::string error;
    // An atomic write means a failure does not leave a half-written report under the requested
    // path.
    if (!WriteFileAtomically(path, document, &error)) {
        ShowMessage(FileOpenErrorText(path, 75, error), msg::Critical, "File Open Error");
        return false;
    }
    if (beep)
        BeepIfSoundsOn();
    return true;
}

// Switches InterpType to the firdaria file and leaves it so. The result is false for a missing
// file, with text untouched, and also for a missing entry, where text receives the reader's
// replacement message or an empty string.
bool FirdariaPairText(int ruler, int subRuler, std::string& text)
{
    InterpFiles.InterpType = itFirdaria;
    if (!OpenInterpFile())
        return false;
    std::string read;
    bool noText = false;
    // A period shared by one ruler has no pair to look up, so the text of the single point is
    // used.
    if (ruler == subRuler) {
        ReadInterpText(15, ruler, 0, 0, read, noText);
    } else {
        // Category 19 counts aspects by the file's own numbering, so the number is taken from the
        // map. A map entry of 0 fails the range check in InterpEntryNumber and ends as no text.
        const int conjunction = InterpFiles.InterpAspectMap[1];
        ReadInterpText(icAspect, ruler, conjunction, subRuler, read, noText);
    }
    text = read;
    return !noText;
}

// Lists the periods chosen by range with dates, ages and texts. It returns true even without the
// firdaria file, in which case the periods stand alone.
bool BuildFirdariaInterpReport(int slot, int variant, int range,
                               const FirdariaReportOptions& options, std::string& text)
{
    constexpr double kYearDays = 365.2421990700000265;
    // Exactly 75 of the years above: 75 x 365.24219907 = 27393.16493025 days, after which the
    // sequence of periods starts again.
    constexpr double kCycleDays = 27393.16493025;
    constexpr int kRows = 80;
    const bool rtf = options.rtf;
    const std::string lb = RtfLineBreak(rtf);
    const CalcChartSlot& chart = ChartSlot(slot);
    // Houses run from the Ascendant in zodiac order, so the first 180 degrees lie below the
    // horizon. With the Ascendant at 100 and the Sun at 350 the difference is 250, a day birth.
    const bool day = ModReal(chart.Longitude[ptSun] - chart.Longitude[ptAscendant], 360) > 180;
    const std::vector<FirdariaPeriod> rows = CalcFirdariaPeriods(variant, day, kRows, 0);
    // A missing file is reported once; the periods are then listed without texts.
    InterpFiles.InterpType = itFirdaria;
    const bool haveFile = OpenInterpFile();

    // Both moments in universal time, so that a birth late in the evening
    // west of Greenwich falls on its universal date.
    const double birth = ChartRecordJulianDay(chart.Chart.Details);
    const LocalTime now = CurrentClock().Now();
    // The zone hours are added to the local hour, so zones west of Greenwich are positive. The sum
    // may pass 24: 20:30 with 5 hours gives 25.5, which runs on into the next day.
    const double present = JulianDayOfDateTime(now.day, now.month, now.year,
                                               now.hour + now.minute / 60.0 + now.second / 3600.0 +
                                                   options.defaultZoneHours);

    const double age = present - birth;
    const double inCycle = ModReal(age, kCycleDays);
    // Whole cycles already lived, added to the row starts to reach the present one. At an age of
    // 30000 days inCycle is about 2606.8 and the offset one cycle, 27393.2. It is 0 in the first
    // cycle, and also for range 2, which lists the rows from birth.
    const double offset = range == 2 || (age >= 0 && age < kCycleDays) ? 0 : age - inCycle;
    // Rows count from 1 here although the vector counts from 0; a row outside the list gives 0
    // instead of reading past the end.
    auto start = [&](int row) {
        return row >= 1 && static_cast<std::size_t>(row) <= rows.size()
                   ? rows[static_cast<std::size_t>(row - 1)].start
                   : 0.0;
    };
    // Stays 0 when no row contains the present moment; range 0 then lists nothing.
    int current = 0;
    // Stops one row short of the end, because a period ends where the next row starts.
    for (int i = 1; i <= kRows - 1 && static_cast<std::size_t>(i) < rows.size(); ++i) {
        if (start(i) < inCycle && start(i + 1) > inCycle) {
            current = i;
            break;
        }
    }

    std::string details = [&] {
        ChartDetailsText.clear();
        BuildChartDetailsText(slot, kDetailsWithHouses);
        std::string s = RtfEscape(ChartDetailsText, rtf);
        RtfConvertLineBreaks(s, rtf);
        return s;
    }();
    std::string doc =
        RtfDocumentHeader(12, rtf, options.paperWidth, options.paperHeight) +
        RtfCentredParagraph(rtf) + RtfBold(RtfUnderline("ZENTHRA INTERPRETATIONS", rtf), rtf) + lb +
        RtfPlainParagraph(rtf) + lb + RtfCentredParagraph(rtf) + details + lb +
        RtfPlainParagraph(rtf) + lb + lb + RtfCentredParagraph(rtf) +
        RtfBold(RtfEscape(FirdariaTitle(variant), rtf), rtf) + lb + RtfPlainParagraph(rtf);
    auto dateText = [](double jd) {
        float dd = 0;
        int month = 0, year = 0;
        DateOfJulianDay(jd, dd, month, year);
        // The day comes back with its time as a fraction, which is dropped for the printed date.
        return FormatDateText(static_cast<int>(std::floor(dd)), month, year);
    };
    for (int i = 1; i <= kRows - 1 && static_cast<std::size_t>(i) < rows.size(); ++i) {
        // Range 0 takes the current period, 1 adds its neighbours (current 4 gives 3, 4 and 5),
        // and 2 takes the whole list. The test for 0 is needed because otherwise row 1 would count
        // as a neighbour of no current period.
        const bool chosen = (range == 0 && i == current) ||
                            (range == 1 && current != 0 && std::abs(i - current) <= 1) ||
                            range == 2;
        if (!chosen)
            continue;
        const FirdariaPeriod& row = rows[static_cast<std::size_t>(i - 1)];
        std::string period = TextName(row.ruler);
        // The subperiod is named only when its ruler differs, the same distinction by which
        // FirdariaPairText chooses its category.
        if (row.subRuler != row.ruler)
            period += " subperiod " + TextName(row.subRuler);
        doc += lb + lb + "Planetary Period: " + RtfBold(RtfEscape(period, rtf), rtf);
        doc += lb + RtfItalic(RtfEscape("From " + dateText(birth + start(i) + offset) + " to " +
                                            dateText(birth + start(i + 1) + offset),
                                        rtf),
                              rtf);
        // Days since birth divided by the year length: a start of 3652.42 days prints as 10.0yrs,
        // and as 85.0yrs with one cycle of offset.
        doc +=
            lb + RtfItalic(RtfEscape("Age " + Format((offset + start(i)) / kYearDays, "0.0") +
                                         "yrs to " +
                                         Format((offset + start(i + 1)) / kYearDays, "0.0") + "yrs",
                                     rtf),
                           rtf);
        std::string periodText;
        // The result is not tested, so a reader's message is printed in place of a missing text.
        // Without a file the string stays empty and no further open is tried.
        if (haveFile)
            FirdariaPairText(row.ruler, row.subRuler, periodText);
        doc += lb + RtfInterpText(periodText, rtf);
    }
    text = doc + RtfDocumentEnd(rtf);
    return true;
}

// Kind 0 lists the points of the chart that fall on midpoints, each with its text; kind 1 prints
// the general text of every pair of selected points. False means the midpoint file could not be
// opened, and text is then unchanged.
bool BuildMidpointInterpReport(int slot, int kind, float modulus, double orb,
                               const ReportSettings& settings, const FirdariaReportOptions& output,
                               std::string& text)
{
    InterpFiles.InterpType = itMidpoints;
    if (!OpenInterpFile())
        return false;
    // A modulus of 0 is replaced before it reaches the tree calculation and the heading.
    if (modulus == 0)
        modulus = 1;
    const bool rtf = output.rtf;
    const std::string lb = RtfLineBreak(rtf);
    // The report slots are shared by the report code, so they are saved and put back by
    // RestoreSlots on each way out, exceptions included.
    const std::int16_t savedA = ReportChartSlot, savedB = ReportSecondSlot;
    ReportChartSlot = static_cast<std::int16_t>(slot);
    ReportSecondSlot = 0;
    struct RestoreSlots {
        std::int16_t a, b;
        ~RestoreSlots()
        {
            ReportChartSlot = a;
            ReportSecondSlot = b;
        }
    } restoreSlots{savedA, savedB};
    std::vector<int> selected;
    MidpointTrees trees;
    {
        // The point selection is valid inside this block, so the selected points and the trees are
        // copied out before the scope ends.
        ReportPointScope scope(true, settings);
        // With a modulus that divides 180, such as 90, opposite points fall on the same place: 10
        // and 190 both reduce to 10. The exclusion must run before the selection is read below.
        if (!NotDivisorOf180(modulus)) {
            std::array<bool, kMaxPoints + 1> removed{};
            ExcludeOppositePoints(1, removed);
        }
        for (int p = 1; p <= kFixedPoints; ++p)
            if (ReportPointSelection.Selected(p, 1))
                selected.push_back(p);
        if (kind == 0) {
            MidpointTreeOptions treeOptions = MidpointTreeOptionsOf(settings);
            // The caller's orb replaces the one from the settings, and it is also the one printed
            // in the heading.
            treeOptions.maxOrb = orb;
            treeOptions.vernalPoint = false;
            trees = BuildMidpointTrees(slot, 1, modulus, treeOptions, false);
        }
    }
    // Drops the noText flag, so a missing text appears in the report as the reader's message or as
    // an empty string.
    auto read = [&](int category, int a, int b, int c) {
        std::string s;
        bool noText = false;
        ReadInterpText(category, a, b, c, s, noText);
        return s;
    };
    const std::string intro = read(1, 0, 0, 0), notice = read(2, 0, 0, 0);
    std::string preface = read(3, 0, 0, 0);
    // Lets the search ignore case. Lowering ASCII letters keeps the length, so the position found
    // also holds in the original preface.
    const std::string lower = LowerCaseAscii(preface);
    // The general part starts one character before this phrase; requiring a position above 0 keeps
    // at - 1 from wrapping round to a huge number.
    const std::size_t at = lower.find("the zenthra midpoint");
    // Without the phrase the whole preface is the general part.
    if (at != std::string::npos && at > 0)
        preface = preface.substr(at - 1);
    std::string doc = RtfDocumentHeader(12, rtf, output.paperWidth, output.paperHeight) +
                      RtfCentredParagraph(rtf) +
                      RtfBold(RtfUnderline("ZENTHRA INTERPRETATIONS REPORT", rtf), rtf) + lb +
                      RtfPlainParagraph(rtf) + lb + RtfCentredParagraph(rtf) +
                      RtfBold(RtfInterpText(intro, rtf), rtf) + lb + RtfPlainParagraph(rtf) + lb +
                      RtfCentredParagraph(rtf) + RtfItalic(RtfInterpText(notice, rtf), rtf) + lb +
                      RtfPlainParagraph(rtf);
    auto angle = [](double degrees) {
        return FormatSignedDMS(degrees, 0, 2, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse);
    };
    if (kind == 1) {
        doc +=
            lb +
            RtfEscape("This report produces the general text for the various midpoint combinations "
                      "of those planets or points that have been selected for display on a chart. "
                      "This text is not specific to one chart but may assist in your understanding "
                      "of synthesizing planetary meanings for midpoints.",
                      rtf) +
            lb + lb + RtfInterpText(preface, rtf) + lb + lb;
    } else {
        // The shared details string is emptied and filled again for this chart, then copied before
        // it is escaped.
        ChartDetailsText.clear();
        BuildChartDetailsText(slot, kDetailsWithHouses);
        std::string details = RtfEscape(ChartDetailsText, rtf);
        RtfConvertLineBreaks(details, rtf);
        // The preface is read again because the copy above may already be cut to its general part,
        // and the chart report prints it whole.
        doc += lb + RtfInterpText(read(3, 0, 0, 0), rtf) + lb + lb + lb + RtfCentredParagraph(rtf) +
               RtfBold(RtfUnderline("CHART DETAILS", rtf), rtf) + lb + RtfPlainParagraph(rtf) +
               RtfCentredParagraph(rtf) + details + lb + RtfPlainParagraph(rtf);
    }
    doc +=
        lb + lb + RtfCentredParagraph(rtf) +
        RtfBold(RtfUnderline(kind == 0 ? "PLANETS TO MIDPOINTS" : "GENERAL MIDPOINTS", rtf), rtf) +
        lb + RtfPlainParagraph(rtf);
    if (kind == 0)
        doc +=
            lb + RtfCentredParagraph(rtf) +
            RtfBold(RtfEscape("Modulus " + angle(modulus) + " - Max Orb " + angle(orb), rtf), rtf) +
            lb + RtfPlainParagraph(rtf) + lb;
    doc += lb;
    // Drops a leading article for the short pair headings: "The Moon" becomes "Moon".
    auto shortName = [](int p) {
        std::string name = TextName(p);
        if (name.rfind("The ", 0) == 0)
            name = name.substr(4);
        return name;
    };
    // Testing the kind in the loop condition skips the loop for a general report, whose trees were
    // not built.
    for (int t = 0; kind == 0 && t < trees.TreeCount(); ++t)
        for (int k = 0; k < trees.TreeSize(t); ++k) {
            const MidpointTreeEntry& e = trees.Entry(t, k);
            // The midpoint of a point with itself is just that point, so such an entry is not a
            // midpoint and has no text of its own.
            if (e.a == e.b)
                continue;
            // Focus first, then the two midpoint points; InterpEntryNumber sorts that pair, so the
            // order of a and b in the tree does not matter. A direct hit gets " d" after its orb.
            doc += RtfItalic(RtfEscape(shortName(e.focus) + "  =  ", rtf), rtf) +
                   RtfItalic(RtfEscape(shortName(e.a) + " / " + shortName(e.b), rtf), rtf) +
                   RtfEscape("    " + angle(e.orb) + (e.direct ? " d" : ""), rtf) + lb +
                   RtfInterpText(read(21, e.focus, e.a, e.b), rtf) + lb + lb;
        }
    for (std::size_t i = 0; kind == 1 && i < selected.size(); ++i)
        for (std::size_t j = i + 1; j < selected.size(); ++j) {
            const int p = selected[i], q = selected[j];
            doc += RtfItalic(RtfEscape(shortName(p) + " / " + shortName(q), rtf), rtf) + lb +
                   RtfInterpText(read(20, p, q, 0), rtf) + lb + lb;
        }
    doc += RtfCentredParagraph(rtf) + "~~~~~~~~~~~~~~~~~~~~~" + lb + RtfPlainParagraph(rtf) +
           RtfDocumentEnd(rtf);
    // The caller's string is replaced only when the document is complete, so an exception on the
    // way leaves it as it was.
    text = doc;
    return true;
}

} // namespace zn
