// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/midpoint_weighting_report.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <string_view>

#include "calc/aspects/orb_spans.h"
#include "calc/chart/angles.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/sorting.h"
#include "core/values/chart_points.h"
#include "core/values/midpoints.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_headings.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// The lenient reading of a profile value: its leading number, 0 without one
// or when it is beyond a double.
double LenientNumber(std::string_view text)
{
    try {
        return Val(text);
    } catch (const VbError&) {
        return 0;
    }
}

std::vector<std::string> SplitAtCommas(const std::string& text)
{
    // Empty items are kept: "5,,7" gives "5", "" and "7", and an empty text gives one empty part.
    // The caller reads such parts as 0 and drops them.
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = text.find(',', start);
        parts.push_back(text.substr(start, comma == std::string::npos ? comma : comma - start));
        if (comma == std::string::npos)
            return parts;
        start = comma + 1;
    }
}

// The selected points of `column` up to 50, in number order; the South Node
// only without the North Node.
std::vector<std::int16_t> MwaPoints(int column)
{
    std::vector<std::int16_t> points;
    const bool bothNodes = ReportPointSelection.Selected(ptNorthNode, column) &&
                           ReportPointSelection.Selected(ptSouthNode, column);
    // Counting starts at 1, so point 0 does not take part.
    for (int p = 1; p <= std::min(50, kMaxPoints); ++p) {
        if (!ReportPointSelection.Selected(p, column) || (p == ptSouthNode && bothNodes))
            continue;
        points.push_back(static_cast<std::int16_t>(p));
    }
    return points;
}

// Unchecked access by int. The index is used as it stands, so the 1-based arrays take it directly,
// while the harmonic list, which counts from 0, needs e - 1.
template <class T> T& At(std::vector<T>& v, int i)
{
    return v[static_cast<std::size_t>(i)];
}
template <class T> const T& At(const std::vector<T>& v, int i)
{
    return v[static_cast<std::size_t>(i)];
}

// Leaves the weights where they are and returns their numbers by rank: weights 0.5, 2 and 1 in
// elements 1..3 give 2, 3, 1. Element 0 of both arrays is a placeholder.
std::vector<std::int16_t> RankDescending(const std::vector<float>& weights, int count)
{
    std::vector<std::int16_t> index(static_cast<std::size_t>(count) + 1);
    FillIndexArray(index, 1, static_cast<std::int16_t>(count));
    SortIndexBySingles(weights, index, static_cast<std::int16_t>(count), VbTrue, 1);
    return index;
}

// Column positions of the two halves of the page (fractions of the width).
constexpr float kT1 = 0.01F;
// Columns of the left half are fractions of a width of 0.59, moved right by the margin of 0.01.
// kT1 to kT6 serve the midpoint table, kT7 to kT9 the hit table beneath it.
const float kT2 = static_cast<float>(0.59 * 0.13 + 0.01);
const float kT3 = static_cast<float>(0.59 * 0.3 + 0.01);
const float kT4 = static_cast<float>(0.59 * 0.4 + 0.01);
const float kT5 = static_cast<float>(0.59 * 0.55 + 0.01);
const float kT6 = static_cast<float>(0.59 * 0.78 + 0.01);
constexpr float kT7 = 0.01F;
const float kT8 = static_cast<float>(0.59 * 0.2 + 0.01);
const float kT9 = static_cast<float>(0.59 * 0.5 + 0.01);
constexpr float kT10 = 0.6F;
// The right half starts at 0.6 and is 0.4 wide, which puts these columns at 0.72 and 0.84.
const float kT11 = static_cast<float>(0.4 * 0.3 + 0.6);
const float kT12 = static_cast<float>(0.4 * 0.6 + 0.6);

// Lays two independent tables side by side by asking both halves for the same line number. It
// keeps a reference to the analysis, which must outlive the writer.
class MwaWriter {
  public:
    // The sizes leave out the unused element 0. rows_ and hitRows_ are computed from m_, so m_
    // must stay declared before them.
    explicit MwaWriter(const MwaAnalysis& a)
        : a_(a), n_(static_cast<int>(a.points.size()) - 1),
          m_(static_cast<int>(a.pairA.size()) - 1),
          h_(static_cast<int>(a.harmonicOrder.size()) - 1), rows_(std::min(m_, 30)),
          hitRows_(std::min(m_, kMwaStrongestHits))
    {
        glyphFont_ = CurrentReportSwitches().glyphs ? rfkGlyph : rfkText;
    }

