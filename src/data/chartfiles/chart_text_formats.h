// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

#include "core/records/chart_record.h"

namespace zn {

// One chart as one line of text, for the details line of the position export.

// The ten fields of the built-in details line, in order: the display name,
// the chart type's short name, the date (in the chart's calendar style), the
// time, the zone's offset in hours, the zone abbreviation, the latitude, the
// longitude, the place and the country. Texts are cut at their first NUL and
// trimmed; the offset is the single-precision value as plain text with '.'.
constexpr int kChartDetailFieldCount = 10;
using ChartDetailFields = std::array<std::string, kChartDetailFieldCount>;
ChartDetailFields MakeChartDetailFields(const ChartRecord& record);

// Field titles for the format editor: "Name", "Chart Type", "Date", ...
const std::array<const char*, kChartDetailFieldCount>& ChartDetailFieldTitles();

// Numbered record formats (1..Count), each a title and a line template.
// A template is literal text with fields {N} (N = 1..10 above) or {N:W}, the
// field cut or padded with blanks to W characters; "{{" is a literal "{".
// An unknown or malformed field reference is copied as it stands. The formats
// are kept in the file "ZNAscii.ini" of the Settings folder: section
// "Format" + N, keys "Title" and "Line".
struct ChartTextFormat {
    std::string title;
    std::string line;
};

class ChartTextFormats {
  public:
    // Reads the formats of the file, 1, 2, ... up to the first missing one;
    // a missing file gives none.
    static ChartTextFormats Load(const std::string& path);
    // Writes every format and removes those beyond Count; false (error
    // filled) when the file cannot be written.
    bool Save(const std::string& path, std::string* error = nullptr) const;

    int Count() const { return static_cast<int>(formats_.size()); }
    // Format n (1..Count), or nullptr.
    const ChartTextFormat* Format(int n) const;
    // Sets format n; n = Count + 1 appends. False for any other n.
    bool SetFormat(int n, const ChartTextFormat& format);

    // The line of format n for a chart; "" when there is no format n.
    std::string LineOf(int n, const ChartRecord& record) const;

  private:
    std::vector<ChartTextFormat> formats_;
};

// The template filled with the fields.
std::string ExpandChartTextTemplate(const std::string& line, const ChartDetailFields& fields);

// The path of the formats file in the Settings folder.
std::string ChartTextFormatsPath();

} // namespace zn
