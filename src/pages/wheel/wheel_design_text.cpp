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
enum class Kind { Int, Flag, Real, Colour };

template <typename B> struct Field {
    const char* name;
    Kind kind;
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
    std::int16_t Visible = 0, PenStyle = 0, PenWidth = 0;
    std::int32_t Colour = 0;
    std::int16_t Filled = 0;
    std::int32_t FillColour = 0;
};

const std::vector<Field<WheelDesignRecord>> kDesignFields = {
    ZN_FIELD(WheelDesignRecord, "NumCircles", Int, RingCount),
    ZN_FIELD(WheelDesignRecord, "NumCharts", Int, WheelCount),
    ZN_FIELD(WheelDesignRecord, "DesignRadius", Int, DesignRadius),
    ZN_FIELD(WheelDesignRecord, "RotationChart", Int, ReferenceChart),
    ZN_FIELD(WheelDesignRecord, "ThinLines", Flag, HalfScale),
    ZN_FIELD(WheelDesignRecord, "DialDegrees", Real, DialModulus),
    ZN_FIELD(WheelDesignRecord, "FixedRotation", Flag, FixedOrientation),
    ZN_FIELD(WheelDesignRecord, "RotationAngle", Real, FixedLongitude),
    ZN_FIELD(WheelDesignRecord, "SwapRightHalfLabels", Flag, Spare5),
};

const std::vector<Field<CircleFields>> kCircleFields = {
    ZN_FIELD(CircleFields, "Radius", Real, Radius),
    ZN_FIELD(CircleFields, "Visible", Flag, Visible),
    ZN_FIELD(CircleFields, "PenStyle", Int, PenStyle),
    ZN_FIELD(CircleFields, "PenWidth", Int, PenWidth),
    ZN_FIELD(CircleFields, "Colour", Colour, Colour),
    ZN_FIELD(CircleFields, "Filled", Flag, Filled),
    ZN_FIELD(CircleFields, "FillColour", Colour, FillColour),
};

const std::vector<Field<LinePairBlock>> kCuspLineFields = {
    ZN_FIELD(LinePairBlock, "InnerCircle", Int, RingA),
    ZN_FIELD(LinePairBlock, "OuterCircle", Int, RingB),
    ZN_FIELD(LinePairBlock, "PenStyle1", Int, PenStyleA),
    ZN_FIELD(LinePairBlock, "PenStyle2", Int, PenStyleB),
    ZN_FIELD(LinePairBlock, "PenWidth1", Int, PenWidthA),
    ZN_FIELD(LinePairBlock, "PenWidth2", Int, PenWidthB),
    ZN_FIELD(LinePairBlock, "Colour1", Colour, ColourA),
    ZN_FIELD(LinePairBlock, "Colour2", Colour, ColourB),
    ZN_FIELD(LinePairBlock, "ArrowMidheaven", Flag, FlagA),
    ZN_FIELD(LinePairBlock, "ArrowAscendant", Flag, FlagB),
    ZN_FIELD(LinePairBlock, "ArrowAngle", Real, FractionA),
    ZN_FIELD(LinePairBlock, "ArrowLength", Real, FractionB),
};

const std::vector<Field<CuspBand>> kCuspTextFields = {
    ZN_FIELD(CuspBand, "InnerCircle", Int, InnerRing),
    ZN_FIELD(CuspBand, "OuterCircle", Int, OuterRing),
    ZN_FIELD(CuspBand, "TextStyle", Int, Style),
    ZN_FIELD(CuspBand, "InterceptedSigns", Flag, Flag1),
    ZN_FIELD(CuspBand, "TickLength1", Real, Fraction1),
    ZN_FIELD(CuspBand, "TickLength2", Real, Fraction2),
    ZN_FIELD(CuspBand, "SignText", Int, Shift),
    ZN_FIELD(CuspBand, "SignFontSize", Real, Size1),
    ZN_FIELD(CuspBand, "SignBold", Flag, Bold1),
    ZN_FIELD(CuspBand, "SignItalic", Flag, Italic1),
    ZN_FIELD(CuspBand, "ShowDegrees", Flag, Text2On),
    ZN_FIELD(CuspBand, "DegreeFontSize", Real, Size2),
    ZN_FIELD(CuspBand, "DegreeBold", Flag, Bold2),
    ZN_FIELD(CuspBand, "ShowMinutes", Flag, Text3On),
    ZN_FIELD(CuspBand, "MinuteFontSize", Real, Size3),
    ZN_FIELD(CuspBand, "MinuteBold", Flag, Bold3),
};

