// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/wheel_frame.h"

#include <QFontDatabase>
#include <QPainterPath>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/tables/colour_files.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/values/midpoints.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/fonts/nakshatra_set.h"

namespace zn {

namespace {

// Draws the zodiac bands of a wheel or dial: fills, division lines, labels and ticks.
// DrawWheelFrame checks and copies the design, prepares the drawing context and runs one
// BandDrawer for each band in use. The drawer turns the band's fractions into radii, finds where
// divisions start, and then draws in layers, fills first and ticks last. Fills and labels both
// walk the divisions through ForEachLabel, which for table-driven bands depends on the list that
// FindDivisions has built. Longitudes become points through AngleToWheelXY, with the reference
// longitude at 9 o'clock.
constexpr double kPi = 3.14159265358979323846;

// The lords of the 27 nakshatras in the Vimshottari order (Ketu, Venus, Sun,
// Moon, Mars, Rahu, Jupiter, Saturn, Mercury, three times), as point
// numbers: 21 South Node, 6 Venus, 3 Sun, 1 Moon, 7 Mars, 20 North Node,
// 8 Jupiter, 9 Saturn, 5 Mercury.
constexpr std::array<int, 9> kNakshatraLords = {21, 6, 3, 1, 7, 20, 8, 9, 5};

// The nine lords repeat, so nakshatras 1, 10 and 19 all give entry 0 and nakshatra 27 gives (27 -
// 1) % 9 = 8, the last one. The number must be at least 1, since 0 would make a negative index.
int NakshatraLord(int nakshatra)
{
    return kNakshatraLords[static_cast<size_t>((nakshatra - 1) % 9)];
}

// Relies on the nakshatra kinds standing next to each other in the enumeration. A kind inserted
// between the two ends would count as a nakshatra kind as well.
bool IsNakshatraKind(int kind)
{
    return kind >= zlNakshatraGlyph && kind <= zlNakshatraAbbrTurned;
}

// Kinds whose labels Write turns along the circle. zlUnitNumberTurned is not listed because
// DrawDivisionLines writes the unit numbers itself and they do not reach Write.
bool IsTurnedKind(int kind)
{
    return kind == zlSignGlyphTurned || kind == zlSignAbbrTurned || kind == zlRulerGlyphTurned ||
           kind == zlRulerAbbrTurned || kind == zlNakshatraGlyphTurned ||
           kind == zlNakshatraAbbrTurned;
}

// Sets count from 1, and an unknown set gives 0, which DrawLabels takes as no ruler and skips. The
// sign is not checked here; ForEachLabel passes 1..12 only.
int SignRulerOf(int set, int sign)
{
    if (set < 1 || set >= static_cast<int>(SignRulers.size()))
        return 0;
    return SignRulers[static_cast<size_t>(set)][static_cast<size_t>(sign)];
}

// The 36 decans are ten degrees each, so longitude 355 belongs to decan 355 / 10 + 1 = 36. An
// unknown set or decan gives 0, meaning no ruler.
int DecanRulerOf(int set, int decan)
{
    if (set < 1 || set >= static_cast<int>(DecanRulers.size()) || decan < 1 || decan > 36)
        return 0;
    return DecanRulers[static_cast<size_t>(set)][static_cast<size_t>(decan)];
}

QString Drawable(const std::string& glyph)
{
    return TheGlyphMap().ToDrawable(glyph);
}

// Removes NUL characters and outer blanks from table texts, so that centring goes by the visible
// letters alone.
QString Plain(const std::string& text)
{
    QString s = QString::fromStdString(text);
    s.remove(QChar(0));
    return s.trimmed();
}

// A run of units with the same code in the degree table. Only bands with a table column use it;
// the others work out their label positions in ForEachLabel.
struct Division {
    int middle = 0; // unit of the division's middle
    int ruler = 0;  // point number
};

// One band's drawing: the values of the band and the wheel.
class BandDrawer {
  public:
    BandDrawer(DrawContext& dc, FontManager& fonts, const WheelDesignRecord& design,
               const WheelZodiacBandDesign& band, const WheelCuspLinesDesign& link, float radius,
               QPointF centre, float ref, const WheelFrameContext& context)
        : dc_(dc), fonts_(fonts), design_(design), band_(band), centre_(centre), ref_(ref),
          context_(context)
    {
        // Circle radii are stored as fractions of the wheel's radius. A ring number outside the
        // design's circles gives radius 0, the centre.
        const float r1 = radius * RingRadius(band.InnerCircle);
        const float r2 = radius * RingRadius(band.OuterCircle);
        r1_ = r1;
        r2_ = r2;
        // Labels sit at a fraction of the way from the inner to the outer circle: with circles at
        // 100 and 140 and Position1 0.5 the label radius is 120.
        rl_ = r1 + (r2 - r1) * band.Position1;
        rm_ = r1 + (r2 - r1) * 0.5f;
        const bool fromInner = band.Flag3 != 0;
        // Division lines and ticks grow from rs_ towards the opposite edge, and their lengths
        // carry a sign. With circles at 100 and 140, Flag3 0 and TickWidth 0.25, rs_ is 140 and
        // l1_ is (100 - 140) * 0.25 = -10, so the lines run inwards.
        rs_ = fromInner ? r1 : r2;
        const float ro = fromInner ? r2 : r1;
        l1_ = (ro - rs_) * band.TickWidth;
        l2_ = (ro - rs_) * band.Length1;
        l3_ = (ro - rs_) * band.Length2;
        l4_ = (ro - rs_) * band.Length3;
        // Only a dial other than 360 degrees gets the extra lines between the cusp line circles.
        // Otherwise both radii stay 0 and DrawDivisionLines leaves them out.
        if (design.DialDegrees != 360 && link.InnerCircle != 0 && link.OuterCircle != 0) {
            e1_ = radius * RingRadius(link.InnerCircle);
            e2_ = radius * RingRadius(link.OuterCircle);
        }
        modulus_ = design.DialDegrees;
        // The number of the last unit, not the count: 359 for a full circle and 89 for a 90 degree
        // dial. The loops over units therefore include units_.
        units_ = RoundEven(modulus_ - 1);
        // The Divisions values 351 and 352 are not widths but select a column of the degree table.
        // -1 marks a band that is divided by width.
        tableColumn_ = band.Divisions == 351 ? 0 : band.Divisions == 352 ? 1 : -1;
    }

