// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/messages/text_input.h"

namespace zn {

// The caption of a lower layer's one-line question: its title, or "User
// Input" when it has none.
std::string TextInputCaption(const TextInputRequest& request);

// The purpose the value input dialog is run with. The page margins have
// their own caller; any other purpose the dialog knows reads, rewrites and
// remembers its value as it asks, and the rest are plain texts.
std::int16_t TextInputDialogPurpose(std::int16_t requested);

// The answer after OK: a value comes back as the dialog last wrote it, in
// the program's form; plain and search texts as typed.
std::string TextInputAnswer(std::int16_t purpose, const std::string& dialogText);

} // namespace zn
