// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

// Only pointers to these cross this header: code that asks for a page needs
// no Qt of its own.
class QPagedPaintDevice;
class QPainter;

namespace zn {

class DrawContext;
class WindowBuffer;
struct PageSettings;

// The settings page output reads, taken once by the caller.
struct PageOutputOptions {
    float MarginLeft = 0, MarginTop = 0, MarginRight = 0, MarginBottom = 0;
    bool CopyMonochrome = false;     // metafile pages black on white
    bool CopyIncludeCaptions = true; // metafile pages keep their captions
    float PrintColourCount = 16;     // 2: black and white print
    bool EnhancedMetafile = false;   // metafiles as SVG rather than WMF
    std::int32_t ScreenForeColour = 0;
    std::int32_t ScreenBackColour = 0xFFFFFF;
    std::string BackGraphic; // a picture behind screen pages ("" none)
    bool TileBackGraphic = false;
};
PageOutputOptions PageOutputOptionsFrom(const PageSettings& settings);
// Copies the options' margins, colours and metafile form into PageDevice.
void ApplyPageOutputOptions(const PageOutputOptions& options);

// What a page is drawn on, as the caller hands it in. Printers are made by
// the window that asks for the print (a printer or a PDF writer) and come as
// a paged paint device; AbortJob abandons its job.
struct PageTarget {
    WindowBuffer* Window = nullptr;
    QPagedPaintDevice* Printer = nullptr;
    std::function<void()> AbortJob;
    // A context to draw on as it stands (a printer context made already, a
    // recorder in tests): no orientation is set and nothing is delivered.
    DrawContext* Context = nullptr;
    // A document already open on Printer (several documents going into one
    // PDF file): called with the page's orientation (landscape or not), it starts a page of that
    // document and hands back the painter open on Printer, or null when it
    // cannot. The page then draws there and leaves the document open.
    std::function<QPainter*(bool landscape)> AddPage;
};

} // namespace zn
