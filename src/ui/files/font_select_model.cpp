// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/font_select_model.h"

#include <cmath>
#include <strings.h>

#include "core/basic/numeric.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "core/text/trim.h"
#include "pages/fonts/font_manager.h"

namespace zn {

// Holds the choices of the font dialog apart from its widgets. Open takes the font lists and works
// out which rows and which size to start on, the dialog then changes the public row and size
// indexes, and Select writes the result to the font manager, the program settings and the INI
// file. Open has to come first, as the indexes only have meaning for the lists it stores.
const std::array<const char*, 3>& FontSelectModel::SampleLines()
{
    static const std::array<const char*, 3> lines = {"abcdefghijklmnopqrstuvwxyz",
                                                     "ABCDEFGHIJKLMNOPQRSTUVWXYZ",
                                                     "1234567890!@#$%^&*()_+-=~`[]{};:'/?><.,\\|"};
    return lines;
}

const std::array<const char*, 3>& FontSelectModel::NoScreenSampleLines()
{
    static const std::array<const char*, 3> lines = {"No example of this", "font is available",
                                                     "on the screen."};
    return lines;
}

std::vector<std::string> FontSelectModel::SizeEntries()
{
    std::vector<std::string> entries;
    for (int size = kMinSize; size <= kMaxSize; ++size)
        entries.push_back(std::to_string(size));
    return entries;
}

// Compares without regard to case or trailing blanks: in {"Serif", "Mono"} the name "mono  " gives
// 1. An unknown name gives 0, so a filled list always has a focused row, and only an empty list
// gives -1.
int FontSelectModel::FocusOf(const std::vector<std::string>& list, const std::string& name)
{
    if (list.empty())
        return -1;
    const std::string wanted = TrimTrailingBlanks(name);
    for (size_t i = 0; i < list.size(); ++i)
        if (::strcasecmp(TrimTrailingBlanks(list[i]).c_str(), wanted.c_str()) == 0)
            return static_cast<int>(i);
    return 0;
}

void FontSelectModel::Open(std::vector<std::string> screenFonts,
                           std::vector<std::string> printerFonts, const FontManager& fonts,
                           float reportFontSize, bool printerAvailable)
{
    screen_ = std::move(screenFonts);
    printerAvailable_ = printerAvailable;
    // Without a printer the list is emptied, so printerFocused becomes -1 and FocusedPrinterFont
    // returns an empty name.
    printer_ = printerAvailable ? std::move(printerFonts) : std::vector<std::string>{};
    screenFocused = FocusOf(screen_, fonts.ScreenFont());
    printerFocused = FocusOf(printer_, fonts.PrinterFont());
    // The whole points of the size; anything outside 6 to 14 opens on "6".
    const double whole = std::trunc(reportFontSize);
    // A size of 10.5 is cut to 10 and gives index 4; 14.7 still counts as 14 and gives 8, while 5
    // or 20 gives 0.
    sizeIndex = whole >= kMinSize && whole <= kMaxSize ? static_cast<int>(whole) - kMinSize : 0;
}

std::string FontSelectModel::FocusedScreenFont() const
{
    // The dialog stores -1 when no row is current, so a row outside the list is an expected case
    // and gives an empty name.
    if (screenFocused < 0 || screenFocused >= static_cast<int>(screen_.size()))
        return {};
    return screen_[static_cast<size_t>(screenFocused)];
}

std::string FontSelectModel::FocusedPrinterFont() const
{
    if (printerFocused < 0 || printerFocused >= static_cast<int>(printer_.size()))
        return {};
    return printer_[static_cast<size_t>(printerFocused)];
}

void FontSelectModel::Select(FontManager& fonts) const
{
    // An empty name means nothing was chosen, and the font in use is then kept; the same goes for
    // the screen font below.
    if (printerAvailable_ && !FocusedPrinterFont().empty())
        fonts.PrinterFont(TrimBlanks(FocusedPrinterFont()));
    // The index must lie within the size entries. The setting in memory and the INI value both
    // come from this one text, so they agree.
    const std::string size = SizeEntries()[static_cast<size_t>(sizeIndex)];
    ProgramSettings.RepFontSize = static_cast<float>(NumberFromText(size));
    WriteIniString(kMainSection, "RepFontSize", size);
    if (!FocusedScreenFont().empty())
        fonts.ScreenFont(TrimBlanks(FocusedScreenFont()));
}

} // namespace zn
