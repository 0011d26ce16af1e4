// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/print/recording_printer_port.h"

#include <cstdio>

namespace zn {

namespace {

// Turns requests made of the printer into short texts in Steps and files drawn text under its page
// in PageTexts. The recorded requests share one counter in Step, which also decides which of them
// is refused. Starting a document clears the page texts, while the steps and the counter run on
// into the next document.
std::string Number(double value)
{
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

} // namespace

bool RecordingPrinterPort::Step(const std::string& step)
{
    Steps.push_back(step);
    // The count rises before the compare, so FailAt 3 refuses the third step, and the default 0
    // matches no step because counting starts at 1. A refused step is still recorded.
    return ++count_ != FailAt;
}

bool RecordingPrinterPort::BeginDocument(const std::string& name, PrintOrientation orientation)
{
    Pages = 1;
    PageTexts.assign(1, {});
    return Step("doc " + name + " " + std::to_string(orientation));
}

bool RecordingPrinterPort::NewPage()
{
    ++Pages;
    PageTexts.emplace_back();
    return Step("page");
}

bool RecordingPrinterPort::EndDocument()
{
    return Step("end");
}

void RecordingPrinterPort::AbortDocument()
{
    Step("abort");
}

bool RecordingPrinterPort::SetFont(const std::string& name, double points, bool bold, bool italic)
{
    return Step("font " + name + " " + Number(points) + " " + (bold ? "1" : "0") +
                (italic ? " italic" : ""));
}

double RecordingPrinterPort::TextWidth(const std::string& text) const
{
    return static_cast<double>(text.size()) * charWidth_;
}

void RecordingPrinterPort::SetTextColour(std::int32_t colour)
{
    Step("colour " + std::to_string(colour));
}

bool RecordingPrinterPort::DrawText(double x, double y, const std::string& text)
{
    // Text drawn before a document has begun has no page to go to and is kept as a step alone.
    if (!PageTexts.empty())
        PageTexts.back().push_back(text);
    return Step("text " + Number(x) + " " + Number(y) + " " + text);
}

} // namespace zn
