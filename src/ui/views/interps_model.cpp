// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/interps_model.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>

#include "calc/aspects/aspect_set.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/planet_order.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "core/text/name_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/helper_libs.h"
#include "platform/program_state.h"
#include "reports/interpretations/interp_chart_names.h"
#include "reports/interpretations/interp_file.h"
#include "ui/common/interps_window.h"

namespace zn {

namespace {

// Keeps the state of the interpretations window as plain values: the info types on offer, the rows
// of three item lists, and the title and text shown. The topic itself lives in the shared
// InterpTopic and InterpFiles, from which ActivateInterps picks chart or general mode.
// ChooseItemLists then fills the lists from the topic, ReadItemChoices writes selected rows back
// into it, and ShowInterpTopic fetches the text. The remaining functions handle speech, the
// separate editor program, and the stored font and placement.
constexpr char kDegreeMark[] = "\xC2\xB0";

bool ValidSlot(int slot)
{
    return slot >= 1 && slot <= kChartSlots;
}

// A second chart of 0 means there is none, and the first stands in for it. Comparing the result
// with InterpChart1 therefore tells a real pair from a single chart.
int Chart2()
{
    const InterpTopicItems& t = InterpTopic;
    return t.InterpChart2 == 0 ? t.InterpChart1 : t.InterpChart2;
}

// The 1-based place of a point in the chart's point list; 0 when absent.
int PositionInChart(int slot, int point)
{
    const std::vector<int> points = InterpChartPoints(slot);
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i] == point)
            return static_cast<int>(i) + 1;
    return 0;
}

// In chart mode, where the topic's points stand in the charts' point lists
// now: another info type or file may list them elsewhere.
void LookUpChartPositions(InterpsModel& m)
{
    if (!m.chartMode)
        return;
    InterpTopicItems& t = InterpTopic;
    t.InterpPointPosition = I16(PositionInChart(t.InterpChart1, t.InterpPoint));
    m.pointPosition2 = PositionInChart(Chart2(), t.InterpPoint2);
}

// The n-th (1-based) point of the chart's list, 0 outside it.
int NthChartPoint(int slot, int n)
{
    const std::vector<int> points = InterpChartPoints(slot);
    return n >= 1 && n <= static_cast<int>(points.size()) ? points[static_cast<std::size_t>(n - 1)]
                                                          : 0;
}

std::string DegreeRange(int from, int to)
{
    // The second number is the last whole degree included, so the range closes with 59': 10 and 19
    // give 10°00'-19°59'.
    return std::to_string(from) + kDegreeMark + "00'-" + std::to_string(to) + kDegreeMark + "59'";
}

std::string ChartTitle(int slot)
{
    if (!ValidSlot(slot))
        return {};
    const ChartRecord& chart = ChartSlot(slot).Chart;
    const std::size_t cls = chart.ChartClass;
    // A class number beyond the table gives an empty name instead of a read past its end.
    const std::string className = cls < ChartClassNames.size() ? ChartClassNames[cls] : "";
    return TrimBlanks(className) + " - " + TrimBlanks(StripAtNull(chart.Details.Name));
}

// The kind of selection an info type stands for.
int SelectionKindOfInfoType(int infoType)
{
    // These are the numbers the two mode functions switch on. Several info types share one:
    // degree, decanate and sign all give 2, and a type not named here gives 0.
    switch (infoType) {
    case iiIntroduction:
        return 7;
    case iiDegree:
    case iiDecanate:
    case iiSign:
        return 2;
    case iiHouse:
    case iiQuadrant:
        return 5;
    case iiAspect:
        return 6;
    case iiSignOnCusp:
        return 3;
    case iiChartPoint:
    case iiPointInHouseSign:
    case iiPointRulingHouse:
    case iiDispositor:
        return 1;
    default:
        return 0;
    }
}

void FillPointList(const InterpsModel& m, InterpItemList& list, int listNumber)
{
    list.width = 1600;
    InterpTopicItems& t = InterpTopic;
    // General mode lists the fixed points by number, so a point's row is its number less 1. Chart
    // mode lists the points the chart shows in planet order, so there the row has to come from a
    // looked-up position.
    if (!m.chartMode) {
        for (int p = 1; p <= kFixedPoints; ++p)
            list.items.push_back(TrimBlanks(PointNames[static_cast<std::size_t>(p)]));
        if (t.InterpPoint >= 1 && t.InterpPoint <= kFixedPoints) {
            list.selected = t.InterpPoint - 1;
        } else {
            list.selected = 0;
            // The topic is corrected along with the row, so that the text shown belongs to the
            // selected point.
            t.InterpPoint = 1;
        }
        return;
    }
    for (int p : InterpChartPoints(t.InterpChart1))
        list.items.push_back(TrimBlanks(PointNames[static_cast<std::size_t>(p)]));
    const int count = static_cast<int>(list.items.size());
    // List 1 follows the first point, the others the second. A position without a row, such as 0
    // for a point the chart does not show, falls back to index 1, the second row, when there are
    // at least two.
    const int position = listNumber == 1 ? t.InterpPointPosition : m.pointPosition2;
    if (position >= 1 && position <= count)
        list.selected = position - 1;
    else if (count >= 2)
        list.selected = 1;
    else
        // A one-item list selects its only item (none when empty).
        list.selected = count - 1;
}

