// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/diagnostics_model.h"

#include "core/basic/vb.h"
#include "core/time/julian_day.h"
#include "platform/helper_libs.h"

namespace zn {

// Holds what the diagnostics window shows and computes, free of widgets, so the window only passes
// texts and sizes in and paints what comes back. The date functions form a round trip: a dotted
// date becomes a Julian day number, that number becomes text, and a number turns back into a
// dotted date. The glyph layout and the registry lines are returned as plain lists in drawing
// order.
std::span<const ControlCell> DiagnosticsControls()
{
    using K = ControlKind;
    // Static storage keeps the table alive after the return, since the span only points at it.
    static constexpr ControlCell kCells[] = {
        {"", K::Label, "Font Strategy:", 0, 0},
        {"FontStrategy", K::ListBox, "", 1, 0},
        {"ChkForceWebEmail", K::CheckBox, "Force Web Email", 2, 0},
        {"Speak", K::Button, "Test Speech", 3, 0},
        {"RegCheck", K::Button, "Registry Check", 4, 0},
        {"ShowGlyphs", K::Button, "Show All Glyphs ->", 5, 0},
        {"", K::Label, "Date:", 6, 0},
        {"Input2", K::LineEdit, "2010.01.30", 7, 0},
        {"", K::Label, "Julian Day:", 8, 0},
        {"InputText", K::LineEdit, "0.0", 9, 0},
        {"Picture1", K::Label, "", 0, 1, 11, 1},
    };
    return kCells;
}

const RegistryProbe kRegistryProbes[3] = {
    {"Software\\Microsoft\\Windows\\CurrentVersion", "Version"},
    {"SOFTWARE\\7-Zip", "Path"},
    {"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Stellarium_is1", "InstallLocation"}};

const char* const kSpeechTestText = "This is a test of our Speech Synthesizer.  Pretty cool, huh? ";

// On false `jd` keeps the caller's value.
bool DiagnosticsJulianDayOfText(const std::string& text, double& jd)
{
    const auto first = text.find('.');
    if (first == std::string::npos)
        return false;
    const auto second = text.find('.', first + 1);
    if (second == std::string::npos)
        return false;
    const double year = ValOr(text.substr(0, first), 0);
    // Only the first two dots split the text, so "2014.1.9.5" has them at 4 and 6 and gives year
    // 2014, month 1 and day 9.5.
    const double month = ValOr(text.substr(first + 1, second - first - 1), 0);
    const double day = ValOr(text.substr(second + 1), 0);
    jd = JulianDayWithStyle(static_cast<float>(day), static_cast<int>(month),
                            static_cast<int>(year), false);
    return true;
}

std::string DiagnosticsJulianDayText(double jd)
{
    return CStr(jd);
}

std::string DiagnosticsDateText(double jd)
{
    float day = 0;
    int month = 0, year = 0;
    DateOfJulianDay(jd, day, month, year);
    return Str(year) + "." + Str(month) + "." + Format(day, "##.###");
}

std::vector<GlyphTableCell> GlyphTableLayout(int count, int width, int height)
{
    std::vector<GlyphTableCell> cells;
    const int column = width / 5;
    int c = 0, y = 5;
    for (int n = 1; n <= count && c < 5; ++n) {
        GlyphTableCell cell;
        cell.extra = n;
        // At width 520 a column is 104 wide: column 0 has its text from 10 to 79 and its glyph
        // from 79 to 99.
        cell.textLeft = c * column + 10;
        cell.textRight = (c + 1) * column - 25;
        cell.glyphRight = (c + 1) * column - 5;
        cell.top = y;
        cells.push_back(cell);
        // The next row starts at y + 33 and is 30 high, hence 63. At height 330 the tops run from
        // 5 to 269, nine rows, because 269 + 63 = 332 no longer fits. The top row is placed
        // without this test.
        if (y + 63 <= height) {
            y += 33;
        } else {
            ++c;
            y = 5;
        }
    }
    return cells;
}

std::vector<std::string> RegistryCheckLines()
{
    std::vector<std::string> lines;
    for (const RegistryProbe& probe : kRegistryProbes) {
        lines.push_back(std::string("Trying to find ") + probe.value + " in " + probe.key);
        lines.push_back("  Found this: " +
                        ReadRegValue(Registry64::kLocalMachine, probe.key, probe.value));
    }
    return lines;
}

} // namespace zn
