// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/fonts/nakshatra_set.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/trim.h"
#include "platform/program_state.h"
#include "platform/record_io.h"
#include "platform/text_lines.h"

namespace zn {

// Keeps the glyphs, abbreviations, names and colours of the nakshatras in tables of 28 entries, so
// that numbers 1 to 27 index them directly and entry 0 stays unused. CreateNakshatraSet builds the
// shared set and fills its texts from a comma-separated data file, line by line through ApplyLine.
// The line and fill colours arrive separately, either read from a binary colour file or blended
// from twelve sign colours. The accessors throw on a number out of range, while the loaders skip
// unusable lines or report failure through a flag.
std::unique_ptr<NakshatraMgr> TheNakshatraMgr;

namespace {

constexpr int kCount = 27;

size_t Index(std::int32_t number)
{
    if (number < 1 || number > kCount)
        throw std::out_of_range("Subscript out of range");
    return static_cast<size_t>(number);
}

std::int32_t ColourAt(const std::string& bytes, size_t n)
{
    // n counts from 0 here: the colour of nakshatra 3 is read with n = 2, from byte 8.
    return RecordReader(bytes, n * 4).Int32();
}

// A whole number as the runtime converts a field: banker's rounding; false
// when the text is not a number.
bool ToNumber(const std::string& text, double& out)
{
    return ParseNumber(TrimBlanksAndTabs(text), out);
}

} // namespace

std::string NakshatraMgr::Char(std::int32_t number) const
{
    return std::string(1, static_cast<char>(glyph_[Index(number)]));
}

std::string NakshatraMgr::Abbr(std::int32_t number) const
{
    const std::string& a = abbr_[Index(number)];
    // A nakshatra that got no data line gives three NUL characters, so the result is three
    // characters long either way; ApplyLine pads what it stores to the same length.
    return a.empty() ? std::string(3, '\0') : a;
}

std::string NakshatraMgr::Name(std::int32_t number) const
{
    return name_[Index(number)];
}

std::int32_t NakshatraMgr::Color(std::int32_t number) const
{
    return colour_[Index(number)];
}

std::int32_t NakshatraMgr::FillColor(std::int32_t number) const
{
    return fill_[Index(number)];
}

void NakshatraMgr::Initialize()
{
    const std::string fileName = "NakGlyphs.dat";
    const std::string path = FolderPaths[fpPointsColors] + fileName;
    if (!EnsureUserFile(fileName, fpPointsColors)) {
        ShowMessage(path + "\r\n\r\nError - file not found", 0, "Error during Initialization");
        return;
    }
    ReadDataFile(path);
}

void NakshatraMgr::ReadDataFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        OpenDataFile(path, 2); // reports the failure the program's way
        return;
    }
    std::string line;
    while (ReadTextLine(in, line))
        ApplyLine(line);
}

