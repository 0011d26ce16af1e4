// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QString>

#include <optional>

#include "calc/ephemerides/ephemeris_graph.h"
#include "pages/ephemerides/ephemeris_graph_painter.h"

class QPainter;

namespace zn {

// The graph fitted into a page rectangle of a printer's painter: recorded
// at its logical size, where its point-sized texts have their screen sizes,
// and played back scaled, so lines and texts stay vectors.
void DrawGraphOnPage(QPainter& painter, const QRectF& page, const GraphLayout& layout,
                     const GraphOptions& options, const GraphLooks& looks, const QString& caption,
                     bool finished);

// A graphic ephemeris run that is only printed (a print queue run): keeps
// what the run tells a window, shows nothing, and draws the finished graph
// on a printed page.
class PrintedGraphSink : public EphemerisGraphSink {
  public:
    void BeginRun() override { finished_ = false; }
    void PrepareGraph(const GraphState& graph, double jdStart, double jdEnd) override;
    void SetCaption(const std::string& caption) override;
    void DrawTrackSegment(int, double, double, double, double) override {}
    void Refresh() override {}
    void DrawFinishedGraph(const GraphState& graph) override;
    void EndRun() override {}
    void ShowPrintStatus(const std::string&) override {}

    // False when no graph was prepared; a null painter only asks.
    bool Draw(QPainter* painter, const QRectF& page) const;

  private:
    std::optional<GraphLayout> layout_;
    GraphOptions options_;
    GraphLooks looks_;
    QString caption_;
    bool finished_ = false;
};

} // namespace zn
