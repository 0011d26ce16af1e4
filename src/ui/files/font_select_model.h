// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <string>
#include <vector>

namespace zn {

class FontManager;

// The font selection dialog's rules: the screen and printer font lists with
// their focused entries, the report font size, and what Select changes.
// Cancel changes nothing, so the model holds every choice until Select.
class FontSelectModel {
  public:
    static constexpr int kMinSize = 6;
    static constexpr int kMaxSize = 14;

    // The three lines every sample prints, and the lines under the printer
    // list when its font cannot be shown on the screen.
    static const std::array<const char*, 3>& SampleLines();
    static const std::array<const char*, 3>& NoScreenSampleLines();
    // "6" to "14".
    static std::vector<std::string> SizeEntries();

    // The entry equal to the name without regard to case and trailing
    // blanks; 0 when none is (-1 for an empty list).
    static int FocusOf(const std::vector<std::string>& list, const std::string& name);

    // Fills both lists (the printer list stays empty without a printer) and
    // focuses the fonts and the size in force.
    void Open(std::vector<std::string> screenFonts, std::vector<std::string> printerFonts,
              const FontManager& fonts, float reportFontSize, bool printerAvailable);

    const std::vector<std::string>& ScreenFonts() const { return screen_; }
    const std::vector<std::string>& PrinterFonts() const { return printer_; }
    std::string FocusedScreenFont() const;
    std::string FocusedPrinterFont() const;
    int ReportSize() const { return kMinSize + sizeIndex; }

    int screenFocused = -1;
    int printerFocused = -1;
    int sizeIndex = 0; // entry of SizeEntries()

    // Select: the printer font (with a printer), the report size (written
    // at once as "RepFontSize" of the main section) and the screen font.
    // The two font names reach the settings file with the other settings.
    void Select(FontManager& fonts) const;

  private:
    std::vector<std::string> screen_, printer_;
    bool printerAvailable_ = false;
};

} // namespace zn
