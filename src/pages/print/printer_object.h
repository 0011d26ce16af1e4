// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "pages/print/printer_port.h"

namespace zn {

// The printer object the report routines write through: a current font,
// colour and position, text printed at the position with or without a line
// end, and pages. The first step the port refuses is kept: every later step
// does nothing, and the document is abandoned rather than ended, so a
// failed print never looks finished.
class PrinterObject {
  public:
    explicit PrinterObject(PrinterPort& port) : port_(port) {}

    bool StartDocument(const std::string& name, PrintOrientation orientation);
    bool NewPage();
    // Ends the document; after a failure abandons it instead. False when
    // anything failed.
    bool EndDocument();

    void SetFont(const std::string& name, double points);
    // Name, size and style in one step, so the printer is asked once.
    void SetFont(const std::string& name, double points, bool bold, bool italic);
    void SetBold(bool bold);
    const std::string& FontName() const { return fontName_; }
    double FontSize() const { return fontSize_; }
    bool Bold() const { return bold_; }
    void SetItalic(bool italic);
    bool Italic() const { return italic_; }
    void SetForeColour(std::int32_t colour);
    std::int32_t ForeColour() const { return colour_; }

    double CurrentX = 0;
    double CurrentY = 0;
    double ScaleWidth() const { return port_.PageWidth(); }
    double ScaleHeight() const { return port_.PageHeight(); }
    double TextWidth(const std::string& text) const { return port_.TextWidth(text); }
    double TextHeight() const { return port_.TextHeight(); }

    // Prints at the current position; the position moves past the text, or
    // to the start of the next line with lineEnd.
    void Print(const std::string& text, bool lineEnd);
    // Ends the line: x to 0, y down one text height.
    void EndLine();

    bool Failed() const { return !error_.empty(); }
    const std::string& Error() const { return error_; }
    void Fail(const std::string& what);

  private:
    void ApplyFont();

    PrinterPort& port_;
    std::string fontName_;
    double fontSize_ = 10;
    bool bold_ = false;
    bool italic_ = false;
    std::int32_t colour_ = 0;
    bool open_ = false;
    std::string error_;
};

// Chooses the font of plain printed text in one step: an empty name means the
// user's printer font, a size of 0 keeps the size already set.
void SetPrinterFont(PrinterObject& printer, const std::string& fontName, float size, bool bold,
                    bool italic, std::int32_t colour);

} // namespace zn