    // The order matters: the font is selected before its height is measured, FindDivisions runs
    // before anything that needs the divisions, and the fills come before the lines and labels,
    // which would otherwise be painted over.
    void Draw()
    {
        lineColour_ = AdjustDrawColour(band_.BandColour);
        penWidth_ = ScaledPenWidth(1);
        fonts_.SetFont(&dc_, 3, band_.FontSize, band_.Flag1 != 0, band_.Flag2 != 0, 0, 1.0f, "");
        // Texts are placed by their top centre, so moving one up by half the font height centres
        // it on its radius.
        half_ = RoundEven(fonts_.LastFontHeight() / 2.0);
        FindDivisions();
        if (band_.Show != 0 && CurrentPageDevice.DeviceColourOutput &&
            CurrentPageDevice.DeviceFloodFill && band_.Style != zlNone &&
            band_.Style != zlUnitNumber && band_.Style != zlUnitNumberTurned)
            FillDivisions();
        // For this kind the lines stand at the constellation boundaries, and DrawDivisionLines
        // leaves out its own evenly spaced ones.
        if (band_.ZodiacKind == 3)
            for (double boundary : ConstellationBoundaries)
                RadialLine(static_cast<float>(boundary), rs_ - 2 * Sign(l1_),
                           rs_ + l1_ + 2 * Sign(l1_));
        DrawDivisionLines();
        DrawLabels();
        DrawTicks();
    }

  private:
    float RingRadius(int ring) const
    {
        return ring >= 1 && ring <= kMaxRings ? design_.CircleRadius[static_cast<size_t>(ring - 1)]
                                              : 0.0f;
    }
    // Gives the direction of a length, used to extend division lines by 2 at both ends. With rs_
    // 140 and l1_ -10 a line runs from 142 to 128. For length 0 the sign is 0 too, so no stub of
    // the extensions appears.
    static float Sign(float v) { return v > 0 ? 1.0f : v < 0 ? -1.0f : 0.0f; }
    // Spreads the units of the dial over the full circle: on a 90 degree dial unit 1 lies at 4
    // degrees and unit 45 at 180. On a 360 degree wheel a unit is a degree.
    float UnitLongitude(int i) const { return static_cast<float>(i) * 360.0f / modulus_; }

