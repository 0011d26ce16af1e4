// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/fixed_stars_report.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/rise_set_angles.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/planet_library.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/records/chart_codes.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/text/utf8_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/aspect_set_listing.h"
#include "reports/text/extra_point_files.h"
#include "reports/text/fixed_star_files.h"
#include "reports/text/report_charts.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

// Writes the report of aspects or parans between the selected chart points and the stars of one
// star file. FixedStarsReport makes the star aspect set current, loads the star table and hands
// over to FixedStarsWriter, which makes one pass for chart A and, when there is a second chart,
// one for chart B. Each pass first computes the stars for its chart into stars_ and then goes
// through the points in planet order, comparing each with the stars. The small functions at the
// top hold the rules for alternative names and paran orbs. The star table must stay unchanged
// while the writer runs.
std::string StarAltName(const std::string& text)
{
    const std::u32string chars = DecodeUtf8(text);
    // The shortest tag with a name has three characters: the mark 1, the length and one letter.
    // Text that does not begin with the mark is ordinary text and gives no name.
    if (chars.size() < 3 || chars[0] != 1)
        return {};
    const std::size_t length = chars[1];
    // The two leading characters count too: a length of 5 needs at least 7 characters, and the
    // name is characters 2 to 6. The check keeps a cut-off text from giving half a name.
    if (length > 30 || chars.size() < length + 2)
        return {};
    return EncodeUtf8(std::u32string_view(chars).substr(2, length));
}

float ParanOrb(float reportOrb, int points, int stars, bool& limited)
{
    // The allowed orb shrinks as points times stars grows, which holds down the number of lines.
    // With 10 points and 500 stars the limit is 5000 / 5001, just under 1 degree, so a report orb
    // of 1 is limited while 0.5 stays as it is. The added 1 avoids a division by zero when no
    // point or star is there.
    const float limit = 5000.0F / static_cast<float>(points * stars + 1);
    limited = reportOrb > limit;
    return limited ? limit : reportOrb;
}

std::string ParanOrbTimeText(float orb)
{
    // One degree of rotation is 240 seconds of time. The small addition makes up for floats that
    // lie just under their decimal value: 0.7 is stored as 0.69999999, which would floor to 167
    // seconds, but with it gives 168, shown as 2m48s.
    const auto seconds = static_cast<long>(std::floor((orb + 0.00001) * 240));
    const long minutes = seconds / 60;
    const long rest = seconds % 60;
    return std::to_string(minutes) + "m" + (rest < 10 ? "0" : "") + std::to_string(rest) + "s";
}

bool ParanMomentsMeet(double moment1, double moment2, float orb)
{
    // The difference is taken round the circle, so moments of 359.5 and 0.5 are 1 degree apart,
    // not 359. It is narrowed to float to match the orb's precision; otherwise a difference of
    // exactly 0.7 would exceed an orb of 0.7 stored as float.
    return static_cast<float>(std::fabs(Norm180(moment1 - moment2))) <= orb;
}