// Refills one list for a kind and preselects the row that matches the topic. It can also write to
// the topic: an aspect or ray of 0 has no row, so it becomes 1 there as well.
void FillList(const InterpsModel& m, InterpItemList& list, int kind, int listNumber)
{
    InterpTopicItems& t = InterpTopic;
    list.items.clear();
    list.kind = kind;
    list.width = 1500;
    list.selected = 0;
    // The whole degree within the sign: a longitude of 134.5 leaves 14.5 and gives 14, which
    // selects row 14 of the degrees or row 14 / 10 = 1 of the decanates.
    const int degree = static_cast<int>(std::fmod(t.InterpLongitude, 30.0));
    // Sign and house counted from 0 for the row arithmetic below; an unset 0 falls to the first
    // row rather than to -1.
    const int sign0 = t.InterpSign >= 1 ? t.InterpSign - 1 : 0;
    const int house0 = t.InterpHouse >= 1 ? t.InterpHouse - 1 : 0;
    switch (kind) {
    case iiDegree:
        for (int d = 0; d <= 29; ++d)
            list.items.push_back(DegreeRange(d, d));
        list.selected = degree;
        break;
    case iiDecanate:
        for (int d = 0; d <= 20; d += 10)
            list.items.push_back(DegreeRange(d, d + 9));
        list.selected = degree / 10;
        break;
    case ilSigns:
        for (int s = 1; s <= 12; ++s)
            list.items.push_back(TrimBlanks(SignNames[static_cast<std::size_t>(s)]));
        list.selected = sign0;
        break;
    case iiElement:
        for (int e = 1; e <= 4; ++e)
            list.items.push_back(ElementNames[static_cast<std::size_t>(e)]);
        // Elements recur every four signs and modes every three: sign 7 has sign0 6, which gives
        // element row 2 and mode row 0.
        list.selected = sign0 % 4;
        break;
    case iiMode:
        for (int e = 1; e <= 3; ++e)
            list.items.push_back(ModeNames[static_cast<std::size_t>(e)]);
        list.selected = sign0 % 3;
        break;
    case ilHouses:
        for (int h = 1; h <= 12; ++h)
            list.items.push_back(OrdinalText(h) + " House");
        list.selected = house0;
        break;
    case iiQuadrant:
        for (int q = 1; q <= 4; ++q)
            list.items.push_back(OrdinalText(q) + " Quadrant");
        // Three houses make a quadrant: house 8 has house0 7, and 7 / 3 selects row 2, the third
        // quadrant.
        list.selected = house0 / 3;
        break;
    case iiHemisphere:
        for (int q = 1; q <= 4; ++q)
            list.items.push_back(HemisphereNames[static_cast<std::size_t>(q)]);
        list.selected = house0 / 3;
        break;
    case ilAspects:
        // Only list 1 offers the current aspect set and follows InterpAspect. Elsewhere the names
        // come from the interpretation file data and the selection starts on the first row.
        if (listNumber == 1) {
            list.width = 2000;
            for (int a = 1; a <= CurrentAspectSet.Count; ++a) {
                const AspectRecord& r = CurrentAspectSet.Record(a);
                list.items.push_back(TrimBlanks(r.Name));
            }
            if (t.InterpAspect == 0)
                t.InterpAspect = 1;
            list.selected = t.InterpAspect - 1;
        } else {
            for (int a = 1; a <= InterpFiles.InterpAspectCount; ++a)
                list.items.push_back(InterpFiles.InterpAspectNames[static_cast<std::size_t>(a)]);
        }
        break;
    case iiRay:
        for (int r = 1; r <= 7; ++r)
            list.items.push_back(OrdinalText(r) + " Ray");
        if (t.InterpRay == 0)
            t.InterpRay = 1;
        list.selected = t.InterpRay - 1;
        break;
    case iiLunarPhase:
        for (int p = 1; p <= 8; ++p)
            list.items.push_back(LunarPhaseNames[static_cast<std::size_t>(p)]);
        list.selected = t.InterpLunarPhase - 1;
        break;
    case ilPoints:
        FillPointList(m, list, listNumber);
        break;
    case ilEmphasis:
        list.items = {"Definition", "Weak", "Strong"};
        // The row number is the emphasis itself: 0 for the definition, 1 for weak and 2 for
        // strong. ReadItemChoices stores it unchanged.
        list.selected = t.InterpEmphasis;
        break;
    default:
        break;
    }
    // Here -1 means that no row is selected and may stand. A row past the end falls back to the
    // first, or to -1 in an empty list: an InterpAspect of 9 with five aspects gives row 8, which
    // becomes 0.
    if (list.selected >= static_cast<int>(list.items.size()) || list.selected < -1)
        list.selected = list.items.empty() ? -1 : 0;
}

void TakeLongitude(double longitude)
{
    // The sign is derived in the same step, so it agrees with the longitude after this call.
    InterpTopic.InterpLongitude = longitude;
    InterpTopic.InterpSign = I16(SignOfLongitude(longitude));
}

void TakeChartPoint(int slot, int point)
{
    InterpTopicItems& t = InterpTopic;
    t.InterpPoint = I16(point);
    // Without a point or a valid slot there is no position to read, so house, longitude and sign
    // keep their former values while the point itself is already stored.
    if (point == 0 || !ValidSlot(slot))
        return;
    const CalcChartSlot& chart = ChartSlot(slot);
    const auto p = static_cast<std::size_t>(point);
    t.InterpHouse = chart.PointHouse[p];
    TakeLongitude(chart.Longitude[p]);
}

