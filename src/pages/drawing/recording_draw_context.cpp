// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/recording_draw_context.h"

#include <sstream>

namespace zn {

// Turns drawing calls into entries of a list instead of pixels. The overrides go through Add,
// which appends an entry with the call's name and the current state; the drawing ones then fill in
// the box, points, text or colour they carry. CallsNamed, CountOf and Listing read the list
// without changing it.
RecordingDrawContext::RecordingDrawContext(const DeviceCaps& caps) : caps_(caps) {}

// Gives the new entry for the caller to fill in. The reference points into calls_, so it holds
// only until the next Add, which may move the entries.
DrawCall& RecordingDrawContext::Add(const char* name)
{
    DrawCall call;
    call.Name = name;
    call.State = State();
    calls_.push_back(std::move(call));
    return calls_.back();
}

std::vector<DrawCall> RecordingDrawContext::CallsNamed(const std::string& name) const
{
    std::vector<DrawCall> found;
    for (const DrawCall& c : calls_)
        if (c.Name == name)
            found.push_back(c);
    return found;
}

int RecordingDrawContext::CountOf(const std::string& name) const
{
    int n = 0;
    for (const DrawCall& c : calls_)
        n += c.Name == name ? 1 : 0;
    return n;
}

std::string RecordingDrawContext::Listing() const
{
    std::ostringstream out;
    for (const DrawCall& c : calls_) {
        out << c.Name;
        // A box equal to the default one is left out, so calls without a box print just name,
        // points and text; colour and state are not listed.
        if (c.Box != DeviceBox{})
            out << " [" << c.Box.Left << "," << c.Box.Top << "," << c.Box.Right << ","
                << c.Box.Bottom << "]";
        for (const QPoint& p : c.Points)
            out << " " << p.x() << "," << p.y();
        if (!c.Text.isEmpty())
            out << " \"" << c.Text.toStdString() << "\"";
        out << "\n";
    }
    return out.str();
}

void RecordingDrawContext::DoLine(QPoint from, QPoint to)
{
    Add("Line").Points = {from, to};
}

void RecordingDrawContext::DoPolyline(const QPolygon& points)
{
    Add("Polyline").Points.assign(points.begin(), points.end());
}

void RecordingDrawContext::DoPolygon(const QPolygon& points)
{
    Add("Polygon").Points.assign(points.begin(), points.end());
}

void RecordingDrawContext::DoRectangle(const DeviceBox& box)
{
    Add("Rectangle").Box = box;
}

void RecordingDrawContext::DoRoundRectangle(const DeviceBox& box, std::int32_t ellipseWidth,
                                            std::int32_t ellipseHeight)
{
    DrawCall& c = Add("RoundRectangle");
    c.Box = box;
    // The corner ellipse's size travels as a point: 8 wide and 6 high is listed as 8,6.
    c.Points = {QPoint(ellipseWidth, ellipseHeight)};
}

void RecordingDrawContext::DoEllipse(const DeviceBox& box)
{
    Add("Ellipse").Box = box;
}

void RecordingDrawContext::DoArc(const DeviceBox& box, QPoint start, QPoint end, bool pie)
{
    DrawCall& c = Add(pie ? "Pie" : "Arc");
    c.Box = box;
    c.Points = {start, end};
}

void RecordingDrawContext::DoFillRectangle(const DeviceBox& box, DrawColour colour)
{
    DrawCall& c = Add("FillRectangle");
    c.Box = box;
    c.Colour = colour;
}

bool RecordingDrawContext::DoFloodFill(QPoint seed, DrawColour border)
{
    DrawCall& c = Add("FloodFill");
    c.Points = {seed};
    c.Colour = border;
    return true;
}

void RecordingDrawContext::DoText(QPoint at, const QString& text)
{
    DrawCall& c = Add("TextOut");
    c.Points = {at};
    c.Text = text;
}

// The picture itself is not kept, so two calls that differ in it alone compare equal.
void RecordingDrawContext::DoImage(const DeviceBox& box, const QImage&)
{
    Add("DrawImage").Box = box;
}

// The entry gets a name alone; the values in force are in its State.
void RecordingDrawContext::StateChanged(const char* call)
{
    Add(call);
}

} // namespace zn
