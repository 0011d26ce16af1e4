// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/text/chart_text_blocks.h"

#include <algorithm>
#include <cmath>

#include <QFontMetrics>
#include <QStringList>

#include "calc/aspects/point_selection.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/slot_value_text.h"
#include "core/basic/vb.h"
#include "core/settings/page_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/chart_type_names.h"
#include "core/tables/vocabulary.h"
#include "core/text/text_cleaning.h"
#include "core/time/date_text.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/table_objects.h"
#include "pages/wheel/wheel_canvas.h"

namespace zn {

namespace {

// Turns charts held in calculation slots into lines of text and writes them on a page as blocks:
// chart details, preview corners, compliments, and lists of positions or cusps. For the blocks
// made from charts, one function gathers the lines without drawing and a second writes them. A
// block starts at the origin that ObjectTextOrigin gives for its page object and steps by the
// height of the font just set. The drawing functions share the font manager and the context; when
// they finish they reset the font and leave centred top alignment behind.
constexpr int kSymbolFont = 3;
constexpr int kTextFont = 5;
constexpr int kCombinedClass = 5;
constexpr int kReturnClass = 4;
constexpr int kDavisonType = 15;
constexpr int kCombinedWithoutPlaceType = 2;
// 11.25 / 9 is 1.25, so a base of 8 points gives headings of 10; the comment factor is 0.8.
constexpr double kHeadingFactor = 11.25 / 9;
constexpr double kCommentFactor = 9 / 11.25;

template <typename T> const T& At(const T* table, size_t size, int index)
{
    // An index below 0 or past the table gives this shared empty value, so an unknown code in a
    // chart record prints as an empty name. Being static, it outlives the call and can be returned
    // by reference.
    static const T empty{};
    return index >= 0 && static_cast<size_t>(index) < size ? table[index] : empty;
}

std::string NameOf(const std::string* names, size_t count, int index)
{
    return StripAtNull(At(names, count, index));
}

// Text of a chart as the blocks write it: cut at NUL and trimmed.
std::string Field(const std::string& text)
{
    return StripAtNull(text);
}

// The base size of a block: the object's points, scaled to the device unless
// the device takes sizes as points on paper.
float BaseSize(const DeviceTraits& traits, const PageObject& object)
{
    float size = object.FontSize;
    if (!traits.PointSizedText)
        size = size * CurrentPageDevice.DeviceScale / ScreenFontScale();
    return size;
}

// A chart of class 5 shows a date just when its type is 15. Together with ShowsPlace that makes
// three cases for class 5: type 15 has date and place, type 2 has neither, and the rest have a
// place without a date.
bool ShowsDate(const ChartRecord& r)
{
    return !(r.ChartClass == kCombinedClass && r.ChartType != kDavisonType);
}
bool ShowsPlace(const ChartRecord& r)
{
    return !(r.ChartClass == kCombinedClass && r.ChartType == kCombinedWithoutPlaceType);
}

// A block written line by line from an origin, in the text font.
class BlockWriter {
  public:
    // Reads origin, alignment and direction from the object once. A caller that wants another
    // justification or direction must set it on the object before building the writer.
    BlockWriter(DrawContext& dc, PageObject& object, float baseSize)
        : dc_(dc), bottomUp_(object.TextBottomUp != 0), base_(baseSize)
    {
        std::uint32_t align = 0;
        ObjectTextOrigin(object, x_, y_, align);
        dc_.SetTextAlign(align);
    }
    void Write(const TextBlockLine& line)
    {
        // The font is set for each line, because size, weight and slant differ between lines. The
        // height is read after that, so the step belongs to the line being written.
        if (TheFontManager)
            TheFontManager->SetFont(&dc_, kTextFont, static_cast<float>(base_ * line.sizeFactor),
                                    line.bold, line.italic, 0, 1.0f, "");
        const int height = TheFontManager ? TheFontManager->LastFontHeight() : 0;
        const int h = bottomUp_ ? -height : height;
        // Takes the same step as DrawTextLine with nothing drawn: a height of 22 moves y by 20.
        if (line.advanceOnly) {
            y_ += RoundEven(h / 1.1);
            return;
        }
        DrawTextLine(dc_, x_, y_, h, DrawnText(line.text));
    }
    std::int32_t Y() const { return y_; }
    int LastHeight() const { return TheFontManager ? TheFontManager->LastFontHeight() : 0; }