void SetInfoType(int infoType)
{
    InterpFiles.InterpInfoType = I16(infoType);
}

} // namespace

InterpsModel MakeInterpsModel()
{
    InterpsModel m;
    m.infoEnabled.fill(true);
    // Info types count from 1, so the entry at 0 is switched off.
    m.infoEnabled[0] = false;
    // Only unset or invalid values are replaced. A scheme or info type already in the shared state
    // survives the making of a new model.
    if (InterpTopic.InterpRulerScheme == 0)
        InterpTopic.InterpRulerScheme = 1;
    if (InterpFiles.InterpInfoType < 1 || InterpFiles.InterpInfoType > kInterpInfoTypeCount)
        SetInfoType(iiPointInHouseSign);
    return m;
}

// Copies the current selection into the topic. ActivateInterps is the step that then picks the
// mode and fills in values still at 0.
void TakeInterpSelection()
{
    const InterpSelectionRecord& s = InterpSelection;
    InterpTopicItems& t = InterpTopic;
    // A type out of range leaves the former InterpType in force.
    if (CurrentInterpType >= 1 && CurrentInterpType <= kInterpTypeCount)
        InterpFiles.InterpType = CurrentInterpType;
    t.InterpChart1 = s.slot1;
    t.InterpChart2 = s.slot2;
    t.InterpPoint = s.point1;
    t.InterpPoint2 = s.point2;
    t.InterpHouse = s.house;
    t.InterpSign = s.sign;
    t.InterpLongitude = s.longitude;
    // With 0 the aspect list starts on its first row instead of on an earlier choice.
    t.InterpAspect = 0;
    // The wheel's hit kinds number the same elements as the selection kinds.
    t.InterpSelectionKind = s.kind;
}

std::vector<int> InterpChartPoints(int slot)
{
    std::vector<int> points;
    if (!ValidSlot(slot))
        return points;
    // The order of this loop is the row order of the chart's point lists. PositionInChart and
    // NthChartPoint convert between rows and points through it, so lists filled from one chart
    // must be read with the same one.
    for (int i = 1; i <= kFixedPoints; ++i) {
        const int point = PointInPlanetOrder(i);
        if (point >= 1 && PointShownInSlot(slot, point))
            points.push_back(point);
    }
    return points;
}

void SetInterpsCaption(InterpsModel& m)
{
    const InterpTopicItems& t = InterpTopic;
    if (!m.chartMode) {
        m.caption = "General Interpretations";
        return;
    }
    // Both charts are named only for aspects between two different ones; the other topics carry
    // the title of the first chart alone.
    if (InterpFiles.InterpInfoType == iiAspect && Chart2() != t.InterpChart1) {
        const std::string other = ChartTitle(Chart2());
        switch (InterpFiles.InterpType) {
        case itSynastry:
            m.caption = "Synastry - " + InterpFiles.InterpChartNames[0] + " to " +
                        InterpFiles.InterpChartNames[1];
            break;
        case itTransits:
            m.caption = "Transits to " + other;
            break;
        case itProgressions:
            m.caption = "Progressions to " + other;
            break;
        case itDirections:
            m.caption = "Directions to " + other;
            break;
        default:
            break;
        }
        return;
    }
    m.caption = ChartTitle(t.InterpChart1);
}

// Picks the kinds of up to three lists for the current info type. General mode asks for the parts
// of a topic one by one, such as point, house and sign, while chart mode often needs just a point,
// because the chart supplies the rest. Where nothing is chosen, as for an element in chart mode,
// the count stays 0 and all three lists are hidden.
void ChooseItemLists(InterpsModel& m)
{
    const int info = InterpFiles.InterpInfoType;
    int k1 = 0, k2 = 0, k3 = 0, n = 0;
    auto lists = [&](int a, int b, int c, int count) {
        k1 = a;
        k2 = b;
        k3 = c;
        n = count;
    };
    switch (info) {
    case iiDegree:
    case iiDecanate:
        // In general mode a degree or decanate is only complete with its sign, hence the second
        // list.
        m.chartMode ? lists(ilPoints, 0, 0, 1) : lists(info, ilSigns, 0, 2);
        break;
    case iiSign:
    case iiElement:
    case iiMode:
    case iiHouse:
    case iiQuadrant:
    case iiHemisphere:
    case iiRay:
        if (!m.chartMode)
            lists(info, ilEmphasis, 0, 2);
        break;
    case iiAspect:
        m.chartMode ? lists(ilPoints, ilPoints, 0, 2) : lists(ilAspects, 0, 0, 1);
        break;
    case iiLunarPhase:
        if (!m.chartMode)
            lists(iiLunarPhase, 0, 0, 1);
        break;
    case iiSignOnCusp:
        m.chartMode ? lists(ilHouses, 0, 0, 1) : lists(ilSigns, ilHouses, 0, 2);
        break;
    case iiChartPoint:
    case iiPointRays:
        lists(ilPoints, 0, 0, 1);
        break;
    case iiPointInHouseSign:
        m.chartMode ? lists(ilPoints, 0, 0, 1) : lists(ilPoints, ilHouses, ilSigns, 3);
        break;
    case iiPointRulingHouse:
    case iiDispositor:
        if (!m.chartMode)
            return; // disabled in general mode; the lists stay as they are
        lists(ilPoints, 0, 0, 1);
        break;
    case iiPointAspects:
        m.chartMode ? lists(ilPoints, 0, 0, 1) : lists(ilPoints, ilAspects, ilPoints, 3);
        break;
    case iiMidpoint:
        lists(ilPoints, ilPoints, 0, 2);
        break;
    case iiPointToMidpoint:
    case iiMidpointToPoint:
        lists(ilPoints, ilPoints, ilPoints, 3);
        break;
    default:
        break;
    }
    FillItemLists(m, k1, k2, k3, n);
}

