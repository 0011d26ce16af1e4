// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

class QUrl;

namespace zn {

// Opens a folder or an http(s) page in the desktop's own program for it.
// Any other kind of address is refused: false, nothing opened.
bool OpenFolderInDesktop(const std::string& folder);
bool OpenWebPageInDesktop(const std::string& address);
// True for an address of the http or https scheme with a host.
bool IsOpenableWebAddress(const std::string& address);

// What opens the address (QDesktopServices::openUrl unless replaced; tests
// record the calls).
extern std::function<bool(const QUrl&)> DesktopUrlOpener;

} // namespace zn
