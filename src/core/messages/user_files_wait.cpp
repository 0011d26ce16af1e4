// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/messages/user_files_wait.h"

#include "platform/seam.h"

namespace zn {

namespace {

// Accepts and ignores every call, so code that reports progress needs no test for an installed
// window. Nothing here lets window events run.
class NoWait : public UserFilesWait {
  public:
    void InitForFolderCreation(const std::string&) override {}
    void ShowMessage(const std::string&) override {}
    void SetFolder(const std::string&) override {}
    void SetFile(const std::string&) override {}
    void AdvanceProgress() override {}
    void Finish() override {}
    void Close() override {}
    void SetBusy(bool) override {}
};

// Shared by the two functions below: one replaces the window, the other hands it out.
Seam<UserFilesWait, NoWait> g_window;

} // namespace

void InstallUserFilesWait(std::shared_ptr<UserFilesWait> window)
{
    g_window.Install(std::move(window));
}

UserFilesWait& CurrentUserFilesWait()
{
    return g_window.Current();
}

} // namespace zn
