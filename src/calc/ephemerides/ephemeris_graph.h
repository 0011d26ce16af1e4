// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// What a graphic ephemeris plots against time (GraphValueKind).
enum GraphValueKindCode : int {
    gvkLongitude = 0,
    gvkRightAscension = 1,
    gvkDeclination = 2,
    gvkLatitude = 3,
};

// Kinds of a lunation mark.
enum GraphLunationKind : std::uint8_t {
    glkNewMoon = 0,
    glkFullMoon = 1,
    glkNewMoonEclipse = 2,  // a solar eclipse within a day of the New Moon
    glkFullMoonEclipse = 3, // a lunar eclipse within a day of the Full Moon
};

// Where a track leaves one edge of the graph and comes back at the other.
// time: Julian day in the run's local clock time; value: the label value.
struct GraphWrapMark {
    double time = 0;
    std::int16_t point = 0;
    double value = 0;
};

// A track crossing a sign boundary (0, 30, ... 330 degrees).
struct GraphIngressDot {
    double time = 0;
    double boundary = 0;
    std::int16_t point = 0;
};

// A New or Full Moon: time local clock time, position the Moon's value on
// the graph's scale (longitude, declination or latitude).
struct GraphLunationMark {
    double time = 0;
    double position = 0;
    std::uint8_t kind = glkNewMoon;
};

// The graph a graphic ephemeris run leaves behind: what the graphic
// ephemeris window redraws, copies and prints until the next run. One
// program-wide instance (GraphicEphemerisGraph), written by the run only.
struct GraphState {
    float GraphModulus = 0;              // degrees the values are folded by
    std::int16_t GraphRadixChart = 0;    // slot of the radix dynamic chart
    std::int16_t GraphPositionChart = 0; // slot of the radix position chart
    std::string GraphChartLine1;
    std::string GraphChartLine2;
    std::string GraphTypeText;
    std::string GraphPeriodText;
    double GraphStepDays = 0;
    int GraphValueKind = gvkLongitude;
    // The dynamic point indexes that have tracks, in plotting order.
    std::vector<std::int16_t> GraphPlottedPoints;
    int GraphPlottedCount() const { return static_cast<int>(GraphPlottedPoints.size()); }

    // The mark lists. TrackValues holds one value per plotted point per
    // step, step after step. The wrap, ingress and lunation lists hold at
    // most 32,767 entries; one more throws VbError(Overflow).
    std::vector<double> TrackValues;
    std::vector<GraphWrapMark> WrapMarks;
    std::vector<GraphIngressDot> IngressDots;
    std::vector<GraphLunationMark> LunationMarks;

    // A non-zero reset flag empties the list and appends nothing.
    void AddGraphTrackValue(int reset, double value);
    void AddGraphWrapMark(int reset, double time, int point, double value);
    void AddGraphIngressDot(int reset, double time, double boundary, int point);
    void AddGraphLunationMark(int reset, double time, double position, int kind);
};

extern GraphState GraphicEphemerisGraph;
void ResetGraphicEphemerisGraph();

// The fraction (0..1) of a step at which a track from `previous` to
// `current` leaves one edge of a graph whose values are folded by `modulus`
// degrees and re-enters at the other; -1 when it stays inside. Longitudes
// and right ascensions fold (the move is taken the short way round, so
// 359 -> 1 wraps at 0.5 on a 360 degree graph); declinations and latitudes
// never do. A move of more than the modulus gives its first edge.
double GraphTrackWrap(double previous, double current, double modulus, int valueKind);

// The label of a wrap: the previous value when both lie in one sign; the
// start of the later sign when the signs are neighbours (29 -> 31 gives
// 30); 0 otherwise (Pisces to Aries).
double GraphWrapLabelValue(double previous, double current);

// The sign boundaries a longitude track crosses in a step: the move is taken
// the short way round and only moves under 90 degrees count; every boundary
// passed is listed, with the fraction of the step at which it is reached
// (29.9 -> 30.3 gives 30 at 0.25; 359.9 -> 0.3 gives 0; a point standing on
// 30.0 at the step's start has not crossed it).
struct SignCrossing {
    float fraction = 0;
    double boundary = 0;
};
std::vector<SignCrossing> SignCrossingsOfStep(double previous, double current);

// What the graphic ephemeris window does for a run. The run holds it
// weakly: a window closed during the run is never called again. Every call
// is on the user interface thread, from inside the run.
class EphemerisGraphSink {
  public:
    virtual ~EphemerisGraphSink() = default;
    // The window shown (unless it is already), its print button disabled,
    // its quit button captioned "&Cancel".
    virtual void BeginRun() = 0;
    // The empty graph: device colours and fonts, the frame and value scales
    // for the modulus, the chart lines in the header, the time axis of the
    // period [jdStart, jdEnd] (local clock time) with its grid lines, and the
    // radix lines of the position chart (GraphPositionChart).
    virtual void PrepareGraph(const GraphState& graph, double jdStart, double jdEnd) = 0;
    // The caption label: type text, line break, period text.
    virtual void SetCaption(const std::string& caption) = 0;
    // One step's segment of a track: point index, the step's end (local
    // clock time) and length in days, the values at its start and end.
    virtual void DrawTrackSegment(int point, double jd, double step, double previous,
                                  double current) = 0;
    // The picture shown again (every third step and at the end).
    virtual void Refresh() = 0;
    // The final labels and marks of a finished run, in this order: track
    // start labels, ingress dots (sign labels on), lunation marks (lunations
    // on), radix hits, wrap labels, track glyphs, imported financial data.
    virtual void DrawFinishedGraph(const GraphState& graph) = 0;
    // Fonts released, the print button enabled, the quit button captioned
    // "&Quit", the dynamic report window's selected line cleared.
    virtual void EndRun() = 0;
    // The print status line of a print-queue run.
    virtual void ShowPrintStatus(const std::string& text) = 0;
};

} // namespace zn
