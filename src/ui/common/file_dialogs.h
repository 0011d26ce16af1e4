// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "core/files/file_utils.h"
#include "core/settings/file_kinds.h"

namespace zn {

// Folder browser flags the callers pass: files are shown in the tree as
// well; no button that makes a new folder.
constexpr int kBrowseIncludeFiles = 0x4000;
constexpr int kBrowseNoNewFolder = 0x200;

// The folder the browser starts in for a shell root folder code: 17 (the
// computer with its drives) the file system's root, another code its special
// folder, and the home folder for a code without one.
std::string BrowseStartFolder(int rootFolder);

// The folder browser and the monitor count through the window system. The
// browser's title is the prompt; Cancel gives "".
class QtFileServicesUi : public FileServicesUi {
  public:
    std::string BrowseForFolder(const std::string& prompt, int flags, int rootFolder,
                                const std::string& startFolder) override;
    int MonitorCount() override;
};

// The image save dialog: title, start folder, default extension, filter and
// proposed name of the request; the overwrite question when its flags ask
// (0x2). The chosen full path; false on Cancel.
class QtSaveFileDialog : public SaveFileDialog {
  public:
    bool Show(const SaveDialogRequest& request, std::string& chosen) override;
};

} // namespace zn
