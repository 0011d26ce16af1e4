// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "pages/model/page_class.h"

namespace zn {

// Page design files (".pag"): a 349-byte header, then per format a 34-byte
// format record followed by its object records, to the end of the file.
// Versions 2, 3 and 4 are read (object records of 212, 1195 and 1605 bytes);
// only version 4 is written. Little-endian, Windows-1252 fixed-width texts.
constexpr size_t kPageHeaderBytes = 349;
constexpr size_t kPageFormatBytes = 34;
constexpr size_t kPageObjectBytesV2 = 212;
constexpr size_t kPageObjectBytesV3 = 1195;
constexpr size_t kPageObjectBytesV4 = 1605;
constexpr int16_t kPageFileVersion = 4;

// Reads a page. formatIndex < 0 reads the objects of every format, k >= 1
// those of format k only, 0 none; formats not read keep their object count
// with empty positions. Null when the file is missing (silently), cannot be
// opened (reported) or is damaged: a wrong version, a chart count outside
// 0-12, a negative object count, an object kind outside 1-91, an object
// chart count outside 0-5 or a record cut short (reported when showErrors).
PagePtr ReadPageFile(const std::string& path, int16_t formatIndex, bool showErrors);

// Writes the page as version 4 through a temporary file that replaces the
// old one only when complete. Refuses, with the save message, a page whose
// formats were read without their objects. True when written.
bool WritePageFile(const std::string& path, const PageClass& page);

// The bytes WritePageFile writes; false (with the reason) for a page that
// cannot be written whole.
bool EncodePageFile(const PageClass& page, std::string& bytes, std::string& error);

// The page's NumCharts; 1 when it cannot be read.
int16_t GetPageChartCount(const std::string& path);

} // namespace zn
