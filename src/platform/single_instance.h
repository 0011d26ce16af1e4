// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// One running copy of the program per user, and the hand-over of a second
// start's command line to it.
//
// The running copy holds an exclusive lock (flock) on "zenthra9.lock" in a
// private folder of the user's runtime folder (SpecialFolder::Runtime +
// "Zenthra/", mode 0700). A second start finds the lock taken, writes its
// command line as the one line of a hand-over file of its own in the same
// folder ("parmline.<moment>.<pid>.<n>.tmp", mode 0600, complete before it
// appears) and ends; the running copy's timer takes the waiting files one at
// a time, oldest first, and deletes each. Starts in quick succession thus
// never replace each other's line. The lock goes with the process, so a
// crashed copy never blocks the next start.
class SingleInstance {
  public:
    // `folder` empty: the runtime folder's "Zenthra/" (created). Tests pass
    // a folder of their own.
    explicit SingleInstance(std::string folder = {});
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock (no other copy runs, or the
    // folder cannot be used safely: then every start runs on its own). False
    // when another copy holds it.
    bool TryBecomeRunningCopy();
    bool IsRunningCopy() const { return lockFd_ >= 0; }

    // The file the last successful HandOver of this object wrote.
    const std::string& HandOverFile() const { return lastHandOverFile_; }
    // The folder is private to the user (owned by the user, no group or other
    // access); the hand-over is used only then.
    bool FolderIsPrivate() const { return folderPrivate_; }

    // The second copy's side: writes the line (no file for an empty line).
    // False when it could not be written.
    bool HandOver(const std::string& commandLine) const;

    // The running copy's side: when a hand-over waits, the first line of the
    // oldest (without the line end) goes to `line`, its file is deleted and
    // true returned.
    bool TakeHandOver(std::string& line) const;

    // A second start with an empty command line hands nothing over but asks
    // the running copy to bring its window forward ("activate.tmp" beside the
    // hand-over file). The running copy takes the request once.
    bool RequestActivation() const;
    bool TakeActivationRequest() const;

    // Deletes hand-over files and an activation request left from an earlier run.
    void DeleteStaleHandOver() const;

  private:
    std::vector<std::string> PendingHandOvers() const; // names, oldest first
    std::string folder_;
    mutable std::string lastHandOverFile_;
    std::string activationFile_;
    int lockFd_ = -1;
    bool folderPrivate_ = false;
};

} // namespace zn
