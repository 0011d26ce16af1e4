// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/desktop_open.h"

#include <QDesktopServices>
#include <QUrl>

#include "platform/program_state.h"

namespace zn {

namespace {

bool OpenWithDesktopServices(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

} // namespace

// Both open functions go through this variable, so another opener can be put in its place; the
// reset below restores the default.
std::function<bool(const QUrl&)> DesktopUrlOpener = OpenWithDesktopServices;
ZN_PROGRAM_STATE_RESET(kResetUi, DesktopUrlOpener,
                       [] { DesktopUrlOpener = OpenWithDesktopServices; });

bool OpenFolderInDesktop(const std::string& folder)
{
    if (folder.empty())
        return false;
    // fromLocalFile takes the text as a path, so a "#" or "%" in a folder name is not read as URL
    // syntax.
    return DesktopUrlOpener(QUrl::fromLocalFile(QString::fromStdString(folder)));
}

bool IsOpenableWebAddress(const std::string& address)
{
    const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == "http" || scheme == "https") && !url.host().isEmpty();
}

bool OpenWebPageInDesktop(const std::string& address)
{
    if (!IsOpenableWebAddress(address))
        return false;
    // Parsed in the same strict mode as in the check, so the address opened is the one that
    // passed.
    return DesktopUrlOpener(QUrl(QString::fromStdString(address), QUrl::StrictMode));
}

} // namespace zn