    QPoint Device(float angle, float r) const
    {
        float x = 0, y = 0;
        AngleToWheelXY(angle, ref_, r, x, y);
        // The centre is added before rounding, so the point is rounded only once.
        return QPoint(RoundEven(centre_.x() + x), RoundEven(centre_.y() + y));
    }

    void RadialLine(float angle, float from, float to)
    {
        const SelectedPen pen(dc_, {psSolid, penWidth_, lineColour_, true});
        dc_.Line(Device(angle, from), Device(angle, to));
    }

    // Valid only while tableColumn_ is 0 or 1, since -1 would become a huge index. The double
    // remainder also brings negative units into 0..359: -1 gives 359.
    int DegreeCode(int unit) const
    {
        const int degree = ((unit % 360) + 360) % 360;
        return DegreeDignities[static_cast<size_t>(degree)][static_cast<size_t>(tableColumn_)];
    }

    // Step through the units once: the division starts (their longitudes)
    // and, for a table-driven band, the list of divisions with their rulers.
    void FindDivisions()
    {
        starts_.clear();
        startUnits_.clear();
        divisions_.clear();
        const int width = band_.Divisions;
        int n = 1;
        int current = 0;
        int start = 0;
        for (int i = 0; i <= units_; ++i) {
            float at = UnitLongitude(i);
            bool starts = false;
            if (width == 13) {
                // Nakshatras are 13 1/3 degrees wide, so their starts fall between whole units. On
                // a 360 degree wheel n = 1 gives step 13: unit 13 triggers the start and the exact
                // 13.33 is stored. Then n = 2 triggers at unit 26 and stores 26.67, and n = 3 at
                // unit 40 stores 40.
                const int step = static_cast<int>(n * 360.0 / 27.0);
                if (i == 0) {
                    starts = true;
                } else if (step > 0 && i % step == 0) {
                    starts = true;
                    at = static_cast<float>(n * 360.0 / 27.0);
                    ++n;
                }
            } else if (tableColumn_ >= 0) {
                // A division lasts as long as the table gives the same code, and it is recorded
                // when the code changes. With a start at 0 and a change at unit 8 the middle is (8
                // - 0) / 2 + 0 = 4.
                const int code = DegreeCode(i);
                if (i == 0) {
                    current = code;
                    start = 0;
                    starts = true;
                } else if (code != current) {
                    AddDivision((i - start) / 2 + start, current);
                    current = code;
                    start = i;
                    starts = true;
                }
            } else {
                starts = i % width == 0;
            }
            if (starts) {
                starts_.push_back(at);
                startUnits_.push_back(i);
            }
        }
        // No change of code follows the last division, so it is closed here. With its start at 350
        // and units_ 359 the middle is (360 - 350) / 2 + 350 = 355.
        if (tableColumn_ >= 0)
            AddDivision((units_ + 1 - start) / 2 + start, current);
    }

    void AddDivision(int middle, int ruler)
    {
        // Keeps at most 60 divisions. A later one gets no label or fill, while its start line is
        // still drawn from starts_.
        if (divisions_.size() < 60)
            divisions_.push_back({middle, ruler});
    }

    void DrawDivisionLines()
    {
        for (size_t k = 0; k < starts_.size(); ++k) {
            const float at = starts_[k];
            if (band_.ZodiacKind != 3) {
                RadialLine(at, rs_ - 2 * Sign(l1_), rs_ + l1_ + 2 * Sign(l1_));
                if (e1_ > 0 || e2_ > 0)
                    RadialLine(at, e1_, e2_);
            }
            const QString number = QString::number(startUnits_[k]);
            if (band_.Style == zlUnitNumber) {
                const QPoint p = Device(at, rl_);
                WriteText(QPoint(p.x(), p.y() - half_), number, TextColour());
            } else if (band_.Style == zlUnitNumberTurned) {
                float rot = at - ref_ + 90;
                if (rot == 0)
                    rot = 0.01f;
                fonts_.PushFont();
                // A turned font belongs to one angle, so it is selected anew for each number. The
                // push and pop around it bring back the band's upright font, which later labels
                // rely on.
                fonts_.SetFont(&dc_, 3, band_.FontSize, band_.Flag1 != 0, band_.Flag2 != 0, rot,
                               band_.Scale, "");
                WriteTurned(at, rot, RoundEven(fonts_.LastFontHeight() / 2.0), number,
                            TextColour());
                fonts_.PopFont();
            }
        }
    }

    std::int32_t TextColour() const { return AdjustDrawColour(0); }

