// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace zn {

// What the first run's questions ask of the main window.
struct FirstRunHooks {
    // Lets the window's events run before the first question.
    std::function<void()> pumpEvents;
    // Whole days since the program file last changed.
    std::function<long long()> programAgeDays;
    std::function<void()> repaint;
    std::function<void(const std::string&)> runCommand;
};

// On the first run only: offers the update check (for a program file older
// than the settings' days), the import of an earlier version's settings
// (when one is found) and the news, each running its command on Yes; then
// marks the first run done.
void AskFirstRunQuestions(const FirstRunHooks& hooks);

} // namespace zn