    // Lines until the first on which neither half has anything left; that
    // line stays empty.
    void Write()
    {
        for (int line = 1;; ++line) {
            ReportNewLine();
            // Both halves are called before the test; joining the calls with || would skip the
            // right half wherever the left has text.
            const bool left = Left(line);
            const bool right = Right(line);
            if (!left && !right)
                return;
        }
    }

  private:
    static void Text(const std::string& text, float x)
    {
        ReportAddText(false, text, rfkText, 0, x);
    }
    static std::string Weight(float w) { return Format(w, "0.000"); }
    void Point(int point, float x) const
    {
        ReportAddSymbol(false, rscPoint, static_cast<std::int16_t>(point), rfkText, glyphFont_,
                        PointColours.at(static_cast<std::size_t>(point)), x);
    }
    void Sign(int sign, float x) const
    {
        ReportAddSymbol(false, rscSign, static_cast<std::int16_t>(sign), rfkText, glyphFont_,
                        SignColours.at(static_cast<std::size_t>(sign)), x);
    }
    void Separator(const char* text) const { ReportAddText(false, text, glyphFont_, 0, -1.0F); }

    bool Left(int line) const
    {
        // The branches work as a ladder: each upper bound relies on the earlier tests having taken
        // the smaller line numbers, so their order matters.
        if (line == 1) {
            Text("Midpoints in Weighted Order", kT1);
        } else if (line == 2) {
            Text("No.", kT1);
            Text("Wgt", kT2);
            Text("Hts", kT3);
            Text("MP", kT4);
            Text("Posn", kT5);
            Text("Hs", kT6);
        } else if (line <= rows_ + 2) {
            // Past rank 22 the rows jump to the weakest midpoints.
            int rank = line - 2;
            // With 100 pairs, 30 rows are shown: row 23 becomes rank 23 + 70 = 93 and row 30
            // becomes rank 100. With 30 pairs or fewer nothing is added and the ranks run on
            // without a gap.
            if (rank > kMwaStrongestHits)
                rank += m_ - rows_;
            // The rank leads to a pair number, which then indexes all the pair arrays.
            const int p = At(a_.pairRank, rank);
            Text(std::to_string(rank), kT1);
            Text(Weight(At(a_.pairWeight, p)), kT2);
            Text(std::to_string(At(a_.pairHits, p)), kT3);
            Point(At(a_.pairA, p), kT4);
            Separator("/");
            Point(At(a_.pairB, p), -1.0F);
            ReportZodiacPosition(false, At(a_.pairMidpoint, p), true, "", rfkText, glyphFont_, kT5);
            Text(std::to_string(At(a_.pairHouse, p)), kT6);
        } else if (line == rows_ + 3) {
        } else if (line == rows_ + 4) {
            // The empty branch above leaves a blank line but still returns true, so the half is
            // not taken as finished.
            Text("Hits in Weighted Order", kT1);
        } else if (line == rows_ + 5) {
            Text("Wgt", kT7);
            Text("Picture", kT8);
            Text("Hrm", kT9);
        } else if (line <= rows_ + hitRows_ + 5) {
            // The index runs from 1 to hitRows_; row 0 of the strongest hits is unused.
            const MwaHit& hit = a_.strongest[static_cast<std::size_t>(line - rows_ - 5)];
            Text(Weight(hit.weight), kT7);
            Point(hit.a, kT8);
            Separator("/");
            Point(hit.b, -1.0F);
            Separator("=");
            Point(hit.c, -1.0F);
            Text(std::to_string(hit.harmonic), kT9);
        } else {
            return false;
        }
        return true;
    }