  private:
    DrawContext& dc_;
    bool bottomUp_;
    float base_;
    std::int32_t x_ = 0, y_ = 0;
};

std::string DateText(const CalcChartSlot& chart, const TextBlockOptions& options)
{
    const ChartDetails& d = chart.Chart.Details;
    return FormatDateByPattern(d.DateTime, d.CalendarStyle, options.captionDateFormat);
}

std::string TimeAndZone(const CalcChartSlot& chart)
{
    const ChartDetails& d = chart.Chart.Details;
    return TimeRecordText(d.DateTime) + "  " + TimeZoneRecordText(d.Zone);
}

std::string Coordinates(int slot)
{
    return ChartLatitudeText(slot) + " " + LongitudeText(ChartSlot(slot).Chart.Details.Longitude);
}

// The heading, type and modifier lines of a chart.
void HeadingLines(int slot, std::vector<TextBlockLine>& lines)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    const std::string second = Field(chart.Chart.BaseDetails.Name);
    const std::string name = Field(chart.Chart.Details.Name);
    if (!second.empty())
        lines.push_back({second, kHeadingFactor, true});
    if (!name.empty() && name != second)
        lines.push_back({name, kHeadingFactor, true});
    lines.push_back({ChartTypeDescription(chart.Chart), 1.0, true});
    const bool converse = IsConverseChart(slot);
    const bool corrected = IsPrecessionCorrected(slot);
    if (converse || corrected)
        lines.push_back(
            {std::string(converse ? "Converse " : "") + (corrected ? "Precession Corrected" : ""),
             1.0, true});
}

std::string CoordinateSystemName(int code)
{
    return NameOf(CoordinateSystemNames.data(), CoordinateSystemNames.size(), code);
}
std::string ZodiacName(int code)
{
    return NameOf(ZodiacNames.data(), ZodiacNames.size(), code);
}
std::string HouseSystemName(int code)
{
    return NameOf(HouseSystemNames.data(), HouseSystemNames.size(), code);
}

} // namespace

TextBlockOptions TextBlockOptionsOf(const PageSettings& s)
{
    TextBlockOptions o;
    o.captionDateFormat = s.CaptionDateFormat;
    o.doCompliments = s.DoCompliments;
    o.compliments = s.Compliments;
    o.defaultCoordinates = s.calc.coords;
    o.defaultZodiac = s.calc.ayanamsa;
    o.defaultTrueNode = s.calc.trueNode;
    o.defaultParallax = s.calc.parallax;
    o.defaultHouseSystem = DefaultHouseSystemFor(s.calc.ayanamsa, s.calc);
    return o;
}

void DrawTextLine(DrawContext& dc, std::int32_t x, std::int32_t& y, std::int32_t lineHeight,
                  const QString& text)
{
    dc.MoveTo(QPoint(x, y));
    dc.TextOut(QPoint(x, y), text);
    // Rounding per line keeps y whole, and the rounded steps add up: height 16 gives 14.55, a step
    // of 15, so two such lines move y by 30, not 29.
    y += RoundEven(lineHeight / 1.1);
}

// Gathers the lines from top to bottom and leaves early by mode: -1 after the heading and type
// lines, 1 after the place. With those two modes ratingAndSource therefore has no effect.
std::vector<TextBlockLine> ChartDetailsLines(int slot, const std::string& caption, int mode,
                                             bool ratingAndSource, const TextBlockOptions& options)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    const ChartRecord& r = chart.Chart;
    std::vector<TextBlockLine> lines;
    if (!caption.empty())
        lines.push_back({caption});
    HeadingLines(slot, lines);
    if (mode == -1)
        return lines;
    if (ShowsDate(r)) {
        std::string date = DateText(chart, options);
        // A return chart shows its plus-minus time after the date. Trailing blanks go first, so a
        // text of blanks counts as none.
        if (r.ChartClass == kReturnClass) {
            std::string span = PlusMinusTimeText(slot);
            while (!span.empty() && span.back() == ' ')
                span.pop_back();
            if (!span.empty())
                date += "  " + span;
        }
        lines.push_back({date});
        lines.push_back({TimeAndZone(chart)});
    }
    if (ShowsPlace(r)) {
        lines.push_back({PlaceWithCountry(r.Details.Place, r.Details.Country)});
        lines.push_back({Coordinates(slot)});
    }
    if (mode == 1)
        return lines;
    const auto setting = [](const std::string& text) {
        return TextBlockLine{text, 1.0, false, true};
    };
    lines.push_back(setting(CoordinateSystemName(r.Coordinates)));
    lines.push_back(setting(ZodiacName(r.Zodiac)));
    lines.push_back(setting(HouseSystemName(r.HouseSystem)));
    lines.push_back(setting(chart.NodeType != 0 ? "True Node" : "Mean Node"));
    if (chart.MoonParallax != 0)
        lines.push_back(setting("Parallax Moon"));
    if (ratingAndSource) {
        const std::string rating = Field(r.Rating);
        const std::string source = Field(r.Source);
        if (!rating.empty())
            lines.push_back({"Rating: " + rating});
        if (!source.empty())
            lines.push_back({source});
    }
    return lines;
}