    // Text in the font the manager selected, its top centre at `at`.
    void WriteText(QPoint at, const QString& text, std::int32_t colour)
    {
        dc_.SetTextColour(colour);
        dc_.TextOut(at, text);
    }

    // Moves the text's top centre outwards by t, half the font height, so that its middle lies on
    // the label radius. At the reference longitude the turn is 90 degrees and the shift is t to
    // the left, away from the centre; a quarter circle further the turn is 180 and the shift is t
    // downwards, again outwards.
    void WriteTurned(float at, float rot, int t, const QString& text, std::int32_t colour)
    {
        float x = 0, y = 0;
        AngleToWheelXY(at, ref_, rl_, x, y);
        const double r = rot * kPi / 180.0;
        const QPoint p(RoundEven(centre_.x() + x - t * std::sin(r)),
                       RoundEven(centre_.y() + y - t * std::cos(r)));
        WriteText(p, text, colour);
    }

    // The division around a longitude: from the last start at or before it
    // to the next start (the circle closes at 360 degrees of the dial).
    void DivisionAround(float at, float& from, float& span) const
    {
        const std::vector<float>& edges = band_.ZodiacKind == 3 ? constellationEdges_ : starts_;
        if (edges.empty()) {
            from = 0;
            span = 360;
            return;
        }
        const float a = static_cast<float>(ModReal(at, 360.0));
        size_t k = edges.size() - 1;
        // The edges must be in ascending order, as the last one at or before the longitude wins.
        for (size_t j = 0; j < edges.size(); ++j)
            if (edges[j] <= a)
                k = j;
        from = edges[k];
        // After the last edge the division runs on to the first edge of the next turn: with edges
        // from 0 to 330 and a longitude of 345, it goes from 330 to 360 and spans 30 degrees.
        const float to = k + 1 < edges.size() ? edges[k + 1] : edges[0] + 360.0f;
        if (from > a)
            from -= 360.0f;
        span = to - from;
    }

    void FillDivisions()
    {
        // Must be filled before the loop below, because DivisionAround would take an empty list as
        // one division of the full circle.
        constellationEdges_.clear();
        for (double b : ConstellationBoundaries)
            constellationEdges_.push_back(static_cast<float>(b));
        ForEachLabel([this](const Label& label) {
            float from = 0, span = 0;
            DivisionAround(label.at, from, span);
            const std::int32_t colour = IsNakshatraKind(band_.Style) && TheNakshatraMgr
                                            ? TheNakshatraMgr->FillColor(label.nakshatra)
                                            : SignFillColours[static_cast<size_t>(label.sign)];
            const SelectedPen pen(dc_, NullPen());
            const SelectedBrush brush(dc_, SolidBrush(colour));
            // The sector path counts degrees from 9 o'clock, where the reference longitude lies,
            // so the reference is subtracted from the start. The span needs no such change.
            dc_.Polygon(AnnularSectorPath(centre_, r1_, r2_, from - ref_, span)
                            .toFillPolygon()
                            .toPolygon());
        });
    }

    // What one division passes to the fill and label code. Sign runs 1..12 and nakshatra 1..27, so
    // both can be used directly as table numbers; ruler 0 means none.
    struct Label {
        float at = 0;
        int sign = 1;
        int nakshatra = 1;
        int ruler = 0;
    };

