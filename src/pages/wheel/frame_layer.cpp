// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/wheel/frame_layer.h"

#include <QImage>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <deque>
#include <vector>

#include "pages/drawing/painter_draw_context.h"
#include "pages/drawing/recording_draw_context.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// A few frames are kept: the chart window's redraws of one page, a resize
// and back, two pages side by side. Past that many pixels nothing more is
// kept, so a huge print-sized image does not stay in memory.
constexpr size_t kKeptFrames = 4;
constexpr std::int64_t kKeptPixels = 24'000'000;
// After this many new frames in a row the frames are changing at every draw;
// from then on only one draw in kLookEvery is recorded to look for a kept one.
constexpr int kNewFramesInARow = static_cast<int>(kKeptFrames) + 1;
constexpr int kLookEvery = 8;

struct KeptFrame {
    std::vector<DrawCall> calls;
    DeviceBox box;
    QImage layer; // null while the frame has been seen once only
};

struct Layers {
    std::deque<KeptFrame> frames; // most recently used first
    FrameLayerCounts counts;
    int newInARow = 0;     // frames not found among the kept ones, in a row
    int unrecordedRun = 0; // straight draws since the last recording
};

Layers& TheLayers()
{
    static Layers layers;
    return layers;
}

// The calls a layer can stand for: drawn with the source-over blending an
// image painted on top repeats exactly, and reading nothing from the target.
bool Cacheable(const std::vector<DrawCall>& calls)
{
    return std::none_of(calls.begin(), calls.end(), [](const DrawCall& c) {
        return c.Name == "FloodFill" || c.Name == "DrawImage";
    });
}

// Starts a context with the state `from` holds; no clip, no mapping.
void StartLike(DrawContext& dc, const DrawState& from)
{
    dc.SelectPen(from.Pen);
    dc.SelectBrush(from.Brush);
    dc.SelectFont(from.Font);
    dc.SetTextAlign(from.TextAlign);
    dc.SetTextColour(from.TextColour);
    dc.SetBackColour(from.BackColour);
    dc.SetBackMode(from.BackMode);
    dc.MoveTo(from.Position);
}

// The device box every recorded call draws inside, with room for wide pens
// and for texts however they are aligned or turned; clipped to the device.
DeviceBox InkBounds(const std::vector<DrawCall>& calls, const DeviceCaps& caps)
{
    std::int64_t left = caps.HorzRes, top = caps.VertRes, right = 0, bottom = 0;
    auto take = [&](std::int64_t x0, std::int64_t y0, std::int64_t x1, std::int64_t y1) {
        left = std::min(left, x0);
        top = std::min(top, y0);
        right = std::max(right, x1);
        bottom = std::max(bottom, y1);
    };
    RecordingDrawContext measure(caps);
    for (const DrawCall& c : calls) {
        const std::int64_t pen = c.State.Pen.Width + 2;
        if (c.Name == "TextOut") {
            measure.SelectFont(c.State.Font);
            const QSize extent = measure.TextExtent(c.Text);
            const std::int64_t reach = extent.width() + extent.height() + 2;
            take(c.Points[0].x() - reach, c.Points[0].y() - reach, c.Points[0].x() + reach,
                 c.Points[0].y() + reach);
            continue;
        }
        if (c.Box != DeviceBox{})
            take(std::min(c.Box.Left, c.Box.Right) - pen, std::min(c.Box.Top, c.Box.Bottom) - pen,
                 std::max(c.Box.Left, c.Box.Right) + pen, std::max(c.Box.Top, c.Box.Bottom) + pen);
        if (c.Name == "RoundRectangle" || c.Name == "Arc" || c.Name == "Pie")
            continue; // their points are radii or rays, not places drawn on
        for (const QPoint& p : c.Points)
            take(p.x() - pen, p.y() - pen, p.x() + pen, p.y() + pen);
    }
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, caps.HorzRes);
    bottom = std::min<std::int64_t>(bottom, caps.VertRes);
    if (right <= left || bottom <= top)
        return {};
    return {static_cast<std::int32_t>(left), static_cast<std::int32_t>(top),
            static_cast<std::int32_t>(right), static_cast<std::int32_t>(bottom)};
}