namespace {

// Paran kinds 1..4, in the order of CalcRiseSetAngles' results.
constexpr std::array<const char*, 5> kParanNames = {"", "Rise", "Upper", "Set", "Lower"};
constexpr int kParanKinds = 4;
// The star's point in the temporary slot.
constexpr int kStarPoint = 1;

// Right ascension, declination, longitude and latitude of a star (1..4),
// or in the parans form its four angle moments; entry 0 unused.
using StarRow = std::array<double, kParanKinds + 1>;

bool ParanEnabled(std::int16_t flag, int kind)
{
    // Kind 1 is the lowest bit. A flag of 5 has bits 1 and 4 set and so turns on kinds 1 and 3,
    // Rise and Set.
    return (flag & (1 << (kind - 1))) != 0;
}

// Black for the kinds in use; grey for the others, lighter on a dark
// background.
std::int32_t ParanColour(const ReportSettings& settings, int kind)
{
    if (ParanEnabled(settings.ParanFlag, kind))
        return 0;
    return settings.DarkBackground ? 0xC0C0C0 : 0x808080;
}

// The star aspect set for the length of the report; the user's own set
// again afterwards, whichever way the report ends.
class StarAspectSetScope {
  public:
    StarAspectSetScope() { TheAspectManager.SetCurrentFileType(aftStars, true); }
    ~StarAspectSetScope()
    {
        // An exception that left the destructor would end the program, so it is stopped here.
        try {
            TheAspectManager.ResetAspectFile(true);
        } catch (...) {
            // A set that cannot be read again leaves the one in memory.
        }
    }
    // A copy would reset the aspect file a second time, and too early if it ended before the
    // report.
    StarAspectSetScope(const StarAspectSetScope&) = delete;
    StarAspectSetScope& operator=(const StarAspectSetScope&) = delete;
};

std::string StarName(int star)
{
    return TrimBlanks(FixedStars.StarRecord[static_cast<std::size_t>(star)].StarName);
}

std::string AltNameOf(int star)
{
    // Texts are read from the file only where the record gives a length of 1 or more.
    if (FixedStars.StarRecord[static_cast<std::size_t>(star)].StarTextLen < 1)
        return {};
    return StarAltName(FixedStars.StarText[static_cast<std::size_t>(star)]);
}

// Holds what one report run shares between its steps. Run sets the slot and the orb class and
// column before the first pass; each pass refills stars_ for its own chart, and the header of pass
// 1 sets orb_, which pass 2 uses again. The settings are kept by reference and must outlive the
// writer.
class FixedStarsWriter {
  public:
    FixedStarsWriter(bool parans, const ReportSettings& settings)
        : parans_(parans), settings_(settings), timeOptions_{.asLST = settings.ParansAsLST,
                                                             .lstAsTime = settings.ParansLSTAsTime}
    {
    }

    void Run(int starSlot)
    {
        starSlot_ = starSlot;
        const int chartA = ReportChartSlot;
        const int chartB = ReportSecondSlot;
        // With two charts the orb class comes from the pair, and the resulting orb column then
        // serves both passes.
        orbClass_ =
            chartB >= 1 ? OrbChartClass(chartA, chartB) : ChartSlot(chartA).Chart.ChartClass;
        orbColumn_ = OrbColumnByChartClass(orbClass_);
        const int passes = chartB >= 1 ? 2 : 1;
        for (int pass = 1; pass <= passes; ++pass)
            WritePass(pass, pass == 1 ? chartA : chartB, passes == 2);
    }

  private:
    void ComputeStars(const CalcChartSlot& chart)
    {
        const int count = FixedStars.StarCount;
        // The rows are rebuilt for each chart, because star positions depend on its date and the
        // Sun's longitude, and the moments also on its latitude. Row numbers equal star numbers.
        stars_.assign(static_cast<std::size_t>(count) + 1, StarRow{});
        const bool tropical = chart.Chart.Zodiac == kTropicalZodiac;
        const double offset =
            tropical ? 0 : ZodiacOffsetForChart(chart, chart.Centuries, settings_.calc);
        const double sinLat = SinDeg(chart.LatitudeUsed);
        const double cosLat = CosDeg(chart.LatitudeUsed);
        for (int s = 1; s <= count; ++s) {
            const StarCatalogueValues& v =
                FixedStars.StarRecord[static_cast<std::size_t>(s)].StarData;
            StarRow& row = stars_[static_cast<std::size_t>(s)];
            CalcStarPos(v.rightAscension, v.declination, v.properMotionRA,
                        v.properMotionDeclination, v.parallax, chart.EphemerisJulianDay,
                        chart.Longitude[ptSun], row[1], row[2], row[3], row[4]);
            // The zodiac offset moves only the longitude, and the result is brought back into 0 to
            // 360: 350 with an offset of 20 becomes 10.
            if (!tropical)
                row[3] = ModReal(row[3] + offset, 360);
            if (parans_) {
                // The call writes its four moments over the row it takes its input from, so right
                // ascension and declination are copied out first.
                const double ra = row[1];
                const double decl = row[2];
                CalcRiseSetAngles(sinLat, cosLat, ra, decl, row[1], row[2], row[3], row[4]);
            }
        }
    }

