// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/ephemerides/printed_graph.h"

#include <QPainter>
#include <QPicture>

#include <algorithm>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_settings.h"

namespace zn {

namespace {

// The graph's logical size, as the window shows it.
constexpr double kLogicalWidth = 1500;
constexpr double kLogicalHeight = 900;

} // namespace

void DrawGraphOnPage(QPainter& painter, const QRectF& page, const GraphLayout& layout,
                     const GraphOptions& options, const GraphLooks& looks, const QString& caption,
                     bool finished)
{
    QPicture picture;
    {
        // The inner block ends the recorder before playback: a QPicture is complete only once the
        // painter recording it has finished.
        QPainter recorder(&picture);
        // The tracks come from the shared GraphicEphemerisGraph as it stands at this moment, since
        // the sink keeps no copy of the graph.
        PaintGraph(recorder, layout, GraphicEphemerisGraph, options, looks, caption, finished);
    }
    // A picture plays back scaled from its resolution to the device's.
    const double played =
        static_cast<double>(painter.device()->logicalDpiX()) / std::max(1, picture.logicalDpiX());
    // The smaller ratio fits both directions, and dividing by played cancels the scaling that
    // drawPicture adds itself. On a 3000 x 2000 page the ratio is min(2, 2.22) = 2; with played =
    // 3 the painter is scaled by 0.667, and playback brings that back to 2.
    const double scale =
        std::min(page.width() / kLogicalWidth, page.height() / kLogicalHeight) / played;
    painter.save();
    // Moving before scaling keeps the corner in page units; the other way round the offset would
    // be scaled too.
    painter.translate(page.topLeft());
    painter.scale(scale, scale);
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

void PrintedGraphSink::PrepareGraph(const GraphState& graph, double jdStart, double jdEnd)
{
    options_ = GraphOptionsOf(DynamicState);
    if (GraphicEphemerisReport)
        looks_ = GraphLooksOf(graph, *GraphicEphemerisReport, DynamicState);
    // This must be the size DrawGraphOnPage divides by, or the graph would overflow or underfill
    // the page.
    layout_.emplace(graph, jdStart, jdEnd, QSizeF(kLogicalWidth, kLogicalHeight));
}

void PrintedGraphSink::SetCaption(const std::string& caption)
{
    caption_ = QString::fromStdString(caption).replace("\r\n", "\n");
}

void PrintedGraphSink::DrawFinishedGraph(const GraphState& graph)
{
    finished_ = true;
    if (GraphicEphemerisReport)
        looks_ = GraphLooksOf(graph, *GraphicEphemerisReport, DynamicState);
}

bool PrintedGraphSink::Draw(QPainter* painter, const QRectF& page) const
{
    if (!layout_)
        return false;
    if (painter != nullptr)
        DrawGraphOnPage(*painter, page, *layout_, options_, looks_, caption_, finished_);
    return true;
}

} // namespace zn
