// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// Picture conversions of the output steps and the page windows. Each reads
// its source whole, builds the new file in memory and writes it through a
// temporary file renamed over the target, so a failure (a missing or
// unreadable source, an unwritable folder) returns false and leaves the
// target as it was.

// A bitmap file (any format QImage reads, found by its content) into a JPEG
// file; quality is clamped to 1..100.
bool BMPToJPG(const std::string& bitmapFile, const std::string& jpegFile, int quality);

// A bitmap file into a GIF file of at most 256 colours: a picture of that
// few colours keeps them exactly, a richer one is quantised by giflib.
bool BMPToGIF(const std::string& bitmapFile, const std::string& gifFile);

// A metafile (Windows metafile or SVG) into a one-page PDF of the picture's
// size. The four texts describe the document: the publisher, the program
// with its version, a subject and the document's name; the name (else the
// subject) becomes the PDF's title, program and publisher its creator.
bool WMFToPDF(const std::string& metafile, const std::string& pdfFile, const std::string& publisher,
              const std::string& program, const std::string& subject, const std::string& name);

} // namespace zn
