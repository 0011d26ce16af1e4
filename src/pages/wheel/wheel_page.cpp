// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/wheel_page.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include "calc/aspects/point_selection.h"
#include "calc/chart/angles.h"
#include "calc/chart/coordinates.h"
#include "calc/chart/point_lists.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_text.h"
#include "calc/search/stationary_points.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/settings/page_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/sorting.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/wheel/aspect_lines.h"
#include "pages/wheel/dial_pointer.h"
#include "pages/wheel/display_options.h"
#include "pages/wheel/extra_ring.h"
#include "pages/wheel/frame_layer.h"
#include "pages/wheel/house_band.h"
#include "pages/wheel/wheel_frame.h"
#include "pages/wheel/wheel_rings.h"

namespace zn {

// Draws one chart wheel or dial of a page onto a device context and returns where it lies.
// WheelDrawOptionsOf turns the page settings into options and callbacks; DrawWheelPage then checks
// the chart numbers, draws the frame, goes ring by ring through houses, planets and extra points,
// and ends with aspect lines or the dial pointer. Each ring is drawn from a copy of its chart,
// turned when charts are superimposed, and the display lists are written back to the chart list
// afterwards. The turn of the chart in hand is kept in this global, which DrawExtraRing reads, so
// it must be set before a ring's painters run. CurrentPageDevice, DisplayedPoints and the aspect
// point tables are shared state too.
double SuperimpositionAngle = 0;

namespace {

// The spacing, in degrees, kept between neighbouring glyphs of a ring.
constexpr double kGlyphSpacing = 6.0;
// The Julian day of 1979 December 31 at 6h: the constellation band's epoch.
constexpr double kConstellationEpoch = 2443874.75;

// Puts the page device's scales, flood-fill switch and house display back
// when the wheel is done, also when drawing throws.
class PageDeviceGuard {
  public:
    PageDeviceGuard() : saved_(CurrentPageDevice) {}
    ~PageDeviceGuard()
    {
        CurrentPageDevice.DeviceFontScale = saved_.DeviceFontScale;
        CurrentPageDevice.PenScale = saved_.PenScale;
        CurrentPageDevice.DeviceFloodFill = saved_.DeviceFloodFill;
    }
    // Lets DrawWheelPage put the flood-fill switch back as soon as the frame is drawn, while the
    // scales stay changed until the guard ends.
    bool SavedFloodFill() const { return saved_.DeviceFloodFill; }
    PageDeviceGuard(const PageDeviceGuard&) = delete;
    PageDeviceGuard& operator=(const PageDeviceGuard&) = delete;

