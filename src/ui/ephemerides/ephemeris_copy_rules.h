// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

class QWidget;

namespace zn {

class SaveFileDialog;

// The task destination a copy code of the graphic ephemeris stands for; 0
// for the e-mail forms, which a task does not keep.
int TaskDestinationOfCopy(int code);

// The file ending of the picture an e-mail form attaches, by the file form's
// copy code: JPEG, GIF, else PDF.
std::string EphemerisAttachmentEnding(int fileCode);

// What the user reads when a copy fails.
std::string EphemerisCopyFailedText(const std::string& error);

// Quit of the graphic ephemeris: during a run it cancels the run, which ends
// at its next step (false: the window stays); else a recorded task marks
// that the window closes after its last step, and the window closes (true).
bool CancelRunOrMarkQuit(const std::function<void()>& markQuit);

// What Copy/Send needs of the graphic ephemeris window.
struct EphemerisCopySteps {
    // The graph in the form of a copy code, to the path or the clipboard;
    // false with the reason.
    std::function<bool(int code, const std::string& path, std::string& error)> copy;
    // The step of a task being recorded, by its destination.
    std::function<void(int destination)> recordStep;
};
// Copy/Send: the picture copy dialog over `parent`, then the copy it chose.
// The e-mail forms write the file form's picture into the private mail
// folder and attach it; the file forms ask for the file's name first. A copy
// made is recorded for a task and the beep sounds; a failure is told.
void RunEphemerisCopySend(QWidget* parent, SaveFileDialog& fileDialog,
                          const EphemerisCopySteps& steps);

} // namespace zn