void FillItemLists(InterpsModel& m, int kind1, int kind2, int kind3, int count)
{
    // While this is false, ClickInterpItem records a selection but does not read the lists, so a
    // click arriving during the refill cannot put half-filled lists into the topic.
    m.itemListsReady = false;
    const std::array<int, 3> kinds{kind1, kind2, kind3};
    for (int i = 1; i <= 3; ++i) {
        InterpItemList& list = m.lists[static_cast<std::size_t>(i - 1)];
        if (i > count) {
            // A hidden list keeps its former rows and selection.
            list.visible = false;
            continue;
        }
        FillList(m, list, kinds[static_cast<std::size_t>(i - 1)], i);
        list.visible = true;
    }
    m.itemListsReady = true;
}

// Writes the selected rows into the topic, the reverse of FillList. The rows a, c and f belong to
// lists 1 to 3 and count from 0, with -1 for none; b is a + 1, the number counted from 1. The info
// type decides what a row means, so the lists have to be those ChooseItemLists made for that type.
void ReadItemChoices(InterpsModel& m)
{
    InterpTopicItems& t = InterpTopic;
    const int a = m.lists[0].selected;
    const int c = m.lists[1].selected;
    const int f = m.lists[2].selected;
    int b = a + 1;
    t.InterpPointPosition = I16(b);
    const int info = InterpFiles.InterpInfoType;
    if (m.chartMode) {
        const int chart1 = t.InterpChart1;
        if (!ValidSlot(chart1))
            return;
        switch (info) {
        case iiSignOnCusp:
            t.InterpHouse = I16(b);
            // Without a selected row b is 0, and the test keeps the cusps from being read outside
            // houses 1 to 12.
            if (b >= 1 && b <= 12)
                t.InterpSign =
                    I16(SignOfLongitude(ChartSlot(chart1).Cusps[static_cast<std::size_t>(b)]));
            return;
        case iiMidpoint:
        case iiPointToMidpoint:
        case iiMidpointToPoint:
            // The midpoint lists all show chart 1, so they read chart 1.
            t.InterpPoint = I16(NthChartPoint(chart1, b));
            t.InterpPoint2 = I16(NthChartPoint(chart1, c + 1));
            if (info != iiMidpoint)
                t.InterpPoint3 = I16(NthChartPoint(chart1, f + 1));
            return;
        default:
            break;
        }
        // No selected row falls back to the chart's first point. For a chart without listed points
        // NthChartPoint still gives 0, which TakeChartPoint accepts.
        if (b == 0)
            b = 1;
        TakeChartPoint(chart1, NthChartPoint(chart1, b));
        if (info == iiAspect)
            t.InterpPoint2 = I16(NthChartPoint(Chart2(), (c < 0 ? 0 : c) + 1));
        return;
    }
    switch (info) {
    case iiDegree:
        // The half degree puts the longitude inside the span instead of on its edge. Sign row 4
        // and degree row 14 give 120 + 14 + 0.5 = 134.5, in which FillList finds row 14 again.
        TakeLongitude(30.0 * c + a + 0.5);
        break;
    case iiDecanate:
        // Decanate row 1 in sign row 4 gives 120 + 10 + 0.5 = 130.5; its degree 10 leads back to
        // row 1.
        TakeLongitude(30.0 * c + 10.0 * a + 0.5);
        break;
    case iiSign:
    case iiElement:
    case iiMode:
        // The first four signs run through the elements and the first three through the modes, so
        // one sign can stand for either. Element row 2 gives 60.5, the third sign, and 2 % 4 is
        // row 2 again.
        TakeLongitude(30.0 * a + 0.5);
        t.InterpEmphasis = I16(c);
        break;
    case iiHouse:
        t.InterpHouse = I16(b);
        t.InterpEmphasis = I16(c);
        break;
    case iiQuadrant:
    case iiHemisphere:
        // The first house of the three stands for the group: row 2 gives house 7, and FillList
        // turns that back into 6 / 3 = 2.
        t.InterpHouse = I16(3 * a + 1);
        t.InterpEmphasis = I16(c);
        break;
    case iiAspect:
        t.InterpAspect = I16(b);
        t.InterpEmphasis = 0;
        break;
    case iiRay:
        t.InterpRay = I16(b);
        t.InterpEmphasis = I16(c);
        break;
    case iiLunarPhase:
        t.InterpLunarPhase = I16(b);
        break;
    case iiSignOnCusp:
        t.InterpSign = I16(b);
        t.InterpHouse = I16(c + 1);
        break;
    case iiChartPoint:
    case iiPointRays:
        // General point lists hold the fixed points in number order, so the row counted from 1 is
        // the point number.
        t.InterpPoint = I16(b);
        break;
    case iiPointInHouseSign:
        t.InterpPoint = I16(b);
        t.InterpHouse = I16(c + 1);
        t.InterpSign = I16(f + 1);
        break;
    case iiPointAspects:
        t.InterpPoint = I16(b);
        t.InterpAspect = I16(c + 1);
        t.InterpPoint2 = I16(f + 1);
        break;
    case iiMidpoint:
        t.InterpPoint = I16(b);
        t.InterpPoint2 = I16(c + 1);
        break;
    case iiPointToMidpoint:
    case iiMidpointToPoint:
        t.InterpPoint = I16(b);
        t.InterpPoint2 = I16(c + 1);
        t.InterpPoint3 = I16(f + 1);
        break;
    default:
        break;
    }
}

