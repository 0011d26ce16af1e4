// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/text/dynamic_report_lines.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/dynamic/dynamic_data.h"
#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/basic/vb.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/time/julian_day.h"
#include "core/time/zone_text.h"
#include "core/values/zodiac_text.h"
#include "pages/drawing/draw_context.h"
#include "pages/drawing/glyph_map.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"

namespace zn {

namespace {

// Writes one line of the dynamic report, drawn on a window or on paper, or as plain or tabbed
// text. DrawDynamicReport hands an event number to a LineWriter, which walks the columns, prepares
// text, font and colour for a cell and passes the pieces to PrintReportCell to be drawn or
// appended. Drawn pieces follow one another through the context's current position, so moving it
// changes where the next piece lands; a finished line moves it down by one line height.
constexpr std::int32_t kGrey = 0x808080;
// A position of this size or more, in either direction, means there is none to show; 360 itself
// still counts as one.
constexpr double kNoPosition = 360.00001;

// A line drawn on a window rather than on paper.
bool OnWindow(const DynamicLineTarget& target)
{
    return target.Context && target.Context->Traits().Interactive;
}

std::int32_t Rgb(int red, int green, int blue)
{
    return RgbOf(red, green, blue);
}

int Rounded(double value)
{
    return static_cast<int>(std::nearbyint(value));
}

// A glyph code (or codes) as the text that draws it: the line carries UTF-8
// only, so the screen, the printer and the clipboard text all show the
// symbol.
std::string Drawn(const std::string& glyphs)
{
    return TheGlyphMap().ToDrawable(glyphs).toStdString();
}

std::string GlyphText(const std::string& glyph)
{
    return TheGlyphSet ? TheGlyphSet->GlyphToText(glyph) : std::string();
}

std::int32_t SignColour(int sign)
{
    if (sign < 1 || sign > 13)
        throw VbError(VbError::SubscriptOutOfRange);
    return SignColours[static_cast<std::size_t>(sign)];
}

// Two characters of a method's code string for method 1.. (empty beyond it).
std::string MethodCode(const char* codes, int method)
{
    if (method < 1)
        throw std::invalid_argument("method 0");
    const std::string all(codes);
    // Method 3 reads at offset 4, which is "Mp" in the progression codes. That string holds 14
    // codes, so method 15 starts at its end and gives an empty text.
    const auto at = static_cast<std::size_t>(2 * method - 2);
    return at < all.size() ? all.substr(at, 2) : std::string();
}

// The type codes and colour of an event's technique.
struct TypeCodes {
    std::string first, second;
    std::int32_t colour = 0;
};

TypeCodes TypeCodesOf(int trType, const DynamicRequestListEntry& entry, int radixSlot)
{
    const DynamicRequestBlock& request = entry.Request;
    // The prefix, "cp" when both switches are on, goes before transit, progression and direction
    // codes, but not before the class code of the radix chart.
    std::string prefix;
    if (request.Switches[dsConverse])
        prefix += "c";
    if (request.Switches[dsPrecession])
        prefix += "p";
    const int chartClass = ChartSlot(radixSlot).Chart.ChartClass;
    if (chartClass < 1 || chartClass > 18)
        throw VbError(VbError::SubscriptOutOfRange);
    std::string classCode = ChartClassNames[static_cast<std::size_t>(chartClass)].substr(0, 2);
    if (classCode == "Pr")
        classCode = "Pn";
    const std::string transit = prefix + "Tr";
    // This and the next are lambdas so that the method is read just for the event types that use
    // it. MethodCode throws on a method below 1, and a transit to the radix must not fail over a
    // progression or direction method it does not need.
    auto progression = [&] {
        return prefix + MethodCode("SpTpMpUp0506070809101112AHA1", request.ProgressionMethod);
    };
    auto direction = [&] {
        std::string code = prefix + MethodCode("SaAaVaUaPmPfPvPz", request.DirectionMethod);
        // A rate code below 1 adds nothing. Otherwise the multiplier follows the code: direction
        // method 1 with the converse switch and a multiplier of 2 reads "cSax2".
        const int rate =
            static_cast<int>(std::nearbyint(RateCodeOfItemData(request.RateAndModulus)));
        if (rate >= 1)
            code += "x" + CStr(RateMultiplierOfCode(rate));
        return code;
    };
    switch (trType) {
    case detTransitToRadix:
        return {transit, classCode, Rgb(0, 0, 0)};
    case detTransitToTransit:
        return {transit, transit, Rgb(0, 0, 255)};
    case detTransitToProgressed:
        return {transit, progression(), Rgb(0, 255, 255)};
    case detTransitToDirected:
        return {transit, direction(), Rgb(0, 255, 0)};
    case detProgressedToRadix:
        return {progression(), classCode, Rgb(128, 0, 0)};
    case detProgressedToProgressed:
        return {progression(), progression(), Rgb(255, 0, 255)};
    case detDirectedToRadix:
        return {direction(), classCode, Rgb(0, 128, 0)};
    case detTransitEvent:
        return {transit, {}, Rgb(0, 0, 255)};
    case detDynamicEvent:
        return {progression(), {}, Rgb(255, 0, 255)};
    // An unknown type is not an error here: both codes stay empty and the type cells print blank.
    default:
        return {};
    }
}

// The local date, time and zone texts of an event, shared by its cells.
struct LocalTexts {
    std::string date, longTime, shortTime, zone;
};

LocalTexts LocalTextsOf(const DynamicEvent& e, const DynamicReportZoneRecord& reportZone)
{
    LocalTexts t;
    // Looked up for the moment of the event, so two lines of one report can differ in zone.
    const ZoneRecord zone = reportZone.ZoneAt(e.TrJulDay);
    t.zone = ZoneAbbreviationText(zone);
    float day = 0;
    int month = 0, year = 0;
    // Zone hours are subtracted, so they count positive to the west: with 5 hours, an event at
    // 03:00 falls at 22:00 on the day before. Date and time both come from this shifted day, the
    // date from its whole part and the time from its fraction.
    DateOfJulianDay(e.TrJulDay - zone.hours / 24.0, day, month, year);
    t.date = FormatDateText(static_cast<int>(std::floor(day)), month, year);
    if (e.TrTime) {
        int h = 0, m = 0, s = 0;
        DayFractionToHMS(day, h, m, s);
        t.longTime = FormatTimeText(h, m, s, false, true);
        t.shortTime = FormatTimeText(h, m, 0);
    }
    return t;
}

// Writes the cells of one line; the state the cells share along the line.
class LineWriter {
  public:
    LineWriter(DynamicReportClass& report, int lineDevice, const DynamicLineTarget& target,
               const DynamicColumnLayout& columns, std::string& textLine, bool clip)
        : report_(report), kind_(lineDevice), target_(target), columns_(columns),
          textLine_(textLine), clip_(clip)
    {
    }

