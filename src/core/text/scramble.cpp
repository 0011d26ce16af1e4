// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/scramble.h"

namespace zn {

namespace {

constexpr int kFirst = 32;
constexpr int kSpan = 95; // characters 32..126

// The key's rotation, never 0 so that no key leaves the text readable.
int Rotation(std::uint8_t key)
{
    return 1 + (key * 37 + 11) % (kSpan - 1);
}

std::string Rotate(std::string_view text, int amount)
{
    std::string out(text);
    for (char& c : out) {
        int code = static_cast<unsigned char>(c);
        if (code >= kFirst && code < kFirst + kSpan)
            c = static_cast<char>(kFirst + (code - kFirst + amount + kSpan) % kSpan);
    }
    return out;
}

} // namespace

std::string UnscrambleText(std::string_view hidden, std::uint8_t key)
{
    return Rotate(hidden, -Rotation(key));
}

std::string ScrambleText(std::string_view plain, std::uint8_t key)
{
    return Rotate(plain, Rotation(key));
}

} // namespace zn
