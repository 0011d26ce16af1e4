// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/interpretations/interp_compiler.h"

#include <algorithm>
#include <charconv>
#include <sstream>
#include <tuple>
#include <utility>

#include "calc/aspects/aspect_set.h"
#include "core/text/name_text.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "platform/codepage.h"
#include "platform/record_io.h"
#include "platform/text_lines.h"

namespace zn {

namespace {

// Compiles a text source of bracketed headings and paragraphs into the bytes of a version 300
// interpretation file. CompileInterpSource reads the source line by line, and KeyOfHeading turns a
// heading into a key of four numbers, category first, under which the text is stored in
// InterpFileContents. BuildInterpFile then writes header, index and texts from those contents,
// finding the index place of a key with InterpEntryNumber. The aspect names and the pair order
// must be known before the headings that depend on them, since they shape the keys. Both steps
// report failure by returning false with a message in error.
constexpr int kFirstSectionPosition = 6;
// The index stores a text's length as a signed 16-bit number, and this is the largest it holds.
constexpr int kMaxTextBytes = 32767;

struct NamedNumber {
    const char* name;
    int number;
};

// The spellings a heading may use for a point. They are compared exactly, capitals included, so
// changing one makes sources that use the old spelling fail with "unknown name".
constexpr NamedNumber kPointNames[] = {
    {"Moon", ptMoon},
    {"Sun", ptSun},
    {"Mercury", ptMercury},
    {"Venus", ptVenus},
    {"Mars", ptMars},
    {"Jupiter", ptJupiter},
    {"Saturn", ptSaturn},
    {"Uranus", ptUranus},
    {"Neptune", ptNeptune},
    {"Pluto", ptPluto},
    {"Chiron", ptChiron},
    {"North Node", ptNorthNode},
    {"South Node", ptSouthNode},
    {"Ascendant", ptAscendant},
    {"MC", ptMC},
    // The points a point selection can add to the fifteen above.
    {"Earth", ptEarth},
    {"Vulcan", ptVulcan},
    {"Vesta", ptVesta},
    {"Pallas", ptPallas},
    {"Juno", ptJuno},
    {"Ceres", ptCeres},
    {"Hygeia", ptHygeia},
    {"Astraea", ptAstraea},
    {"Vertex", ptVertex},
    {"East Point", ptEastPoint},
    {"Part of Fortune", ptFortune},
    {"Cupido", ptCupido},
    {"Hades", ptHades},
    {"Zeus", ptZeus},
    {"Kronos", ptKronos},
    {"Apollon", ptApollon},
    {"Admetos", ptAdmetos},
    {"Vulcanus", ptVulcanus},
    {"Poseidon", ptPoseidon},
    {"Transpluto", ptTranspluto},
    {"Black Moon", ptBlackMoon},
    {"CoAscendant", ptCoAscendant},
    {"Polar Ascendant", ptPolarAscendant},
    {"Descendant", ptDescendant},
    {"IC", ptIC},
    {"AntiVertex", ptAntiVertex},
    {"Equatorial Descendant", ptEquatorialDescendant},
    {"CoDescendant", ptCoDescendant},
    {"Polar Descendant", ptPolarDescendant},
    {"Aries Point", ptAriesPoint},
    {"Libra Point", ptLibraPoint},
    {"Vernal Point", ptVernalPoint},
    {"Selena", ptSelena},
    {"Sedna", ptSedna},
    {"Eris", ptEris},
};

// The order is the sign number from 1, which also enters the degree and decanate arithmetic of
// ZodiacOrAspectKey.
constexpr const char* kSignNames[12] = {"Aries",       "Taurus",    "Gemini",   "Cancer",
                                        "Leo",         "Virgo",     "Libra",    "Scorpio",
                                        "Sagittarius", "Capricorn", "Aquarius", "Pisces"};

constexpr const char* kHouseNames[12] = {"1st", "2nd", "3rd", "4th",  "5th",  "6th",
                                         "7th", "8th", "9th", "10th", "11th", "12th"};

constexpr const char* kElementNames[4] = {"Fire", "Earth", "Air", "Water"};
constexpr const char* kModeNames[3] = {"Cardinal", "Fixed", "Mutable"};
constexpr const char* kQuadrantNames[4] = {"1st Quadrant", "2nd Quadrant", "3rd Quadrant",
                                           "4th Quadrant"};
// The order fixes the item numbers in the keys: Eastern 1, Northern 2, Western 3, Southern 4.
constexpr const char* kHemisphereNames[4] = {"Eastern Hemisphere", "Northern Hemisphere",
                                             "Western Hemisphere", "Southern Hemisphere"};
constexpr const char* kRayNames[7] = {"1st Ray", "2nd Ray", "3rd Ray", "4th Ray",
                                      "5th Ray", "6th Ray", "7th Ray"};
constexpr const char* kPhaseNames[8] = {"New Moon",  "Crescent",      "First Quarter", "Gibbous",
                                        "Full Moon", "Disseminating", "Third Quarter", "Balsamic"};
// Must stay in the order of InterpBalanceKind, because the place found here selects the entry of
// contents.balances.
constexpr const char* kBalanceKindNames[kInterpBalanceKinds] = {
    "Quadrants", "Hemispheres", "Elements", "Modes", "Rays", "Houses", "Signs"};

int PointNumber(const std::string& name)
{
    for (const NamedNumber& p : kPointNames)
        if (name == p.name)
            return p.number;
    return 0;
}

// The place counts from 1 so that 0 can mean "not found"; callers use the result directly as a
// condition and as the item number of a key.
int IndexOf(const char* const* names, int count, const std::string& name)
{
    for (int i = 0; i < count; ++i)
        if (name == names[i])
            return i + 1;
    return 0;
}

// A text the reader would take for the no-text mark and show empty.
bool BeginsWithNoTextMark(const std::string& text)
{
    return text.starts_with(kInterpNoTextMark);
}

// The whole of `text` as a decimal number that fits 32 bits.
bool ParseWholeNumber(const std::string& text, std::int32_t& value)
{
    std::int32_t parsed = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, parsed);
    // Text left over after the number is refused, so "12x" fails although its first two characters
    // parse. The value is set only on success.
    if (text.empty() || ec != std::errc() || ptr != end)
        return false;
    value = parsed;
    return true;
}

// A character without a place in the code page does not survive the way there and back, so the
// comparison fails.
bool IsCp1252(const std::string& text)
{
    return Cp1252ToUtf8(Utf8ToCp1252(text)) == text;
}

// "[Fire]", "[Fire Weak]", "[10th House Strong]": a balance item with its
// emphasis (none 0 Definition, 1 Weak, 2 Strong).
bool EmphasisKey(const std::string& heading, std::array<int, 4>& key)
{
    std::string item = heading;
    int emphasis = 0;
    // The emphasis word is cut off first, so the name tables need only the bare item: "Fire Weak"
    // becomes "Fire" with emphasis 1 and gives the key {8, 1, 1, 0}.
    for (const auto& [word, value] : {std::pair<std::string, int>{" Weak", 1}, {" Strong", 2}}) {
        if (item.ends_with(word)) {
            item.resize(item.size() - word.size());
            emphasis = value;
            break;
        }
    }
    struct Kind {
        const char* const* names;
        int count;
        int category;
    };
    const Kind kinds[] = {
        {kSignNames, 12, 14},   {kElementNames, 4, 8},    {kModeNames, 3, 9},
        {kQuadrantNames, 4, 6}, {kHemisphereNames, 4, 7}, {kRayNames, 7, 10},
    };
    // The comma expression stores the key and then yields true; the same form is used in the other
    // key functions.
    for (const Kind& k : kinds)
        if (const int n = IndexOf(k.names, k.count, item))
            return key = {k.category, n, emphasis, 0}, true;
    // Houses need their own step because the table holds only the ordinals: "10th House Strong"
    // has lost " Strong" by now, loses " House" here and gives {13, 10, 2, 0}.
    const std::string house = " House";
    if (item.ends_with(house))
        if (const int n = IndexOf(kHouseNames, 12, item.substr(0, item.size() - house.size())))
            return key = {13, n, emphasis, 0}, true;
    return false;
}

// "[Sun/Moon]" category 20, "[Mars to Sun/Moon]" 21 (point to midpoint),
// "[Sun/Moon to Mars]" 22 (midpoint to point); the pair in either order.
bool PairOf(const std::string& text, int& p, int& q)
{
    const std::size_t slash = text.find('/');
    if (slash == std::string::npos)
        return false;
    p = PointNumber(text.substr(0, slash));
    q = PointNumber(text.substr(slash + 1));
    // An unknown name on either side, or a point paired with itself, is no midpoint.
    if (p == 0 || q == 0 || p == q)
        return false;
    // The smaller number goes first, so "Sun/Moon" and "Moon/Sun" give one key and a source
    // holding both is refused as a duplicate.
    if (q < p)
        std::swap(p, q);
    return true;
}

bool MidpointKey(const std::string& heading, std::array<int, 4>& key)
{
    int p = 0, q = 0;
    const std::size_t to = heading.find(" to ");
    // Without " to " the heading can only be a plain midpoint.
    if (to == std::string::npos)
        return PairOf(heading, p, q) && (key = {20, p, q, 0}, true);
    const std::string left = heading.substr(0, to), right = heading.substr(to + 4);
    // The side without the slash must be a single point. The key follows the heading's order: for
    // category 21 the point comes before the pair, for 22 after it.
    if (const int r = PointNumber(left); r != 0 && PairOf(right, p, q))
        return key = {21, r, p, q}, true;
    if (const int r = PointNumber(right); r != 0 && PairOf(left, p, q))
        return key = {22, p, q, r}, true;
    return false;
}

// The events of a dynamic run other than contacts and ingresses:
// "[Mars Stationary Retrograde]", "[Solar Eclipse in 7th House]",
// "[Total Lunar Eclipse]", "[Moon Void of Course]".
bool DynamicEventKey(const std::string& heading, std::array<int, 4>& key)
{
    // The third number of the key tells the events of a point apart: the station codes here, the
    // house number for eclipses further down.
    for (const auto& [word, item] :
         {std::pair<std::string, int>{" Stationary Retrograde", deStationRetrograde},
          {" Stationary Direct", deStationDirect}}) {
        if (!heading.ends_with(word))
            continue;
        const int point = PointNumber(heading.substr(0, heading.size() - word.size()));
        // The Sun's and the Moon's rows hold the eclipses: neither stations.
        if (point == 0 || point == ptSun || point == ptMoon)
            return false;
        return key = {icDynamicEvent, point, item, 0}, true;
    }
    for (const auto& [body, point] :
         {std::pair<std::string, int>{"Solar Eclipse in ", ptSun}, {"Lunar Eclipse in ", ptMoon}}) {
        const std::string house = " House";
        if (!heading.starts_with(body) || !heading.ends_with(house))
            continue;
        // In "Solar Eclipse in House" one blank serves both tests and the length wraps round to
        // "the rest of the string"; that yields "House", which is no ordinal, so the heading is
        // still refused.
        const int h =
            IndexOf(kHouseNames, 12,
                    heading.substr(body.size(), heading.size() - body.size() - house.size()));
        // "Solar Eclipse in 7th House" gives the Sun's row with item 7, "Lunar Eclipse in 7th
        // House" the Moon's.
        return h != 0 && (key = {icDynamicEvent, point, h, 0}, true);
    }
    // These kinds carry no house and must match the whole heading; their number takes the second
    // place of the key, where the events above have the point.
    const NamedNumber kinds[] = {
        {"Total Solar Eclipse", deTotalSolarEclipse},
        {"Annular Solar Eclipse", deAnnularSolarEclipse},
        {"Partial Solar Eclipse", dePartialSolarEclipse},
        {"Hybrid Solar Eclipse", deHybridSolarEclipse},
        {"Total Lunar Eclipse", deTotalLunarEclipse},
        {"Partial Lunar Eclipse", dePartialLunarEclipse},
        {"Penumbral Lunar Eclipse", dePenumbralLunarEclipse},
        {"Moon Void of Course", deVoidOfCourseMoon},
    };
    for (const NamedNumber& k : kinds)
        if (heading == k.name)
            return key = {icDynamicLunation, k.number, 0, 0}, true;
    return false;
}

// "[15th Degree of Leo]" category 4 (degrees 1 to 360 of the zodiac),
// "[2nd Decanate of Leo]" category 5 (decanates 1 to 36), "[Square Aspect]"
// category 11 (the program's aspect number, as the aspect set names it).
bool ZodiacOrAspectKey(const std::string& heading, std::array<int, 4>& key)
{
    for (const auto& [word, category, parts] :
         {std::tuple<std::string, int, int>{" Degree of ", 4, 30}, {" Decanate of ", 5, 3}}) {
        const std::size_t at = heading.find(word);
        if (at == std::string::npos)
            continue;
        const int sign = IndexOf(kSignNames, 12, heading.substr(at + word.size()));
        const std::string ordinal = heading.substr(0, at);
        // The ordinal is found by writing out each candidate and comparing, so "31st Degree of
        // Leo" is refused. Leo is sign 5: its 15th degree is (5 - 1) * 30 + 15 = 135 and its 2nd
        // decanate (5 - 1) * 3 + 2 = 14.
        for (int n = 1; n <= parts; ++n)
            if (sign != 0 && ordinal == OrdinalText(static_cast<double>(n)))
                return key = {category, (sign - 1) * parts + n, 0, 0}, true;
        return false;
    }
    const std::string aspectWord = " Aspect";
    if (!heading.ends_with(aspectWord))
        return false;
    // The names come from the standard set, not from the source's own aspect lines, so "[Square
    // Aspect]" does not depend on which aspects the source declares.
    AspectSet standard;
    MakeStandardAspectSet(standard);
    const std::string name = heading.substr(0, heading.size() - aspectWord.size());
    for (int a = 1; a <= standard.Count; ++a)
        if (standard.Record(a).Name == name)
            return key = {11, a, 0, 0}, true;
    return false;
}

// The topic key of a heading; false when it names nothing known.
bool KeyOfHeading(const std::string& heading, const InterpFileContents& contents,
                  std::array<int, 4>& key)
{
    if (heading == "Introduction")
        return key = {icIntroduction, 0, 0, 0}, true;
    if (heading == "Notice")
        return key = {icRightsNotice, 0, 0, 0}, true;
    if (heading == "Preface")
        return key = {icPreface, 0, 0, 0}, true;
    if (const int point = PointNumber(heading))
        return key = {icChartPoint, point, 0, 0}, true;
    if (const int phase = IndexOf(kPhaseNames, 8, heading))
        return key = {icLunarPhase, phase, 0, 0}, true;
    // A rising sign is the sign on the 1st house cusp: "Leo Rising" and "Leo on 1st House Cusp"
    // both give {icSignOnCusp, 5, 1, 0}, so one source cannot hold both.
    const std::string rising = " Rising";
    if (heading.ends_with(rising)) {
        if (const int sign =
                IndexOf(kSignNames, 12, heading.substr(0, heading.size() - rising.size())))
            return key = {icSignOnCusp, sign, 1, 0}, true;
        return false;
    }
    const std::string onCusp = " House Cusp";
    if (const std::size_t on = heading.find(" on ");
        on != std::string::npos && heading.ends_with(onCusp)) {
        const int sign = IndexOf(kSignNames, 12, heading.substr(0, on));
        const int house = IndexOf(kHouseNames, 12,
                                  heading.substr(on + 4, heading.size() - on - 4 - onCusp.size()));
        if (sign != 0 && house != 0)
            return key = {icSignOnCusp, sign, house, 0}, true;
        return false;
    }
    if (EmphasisKey(heading, key))
        return true;
    // Must run before the " in " pattern below, which would take "Solar Eclipse" in "Solar Eclipse
    // in 7th House" for a point name and refuse the heading.
    if (DynamicEventKey(heading, key))
        return true;
    if (ZodiacOrAspectKey(heading, key))
        return true;
    if (MidpointKey(heading, key))
        return true;
    // "<point> in <sign>" or "<point> in <n> House"
    const std::size_t in = heading.find(" in ");
    if (in != std::string::npos) {
        const int point = PointNumber(heading.substr(0, in));
        const std::string rest = heading.substr(in + 4);
        if (point == 0)
            return false;
        if (const int sign = IndexOf(kSignNames, 12, rest))
            return key = {icPointInSign, point, sign, 0}, true;
        const std::string suffix = " House";
        if (rest.size() > suffix.size() && rest.ends_with(suffix)) {
            if (const int house =
                    IndexOf(kHouseNames, 12, rest.substr(0, rest.size() - suffix.size())))
                return key = {icPointInHouse, point, house, 0}, true;
        }
        return false;
    }
    // "<point> <aspect> <point>": the aspect is one of the file's names.
    for (std::size_t k = 0; k < contents.aspects.size(); ++k) {
        // The blanks around the name keep it from matching inside a longer word.
        const std::string middle = " " + contents.aspects[k].second + " ";
        const std::size_t at = heading.find(middle);
        if (at == std::string::npos)
            continue;
        const int p = PointNumber(heading.substr(0, at));
        const int q = PointNumber(heading.substr(at + middle.size()));
        // The search goes on with the next aspect name, since this one may have matched in the
        // wrong place.
        if (p == 0 || q == 0)
            continue;
        // One entry per unordered pair: both spellings name the same entry.
        if (contents.pairOrder != -1 && q < p)
            return key = {icAspect, q, static_cast<int>(k) + 1, p}, true;
        // The middle number is the aspect's place in the source's list, not the program's aspect
        // number; BuildInterpFile writes the map between the two. With pair order -1 the points
        // keep the order of the heading, so "Sun Square Moon" and "Moon Square Sun" are separate
        // entries.
        return key = {icAspect, p, static_cast<int>(k) + 1, q}, true;
    }
    return false;
}

// Topics of a category in a version 300 file (N = 50 points).
std::int64_t CategoryEntryCount(int category, int aspectCount)
{
    const std::int64_t n = InterpBodyCount(kInterpCurrentVersion);
    switch (category) {
    case 1:
    case 2:
    case 3:
        return 1;
    case 4:
    case 5:
    case 11:
    case 12:
    case 15:
        return n;
    case 16:
    case 17:
    case 18:
        return 12 * n;
    case 19:
        return n * n * aspectCount;
    case 20:
        return n * n;
    case 21:
    case 22:
        return n * n * n;
    default:
        // Three emphases for each of up to n items.
        return 3 * n;
    }
}

} // namespace