    // Calls `each` once for each division that carries a label, in order of units. A return inside
    // the callback skips only that label, not the ones after it.
    template <typename F> void ForEachLabel(F&& each)
    {
        const int width = band_.Divisions;
        int m = 0;
        size_t next = 0;
        for (int i = 0; i <= units_; ++i) {
            bool carries = false;
            int ruler = 0;
            if (width == 13) {
                // The label stands 7 units after the whole-number start of its nakshatra. On a 360
                // degree wheel m = 0 gives unit 7, m = 1 gives 13 + 7 = 20 and m = 2 gives 26 + 7
                // = 33. m is raised first, so the lord is looked up with a number from 1.
                if (i > 0 && i % (static_cast<int>(m * 360.0 / 27.0) + 7) == 0) {
                    ++m;
                    carries = true;
                    ruler = NakshatraLord(m);
                }
            } else if (tableColumn_ >= 0) {
                // The middles were stored in ascending order, so one running index finds them all
                // in a single pass.
                if (next < divisions_.size() && i == divisions_[next].middle) {
                    carries = true;
                    ruler = divisions_[next].ruler;
                    ++next;
                }
            } else {
                // True in the middle of a division: with width 30 on a 360 degree wheel this holds
                // at 15, 45 and so on up to 345, since 15 + 15 is a multiple of 30.
                carries = ModReal(UnitLongitude(i) + width / 2.0, width) == 0;
            }
            if (!carries)
                continue;
            Label label;
            label.at = UnitLongitude(i);
            label.sign = static_cast<int>(label.at / 30) + 1;
            label.nakshatra = static_cast<int>(label.at * 27 / 360) + 1;
            // Keeps the later lookups inside the tables of 12 signs and 27 nakshatras.
            if (label.sign > 12 || label.nakshatra > 27)
                continue;
            // Width 10 takes the ruler of the decan, and other plain widths that of the sign.
            // Nakshatra and table-driven bands keep the ruler found above.
            if (width == 10)
                ruler = DecanRulerOf(context_.rulershipSet, static_cast<int>(label.at / 10) + 1);
            else if (width != 13 && tableColumn_ < 0)
                ruler = SignRulerOf(context_.rulershipSet, label.sign);
            label.ruler = ruler;
            if (band_.ZodiacKind == 3) {
                // There are 13 constellations for 12 signs, and the ninth gets no label. Sign 8
                // uses boundaries 7 and 8, and sign 9 becomes c = 10 and uses boundaries 9 and 10.
                // For sign 12, c % 13 wraps to boundary 0. Only the position changes; sign and
                // ruler were settled from the evenly spaced longitude.
                const int c = label.sign + (label.sign >= 9 ? 1 : 0);
                label.at = static_cast<float>(
                    MidpointLongitude(ConstellationBoundaries[static_cast<size_t>(c - 1)],
                                      ConstellationBoundaries[static_cast<size_t>(c % 13)]));
            }
            each(label);
        }
    }

    void DrawLabels()
    {
        const int kind = band_.Style;
        if (kind == zlNone || kind == zlUnitNumber || kind == zlUnitNumberTurned)
            return;
        const bool filled = band_.Show != 0 && CurrentPageDevice.DeviceColourOutput;
        // The callback returns early for a label that has nothing to show, which moves on to the
        // next one.
        ForEachLabel([&](const Label& label) {
            QString text;
            std::int32_t colour = 0;
            const NakshatraMgr* nak = TheNakshatraMgr.get();
            switch (kind) {
            case zlSignGlyph:
            case zlSignGlyphTurned:
                text = TheGlyphSet
                           ? Drawable(TheGlyphSet->Sign(static_cast<std::int16_t>(label.sign)))
                           : QString();
                colour = SignColours[static_cast<size_t>(label.sign)];
                break;
            case zlSignAbbr:
            case zlSignAbbrTurned:
                text = Plain(SignAbbreviations[static_cast<size_t>(label.sign)]);
                colour = SignColours[static_cast<size_t>(label.sign)];
                break;
            case zlRulerGlyph:
            case zlRulerGlyphTurned:
            case zlRulerAbbr:
            case zlRulerAbbrTurned:
                // Ruler 0 stands for none, and the upper bound guards the lookups by point number
                // below.
                if (label.ruler < 1 || label.ruler > 100)
                    return;
                // Relies on both ruler glyph kinds coming before the ruler abbreviation kinds in
                // the enumeration.
                text = kind <= zlRulerGlyphTurned
                           ? (TheGlyphSet ? Drawable(TheGlyphSet->Point(
                                                static_cast<std::int16_t>(label.ruler)))
                                          : QString())
                           : Plain(PointAbbreviations[static_cast<size_t>(label.ruler)]);
                colour = PointColours[static_cast<size_t>(label.ruler)];
                break;
            default:
                if (!nak)
                    return;
                colour = nak->Color(label.nakshatra);
                if (kind == zlNakshatraAbbr || kind == zlNakshatraAbbrTurned ||
                    !QFontDatabase::hasFamily(QString::fromStdString(nak->Font())))
                    text = Plain(nak->Abbr(label.nakshatra)); // no nakshatra font here
                else
                    text = QString::fromLatin1(nak->Char(label.nakshatra).c_str(), 1);
                break;
            }
            // On a filled band the text takes colour 0 instead of its own colour, so that it does
            // not have to stand out against a fill of a similar colour.
            colour = filled ? AdjustDrawColour(0) : AdjustDrawColour(colour);
            Write(label, text, colour);
        });
    }