void DrawChartDetails(DrawContext& dc, int slot, const PageObject& object,
                      const std::string& caption, int mode, bool ratingAndSource,
                      const TextBlockOptions& options)
{
    const std::vector<TextBlockLine> lines =
        ChartDetailsLines(slot, caption, mode, ratingAndSource, options);
    // BlockWriter asks for an object it may change, so it gets a copy and the caller's const
    // object stays as it was.
    auto copy = object.Clone();
    dc.SetTextColour(AdjustDrawColour(kBlack));
    BlockWriter block(dc, *copy, BaseSize(dc.Traits(), object));
    for (const TextBlockLine& line : lines)
        block.Write(line);
    if (TheFontManager)
        TheFontManager->ResetFont();
    dc.SetTextAlign(taCenter | taTop);
}

namespace {

const char* const kWeekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};

// Day of the week of a date, 0 Sunday, by the proleptic calendar the chart
// is dated in (Julian before 15 October 1582 unless the chart says
// Gregorian).
int WeekdayOfDate(const ChartDetails& d)
{
    const int y = d.DateTime.year, m = d.DateTime.month, day = d.DateTime.day;
    // Style 1 forces Gregorian, style 0 goes by the date, and any other style is Julian. Under
    // style 0 the dates from 5 to 14 October 1582, which the reform skipped, are taken as Julian.
    const bool gregorian =
        d.CalendarStyle == 1 ||
        (d.CalendarStyle == 0 && (y > 1582 || (y == 1582 && (m > 10 || (m == 10 && day >= 15)))));
    // The year is counted from March, which puts the leap day at its end: January and February get
    // a = 1 and become months 10 and 11 of the year before. Example: 1 January 2000 gives a 1, yy
    // 6799 and mm 10, and with the Gregorian terms the Julian day number 2451545.
    const int a = (14 - m) / 12;
    const long yy = y + 4800L - a;
    const int mm = m + 12 * a - 3;
    long jdn = day + (153 * mm + 2) / 5 + 365 * yy + yy / 4;
    jdn += gregorian ? -yy / 100 + yy / 400 - 32045 : -32083;
    // Adding one makes Sunday 0: 2451546 leaves a remainder of 6, a Saturday. The second modulo
    // lifts a negative remainder into 0 to 6, so the index into kWeekdays stays in range.
    return static_cast<int>(((jdn + 1) % 7 + 7) % 7);
}

void PreviewChartBlock(int slot, int& counter, std::vector<TextBlockLine>& lines)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    const ChartRecord& r = chart.Chart;
    const size_t before = lines.size();
    HeadingLines(slot, lines);
    counter += static_cast<int>(lines.size() - before);
    if (ShowsDate(r)) {
        const ChartDetails& d = r.Details;
        const std::string date = DateRecordText(d.DateTime, d.CalendarStyle);
        // counter runs on from block to block. A single chart with one name and no modifiers
        // arrives here at 2 and gets the weekday; a second name makes it 3 and the time joins the
        // date instead. With two charts, "Inner Wheel" adds one, and the outer chart is well past
        // 3 by then. Both layouts take two lines.
        if (counter < 3) {
            lines.push_back({date + ", " + kWeekdays[WeekdayOfDate(d)]});
            lines.push_back({TimeAndZone(chart)});
        } else {
            lines.push_back({date + ", " + TimeRecordText(d.DateTime)});
            lines.push_back({TimeZoneRecordText(d.Zone)});
        }
        counter += 2;
    }
    if (ShowsPlace(r)) {
        const std::string place = PlaceWithCountry(r.Details.Place, r.Details.Country);
        // Up to 16 characters the text stays on one line; from 17 on, place and country get their
        // own lines, cut to 16. The outer StripAtNull trims a blank left at the cut.
        if (place.size() <= 16) {
            lines.push_back({place});
            ++counter;
        } else {
            lines.push_back({StripAtNull(StripAtNull(r.Details.Place).substr(0, 16))});
            lines.push_back({StripAtNull(StripAtNull(r.Details.Country).substr(0, 16))});
            counter += 2;
        }
        lines.push_back({ChartLatitudeText(slot)});
        lines.push_back({LongitudeText(r.Details.Longitude)});
        counter += 2;
    }
}