QImage DrawLayer(const DeviceBox& box, const DeviceCaps& caps, const DeviceTraits& traits,
                 const DrawState& start, const FrameDrawing& draw)
{
    QImage layer(box.Width(), box.Height(), QImage::Format_ARGB32_Premultiplied);
    layer.fill(Qt::transparent);
    if (caps.PixelsPerInchX > 0 && caps.PixelsPerInchY > 0) {
        layer.setDotsPerMeterX(static_cast<int>(std::nearbyint(caps.PixelsPerInchX / 0.0254)));
        layer.setDotsPerMeterY(static_cast<int>(std::nearbyint(caps.PixelsPerInchY / 0.0254)));
    }
    QPainter painter(&layer);
    painter.translate(-box.Left, -box.Top);
    {
        PainterDrawContext dc(painter, caps);
        dc.SetTraits(traits);
        StartLike(dc, start);
        draw(dc);
    }
    painter.end();
    return layer;
}

std::int64_t KeptPixels(const Layers& layers)
{
    std::int64_t n = 0;
    for (const KeptFrame& f : layers.frames)
        if (!f.layer.isNull())
            n += static_cast<std::int64_t>(f.layer.width()) * f.layer.height();
    return n;
}

} // namespace

void DrawFrameLayer(DrawContext& dc, const FrameDrawing& draw)
{
    const auto* painter = dynamic_cast<const PainterDrawContext*>(&dc);
    Layers& layers = TheLayers();
    if (!painter || !painter->DrawsStraightOntoPixels()) {
        draw(dc);
        ++layers.counts.direct;
        return;
    }
    // Recording a frame that will not be found costs a second drawing of it.
    if (layers.newInARow >= kNewFramesInARow && ++layers.unrecordedRun < kLookEvery) {
        draw(dc);
        ++layers.counts.direct;
        return;
    }
    layers.unrecordedRun = 0;
    ++layers.counts.recorded;
    const DrawState start = dc.State();
    RecordingDrawContext recorder(dc.Caps());
    recorder.SetTraits(dc.Traits()); // the frame draws as it would on the target
    StartLike(recorder, start);
    draw(recorder);
    std::vector<DrawCall> calls = recorder.TakeCalls();
    if (!Cacheable(calls)) {
        draw(dc);
        ++layers.counts.direct;
        return;
    }

    const auto found = std::find_if(layers.frames.begin(), layers.frames.end(),
                                    [&](const KeptFrame& f) { return f.calls == calls; });
    if (found == layers.frames.end()) {
        // Seen for the first time: drawn as it is; only a frame asked for
        // again is worth an image.
        ++layers.newInARow;
        draw(dc);
        ++layers.counts.direct;
        layers.frames.push_front({std::move(calls), {}, {}});
        if (layers.frames.size() > kKeptFrames)
            layers.frames.pop_back();
        return;
    }
    layers.newInARow = 0;
    KeptFrame frame = std::move(*found);
    layers.frames.erase(found);
    if (frame.layer.isNull()) {
        frame.box = InkBounds(frame.calls, dc.Caps());
        if (frame.box.Width() > 0 && frame.box.Height() > 0 &&
            static_cast<std::int64_t>(frame.box.Width()) * frame.box.Height() <= kKeptPixels) {
            frame.layer = DrawLayer(frame.box, dc.Caps(), dc.Traits(), start, draw);
            ++layers.counts.drawn;
        }
    } else {
        ++layers.counts.reused;
    }
    if (frame.layer.isNull()) {
        draw(dc);
    } else {
        dc.DrawImage(frame.box, frame.layer);
        StartLike(dc, recorder.State()); // as the frame's own calls would have left it
    }
    layers.frames.push_front(std::move(frame));
    while (layers.frames.size() > 1 && KeptPixels(layers) > kKeptPixels)
        layers.frames.pop_back();
}

void ClearFrameLayers()
{
    TheLayers() = Layers{};
}

FrameLayerCounts FrameLayerCountsNow()
{
    return TheLayers().counts;
}

ZN_PROGRAM_STATE_RESET(kResetPages + 43, FrameLayers, ClearFrameLayers);

} // namespace zn
