// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// Hidden constant texts (web addresses, registry places of other programs)
// are kept in the program in scrambled form and turned back into plain text
// only where they are used.
//
// The transformation works character by character: a printable ASCII
// character (32-126) is rotated within that range by an amount the one-byte
// key gives; every other byte is left as it is. The result always has as many
// characters as the input; an empty text gives an empty text.

#include <cstdint>
#include <string>
#include <string_view>

namespace zn {

std::string UnscrambleText(std::string_view hidden, std::uint8_t key);

// The inverse: produces the hidden form to store for a plain text.
std::string ScrambleText(std::string_view plain, std::uint8_t key);

} // namespace zn