    void Write(const Label& label, const QString& text, std::int32_t colour)
    {
        const int kind = band_.Style;
        const bool nakGlyph = kind == zlNakshatraGlyph || kind == zlNakshatraGlyphTurned;
        const std::string nakFont = TheNakshatraMgr ? TheNakshatraMgr->Font() : "";
        if (!IsTurnedKind(kind)) {
            const QPoint p = Device(label.at, rl_);
            if (nakGlyph) {
                fonts_.PushFont();
                // Nakshatra glyphs come from a font named by the nakshatra manager, so that font
                // is created here and replaces the band's font until the pop.
                fonts_.ReplaceCurrentFont(
                    &dc_, fonts_.CreateFont(dc_.Traits().ScreenFonts, band_.FontSize * 1.33f,
                                            band_.Flag1 != 0, band_.Flag2 != 0, 0, band_.Scale,
                                            nakFont, false));
                WriteText(QPoint(p.x(), p.y() - half_), text, colour);
                fonts_.PopFont();
            } else {
                WriteText(QPoint(p.x(), p.y() - half_), text, colour);
            }
            return;
        }
        // At the reference longitude the turn is 90 degrees, and it grows with the longitude, so
        // the top of the text keeps facing outwards around the circle.
        const float rot = label.at - ref_ + 90;
        fonts_.PushFont();
        if (nakGlyph)
            fonts_.ReplaceCurrentFont(&dc_, fonts_.CreateFont(dc_.Traits().ScreenFonts,
                                                              band_.FontSize * 1.33f,
                                                              band_.Flag1 != 0, band_.Flag2 != 0,
                                                              rot, band_.Scale, nakFont, false));
        else
            fonts_.SetFont(&dc_, 3, band_.FontSize * 1.33f, band_.Flag1 != 0, band_.Flag2 != 0, rot,
                           band_.Scale, "");
        // The height is read after the turned font was selected, so it is that font's height and
        // not the one measured in Draw.
        WriteTurned(label.at, rot, fonts_.LastFontHeight() / 2, text, colour);
        fonts_.PopFont();
    }

    void DrawTicks()
    {
        for (int i = 0; i <= units_; ++i) {
            const float at = UnitLongitude(i);
            // The first interval takes precedence: with intervals 10 and 5, unit 10 gets the l2_
            // tick and unit 5 the l3_ tick. Both intervals must be non-zero here, which the
            // validation in DrawWheelFrame provides for.
            if (i % band_.Interval1 == 0)
                RadialLine(at, rs_, rs_ + l2_);
            else if (i % band_.Interval2 == 0)
                RadialLine(at, rs_, rs_ + l3_);
            // Fine ticks divide the step to the next unit: Interval3 4 gives three of them, at a
            // quarter, a half and three quarters. With 0 or 1 the loop draws none.
            if (band_.Length3 > 0)
                for (int k = 1; k < band_.Interval3; ++k)
                    RadialLine(at + (360.0f / modulus_) * static_cast<float>(k) /
                                        static_cast<float>(band_.Interval3),
                               rs_, rs_ + l4_);
        }
    }

