// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_image_formats.h"

#include <filesystem>

#include "core/text/text_case.h"

namespace zn {

namespace {

// Ties image file extensions, chart image formats and the save dialog's filter text together
// through one table of rows. A format without a row there has no extension to be saved under and
// does not appear in the filter.
struct FormatRow {
    ChartImageFormat format;
    const char* extension;
    const char* filterName;
};
constexpr FormatRow kFormats[] = {
    {ChartImageFormat::Png, ".png", "PNG Image"},    {ChartImageFormat::Jpeg, ".jpg", "JPEG Image"},
    {ChartImageFormat::Bmp, ".bmp", "Bitmap"},       {ChartImageFormat::Svg, ".svg", "SVG Drawing"},
    {ChartImageFormat::Pdf, ".pdf", "PDF Document"}, {ChartImageFormat::Wmf, ".wmf", "Metafile"},
    {ChartImageFormat::Gif, ".gif", "GIF Image"},
};

} // namespace

bool ChartImageFormatOf(const std::string& path, ChartImageFormat& format)
{
    std::string ext = LowerCaseAscii(std::filesystem::path(path).extension().string());
    // The table holds one extension for each format, so the longer JPEG spelling is folded in
    // first: "Wheel.JPEG" gives ".jpeg", then ".jpg".
    if (ext == ".jpeg")
        ext = ".jpg";
    for (const FormatRow& row : kFormats)
        if (ext == row.extension) {
            format = row.format;
            return true;
        }
    // `format` keeps the caller's value here.
    return false;
}

std::string ChartImageFilter(ChartImageFormat first)
{
    std::string filter;
    // With Bmp first the text begins "Bitmap (*.bmp);;PNG Image (*.png)"; the second loop skips
    // Bmp so that it is not listed twice.
    for (const FormatRow& row : kFormats)
        if (row.format == first)
            filter = std::string(row.filterName) + " (*" + row.extension + ")";
    for (const FormatRow& row : kFormats) {
        if (row.format == first)
            continue;
        if (!filter.empty())
            filter += ";;";
        filter += std::string(row.filterName) + " (*" + row.extension + ")";
    }
    return filter;
}

std::string ChartImageExtension(ChartImageFormat format)
{
    for (const FormatRow& row : kFormats)
        if (row.format == format)
            return row.extension;
    return "";
}

} // namespace zn
