// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QColor>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <map>
#include <vector>

#include "calc/ephemerides/ephemeris_graph.h"

class QPainter;

namespace zn {

class DynamicReportClass;
struct DynamicSettings;

// What a graphic ephemeris graph shows besides its tracks, from the run's
// switches.
struct GraphOptions {
    bool radixLines = false; // the radix chart's points as level lines
    bool degreeGrid = false;
    bool shading = false; // every other band of the value scale shaded
    bool dateGrid = false;
    bool signLabels = false; // sign glyphs beside the longitude scale
    bool lunations = false;
};
GraphOptions GraphOptionsOf(const DynamicSettings& dynamic);

// How a track or a radix line is labelled: its glyph (drawable text) and colour.
struct GraphLabel {
    QString text;
    QColor colour = Qt::black;
};

// The labels of a run: per dynamic point of a track, the radix lines with
// their values, and the sign glyphs 1..12.
struct GraphLooks {
    std::map<int, GraphLabel> tracks;
    std::vector<std::pair<double, GraphLabel>> radix;
    std::vector<QString> signs; // 13 entries, 0 unused
};
// The glyphs and colours of the run's points (the glyph set and point
// colours when loaded; abbreviations and black without them). Radix lines
// come from the radix points of request 1 at the position chart's
// longitudes.
GraphLooks GraphLooksOf(const GraphState& graph, DynamicReportClass& report,
                        const DynamicSettings& dynamic);

// Where things go on a graph of `size` device units: time runs left to
// right over [jdStart, jdEnd] (local clock time), values bottom to top.
// Longitudes and right ascensions span 0 to the modulus (360 when it is
// not positive), declinations -30..30 and latitudes -20..20 degrees; values
// beyond are held at the edge.
class GraphLayout {
  public:
    GraphLayout(const GraphState& graph, double jdStart, double jdEnd, QSizeF size);
    QRectF Plot() const { return plot_; }
    QSizeF Size() const { return size_; }
    double X(double jd) const;
    double Y(double value) const;
    double Low() const { return low_; }
    double High() const { return high_; }
    double JdStart() const { return jdStart_; }
    double JdEnd() const { return jdEnd_; }
    bool Folds() const { return folds_; }
    // The value on the scale: folded by the modulus for folding kinds.
    double Scaled(double value) const;

  private:
    QSizeF size_;
    QRectF plot_;
    double jdStart_, jdEnd_;
    double low_ = 0, high_ = 360;
    bool folds_ = true;
};

// The spacing of degree grid lines for a value span: the smallest of 1, 2,
// 5, 10, 15 and 30 degrees that gives at most 24 bands (30 for longer spans).
double GraphDegreeStep(double span);

// The empty graph: white ground, shading, grid lines with their degree and
// date labels, sign glyphs, radix lines, the chart lines and caption.
void PaintGraphFrame(QPainter& painter, const GraphLayout& layout, const GraphState& graph,
                     const GraphOptions& options, const GraphLooks& looks, const QString& caption);
// One step of a track, from (jd - step, previous) to (jd, current); a track
// that leaves one edge of a folded scale is drawn on to that edge and comes
// back in at the other.
void PaintTrackSegment(QPainter& painter, const GraphLayout& layout, const GraphState& graph,
                       const GraphLabel& look, double jd, double step, double previous,
                       double current);
// The marks of a finished run: start labels, ingress dots, lunation marks,
// wrap labels and the track glyphs at their ends.
void PaintFinishedMarks(QPainter& painter, const GraphLayout& layout, const GraphState& graph,
                        const GraphOptions& options, const GraphLooks& looks);
// The whole graph again from what the run recorded (a redraw, a print).
void PaintGraph(QPainter& painter, const GraphLayout& layout, const GraphState& graph,
                const GraphOptions& options, const GraphLooks& looks, const QString& caption,
                bool finished);

} // namespace zn
