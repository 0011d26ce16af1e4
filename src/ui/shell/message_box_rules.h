// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <vector>

namespace zn {

// The buttons of a numbered message box style, left to right, as the result
// numbers they answer (msg::OK ... msg::No); an unknown style has OK alone.
std::vector<int> MessageButtonsOf(int style);

// Which of a box's buttons is the default: the style's second or third
// button where it asks for one and the box has it, else the first.
std::size_t DefaultButtonIndexOf(int style, std::size_t buttonCount);

// The result Escape (or closing the box) answers: Cancel where the box has
// one, OK on a box with OK alone; 0 for the boxes that insist on an answer.
int EscapeResultOf(const std::vector<int>& buttons);

} // namespace zn