// Checks and sizes everything in a first pass, then writes the header, leaves room for the index
// and adds the texts, going back to fill in the index entry of each. The caller's bytes are
// assigned only at the end, so a failure leaves them as they were.
bool BuildInterpFile(const InterpFileContents& contents, std::string& bytes, std::string& error)
{
    const int aspectCount = static_cast<int>(contents.aspects.size());
    if (aspectCount > kInterpAspectSlots) {
        error = "more than 26 aspects";
        return false;
    }
    // Entries per category: every topic the category can name, so that a
    // reader asking for any topic in range finds an index entry of its own.
    std::array<std::int64_t, kInterpCategoryCount + 1> entries{};
    for (const auto& [key, text] : contents.texts) {
        const std::int64_t entry =
            key[0] >= 1 && key[0] <= kInterpCategoryCount
                ? InterpEntryNumber(key[0], key[1], key[2], key[3], kInterpCurrentVersion,
                                    contents.pairOrder, aspectCount)
                : -1;
        // A negative entry number marks a topic outside its category's range; refusing it here
        // lets the writing pass use the number unchecked.
        if (entry < 0) {
            error = "topic out of range: category " + std::to_string(key[0]);
            return false;
        }
        // Entry numbers count from 0, hence the + 1. The larger value wins, so a topic beyond the
        // usual count still lies inside its section.
        entries[static_cast<std::size_t>(key[0])] =
            std::max(entry + 1, CategoryEntryCount(key[0], aspectCount));
    }
    std::array<std::int32_t, kInterpCategoryCount + 1> sections{};
    // Section positions are relative to the index and begin at 6, so 0 is free to mean a category
    // without texts. With texts in categories 1 and 4 only, category 1 starts at 6 with one entry,
    // category 4 at 12 with 50 entries, and next ends at 312.
    std::int64_t next = kFirstSectionPosition;
    for (int c = 1; c <= kInterpCategoryCount; ++c) {
        if (entries[static_cast<std::size_t>(c)] == 0)
            continue;
        sections[static_cast<std::size_t>(c)] = static_cast<std::int32_t>(next);
        // An index entry takes 6 bytes: a 32-bit text position and a 16-bit length.
        next += 6 * entries[static_cast<std::size_t>(c)];
    }
    RecordWriter w;
    w.Int16(kInterpCurrentVersion);
    for (int c = 1; c <= kInterpCategoryCount; ++c)
        w.Int32(sections[static_cast<std::size_t>(c)]);
    w.Int32(contents.pairOrder);
    w.Int16(static_cast<std::int16_t>(aspectCount));
    // The balance settings are written by column: first all weighted flags, then all low limits,
    // then all high limits.
    for (const InterpBalanceDescriptor& b : contents.balances)
        w.Int16(b.weighted);
    for (const InterpBalanceDescriptor& b : contents.balances)
        w.Single(b.low);
    for (const InterpBalanceDescriptor& b : contents.balances)
        w.Single(b.high);
    // Indexed by the program's aspect number and holding the place in this file's list, 0 for an
    // aspect the file lacks. If the first aspect line has number 3 and the second number 1, map[3]
    // is 1 and map[1] is 2.
    std::array<std::int16_t, kInterpAspectSlots + 1> map{};
    for (int k = 0; k < aspectCount; ++k) {
        const int program = contents.aspects[static_cast<std::size_t>(k)].first;
        if (program < 1 || program > kInterpAspectSlots) {
            error = "aspect number out of range: " + std::to_string(program);
            return false;
        }
        map[static_cast<std::size_t>(program)] = static_cast<std::int16_t>(k + 1);
    }
    for (int i = 1; i <= kInterpAspectSlots; ++i)
        w.Int16(map[static_cast<std::size_t>(i)]);
    // The field is 12 bytes wide, which is why CompileInterpSource refuses longer names.
    for (const auto& aspect : contents.aspects)
        w.FixedText(aspect.second, 12);
    const std::int64_t indexBase = static_cast<std::int64_t>(w.Position()) + 1; // from 1
    const std::int64_t textsStart = indexBase + next;                           // from 1
    // Positions in the file count from 1, those of the writer from 0, hence the - 1. The texts
    // start behind the whole index, whose size is already known.
    w.Seek(static_cast<std::size_t>(textsStart - 1));
    for (const auto& [key, text] : contents.texts) {
        if (BeginsWithNoTextMark(text)) {
            error = "text begins with the no-text mark: category " + std::to_string(key[0]);
            return false;
        }
        const std::string single = Utf8ToCp1252(text);
        // The limit applies to the converted text, where an accented letter is one byte and not
        // two as in UTF-8.
        if (Cp1252ToUtf8(single) != text ||
            single.size() > static_cast<std::size_t>(kMaxTextBytes)) {
            error = "text not Windows-1252 or too long: category " + std::to_string(key[0]);
            return false;
        }
        const std::int64_t at = static_cast<std::int64_t>(w.Position()) + 1;
        w.RawBytes(single);
        const std::int64_t after = static_cast<std::int64_t>(w.Position());
        const std::int64_t entry = InterpEntryNumber(
            key[0], key[1], key[2], key[3], kInterpCurrentVersion, contents.pairOrder, aspectCount);
        // Index start, section position and entry number lead to the entry. In the example with
        // categories 1 and 4, entry 2 of category 4 lies 12 + 6 * 2 = 24 bytes into the index.
        w.Seek(static_cast<std::size_t>(indexBase - 1 + sections[static_cast<std::size_t>(key[0])] +
                                        6 * entry));
        w.Int32(static_cast<std::int32_t>(at));
        w.Int16(static_cast<std::int16_t>(single.size()));
        // Back to the end of the text just written, or the next one would land inside the index.
        w.Seek(static_cast<std::size_t>(after));
    }
    bytes = w.Take();
    // Without any text bytes nothing is written at the text start, so the data can end too early;
    // it is filled up to the full length of the index.
    if (bytes.size() < static_cast<std::size_t>(textsStart - 1))
        bytes.resize(static_cast<std::size_t>(textsStart - 1), '\0');
    return true;
}