void PreviewSettingsBlock(int slot, const TextBlockOptions& options, int& counter,
                          std::vector<TextBlockLine>& lines)
{
    const CalcChartSlot& chart = ChartSlot(slot);
    const ChartRecord& r = chart.Chart;
    const auto setting = [&](const std::string& text, bool isDefault) {
        TextBlockLine line{text + " ", 1.0, false, true};
        line.dim = isDefault;
        lines.push_back(line);
        ++counter;
    };
    setting(CoordinateSystemName(r.Coordinates), r.Coordinates == options.defaultCoordinates);
    setting(ZodiacName(r.Zodiac), r.Zodiac == options.defaultZodiac);
    setting(HouseSystemName(r.HouseSystem), r.HouseSystem == options.defaultHouseSystem);
    const bool trueNode = chart.NodeType != 0;
    setting(trueNode ? "True Node" : "Mean Node", trueNode == options.defaultTrueNode);
    if (chart.MoonParallax != 0) {
        // This line is written just when parallax is on, so it equals the default exactly when the
        // default is on too.
        setting("Parallax Moon", options.defaultParallax);
    } else {
        // Holds the row of "Parallax Moon" open in the same size and slant, so the comment box
        // below the block does not move when parallax is off.
        TextBlockLine gap{"", 1.0, false, true};
        gap.advanceOnly = true;
        lines.push_back(gap);
    }
}

} // namespace

// One chart puts its data top left, its settings top right, its source and rating bottom left.
// With two, the inner chart's settings take the bottom left and the outer chart's data the top
// right; the outer chart's settings are not listed. The build order matters, because counter
// passes through the blocks.
PreviewCorners PreviewChartLines(int chart1, int chart2, int numCharts, int mode,
                                 const TextBlockOptions& options)
{
    PreviewCorners corners;
    int counter = 0;
    const bool two = numCharts >= 2;
    if (two) {
        corners.topLeft.push_back({"Inner Wheel"});
        ++counter;
    }
    PreviewChartBlock(chart1, counter, corners.topLeft);
    if (two) {
        PreviewSettingsBlock(chart1, options, counter, corners.bottomLeft);
        corners.topRight.push_back({"Outer Wheel"});
        ++counter;
        PreviewChartBlock(chart2, counter, corners.topRight);
    } else {
        const ChartRecord& r = ChartSlot(chart1).Chart;
        const std::string source = Field(r.Source);
        const std::string rating = Field(r.Rating);
        // This corner is drawn bottom-up, so the source, added first, stands below the rating.
        if (!source.empty())
            corners.bottomLeft.push_back({source});
        if (!rating.empty())
            corners.bottomLeft.push_back({"Rating: " + rating});
        PreviewSettingsBlock(chart1, options, counter, corners.topRight);
    }
    if (mode == 2) {
        corners.comment = ChartSlotComment(chart1);
        // The dimming matters for the placeholder alone: "No comments" is dim for one chart and
        // plain for two, while a real comment takes the normal text colour.
        corners.commentDim = !two;
        if (corners.comment.empty()) {
            corners.comment = "No comments";
        } else {
            corners.commentDim = false;
        }
    }
    return corners;
}

