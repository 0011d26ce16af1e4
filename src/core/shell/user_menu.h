// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/process_runner.h"

namespace zn {

// The user's own commands of the utilities menu. Item 1 is built in: it opens
// the menu file for editing. Items 2.. come from "Zenthra9.mnu" in the
// Settings folder, one line each: command, caption, help text, separated by
// commas (an item in double quotes may hold commas).
struct UserMenuItem {
    std::string caption, command, tip;
};
extern std::int16_t UserMenuCount;
extern std::vector<UserMenuItem> UserMenuItems; // 1..UserMenuCount at 0..count-1
void ResetUserMenu();

inline constexpr char kUserMenuFileName[] = "Zenthra9.mnu";

// Reads the menu file; a missing file that cannot be restored asks whether
// to hide the warning in future (Yes creates the file empty). A line with
// fewer than three items ends the reading; the items read stay.
void LoadUserMenu();

// The three items of one line of the menu file; false when it holds fewer.
bool ReadUserMenuLine(const std::string& line, UserMenuItem& item);

// What a user command starts: "%S" stands for the system data folder, "%U"
// is dropped; the text is split into words (a word in double quotes stays
// whole, quotes removed) and the first word is the program, the others its
// arguments, handed over as they stand. A program without a folder part is
// taken from the program folder when it is there, else looked up on PATH; a
// document (a file that is not a program) opens through xdg-open. False when
// the command holds no word.
bool UserCommandRequest(const std::string& command, ProcessRequest& request);

// Whether the user allowed this exact command text to run: the first time a
// text is chosen the program and its arguments are shown and the answer is
// remembered for that text (section "User Menu Approvals" of the main
// settings file).
bool ConfirmUserCommand(const std::string& command, const ProcessRequest& request);

// Runs user menu item n (2..count): builds the request, confirms it, starts
// it; a program that cannot be started is told. Item 1 opens the menu file
// in the desktop's editor.
void RunUserMenuItem(int item);

} // namespace zn
