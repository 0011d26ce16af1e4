// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/control_texts.h"

#include <cmath>

#include "core/basic/vb.h"
#include "core/text/number_text.h"
#include "core/text/utf8_text.h"
#include "core/values/zodiac_text.h"

namespace zn {

// Works out texts and label positions as plain values, without touching a widget. Callers supply
// what depends on the font, either as measured widths or as the tooWide test, and put the results
// on screen themselves. Skipped -999 values leave no gap, so a text's place in the list may differ
// from its value's index.
std::vector<std::string> ValueListTexts(const std::vector<double>& values, int style)
{
    std::vector<std::string> texts;
    for (double v : values) {
        if (v == -999)
            continue;
        std::string text;
        if (style == 0)
            text = GeneralNumberText(v);
        else if (style == 1)
            text = FormatSignedDMS(v + 0.00001, 0, 1, VbTrue, VbFalse, VbFalse, VbFalse, VbFalse,
                                   VbFalse);
        else
            text = ZodiacDegMinSecText(v + 0.00001);
        texts.push_back(text);
    }
    return texts;
}

std::string ElidedToFit(const std::string& text,
                        const std::function<bool(const std::u32string&)>& tooWide)
{
    // Cut by code points, not bytes, so no UTF-8 sequence is split.
    const std::u32string all = DecodeUtf8(text);
    std::u32string shown = all;
    size_t n = all.size();
    // "Moon" is tried whole, then as "Moo...", "Mo..." and "M...", where it stops whether or not
    // that fits.
    while (tooWide(shown)) {
        if (n <= 1)
            break;
        --n;
        shown = all.substr(0, n) + U"...";
    }
    return EncodeUtf8(shown);
}

PrintedLabelSpot PrintedLabelPlace(int position, const PixelArea& control, int textWidth,
                                   int spacedWidth, int lineHeight)
{
    // A line height of 16 gives a gap of 2.
    const int gap = static_cast<int>(std::nearbyint(lineHeight / 8.0));
    // A control at top 100 and 30 high with a line of 16 gives 107.
    const int middleY = control.top + (control.height - lineHeight) / 2;
    const int centreX = control.left + (control.width - textWidth) / 2;
    PrintedLabelSpot spot;
    spot.drawn = true;
    switch (position) {
    case 0:
        spot.x = control.left - spacedWidth;
        spot.y = middleY;
        break;
    case 1:
        spot.x = control.left + control.width;
        spot.y = middleY;
        spot.spaceBefore = true;
        break;
    case 2:
        spot.x = centreX;
        spot.y = control.top - lineHeight - gap;
        break;
    case 3:
        spot.x = centreX;
        spot.y = control.top + control.height + gap;
        break;
    default:
        spot.drawn = false;
        break;
    }
    return spot;
}

} // namespace zn