    void WriteHeader(int slot)
    {
        if (parans_) {
            bool limited = false;
            // The limit is worked out from the number of points in column 1. This must run before
            // WriteParans, which compares against orb_.
            orb_ = ParanOrb(static_cast<float>(settings_.RepOrb), ReportPointSelection.count[1],
                            FixedStars.StarCount, limited);
            ReportAddPlainText(true,
                               "Paran Orb: " +
                                   FormatSignedDMS(orb_, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse,
                                                   VbFalse, VbFalse) +
                                   (limited ? " (Orb limited due to number of stars)" : ""),
                               0.01F);
            ReportAddPlainText(false, " (" + ParanOrbTimeText(orb_) + ")", -1.0F);
            std::string used = "Parans Used:";
            for (int k = 1; k <= kParanKinds; ++k) {
                if (ParanEnabled(settings_.ParanFlag, k))
                    used += std::string(" ") + kParanNames[static_cast<std::size_t>(k)];
            }
            ReportAddPlainText(true, used, 0.01F);
        } else {
            const ChartRecord& chart = ChartSlot(slot).Chart;
            ReportAspectSetListing(chart.Coordinates, orbClass_, 0, ReportPointSelection);
            ReportNewLine();
        }
        ReportAddPlainText(true,
                           "Star File: " + LowerCaseAscii(settings_.StarFileName + ".fst") + " (" +
                               std::to_string(FixedStars.StarCount) + " stars)",
                           0.01F);
        ReportNewLine();
        if (parans_) {
            ReportNewLine();
            for (int k = 1; k <= kParanKinds; ++k)
                ReportAddPlainText(false, kParanNames[static_cast<std::size_t>(k)], KindX(k),
                                   ParanColour(settings_, k));
        }
    }

    // The headings and the times of each point share these columns: 0.25, 0.38, 0.51 and 0.64 for
    // kinds 1 to 4.
    static float KindX(int kind) { return 0.25F + (0.13F * static_cast<float>(kind - 1)); }

    void WritePass(int pass, int slot, bool twoCharts)
    {
        const CalcChartSlot& chart = ChartSlot(slot);
        // Must come before the points are written: they read stars_, which still holds chart A's
        // values when the second pass starts.
        ComputeStars(chart);
        ReportNewLine();
        if (twoCharts)
            ReportAddPlainText(true, pass == 1 ? "CHART A" : "CHART B", 0.01F);
        WriteReportHeading(slot, false, settings_);
        ReportNewLine();
        if (pass == 1)
            WriteHeader(slot);
        if (!parans_) {
            CalcChartSlot& star = ChartSlot(starSlot_);
            // The aspect routines take both partners from chart slots, so the star's slot is made
            // to look like a chart of the same date. Zero speeds let the star count as standing
            // still; the centuries and obliquity come from the chart of this pass and must be set
            // again for chart B. The star's position itself follows in WriteAspects.
            star.LongitudeSpeed[kStarPoint] = 0;
            star.LatitudeSpeed[kStarPoint] = 0;
            star.Centuries = chart.Centuries;
            star.Obliquity = chart.Obliquity;
        }
        for (int i = 1; i <= 50; ++i) {
            const int point = PointInPlanetOrder(i);
            // Empty places in the planet order are passed over. Pass 1 goes by selection column 1
            // and pass 2 by column 2, so the two charts can list different points.
            if (point < 1 || !ReportPointSelection.Selected(point, pass))
                continue;
            if (parans_)
                WriteParans(slot, point);
            else
                WriteAspects(slot, point);
        }
    }