const std::vector<Field<HouseNumberBand>> kHouseNumberFields = {
    ZN_FIELD(HouseNumberBand, "InnerCircle", Int, InnerRing),
    ZN_FIELD(HouseNumberBand, "OuterCircle", Int, OuterRing),
    ZN_FIELD(HouseNumberBand, "Position", Real, Position),
    ZN_FIELD(HouseNumberBand, "FontSize", Real, FontSize),
    ZN_FIELD(HouseNumberBand, "Bold", Flag, Bold),
};

const std::vector<Field<ZodiacBand>> kZodiacFields = {
    ZN_FIELD(ZodiacBand, "InnerCircle", Int, InnerRing),
    ZN_FIELD(ZodiacBand, "OuterCircle", Int, OuterRing),
    ZN_FIELD(ZodiacBand, "Style", Int, LabelKind),
    ZN_FIELD(ZodiacBand, "Show", Flag, FillDivisions),
    ZN_FIELD(ZodiacBand, "Position1", Real, LabelPosition),
    ZN_FIELD(ZodiacBand, "FontSize", Real, FontSize),
    ZN_FIELD(ZodiacBand, "Flag1", Flag, Bold),
    ZN_FIELD(ZodiacBand, "Flag2", Flag, Italic),
    ZN_FIELD(ZodiacBand, "Scale", Real, LabelWidth),
    ZN_FIELD(ZodiacBand, "Divisions", Int, DivisionWidth),
    ZN_FIELD(ZodiacBand, "TickWidth", Real, LineLength),
    ZN_FIELD(ZodiacBand, "Flag3", Flag, TicksFromInner),
    ZN_FIELD(ZodiacBand, "BandColour", Colour, LineColour),
    ZN_FIELD(ZodiacBand, "Length1", Real, MajorTickLength),
    ZN_FIELD(ZodiacBand, "Length2", Real, MinorTickLength),
    ZN_FIELD(ZodiacBand, "Interval1", Int, MajorTickStep),
    ZN_FIELD(ZodiacBand, "Interval2", Int, MinorTickStep),
    ZN_FIELD(ZodiacBand, "Interval3", Int, SubTicks),
    ZN_FIELD(ZodiacBand, "Length3", Real, SubTickLength),
    ZN_FIELD(ZodiacBand, "ZodiacKind", Int, ZodiacKind),
};

const std::vector<Field<PointRing>> kPointRingFields = {
    ZN_FIELD(PointRing, "InnerCircle", Int, RingA),
    ZN_FIELD(PointRing, "OuterCircle", Int, RingB),
    ZN_FIELD(PointRing, "Position1", Real, Positions[0]),
    ZN_FIELD(PointRing, "Position2", Real, Positions[1]),
    ZN_FIELD(PointRing, "Position3", Real, Positions[2]),
    ZN_FIELD(PointRing, "Position4", Real, Positions[3]),
    ZN_FIELD(PointRing, "Position5", Real, Positions[4]),
    ZN_FIELD(PointRing, "GlyphFontSize", Real, Size1),
    ZN_FIELD(PointRing, "GlyphBold", Flag, Flag1),
    ZN_FIELD(PointRing, "GlyphItalic", Flag, Flag2),
    ZN_FIELD(PointRing, "DegreeFontSize", Real, Size2),
    ZN_FIELD(PointRing, "DegreeBold", Flag, Bold2),
    ZN_FIELD(PointRing, "MinuteFontSize", Real, Size3),
    ZN_FIELD(PointRing, "Connector1Length", Real, Fraction1),
    ZN_FIELD(PointRing, "Connector2Length", Real, Fraction2),
    ZN_FIELD(PointRing, "ConnectorWidth", Int, Style),
    ZN_FIELD(PointRing, "SignFontSize", Real, Size4),
    ZN_FIELD(PointRing, "Connector1Bent", Flag, Flag4),
    ZN_FIELD(PointRing, "Connector2Bent", Flag, Flag5),
    ZN_FIELD(PointRing, "AbbreviatePoints", Flag, Flag6),
    ZN_FIELD(PointRing, "AbbreviateSigns", Flag, Flag7),
};

