// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/interp_topics.h"

#include <cmath>
#include <exception>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/angles.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/planet_order.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/tables/weights_rays.h"
#include "core/text/entry_text.h"
#include "core/text/name_text.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/midpoints.h"
#include "core/values/zodiac_text.h"
#include "platform/codepage.h"
#include "platform/program_state.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_balances.h"
#include "reports/interpretations/interp_chart_names.h"
#include "reports/interpretations/interp_file.h"
#include "reports/interpretations/rtf_text.h"

namespace zn {

// Turns the current selection in InterpTopic into a title and a text, for a window or for a
// report. InterpTopicText fills in missing items, then MakeTopic picks a builder by
// InterpFiles.InterpInfoType; the builder reads texts by category and up to three keys and mixes
// them with facts worked out from the chart slots. InterpTopicForWindow and GenerateInterpTopic
// wrap that path, the first for display, the second for a report block with a bold title. The
// items, the info type and the interpretation file have to be in place before the call. Building a
// topic can change InterpTopic, so a caller that needs the old values must save them.
InterpTopicItems InterpTopic;

void ResetInterpTopic()
{
    InterpTopic = InterpTopicItems{};
}
ZN_PROGRAM_STATE_RESET(kResetReports + 11, InterpTopic, ResetInterpTopic);

namespace {

constexpr const char* kLineBreak = "\r\n";

// Indexed directly by info type, which counts from 1, so entry 0 is a blank filler. The order has
// to match the info type values. The array size is fixed by kInterpInfoTypeCount: a caption too
// few would leave a null pointer at the end, not a compile error.
constexpr const char* kInfoCaptions[kInterpInfoTypeCount + 1] = {
    "",
    "Introduction",
    "Degree",
    "Decanate",
    "Sign",
    "Element",
    "Mode",
    "House",
    "Quadrant",
    "Hemisphere",
    "Aspect",
    "Ray",
    "Lunar Phase",
    "Sign on House Cusp",
    "Chart Point",
    "Point in House/Sign",
    "Point Ruling House",
    "Dispositor's House/Sign",
    "Point's Aspects",
    "Point's Rays",
    "Midpoint",
    "Point to Midpoint",
    "Midpoint to Point",
};

// Looks up a name without risk of running off the table: an index outside 0..N-1 gives an empty
// string. The blanks that pad the stored names are trimmed, so the result can be put straight into
// a sentence.
template <std::size_t N> std::string Entry(const std::array<std::string, N>& table, int i)
{
    return i >= 0 && static_cast<std::size_t>(i) < N
               ? TrimBlanks(table[static_cast<std::size_t>(i)])
               : std::string();
}

std::string Name(int p)
{
    return Entry(PointNames, p);
}

// Falls back to the short name when the long one is blank after trimming, so headings still name
// the point.
std::string TopicTextName(int p)
{
    std::string name = Entry(PointLongNames, p);
    return name.empty() ? Name(p) : name;
}

std::string Abbrev(int p)
{
    return Entry(PointAbbreviations, p);
}

std::string OrdinalWord(int n)
{
    return OrdinalText(static_cast<double>(n));
}

std::string UpperText(const std::string& text)
{
    return UpperCp1252(text);
}

// Brings any house or sign number into 1..12. The second "+ 12) % 12" is needed because % keeps
// the sign of a negative number: 0 gives -1, then 11, then 12, while 13 gives 0 and then 1.
int Wrap12(int n)
{
    return ((n - 1) % 12 + 12) % 12 + 1;
}

// One topic in the making: pieces of text are made ready for the output
// (escaped and their tags converted in a report, tags removed in the window)
// as they are added, so only the builders write markup.
class TopicBuilder {
  public:
    explicit TopicBuilder(const InterpTopicOptions& options) : o_(options) {}

    // Escaping has to come before the tags are converted, otherwise the markup made from the tags
    // would be escaped as well. For the same reason text must pass through here just once; a
    // finished piece is appended as it is.
    std::string Piece(const std::string& text) const
    {
        std::string out = RtfEscape(text, rtf());
        ConvertFormatTags(out, rtf());
        return out;
    }
    // The window takes plain text, so shown overrides a request for RTF.
    bool rtf() const { return o_.rtf && !o_.shown; }

    // The text of a topic with its no-text flag.
    std::string Read(int category, int a, int b, int c, bool* noText = nullptr) const
    {
        std::string text;
        bool none = false;
        ReadInterpText(category, a, b, c, text, none);
        if (noText)
            *noText = none;
        // The text is returned even when the no-text flag is set; callers that want to drop it ask
        // for the flag. The result is already prepared for output and must not go through Piece
        // again.
        return Piece(text);
    }

