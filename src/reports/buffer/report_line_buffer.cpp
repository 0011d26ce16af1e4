// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/buffer/report_line_buffer.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <utility>

#include "calc/aspects/aspect_set.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "platform/program_state.h"

namespace zn {

namespace {

// Collects a report as lines made of text segments, each with a font kind, colour, horizontal
// position and link flag. The state is one global buffer and one set of switches. ReportClear
// starts a report, the adding functions all end in ReportAddText, and ReportEnd closes it, after
// which ReportPlainLines can turn it into plain text. Lines and segments are numbered from 1, and
// LineStart holds the number of each line's first segment.
ReportLineBuffer g_buffer;
ReportSwitches g_switches;

void ResetReportState()
{
    g_buffer = ReportLineBuffer{};
    g_switches = ReportSwitches{};
}

constexpr std::int32_t kSegmentGrowth = 100;
constexpr std::int32_t kLineGrowth = 50;

// Upper bound of an array indexed from 0, as the growth rules count it.
std::int32_t UpperBound(std::size_t size)
{
    return static_cast<std::int32_t>(size) - 1;
}

// Takes the highest index, not the size: 200 gives 201 entries, of which entry 0 is unused. The
// five arrays are parallel, with one segment at the same index in each, so they have to be resized
// together.
void ResizeSegments(ReportLineBuffer& b, std::int32_t upper)
{
    const auto n = static_cast<std::size_t>(upper) + 1;
    b.SegText.resize(n);
    b.SegFont.resize(n);
    b.SegColor.resize(n);
    b.SegX.resize(n);
    b.SegLink.resize(n);
}

std::string TrimRight(std::string text)
{
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

bool IsGlyphCode(const std::string& text)
{
    // The cast matters where char is signed: a byte such as 0x80 would otherwise be negative and
    // fail the test.
    return !text.empty() && static_cast<unsigned char>(text[0]) >= 127;
}

std::string GlyphText(const ReportGlyphs& g, const std::string& glyph)
{
    if (!g.glyphText || glyph.empty())
        return {};
    return g.glyphText(static_cast<unsigned char>(glyph[0]));
}

} // namespace

ZN_PROGRAM_STATE_RESET(kResetReports + 1, ReportLineBuffer, ResetReportState);

ReportLineBuffer& TheReportBuffer()
{
    return g_buffer;
}

// Empties the buffer but leaves the switches alone, unlike ResetReportState, which restores both.
void ResetReportBuffer()
{
    g_buffer = ReportLineBuffer{};
}

// Makes room for 100 lines and 200 segments. It belongs before a report is filled: resize also
// shortens larger arrays, while the counts stay as they are.
void SizeReportBufferForWindow()
{
    g_buffer.LineStart.resize(101);
    ResizeSegments(g_buffer, 200);
}

const ReportSwitches& CurrentReportSwitches()
{
    return g_switches;
}

void SetReportSwitches(const ReportSwitches& switches)
{
    g_switches = switches;
}

// Starts a new report by setting the counts to zero. The arrays keep their size and old contents,
// so entries beyond the counts mean nothing. The glyph callbacks are kept in the buffer for the
// symbols added later and for ReportPlainLines.
void ReportClear(const ReportGlyphs& glyphs)
{
    g_buffer.LineCount = 0;
    g_buffer.SegmentCount = 0;
    g_buffer.Closed = false;
    g_buffer.Glyphs = glyphs;
    for (int kind = rfkText; kind <= rfkAstro; ++kind)
        g_buffer.ReportFont[static_cast<std::size_t>(kind)] =
            glyphs.font ? glyphs.font(kind) : std::string();
    if (g_buffer.LineStart.empty())
        g_buffer.LineStart.resize(2);
    if (g_buffer.SegText.empty())
        ResizeSegments(g_buffer, 1);
}

// Appends one segment, opening a new line first if asked. The first segment of a report needs
// newLine: without it the segment would lie before LineStart[1] and belong to no line.
bool ReportAddText(bool newLine, const std::string& text, std::int16_t fontKind, std::int32_t color,
                   float x, bool link)
{
    ReportLineBuffer& b = g_buffer;
    // Grow first, on a copy of nothing: a failed growth leaves every array
    // and counter as it was.
    try {
        // After ReportClear on an empty buffer the highest index is 1, so the first segment
        // already makes the arrays grow, to a highest index of 100. Growing by a block keeps most
        // additions free of reallocation.
        if (b.SegmentCount + 1 >= UpperBound(b.SegText.size()))
            ResizeSegments(b, b.SegmentCount + kSegmentGrowth);
        // Looks two entries ahead: one for the line about to be added and one for the closing
        // entry that ReportEnd writes behind the last line.
        if (newLine && b.LineCount + 2 >= UpperBound(b.LineStart.size()))
            b.LineStart.resize(static_cast<std::size_t>(b.LineCount) + kLineGrowth + 1);
    } catch (const std::bad_alloc&) {
        return false;
    }
    const auto s = static_cast<std::size_t>(b.SegmentCount) + 1;
    std::string stored;
    try {
        // The copy can run out of memory, so it is made before a line is opened or a count raised.
        // Moving it into place later cannot fail that way.
        stored = text;
    } catch (const std::bad_alloc&) {
        return false;
    }
    if (newLine) {
        // The new line starts at the segment stored just below. With 4 segments so far, the entry
        // becomes 5.
        b.LineStart[static_cast<std::size_t>(b.LineCount) + 1] = b.SegmentCount + 1;
        ++b.LineCount;
    }
    b.SegText[s] = std::move(stored);
    b.SegFont[s] = fontKind;
    b.SegColor[s] = color;
    b.SegX[s] = x;
    b.SegLink[s] = link ? 1 : 0;
    ++b.SegmentCount;
    return true;
}

void ReportNewLine()
{
    ReportLineBuffer& b = g_buffer;
    const auto last = static_cast<std::size_t>(b.SegmentCount);
    // The empty segment takes the font and colour of the segment before it. In an empty report
    // this reads entry 0, which ReportAddText does not write.
    const std::int16_t font = last < b.SegFont.size() ? b.SegFont[last] : std::int16_t{0};
    const std::int32_t color = last < b.SegColor.size() ? b.SegColor[last] : 0;
    ReportAddText(true, "", font, color, 0.0F, false);
}

// Looks up both a glyph and a text for the symbol, then stores the one the glyph switch asks for.
// An unknown class or a number out of range leaves both empty, yet an empty segment is still
// added, so a requested new line is not lost.
void ReportAddSymbol(bool newLine, std::int16_t symbolClass, std::int16_t number,
                     std::int16_t textFont, std::int16_t glyphFont, std::int32_t color, float x)
{
    const ReportGlyphs& g = g_buffer.Glyphs;
    std::string glyph;
    std::string text;
    std::string extraFont;
    bool extra = false;
    switch (symbolClass) {
    case rscPoint:
        if (number >= 0 && number <= 50) {
            glyph = g.point ? g.point(number) : std::string();
            text = PointAbbreviations[static_cast<std::size_t>(number)];
        } else if (number > 50 && g.extraPoint) {
            // Numbers above 50 belong to the extra points, which the callback counts from 1: 53
            // asks for extra point 3. Glyph and text are cut to 3 and 7 characters and lose their
            // trailing blanks.
            extra = g.extraPoint(number - 50, glyph, text, extraFont);
            glyph = TrimRight(glyph.substr(0, 3));
            text = TrimRight(text.substr(0, 7));
        }
        break;
    case rscSign:
        if (number >= 1 && number <= 12) {
            glyph = g.sign ? g.sign(number) : std::string();
            text = SignAbbreviations[static_cast<std::size_t>(number)];
        }
        break;
    case rscAspect:
        if (number >= 1 && number < static_cast<int>(CurrentAspectSet.Aspects.size())) {
            const AspectRecord& a = CurrentAspectSet.Aspects[static_cast<std::size_t>(number)];
            glyph = a.Glyph.substr(0, 1);
            text = a.Abbreviation.substr(0, 4);
        }
        break;
    default:
        break;
    }

    std::string chosen;
    std::int16_t font = textFont;
    if (CurrentReportSwitches().glyphs) {
        chosen = glyph;
        // With glyphs off, a glyph from the symbol range (first byte 127 or above) is replaced by
        // the text that the glyphText callback gives for it. Other symbols use their abbreviation.
        font = glyphFont;
    } else if (IsGlyphCode(glyph)) {
        chosen = GlyphText(g, glyph);
    } else {
        chosen = text;
    }
    if (extra && !extraFont.empty() && g.font && extraFont == g.font(rfkAstro))
        font = rfkAstro;
    ReportAddText(newLine, chosen, font, color, x, false);
}

bool ReportAddPlainText(bool newLine, const std::string& text, float x, std::int32_t color)
{
    return ReportAddText(newLine, text, rfkText, color, x);
}

// Hands over both font kinds because ReportAddSymbol decides between text and glyph only when it
// reads the switch.
void ReportAddPoint(bool newLine, int point, float x)
{
    ReportAddSymbol(newLine, rscPoint, static_cast<std::int16_t>(point), rfkText, rfkGlyph,
                    PointColours.at(static_cast<std::size_t>(point)), x);
}

void ReportAddAspect(bool newLine, int aspect, float x)
{
    ReportAddSymbol(newLine, rscAspect, static_cast<std::int16_t>(aspect), rfkText, rfkGlyph,
                    CurrentAspectSet.Record(aspect).Colour, x);
}

void ReportEnd()
{
    ReportLineBuffer& b = g_buffer;
    ReportNewLine();
    ReportAddText(true, "*** END REPORT ***", rfkText, 0, 0.01F, false);
    // The entry behind the last line marks where that line's segments stop. A report of one line
    // with one segment gains an empty line and the end line, so LineStart[4] becomes 4.
    const auto end = static_cast<std::size_t>(b.LineCount) + 1;
    if (b.LineStart.size() <= end)
        b.LineStart.resize(end + 1);
    b.LineStart[end] = b.SegmentCount + 1;
    b.Closed = true;
}

std::vector<std::string> ReportPlainLines(const ReportLineBuffer& buffer, int columns)
{
    std::vector<std::string> lines;
    // Without the closing entry the last line has no known end, so an open report gives no lines.
    if (!buffer.Closed)
        return lines;
    lines.reserve(static_cast<std::size_t>(buffer.LineCount));
    for (std::int32_t n = 1; n <= buffer.LineCount; ++n) {
        std::string line;
        for (std::int32_t s = buffer.FirstSegment(n); s < buffer.EndSegment(n); ++s) {
            const auto i = static_cast<std::size_t>(s);
            // A position is a fraction of the width: 0.25 of 80 columns is column 20. A shorter
            // line is padded up to it; one that already reaches it gets a single blank, so that
            // neighbours do not run together. A negative position joins the text directly to what
            // precedes it.
            if (buffer.SegX[i] >= 0) {
                const auto column = static_cast<std::size_t>(
                    std::lround(buffer.SegX[i] * static_cast<float>(columns)));
                if (line.size() < column)
                    line.append(column - line.size(), ' ');
                else if (!line.empty() && line.back() != ' ')
                    line += ' ';
            }
            const std::string& text = buffer.SegText[i];
            // Segments in the text font are copied unchanged, since bytes from 127 up are ordinary
            // characters there. In the other fonts such bytes are glyph codes and are replaced by
            // their text.
            if (buffer.SegFont[i] == rfkText) {
                line += text;
                continue;
            }
            for (char c : text) {
                if (static_cast<unsigned char>(c) >= 127)
                    line += GlyphText(buffer.Glyphs, std::string(1, c));
                else
                    line += c;
            }
        }
        while (!line.empty() && line.back() == ' ')
            line.pop_back();
        lines.push_back(std::move(line));
    }
    return lines;
}

} // namespace zn