bool CompileInterpSource(const std::string& source, const std::string& sourceName,
                         InterpFileContents& contents, std::string& error)
{
    // Starts from empty contents, so nothing of an earlier source remains; after a failure they
    // hold what was read up to that point.
    contents = InterpFileContents{};
    std::istringstream in(source);
    std::string line;
    int lineNumber = 0;
    // Takes the line number at the moment of the call, giving messages such as "name:12: bad
    // balance line".
    auto fail = [&](const std::string& message) {
        error = sourceName + ":" + std::to_string(lineNumber) + ": " + message;
        return false;
    };
    // The text being collected. Null means that no heading has been read yet, and only then are
    // the setting lines recognised; after the first heading a line such as "version 300" is
    // ordinary text.
    std::string* current = nullptr;
    bool paragraphBreak = false;
    std::map<std::array<int, 4>, int> headingLines;
    while (ReadTextLine(in, line)) {
        ++lineNumber;
        // Tested before comments are skipped, so a comment line must keep to the code page too.
        if (!IsCp1252(line))
            return fail("character outside Windows-1252");
        const std::string trimmed = TrimBlanks(line);
        // A comment is never part of a text, inside an entry or between them.
        if (!trimmed.empty() && trimmed[0] == '#')
            continue;
        if (current == nullptr) {
            if (trimmed.empty())
                continue;
            if (trimmed.starts_with("pairorder ")) {
                if (!ParseWholeNumber(TrimBlanks(trimmed.substr(10)), contents.pairOrder))
                    return fail("pairorder needs a whole number: " + trimmed);
                continue;
            }
            if (trimmed.starts_with("version ")) {
                if (trimmed != "version 300")
                    return fail("only version 300 can be written");
                continue;
            }
            if (trimmed.starts_with("balance ")) {
                std::istringstream words(trimmed.substr(8));
                std::string kind;
                int weighted = 0;
                float low = 0, high = 0;
                words >> kind >> weighted >> low >> high;
                const int n = IndexOf(kBalanceKindNames, kInterpBalanceKinds, kind);
                // A missing or unreadable number sets the stream's fail state; further words after
                // the fourth are ignored.
                if (n == 0 || words.fail())
                    return fail("bad balance line");
                // "balance Elements 1 0.5 1.5" fills entry 2, the third, with weighted -1, low 0.5
                // and high 1.5.
                contents.balances[static_cast<std::size_t>(n - 1)] = {
                    static_cast<std::int16_t>(weighted != 0 ? -1 : 0), low, high};
                continue;
            }
            if (trimmed.starts_with("aspect ")) {
                std::istringstream words(trimmed.substr(7));
                int number = 0;
                std::string name;
                // The name is read up to the next blank, so it is always one word. An unreadable
                // number ends up outside the range and is refused below.
                words >> number >> name;
                if (number < 1 || number > kInterpAspectSlots || name.empty() || name.size() > 12)
                    return fail("bad aspect line");
                // The order of these lines gives the aspects their numbers in the keys and in the
                // file.
                contents.aspects.emplace_back(number, name);
                continue;
            }
        }
        // Any line wholly in square brackets counts as a heading, even in the middle of a text; if
        // it names no topic, the compilation stops.
        if (!trimmed.empty() && trimmed.front() == '[' && trimmed.back() == ']') {
            std::array<int, 4> key{};
            const std::string heading = trimmed.substr(1, trimmed.size() - 2);
            if (!KeyOfHeading(heading, contents, key))
                return fail("unknown name: " + heading);
            // Compares keys and not spellings, so two headings for the same topic collide however
            // they are written.
            if (contents.texts.contains(key))
                return fail("duplicate entry: " + heading);
            headingLines[key] = lineNumber;
            // The entry exists from here on, so a heading without text is kept as an empty text.
            current = &contents.texts[key];
            paragraphBreak = false;
            continue;
        }
        if (current == nullptr)
            return fail("text before the first entry");
        if (trimmed.empty()) {
            // Blank lines before the first text line have no effect, and several in a row make a
            // single break.
            paragraphBreak = !current->empty();
            continue;
        }
        // Lines of a paragraph are joined by a blank and paragraphs by a line break: "a", "b", a
        // blank line and "c" become "a b", a break and "c".
        if (!current->empty())
            *current += paragraphBreak ? "\r\n" : " ";
        *current += trimmed;
        paragraphBreak = false;
    }
    // The check waits until the texts are complete, because a text's beginning may be joined from
    // several lines.
    for (const auto& [key, text] : contents.texts) {
        if (!BeginsWithNoTextMark(text))
            continue;
        const auto at = headingLines.find(key);
        // Puts the number of the entry's heading into the message instead of that of the last line
        // read.
        lineNumber = at != headingLines.end() ? at->second : 0;
        return fail(std::string("a text may not begin \"") + kInterpNoTextMark +
                    "\": the program reads it as no text");
    }
    return true;
}

} // namespace zn
