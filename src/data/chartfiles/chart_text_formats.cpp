// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_text_formats.h"

#include <cctype>
#include <cstddef>

#include "core/files/folder_paths.h"
#include "core/tables/chart_type_names.h"
#include "core/text/number_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/date_text.h"
#include "core/values/angle_text.h"
#include "data/chartfiles/chart_names.h"
#include "platform/profile.h"

namespace zn {

namespace {

// Turns a chart into one line of text through numbered templates and keeps those templates in a
// profile file. MakeChartDetailFields builds the ten field texts, and ExpandChartTextTemplate puts
// them into a template, using ParseField to recognise a reference and FitToWidth to cut or pad its
// value. ChartTextFormats loads, edits and saves the templates, and its LineOf joins the two
// halves. Format and field numbers start at 1, while the containers behind them start at 0.
std::string Clean(const std::string& text)
{
    return TrimBlanks(StripAtNull(text));
}

std::string SectionOf(int n)
{
    return "Format" + std::to_string(n);
}

// Characters, not bytes: a UTF-8 sequence counts once.
std::string FitToWidth(const std::string& text, std::size_t width)
{
    std::string out;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes of the form 10xxxxxx continue a character. The width is checked only where a new
        // one starts, so the last character keeps its trailing bytes: "Zürich" cut to 2 is "Zü",
        // three bytes.
        if ((c & 0xC0) != 0x80) {
            if (chars == width)
                break;
            ++chars;
        }
        out += text[i];
    }
    // chars never exceeds width, so the subtraction cannot wrap; "Ann" at width 5 gets two blanks.
    out.append(width - chars, ' ');
    return out;
}

// Reads "{N}" or "{N:W}" at `at` (the opening brace); false when malformed.
bool ParseField(const std::string& line, std::size_t at, int& field, int& width, std::size_t& end)
{
    std::size_t i = at + 1;
    auto number = [&](int& value) {
        const std::size_t start = i;
        value = 0;
        // At most four digits are taken, which keeps value far from overflow. In "{1:12345}" the 5
        // is left where '}' is expected, so the reference counts as malformed.
        while (i < line.size() && std::isdigit(static_cast<unsigned char>(line[i])) &&
               i - start < 4)
            value = value * 10 + (line[i++] - '0');
        return i > start;
    };
    // -1 stands for "no width given", since "{1:0}" is valid and yields nothing.
    width = -1;
    // This range is what lets ExpandChartTextTemplate index the fields with field - 1.
    if (!number(field) || field < 1 || field > kChartDetailFieldCount)
        return false;
    if (i < line.size() && line[i] == ':') {
        ++i;
        if (!number(width))
            return false;
    }
    if (i >= line.size() || line[i] != '}')
        return false;
    end = i + 1;
    return true;
}

} // namespace

ChartDetailFields MakeChartDetailFields(const ChartRecord& record)
{
    const ChartDetails& d = record.Details;
    // The order fixes the template numbers, {3} being the date, and must match
    // ChartDetailFieldTitles; reordering would change the meaning of saved templates.
    return {ChartDisplayName(record),
            ChartTypeShortName(record.ChartClass, record.ChartType, 0),
            DateRecordText(d.DateTime, d.CalendarStyle),
            TimeRecordText(d.DateTime),
            GeneralNumberText(d.Zone.hours),
            Clean(d.Zone.abbreviation),
            LatitudeText(d.Latitude),
            LongitudeText(d.Longitude),
            Clean(d.Place),
            Clean(d.Country)};
}

const std::array<const char*, kChartDetailFieldCount>& ChartDetailFieldTitles()
{
    static const std::array<const char*, kChartDetailFieldCount> titles = {
        "Name",      "Chart Type", "Date",      "Time",  "Zone Offset",
        "Zone Name", "Latitude",   "Longitude", "Place", "Country"};
    return titles;
}

std::string ExpandChartTextTemplate(const std::string& line, const ChartDetailFields& fields)
{
    std::string out;
    for (std::size_t i = 0; i < line.size();) {
        if (line[i] != '{') {
            out += line[i++];
            continue;
        }
        // Tested before ParseField, so "{{1}" comes out as the text "{1}".
        if (i + 1 < line.size() && line[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        int field = 0;
        int width = -1;
        std::size_t end = 0;
        // Only the brace is copied and scanning resumes right behind it, so in "{x{1}" the inner
        // {1} is still filled in.
        if (!ParseField(line, i, field, width, end)) {
            out += line[i++];
            continue;
        }
        const std::string& value = fields.at(static_cast<std::size_t>(field - 1));
        out += width < 0 ? value : FitToWidth(value, static_cast<std::size_t>(width));
        i = end;
    }
    return out;
}

ChartTextFormats ChartTextFormats::Load(const std::string& path)
{
    ChartTextFormats f;
    const ProfileFile file(path);
    for (int n = 1; file.HasSection(SectionOf(n)); ++n)
        f.formats_.push_back({file.Get(SectionOf(n), "Title"), file.Get(SectionOf(n), "Line")});
    return f;
}

bool ChartTextFormats::Save(const std::string& path, std::string* error) const
{
    ProfileFile file(path);
    // Saving updates the sections of the existing file, so it stops when that content could not be
    // loaded.
    if (file.LoadFailed()) {
        if (error)
            *error = "The file " + path + " cannot be read.";
        return false;
    }
    for (int n = 1; n <= Count(); ++n) {
        const ChartTextFormat& format = formats_.at(static_cast<std::size_t>(n - 1));
        // Quotes keep the blanks at either end of a template.
        file.Set(SectionOf(n), "Title", format.title);
        file.Set(SectionOf(n), "Line", "\"" + format.line + "\"");
    }
    // Without this, saving 3 formats over a file of 5 would let Load bring back Format4 and
    // Format5.
    for (int n = Count() + 1; file.HasSection(SectionOf(n)); ++n)
        file.DeleteSection(SectionOf(n));
    return file.Save(error);
}

// The pointer goes into the vector; an append through SetFormat can invalidate it.
const ChartTextFormat* ChartTextFormats::Format(int n) const
{
    if (n < 1 || n > Count())
        return nullptr;
    return &formats_.at(static_cast<std::size_t>(n - 1));
}

bool ChartTextFormats::SetFormat(int n, const ChartTextFormat& format)
{
    // Appending only at Count + 1 keeps the numbering without gaps, which Load depends on.
    if (n == Count() + 1) {
        formats_.push_back(format);
        return true;
    }
    if (n < 1 || n > Count())
        return false;
    formats_.at(static_cast<std::size_t>(n - 1)) = format;
    return true;
}

std::string ChartTextFormats::LineOf(int n, const ChartRecord& record) const
{
    const ChartTextFormat* format = Format(n);
    return format ? ExpandChartTextTemplate(format->line, MakeChartDetailFields(record)) : "";
}

std::string ChartTextFormatsPath()
{
    return FolderPaths[fpSettings] + "ZNAscii.ini";
}

} // namespace zn