    void WriteParans(int slot, int point)
    {
        const CalcChartSlot& chart = ChartSlot(slot);
        ReportAddPlainText(true, "Parans to ", 0.01F);
        ReportAddPoint(false, point, -1.0F);
        StarRow moments{};
        // The point's moments come from the same routine and latitude as those of the stars, which
        // makes the two directly comparable.
        CalcRiseSetAngles(SinDeg(chart.LatitudeUsed), CosDeg(chart.LatitudeUsed),
                          chart.RightAscension[point], chart.Declination[point], moments[1],
                          moments[2], moments[3], moments[4]);
        for (int k = 1; k <= kParanKinds; ++k)
            ReportAddPlainText(
                false, RiseSetTimeText(chart, moments[static_cast<std::size_t>(k)], timeOptions_),
                KindX(k), ParanColour(settings_, k));
        // Each enabled angle of the point is tried against each enabled angle of every star, not
        // just the same one. With only Rise and Set enabled there are four pairs, among them the
        // point rising while the star sets. One star can thus appear on several lines.
        for (int j = 1; j <= kParanKinds; ++j) {
            const double own = moments[static_cast<std::size_t>(j)];
            // A negative moment takes no part in parans, here or for the star below. Without the
            // tests two equal negative values would differ by 0 and be listed as a meeting.
            if (!ParanEnabled(settings_.ParanFlag, j) || own < 0)
                continue;
            for (int k = 1; k <= kParanKinds; ++k) {
                if (!ParanEnabled(settings_.ParanFlag, k))
                    continue;
                for (int s = 1; s <= FixedStars.StarCount; ++s) {
                    const double other =
                        stars_[static_cast<std::size_t>(s)][static_cast<std::size_t>(k)];
                    if (other < 0 || !ParanMomentsMeet(own, other, orb_))
                        continue;
                    ReportAddPlainText(true, kParanNames[static_cast<std::size_t>(j)], 0.02F);
                    ReportAddPlainText(
                        false, std::string("- Star ") + kParanNames[static_cast<std::size_t>(k)],
                        0.1F);
                    // This is the star's own time; the point's time stands in the heading line
                    // above, so the reader can see how far apart the two are.
                    ReportAddPlainText(false, RiseSetTimeText(chart, other, timeOptions_), 0.27F);
                    ReportAddPlainText(false, StarName(s) + " ", 0.38F);
                    const std::string alternative = AltNameOf(s);
                    if (!alternative.empty())
                        ReportAddPlainText(false, alternative + " ", -1.0F);
                }
            }
        }
    }

    std::int32_t DeclinationColour(const CalcChartSlot& chart, double declination,
                                   std::int32_t colour) const
    {
        // The given colour is the one for ordinary declinations; the settings decide whether and
        // how one out of bounds stands out. The casts only bridge signed and unsigned colour
        // types.
        return static_cast<std::int32_t>(OutOfBoundsColor(
            chart, declination, static_cast<std::uint32_t>(colour), settings_.HighlightOOBPoints,
            static_cast<std::uint32_t>(settings_.HighlightOOBColor)));
    }