void ShowInterpTopic(InterpsModel& m)
{
    // Without an open file the window keeps the title and text it had.
    if (!OpenInterpFile())
        return;
    InterpTopicOptions o;
    o.chartMode = m.chartMode;
    o.shown = true;
    o.useTrueObliquity = ProgramSettings.UseTrueObliquity;
    o.extraInterpFolder = FolderPaths[fpInterpretations] + "ExtraInterps/";
    o.extraPointName = m.extraPointName;
    const InterpTopicResult r = InterpTopicForWindow(o);
    m.title = r.title;
    m.text = r.text;
    // Speech follows the new text, so a change of gender or ruler scheme is read aloud too when
    // this setting is on.
    if (ProgramSettings.InterpAutoSpeak)
        SpeakInterpTopic(m);
}

void EnterInterpChartMode(InterpsModel& m)
{
    InterpTopicItems& t = InterpTopic;
    m.chartMode = true;
    // A ruled house and a dispositor are looked up in a chart, so they are offered in this mode
    // only; the two types between points and midpoints are left to general mode.
    m.infoEnabled[iiPointRulingHouse] = m.infoEnabled[iiDispositor] = true;
    m.infoEnabled[iiPointToMidpoint] = m.infoEnabled[iiMidpointToPoint] = false;
    // Only a kind that differs from the last one picks an info type. With the same kind, the type
    // the user has moved to stays. Kinds 4 and 5 are missing here because ActivateInterps sends
    // them to general mode.
    if (t.InterpSelectionKind != m.lastSelectionKind) {
        switch (t.InterpSelectionKind) {
        case 1:
            SetInfoType(iiPointInHouseSign);
            break;
        case 2:
            SetInfoType(iiDegree);
            break;
        case 3:
            SetInfoType(iiSignOnCusp);
            break;
        case 6:
            SetInfoType(iiAspect);
            break;
        case 7:
            SetInfoType(iiIntroduction);
            break;
        default:
            break;
        }
    }
    // A command that asked for no particular topic starts at the beginning.
    if (InterpFiles.InterpInfoType < 1 || InterpFiles.InterpInfoType > kInterpInfoTypeCount)
        SetInfoType(iiIntroduction);
    SetInterpsCaption(m);
    // Remembers whether the chart lists the selected point. It has to be noted now, because
    // ReadItemChoices below replaces the topic's point with one from the list.
    bool found = true;
    if (t.InterpPoint > kMaxPoints) {
        // An extra ring point: its index, after the chart's own points.
        t.InterpPoint = I16(t.InterpPoint - kMaxPoints);
        t.InterpPointPosition =
            I16(static_cast<int>(InterpChartPoints(t.InterpChart1).size()) + t.InterpPoint);
    } else {
        t.InterpPointPosition = I16(PositionInChart(t.InterpChart1, t.InterpPoint));
        found = t.InterpPointPosition != 0;
    }
    // The same point in the same chart has the same position, so the search is skipped.
    m.pointPosition2 = Chart2() == t.InterpChart1 && t.InterpPoint == t.InterpPoint2
                           ? t.InterpPointPosition
                           : PositionInChart(Chart2(), t.InterpPoint2);
    if (ValidSlot(t.InterpChart1)) {
        const CalcChartSlot& chart = ChartSlot(t.InterpChart1);
        // fmod keeps the sign of its first argument, so a smaller Moon longitude gives a negative
        // result. Moon 10 and Sun 100 give -90, which becomes 270, and 270 / 45 + 1 is phase 7.
        double phase = std::fmod(chart.Longitude[ptMoon] - chart.Longitude[ptSun], 360.0);
        if (phase < 0)
            phase += 360.0;
        // A tiny negative difference can round to exactly 360 when 360 is added, which would give
        // a ninth phase; the limit holds it at 8.
        t.InterpLunarPhase = I16(std::min(8, static_cast<int>(phase / 45.0) + 1));
    }
    // Chart mode has no emphasis list, so a weak or strong left over from general mode is put back
    // to the definition.
    t.InterpEmphasis = 0;
    // The order counts from here: the lists take their rows from the positions set above, the
    // topic is read from those rows, and the text is fetched from the topic.
    ChooseItemLists(m);
    ReadItemChoices(m);
    ShowInterpTopic(m);
    // Replaces the text just fetched, which belongs to the fallback row and not to the point that
    // was selected.
    if (!found) {
        m.title = "No interpretation";
        m.text = "Selected symbol information: There is no interpretation available.";
    }
}