    // Held by reference, so the options have to outlive the builder. InterpTopicText meets this by
    // creating the builder for the length of one call.
    const InterpTopicOptions& o_;
};

// The rulership system in use: the selected one if it exists, otherwise the first, or 0 when no
// system is loaded. The functions below treat a value under 1 as "no rulers".
int Scheme()
{
    const int s = InterpTopic.InterpRulerScheme;
    return s >= 1 && s <= RulershipSystemCount ? s : (RulershipSystemCount >= 1 ? 1 : 0);
}

std::string SchemeName()
{
    const int s = Scheme();
    return s >= 1 && static_cast<std::size_t>(s) < RulershipSystemNames.size()
               ? TrimBlanks(RulershipSystemNames[static_cast<std::size_t>(s)])
               : std::string();
}

// Returns 0 when there is no system or the sign is outside 1..12. The tables are indexed from 1 in
// both dimensions, hence the size test against the system number itself.
int RulerOfSign(int sign)
{
    const int s = Scheme();
    if (s < 1 || static_cast<std::size_t>(s) >= SignRulers.size() || sign < 1 || sign > 12)
        return 0;
    return SignRulers[static_cast<std::size_t>(s)][static_cast<std::size_t>(sign)];
}

// Works like RulerOfSign, but the second index is the decanate counted through the whole zodiac,
// 1..36, not the decanate within a sign.
int DecanRuler(int decanate)
{
    const int s = Scheme();
    if (s < 1 || static_cast<std::size_t>(s) >= DecanRulers.size() || decanate < 1 || decanate > 36)
        return 0;
    return DecanRulers[static_cast<std::size_t>(s)][static_cast<std::size_t>(decanate)];
}

bool ValidTopicSlot(int slot)
{
    return slot >= 1 && slot <= kChartSlots;
}

// An invalid slot or point gives 0.0, which is also a real longitude, so the result can't be used
// to tell whether the point exists.
double LongitudeOf(int slot, int point)
{
    return ValidTopicSlot(slot) && point >= 1 && point <= kMaxPoints
               ? ChartSlot(slot).Longitude[static_cast<std::size_t>(point)]
               : 0.0;
}

int HouseOf(int slot, int point)
{
    return ValidTopicSlot(slot) && point >= 1 && point <= kMaxPoints
               ? ChartSlot(slot).PointHouse[static_cast<std::size_t>(point)]
               : 0;
}

// 0 means that no ray is known for the point; Rays tests for it before reading a text.
int RayOf(int point)
{
    return point >= 1 && point <= kMaxPoints ? PointRays[static_cast<std::size_t>(point)] : 0;
}

std::string AspectSetName(int position)
{
    if (position < 1 || position > CurrentAspectSet.Count)
        return {};
    return TrimBlanks(CurrentAspectSet.Record(position).Name);
}

// Cut or padded to exactly four characters so that the columns of the aspect lists line up. An
// invalid position gives an empty string without padding.
std::string AspectSetAbbrev(int position)
{
    if (position < 1 || position > CurrentAspectSet.Count)
        return {};
    std::string a = CurrentAspectSet.Record(position).Abbreviation;
    a.resize(4, ' ');
    return a;
}

// The file aspect number of an aspect of the current set: 0 when the file
// has no texts for it.
int FileAspectOf(int position)
{
    if (position < 1 || position > CurrentAspectSet.Count)
        return 0;
    const int number = CurrentAspectSet.Record(position).Number;
    if (number < 1 || number > kInterpAspectSlots)
        return 0;
    // Two numberings are bridged here: the position in the current set leads to the aspect's own
    // number, and the map leads from that to the file's number. If position 3 holds aspect number
    // 5 and the map has 2 for 5, the result is 2. The second range test is needed because a file
    // may define fewer aspects than the map has room for.
    const int k = InterpFiles.InterpAspectMap[static_cast<std::size_t>(number)];
    return k >= 1 && k <= InterpFiles.InterpAspectCount ? k : 0;
}

std::string FileAspectName(int k)
{
    return k >= 1 && k <= kInterpAspectSlots
               ? TrimTrailingBlanks(InterpFiles.InterpAspectNames[static_cast<std::size_t>(k)])
               : std::string();
}

struct FoundAspect {
    int aspect = 0; // record position in the current set
    // May be signed; OrbText shows the absolute value, and the direction is told by applying.
    float orb = 0;
    bool applying = false;
};

// The aspect and then the parallel or contraparallel between point p of
// slot1 and q of slot2; the found ones in that order.
std::vector<FoundAspect> AspectsBetween(int slot1, int slot2, int p, int q, bool declination,
                                        bool trueObliquity)
{
    std::vector<FoundAspect> found;
    // The orb column comes from the class of the first chart alone, also when the second point
    // belongs to another chart. Swapping the slots can therefore change which aspects are found.
    const int column = OrbColumnByChartClass(ChartSlot(slot1).Chart.ChartClass);
    std::int16_t aspect = 0;
    float orb = 0;
    bool applying = false;
    GetChartAspect(slot1, slot2, p, q, aspect, column, false, orb, applying);
    if (aspect != 0)
        found.push_back({aspect, orb, applying});
    // Cleared between the two searches because a nonzero aspect is the only sign of a find. A
    // value left over from the first search could otherwise be added a second time.
    aspect = 0;
    orb = 0;
    applying = false;
    GetAspectByOrbMode(slot1, slot2, p, q, aspect, column, false, orb, applying, declination,
                       trueObliquity);
    if (aspect != 0)
        found.push_back({aspect, orb, applying});
    return found;
}

std::string OrbText(float orb)
{
    return DegMinText(std::fabs(static_cast<double>(orb)));
}

std::string ApplyingWord(bool applying)
{
    return applying ? " Applying" : " Separating";
}

// " Mars\tSqua\tOrb 2°10'(A)": one line of a chart point's aspect list.
std::string AspectListLine(const FoundAspect& a, int other)
{
    // The break comes first, so lines can be appended one after another to a heading without a
    // trailing empty line. The aspect's abbreviation stands before the other point's, with tabs
    // between the columns.
    return std::string(kLineBreak) + " " + AspectSetAbbrev(a.aspect) + "\t" + Abbrev(other) +
           "\tOrb " + OrbText(a.orb) + (a.applying ? "(A)" : "(S)");
}

// The houses a point rules and the house it rules by interception.
struct Rulings {
    std::vector<int> houses;
    int intercepted = 0;
};

// Collects the houses in the order HousesRuledBy gives them and keeps the intercepted one apart,
// since it is worded differently. An invalid slot or a missing rulership system gives no houses
// and 0.
Rulings RulingsOf(int slot, int point)
{
    Rulings r;
    if (!ValidTopicSlot(slot) || Scheme() < 1)
        return r;
    // The houses come back in slots 1..count of a zero-padded array.
    std::vector<int> slots;
    int count = 0;
    HousesRuledBy(slot, point, slots, r.intercepted, count, Scheme());
    for (int i = 1; i <= count && static_cast<std::size_t>(i) < slots.size(); ++i)
        r.houses.push_back(slots[static_cast<std::size_t>(i)]);
    return r;
}

// The title is raw text, which GenerateInterpTopic escapes later. The prefix and body are already
// prepared for output by TopicBuilder and are simply joined, prefix first.
struct Topic {
    std::string title, prefix, body;
};

// Serves seven info types in two ways. In chart mode it finds the type's row in kBalances and has
// BalanceText weigh the whole chart; in general mode it reads the text for one sign, house or ray,
// deriving element, mode, quadrant and hemisphere from the selected sign or house.
Topic GeneralOrBalance(const TopicBuilder& b, int info, bool chartMode)
{
    InterpTopicItems& t = InterpTopic;
    Topic topic;
    const int sign = Wrap12(t.InterpSign);
    const int house = Wrap12(t.InterpHouse);
    // Three houses to a quadrant, using integer division: house 7 gives 6 / 3 + 1 = 3.
    const int quadrant = (house - 1) / 3 + 1;
    struct BalanceKind {
        int info;
        const char* title;
        int n;
        int category;
        const char* label;
        int descriptor;
    };
    // One row for each info type that MakeTopic sends here. With a row missing, chart mode would
    // fall through to the general text below. n is the number of items weighed and must not exceed
    // what the matching name table holds.
    static constexpr BalanceKind kBalances[] = {
        {iiSign, "Balance of Signs", 12, 14, "Sign", ibSigns},
        {iiElement, "Balance of Elements", 4, 8, "Element", ibElements},
        {iiMode, "Balance of Modes", 3, 9, "Mode", ibModes},
        {iiHouse, "Balance of Houses", 12, 13, "House", ibHouses},
        {iiQuadrant, "Balance of Quadrants", 4, 6, "Quadrant", ibQuadrants},
        {iiHemisphere, "Balance of Hemispheres", 4, 7, "Hemisphere", ibHemispheres},
        {iiRay, "Balance of Rays", 7, 10, "Ray", ibRays},
    };
    if (chartMode) {
        for (const BalanceKind& k : kBalances) {
            if (k.info != info)
                continue;
            // One entry more than needed, so that names[j] matches the item numbers 1..n; entry 0
            // stays blank.
            std::vector<std::string> names(static_cast<std::size_t>(k.n) + 1);
            for (int j = 1; j <= k.n; ++j) {
                auto& n = names[static_cast<std::size_t>(j)];
                switch (info) {
                case iiSign:
                    n = Entry(SignNames, j);
                    break;
                case iiElement:
                    n = Entry(ElementNames, j);
                    break;
                case iiMode:
                    n = Entry(ModeNames, j);
                    break;
                case iiHouse:
                    n = OrdinalWord(j);
                    break;
                case iiQuadrant:
                    n = Entry(QuadrantNames, j);
                    break;
                case iiHemisphere:
                    n = Entry(HemisphereNames, j);
                    break;
                default:
                    n = Entry(RayNames, j);
                    break;
                }
            }
            topic.title = k.title;
            topic.body = b.Piece(
                BalanceText(t.InterpChart1, info, k.category, k.n, k.descriptor, names, k.label));
            return topic;
        }
    }
    // The second key of the general texts below, so one sign or house can have several texts that
    // differ by emphasis.
    const int e = t.InterpEmphasis;
    switch (info) {
    case iiSign:
        topic.title = "Sign " + Entry(SignNames, sign);
        topic.body = b.Read(14, sign, e, 0);
        break;
    case iiElement: {
        // Elements repeat every four signs: sign 8 gives 7 % 4 + 1 = 4, and signs 1, 5 and 9 all
        // give 1.
        const int element = (sign - 1) % 4 + 1;
        topic.title = Entry(ElementNames, element) + " Element";
        topic.body = b.Read(8, element, e, 0);
        break;
    }
    case iiMode: {
        // Modes repeat every three signs: sign 8 gives 7 % 3 + 1 = 2.
        const int mode = (sign - 1) % 3 + 1;
        topic.title = Entry(ModeNames, mode) + " Mode";
        topic.body = b.Read(9, mode, e, 0);
        break;
    }
    case iiHouse:
        topic.title = OrdinalWord(house) + " House";
        topic.body = b.Read(13, house, e, 0);
        break;
    case iiQuadrant:
        topic.title = OrdinalWord(quadrant) + " Quadrant";
        topic.body = b.Read(6, quadrant, e, 0);
        break;
    case iiHemisphere:
        // The hemisphere is picked by the quadrant number, so the two numberings run in step:
        // house 8 gives quadrant 3 and with it hemisphere 3.
        topic.title = Entry(HemisphereNames, quadrant) + " Hemisphere";
        topic.body = b.Read(7, quadrant, e, 0);
        break;
    default: // iiRay
        topic.title = OrdinalWord(t.InterpRay) + " Ray";
        topic.body = b.Read(10, t.InterpRay, e, 0);
        break;
    }
    return topic;
}

// Describes a single aspect between the two selected points. AspectsBetween lists the ordinary
// aspect before the parallel, so front() shows a parallel only when there is no ordinary aspect.
Topic AspectBetweenPoints(const TopicBuilder& b)
{
    const InterpTopicItems& t = InterpTopic;
    Topic topic;
    const int p = t.InterpPoint, q = t.InterpPoint2;
    const bool declination = ChartSlot(t.InterpChart1).Chart.Coordinates == 1 &&
                             ChartSlot(t.InterpChart2).Chart.Coordinates == 1;
    const std::vector<FoundAspect> found =
        AspectsBetween(t.InterpChart1, t.InterpChart2, p, q, declination, b.o_.useTrueObliquity);
    if (found.empty()) {
        topic.title = TopicTextName(p) + " to " + TopicTextName(q);
        topic.prefix = b.Piece("No aspect found.");
        return topic;
    }
    const FoundAspect& a = found.front();
    topic.title = TopicTextName(p) + " " + AspectSetName(a.aspect) + " " + TopicTextName(q);
    std::string prefix = "Orb " + OrbText(a.orb) + ApplyingWord(a.applying);
    // An aspect can be present in the chart although the open file has no texts for it. The title
    // and orb are still given then, and a note takes the place of the text.
    const int k = FileAspectOf(a.aspect);
    if (k != 0) {
        prefix += std::string(kLineBreak) + "Aspect is " + FileAspectName(k) + kLineBreak;
        topic.body = b.Read(19, p, k, q);
    } else {
        prefix += std::string(kLineBreak) +
                  "This aspect is not included in this set of interpretations." + kLineBreak;
    }
    topic.prefix = b.Piece(prefix);
    return topic;
}

// Builds a fact sheet from the chart and reads no interpretation texts. The house comes from
// InterpTopic.InterpHouse while the sign comes from the chart's longitude, so the caller has to
// set InterpHouse to suit the selected point.
Topic ChartPoint(const TopicBuilder& b)
{
    const InterpTopicItems& t = InterpTopic;
    const int slot = t.InterpChart1, p = t.InterpPoint;
    Topic topic;
    topic.title = TopicTextName(p);
    std::string body = "Position: " + ZodiacDegMinText(LongitudeOf(slot, p)) + " in the " +
                       OrdinalWord(Wrap12(t.InterpHouse)) + " House";
    body += std::string(kLineBreak) + "Ruling: ";
    const Rulings r = RulingsOf(slot, p);
    std::string named;
    for (int h : r.houses)
        named += OrdinalWord(h) + " ";
    if (r.intercepted != 0)
        named += OrdinalWord(r.intercepted) + " (Intercepted) ";
    body += named.empty() ? "Has No Rulerships" : named + "House";
    // The dispositor is the ruler of the sign the point stands in, under the rulership system
    // chosen by Scheme.
    const int ruler = RulerOfSign(DisplayedSignOf(LongitudeOf(slot, p)));
    body += std::string(kLineBreak) + SchemeName() + " Dispositor: (" + Abbrev(ruler) + ") in " +
            OrdinalWord(Wrap12(HouseOf(slot, ruler))) + " House in " +
            Entry(SignAbbreviations, DisplayedSignOf(LongitudeOf(slot, ruler)));
    body += std::string(kLineBreak) + "LIST OF ASPECTS";
    const bool declination = true;
    for (int i = 1; i <= kFixedPoints; ++i) {
        // Going through the planet order, not the point numbers, sets the order of the list. The
        // point itself and points not shown in this slot are left out.
        const int q = PointInPlanetOrder(i);
        if (q == p || !PointShownInSlot(slot, q))
            continue;
        for (const FoundAspect& a :
             AspectsBetween(slot, slot, p, q, declination, b.o_.useTrueObliquity))
            body += AspectListLine(a, q);
    }
    topic.body = b.Piece(body);
    return topic;
}

// Joins two texts, each under its own capitalised heading: category 16 for the point in its house
// goes into the prefix, category 17 for the point in its sign into the body.
Topic PointInHouseSign(const TopicBuilder& b)
{
    const InterpTopicItems& t = InterpTopic;
    Topic topic;
    std::string name = TopicTextName(t.InterpPoint);
    int item = t.InterpPoint;
    // A position past PointCount is one of the extra points. Its texts are filed 50 above the
    // point number, so InterpPoint 3 reads item 53 and doesn't collide with point 3. The caller's
    // function supplies the name; without one the ordinary name stays.
    if (b.o_.chartMode && t.InterpPointPosition > PointCount) {
        if (b.o_.extraPointName)
            name = TrimBlanks(b.o_.extraPointName(t.InterpChart1, t.InterpPointPosition));
        item = t.InterpPoint + 50;
    }
    const int house = Wrap12(t.InterpHouse), sign = Wrap12(t.InterpSign);
    const std::string headingA = name + " in the " + OrdinalWord(house) + " House";
    topic.prefix =
        b.Piece(ExtraInterpText(name, b.o_.extraInterpFolder) + UpperText(headingA) + kLineBreak) +
        b.Read(16, item, house, 0) + kLineBreak + kLineBreak;
    const std::string headingB = name + " in " + Entry(SignNames, sign);
    topic.body = b.Piece(UpperText(headingB) + kLineBreak) + b.Read(17, item, sign, 0);
    topic.title = name + " in " + OrdinalWord(house) + " House / " + Entry(SignNames, sign);
    return topic;
}

// Reads the general house text (category 13) for each house the point rules, the intercepted one
// last.
Topic HousesRuled(const TopicBuilder& b)
{
    const InterpTopicItems& t = InterpTopic;
    Topic topic;
    const Rulings r = RulingsOf(t.InterpChart1, t.InterpPoint);
    std::string text;
    for (std::size_t i = 0; i < r.houses.size(); ++i) {
        if (i > 0)
            text += b.Piece(kLineBreak);
        // Only the words around it are capitalised; the name of the rulership system keeps its own
        // spelling.
        text += b.Piece(UpperText("Rules " + OrdinalWord(r.houses[i]) + " House (") + SchemeName() +
                        ")" + kLineBreak) +
                b.Read(13, r.houses[i], 0, 0);
    }
    if (r.intercepted != 0) {
        // Laid out like another ruled house: the heading on a line of its
        // own after the text before it, its own text right under it.
        if (!r.houses.empty())
            text += b.Piece(kLineBreak);
        text +=
            b.Piece(UpperText("Rules " + OrdinalWord(r.intercepted) + " House by Interception") +
                    kLineBreak) +
            b.Read(13, r.intercepted, 0, 0);
    }
    if (r.houses.empty() && r.intercepted == 0)
        text = b.Piece("Has No " + SchemeName() + " Rulerships.");
    // The intercepted house counts too. Just one house gives the singular title; none or several
    // give the plural.
    const std::size_t named = r.houses.size() + (r.intercepted != 0 ? 1 : 0);
    topic.title =
        (named == 1 ? "House ruled by " : "Houses ruled by ") + TopicTextName(t.InterpPoint);
    topic.body = text;
    return topic;
}

// Starts from InterpSign rather than from the selected point's longitude, then looks up where that
// sign's ruler stands in the first chart. The house text goes into the prefix and the sign text
// into the body.
Topic Dispositor(const TopicBuilder& b)
{
    const InterpTopicItems& t = InterpTopic;
    Topic topic;
    const int ruler = RulerOfSign(Wrap12(t.InterpSign));
    topic.title = SchemeName() + " Dispositor: " + TopicTextName(ruler);
    const int house = Wrap12(HouseOf(t.InterpChart1, ruler));
    const int sign = DisplayedSignOf(LongitudeOf(t.InterpChart1, ruler));
    topic.prefix =
        b.Piece(UpperText("Dispositor's House: " + OrdinalWord(house) + " House") + kLineBreak) +
        b.Read(13, house, 0, 0) +
        b.Piece(std::string(kLineBreak) + kLineBreak +
                UpperText("Dispositor's Sign: " + Entry(SignNames, sign)) + kLineBreak);
    topic.body = b.Read(14, sign, 0, 0);
    return topic;
}

// Lists the aspects of the selected point with their texts. With one chart the headings name only
// the other point; with two charts they name the owner of both points, which needs
// InterpChartNames to be filled in.
Topic AspectList(const TopicBuilder& b)
{
    InterpTopicItems& t = InterpTopic;
    Topic topic;
    const bool two = t.InterpChart1 != t.InterpChart2;
    const int p = t.InterpPoint;
    if (!two)
        topic.title = "Aspects of " + TopicTextName(p);
    bool written = false, foundWithoutText = false;
    const auto& names = InterpFiles.InterpChartNames;
    for (int i = 1; i <= kFixedPoints; ++i) {
        const int q = PointInPlanetOrder(i);
        // The shared item follows the loop, so until the function ends InterpPoint2 is the point
        // being tested.
        t.InterpPoint2 = static_cast<std::int16_t>(q);
        if (!PointShownInSlot(t.InterpChart2, q))
            continue;
        // Within one chart a point isn't compared with itself, and InterpSubsequentOnly drops
        // lower-numbered points: the pair 2 and 5 appears under 2 and not again under 5. With two
        // charts neither rule applies, because point 2 of one chart to point 5 of the other is a
        // different pair from the reverse.
        if (!two && (q == p || (t.InterpSubsequentOnly && q < p)))
            continue;
        for (const FoundAspect& a :
             AspectsBetween(t.InterpChart1, t.InterpChart2, p, q, true, b.o_.useTrueObliquity)) {
            const int k = FileAspectOf(a.aspect);
            if (k == 0)
                continue;
            std::string line;
            if (two)
                line = UpperText(names[0] + "'s " + Name(p) + " " + AspectSetName(a.aspect) + " " +
                                 names[1] + "'s " + Name(q)) +
                       kLineBreak + "Orb " + OrbText(a.orb);
            else
                line = UpperText(AspectSetName(a.aspect) + " " + TopicTextName(q)) + "  Orb " +
                       OrbText(a.orb);
            line += ApplyingWord(a.applying);
            std::string markup = b.Piece(line);
            if (two)
                markup = RtfItalic(markup, b.rtf());
            bool noText = false;
            const std::string text = b.Read(19, p, k, q, &noText);
            if (noText)
                foundWithoutText = true;
            // A report leaves out an aspect that has no text, while the window still shows its
            // heading and orb. Only aspects that get this far set written, which decides whether
            // the closing message is needed.
            if (!noText || b.o_.shown) {
                written = true;
                topic.body += markup + kLineBreak;
                if (!text.empty())
                    topic.body += text + kLineBreak + kLineBreak;
            }
        }
    }
    if (!written) {
        std::string prefix = TopicTextName(p);
        if (!t.InterpSubsequentOnly)
            prefix += " is unaspected.";
        else if (foundWithoutText)
            prefix += " has no text available for aspects to subsequent chart points.";
        else
            prefix += " has no aspects to subsequent chart points.";
        topic.prefix = b.Piece(prefix);
    }
    // Left equal to InterpPoint, not put back to what it was before the call.
    t.InterpPoint2 = t.InterpPoint;
    return topic;
}

// Gives the ray of the point itself and, in chart mode, the rays of its sign and of its
// dispositor. Each step uses category 10 with a ray number as key.
Topic Rays(const TopicBuilder& b, bool chartMode)
{
    InterpTopicItems& t = InterpTopic;
    Topic topic;
    const int p = t.InterpPoint;
    topic.title = "Rays relating to " + TopicTextName(p);
    const int r = RayOf(p);
    // Stored in the shared items as well, so the selected ray follows the point, and becomes 0
    // when its ray isn't known.
    t.InterpRay = static_cast<std::int16_t>(r);
    if (r != 0)
        topic.prefix =
            b.Piece("Ray of " + TopicTextName(p) + " is the " + OrdinalWord(r) + kLineBreak) +
            b.Read(10, r, 0, 0);
    else
        topic.prefix = b.Piece("Own Ray not known");
    if (!chartMode)
        return topic;
    const int sign = DisplayedSignOf(LongitudeOf(t.InterpChart1, p));
    topic.prefix += b.Piece(std::string(kLineBreak) + kLineBreak + "Rays of " + TopicTextName(p) +
                            "'s Sign (" + Entry(SignNames, sign) + ")");
    // Indexed without a range test, so this relies on DisplayedSignOf giving a sign number the
    // table holds.
    const SignRays& rays = SignRaysTable[static_cast<std::size_t>(sign)];
    // A sign can have several rays, held in entries 1 to 3; the extra limit keeps the loop inside
    // them whatever count says.
    for (int i = 1; i <= rays.count && i <= 3; ++i) {
        const int ray = rays.ray[static_cast<std::size_t>(i)];
        topic.prefix += b.Piece(std::string(kLineBreak) + OrdinalWord(ray) + " Ray" + kLineBreak) +
                        b.Read(10, ray, 0, 0);
    }
    const int ruler = RulerOfSign(sign);
    const int rulerRay = RayOf(ruler);
    const std::string lead = std::string(kLineBreak) + kLineBreak + "Ray of " + SchemeName() +
                             " Dispositor (" + TopicTextName(ruler) + ")";
    // A dispositor with no ray recorded has no text to show.
    if (rulerRay == 0) {
        topic.prefix += b.Piece(lead + ": Own Ray not known");
        return topic;
    }
    topic.prefix += b.Piece(lead + " is the " + OrdinalWord(rulerRay) + kLineBreak);
    topic.body = b.Read(10, rulerRay, 0, 0);
    return topic;
}

// Turns the midpoint into a point record and tests it against the chart's points as if it were one
// of them. The two points that form the midpoint aren't skipped, so they can appear in the list.
Topic MidpointInChart(const TopicBuilder& b)
{
    const InterpTopicItems& t = InterpTopic;
    Topic topic;
    const int slot = t.InterpChart1;
    const CalcChartSlot& chart = ChartSlot(slot);
    const PointRecord mid = MidpointRecord(chart, t.InterpPoint, t.InterpPoint2);
    std::string body = "Position: " + ZodiacDegMinText(mid.longitude) + " in the " +
                       OrdinalWord(Wrap12(HouseOfLongitude(mid.longitude, chart.Cusps))) +
                       " House" + kLineBreak + "LIST OF ASPECTS";
    for (int i = 1; i <= kFixedPoints; ++i) {
        const int q = PointInPlanetOrder(i);
        if (!PointShownInSlot(slot, q))
            continue;
        AspectTest test;
        test.sameChart = false;
        test.point1 = t.InterpPoint;
        test.point2 = q;
        test.column = OrbColumnByChartClass(chart.Chart.ChartClass);
        AspectFound found;
        GetAspectOfPoints(CurrentAspectSet, test, mid, GetPointRecord(chart, q), found);
        if (found.aspect != 0)
            body += AspectListLine({found.aspect, found.signedOrb, found.applying}, q);
    }
    topic.title = Name(t.InterpPoint) + "/" + Name(t.InterpPoint2) + " Midpoint";
    topic.body = b.Piece(body);
    return topic;
}

// Info types are matched one by one; an unknown one gives an empty topic, not an error. Several
// types have two forms, a general text read from the file and a chart variant built from the
// slots.
Topic MakeTopic(const TopicBuilder& b)
{
    InterpTopicItems& t = InterpTopic;
    const bool chartMode = b.o_.chartMode;
    const int info = InterpFiles.InterpInfoType;
    Topic topic;
    switch (info) {
    case iiIntroduction:
        topic.title = "Introduction";
        // Joins categories 1, 2 and 3, which take no further keys; the second follows the "(c)"
        // mark.
        topic.body = b.Read(1, 0, 0, 0) + b.Piece(std::string(kLineBreak) + kLineBreak + "(c) ") +
                     b.Read(2, 0, 0, 0) + b.Piece(std::string(kLineBreak) + kLineBreak) +
                     b.Read(3, 0, 0, 0);
        break;
    case iiDegree: {
        // Degrees count from 1, so longitude 45.7 gives 45 + 1 = 46, which is degree 45 % 30 + 1 =
        // 16 of sign 45 / 30 + 1 = 2. A longitude of 360 wraps round to degree 1. The longitude
        // must not be negative, as % would keep the sign.
        const int degree = static_cast<int>(std::floor(t.InterpLongitude)) % 360 + 1;
        const int sign = (degree - 1) / 30 + 1;
        topic.title = OrdinalWord((degree - 1) % 30 + 1) + " Degree of " + Entry(SignNames, sign);
        topic.body = b.Read(4, degree, 0, 0);
        break;
    }
    case iiDecanate: {
        // The same scheme in steps of ten degrees: longitude 45.7 gives 4 + 1 = 5, the second
        // decanate of the second sign.
        const int decanate = static_cast<int>(std::floor(t.InterpLongitude / 10)) % 36 + 1;
        const int sign = (decanate - 1) / 3 + 1;
        topic.title =
            OrdinalWord((decanate - 1) % 3 + 1) + " Decanate of " + Entry(SignNames, sign);
        topic.prefix = b.Piece(SchemeName() + " decanate ruler is " +
                               TopicTextName(DecanRuler(decanate)) + kLineBreak);
        bool noText = false;
        const std::string text = b.Read(5, decanate, 0, 0, &noText);
        // Without a text the topic still has its prefix, the line that names the decanate's ruler.
        topic.body = noText ? std::string() : text;
        break;
    }
    case iiSign:
    case iiElement:
    case iiMode:
    case iiHouse:
    case iiQuadrant:
    case iiHemisphere:
    case iiRay:
        topic = GeneralOrBalance(b, info, chartMode);
        break;
    case iiAspect:
        if (chartMode) {
            topic = AspectBetweenPoints(b);
        } else {
            topic.title = AspectSetName(t.InterpAspect) + " Aspect";
            topic.body = b.Read(11, t.InterpAspect, 0, 0);
        }
        break;
    case iiLunarPhase:
        topic.title = "Lunar Phase: " + Entry(LunarPhaseNames, t.InterpLunarPhase);
        topic.body = b.Read(12, t.InterpLunarPhase, 0, 0);
        break;
    case iiSignOnCusp:
        topic.title = Entry(SignNames, Wrap12(t.InterpSign)) + " on " +
                      OrdinalWord(Wrap12(t.InterpHouse)) + " House Cusp";
        topic.body = b.Read(18, Wrap12(t.InterpSign), Wrap12(t.InterpHouse), 0);
        break;
    case iiChartPoint:
        if (chartMode) {
            topic = ChartPoint(b);
        } else {
            topic.title = TopicTextName(t.InterpPoint);
            topic.body = b.Read(15, t.InterpPoint, 0, 0);
        }
        break;
    case iiPointInHouseSign:
        topic = PointInHouseSign(b);
        break;
    case iiPointRulingHouse:
        topic = HousesRuled(b);
        break;
    case iiDispositor:
        topic = Dispositor(b);
        break;
    case iiPointAspects:
        if (chartMode) {
            topic = AspectList(b);
        } else {
            int k = t.InterpAspect;
            // The selected aspect may lie beyond those the open file defines; the first is used
            // then, for the title and the text alike.
            if (k > InterpFiles.InterpAspectCount)
                k = 1;
            topic.title = TopicTextName(t.InterpPoint) + " " + FileAspectName(k) + " " +
                          TopicTextName(t.InterpPoint2);
            topic.body = b.Read(19, t.InterpPoint, k, t.InterpPoint2);
        }
        break;
    case iiPointRays:
        topic = Rays(b, chartMode);
        break;
    case iiMidpoint:
        if (chartMode) {
            topic = MidpointInChart(b);
        } else {
            topic.title = Name(t.InterpPoint) + "/" + Name(t.InterpPoint2) + " Midpoint";
            topic.body = b.Read(20, t.InterpPoint, t.InterpPoint2, 0);
        }
        break;
    case iiPointToMidpoint:
        topic.title = TopicTextName(t.InterpPoint) + " to " + Abbrev(t.InterpPoint2) + "/" +
                      Abbrev(t.InterpPoint3);
        if (!chartMode)
            topic.body = b.Read(21, t.InterpPoint, t.InterpPoint2, t.InterpPoint3);
        break;
    case iiMidpointToPoint:
        topic.title = Abbrev(t.InterpPoint) + "/" + Abbrev(t.InterpPoint2) + " to " +
                      TopicTextName(t.InterpPoint3);
        if (!chartMode)
            topic.body = b.Read(22, t.InterpPoint, t.InterpPoint2, t.InterpPoint3);
        break;
    default:
        break;
    }
    return topic;
}

} // namespace

// Returns literals, so the pointer stays valid for good, and an unknown type gives an empty string
// rather than null.
const char* InterpInfoTypeCaption(int infoType)
{
    return infoType >= 1 && infoType <= kInterpInfoTypeCount ? kInfoCaptions[infoType] : "";
}

InterpTopicResult InterpTopicText(const InterpTopicOptions& options)
{
    InterpTopicItems& t = InterpTopic;
    // An unset item becomes 1, so that look-ups with it start at a usable entry. This is written
    // into InterpTopic itself and remains after the call.
    for (std::int16_t* item : {&t.InterpPoint, &t.InterpPoint2, &t.InterpPoint3, &t.InterpHouse,
                               &t.InterpSign, &t.InterpRay, &t.InterpAspect, &t.InterpLunarPhase})
        if (*item == 0)
            *item = 1;
    // No second chart means the first is used for both, which is how AspectList recognises a
    // single chart.
    if (t.InterpChart2 == 0)
        t.InterpChart2 = t.InterpChart1;
    const TopicBuilder b(options);
    std::string suffix;
    // Names the selected point behind a degree or decanate title in the window, since these titles
    // otherwise tell only the place in the zodiac. Other types do without it.
    if (options.chartMode && options.shown) {
        std::string name = TopicTextName(t.InterpPoint);
        if (t.InterpPointPosition > PointCount && options.extraPointName)
            name = TrimBlanks(options.extraPointName(t.InterpChart1, t.InterpPointPosition));
        suffix = " (" + name + ")";
    }
    const int info = InterpFiles.InterpInfoType;
    Topic topic = MakeTopic(b);
    if (info == iiDegree || info == iiDecanate)
        topic.title += suffix;
    return {topic.title, topic.prefix + topic.body};
}

// Works on a copy of the options, so the caller's shown flag is unchanged. An exception becomes
// the text to display here, whereas GenerateInterpTopic lets it through to its caller.
InterpTopicResult InterpTopicForWindow(const InterpTopicOptions& options)
{
    InterpTopicOptions shown = options;
    shown.shown = true;
    try {
        return InterpTopicText(shown);
    } catch (const std::exception& e) {
        return {std::string(), std::string("Error: ") + e.what()};
    }
}

std::string GenerateInterpTopic(const InterpTopicOptions& options)
{
    InterpTopicOptions report = options;
    report.shown = false;
    const InterpTopicResult r = InterpTopicText(report);
    // The title is capitalised before it is escaped and made bold, because RTF control words are
    // case-sensitive and wouldn't survive capitalisation.
    std::string out = RtfBold(RtfEscape(UpperText(r.title), report.rtf), report.rtf) + kLineBreak +
                      r.text + kLineBreak;
    // Done last and over the whole block, as the builders put plain line breaks between their
    // pieces.
    RtfConvertLineBreaks(out, report.rtf);
    return out;
}

// Reads an optional text kept in a file named after the point. The folder is joined to the name as
// it stands, so it has to end with a separator. A missing file isn't an error and gives an empty
// string, which adds nothing to the topic.
std::string ExtraInterpText(const std::string& name, const std::string& folder)
{
    std::string cut = name;
    // Drops a trailing number, so that numbered points share one file: "Name 12" becomes "Name".
    // At least one character is kept, so a name of digits alone doesn't end up empty.
    while (cut.size() > 1 && (cut.back() == ' ' || (cut.back() >= '0' && cut.back() <= '9')))
        cut.pop_back();
    std::string bytes;
    if (cut.empty() || !ReadWholeFile(folder + cut + ".txt", bytes))
        return {};
    std::string joined;
    // Line breaks are removed with nothing put in their place, so the file's lines need their own
    // blanks where words meet.
    for (char c : bytes)
        if (c != '\r' && c != '\n')
            joined += c;
    return Cp1252ToUtf8(joined) + kLineBreak + kLineBreak;
}

} // namespace zn