    bool Right(int line) const
    {
        const int n = n_;
        if (line == 1) {
            Text("Planets in Weighted Order", kT10);
        } else if (line == 2) {
            Text("Point", kT10);
            Text("Wgt", kT11);
            Text("Hts", kT12);
        } else if (line <= n + 2) {
            // i is a place in the analysis's point list, not a point number; a_.points turns it
            // into one for drawing.
            const int i = At(a_.pointRank, line - 2);
            Point(At(a_.points, i), kT10);
            Text(Weight(At(a_.pointWeight, i)), kT11);
            Text(std::to_string(At(a_.pointHits, i)), kT12);
        } else if (line == n + 3 || line == n + 11 || line == n + 19) {
        } else if (line == n + 4) {
            Text("Sign Weights", kT10);
        } else if (line <= n + 10) {
            const auto s = static_cast<std::size_t>(line - n - 4);
            Sign(static_cast<int>(s), kT10);
            Separator("/");
            Sign(static_cast<int>(s) + 6, -1.0F);
            Text(Weight(a_.signWeight[s] + a_.signWeight[s + 6]), kT11);
            Text(std::to_string(a_.signHits[s] + a_.signHits[s + 6]), kT12);
        } else if (line == n + 12) {
            Text("House Weights", kT10);
        } else if (line <= n + 18) {
            // Houses are paired in the same way, k from 1 to 6 with k + 6.
            const auto k = static_cast<std::size_t>(line - n - 12);
            Text(std::to_string(k) + "/" + std::to_string(k + 6), kT10);
            Text(Weight(a_.houseWeight[k] + a_.houseWeight[k + 6]), kT11);
            Text(std::to_string(a_.houseHits[k] + a_.houseHits[k + 6]), kT12);
        } else if (line == n + 20) {
            Text("Harmonic Weights", kT10);
        } else if (line <= n + 20 + h_) {
            // Harmonics are listed by ascending number, not by weight; e is the entry's place as
            // read, under which its totals are kept.
            const int e = At(a_.harmonicOrder, line - n - 20);
            Text(std::to_string(At(a_.harmonicNumber, e)), kT10);
            Text(Weight(At(a_.harmonicWeight, e)), kT11);
            Text(std::to_string(At(a_.harmonicHits, e)), kT12);
        } else {
            return false;
        }
        return true;
    }

    const MwaAnalysis& a_;
    int n_, m_, h_, rows_, hitRows_;
    std::int16_t glyphFont_ = rfkText;
};

void WriteChartAnalysis(int slot, int column)
{
    const std::vector<MwaHarmonic> harmonics = ReadMwaHarmonics(MwaIniPath());
    const std::vector<std::int16_t> points = MwaPoints(column);
    if (harmonics.empty()) {
        ReportAddText(true, "No usable harmonic sections (Harm1, Harm2, ...) in MWA.INI", rfkText,
                      0, 0.01F);
        return;
    }
    // A single point forms no pair, so there would be no midpoint to weigh.
    if (points.size() < 2) {
        ReportAddText(true, "Midpoint weighting needs at least two points", rfkText, 0, 0.01F);
        return;
    }
    const CalcChartSlot& chart = ChartSlot(slot);
    const MwaAnalysis a = AnalyseMidpointWeighting(chart, points, harmonics);
    ReportAddText(true, "Total Hits: " + std::to_string(a.totalHits), rfkText, 0, 0.01F);
    ReportNewLine();
    MwaWriter(a).Write();
}

} // namespace

std::string MwaIniPath()
{
    // The name is appended directly, so the folder path has to end with its separator.
    return ResolveCaseInsensitive(FolderPaths[fpProgram] + "MWA.INI");
}

std::vector<MwaHarmonic> ReadMwaHarmonics(const std::string& path)
{
    std::vector<MwaHarmonic> entries;
    ProfileFile ini(path);
    if (!ini.Load())
        return entries;
    for (int section = 1;; ++section) {
        const std::string name = "Harm" + std::to_string(section);
        // A gap in the numbering ends the reading: with Harm1 and Harm3 but no Harm2, Harm3 is not
        // reached.
        const std::string list = ini.Get(name, "Harmonic").substr(0, 79);
        if (list.empty())
            return entries;
        const double weight = LenientNumber(ini.Get(name, "Weight").substr(0, 19));
        const double orb = LenientNumber(ini.Get(name, "Orb").substr(0, 19));
        // Tested after narrowing, because a number such as 1e39 is finite as a double but infinite
        // as a float. The whole section is skipped and reading goes on with the next.
        if (!std::isfinite(static_cast<float>(weight)) || !std::isfinite(static_cast<float>(orb)))
            continue;
        for (const std::string& item : SplitAtCommas(list)) {
            // Halves round to the even number, so 2.5 is taken as 2, while 0.5 becomes 0 and is
            // dropped. The range test comes before the narrowing to 16 bits.
            const double number = RoundHalfEven(LenientNumber(item));
            if (number < 1 || number > kMwaMaxHarmonicNumber)
                continue;
            entries.push_back({static_cast<std::int16_t>(number), static_cast<float>(weight),
                               static_cast<float>(orb)});
            // The limit counts entries over all sections and can end the reading in the middle of
            // a list.
            if (static_cast<int>(entries.size()) == kMwaMaxHarmonics)
                return entries;
        }
    }
}

void InsertStrongestHit(std::array<MwaHit, kMwaStrongestHits + 1>& rows, const MwaHit& hit)
{
    for (int r = 1; r <= kMwaStrongestHits; ++r) {
        // Unused rows weigh 0, so a hit must weigh more than 0 to enter at all. The strict
        // comparison leaves the earlier of two equal hits above the later.
        if (rows[static_cast<std::size_t>(r)].weight < hit.weight) {
            // Moves from the bottom up; going down from r would overwrite each row before it was
            // copied.
            for (int k = kMwaStrongestHits; k > r; --k)
                rows[static_cast<std::size_t>(k)] = rows[static_cast<std::size_t>(k) - 1];
            rows[static_cast<std::size_t>(r)] = hit;
            return;
        }
    }
}