void NakshatraMgr::ApplyLine(std::string line)
{
    line = TrimBlanksAndTabs(line);
    if (line.empty() || line[0] == '#')
        return;
    if (line.rfind("Font:", 0) == 0) {
        // The line was trimmed at its ends only, so a blank after the colon becomes part of the
        // face name.
        font_ = line.substr(5);
        return;
    }
    std::vector<std::string> f;
    size_t start = 0;
    for (;;) {
        const size_t comma = line.find(',', start);
        // For the last field comma is npos; the count is then still larger than the line and
        // substr stops at its end. An empty field is kept, so later fields hold their positions.
        f.push_back(line.substr(start, comma - start));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    if (f.size() < 4)
        return;
    double value = 0;
    if (!ToNumber(f[0], value))
        return;
    const double n = std::nearbyint(value);
    // The range is tested after rounding: "27.4" counts as 27, while "27.6" becomes 28 and the
    // line is skipped.
    if (n < 1 || n > kCount)
        return;
    const auto i = static_cast<size_t>(n);
    name_[i] = f[1];
    std::string abbr = f[2].substr(0, 3);
    abbr.append(3 - abbr.size(), ' ');
    abbr_[i] = abbr;
    const std::string code = TrimBlanksAndTabs(f[3]);
    long glyph = 0;
    // Name and abbreviation are stored by now, so a bad code costs the line just its glyph. "0xE1"
    // gives 225. A code that is no number in either form stores 0, and a value outside 0 to 255
    // keeps the earlier glyph.
    if (code.rfind("0x", 0) == 0) {
        char* end = nullptr;
        glyph = std::strtol(code.c_str() + 2, &end, 16);
        if (code.size() == 2 || (end && *end != '\0'))
            return; // not a hexadecimal number: the rest of the line is dropped
    } else if (ToNumber(code, value)) {
        glyph = static_cast<long>(std::nearbyint(value));
    }
    if (glyph >= 0 && glyph <= 255)
        glyph_[i] = static_cast<std::uint8_t>(glyph);
}

FontRequest NakshatraMgr::CreateFontResource(float size, float expansion, bool bold,
                                             bool italic) const
{
    FontRequest request;
    request.Face = font_.substr(0, 31);
    request.CharSet = 2;
    // 12/9 is the ratio 96/72 of pixels to points: size 9 gives height 12, and an expansion of 0.5
    // then gives width 6.
    request.Height = static_cast<int>(std::nearbyint(size * 12.0 / 9.0));
    request.Width =
        static_cast<int>(std::nearbyint(std::fabs(expansion * static_cast<float>(request.Height))));
    request.Weight = bold ? 700 : 100;
    request.Italic = italic;
    return request;
}

void NakshatraMgr::ReadColorFile(const std::string& colorFile, bool fillColors, bool& failed)
{
    failed = true;
    std::string bytes;
    if (!ReadWholeFile(colorFile, bytes)) {
        OpenDataFile(colorFile, 2); // reports why it cannot be opened
        return;
    }
    // 27 colours need 108 bytes. The test comes before the first entry is changed, so a short file
    // cannot leave a half-filled table; bytes past 108 are ignored.
    if (bytes.size() < std::size_t{kCount} * 4)
        return;
    auto& table = fillColors ? fill_ : colour_;
    for (size_t n = 0; n < kCount; ++n)
        table[n + 1] = ColourAt(bytes, n);
    failed = false;
}

void NakshatraMgr::SaveColorFile(const std::string& colorFile, bool fillColors, bool& failed) const
{
    failed = true;
    const auto& table = fillColors ? fill_ : colour_;
    RecordWriter bytes;
    // Entry 0 is skipped, which gives the layout that ReadColorFile expects.
    for (size_t n = 1; n <= kCount; ++n)
        bytes.Int32(table[n]);
    failed = !WriteFileAtomically(colorFile, bytes.Bytes());
}

void NakshatraMgr::InterpolateSignColors(const std::string& signColorFile, bool fillColors,
                                         bool& failed)
{
    failed = true;
    std::string bytes;
    if (!ReadWholeFile(signColorFile, bytes) || bytes.size() < std::size_t{12} * 4)
        return;
    std::array<std::int32_t, 13> sign{};
    for (size_t s = 0; s < 12; ++s)
        sign[s + 1] = ColourAt(bytes, s);
    auto& table = fillColors ? fill_ : colour_;
    for (int j = 1; j <= kCount; ++j) {
        // For j = 1 the middle is 6.67 degrees and x is 0.722, so the colour is 0.278 of sign 12
        // and 0.722 of sign 1.
        const double m = (2.0 * j - 1) * 360.0 / 54.0; // the nakshatra's middle, degrees
        const double x = (m + 15) / 30;                // sign widths from the middle of Pisces
        int a = static_cast<int>(std::floor(x));
        // Taken before a wraps from 0 to 12, since the fraction belongs to the unwrapped value.
        const double f = x - a;
        if (a == 0)
            a = 12;
        int b = (a + 1) % 12;
        if (b == 0)
            b = 12;
        const std::uint32_t ca = static_cast<std::uint32_t>(std::abs(sign[static_cast<size_t>(a)]));
        const std::uint32_t cb = static_cast<std::uint32_t>(std::abs(sign[static_cast<size_t>(b)]));
        std::int32_t colour = 0;
        for (int channel = 0; channel < 3; ++channel) {
            const double va = (ca >> (8 * channel)) & 0xFF;
            const double vb = (cb >> (8 * channel)) & 0xFF;
            const auto c = static_cast<std::int32_t>(std::nearbyint((1 - f) * va + f * vb));
            colour += c << (8 * channel);
        }
        table[static_cast<size_t>(j)] = colour;
    }
    failed = false;
}

void ReadNakshatraColourFile(const std::string& path, bool fill)
{
    bool failed = false;
    if (TheNakshatraMgr)
        TheNakshatraMgr->ReadColorFile(path, fill, failed);
}

void CreateNakshatraSet()
{
    // The set is in place before its data is read, so it exists, with empty texts, even when the
    // file cannot be found.
    TheNakshatraMgr = std::make_unique<NakshatraMgr>();
    TheNakshatraMgr->Initialize();
}

void ResetNakshatraSet()
{
    TheNakshatraMgr.reset();
}

ZN_PROGRAM_STATE_RESET(kResetPages + 7, NakshatraSet, ResetNakshatraSet);

} // namespace zn
