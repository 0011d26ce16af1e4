// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "pages/output/page_target.h"

namespace zn {

// Page orientations of a printed document.
enum PrintOrientation : std::int16_t {
    poPortrait = 1,
    poLandscape = 2,
};

// A printer as the printing routines see it: documents of pages, text
// placed at a position in device units inside the printable area, and the
// measures of the current font. The ui layer puts a real printer behind it;
// tests record what is asked of it. Every step returns false when the
// printer refused it; the routines then abort the document.
class PrinterPort {
  public:
    virtual ~PrinterPort();

    virtual bool BeginDocument(const std::string& name, PrintOrientation orientation) = 0;
    virtual bool NewPage() = 0;
    virtual bool EndDocument() = 0;
    // Abandons the open document: nothing of it is delivered.
    virtual void AbortDocument() = 0;

    // The printable area in device units (valid once a document is open).
    virtual double PageWidth() const = 0;
    virtual double PageHeight() const = 0;

    virtual bool SetFont(const std::string& name, double points, bool bold, bool italic) = 0;
    virtual double TextWidth(const std::string& text) const = 0;
    virtual double TextHeight() const = 0;
    virtual void SetTextColour(std::int32_t colour) = 0; // 0x00BBGGRR
    // Text with its top at y.
    virtual bool DrawText(double x, double y, const std::string& text) = 0;

    // Where the page renderer draws a whole page as one document of this
    // printer (it sets the page's orientation itself); false when the port
    // prints text only.
    virtual bool PageTargetOf(const std::string& /*documentName*/, PageTarget& /*target*/)
    {
        return false;
    }
    // The open document as a drawing context in the same device units as
    // DrawText, for lines that draw themselves; null when the port has none.
    virtual DrawContext* Context() { return nullptr; }
    // The open document's painter, in the same device units; null when the
    // port has none.
    virtual QPainter* Painter() { return nullptr; }
    // The printer for one document that opens its own painter on it; null
    // when the port cannot hand it over (a file that holds pages already).
    virtual QPagedPaintDevice* WholeDevice(const std::string& /*documentName*/) { return nullptr; }
};

} // namespace zn