int MwaWorkingHarmonic(int number, const std::vector<MwaHarmonic>& harmonics)
{
    if (number % 2 == 0)
        return number;
    // 5 is worked as 10, but stays 5 when 10 is listed too. Likewise 1 is worked as 2 unless 2 is
    // listed.
    const bool doubleListed =
        std::any_of(harmonics.begin(), harmonics.end(),
                    [number](const MwaHarmonic& e) { return e.number == 2 * number; });
    return doubleListed ? number : 2 * number;
}

std::optional<float> MwaHitWeight(double midpoint, double c, const MwaHarmonic& e,
                                  int workingHarmonic)
{
    const int h = e.number;
    const int bigH = workingHarmonic;
    const double d = ModReal(c - midpoint, 360);
    const double arc = 360.0 / bigH;
    // The signed distance to the nearest multiple of the arc. For H = 4 the arc is 90, and d = 91
    // gives (91 + 45) mod 90 - 45 = 1.
    const double deviation = ModReal(d + arc / 2, arc) - arc / 2;
    // An orb of 0 or less lets nothing through, so the division by the orb below sees only
    // positive values.
    if (!(static_cast<float>(std::abs(deviation)) < e.orb))
        return std::nullopt;
    // Takes the shorter way round, so points equally far on either side of the midpoint get the
    // same k: 270 and 90 both give k = 1 for H = 4.
    const double folded = d > 180 ? 360 - d : d;
    const auto k = static_cast<std::int32_t>(Int(folded / arc + 0.5));
    if (bigH > 1) {
        if (k == 0)
            return std::nullopt;
        std::int32_t numerator = 0, denominator = 0;
        ReduceFraction(k, bigH, numerator, denominator);
        // Keeps out multiples that belong to a lower harmonic: for H = 4, k = 2 reduces to 1/2 and
        // is refused. For 5 worked as 10, 36 degrees is 1/10 and 72 degrees is 1/5, both accepted,
        // but 180 degrees is 1/2 and is not.
        const bool accepted = denominator == bigH || (bigH == 2 * h && denominator == h);
        if (!accepted)
            return std::nullopt;
    }
    // At half the orb s is 1.5, and 1.3608 to the power -2.25 is about 0.5, so the hit keeps half
    // its weight.
    const double s = std::abs(deviation) * 3 / e.orb;
    return static_cast<float>(e.weight * std::pow(1.3608, -(s * s)));
}

