// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/print/printer_object.h"

#include "core/text/trim.h"
#include "pages/fonts/font_manager.h"

namespace zn {

// Wraps a PrinterPort with a text position, font, colour and a lasting error. Font and colour set
// before StartDocument are only stored, and reach the port when the document opens. After a
// failure, text, page, font and colour calls no longer reach the port, so callers can carry on and
// learn the outcome from EndDocument, which aborts a failed document.
bool PrinterObject::StartDocument(const std::string& name, PrintOrientation orientation)
{
    error_.clear();
    CurrentX = 0;
    CurrentY = 0;
    if (!port_.BeginDocument(name, orientation)) {
        Fail("The printer could not start the document.");
        return false;
    }
    open_ = true;
    ApplyFont();
    port_.SetTextColour(colour_);
    return !Failed();
}

bool PrinterObject::NewPage()
{
    if (Failed())
        return false;
    if (!port_.NewPage()) {
        Fail("The printer could not start a new page.");
        return false;
    }
    CurrentX = 0;
    CurrentY = 0;
    return true;
}

bool PrinterObject::EndDocument()
{
    // A document that never opened has nothing to abort; the error from StartDocument stays for
    // the caller to read.
    if (!open_)
        return false;
    open_ = false;
    if (Failed()) {
        port_.AbortDocument();
        return false;
    }
    if (!port_.EndDocument()) {
        Fail("The printer could not finish the document.");
        return false;
    }
    return true;
}

void PrinterObject::SetFont(const std::string& name, double points)
{
    fontName_ = name;
    fontSize_ = points;
    ApplyFont();
}

void PrinterObject::SetFont(const std::string& name, double points, bool bold, bool italic)
{
    fontName_ = name;
    fontSize_ = points;
    bold_ = bold;
    italic_ = italic;
    ApplyFont();
}

void PrinterObject::SetBold(bool bold)
{
    bold_ = bold;
    ApplyFont();
}

void PrinterObject::SetItalic(bool italic)
{
    italic_ = italic;
    ApplyFont();
}

void PrinterObject::SetForeColour(std::int32_t colour)
{
    colour_ = colour;
    if (open_ && !Failed())
        port_.SetTextColour(colour);
}

void PrinterObject::ApplyFont()
{
    if (open_ && !Failed() && !port_.SetFont(fontName_, fontSize_, bold_, italic_))
        Fail("The printer font \"" + fontName_ + "\" could not be set.");
}

void PrinterObject::Print(const std::string& text, bool lineEnd)
{
    if (Failed())
        return;
    if (!text.empty()) {
        if (!port_.DrawText(CurrentX, CurrentY, text)) {
            Fail("The printer refused a line of text.");
            return;
        }
        // Moves on by the width in the current font, so a following print without a position joins
        // on.
        CurrentX += port_.TextWidth(text);
    }
    if (lineEnd)
        EndLine();
}

void PrinterObject::EndLine()
{
    CurrentX = 0;
    // The font in force when the line ends decides the spacing, not the tallest one used in it.
    CurrentY += port_.TextHeight();
}

void PrinterObject::Fail(const std::string& what)
{
    // The first reason is kept, so a later failure cannot hide what stopped the document.
    if (error_.empty())
        error_ = what;
}

void SetPrinterFont(PrinterObject& printer, const std::string& fontName, float size, bool bold,
                    bool italic, std::int32_t colour)
{
    std::string name = TrimTrailingBlanks(fontName);
    if (name.empty())
        name = TheFontManager ? TheFontManager->PrinterFont() : FontManager::kStdTTFont;
    // A size of zero or less keeps the printer's present size.
    printer.SetFont(name, size > 0 ? size : printer.FontSize(), bold, italic);
    printer.SetForeColour(colour);
}

} // namespace zn
