// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "platform/clipboard.h"

namespace zn {

// The system clipboard through QClipboard, text only.
class QtClipboard : public Clipboard {
  public:
    std::string Text() override;
    void SetText(const std::string& text) override;
};

} // namespace zn