const std::vector<Field<AspectArea>> kAspectFields = {
    ZN_FIELD(AspectArea, "InnerCircle", Int, RingA),
    ZN_FIELD(AspectArea, "OuterCircle", Int, RingB),
    ZN_FIELD(AspectArea, "Chart1", Int, WheelA),
    ZN_FIELD(AspectArea, "Chart2", Int, WheelB),
    ZN_FIELD(AspectArea, "MarkLength1", Real, ValueA),
    ZN_FIELD(AspectArea, "MarkLength2", Real, ValueB),
    ZN_FIELD(AspectArea, "MarkWidth1", Int, StyleA),
    ZN_FIELD(AspectArea, "MarkWidth2", Int, StyleB),
};

#undef ZN_FIELD

// One value into its field; a reason when it does not fit the kind.
std::string Store(Kind kind, Ref ref, const std::string& word)
{
    double v = 0;
    switch (kind) {
    case Kind::Flag:
        if (word != "on" && word != "off")
            return "flag must be on or off: " + word;
        *std::get<std::int16_t*>(ref) = word == "on" ? -1 : 0;
        return {};
    case Kind::Colour: {
        if (word.size() != 7 || word[0] != '#')
            return "colour must be #RRGGBB: " + word;
        char* end = nullptr;
        const long rgb = std::strtol(word.c_str() + 1, &end, 16);
        if (!end || *end != '\0')
            return "colour must be #RRGGBB: " + word;
        *std::get<std::int32_t*>(ref) =
            static_cast<std::int32_t>(((rgb >> 16) & 0xFF) | (rgb & 0xFF00) | ((rgb & 0xFF) << 16));
        return {};
    }
    case Kind::Int:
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
    return "unknown field kind";
}

template <typename B>
std::string StorePairs(const std::vector<Field<B>>& table, B& block,
                       const std::vector<std::string>& words, size_t first)
{
    if ((words.size() - first) % 2 != 0)
        return "fields and values must come in pairs";
    for (size_t k = first; k < words.size(); k += 2) {
        const Field<B>* field = nullptr;
        for (const Field<B>& f : table)
            if (words[k] == f.name)
                field = &f;
        if (!field)
            return "unknown field " + words[k];
        const std::string why = Store(field->kind, field->get(block), words[k + 1]);
        if (!why.empty())
            return words[k] + ": " + why;
    }
    return {};
}

// The index words after the head: count of them, each within 1..high.
std::string Indexes(const std::vector<std::string>& words, int count, const int* high, int* out)
{
    if (static_cast<int>(words.size()) < 1 + count)
        return "missing index";
    for (int k = 0; k < count; ++k) {
        double v = 0;
        const std::string& word = words[static_cast<size_t>(k) + 1];
        if (!ParseNumber(word, v) || v < 1 || v > high[k] || v != static_cast<int>(v))
            return "index out of range: " + word;
        out[k] = static_cast<int>(v);
    }
    return {};
}

std::string Statement(const std::string& line, WheelDesignRecord& d)
{
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    const std::string& head = words[0];
    if (head == "Description") {
        const size_t at = line.find("Description") + 11;
        std::string text = line.substr(at);
        text.erase(0, text.find_first_not_of(" \t"));
        if (text.size() > 80)
            return "description longer than 80 characters";
        d.DesignText = text + std::string(80 - text.size(), ' ');
        return {};
    }
    if (head == "Design")
        return StorePairs(kDesignFields, d, words, 1);
    static const int kCircle[] = {kMaxRings};
    static const int kBand[] = {kMaxWheels, 2};
    static const int kChart[] = {kMaxWheels};
    int ix[2] = {0, 0};
    std::string why;
    if (head == "Circle") {
        why = Indexes(words, 1, kCircle, ix);
        if (!why.empty())
            return why;
        const auto k = static_cast<size_t>(ix[0] - 1);
        CircleFields c{d.RingRadius[k], d.RingVisible[k], d.RingPenStyle[k],  d.RingPenWidth[k],
                       d.RingColour[k], d.RingFilled[k],  d.RingFillColour[k]};
        why = StorePairs(kCircleFields, c, words, 2);
        if (!why.empty())
            return why;
        d.RingRadius[k] = c.Radius;
        d.RingVisible[k] = c.Visible;
        d.RingPenStyle[k] = c.PenStyle;
        d.RingPenWidth[k] = c.PenWidth;
        d.RingColour[k] = c.Colour;
        d.RingFilled[k] = c.Filled;
        d.RingFillColour[k] = c.FillColour;
        return {};
    }
    if (head == "CuspLines" || head == "CuspTexts" || head == "HouseNumbers" ||
        head == "ZodiacBands") {
        why = Indexes(words, 2, kBand, ix);
        if (!why.empty())
            return why;
        const size_t b = WheelDesignRecord::Band(ix[0], ix[1]);
        if (head == "CuspLines")
            return StorePairs(kCuspLineFields, d.LinePairBlocks[b], words, 3);
        if (head == "CuspTexts")
            return StorePairs(kCuspTextFields, d.CuspBands[b], words, 3);
        if (head == "HouseNumbers")
            return StorePairs(kHouseNumberFields, d.HouseNumberBands[b], words, 3);
        return StorePairs(kZodiacFields, d.ZodiacBands[b], words, 3);
    }
    if (head == "PlanetRing" || head == "SecondPointRing") {
        why = Indexes(words, 1, kChart, ix);
        if (!why.empty())
            return why;
        PointRing& ring = head == "PlanetRing" ? d.PointRingsB[static_cast<size_t>(ix[0] - 1)]
                                               : d.PointRingsA[static_cast<size_t>(ix[0] - 1)];
        return StorePairs(kPointRingFields, ring, words, 2);
    }
    if (head == "AspectLines")
        return StorePairs(kAspectFields, d.Aspects, words, 1);
    return "unknown statement " + head;
}

} // namespace

bool ParseWheelDesignText(const std::string& text, WheelDesignRecord& design, std::string& error)
{
    WheelDesignRecord d;
    d.Version = 2;
    d.DesignText = std::string(80, ' ');
    std::istringstream in(text);
    std::string line;
    int number = 0;
    while (ReadTextLine(in, line)) {
        ++number;
        if (const size_t hash = line.find('#'); hash != std::string::npos) {
            // '#' also opens a colour value: a comment starts at a '#' that
            // begins a word and is not followed by six hex digits.
            size_t at = hash;
            while (at != std::string::npos) {
                const bool wordStart = at == 0 || line[at - 1] == ' ' || line[at - 1] == '\t';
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
        if (line.find_first_not_of(" \t") == std::string::npos)
            continue;
        const std::string why = Statement(line, d);
        if (!why.empty()) {
            error = "line " + std::to_string(number) + ": " + why;
            return false;
        }
    }
    if (!WheelDesignShapeOk(d)) {
        error = "the design needs 0..20 circles, 1..5 charts, a radius and dial degrees above 0";
        return false;
    }
    ValidateWheelDesign(d);
    design = d;
    return true;
}

} // namespace zn
