// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/utf8_text.h"

namespace zn {

namespace {

// Converts between UTF-8 and code points so that malformed input survives unchanged. DecodeUtf8At
// turns a byte it cannot use into this base plus the byte, and EncodeUtf8 writes such values back
// as single bytes. The marks lie in the surrogate range, which the decoder refuses as encoded
// text, so they cannot be mistaken for real characters.
constexpr char32_t kRawByteBase = 0xDC00;

} // namespace

char32_t DecodeUtf8At(std::string_view s, std::size_t& i)
{
    auto b = static_cast<unsigned char>(s[i]);
    // Number of continuation bytes the lead byte announces; -1 for a byte that cannot start a
    // character.
    int extra = b < 0x80 ? 0 : (b >> 5) == 6 ? 1 : (b >> 4) == 14 ? 2 : (b >> 3) == 30 ? 3 : -1;
    // The mask keeps the payload of the lead byte: C3 A9 starts with 3, then gives 3 * 64 + 0x29 =
    // 0xE9.
    char32_t cp = extra <= 0 ? b : b & (0x3F >> extra);
    bool ok = extra >= 0 && i + static_cast<size_t>(extra) < s.size() + (extra == 0 ? 1 : 0);
    for (int k = 1; ok && k <= extra; ++k) {
        auto c = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
        ok = (c & 0xC0) == 0x80;
        cp = (cp << 6) | (c & 0x3F);
    }
    if (ok && extra > 0) {
        // Smallest value allowed for each length, so that overlong forms such as C0 80 are
        // refused.
        static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
        ok = cp >= kMin[extra] && cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF);
    }
    if (!ok) {
        // Only one byte is consumed, so decoding can resume at a valid character directly behind
        // it.
        ++i;
        return kRawByteBase + b;
    }
    i += static_cast<size_t>(extra) + 1;
    return cp;
}

std::u32string DecodeUtf8(std::string_view s)
{
    std::u32string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();)
        out += DecodeUtf8At(s, i);
    return out;
}

std::string EncodeUtf8(std::u32string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (char32_t cp : s) {
        // Tested first, since the three-byte branch would also match these values.
        if (cp >= kRawByteBase + 0x80 && cp <= kRawByteBase + 0xFF) {
            out += static_cast<char>(cp - kRawByteBase);
        } else if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::size_t TextLength(std::string_view text)
{
    return DecodeUtf8(text).size();
}

bool IsValidUtf8(std::string_view bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        const std::size_t extra = c < 0x80         ? 0
                                  : (c >> 5) == 6  ? 1
                                  : (c >> 4) == 14 ? 2
                                  : (c >> 3) == 30 ? 3
                                                   : 9;
        // 9 marks a byte that cannot lead; the length test keeps the loop below inside the text.
        if (extra == 9 || i + extra >= bytes.size() + (extra ? 0 : 1))
            return false;
        for (std::size_t k = 1; k <= extra; ++k)
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80)
                return false;
        i += extra + 1;
    }
    return true;
}

} // namespace zn
