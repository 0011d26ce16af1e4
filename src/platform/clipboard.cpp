// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/clipboard.h"

#include <utility>

#include "platform/seam.h"

namespace zn {

namespace {

// Serves while nothing is installed, so callers get a usable object without testing for one; text
// set here is dropped, and a later read still gives an empty string.
class NoClipboard : public Clipboard {
  public:
    std::string Text() override { return {}; }
    void SetText(const std::string& /*text*/) override {}
};

Seam<Clipboard, NoClipboard> g_clipboard;

} // namespace

void InstallClipboard(std::shared_ptr<Clipboard> clipboard)
{
    g_clipboard.Install(std::move(clipboard));
}

Clipboard& CurrentClipboard()
{
    return g_clipboard.Current();
}

} // namespace zn
