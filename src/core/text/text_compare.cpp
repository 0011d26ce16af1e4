// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/text_compare.h"

#include <string>

#include "core/text/utf8_text.h"

namespace zn {

namespace {

// Dictionary folding of one code point: primary letters without case or
// accent (up to two, for ligatures) and the case-folded code point.
struct Folded {
    char32_t primary[2];
    int primaryCount;
    char32_t secondary;
};

Folded Fold(char32_t c)
{
    // Base letters of U+00C0..U+00FF; '*' marks a character kept as it is,
    // '1' and '2' the ligatures ae and ss.
    static constexpr std::string_view kLatin1 = "aaaaaa1ceeeeiiiidnooooo*ouuuuy*2"
                                                "aaaaaa1ceeeeiiiidnooooo*ouuuuy*y";
    Folded f{{c, 0}, 1, c};
    if (c >= U'A' && c <= U'Z') {
        f.primary[0] = f.secondary = c + 32;
    } else if (c >= 0xC0 && c <= 0xFF) {
        char base = kLatin1[c - 0xC0];
        f.secondary = (c <= 0xDE && c != 0xD7) ? c + 32 : c;
        if (base == '1' || base == '2') {
            f.primary[0] = base == '1' ? U'a' : U's';
            f.primary[1] = base == '1' ? U'e' : U's';
            f.primaryCount = 2;
        } else {
            f.primary[0] = base == '*' ? f.secondary : static_cast<char32_t>(base);
        }
    } else {
        switch (c) {
        case 0x160:
        case 0x161:
            f = {{U's', 0}, 1, 0x161};
            break;
        case 0x17D:
        case 0x17E:
            f = {{U'z', 0}, 1, 0x17E};
            break;
        case 0x152:
        case 0x153:
            f = {{U'o', U'e'}, 2, 0x153};
            break;
        case 0x178:
            f = {{U'y', 0}, 1, 0xFF};
            break;
        case 0x192:
            f = {{U'f', 0}, 1, 0x192};
            break;
        default:
            break;
        }
    }
    return f;
}

// Walks a UTF-8 text one primary letter at a time without allocating.
class PrimaryCursor {
  public:
    explicit PrimaryCursor(std::string_view s) : s_(s) {}
    // Next primary letter, or -1 at the end.
    long Next()
    {
        if (pending_ != 0) {
            long c = static_cast<long>(pending_);
            pending_ = 0;
            return c;
        }
        if (pos_ >= s_.size())
            return -1;
        Folded f = Fold(NextCodePoint());
        if (f.primaryCount == 2)
            pending_ = f.primary[1];
        return static_cast<long>(f.primary[0]);
    }
    long NextSecondary()
    {
        if (pos_ >= s_.size())
            return -1;
        return static_cast<long>(Fold(NextCodePoint()).secondary);
    }

  private:
    char32_t NextCodePoint() { return DecodeUtf8At(s_, pos_); }
    std::string_view s_;
    size_t pos_ = 0;
    char32_t pending_ = 0;
};

int Sign(long d)
{
    return d < 0 ? -1 : d > 0 ? 1 : 0;
}

} // namespace

int CompareTextNoCase(std::string_view a, std::string_view b)
{
    PrimaryCursor pa(a), pb(b);
    for (;;) {
        long ca = pa.Next(), cb = pb.Next();
        if (ca != cb)
            return Sign(ca - cb);
        if (ca < 0)
            break;
    }
    PrimaryCursor sa(a), sb(b);
    for (;;) {
        long ca = sa.NextSecondary(), cb = sb.NextSecondary();
        if (ca != cb)
            return Sign(ca - cb);
        if (ca < 0)
            return 0;
    }
}

} // namespace zn
