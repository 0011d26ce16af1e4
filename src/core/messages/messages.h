// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The one message box of the program. Style and result use the program's
// numbered message-box values (see platform/message_service.h). Clears a wait
// cursor, beeps when sounds are on, shows the box modally through the
// installed sink and returns the button pressed (1 OK ... 7 No).
int ShowMessage(const std::string& text, int style, const std::string& title);

// The sounds option: off until the settings are applied, then their "Sound"
// key (on by default); the settings set it again at every load.
void SetSoundsOn(bool on);
bool SoundsOn();

// The system beep, only when the sounds option is on.
void BeepIfSoundsOn();

// Starts playing a wave file and returns at once. Errors are ignored; a file
// that cannot be played gives the default beep instead.
void PlaySoundFile(const std::string& path);

// A failure while a chart image is drawn or printed; place names the
// operation ("Print", "ReDraw"). Error 482 shows nothing.
void ReportDrawError(const std::string& place, int errorNumber);

// An outside program or document that could not be started.
void ReportCommandError(const std::string& command, int errorNumber);

// A message box with an optional check box (checkText empty: none) and up to
// three own button captions (empty: keep the standard caption; a caption for a
// button the style does not have is dropped). Returns the button result;
// checked tells whether the check box was ticked when the box closed.
int ShowMessageBoxWithCheck(const std::string& text, int style, const std::string& title,
                            const std::string& button1, const std::string& button2,
                            const std::string& button3, const std::string& checkText,
                            bool& checked);

// The standard captions of a style's buttons, in their order on the box.
// Button sets are tested by mask in the order 5, 4, 3, 2, 1, each passing
// when all of its bits are set in the style.
std::vector<std::string> StandardButtonCaptions(int style);

} // namespace zn