void EnterInterpGeneralMode(InterpsModel& m)
{
    InterpTopicItems& t = InterpTopic;
    m.chartMode = false;
    SetInterpsCaption(m);
    m.infoEnabled[iiPointRulingHouse] = m.infoEnabled[iiDispositor] = false;
    m.infoEnabled[iiPointToMidpoint] = m.infoEnabled[iiMidpointToPoint] = true;
    const int info = InterpFiles.InterpInfoType;
    // Reads the flags set just above, so it has to follow them. A type without a place in this
    // mode, such as the dispositor, gives way to the chart point.
    if (info < 1 || info > kInterpInfoTypeCount || !m.infoEnabled[static_cast<std::size_t>(info)])
        SetInfoType(iiChartPoint);
    if (t.InterpSelectionKind != m.lastSelectionKind) {
        switch (t.InterpSelectionKind) {
        case 0:
        case 7:
            SetInfoType(iiIntroduction);
            break;
        case 4:
            SetInfoType(iiDegree);
            break;
        case 5:
            SetInfoType(iiHouse);
            break;
        default:
            break;
        }
    }
    ChooseItemLists(m);
    // The topic is shown without ReadItemChoices. A selected longitude such as 134.2 therefore
    // stays exact until a click on a row replaces it by 134.5.
    ShowInterpTopic(m);
}

void SelectInterpInfoType(InterpsModel& m, int infoType)
{
    if (infoType < 1 || infoType > kInterpInfoTypeCount)
        return;
    InterpTopicItems& t = InterpTopic;
    SetInfoType(infoType);
    SetInterpsCaption(m);
    // ReadItemChoices puts the row of list 1 into InterpPointPosition whatever that list held, a
    // house for instance. The true position has to be found again before a point list uses it.
    LookUpChartPositions(m);
    ChooseItemLists(m);
    ShowInterpTopic(m);
    // The kind is stored on both sides. They match at the next activation, which then does not
    // take this choice for a new selection and keeps the info type.
    m.lastSelectionKind = SelectionKindOfInfoType(infoType);
    t.InterpSelectionKind = I16(m.lastSelectionKind);
}

void ScrollInterpInfoType(InterpsModel& m, int d)
{
    int candidate = InterpFiles.InterpInfoType;
    // One round for each info type at most, so the search ends even when it meets no enabled one.
    for (int step = 0; step < kInterpInfoTypeCount; ++step) {
        // The remainder wraps past the last type and the added 1 brings it back to counting from
        // 1. A disabled type is passed by repeating the same step from there.
        candidate = ((candidate + 2 * d + 20) % kInterpInfoTypeCount) + 1;
        if (m.infoEnabled[static_cast<std::size_t>(candidate)]) {
            SelectInterpInfoType(m, candidate);
            return;
        }
    }
}

void ClickInterpItem(InterpsModel& m, int list, int index)
{
    if (list < 1 || list > 3)
        return;
    InterpItemList& l = m.lists[static_cast<std::size_t>(list - 1)];
    // An index of -1 clears the selection. One outside the rows leaves the selection alone, yet
    // the topic is still read and shown again.
    if (index >= -1 && index < static_cast<int>(l.items.size()))
        l.selected = index;
    if (!m.itemListsReady)
        return;
    ReadItemChoices(m);
    ShowInterpTopic(m);
}

// Brings the window in line with the shared topic. It returns before changing the model if the
// interpretation file cannot be opened.
void ActivateInterps(InterpsModel& m)
{
    InterpTopicItems& t = InterpTopic;
    if (!OpenInterpFile())
        return;
    for (InterpItemList& l : m.lists)
        l.visible = false;
    // From here on a missing second chart is stored as the first slot; InterpReportSecondSlot
    // turns that back into 0.
    if (t.InterpChart2 == 0)
        t.InterpChart2 = t.InterpChart1;
    m.chartModeEnabled = t.InterpChart1 != 0;
    // Kinds 4 and 5 lead to general mode even when a chart is present.
    if (t.InterpChart1 != 0 && t.InterpSelectionKind != 4 && t.InterpSelectionKind != 5) {
        // The names and missing values are prepared the first time and when a slot changes.
        // Returning to the same pair leaves them as they are.
        if (t.InterpChart1 != m.lastChartSlot1 || t.InterpChart2 != m.lastChartSlot2 ||
            !m.chartsPrepared) {
            m.chartsPrepared = true;
            m.lastChartSlot1 = t.InterpChart1;
            m.lastChartSlot2 = t.InterpChart2;
            SetInterpChartNames(t.InterpChart1, t.InterpChart2);
            if (t.InterpPoint == 0)
                t.InterpPoint = 1;
            // A number above kMaxPoints marks an extra ring point, so it is not used as an index
            // into the chart's arrays.
            if (ValidSlot(t.InterpChart1) && t.InterpPoint <= kMaxPoints) {
                const CalcChartSlot& chart = ChartSlot(t.InterpChart1);
                const auto p = static_cast<std::size_t>(t.InterpPoint);
                // In these fields 0 counts as not set. A house or longitude that came with the
                // selection is kept, and only a missing one is taken from the chart.
                if (t.InterpHouse == 0)
                    t.InterpHouse = chart.PointHouse[p];
                if (t.InterpLongitude == 0)
                    t.InterpLongitude = chart.Longitude[p];
            }
            if (t.InterpSign == 0)
                t.InterpSign = I16(SignOfLongitude(t.InterpLongitude));
            if (t.InterpPoint2 == 0)
                t.InterpPoint2 = 1;
        }
        EnterInterpChartMode(m);
    } else {
        EnterInterpGeneralMode(m);
    }
    m.genderVisible = InterpFiles.InterpType == itSynastry;
    if (m.genderVisible)
        for (std::size_t k = 0; k < 2; ++k)
            m.genderCaptions[k] = InterpFiles.InterpChartNames[k] + "'s Gender";
    // Lets the next activation tell a new kind of selection from the one already handled.
    m.lastSelectionKind = t.InterpSelectionKind;
}

