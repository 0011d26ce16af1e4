// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/wheel_design_text.h"

#include <cstdlib>
#include <sstream>
#include <variant>
#include <vector>

#include "core/basic/vb.h"
#include "platform/text_lines.h"

namespace zn {

namespace {

using Ref = std::variant<std::int16_t*, float*, std::int32_t*>;
// Each kind is tied to one pointer type of Ref: Int and Flag write through std::int16_t*, Real
// through float* and Colour through std::int32_t*. Store takes the pointer out with std::get, so a
// table row whose kind does not match its member's type compiles but throws
// std::bad_variant_access when that field is first set.
enum class Kind { Int, Flag, Real, Colour };

// One row of a field table: the word used in the text, how its value is read, and where it lies in
// a block of type B. StorePairs works from such rows alone, so a new field needs a table row and
// no new parsing code.
template <typename B> struct Field {
    const char* name;
    Kind kind;
    // A captureless lambda from ZN_FIELD, held as a plain function pointer. It returns an address
    // inside the block it is given, so the result is good only as long as that block lives.
    Ref (*get)(B&);
};

// The record type and member name cannot be parenthesised.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define ZN_FIELD(B, name, kind, member)                                                            \
    Field<B>                                                                                       \
    {                                                                                              \
        name, Kind::kind, [](B& b) -> Ref { return &b.member; }                                    \
    }
// NOLINTEND(bugprone-macro-parentheses)

// The circle arrays of one circle, gathered so that one table serves them.
struct CircleFields {
    float Radius = 0;
    // The member order must match the brace initialiser in Statement, which fills this struct by
    // position. Swapping two std::int16_t members here would still compile and would mix up their
    // values.
    std::int16_t Visible = 0, PenStyle = 0, PenWidth = 0;
    std::int32_t Colour = 0;
    std::int16_t Filled = 0;
    std::int32_t FillColour = 0;
};

// Version and Description are absent because ParseWheelDesignText sets the first and the
// Description statement the second. Like the other tables this is a namespace-scope vector built
// at program start, so parsing must not run from the static initialiser of another source file,
// where the tables may still be empty.
const std::vector<Field<WheelDesignRecord>> kDesignFields = {
    ZN_FIELD(WheelDesignRecord, "NumCircles", Int, NumCircles),
    ZN_FIELD(WheelDesignRecord, "NumCharts", Int, NumCharts),
    ZN_FIELD(WheelDesignRecord, "DesignRadius", Int, DesignRadius),
    ZN_FIELD(WheelDesignRecord, "RotationChart", Int, RotationChart),
    ZN_FIELD(WheelDesignRecord, "ThinLines", Flag, ThinLines),
    ZN_FIELD(WheelDesignRecord, "DialDegrees", Real, DialDegrees),
    ZN_FIELD(WheelDesignRecord, "FixedRotation", Flag, FixedRotation),
    ZN_FIELD(WheelDesignRecord, "RotationAngle", Real, RotationAngle),
    ZN_FIELD(WheelDesignRecord, "SwapRightHalfLabels", Flag, SwapRightHalfLabels),
};

// The getters point into the temporary CircleFields, not into the record. A new row therefore also
// needs a member there and a copy in both directions in the Circle branch of Statement.
const std::vector<Field<CircleFields>> kCircleFields = {
    ZN_FIELD(CircleFields, "Radius", Real, Radius),
    ZN_FIELD(CircleFields, "Visible", Flag, Visible),
    ZN_FIELD(CircleFields, "PenStyle", Int, PenStyle),
    ZN_FIELD(CircleFields, "PenWidth", Int, PenWidth),
    ZN_FIELD(CircleFields, "Colour", Colour, Colour),
    ZN_FIELD(CircleFields, "Filled", Flag, Filled),
    ZN_FIELD(CircleFields, "FillColour", Colour, FillColour),
};

// Names are compared exactly, including case, and a name has to be unique only within its own
// table. InnerCircle can therefore appear in several tables and mean a member of a different block
// in each.
const std::vector<Field<WheelCuspLinesDesign>> kCuspLineFields = {
    ZN_FIELD(WheelCuspLinesDesign, "InnerCircle", Int, InnerCircle),
    ZN_FIELD(WheelCuspLinesDesign, "OuterCircle", Int, OuterCircle),
    ZN_FIELD(WheelCuspLinesDesign, "PenStyle1", Int, PenStyle1),
    ZN_FIELD(WheelCuspLinesDesign, "PenStyle2", Int, PenStyle2),
    ZN_FIELD(WheelCuspLinesDesign, "PenWidth1", Int, PenWidth1),
    ZN_FIELD(WheelCuspLinesDesign, "PenWidth2", Int, PenWidth2),
    ZN_FIELD(WheelCuspLinesDesign, "Colour1", Colour, Colour1),
    ZN_FIELD(WheelCuspLinesDesign, "Colour2", Colour, Colour2),
    ZN_FIELD(WheelCuspLinesDesign, "ArrowMidheaven", Flag, ArrowMidheaven),
    ZN_FIELD(WheelCuspLinesDesign, "ArrowAscendant", Flag, ArrowAscendant),
    ZN_FIELD(WheelCuspLinesDesign, "ArrowAngle", Real, ArrowAngle),
    ZN_FIELD(WheelCuspLinesDesign, "ArrowLength", Real, ArrowLength),
};

// The digit at the end of TickLength1 and TickLength2 is part of the name. Only the words directly
// after the statement head are read as indexes.
const std::vector<Field<WheelCuspTextDesign>> kCuspTextFields = {
    ZN_FIELD(WheelCuspTextDesign, "InnerCircle", Int, InnerCircle),
    ZN_FIELD(WheelCuspTextDesign, "OuterCircle", Int, OuterCircle),
    ZN_FIELD(WheelCuspTextDesign, "TextStyle", Int, TextStyle),
    ZN_FIELD(WheelCuspTextDesign, "InterceptedSigns", Flag, InterceptedSigns),
    ZN_FIELD(WheelCuspTextDesign, "TickLength1", Real, TickLength1),
    ZN_FIELD(WheelCuspTextDesign, "TickLength2", Real, TickLength2),
    ZN_FIELD(WheelCuspTextDesign, "SignText", Int, SignText),
    ZN_FIELD(WheelCuspTextDesign, "SignFontSize", Real, SignFontSize),
    ZN_FIELD(WheelCuspTextDesign, "SignBold", Flag, SignBold),
    ZN_FIELD(WheelCuspTextDesign, "SignItalic", Flag, SignItalic),
    ZN_FIELD(WheelCuspTextDesign, "ShowDegrees", Flag, ShowDegrees),
    ZN_FIELD(WheelCuspTextDesign, "DegreeFontSize", Real, DegreeFontSize),
    ZN_FIELD(WheelCuspTextDesign, "DegreeBold", Flag, DegreeBold),
    ZN_FIELD(WheelCuspTextDesign, "ShowMinutes", Flag, ShowMinutes),
    ZN_FIELD(WheelCuspTextDesign, "MinuteFontSize", Real, MinuteFontSize),
    ZN_FIELD(WheelCuspTextDesign, "MinuteBold", Flag, MinuteBold),
};

const std::vector<Field<WheelHouseNumberDesign>> kHouseNumberFields = {
    ZN_FIELD(WheelHouseNumberDesign, "InnerCircle", Int, InnerCircle),
    ZN_FIELD(WheelHouseNumberDesign, "OuterCircle", Int, OuterCircle),
    ZN_FIELD(WheelHouseNumberDesign, "Position", Real, Position),
    ZN_FIELD(WheelHouseNumberDesign, "FontSize", Real, FontSize),
    ZN_FIELD(WheelHouseNumberDesign, "Bold", Flag, Bold),
};

// Divisions, Interval1 and Interval2 end up as divisors when a band is drawn. A field left out
// stays 0 here, and the ValidateWheelDesign call at the end of parsing is what brings the record
// into range.
const std::vector<Field<WheelZodiacBandDesign>> kZodiacFields = {
    ZN_FIELD(WheelZodiacBandDesign, "InnerCircle", Int, InnerCircle),
    ZN_FIELD(WheelZodiacBandDesign, "OuterCircle", Int, OuterCircle),
    ZN_FIELD(WheelZodiacBandDesign, "Style", Int, Style),
    ZN_FIELD(WheelZodiacBandDesign, "Show", Flag, Show),
    ZN_FIELD(WheelZodiacBandDesign, "Position1", Real, Position1),
    ZN_FIELD(WheelZodiacBandDesign, "FontSize", Real, FontSize),
    ZN_FIELD(WheelZodiacBandDesign, "Flag1", Flag, Flag1),
    ZN_FIELD(WheelZodiacBandDesign, "Flag2", Flag, Flag2),
    ZN_FIELD(WheelZodiacBandDesign, "Scale", Real, Scale),
    ZN_FIELD(WheelZodiacBandDesign, "Divisions", Int, Divisions),
    ZN_FIELD(WheelZodiacBandDesign, "TickWidth", Real, TickWidth),
    ZN_FIELD(WheelZodiacBandDesign, "Flag3", Flag, Flag3),
    ZN_FIELD(WheelZodiacBandDesign, "BandColour", Colour, BandColour),
    ZN_FIELD(WheelZodiacBandDesign, "Length1", Real, Length1),
    ZN_FIELD(WheelZodiacBandDesign, "Length2", Real, Length2),
    ZN_FIELD(WheelZodiacBandDesign, "Interval1", Int, Interval1),
    ZN_FIELD(WheelZodiacBandDesign, "Interval2", Int, Interval2),
    ZN_FIELD(WheelZodiacBandDesign, "Interval3", Int, Interval3),
    ZN_FIELD(WheelZodiacBandDesign, "Length3", Real, Length3),
    ZN_FIELD(WheelZodiacBandDesign, "ZodiacKind", Int, ZodiacKind),
};

// One table serves both PlanetRing and SecondPointRing, which share a block type. The text counts
// positions from 1 and the array from 0, so Position1 is Position[0] and Position5 is Position[4].
const std::vector<Field<WheelPointRingDesign>> kPointRingFields = {
    ZN_FIELD(WheelPointRingDesign, "InnerCircle", Int, InnerCircle),
    ZN_FIELD(WheelPointRingDesign, "OuterCircle", Int, OuterCircle),
    ZN_FIELD(WheelPointRingDesign, "Position1", Real, Position[0]),
    ZN_FIELD(WheelPointRingDesign, "Position2", Real, Position[1]),
    ZN_FIELD(WheelPointRingDesign, "Position3", Real, Position[2]),
    ZN_FIELD(WheelPointRingDesign, "Position4", Real, Position[3]),
    ZN_FIELD(WheelPointRingDesign, "Position5", Real, Position[4]),
    ZN_FIELD(WheelPointRingDesign, "GlyphFontSize", Real, GlyphFontSize),
    ZN_FIELD(WheelPointRingDesign, "GlyphBold", Flag, GlyphBold),
    ZN_FIELD(WheelPointRingDesign, "GlyphItalic", Flag, GlyphItalic),
    ZN_FIELD(WheelPointRingDesign, "DegreeFontSize", Real, DegreeFontSize),
    ZN_FIELD(WheelPointRingDesign, "DegreeBold", Flag, DegreeBold),
    ZN_FIELD(WheelPointRingDesign, "MinuteFontSize", Real, MinuteFontSize),
    ZN_FIELD(WheelPointRingDesign, "Connector1Length", Real, Connector1Length),
    ZN_FIELD(WheelPointRingDesign, "Connector2Length", Real, Connector2Length),
    ZN_FIELD(WheelPointRingDesign, "ConnectorWidth", Int, ConnectorWidth),
    ZN_FIELD(WheelPointRingDesign, "SignFontSize", Real, SignFontSize),
    ZN_FIELD(WheelPointRingDesign, "Connector1Bent", Flag, Connector1Bent),
    ZN_FIELD(WheelPointRingDesign, "Connector2Bent", Flag, Connector2Bent),
    ZN_FIELD(WheelPointRingDesign, "AbbreviatePoints", Flag, AbbreviatePoints),
    ZN_FIELD(WheelPointRingDesign, "AbbreviateSigns", Flag, AbbreviateSigns),
};

// The design holds a single aspect block, so the statement takes no index and its pairs start
// right after the head.
const std::vector<Field<WheelAspectDesign>> kAspectFields = {
    ZN_FIELD(WheelAspectDesign, "InnerCircle", Int, InnerCircle),
    ZN_FIELD(WheelAspectDesign, "OuterCircle", Int, OuterCircle),
    ZN_FIELD(WheelAspectDesign, "Chart1", Int, Chart1),
    ZN_FIELD(WheelAspectDesign, "Chart2", Int, Chart2),
    ZN_FIELD(WheelAspectDesign, "MarkLength1", Real, MarkLength1),
    ZN_FIELD(WheelAspectDesign, "MarkLength2", Real, MarkLength2),
    ZN_FIELD(WheelAspectDesign, "MarkWidth1", Int, MarkWidth1),
    ZN_FIELD(WheelAspectDesign, "MarkWidth2", Int, MarkWidth2),
};

#undef ZN_FIELD

// One value into its field; a reason when it does not fit the kind.
std::string Store(Kind kind, Ref ref, const std::string& word)
{
    // The word is checked before the assignment in each case, so a refused value leaves the field
    // as it was. An empty result means success.
    double v = 0;
    switch (kind) {
    case Kind::Flag:
        // On is stored as -1, the Visual Basic form of True, and off as 0. Readers should test for
        // non-zero rather than for 1.
        if (word != "on" && word != "off")
            return "flag must be on or off: " + word;
        *std::get<std::int16_t*>(ref) = word == "on" ? -1 : 0;
        return {};
    case Kind::Colour: {
        // The length test comes first so that the digits can be read from the second character on
        // without running past the word.
        if (word.size() != 7 || word[0] != '#')
            return "colour must be #RRGGBB: " + word;
        char* end = nullptr;
        // Red and blue change places because the stored colour keeps red in its low byte. For
        // #FF8000 the parsed number is 0xFF8000: red 0xFF moves down to the low byte, green 0x8000
        // stays in the middle and blue 0 moves up, which gives 0x0080FF.
        const long rgb = std::strtol(word.c_str() + 1, &end, 16);
        // The conversion stops at the first character that is not a hex digit, so anything but the
        // end of the word here means a bad digit, as in #12345G.
        if (!end || *end != '\0')
            return "colour must be #RRGGBB: " + word;
        *std::get<std::int32_t*>(ref) =
            static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
        return {};
    }
    case Kind::Int:
        // The value must have no fraction and must fit 16 bits: 2.5 and 32768 are refused, -32768
        // is accepted. Without the range test the narrowing below would change the number
        // silently.
        if (!ParseNumber(word, v) || v != static_cast<double>(static_cast<long>(v)) || v < -32768 ||
            v > 32767)
            return "not a whole number: " + word;
        *std::get<std::int16_t*>(ref) = static_cast<std::int16_t>(v);
        return {};
    case Kind::Real:
        if (!ParseNumber(word, v))
            return "not a number: " + word;
        *std::get<float*>(ref) = static_cast<float>(v);
        return {};
    }
    // Reached only if kind holds a value outside the enumeration, since each case above returns.
    return "unknown field kind";
}

// Applies the field and value pairs from word `first` on to one block. Pairs are stored as they
// are read, so an error in the third pair leaves the first two in the block; that does no harm
// because the whole draft record is dropped on an error. A field named twice keeps its last value.
template <typename B>
std::string StorePairs(const std::vector<Field<B>>& table, B& block,
                       const std::vector<std::string>& words, size_t first)
{
    // The subtraction is unsigned, so `first` must not exceed the word count. Callers ensure this:
    // the head is present, and Indexes has confirmed the index words. "Circle 2 Radius 0.5
    // Visible" leaves three words after the index and is refused.
    if ((words.size() - first) % 2 != 0)
        return "fields and values must come in pairs";
    for (size_t k = first; k < words.size(); k += 2) {
        const Field<B>* field = nullptr;
        for (const Field<B>& f : table)
            if (words[k] == f.name)
                field = &f;
        if (!field)
            return "unknown field " + words[k];
        // The value is words[k + 1], which exists because the number of remaining words is even.
        const std::string why = Store(field->kind, field->get(block), words[k + 1]);
        if (!why.empty())
            return words[k] + ": " + why;
    }
    // A head without pairs also ends here and is accepted as a statement that changes nothing.
    return {};
}

// The index words after the head: count of them, each within 1..high.
std::string Indexes(const std::vector<std::string>& words, int count, const int* high, int* out)
{
    // The head itself takes one word, so two indexes need at least three words. Both `high` and
    // `out` must have room for `count` entries.
    if (static_cast<int>(words.size()) < 1 + count)
        return "missing index";
    for (int k = 0; k < count; ++k) {
        double v = 0;
        const std::string& word = words[static_cast<size_t>(k) + 1];
        // The range is tested before the cast to int, so the cast only sees numbers that fit. 1.5
        // passes the range but fails the last test.
        if (!ParseNumber(word, v) || v < 1 || v > high[k] || v != static_cast<int>(v))
            return "index out of range: " + word;
        out[k] = static_cast<int>(v);
    }
    return {};
}

// Carries out one statement on the draft record and returns an empty string or the reason it was
// refused. The line must hold at least one word, because words[0] is read without a check; the
// caller skips blank lines for this reason.
std::string Statement(const std::string& line, WheelDesignRecord& d)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    const std::string& head = words[0];
    if (head == "Description") {
        // The text is cut from the line itself, not joined from the words, so runs of spaces
        // inside it survive. 11 is the length of "Description".
        const size_t at = line.find("Description") + 11;
        std::string text = line.substr(at);
        text.erase(0, text.find_first_not_of(" \t"));
        if (text.size() > 80)
            return "description longer than 80 characters";
        // The description is kept at a fixed width: 20 characters of text are followed by 60
        // spaces. The length counts bytes, so a letter that takes two bytes in UTF-8 counts twice.
        d.Description = text + std::string(80 - text.size(), ' ');
        return {};
    }
    if (head == "Design")
        return StorePairs(kDesignFields, d, words, 1);
    static const int kCircle[] = {kMaxRings};
    // Upper limits for the index words in their order: the chart first, then the instance, which
    // is 1 or 2.
    static const int kBand[] = {kMaxWheels, 2};
    static const int kChart[] = {kMaxWheels};
    int ix[2] = {0, 0};
    std::string why;
    if (head == "Circle") {
        why = Indexes(words, 1, kCircle, ix);
        if (!why.empty())
            return why;
        const auto k = static_cast<size_t>(ix[0] - 1);
        // The record keeps circles as parallel arrays, so the values of circle k are gathered into
        // one struct first. Starting from the current values lets a second Circle statement for
        // the same circle keep what the first one set.
        CircleFields c{d.CircleRadius[k],    d.CircleVisible[k], d.CirclePenStyle[k],
                       d.CirclePenWidth[k],  d.CircleColour[k],  d.CircleFilled[k],
                       d.CircleFillColour[k]};
        why = StorePairs(kCircleFields, c, words, 2);
        if (!why.empty())
            return why;
        // Copied back only after all pairs were accepted, so a refused Circle statement leaves the
        // record's arrays untouched.
        d.CircleRadius[k] = c.Radius;
        d.CircleVisible[k] = c.Visible;
        d.CirclePenStyle[k] = c.PenStyle;
        d.CirclePenWidth[k] = c.PenWidth;
        d.CircleColour[k] = c.Colour;
        d.CircleFilled[k] = c.Filled;
        d.CircleFillColour[k] = c.FillColour;
        return {};
    }
    if (head == "CuspLines" || head == "CuspTexts" || head == "HouseNumbers" ||
        head == "ZodiacBands") {
        why = Indexes(words, 2, kBand, ix);
        if (!why.empty())
            return why;
        // Band takes the chart and the instance counted from 1, just as the text gives them, and
        // returns the position in the band arrays.
        const size_t b = WheelDesignRecord::Band(ix[0], ix[1]);
        if (head == "CuspLines")
            return StorePairs(kCuspLineFields, d.CuspLines[b], words, 3);
        if (head == "CuspTexts")
            return StorePairs(kCuspTextFields, d.CuspTexts[b], words, 3);
        if (head == "HouseNumbers")
            return StorePairs(kHouseNumberFields, d.HouseNumbers[b], words, 3);
        return StorePairs(kZodiacFields, d.ZodiacBands[b], words, 3);
    }
    if (head == "PlanetRing" || head == "SecondPointRing") {
        why = Indexes(words, 1, kChart, ix);
        if (!why.empty())
            return why;
        // This must stay a reference: with a copy, StorePairs would fill a temporary and the
        // values would be lost.
        WheelPointRingDesign& ring = head == "PlanetRing"
                                         ? d.PlanetRing[static_cast<size_t>(ix[0] - 1)]
                                         : d.SecondPointRing[static_cast<size_t>(ix[0] - 1)];
        return StorePairs(kPointRingFields, ring, words, 2);
    }
    if (head == "AspectLines")
        return StorePairs(kAspectFields, d.AspectLines, words, 1);
    return "unknown statement " + head;
}

} // namespace

