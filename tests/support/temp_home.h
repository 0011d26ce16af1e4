// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn::test {

// A private home for one test: a fresh folder under the process's private
// root, with HOME, the XDG folders, TMPDIR and the program's folder table
// pointed into it (PointFoldersAt); `programFolder` empty keeps the build's
// resources as the program folder. The destructor empties the folder table,
// points the environment back at the private root and removes the folder
// (kept when ZN_KEEP_TEST_HOME is set).
class TempHome {
  public:
    explicit TempHome(const std::string& programFolder = {});
    ~TempHome();
    TempHome(const TempHome&) = delete;
    TempHome& operator=(const TempHome&) = delete;

    // The home folder, ending in '/'.
    const std::string& Path() const { return path_; }
    // A path under the home folder: home / relative.
    std::string operator/(const std::string& relative) const { return path_ + relative; }

  private:
    std::string path_;
};

} // namespace zn::test