void ChooseInterpGender(InterpsModel& m, int chart, int sex)
{
    if (chart < 0 || chart > 1 || sex < 0 || sex > 1)
        return;
    InterpFiles.InterpChartSexes[static_cast<std::size_t>(chart)] = static_cast<std::uint8_t>(sex);
    ShowInterpTopic(m);
}

void ChooseInterpRulerScheme(InterpsModel& m, int scheme)
{
    InterpTopic.InterpRulerScheme = I16(scheme);
    ShowInterpTopic(m);
}

// Returns the list that should hold the focus and says through handledHere whether the key is used
// up. Up and Down are handled only at the ends, where the selection wraps round; between them the
// caller has to move it. Right and Left change the list and count as handled even when there is
// none to go to.
int InterpListArrow(InterpsModel& m, int list, InterpArrow key, bool& handledHere)
{
    handledHere = false;
    if (list < 1 || list > 3)
        return list;
    InterpItemList& l = m.lists[static_cast<std::size_t>(list - 1)];
    const int last = static_cast<int>(l.items.size()) - 1;
    switch (key) {
    case InterpArrow::Up:
        if (l.selected == 0 && last >= 0) {
            handledHere = true;
            ClickInterpItem(m, list, last);
        }
        return list;
    case InterpArrow::Down:
        if (l.selected == last && last >= 0) {
            handledHere = true;
            ClickInterpItem(m, list, 0);
        }
        return list;
    case InterpArrow::Right:
        handledHere = true;
        // Lists are numbered from 1 but stored from 0, so lists[list] is already the next one to
        // the right. The test for 2 comes first and keeps the index within the three.
        return list <= 2 && m.lists[static_cast<std::size_t>(list)].visible ? list + 1 : list;
    case InterpArrow::Left:
        handledHere = true;
        return list >= 2 ? list - 1 : list;
    }
    return list;
}

// True once SpeechInit has succeeded. After a failure it stays false, so the next request tries
// again, and StopInterpSpeech makes no call into speech that was not started.
bool SpeechStarted = false;

bool SpeakInterpTopic(const InterpsModel& m)
{
    if (!SpeechStarted)
        SpeechStarted = SpeechInit() != 0;
    if (!SpeechStarted)
        return false;
    // Line breaks become pauses.
    std::string text = m.title + "; " + m.text;
    // The two-character break comes first, so that it becomes one pause and not two. The
    // replacement holds no line break itself, so searching on from the same place comes to an end.
    for (const char* lineBreak : {"\r\n", "\n", "\r"})
        for (std::size_t at = text.find(lineBreak); at != std::string::npos;
             at = text.find(lineBreak, at))
            text.replace(at, std::strlen(lineBreak), "; ");
    return SpeakText(text) == 0;
}

void StopInterpSpeech()
{
    if (SpeechStarted)
        StopSpeaking();
}

ProcessRequest InterpEditorRequest(const std::string& programFolder, const std::string& interpFile,
                                   int infoType)
{
    // The folder has to end with its separator, as the program name is appended directly.
    return {programFolder + kInterpEditorProgram,
            {interpFile, std::to_string(InterpEditorSectionCode(infoType)), "1", "1", "1"},
            {}};
}

bool StartInterpEditor(const ProcessRequest& request)
{
    std::string error;
    const bool started = CurrentProcessRunner().Start(request, {}, error);
    if (!started) {
        // The command line is put together only for the error message; the runner gets the
        // arguments separately.
        std::string command = request.program;
        for (const std::string& argument : request.arguments)
            command += " " + argument;
        ReportCommandError(command, 53);
    }
    // The file is closed even when the editor did not start. ShowInterpTopic calls OpenInterpFile
    // before it fetches the next text.
    CloseInterpFile();
    return started;
}

ZN_PROGRAM_STATE_RESET(kResetUi + 9, InterpSpeech, [] { SpeechStarted = false; });

int InterpEditorSectionCode(int infoType)
{
    static const std::string table = "01040514080913060711101218151715151910";
    // Each info type has two digits, at 2 * infoType - 2: type 3 reads from place 4, finds "05"
    // and returns 5. A type below 1 makes this a huge unsigned number, but the test on infoType
    // comes first and returns 0.
    const std::size_t at = static_cast<std::size_t>(2 * infoType - 2);
    if (infoType < 1 || at + 2 > table.size())
        return 0;
    return std::stoi(table.substr(at, 2));
}