MwaAnalysis AnalyseMidpointWeighting(const CalcChartSlot& slot,
                                     const std::vector<std::int16_t>& points,
                                     const std::vector<MwaHarmonic>& harmonics)
{
    MwaAnalysis a;
    const int n = static_cast<int>(points.size());
    const int h = static_cast<int>(harmonics.size());
    // A placeholder goes in first so that the given points land on 1..n.
    a.points.assign(1, 0);
    a.points.insert(a.points.end(), points.begin(), points.end());
    a.pointWeight.assign(static_cast<std::size_t>(n) + 1, 0);
    a.pointHits.assign(static_cast<std::size_t>(n) + 1, 0);
    a.harmonicWeight.assign(static_cast<std::size_t>(h) + 1, 0);
    a.harmonicHits.assign(static_cast<std::size_t>(h) + 1, 0);

    std::vector<std::int16_t>& numbers = a.harmonicNumber;
    numbers.assign(static_cast<std::size_t>(h) + 1, 0);
    std::vector<int> working(static_cast<std::size_t>(h) + 1);
    // The working harmonic depends on the whole list but not on the pair, so it is found once per
    // entry, before the loops.
    for (int e = 1; e <= h; ++e) {
        At(numbers, e) = At(harmonics, e - 1).number;
        At(working, e) = MwaWorkingHarmonic(At(numbers, e), harmonics);
    }
    a.harmonicOrder.resize(static_cast<std::size_t>(h) + 1);
    FillIndexArray(a.harmonicOrder, 1, static_cast<std::int16_t>(h));
    SortIndexByIntegers(numbers, a.harmonicOrder, static_cast<std::int16_t>(h), VbFalse, 1);

    // With a placeholder in each pair array, the push_backs at the end of the loop number the
    // pairs from 1. All six must grow together to stay in step.
    a.pairA.assign(1, 0);
    a.pairB.assign(1, 0);
    a.pairMidpoint.assign(1, 0);
    a.pairHouse.assign(1, 0);
    a.pairWeight.assign(1, 0);
    a.pairHits.assign(1, 0);
    for (int i = 1; i <= n; ++i) {
        // j starts after i, so each pair is taken once and no point is paired with itself: 50
        // points give 1225 pairs.
        for (int j = i + 1; j <= n; ++j) {
            const int pa = At(a.points, i);
            const int pb = At(a.points, j);
            const double mid = MidpointLongitude(slot.Longitude[static_cast<std::size_t>(pa)],
                                                 slot.Longitude[static_cast<std::size_t>(pb)]);
            // Signs count from 1: a midpoint at 45 gives Int(1.5) + 1 = 2. The midpoint must be
            // below 360, as 360 itself would give 13.
            const auto sign = static_cast<std::size_t>(Int(mid / 30)) + 1;
            const int house = HouseOfLongitude(mid, slot.Cusps);
            float pairWeight = 0;
            std::int32_t pairHits = 0;
            // The pair's own two points are tried as well as the others.
            for (int ci = 1; ci <= n; ++ci) {
                const int pc = At(a.points, ci);
                const double c = slot.Longitude[static_cast<std::size_t>(pc)];
                // Harmonics are tried in ascending order, which decides which of two equally heavy
                // hits for one point ranks higher in the strongest list.
                for (int o = 1; o <= h; ++o) {
                    const int e = At(a.harmonicOrder, o);
                    const std::optional<float> hit =
                        MwaHitWeight(mid, c, At(harmonics, e - 1), At(working, e));
                    if (!hit)
                        continue;
                    const float w = *hit;
                    // A hit counts once in every total. Sign and house are those of the midpoint,
                    // not of the point that hits it, and the point total goes to that point alone,
                    // not to the two that form the pair.
                    a.signWeight[sign] += w;
                    a.houseWeight[static_cast<std::size_t>(house)] += w;
                    At(a.harmonicWeight, e) += w;
                    At(a.pointWeight, ci) += w;
                    pairWeight += w;
                    ++a.signHits[sign];
                    ++a.houseHits[static_cast<std::size_t>(house)];
                    ++At(a.harmonicHits, e);
                    ++At(a.pointHits, ci);
                    ++pairHits;
                    ++a.totalHits;
                    // The row stores the harmonic as listed, even where its double was worked.
                    InsertStrongestHit(a.strongest,
                                       {w, static_cast<std::int16_t>(pa),
                                        static_cast<std::int16_t>(pb),
                                        static_cast<std::int16_t>(pc), At(numbers, e)});
                }
            }
            a.pairA.push_back(static_cast<std::int16_t>(pa));
            a.pairB.push_back(static_cast<std::int16_t>(pb));
            a.pairMidpoint.push_back(mid);
            a.pairHouse.push_back(static_cast<std::int16_t>(house));
            // A pair's ranking weight is not the plain sum of its hits, as the point weights are:
            // hits of 0.5 and 0.2 give 0.7 x 1.3 + 2 = 2.91, so the number of hits counts heavily.
            a.pairWeight.push_back(
                static_cast<float>(pairWeight * 1.3 + static_cast<double>(pairHits)));
            a.pairHits.push_back(pairHits);
        }
    }
    // The ranking uses 16-bit pair numbers, which hold the pairs of up to 256 points (32,640).
    const int m = static_cast<int>(a.pairA.size()) - 1;
    a.pairRank = RankDescending(a.pairWeight, m);
    a.pointRank = RankDescending(a.pointWeight, n);
    return a;
}

void MidpointWeightingReport(const ReportSettings& settings)
{
    ReportClear(settings.glyphs);
    ReportAddText(true, "*** VIRUZADU MIDPOINT WEIGHTING ANALYSIS ***", rfkText, 0, 0.01F);
    // Slot 0 stands for no second chart.
    const bool twoCharts = ReportSecondSlot != 0;
    for (int pass = 1; pass <= (twoCharts ? 2 : 1); ++pass) {
        const int slot = pass == 1 ? ReportChartSlot : ReportSecondSlot;
        ReportNewLine();
        if (twoCharts)
            ReportAddText(true, pass == 1 ? "CHART A" : "CHART B", rfkText, 0, 0.01F);
        WriteReportHeading(slot, false, settings);
        ReportNewLine();
        // The pass number also serves as the selection column, so chart B is weighed with its own
        // choice of points.
        WriteChartAnalysis(slot, pass);
    }
    ReportEnd();
}

} // namespace zn
