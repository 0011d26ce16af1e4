// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

namespace zn {

// The small wait window shown while user files are created or recovered. The
// user interface installs the window; without one nothing is shown. Every
// call lets waiting window events through.
class UserFilesWait {
  public:
    virtual ~UserFilesWait() = default;
    // Shown centred with the folder label, a progress bar from 0 to 14 at 0.
    virtual void InitForFolderCreation(const std::string& folderDisplayName) = 0;
    // Shown centred with only a message (ephemeris recovery).
    virtual void ShowMessage(const std::string& message) = 0;
    virtual void SetFolder(const std::string& text) = 0;
    virtual void SetFile(const std::string& text) = 0;
    virtual void AdvanceProgress() = 0; // one step, never beyond the maximum
    // The last step of a run: the labels and the bar are hidden after a pause.
    virtual void Finish() = 0;
    virtual void Close() = 0;
    // Hourglass pointer on or off, kept and restored by the caller.
    virtual void SetBusy(bool busy) = 0;
};

void InstallUserFilesWait(std::shared_ptr<UserFilesWait> window);
// The installed window, or a stand-in that shows nothing.
UserFilesWait& CurrentUserFilesWait();

} // namespace zn