    void WriteAspects(int slot, int point)
    {
        const CalcChartSlot& chart = ChartSlot(slot);
        ReportAddPlainText(true, "Aspects to ", 0.01F);
        ReportAddPoint(false, point, -1.0F);
        ReportZodiacPosition(false, chart.Longitude[point], true, "", rfkText, rfkGlyph, 0.25F);
        AspectRecord parallel;
        // Only the colour of this record is used, as the base colour for the point's declination.
        GetAspectRecord(25, parallel);
        const double declination = chart.Declination[point];
        ReportAddPlainText(false, SignedAngleText(declination, false), 0.4F,
                           DeclinationColour(chart, declination, parallel.Colour));

        const bool trueBody = CurrentAspectSet.TrueBody;
        CalcChartSlot& star = ChartSlot(starSlot_);
        int counter = 0;
        for (int s = 1; s <= FixedStars.StarCount; ++s) {
            const StarRow& row = stars_[static_cast<std::size_t>(s)];
            // The one star point of the slot is overwritten for each star, so both tests below
            // must be finished before the loop moves on.
            star.RightAscension[kStarPoint] = row[1];
            star.Declination[kStarPoint] = row[2];
            star.Longitude[kStarPoint] = row[3];
            star.Latitude[kStarPoint] = row[4];
            // With true body a single test covers the star. Otherwise a second one follows, whose
            // entries show the declination in place of the zodiac position, so the same star can
            // be listed twice for one point.
            for (int test = 1; test <= (trueBody ? 1 : 2); ++test) {
                std::int16_t aspect = 0;
                float orb = 0;
                bool applying = false;
                if (test == 1)
                    GetChartAspect(starSlot_, slot, kStarPoint, point, aspect, orbColumn_, true,
                                   orb, applying);
                else
                    GetAspectByOrbMode(starSlot_, slot, kStarPoint, point, aspect, orbColumn_, true,
                                       orb, applying, true, settings_.calc.useTrueObliquity);
                if (aspect == 0)
                    continue;
                const std::string alternative = AltNameOf(s);
                bool newLine = true;
                float b = 0;
                if (!trueBody) {
                    // Without true body the entries stand two to a line: an odd count starts a
                    // line at 0, an even one goes to the right half at 0.5. A star with an
                    // alternative name needs the room of a whole line, so it sets the count to 1
                    // to start one. Two plain stars, a named one and a plain one therefore take
                    // three lines.
                    ++counter;
                    if (!alternative.empty())
                        counter = 1;
                    newLine = counter % 2 == 1;
                    b = newLine ? 0.0F : 0.5F;
                }
                const std::int32_t colour = CurrentAspectSet.Record(aspect).Colour;
                ReportAddSymbol(newLine, rscAspect, aspect, rfkText, rfkGlyph, colour, b + 0.02F);
                const std::string declinationText = SignedAngleText(row[2], false);
                const std::int32_t declinationColour = DeclinationColour(chart, row[2], colour);
                if (test == 1) {
                    ReportZodiacPosition(false, row[3], true, "", rfkText, rfkGlyph, b + 0.08F);
                    // With true body the entry has a line to itself and shows position and
                    // declination side by side. The declination is placed first; only then does b
                    // move to 0.15, which puts the name at 0.36 instead of 0.21.
                    if (trueBody) {
                        ReportAddPlainText(false, declinationText, b + 0.23F, declinationColour);
                        b = 0.15F;
                    }
                } else {
                    ReportAddPlainText(false, declinationText, b + 0.08F, declinationColour);
                }
                ReportAddPlainText(false, StarName(s) + " ", b + 0.21F);
                if (!alternative.empty()) {
                    ReportAddPlainText(false, alternative + " ", -1.0F);
                    // The next entry then counts as 1 and starts a new line, and does not run into
                    // the long name.
                    counter = 0;
                }
            }
        }
    }

    bool parans_;
    const ReportSettings& settings_;
    ParanTimeOptions timeOptions_;
    int starSlot_ = 0;
    int orbClass_ = 0;
    int orbColumn_ = 1;
    float orb_ = 0;
    std::vector<StarRow> stars_;
};

} // namespace

void FixedStarsReport(bool parans, const ReportSettings& settings)
{
    // Declared first so that it is destroyed last: the user's aspect set comes back on the early
    // return and when an exception unwinds through here.
    const StarAspectSetScope aspectSet;
    ReportClear(settings.glyphs);
    ReportAddPlainText(
        true, std::string("*** ") + (parans ? "PARANS" : "ASPECTS") + " TO FIXED STARS ***", 0.01F);
    std::string loaded;
    // Starting from the loaded count lets an unchanged star file be used without reading it again.
    std::int16_t count = FixedStars.StarCount;
    bool failed = true;
    LoadFixedStarFile(FolderPaths[fpPointsColors] + settings.StarFileName + ".fst", loaded, count,
                      failed);
    // Only the title has been written at this point, and the buffer is still closed properly.
    if (failed) {
        ReportEnd();
        return;
    }
    // The aspects form holds one star at a time as point 1 of a chart.
    const TempChartSlot starSlot("FixedStarsReport");
    // Parans compare moments held in stars_ and never touch the slot, so only the aspects form has
    // to stop when none is free. Clearing it removes what an earlier user left there.
    if (!parans) {
        if (!starSlot)
            throw std::runtime_error("No temporary chart slot is free for the stars.");
        ClearChartSlot(starSlot.number());
    }
    FixedStarsWriter(parans, settings).Run(starSlot.number());
    ReportEnd();
}

} // namespace zn