    // The drawer holds references to the context, fonts, design and band, so it must not outlive
    // them. DrawWheelFrame uses it as a temporary within one statement.
    DrawContext& dc_;
    FontManager& fonts_;
    const WheelDesignRecord& design_;
    const WheelZodiacBandDesign& band_;
    QPointF centre_;
    float ref_;
    const WheelFrameContext& context_;
    float r1_ = 0, r2_ = 0, rl_ = 0, rm_ = 0, rs_ = 0;
    // The l values are signed lengths measured from rs_, while e1_ and e2_ are radii from the
    // centre.
    float l1_ = 0, l2_ = 0, l3_ = 0, l4_ = 0, e1_ = 0, e2_ = 0;
    float modulus_ = 360;
    int units_ = 359;
    int tableColumn_ = -1;
    int half_ = 0;
    std::int32_t lineColour_ = 0;
    int penWidth_ = 1;
    // starts_ and startUnits_ run in parallel: the longitude where a division line is drawn and
    // the unit number written beside it.
    std::vector<float> starts_;
    std::vector<int> startUnits_;
    std::vector<Division> divisions_;
    std::vector<float> constellationEdges_;
};

} // namespace

// The reference longitude lies at 9 o'clock and longitudes run counter-clockwise, with y growing
// downwards as on the device. For radius 100, the reference itself gives (-100, 0) and 90 degrees
// more gives (0, 100), which is 6 o'clock.
void AngleToWheelXY(float angle, float reference, float radius, float& x, float& y)
{
    const float d = (angle - reference) * static_cast<float>(kPi) / 180.0f;
    x = -radius * std::cos(d);
    y = radius * std::sin(d);
}

QPainterPath AnnularSectorPath(QPointF centre, double r1, double r2, double fromDeg, double spanDeg)
{
    // A longitude d from 9 o'clock lies at Qt's arc angle 180 + d (Qt's arcs
    // run counter-clockwise from 3 o'clock).
    const double inner = std::min(r1, r2);
    // Sorting the radii lets callers pass them in either order.
    const double outer = std::max(r1, r2);
    const QRectF outerBox(centre.x() - outer, centre.y() - outer, 2 * outer, 2 * outer);
    const QRectF innerBox(centre.x() - inner, centre.y() - inner, 2 * inner, 2 * inner);
    QPainterPath path;
    // Moving to the start of the arc first keeps arcTo from drawing a line from the path's origin.
    path.arcMoveTo(outerBox, 180 + fromDeg);
    path.arcTo(outerBox, 180 + fromDeg, spanDeg);
    // The inner arc is drawn backwards so that the outline does not cross itself: for a span of 30
    // from 0 the outer arc goes from 180 to 210, a line leads inwards, and the inner arc returns
    // from 210 to 180. With no inner radius the sector is a plain wedge to the centre.
    if (inner > 0)
        path.arcTo(innerBox, 180 + fromDeg + spanDeg, -spanDeg);
    else
        path.lineTo(centre);
    path.closeSubpath();
    return path;
}

void DrawWheelFrame(DrawContext& dc, const WheelDesignRecord& loaded, std::int16_t radius,
                    std::int16_t centreX, std::int16_t centreY, float referenceLongitude,
                    const WheelFrameContext& context)
{
    // Loaded designs are validated already; a design built in code is
    // brought into the same ranges so that no step divides by zero.
    if (!WheelDesignShapeOk(loaded))
        return;
    // Validation changes values, so it works on a copy and the caller's design stays as it was.
    WheelDesignRecord design = loaded;
    ValidateWheelDesign(design);
    CurrentPageDevice.HousesExpanded = !context.proportionalHouses;
    if (!TheFontManager)
        CreateFontManager();
    FontManager& fonts = *TheFontManager;
    const QPointF centre(centreX, centreY);
    // Texts are placed by their top centre; the context gets its alignment,
    // text colour and font back however the frame ends.
    const DrawStateGuard state(dc);
    // Declared after the state guard and therefore destroyed before it, so the fonts are reset
    // first and the context's state is restored last.
    const FontResetGuard fontReset(fonts);
    dc.SetTextAlign(taCenter | taTop);
    dc.SetBackMode(bkTransparent);
    for (int w = 1; w <= design.NumCharts; ++w) {
        for (int b = 1; b <= 2; ++b) {
            // A chart's bands are used in order: if the first has no circles, the break also
            // passes over the second and goes on to the next chart.
            const WheelZodiacBandDesign& band = design.ZodiacBands[WheelDesignRecord::Band(w, b)];
            if (band.InnerCircle == 0 || band.OuterCircle == 0)
                break;
            const WheelCuspLinesDesign& own = design.CuspLines[WheelDesignRecord::Band(w, 1)];
            // The circles for a dial's extra lines come from the chart's own first cusp lines, or
            // from the first entry of the table when the chart has none.
            const WheelCuspLinesDesign& link =
                own.InnerCircle != 0 && own.OuterCircle != 0 ? own : design.CuspLines[0];
            CurrentPageDevice.HousesExpanded = false;
            // The offset function is optional, and without it the band is not shifted.
            const double offset =
                context.zodiacOffset ? context.zodiacOffset(band.ZodiacKind, w) : 0.0;
            // The offset changes which longitude lies at 9 o'clock for this band alone: a
            // reference of 100 with an offset of 24 puts 124 there.
            const float ref = static_cast<float>(referenceLongitude + offset);
            BandDrawer(dc, fonts, design, band, link, radius, centre, ref, context).Draw();
        }
    }
}

} // namespace zn