void StoreInterpsSettings(const std::optional<InterpsPlacement>& placement)
{
    const SettingsWriteBatch batch; // one rewrite of each file for the group
    ProgramSettingsData& s = ProgramSettings;
    // Without a placement the position and size already in the settings are written again
    // unchanged.
    if (placement) {
        s.InterpLeft = placement->Left;
        s.InterpTop = placement->Top;
        s.InterpWidth = placement->Width;
        s.InterpHeight = placement->Height;
    }
    // Drops the fraction, so 1234.9 is written as 1234.
    auto number = [](double v) { return std::to_string(static_cast<long long>(v)); };
    // True is written as -1, the same form InterpAutoSpeak gets below.
    auto flag = [](bool v) { return std::string(v ? "-1" : "0"); };
    WriteIniString(kMainSection, "InterpLeft", number(s.InterpLeft));
    WriteIniString(kMainSection, "InterpTop", number(s.InterpTop));
    WriteIniString(kMainSection, "InterpWidth", number(s.InterpWidth));
    WriteIniString(kMainSection, "InterpHeight", number(s.InterpHeight));
    WriteIniString(kMainSection, "InterpFont", s.InterpFont);
    WriteIniString(kMainSection, "InterpFontCol", std::to_string(s.InterpFontCol));
    // A font size may be a half point (9.5): it is kept as it stands.
    WriteIniString(kMainSection, "InterpFontSize", IniNumberText(s.InterpFontSize));
    WriteIniString(kMainSection, "InterpFontBold", flag(s.InterpFontBold));
    WriteIniString(kMainSection, "InterpFontItalic", flag(s.InterpFontItalic));
    WriteIniValue(kMainSection, "InterpAutoSpeak", s.InterpAutoSpeak ? -1 : 0);
}

void StoreInterpsFont(const std::string& family, float pointSize, bool bold, bool italic)
{
    // Changes the settings in memory only; StoreInterpsSettings writes them to the file.
    ProgramSettings.InterpFont = family;
    ProgramSettings.InterpFontSize = pointSize;
    ProgramSettings.InterpFontBold = bold;
    ProgramSettings.InterpFontItalic = italic;
}

std::vector<std::string> InterpRulershipCaptions()
{
    std::vector<std::string> captions;
    // At least one caption is made even when no rulership system is loaded. The caption at index 0
    // belongs to scheme 1, and a missing or blank abbreviation becomes "&Modern".
    const int schemes = std::max<int>(1, RulershipSystemCount);
    for (int i = 1; i <= schemes; ++i) {
        const std::string name =
            static_cast<std::size_t>(i) < RulershipSystemAbbrevs.size()
                ? TrimBlanks(RulershipSystemAbbrevs[static_cast<std::size_t>(i)])
                : std::string();
        captions.push_back(name.empty() ? std::string("&Modern") : name);
    }
    return captions;
}

void EditInterpFile()
{
    // Has to come first, because the request below copies the path it sets.
    SetInterpFilePath();
    StartInterpEditor(InterpEditorRequest(FolderPaths[fpProgram], InterpFiles.InterpFilePath,
                                          InterpFiles.InterpInfoType));
}

void OpenOtherInterpFile(InterpsModel& m)
{
    InterpFileData& files = InterpFiles;
    CloseInterpFile();
    // Types count from 1 and the stored file names from 0, hence the range test and the type - 1
    // below.
    const int type = files.InterpType;
    if (type >= 1 && type <= static_cast<int>(ProgramSettings.InterpFile.size()))
        OpenFileManagerFor(fkInterpretations,
                           ProgramSettings.InterpFile[static_cast<std::size_t>(type - 1)],
                           static_cast<std::int16_t>(type));
    // If no file is opened, the positions, title and text stay as they were.
    if (!OpenInterpFile(true))
        return;
    LookUpChartPositions(m);
    ShowInterpTopic(m);
}

int InterpReportSecondSlot()
{
    const InterpTopicItems& t = InterpTopic;
    // Equal slots mean a single chart: 3 and 3 give 0, while 3 and 5 give 5.
    return t.InterpChart2 == t.InterpChart1 ? 0 : t.InterpChart2;
}

InterpsPlacement InterpsPlacementOf(const PixelArea& geometry)
{
    // The settings keep twips and the window works in pixels. StoredInterpsGeometry divides by the
    // same factor to come back.
    return InterpsPlacement{static_cast<float>(geometry.left * kTwipsPerPixel),
                            static_cast<float>(geometry.top * kTwipsPerPixel),
                            static_cast<float>(geometry.width * kTwipsPerPixel),
                            static_cast<float>(geometry.height * kTwipsPerPixel)};
}

PixelArea StoredInterpsGeometry()
{
    const ProgramSettingsData& s = ProgramSettings;
    PixelArea stored{static_cast<int>(s.InterpLeft / kTwipsPerPixel),
                     static_cast<int>(s.InterpTop / kTwipsPerPixel), 0, 0};
    // Width and height are taken only when both are above 0. Otherwise they stay 0, and the caller
    // gets a position without a size.
    if (s.InterpWidth > 0 && s.InterpHeight > 0) {
        stored.width = static_cast<int>(s.InterpWidth / kTwipsPerPixel);
        stored.height = static_cast<int>(s.InterpHeight / kTwipsPerPixel);
    }
    return stored;
}

} // namespace zn