    void Write(int e, int xOffset);

  private:
    void Piece(const std::string& text)
    {
        PrintReportCell(kind_, target_, colourOn_, glyphFont_, colour_, column_, columns_, text,
                        left_, right_, textLine_, font_, clip_);
    }
    // Writes what a point shows before its last piece and leaves the last
    // piece in text_ (a midpoint: the first point and "/").
    void Point(const DynamicPoint& point);
    void PointInfo(int pointIndex);
    void PointCell(int cellKind, const DynamicEvent& e);
    void HouseCell(int cellKind, const DynamicEvent& e);
    void AspectCell(const DynamicEvent& e);
    void PositionCell(int cellKind, const DynamicEvent& e);

    DynamicReportClass& report_;
    int kind_;
    const DynamicLineTarget& target_;
    const DynamicColumnLayout& columns_;
    std::string& textLine_;
    bool clip_;
    bool glyphMode_ = false;
    bool colourOn_ = false;
    // Not reset between columns. PointCell sets it for a point and clears it for a house number,
    // and HouseCell reads it to tell the two apart. Aspect and position cells change it too, so
    // the order of the columns matters.
    bool glyphFont_ = false;
    bool twoPoints_ = false;
    // The last house met along this line, 0 at the start; HouseCell falls back on it for a second
    // house when glyphFont_ is off.
    int lastHouse_ = 0;
    int column_ = 0;
    int left_ = 0;
    int right_ = 0;
    std::string text_;
    std::string font_;
    std::int32_t colour_ = 0;
};

void LineWriter::PointInfo(int pointIndex)
{
    if (pointIndex < 0 || pointIndex > kMaxPoints)
        throw VbError(VbError::SubscriptOutOfRange);
    std::int32_t colour = 0;
    std::string text;
    std::string font;
    if (TheFontManager) {
        TheFontManager->GetPointInfo(static_cast<std::int16_t>(pointIndex), glyphMode_, colour,
                                     text, font);
    } else {
        text = PointAbbreviations[static_cast<std::size_t>(pointIndex)];
    }
    text_ = glyphMode_ ? Drawn(text) : TrimBlanks(text);
    colour_ = colour;
    font_ = font;
}

void LineWriter::Point(const DynamicPoint& point)
{
    switch (point.PType()) {
    case dpkChartPoint:
        PointInfo(point.P1());
        break;
    case dpkMidpoint:
        PointInfo(point.P1());
        // text_, colour_ and font_ describe a single piece, so the first point has to be written
        // before the second is fetched. The "/" goes out in black without the point's font. The
        // second point stays in text_, so that HouseCell can still add a house to it.
        Piece(text_);
        colour_ = 0;
        font_.clear();
        Piece("/");
        PointInfo(point.P2());
        twoPoints_ = true;
        break;
    default:
        text_ = glyphMode_ ? Drawn(point.SymChars()) : TrimTrailingBlanks(point.Abbr());
        break;
    }
}

void LineWriter::PointCell(int cellKind, const DynamicEvent& e)
{
    glyphFont_ = true;
    // Grey remains for points that are neither a chart point nor a midpoint; for those two
    // PointInfo sets the colour.
    colour_ = kGrey;
    const DynamicPointSet& set = report_.PointSet();
    if (cellKind == dckPoint1 || cellKind == dckPoint1House) {
        const DynamicPoint* point = set.DynP(e.TranPoint);
        if (!point)
            throw VbError(VbError::SubscriptOutOfRange);
        Point(*point);
        return;
    }
    // The event letter tells how to read TrRaPoint: for 'H' it is a house number and for 'S' a
    // sign number, both with an offset added. 'R', 'D' and 'O' leave the cell empty, and other
    // letters look up a point.
    switch (e.TrEventSym) {
    case 'H':
        text_ = CStr(e.TrRaPoint - kHouseIngressOffset);
        colour_ = 0;
        glyphFont_ = false;
        break;
    case 'S': {
        const int sign = e.TrRaPoint - kSignIngressOffset;
        // SignColour throws outside 1 to 13, so the number is checked before it indexes SignNames.
        colour_ = SignColour(sign);
        if (glyphMode_)
            text_ = TheGlyphSet ? Drawn(TheGlyphSet->Sign(static_cast<std::int16_t>(sign)))
                                : std::string();
        else
            text_ = SignNames[static_cast<std::size_t>(sign)].substr(0, 3);
        break;
    }
    case 'R':
    case 'D':
    case 'O':
        text_.clear();
        break;
    default:
        Point(set.GetDynP2(e.TrType, e.TrRaPoint));
        break;
    }
}

void LineWriter::HouseCell(int cellKind, const DynamicEvent& e)
{
    int house = 0;
    // For a second house glyphFont_ decides: when on, the event's own TrRaHouse; when off, the
    // last house met on the line. An 'H' event in a point-with-house column thus reads "Hs (5)" if
    // that last house was 5.
    if (cellKind == dckHouse1 || cellKind == dckPoint1House)
        house = e.TranHouse;
    else
        house = glyphFont_ ? e.TrRaHouse : lastHouse_;
    if (house >= 1)
        lastHouse_ = house;
    if (cellKind == dckHouse1 || cellKind == dckHouse2) {
        text_ = house >= 1 ? CStr(house) : std::string();
        return;
    }
    // A point with its house: without a house the point alone.
    if (house < 1)
        return;
    const std::string houseText = " (" + CStr(house) + ")";
    if (glyphFont_) {
        // The point goes out first in its own font. The house in brackets becomes the last piece,
        // without that font but still in the point's colour.
        Piece(text_);
        font_.clear();
        text_ = houseText;
    } else {
        text_ = "Hs" + houseText;
    }
}

void LineWriter::AspectCell(const DynamicEvent& e)
{
    // Here the aspect number picks the kind of eclipse: 1 the solar glyph, any other value the
    // lunar one.
    if (e.TrEventSym == 'O') {
        const std::string glyph = TheGlyphSet ? (e.TrAspect == 1 ? TheGlyphSet->SolarEclipse()
                                                                 : TheGlyphSet->LunarEclipse())
                                              : std::string();
        text_ = glyphMode_ ? Drawn(glyph) : GlyphText(glyph);
        return;
    }
    // A negative aspect number gives a direction mark in place of an aspect, with "S" before it in
    // glyph mode.
    if (e.TrAspect < 0) {
        glyphFont_ = false;
        const std::string glyph =
            TheGlyphSet ? (e.TranRetro ? TheGlyphSet->Retrograde() : TheGlyphSet->Direct())
                        : std::string();
        text_ = glyphMode_ ? "S" + Drawn(glyph) : GlyphText(glyph);
        if (e.TranRetro)
            colour_ = SignColour(13);
        return;
    }
    glyphFont_ = true;
    AspectRecord record;
    GetAspectRecord(e.TrAspect, record);
    colour_ = record.Colour;
    if (!glyphMode_) {
        text_ = TrimTrailingBlanks(record.Abbreviation);
        return;
    }
    // A set read from a file carries its glyph; the built-in set leaves it
    // to the glyph set.
    std::string glyph = record.Glyph.substr(0, 1);
    // Numbers above kStandardAspectCount are not looked up, so such an aspect prints blank unless
    // its record brings a glyph.
    if (TrimBlanks(glyph).empty() && TheGlyphSet && e.TrAspect <= kStandardAspectCount)
        glyph = TheGlyphSet->Aspect(e.TrAspect);
    text_ = Drawn(glyph);
}

void LineWriter::PositionCell(int cellKind, const DynamicEvent& e)
{
    // Relies on the order of the column kinds: the three kinds of the first position must lie
    // below dckPos2 and the three of the second at or above it.
    const bool second = cellKind >= dckPos2;
    const double value = second ? e.TrRaPos : e.TranPos;
    const bool showSign = second ? e.RadixShowSign : e.TranShowSign;
    const bool retro = second ? e.TrRaRetro : e.TranRetro;
    // Aspects 25 and 26 keep the plus or minus of the value and get neither a zodiac sign nor a
    // direction mark.
    const bool parallel = e.TrAspect == 25 || e.TrAspect == 26;
    const bool valid = std::fabs(value) < kNoPosition;
    glyphFont_ = glyphMode_;

    std::string position;
    if (valid) {
        const double size = std::fabs(value);
        if (parallel) {
            position =
                FormatSignedDMS(value, 0, 2, VbTrue, VbTrue, VbFalse, VbTrue, VbFalse, VbFalse);
        } else {
            // The texts below are made from the absolute value, so for a negative position the
            // colour alone carries the minus.
            if (value < 0)
                colour_ = SignColour(13);
            if (showSign && glyphMode_)
                position =
                    FormatSignedDMS(size, 2, 2, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse);
            else if (showSign)
                position = ZodiacDegMinText(size);
            else
                position =
                    FormatSignedDMS(size, 0, 3, VbTrue, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse);
        }
    }
    std::string mark;
    if (showSign && !parallel && valid) {
        if (retro) {
            mark = glyphMode_ && TheGlyphSet ? Drawn(TheGlyphSet->Retrograde()) : "R";
            colour_ = SignColour(13);
        } else {
            mark = glyphMode_ && TheGlyphSet ? Drawn(TheGlyphSet->Direct()) : "D";
        }
    }
    switch (cellKind) {
    case dckPos1:
    case dckPos2:
        text_ = position;
        break;
    case dckDR1:
    case dckDR2:
        text_ = mark;
        break;
    default:
        text_ = valid ? position + " " + mark : std::string();
        break;
    }
}

void LineWriter::Write(int e, int xOffset)
{
    const DynamicEvent& event = report_.Event(e);
    DrawContext* dc = target_.Context;
    const bool drawn = kind_ == dldDrawn && dc;

    const DynamicSettings& settings = report_.RequestSettings();
    const LocalTexts local = LocalTextsOf(event, settings.DynamicReportZone);
    // Column positions are stored for 96 pixels per inch on a window: at 144 the scale is 1.5 and
    // a column at 100 starts at 150. On paper they are relative to BoxWidth: a printer width of
    // 2400 over a box of 800 gives 3. Text lines keep 1.
    double scale = 1;
    if (drawn && OnWindow(target_))
        scale = dc->Caps().PixelsPerInchX / 96.0;
    else if (drawn && target_.BoxWidth > 0)
        scale = static_cast<double>(target_.PrinterWidth) / target_.BoxWidth;
    glyphMode_ = settings.DynGlyphsOn != 0 && !target_.GlyphsOff;
    colourOn_ = settings.DynColorsOn != 0 &&
                (!drawn || OnWindow(target_) || target_.PrinterColourValue > 2);

    // Requests count from 1. The id, the chart slot and the column count are checked before a cell
    // is written, so a bad one leaves the text line empty.
    const int id = event.TrDynRepSettingsID;
    if (id < 1 || id > settings.RequestCount())
        throw VbError(VbError::SubscriptOutOfRange);
    const DynamicRequestListEntry& entry = settings.RequestList[static_cast<std::size_t>(id)];
    const int radixSlot = ChartSlotOfId(entry.RadixChartId);
    if (radixSlot < 1 || radixSlot > kChartSlots)
        throw VbError(VbError::SubscriptOutOfRange);
    const TypeCodes codes = TypeCodesOf(event.TrType, entry, radixSlot);

    if (columns_.Count < 0 || columns_.Count > kMaxDynamicReportColumns)
        throw VbError(VbError::SubscriptOutOfRange);
    const int y = dc ? dc->CurrentPosition().y() : 0;
    for (int k = 1; k <= columns_.Count; ++k) {
        const DynamicColumnRecord& column = columns_.Columns[static_cast<std::size_t>(k)];
        // Reads one record past the current column, so the layout must hold a record after the
        // last one in use. A Left of 0 there means that no column follows, and the cell then
        // reaches to the edge of the box.
        const float nextLeft = columns_.Columns[static_cast<std::size_t>(k) + 1].Left;
        text_.clear();
        font_.clear();
        colour_ = 0;
        twoPoints_ = false;
        column_ = k;
        left_ = Rounded(scale * column.Left + xOffset);
        // A left-aligned cell prints from the current position, so it must be moved here. The
        // other alignments work out their x from left_ and right_.
        if (column.Alignment == dcaLeft && drawn)
            dc->MoveTo(QPoint(left_, y));
        right_ = nextLeft != 0 ? Rounded(scale * nextLeft + xOffset) : target_.BoxWidth - 1;

        switch (column.Kind) {
        case dckPoint1:
        case dckPoint2:
            PointCell(column.Kind, event);
            break;
        case dckPoint1House:
        case dckPoint2House:
            PointCell(column.Kind, event);
            HouseCell(column.Kind, event);
            break;
        case dckHouse1:
        case dckHouse2:
            HouseCell(column.Kind, event);
            break;
        case dckAspect:
            AspectCell(event);
            break;
        case dckEnterExactLeave:
            text_ = event.TrEventSym == 'O' ? "(X)" : "(" + std::string(1, event.TrEventSym) + ")";
            break;
        case dckType1:
        case dckType2:
        case dckTypes:
            text_ = column.Kind == dckType1   ? codes.first
                    : column.Kind == dckType2 ? codes.second
                    : codes.second.empty()    ? codes.first
                                              : codes.first + "-" + codes.second;
            colour_ = codes.colour;
            break;
        case dckDate:
            text_ = local.date;
            break;
        case dckTimeLong:
            text_ = local.longTime;
            break;
        case dckTimeShort:
            text_ = local.shortTime;
            break;
        case dckZone:
            text_ = local.zone;
            break;
        case dckAge: {
            const CalcChartSlot& radix = ChartSlot(radixSlot);
            // DeltaT, in hours, is taken off so that the birth moment is on the same time scale as
            // the event. An event before birth gives a negative age.
            const double birth = radix.EphemerisJulianDay - radix.DeltaT / 24.0;
            text_ = Format((event.TrJulDay - birth) / kDynamicTropicalYear, "0.000");
            break;
        }
        case dckPos1:
        case dckDR1:
        case dckPos1DR:
        case dckPos2:
        case dckDR2:
        case dckPos2DR:
            PositionCell(column.Kind, event);
            break;
        case dckChart1:
            text_ = CStr(entry.RadixChartId) + " " + entry.RadixChartName;
            break;
        case dckChart2:
            text_ = CStr(entry.PosChartId) + " " + entry.PosChartName;
            break;
        default:
            throw VbError(VbError::SubscriptOutOfRange);
        }
        Piece(text_);
        if ((kind_ == dldText || kind_ == dldTabbedText) && k < columns_.Count)
            textLine_ += kind_ == dldTabbedText ? "\t" : " ";
        if (twoPoints_)
            colour_ = 0;
    }
}

// The height of a report line on the target: the report font's.
FontRequest ReportFont(const DynamicLineTarget& target, const std::string& face)
{
    FontRequest font;
    font.Face = face;
    const int ppi = target.Context ? target.Context->Caps().PixelsPerInchY : 96;
    // 10 points at 96 per inch make 13.33, so 13 units. The lower limit of 1 keeps a tiny size
    // from becoming 0.
    font.Height = std::max(1, Rounded(static_cast<double>(target.FontPoints) * ppi / 72.0));
    if (target.Bold)
        font.Weight = 700;
    return font;
}

// Returns to x 0, one line further down. The step is measured on an "X" with the report font
// selected, so a blank line is as high as a written one.
void EndLine(const DynamicLineTarget& target)
{
    DrawContext* dc = target.Context;
    if (!dc)
        return;
    const std::string face =
        dc->Traits().ScreenFonts ? FontManager::kStdScreenFont : FontManager::kStdTTFont;
    const SelectedFont font(*dc, ReportFont(target, face));
    dc->MoveTo(QPoint(0, dc->CurrentPosition().y() + dc->TextExtent(QStringLiteral("X")).height()));
}

} // namespace

void PrintReportCell(int lineDevice, const DynamicLineTarget& target, bool colourOn, bool glyphFont,
                     std::int32_t colour, int column, const DynamicColumnLayout& columns,
                     const std::string& text, int left, int right, std::string& textLine,
                     const std::string& fontName, bool clip)
{
    if (column < 1 || column > kMaxDynamicReportColumns + 1)
        throw VbError(VbError::SubscriptOutOfRange);
    DrawContext* dc = target.Context;
    if (lineDevice != dldDrawn || !dc) {
        textLine += text;
        return;
    }
    const bool window = OnWindow(target);
    std::string face = fontName;
    if (face.empty() && glyphFont)
        face = FontManager::kStdTTFont;
    else if (face.empty() && !dc->Traits().ScreenFonts)
        face = TheFontManager ? TheFontManager->PrinterFont() : FontManager::kStdTTFont;
    else if (face.empty())
        face = FontManager::kStdScreenFont;
    const SelectedFont font(*dc, ReportFont(target, face));
    DrawColour textColour = dc->State().TextColour;
    if (colourOn)
        textColour = window ? ResolveColour(AdjustDrawColour(colour)) : colour;
    const DrawColour previousColour = dc->SetTextColour(textColour);

    QString shown = QString::fromStdString(text);
    const int y = dc->CurrentPosition().y();
    int x = dc->CurrentPosition().x();
    const int width = dc->TextExtent(shown).width();
    // With left 100, right 200 and a text 40 wide, right alignment starts at 160 and centring at
    // 130. A left-aligned piece starts at the current position, where the piece before it ended.
    switch (columns.Columns[static_cast<std::size_t>(column)].Alignment) {
    case dcaRight:
        x = right - width;
        break;
    case dcaCentred:
        x = static_cast<int>(std::nearbyint((left + right) / 2.0 - width / 2.0));
        break;
    default:
        break;
    }
    if (!window && width > right - left) {
        // The longest start of the text that fits with ".." after it.
        QString cut;
        // Tries shorter and shorter starts, beginning with the full length. If not even ".." fits,
        // cut stays empty and nothing is drawn. A window skips this and clips at the cell's edge
        // when asked to.
        for (qsizetype n = shown.size(); n >= 0; --n) {
            const QString tryText = shown.left(n) + QStringLiteral("..");
            if (dc->TextExtent(tryText).width() <= right - left) {
                cut = tryText;
                break;
            }
        }
        shown = cut;
    }
    // With taUpdateCP, TextOut moves the current position to the end of the text, so the next
    // piece of the cell joins on. The caller's alignment is put back at the end, but the position
    // is left where the text stopped.
    const std::uint32_t align = dc->SetTextAlign(taLeft | taTop | taUpdateCP);
    dc->MoveTo(QPoint(x, y));
    if (!shown.isEmpty()) {
        if (window && clip) {
            // The guard undoes the clip when its scope ends, and the state it puts back must not
            // take the pen back as well. The position is therefore read inside and set again
            // outside, so that the next piece follows this one.
            QPoint after;
            {
                const DrawStateGuard guard(*dc);
                dc->IntersectClip({left, y, right - 1, y + 100});
                dc->TextOut(QPoint(x, y), shown);
                after = dc->CurrentPosition();
            }
            dc->MoveTo(after);
        } else {
            dc->TextOut(QPoint(x, y), shown);
        }
    }
    dc->SetTextAlign(align);
    dc->SetTextColour(previousColour);
}

// A positive number writes that event and ends the line. A negative one writes no cell but still
// moves down a line when drawing, which makes a blank row, and 0 does nothing. textLine is cleared
// in each case, so the caller does not see text from the line before.
void DrawDynamicReport(DynamicReportClass& report, int lineDevice, const DynamicLineTarget& target,
                       int xOffset, int eventNumber, std::string& textLine,
                       const DynamicColumnLayout& columns, bool clip)
{
    textLine.clear();
    const bool drawn = lineDevice == dldDrawn && target.Context;
    if (eventNumber < 0) {
        if (drawn)
            EndLine(target);
        return;
    }
    if (eventNumber == 0)
        return;
    // A window line that starts below the visible height is skipped without moving the position. A
    // ScreenHeight of 0 switches this test off.
    if (drawn && OnWindow(target) && target.ScreenHeight > 0 &&
        target.Context->CurrentPosition().y() > target.ScreenHeight)
        return;
    LineWriter writer(report, lineDevice, target, columns, textLine, clip);
    writer.Write(eventNumber, xOffset);
    if (drawn)
        EndLine(target);
}

} // namespace zn
