// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace zn {

// The file forms a chart image is saved in.
enum class ChartImageFormat { Png, Jpeg, Bmp, Svg, Pdf, Wmf, Gif };

// The form a file name asks for by its extension (case-insensitive); false
// for an extension none of them has.
bool ChartImageFormatOf(const std::string& path, ChartImageFormat& format);
// The file dialog's filter of all the forms, `first` leading (the one the
// dialog selects), and the extension of one.
std::string ChartImageFilter(ChartImageFormat first = ChartImageFormat::Png);
std::string ChartImageExtension(ChartImageFormat format);

// Asked before a file is replaced: the user's answer. Installed by the
// window (a yes/no question); tests answer themselves.
using ReplaceQuestion = std::function<bool(const std::string& path)>;

struct ChartExportResult {
    bool written = false;
    bool cancelled = false; // the user kept the existing file
    std::string error;      // why nothing was written
};

} // namespace zn
