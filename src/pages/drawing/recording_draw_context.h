// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "pages/drawing/draw_context.h"

namespace zn {

// One call made on a recording context, with the state it ran under.
struct DrawCall {
    std::string Name;           // "Line", "Ellipse", "TextOut", "SelectPen", ...
    std::vector<QPoint> Points; // coordinates in the context's device units
    DeviceBox Box;              // the box of box-shaped calls
    QString Text;               // TextOut
    DrawColour Colour = 0;      // FillRectangle, FloodFill border
    DrawState State;            // the state after the call
    bool operator==(const DrawCall&) const = default;
};

// Lists every call in order, in device units, and draws nothing: what tests
// of painters compare with positions they compute themselves. Text extents
// come from the real fonts, as on a screen.
class RecordingDrawContext final : public DrawContext {
  public:
    explicit RecordingDrawContext(const DeviceCaps& caps = CapsForSize(800, 600, 96, 96));
    DeviceCaps Caps() const override { return caps_; }

    const std::vector<DrawCall>& Calls() const { return calls_; }
    // Hands the calls over and starts an empty list.
    std::vector<DrawCall> TakeCalls() { return std::exchange(calls_, {}); }
    // The calls of one name, in order.
    std::vector<DrawCall> CallsNamed(const std::string& name) const;
    int CountOf(const std::string& name) const;
    void Clear() { calls_.clear(); }
    // One line per call ("Line 10,20 30,40"), for failure messages.
    std::string Listing() const;

  protected:
    void DoLine(QPoint from, QPoint to) override;
    void DoPolyline(const QPolygon& points) override;
    void DoPolygon(const QPolygon& points) override;
    void DoRectangle(const DeviceBox& box) override;
    void DoRoundRectangle(const DeviceBox& box, std::int32_t ellipseWidth,
                          std::int32_t ellipseHeight) override;
    void DoEllipse(const DeviceBox& box) override;
    void DoArc(const DeviceBox& box, QPoint start, QPoint end, bool pie) override;
    void DoFillRectangle(const DeviceBox& box, DrawColour colour) override;
    bool DoFloodFill(QPoint seed, DrawColour border) override;
    void DoText(QPoint at, const QString& text) override;
    void DoImage(const DeviceBox& box, const QImage& image) override;
    void StateChanged(const char* call) override;

  private:
    DrawCall& Add(const char* name);
    DeviceCaps caps_;
    std::vector<DrawCall> calls_;
};

// Takes every call and draws nothing; text extents as on a screen.
class NullDrawContext final : public DrawContext {
  public:
    explicit NullDrawContext(const DeviceCaps& caps = CapsForSize(800, 600, 96, 96)) : caps_(caps)
    {
    }
    DeviceCaps Caps() const override { return caps_; }

  protected:
    void DoLine(QPoint, QPoint) override {}
    void DoPolyline(const QPolygon&) override {}
    void DoPolygon(const QPolygon&) override {}
    void DoRectangle(const DeviceBox&) override {}
    void DoRoundRectangle(const DeviceBox&, std::int32_t, std::int32_t) override {}
    void DoEllipse(const DeviceBox&) override {}
    void DoArc(const DeviceBox&, QPoint, QPoint, bool) override {}
    void DoFillRectangle(const DeviceBox&, DrawColour) override {}
    void DoText(QPoint, const QString&) override {}
    void DoImage(const DeviceBox&, const QImage&) override {}

  private:
    DeviceCaps caps_;
};

} // namespace zn