void DrawPreviewChartData(DrawContext& dc, int chart1, int chart2, const PageObject& object,
                          int mode, const TextBlockOptions& options)
{
    const PreviewCorners corners =
        PreviewChartLines(chart1, chart2, object.NumCharts, mode, options);
    const DrawColour text = AdjustDrawColour(kBlack);
    // Dim text should lie nearer the background than normal text: if black comes out dark (largest
    // component 128 or less) the light grey is used, otherwise the darker one.
    const DrawColour dim =
        MaxColourComponent(text) < 129 ? AdjustDrawColour(0xC0C0C0) : AdjustDrawColour(0x808080);
    const float base = object.FontSize;
    auto copy = object.Clone();
    // One copy serves the three corners. Justification and direction go onto it before the writer
    // is built, as the writer reads them then. The y returned is where the next line would go; the
    // comment box hangs from that of the top right corner.
    auto writeBlock = [&](const std::vector<TextBlockLine>& lines, int justify, bool bottomUp) {
        copy->TextJustify = static_cast<std::int16_t>(justify);
        copy->TextBottomUp = bottomUp ? 1 : 0;
        BlockWriter block(dc, *copy, base);
        for (const TextBlockLine& line : lines) {
            dc.SetTextColour(line.dim ? dim : text);
            block.Write(line);
        }
        return block.Y();
    };
    dc.SetTextColour(text);
    writeBlock(corners.topLeft, 0, false);
    writeBlock(corners.bottomLeft, 0, true);
    std::int32_t y = writeBlock(corners.topRight, 1, false);
    if (mode != 0)
        y += 5;
    if (mode == 2 && TheFontManager) {
        TheFontManager->SetFont(&dc, kTextFont, static_cast<float>(base * kCommentFactor), false,
                                false, 0, 1.0f, "");
        const double h = TheFontManager->LastFontHeight();
        const PageDevice& d = CurrentPageDevice;
        // The box is measured on the device width less 2 percent at both sides. Width 500 gives m
        // 10 and inner 480; with Left 0, origin 0.1 and length 0.5, left is 58 and right is 240 +
        // 10 + 58 = 308.
        const int m = RoundEven(0.02 * d.Width);
        const auto inner = static_cast<float>(d.Width - 2 * m);
        const int left = RoundEven(inner * object.Origin(1) + static_cast<float>(d.Left + m));
        // Leaves four line steps and 3 units under the corner block and three steps at the foot:
        // with h 11, y 100 and a height of 400, the box runs from 143 to 370.
        const int top = RoundEven(y + 4 * h / 1.1) + 3;
        const int right = RoundEven(inner * object.Length(1) + static_cast<float>(m + left));
        const int bottom = RoundEven(d.Height - 3 * h / 1.1);
        const DrawColour colour = corners.commentDim ? dim : text;
        dc.SetTextColour(colour);
        dc.SetTextAlign(taLeft | taTop);
        // Word-wrapped into the box; what does not fit ends in an ellipsis.
        const QFont font = ContextFont(dc.Font());
        const QFontMetrics metrics(font);
        const QStringList words = DrawnText(corners.comment).split(' ', Qt::SkipEmptyParts);
        QString line;
        int lineY = top;
        const int lineHeight = std::max(1, metrics.height());
        for (int k = 0; k < words.size(); ++k) {
            const QString tryLine = line.isEmpty() ? words[k] : line + ' ' + words[k];
            // An empty line accepts its first word however wide it is, so an overlong word does
            // not write a blank line before itself.
            if (metrics.horizontalAdvance(tryLine) <= right - left || line.isEmpty()) {
                line = tryLine;
                continue;
            }
            // Asks whether another line would still fit below this one. With bottom 100 and lines
            // of 10, a line at 80 is written as it is and the next goes to 90; there 90 + 20
            // passes 100, so that line takes in the remaining words and ends in an ellipsis.
            if (lineY + 2 * lineHeight > bottom) {
                dc.TextOut(QPoint(left, lineY),
                           metrics.elidedText(line + " " + words.mid(k).join(' '), Qt::ElideRight,
                                              right - left));
                // Emptied so that the write after the loop does not repeat these words.
                line.clear();
                lineY = bottom;
                break;
            }
            dc.TextOut(QPoint(left, lineY), line);
            lineY += lineHeight;
            line = words[k];
        }
        if (!line.isEmpty() && lineY + lineHeight <= bottom + lineHeight)
            dc.TextOut(QPoint(left, lineY), metrics.elidedText(line, Qt::ElideRight, right - left));
        // The frame only: a filled box would cover the comment just written.
        const SelectedPen pen(dc, SolidPen(colour, 1));
        const SelectedBrush hollow(dc, HollowBrush());
        dc.Rectangle({left - 2, top - 1, right, bottom + 1});
    }
    if (TheFontManager)
        TheFontManager->ResetFont();
    dc.SetTextColour(text);
    dc.SetTextAlign(taCenter | taTop);
}

void DrawComplimentsBlock(DrawContext& dc, const PageObject& object,
                          const TextBlockOptions& options)
{
    if (!options.doCompliments)
        return;
    auto copy = object.Clone();
    dc.SetTextColour(AdjustDrawColour(kBlack));
    BlockWriter block(dc, *copy, BaseSize(dc.Traits(), object));
    for (const std::string& text : options.compliments) {
        const std::string line = StripAtNull(text);
        // An empty text is skipped without a step, so the lines after it close up.
        if (!line.empty())
            block.Write({line});
    }
    if (TheFontManager)
        TheFontManager->ResetFont();
    dc.SetTextAlign(taCenter | taTop);
}

