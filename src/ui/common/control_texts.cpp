// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/control_texts.h"

#include "core/basic/vb.h"
#include "core/text/number_text.h"
#include "core/text/utf8_text.h"
#include "core/values/zodiac_text.h"

namespace zn {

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
    const std::u32string all = DecodeUtf8(text);
    std::u32string shown = all;
    size_t n = all.size();
    while (tooWide(shown)) {
        if (n <= 1)
            break;
        --n;
        shown = all.substr(0, n) + U"...";
    }
    return EncodeUtf8(shown);
}

} // namespace zn