// Parses the whole text into a draft record and hands it over only when each line and the finished
// design pass. On failure `design` keeps its old content and `error` tells the reason; on success
// `error` is not touched, so callers should go by the return value.
bool ParseWheelDesignText(const std::string& text, WheelDesignRecord& design, std::string& error)
{
    WheelDesignRecord d;
    d.Version = 2;
    d.Description = std::string(80, ' ');
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, so the number in a message is the line number in
    // the text as written.
    int number = 0;
    while (ReadTextLine(in, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            // '#' also opens a colour value: a comment starts at a '#' that
            // begins a word and is not followed by six hex digits.
            size_t at = hash;
            while (at != std::string::npos) {
                // A '#' inside a word, as in a#b, does not start a comment. This search runs
                // before the head is known, so it applies to Description lines as well.
                const bool wordStart = at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t';
                // In "Colour #FF0000 # red" the first '#' is followed by six hex digits and a
                // space and is passed over, while the second starts the comment. When no other
                // character follows the digits the search returns npos, which is larger than any
                // position and so passes the comparison.
                const bool colour =
                    at + 7 <= line.size() &&
                    line.find_first_not_of("0123456789abcdefABCDEF", at + 1) >= at + 7 &&
                    (at + 7 == line.size() || line[at + 7] == ' ');
                if (wordStart && !colour)
                    break;
                at = line.find('#', at + 1);
            }
            if (at != std::string::npos)
                line.erase(at);
        }
        // Tested after the comment is cut off, so a line holding only a comment is skipped as
        // well.
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        const std::string why = Statement(line, d);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    // The shape is checked on the values as written and before they are brought into range, so a
    // design that lacks a basic value is refused with a message.
    if (!WheelDesignShapeOk(d)) {
        error = "the design needs 0..20 circles, 1..5 charts, a radius and dial degrees above 0";
        return false;
    }
    ValidateWheelDesign(d);
    design = d;
    return true;
}

} // namespace zn