namespace {

// A zodiac position as the positions list writes it: two-digit degrees in
// the sign, the degree mark, the sign's glyph, two-digit minutes, the minute
// mark; rounded to whole minutes.
QString PositionText(double longitude)
{
    // Rounding comes before the split so that a carry reaches degrees and sign: 29.995 is 1799.7,
    // becomes 1800 and reads 00 00 in sign 2, not 60 minutes. 45.5 is 2730: sign 2, 15 degrees, 30
    // minutes.
    long minutes = std::lround(RoundHalfEven(longitude * 60));
    // Wraps into 0 to 21599, one circle in minutes: 21600 becomes 0, and -30 becomes 21570, which
    // is 29 degrees 30 in sign 12.
    minutes = ((minutes % 21600) + 21600) % 21600;
    const int sign = static_cast<int>(minutes / 1800) + 1;
    const int degrees = static_cast<int>((minutes % 1800) / 60);
    const int mins = static_cast<int>(minutes % 60);
    auto two = [](int v) { return QString("%1").arg(v, 2, 10, QChar('0')); };
    const GlyphSet* glyphs = TheGlyphSet.get();
    return two(degrees) + DrawnGlyphs(glyphs ? glyphs->Degree() : "\xB0") +
           DrawnGlyphs(glyphs ? glyphs->Sign(static_cast<std::int16_t>(sign)) : "") + two(mins) +
           DrawnGlyphs(glyphs ? glyphs->Minute() : "'");
}

} // namespace

float PositionsListFontSize(int selected)
{
    return selected <= 16 ? 9.0f : selected <= 20 ? 8.25f : 7.0f;
}

std::vector<QString> PositionsListLines(int slot, int objectType)
{
    std::vector<QString> lines;
    const CalcChartSlot& chart = ChartSlot(slot);
    if (objectType == potPositionsList) {
        const int column = SelectionColumnOf(chart);
        // Points count from 1 and index the chart's arrays directly, so the loop is held to
        // kMaxPoints even if PointCount is higher.
        const int inUse = std::min<int>(PointCount, kMaxPoints);
        for (int p = 1; p <= inUse; ++p) {
            if (!DisplayedPoints.Selected(p, column))
                continue;
            QString line =
                " " +
                DrawnGlyphs(TheGlyphSet ? TheGlyphSet->Point(static_cast<std::int16_t>(p)) : "") +
                " " + PositionText(chart.Longitude[static_cast<size_t>(p)]);
            if (chart.Retrograde[static_cast<size_t>(p)] != 0 && TheGlyphSet)
                line += DrawnGlyphs(TheGlyphSet->Retrograde());
            lines.push_back(line);
        }
    } else if (objectType == potHouseCusps) {
        for (int c = 1; c <= 12; ++c)
            lines.push_back(" " + QString::number(c) + " " +
                            PositionText(chart.Cusps[static_cast<size_t>(c)]));
    }
    return lines;
}

void DrawPositionsList(DrawContext& dc, int slot, const PageObject& object, int objectType)
{
    if (objectType != potPositionsList && objectType != potHouseCusps)
        return;
    const std::vector<QString> lines = PositionsListLines(slot, objectType);
    auto copy = object.Clone();
    std::int32_t x = 0, y = 0;
    std::uint32_t align = 0;
    ObjectTextOrigin(*copy, x, y, align);
    dc.SetTextAlign(align);
    dc.SetTextColour(AdjustDrawColour(kBlack));
    const int column = SelectionColumnOf(ChartSlot(slot));
    // The size follows the number of selected points in the chart's column, for a list of house
    // cusps as well.
    if (TheFontManager)
        TheFontManager->SetFont(
            &dc, kSymbolFont,
            PositionsListFontSize(DisplayedPoints.count[static_cast<size_t>(column)]), false, false,
            0, 1.0f, "");
    const int height = TheFontManager ? TheFontManager->LastFontHeight() : 0;
    const int h = object.TextBottomUp != 0 ? -height : height;
    for (const QString& line : lines) {
        dc.MoveTo(QPoint(x, y));
        dc.TextOut(QPoint(x, y), line);
        // Steps by the full font height, without the division by 1.1 that DrawTextLine makes.
        y += h;
    }
    if (TheFontManager)
        TheFontManager->ResetFont();
    dc.SetTextAlign(taCenter | taTop);
}

} // namespace zn
