// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "pages/drawing/recording_draw_context.h"
#include "pages/print/printer_port.h"

namespace zn {

// A printer that keeps what it is asked to do, for tests: a page of
// `lines` text lines of height 10 and a fixed width of `charWidth` per
// byte of text. Steps are recorded as short texts ("doc <name> <o>",
// "page", "end", "abort", "font <name> <points> <bold>", "colour <c>",
// "text <x> <y> <text>"); the step numbered failAt (from 1) is refused.
class RecordingPrinterPort : public PrinterPort {
  public:
    explicit RecordingPrinterPort(int lines = 30, double width = 1000, double charWidth = 10)
        : height_(lines * 10.0), width_(width), charWidth_(charWidth)
    {
    }

    bool BeginDocument(const std::string& name, PrintOrientation orientation) override;
    bool NewPage() override;
    bool EndDocument() override;
    void AbortDocument() override;
    double PageWidth() const override { return width_; }
    double PageHeight() const override { return height_; }
    bool SetFont(const std::string& name, double points, bool bold, bool italic) override;
    double TextWidth(const std::string& text) const override;
    double TextHeight() const override { return 10; }
    void SetTextColour(std::int32_t colour) override;
    bool DrawText(double x, double y, const std::string& text) override;
    // Lines that draw themselves land here.
    DrawContext* Context() override { return &Drawn; }
    RecordingDrawContext Drawn{CapsForSize(1000, 300, 96, 96)};

    std::vector<std::string> Steps;
    int FailAt = 0;
    int Pages = 0; // pages begun in the last document
    // The texts drawn on each page, in order.
    std::vector<std::vector<std::string>> PageTexts;

  private:
    bool Step(const std::string& step);

    double height_;
    double width_;
    double charWidth_;
    int count_ = 0;
};

} // namespace zn