  private:
    PageDevice saved_;
};

} // namespace

CalcChartSlot TurnedChartCopy(const CalcChartSlot& slot, double angle)
{
    CalcChartSlot copy = slot;
    // A negative longitude or cusp marks a value that was not calculated. It is left alone,
    // because adding the angle could turn it into a position that looks valid. Calculated values
    // wrap: 350 turned by 30 becomes 20.
    for (int p = 1; p <= kMaxPoints; ++p)
        if (copy.Longitude[static_cast<size_t>(p)] >= 0)
            copy.Longitude[static_cast<size_t>(p)] =
                ModReal(copy.Longitude[static_cast<size_t>(p)] + angle, 360);
    for (int c = 1; c <= 12; ++c)
        if (copy.Cusps[static_cast<size_t>(c)] >= 0)
            copy.Cusps[static_cast<size_t>(c)] =
                ModReal(copy.Cusps[static_cast<size_t>(c)] + angle, 360);
    return copy;
}

namespace {

// The turn of a chart against the reference, reduced to 0..360 (a negative
// angle from the settings turns the other way round, it is not skipped).
double TurnOf(const CalcChartSlot& chart, const CalcChartSlot& reference,
              const WheelDrawOptions& options)
{
    return ModReal(ChartRotationAngle(chart, reference, options.superimposition), 360);
}

// The displayed points, their angles and houses worked out on a drawn
// (possibly turned) copy go back to the chart list, where the windows look
// for the point under the mouse; its positions stay as they were.
void KeepDisplayLists(const CalcChartSlot& drawn, CalcChartSlot& slot)
{
    slot.DisplayedPointCount = drawn.DisplayedPointCount;
    slot.DisplayedPoints = drawn.DisplayedPoints;
    slot.DisplayAngle = drawn.DisplayAngle;
    slot.PointHouse = drawn.PointHouse;
    slot.DrawingValues = drawn.DrawingValues;
    slot.HouseSlot = drawn.HouseSlot;
}

// The extra ring of chart ring u: the points with a position, in the houses
// of the house chart, spread like the planets (on a dial by the dial's
// spreading) and drawn with the ring's own settings.
void DrawExtraRing(const WheelCanvas& w, const WheelDesignRecord& d, int u,
                   const CalcChartSlot& houseChart,
                   const std::vector<std::pair<RingPointLook, PointRecord>>& points, bool wheel,
                   const PointRingOptions& options)
{
    std::vector<RingPointLook> looks;
    std::vector<PointRingEntry> entries;
    // The spreading functions count from 1, so these lists start with an unused element 0, while
    // looks and entries count from 0. Entry e therefore has its longitude and angle at e + 1.
    std::vector<double> longitudes(1, 0), angles(1, 0);
    std::vector<std::int16_t> order(1, 0), houses(1, 0);
    for (const auto& [look, position] : points) {
        // Points without a position are dropped before anything is numbered, so looks, entries and
        // lists stay in step. Of three points with longitudes 10, -1 and 40, two entries remain
        // and order becomes {0, 1, 2}.
        if (position.longitude < 0 || entries.size() >= kMaxPoints)
            continue;
        looks.push_back(look);
        PointRingEntry e;
        e.look = static_cast<int>(looks.size()) - 1;
        e.longitude = position.longitude;
        e.retrograde = position.longitudeSpeed < 0;
        e.house = HouseOfLongitude(e.longitude, houseChart.Cusps);
        entries.push_back(e);
        longitudes.push_back(e.longitude);
        angles.push_back(e.longitude);
        houses.push_back(static_cast<std::int16_t>(e.house));
        order.push_back(static_cast<std::int16_t>(entries.size()));
    }
    const int n = static_cast<int>(entries.size());
    if (n == 0)
        return;
    std::array<float, 13> displacement{};
    // Six degrees is the least spacing; the ring's labels can only ask for more.
    const double spacing = std::max(kGlyphSpacing, PointRingLabelSpacing(w, d, u, false));
    if (wheel) {
        // ExpandHousesForDisplay is given an order list already sorted by longitude. The dial
        // branch needs no such step, since SpreadDialPositions sorts the list itself.
        SortIndexByDoubles(longitudes, order, static_cast<std::int16_t>(n), VbFalse, 1);
        ExpandHousesForDisplay({spacing, options.houses.equalHouses, options.houses.houseExpansion},
                               longitudes, angles, order, houses, n, houseChart.Cusps,
                               displacement);
    } else {
        SpreadDialPositions(spacing, d.DialDegrees, longitudes, angles, order, n);
    }
    std::vector<int> drawOrder;
    for (int k = 1; k <= n; ++k) {
        // The order list now gives the drawing sequence, while the angles keep their places by
        // entry. With order[1] = 3, entry 2 is drawn first and takes angles[3].
        const int e = order[static_cast<size_t>(k)] - 1;
        entries[static_cast<size_t>(e)].angle = angles[static_cast<size_t>(e) + 1];
        drawOrder.push_back(e);
    }
    DrawPointRing(w, d, u, looks, entries, drawOrder, houseChart.Cusps, displacement,
                  SuperimpositionAngle, options);
}

} // namespace

RingPointLook MakeChartPointRecord(int point)
{
    RingPointLook look;
    // The number indexes the abbreviation and colour tables, so one outside 0..kMaxPoints gives
    // back the default look instead of reading past them. Without a glyph set the look is still
    // usable, with an empty glyph.
    if (point < 0 || point > kMaxPoints)
        return look;
    look.kind = 0;
    look.number = static_cast<std::int16_t>(point);
    look.abbreviation = PointAbbreviations[static_cast<size_t>(point)];
    look.glyph = TheGlyphSet ? TheGlyphSet->Point(look.number) : "";
    look.glyphFont = FontManager::kStdTTFont;
    look.colour = PointColours[static_cast<size_t>(point)];
    return look;
}

WheelDrawOptions WheelDrawOptionsOf(const PageSettings& s)
{
    WheelDrawOptions o;
    o.superimposition.type = s.SuperType;
    o.superimposition.point = s.SuperPoint;
    o.superimposition.showSuperimposedPositions = s.SuperShowImposed;
    // The display options may not have been made yet. In that case the defaults of
    // WheelDrawOptions and the aspect line settings of the page stay in force.
    const DisplayOptions* display = DisplayOptionsIfMade();
    if (display) {
        o.proportionalHouses = display->ProportionalHouses();
        o.houseExpansion = display->HouseExpansion();
    }
    o.showStations = s.ShowInWheels;
    o.calc = s.calc;
    StationSettings stations;
    stations.Method = s.StationMethod;
    stations.TimeOrbDays = s.StationTimeOrbDays;
    stations.AngleOrbDegs = s.StationAngleOrbDegs;
    stations.MinAbsDailyRate = s.StationMinAbsDailyRate;
    stations.RatioOfAvgSpeed = s.StationRatioOfAvgSpeed;
    stations.ShowInWheels = s.ShowInWheels;
    // The callback holds its own copies of the station and calculation settings, so it stays valid
    // after this function returns and does not follow later changes of the page settings. The two
    // values filled in by the test are not needed here, only its yes or no.
    o.isStationary = [stations, calc = o.calc](int slot, int point) {
        std::int16_t nearer = 0;
        double days = 0;
        return IsPointStationary(slot, point, nearer, days, stations, calc);
    };
    o.sidAyanamsa = s.calc.sidAyanamsa;
    o.rulershipSet = std::max<int>(1, s.RulershipLevel);
    o.generalPointFile = s.PointFileName;
    o.defaultExtraRingFile = s.ExtraFileName;
    o.pointsFolder = FolderPaths[fpPointsColors];
    AspectLineOptions lines = AspectLineOptionsOf(s);
    // The display options take precedence over the page settings for aspect lines and glyphs, so
    // this must come before the options are copied into the callback below.
    if (display) {
        lines.aspectLines = display->AspectLines();
        lines.aspectGlyphs = display->AspectGlyphs();
    }
    o.aspectLines = [lines](const WheelCanvas& w, const WheelDesignRecord& d,
                            const CalcChartSlot& chart1, const CalcChartSlot& chart2,
                            const CalcChartSlot&) {
        AspectLineOptions now = lines;
        // House expansion is read from the page device at the moment of drawing, not when the
        // options are built, so the lines follow the house display the wheel is drawn with.
        now.equalHouses = CurrentPageDevice.HousesExpanded;
        DrawWheelAspectLinesOfCharts(w, d, chart1, chart2, now);
    };
    const DialPointerOptions pointer = DialPointerOptionsOf(s);
    o.dialPointer = [pointer](const WheelCanvas& w, const WheelDesignRecord& d,
                              const CalcChartSlot& chart) {
        DrawPointerOfChart(w, d, chart, 0, pointer);
    };
    return o;
}

double ChartZodiacOffset(int kind, const CalcChartSlot& chart, const CalcChartSlot& reference,
                         const WheelDrawOptions& options)
{
    const bool tropical = chart.Chart.Zodiac == 1;
    // Kinds other than 1 to 3 keep an offset of 0. Kind 1 acts only on a chart that is not
    // tropical, kinds 2 and 3 only on a tropical one. Kind 3 is the difference between the offset
    // at the chart's day and at the epoch, so it is 0 for a chart of the epoch itself.
    double offset = 0;
    if (kind == 1)
        offset = tropical ? 0 : -chart.ZodiacOffset;
    else if (kind == 2)
        offset = tropical ? ZodiacOffset(options.sidAyanamsa, chart.EphemerisJulianDay, true,
                                         options.calc)
                          : 0;
    else if (kind == 3)
        offset = tropical ? ZodiacOffset(2, chart.EphemerisJulianDay, true, options.calc) -
                                ZodiacOffset(2, kConstellationEpoch, true, options.calc)
                          : 0;
    // When the superimposed positions are not to be shown, the band turns back by the chart's
    // turn, so that the turned points still read their own longitudes. A chart with kind 1, an
    // offset of 24 and a turn of 30 gets -24 - 30 = -54. This also sets the global turn, which
    // DrawWheelPage sets anew for each ring.
    if (options.superimposition.type != 0 && !options.superimposition.showSuperimposedPositions) {
        SuperimpositionAngle = TurnOf(chart, reference, options);
        offset -= SuperimpositionAngle;
    }
    return offset;
}

WheelPlacement DrawWheelPage(DrawContext& dc, const WheelDesignRecord& loaded,
                             const PageObject& object, std::span<const int> chartList,
                             const WheelArea& area, const WheelDrawOptions& options)
{
    // An unusable design, like a radius of 0 further down, gives an empty placement and draws
    // nothing. Chart numbers out of range throw instead.
    if (!WheelDesignShapeOk(loaded))
        return {};
    // The design is copied because it is changed on the way: by validation, by the rings' fill
    // settings and by the settings a dial borrows for its points. The caller's record stays as
    // loaded.
    WheelDesignRecord d = loaded;
    ValidateWheelDesign(d);

    // Every number that indexes something is checked before anything is drawn.
    const int rings = std::min<int>({object.NumCharts, d.NumCharts, kMaxWheels});
    // Goes from a ring to the object's chart number, then through chartList to a slot of the chart
    // list. Element 0 of chartList is unused: with chartList {0, 7, 3}, a ring whose chart number
    // is 2 gets slot 3, and a chart number of 3 throws.
    auto slotOfRing = [&](int u) {
        const int c = object.ChartNum(static_cast<std::int16_t>(u));
        if (c < 1 || static_cast<size_t>(c) >= chartList.size())
            throw std::out_of_range("Subscript out of range");
        const int slot = chartList[static_cast<size_t>(c)];
        if (slot < 1 || slot > kChartSlots)
            throw std::out_of_range("Subscript out of range");
        return slot;
    };
    // The rotation chart is held against the design's chart count, not against the rings drawn, so
    // the reference chart can be one that has no ring of its own on this object.
    if (rings < 1 || d.RotationChart < 1 || d.RotationChart > d.NumCharts)
        throw std::out_of_range("Subscript out of range");
    std::array<int, kMaxWheels + 1> ringSlots{};
    for (int u = 1; u <= rings; ++u)
        ringSlots[static_cast<size_t>(u)] = slotOfRing(u);
    const int refSlot = slotOfRing(d.RotationChart);
    CalcChartSlot& reference = ChartSlot(refSlot);

    const WheelPlacement place =
        PlaceWheel(object.Origin(1), object.Origin(2), object.Length(1), object.Length(2),
                   area.left, area.top, area.width, area.height);
    if (place.radius <= 0)
        return {};
    // Both guards must exist before the first change to the device or the context, so that the
    // early returns above have nothing to undo and an exception from a painter still restores the
    // state.
    PageDeviceGuard deviceGuard;
    DrawStateGuard stateGuard(dc);
    dc.SetTextAlign(taCenter | taTop);
    dc.SetBackMode(bkTransparent);
    // The factor in WheelDeviceScale makes a radius of 221 units on a design of 207 give a scale
    // of 1. Fonts are then scaled from 0.95, and pens from 1, or from 0.5 with thin lines.
    const double scale = WheelDeviceScale(place.radius, d.DesignRadius);
    // Wheel fonts are sized a little under the drawing scale (0.95), so that
    // labels keep clear of the rings they sit between.
    CurrentPageDevice.DeviceFontScale = DrawingFontScale(scale * 0.95);
    CurrentPageDevice.PenScale = static_cast<float>(d.ThinLines != 0 ? scale * 0.5 : scale);
    // On a device with fixed pen widths this replaces the scaled value, so it has to follow the
    // assignment above.
    if (dc.Traits().FixedPenWidths)
        CurrentPageDevice.PenScale = 1.0f;
    const int rulerships = object.Rulerships >= 1 ? object.Rulerships : options.rulershipSet;

    // Unless the design fixes the rotation, cusp 1 of the reference chart stands at 9 o'clock.
    // Other charts are turned against this same angle, not given a rotation of their own.
    const float rotation =
        d.FixedRotation != 0 ? d.RotationAngle : static_cast<float>(reference.Cusps[1]);
    const WheelCanvas w{dc, place.centreX, place.centreY, place.radius, rotation};

    auto status = [&](const char* text) {
        if (dc.Traits().ShowsPrintProgress && options.printStatus)
            options.printStatus(text);
    };
    status("Drawing wheel frame...");

    // The frame: circles and sectors, then the zodiac bands.
    if (CurrentPageDevice.DeviceFloodFill)
        for (int i = 1; i <= d.NumCharts; ++i)
            for (int j = 1; j <= 2; ++j) {
                // Circle numbers count from 1 and 0 means none, so they are tested before 1 is
                // taken off for the index. A flood fill spreads until it meets a drawn border; a
                // band with a hidden circle has no closed border, so one such band switches flood
                // filling off for the whole frame.
                const WheelZodiacBandDesign& b = d.ZodiacBands[WheelDesignRecord::Band(i, j)];
                if (b.InnerCircle != 0 && b.OuterCircle != 0 && b.Show != 0 &&
                    (d.CircleVisible[static_cast<size_t>(b.InnerCircle - 1)] == 0 ||
                     d.CircleVisible[static_cast<size_t>(b.OuterCircle - 1)] == 0))
                    CurrentPageDevice.DeviceFloodFill = false;
            }
    auto zodiacOffset = [&](int kind, int ring) {
        // A ring number outside the drawn rings takes the nearest one, which keeps the lookup off
        // the unused element 0 and off rings without a slot.
        const int u = std::clamp(ring, 1, rings);
        return ChartZodiacOffset(kind, ChartSlot(ringSlots[static_cast<size_t>(u)]), reference,
                                 options);
    };
    WheelFrameContext frame;
    frame.proportionalHouses = options.proportionalHouses;
    frame.rulershipSet = rulerships;
    frame.zodiacOffset = zodiacOffset;
    // The rings change the design's fill settings for the painters after
    // them; every run of the frame starts from the design as it was.
    const WheelDesignRecord unringed = d;
    DrawFrameLayer(dc, [&](DrawContext& target) {
        // The captured design is reset here rather than copied, because the painters after the
        // frame must see the fill settings the rings leave in it.
        d = unringed;
        // The layer may hand over a context other than dc, so the canvas is built anew around the
        // one given.
        const WheelCanvas fw{target, place.centreX, place.centreY, place.radius, rotation};
        DrawWheelRings(fw, d, zodiacOffset);
        DrawWheelFrame(target, d, static_cast<std::int16_t>(place.radius),
                       static_cast<std::int16_t>(place.centreX),
                       static_cast<std::int16_t>(place.centreY), rotation, frame);
    });
    CurrentPageDevice.DeviceFloodFill = deviceGuard.SavedFloodFill();

    const bool wheel = d.DialDegrees == 360.0f;
    const int style = d.ZodiacBands[WheelDesignRecord::Band(1, 1)].Style;
    // A full circle can still be in dial mode: with 360 degrees and band style 0 or 4 the houses
    // are drawn, but the points are spread as on a dial, and the pointer replaces the aspect lines
    // and the centre disc.
    const bool dialMode = !wheel || style == 4 || style == 0;
    const HouseDisplay houses{CurrentPageDevice.HousesExpanded, options.houseExpansion};
    PointRingOptions ringOptions;
    ringOptions.houses = houses;
    ringOptions.showSuperimposedPositions = options.superimposition.showSuperimposedPositions;
    ringOptions.showStations = options.showStations;

    // Remembers which point file DisplayedPoints was last filled from, so that rings sharing a
    // file do not read it again. Anything but empty also means that the general selection has to
    // be read back at the end.
    std::string loadedPointFile;
    const WheelAspectDesign& aspects = d.AspectLines;
    const int aspectSlot1 = slotOfRing(std::clamp<int>(aspects.Chart1, 1, rings));
    const int aspectSlot2 = slotOfRing(std::clamp<int>(aspects.Chart2, 1, rings));
    // The drawn copies outlive the ring loop because the aspect lines, drawn after it, need the
    // turned positions. They are indexed by ring, with element 0 unused.
    std::array<CalcChartSlot, kMaxWheels + 1> drawnCharts{};
    // The extra ring points file, read once for all the object's charts.
    std::unique_ptr<ExtraRingPoints> extraFile;
    if (!options.extraRingPoints)
        for (int u = 1; u <= rings && !extraFile; ++u)
            if (RingDefined(d.SecondPointRing[static_cast<size_t>(u - 1)].InnerCircle,
                            d.SecondPointRing[static_cast<size_t>(u - 1)].OuterCircle))
                extraFile = std::make_unique<ExtraRingPoints>(ExtraRingFilePath(
                    object.GenericFile, options.defaultExtraRingFile, options.pointsFolder));

    for (int u = 1; u <= rings; ++u) {
        const int slotNumber = ringSlots[static_cast<size_t>(u)];
        CalcChartSlot& slot = ChartSlot(slotNumber);
        const bool isReference = slotNumber == refSlot;
        // Must come before the painters of this ring, and before the extra points are turned
        // further down. The reference chart has a turn of 0 and is copied as it is.
        SuperimpositionAngle = TurnOf(slot, reference, options);
        CalcChartSlot& chart = drawnCharts[static_cast<size_t>(u)];
        chart = SuperimpositionAngle != 0 ? TurnedChartCopy(slot, SuperimpositionAngle) : slot;

        // Houses, on wheels only.
        if (wheel) {
            status("Drawing houses...");
            DrawCuspLines(w, d, chart, u, houses);
            DrawHouseBand(w, d, chart, u, SuperimpositionAngle,
                          options.superimposition.showSuperimposedPositions, houses);
            DrawHouseNumbers(w, d, chart, u, houses);
        }
        status("Drawing planets...");
        if (options.isStationary)
            ringOptions.isStationary = [&options, slotNumber](const CalcChartSlot&, int p) {
                return options.isStationary(slotNumber, p);
            };
        // A chart that does not show the wheel's houses lists its angles
        // among its points.
        if (!isReference || dialMode) {
            chart.Cusp1IsAscendant = 0;
            chart.Cusp10IsMC = 0;
        }

        // The chart's own point selection, or the one the object names.
        const std::string named = object.PointsFile(static_cast<std::int16_t>(u));
        const std::string wanted = !named.empty() ? named : slot.PointFile;
        const bool event = object.NumCharts > 1 && IsEventChart(slotNumber) && !isReference;
        // An event chart loads its selection even when the file is the current one, because the
        // intersection below narrows DisplayedPoints in place. The mark "|" set afterwards stands
        // for no file, so that the next chart naming one reads it afresh.
        if ((!wanted.empty() && wanted != loadedPointFile) || event) {
            const std::string loadedNow =
                LoadChartPointFile(slotNumber, named, loadedPointFile, options.generalPointFile);
            if (!loadedNow.empty())
                loadedPointFile = loadedNow;
            if (event) {
                IntersectPointSelections(DisplayedPoints, TransitingPoints);
                loadedPointFile = "|";
            }
        }

        // The points of this chart on the two sides of the aspect lines.
        const int side = slotNumber == aspectSlot1 ? 1 : slotNumber == aspectSlot2 ? 2 : 0;
        if (side != 0) {
            AspectChartPointCounts[static_cast<size_t>(side)] = 0;
            const int column = SelectionColumnOf(chart);
            for (int n = 1; n <= kMaxPoints; ++n) {
                const bool on = DisplayedPoints.Selected(n, column) &&
                                chart.Longitude[static_cast<size_t>(n)] >= 0;
                AspectChartPoints[static_cast<size_t>(n)][static_cast<size_t>(side)] = on;
                if (on)
                    ++AspectChartPointCounts[static_cast<size_t>(side)];
            }
        }

        // One defined cusp-line band is enough for a ring to use its own houses; otherwise its
        // points are placed in the houses of the reference chart. That chart can be used unturned,
        // since its turn against itself is 0.
        const bool ownHouses =
            RingDefined(d.CuspLines[WheelDesignRecord::Band(u, 1)].InnerCircle,
                        d.CuspLines[WheelDesignRecord::Band(u, 1)].OuterCircle) ||
            RingDefined(d.CuspLines[WheelDesignRecord::Band(u, 2)].InnerCircle,
                        d.CuspLines[WheelDesignRecord::Band(u, 2)].OuterCircle);
        const CalcChartSlot& houseChart = ownHouses ? chart : reference;
        const int houseSlot = ownHouses ? slotNumber : refSlot;

        if (!dialMode) {
            BuildDisplayedPointList(chart, 0, options.calc.alwaysShowAsc,
                                    options.calc.alwaysShowMC);
            // The order matters: the point list is built first, then the houses are assigned, and
            // the spreading reads both.
            AssignHousePositions(chart, houseChart, houseSlot);
            std::array<float, 13> displacement{};
            const double spacing = std::max(kGlyphSpacing, PointRingLabelSpacing(w, d, u, true));
            ExpandHousesForDisplay({spacing, houses.equalHouses, houses.houseExpansion},
                                   chart.Longitude, chart.DisplayAngle, chart.DisplayedPoints,
                                   chart.PointHouse, chart.DisplayedPointCount, houseChart.Cusps,
                                   displacement);
            // Cusps count from 1 and DrawingValues from 0, so the shift of cusp 1 goes to element
            // 0. It is stored before the planet ring is drawn, as DrawPlanetRing receives the
            // chart but not the displacement array, and it returns to the chart list with the
            // other display values.
            for (int h = 1; h <= 12; ++h)
                chart.DrawingValues[static_cast<size_t>(h - 1)] =
                    displacement[static_cast<size_t>(h)];
            DrawPlanetRing(w, d, u, chart, houseChart, SuperimpositionAngle, ringOptions);
        } else {
            BuildDisplayedPointList(chart, 0, options.calc.alwaysShowAsc,
                                    options.calc.alwaysShowMC);
            const int count = std::clamp<int>(chart.DisplayedPointCount, 0, kMaxPoints);
            const double spacing = std::max(kGlyphSpacing, PointRingLabelSpacing(w, d, u, true));
            // This first spreading works on the chart itself, with angles indexed by point number,
            // and leaves the lists that KeepDisplayLists writes back. The second one below repeats
            // it on compact lists numbered by entry, the form DrawPointRing takes.
            SpreadDialPositions(spacing, d.DialDegrees, chart.Longitude, chart.DisplayAngle,
                                std::span<std::int16_t>(chart.DisplayedPoints.data(),
                                                        static_cast<size_t>(count) + 1),
                                count);
            std::vector<RingPointLook> looks;
            std::vector<PointRingEntry> entries;
            std::vector<double> longitudes(1, 0), angles(1, 0);
            std::vector<std::int16_t> order(1, 0);
            for (int l = 1; l <= count; ++l) {
                const int p = chart.DisplayedPoints[static_cast<size_t>(l)];
                if (p < 1 || p > kMaxPoints)
                    continue;
                looks.push_back(MakeChartPointRecord(p));
                PointRingEntry e;
                e.look = static_cast<int>(looks.size()) - 1;
                e.longitude = chart.Longitude[static_cast<size_t>(p)];
                e.retrograde = chart.LongitudeSpeed[static_cast<size_t>(p)] < 0;
                e.house = HouseOfLongitude(e.longitude, houseChart.Cusps);
                entries.push_back(e);
                longitudes.push_back(e.longitude);
                angles.push_back(0);
                order.push_back(static_cast<std::int16_t>(entries.size()));
            }
            const int n = static_cast<int>(entries.size());
            SpreadDialPositions(spacing, d.DialDegrees, longitudes, angles, order, n);
            std::vector<int> drawOrder;
            for (int k = 1; k <= n; ++k) {
                const int e = order[static_cast<size_t>(k)] - 1;
                entries[static_cast<size_t>(e)].angle = angles[static_cast<size_t>(e) + 1];
                drawOrder.push_back(e);
            }
            // The dial draws the chart's points with its planet ring's settings.
            const WheelPointRingDesign second = d.SecondPointRing[static_cast<size_t>(u - 1)];
            // DrawPointRing is given only the ring number and the design, so the planet ring's
            // settings are lent to the second ring's place for this call. They must be put back
            // before the extra ring below reads its own circles and label spacing.
            d.SecondPointRing[static_cast<size_t>(u - 1)] =
                d.PlanetRing[static_cast<size_t>(u - 1)];
            std::array<float, 13> noDisplacement{};
            DrawPointRing(w, d, u, looks, entries, drawOrder, houseChart.Cusps, noDisplacement,
                          SuperimpositionAngle, ringOptions);
            d.SecondPointRing[static_cast<size_t>(u - 1)] = second;
        }
        const WheelPointRingDesign& extraRing = d.SecondPointRing[static_cast<size_t>(u - 1)];
        std::vector<AspectLineEntry>& extraEntries =
            SlotExtraPoints.at(static_cast<size_t>(slotNumber));
        // Cleared even when the design has no extra ring, so that points of a wheel drawn earlier
        // from the same slot do not linger.
        extraEntries.clear();
        if (RingDefined(extraRing.InnerCircle, extraRing.OuterCircle)) {
            std::vector<std::pair<RingPointLook, PointRecord>> points;
            if (options.extraRingPoints)
                points = options.extraRingPoints(chart, slotNumber);
            else if (extraFile)
                points = extraFile->In(slotNumber, options.calc);
            // The chart's turn is added here whichever source supplied the points, so both are
            // expected to give unturned longitudes. Points without a position stay negative and
            // are skipped by the loop below and by DrawExtraRing.
            for (auto& [look, position] : points)
                if (position.longitude >= 0)
                    position.longitude = ModReal(position.longitude + SuperimpositionAngle, 360);
            for (const auto& [look, position] : points)
                if (position.longitude >= 0 && extraEntries.size() < kMaxPoints)
                    extraEntries.push_back({1, look.number, look.colour, position});
            DrawExtraRing(w, d, u, houseChart, points, wheel, ringOptions);
        }
        // Comes last in the ring, once the lists are final. The slot keeps its own longitudes and
        // cusps, so the turns worked out for later rings do not depend on the rings already drawn.
        KeepDisplayLists(chart, slot);
    }

    if (dialMode) {
        if (options.dialPointer)
            options.dialPointer(w, d, ChartSlot(ringSlots[1]));
    } else if (RingDefined(aspects.InnerCircle, aspects.OuterCircle) && options.aspectLines) {
        status("Drawing aspect lines...");
        // Finds the copy drawn for a slot, so that aspect lines end at the turned positions the
        // rings show and not at those in the chart list.
        auto drawnOf = [&](int slotNumber) -> const CalcChartSlot& {
            for (int u = 1; u <= rings; ++u)
                if (ringSlots[static_cast<size_t>(u)] == slotNumber)
                    return drawnCharts[static_cast<size_t>(u)];
            return ChartSlot(slotNumber);
        };
        AspectChartSlots = {0, aspectSlot1, aspectSlot2};
        options.aspectLines(w, d, drawnOf(aspectSlot1), drawnOf(aspectSlot2), reference);
    }
    // Follows the aspect lines, so the disc is painted over them where they meet.
    if (!dialMode)
        DrawCentreDisc(w, d);

    // DisplayedPoints is shared beyond this wheel. If a ring replaced or narrowed the selection,
    // the general point file is read again so that the next user does not inherit it.
    if (!loadedPointFile.empty()) {
        std::int16_t result = 0;
        ReadPointFile(FolderPaths[fpPointsColors] + options.generalPointFile + ".pts",
                      DisplayedPoints, true, result);
    }
    return place;
}

} // namespace zn
