// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/messages/text_input.h"

namespace zn {

// The one-line questions of the lower layers, asked with the modal
// UserInput dialog (plain text) over the active window.
class QtTextInput : public TextInput {
  public:
    bool Ask(const TextInputRequest& request, std::string& text) override;
};

} // namespace zn
