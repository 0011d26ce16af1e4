// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zn {

// Opens a web page in the desktop's browser; only http and https addresses
// (any other is told and not opened).
void OpenWebPage(const std::string& address);

// The Help menu's web page commands: each command's name and what it runs.
std::vector<std::pair<const char*, std::function<void()>>> HelpWebPageCommands();

// "Suggest": after the user agreed to the note, `repaint` lets the main
// window redraw before the mail goes to the desktop's mail program.
void SendSuggestionMail(const std::function<void()>& repaint);

// "Technical support" first offers the update check: true when the user
// chose it.
bool SupportWantsUpdateCheck();
// The support mail with the folders, the system, the settings and the
// installation.
void SendSupportMail();

// What the update check asks of the window it runs from.
struct UpdateCheckHooks {
    // The busy pointer while the description is fetched, off however it ends.
    std::function<void()> busyOn;
    std::function<void()> busyOff;
    // Lets the window's events run while the description is fetched.
    std::function<void()> pumpEvents;
    std::function<void(const std::string&)> runCommand;
    // The normal close, which asks about charts not saved yet.
    std::function<void()> closeProgram;
};
// Fetches the update description and tells what it offers: a major release,
// a program or atlas update, or nothing new.
void CheckForUpdates(const UpdateCheckHooks& hooks);

} // namespace zn
