// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zn {

// Runs the file finder over `searchFolder` (and its subfolders) for `pattern`
// and leaves the found paths, one per line, in `outputFile`, which is deleted
// first. The caller then reads it. Reports nothing.
void RunFileSearch(const std::string& pattern, const std::string& searchFolder,
                   std::string& outputFile);

// The folder (without trailing '/') of the first file named `fileName` found
// below `searchRoot` (every drive: the root folder), or "" when none is found.
void FindFolderOfFile(const std::string& fileName, std::string& folder,
                      const std::string& searchRoot = "/");

// True when FolderPaths[folderIndex] + fileName exists; otherwise restores the
// file from the program's template tree ("User Files/" + the folder's
// subfolder) when that folder has default copies, and tells whether it exists
// now. Reports nothing.
bool EnsureUserFile(const std::string& fileName, int folderIndex);

bool ContainsBackslash(const std::string& text);
// True up to 256 characters; the file creation dialog refuses longer names.
bool PathLengthOk(const std::string& fileName);
// One trailing separator ('\' or '/') removed at most.
std::string StripTrailingBackslash(const std::string& path);
// "D" + ":" in front of a path without a ':' ("\x\y" -> "D:\x\y", "x" -> "D:\x").
std::string AddDriveToPath(const std::string& drive, const std::string& path);
// The short form of a folder, ending in exactly one '/'.
std::string ShortFolderPath(const std::string& folder);
// The long form of a path: the path itself (the platform has no short names).
std::string LongPathOf(const std::string& path);
// True when the shared library loads and exports the function.
bool DllExportsFunction(const std::string& functionName, const std::string& libraryName);

// Copies the files named by `source` (wildcards allowed in the file name) into
// the folder `destination`, created when missing. 0 on success, else the
// runtime's error number.
int ShellCopyFiles(const std::string& source, const std::string& destination,
                   bool confirmFolderCreation);

// The index of the entry of a file list to select for name + extension: the
// first whose text, trailing blanks removed, equals them without regard to
// case; else the current selection, or the first entry when nothing is
// selected. -1 for an empty list.
int SelectFileInList(const std::vector<std::string>& entries, const std::string& name,
                     const std::string& extension, int currentIndex = -1);

// What the user interface provides to the file services: the folder browser
// and the number of display monitors.
class FileServicesUi {
  public:
    virtual ~FileServicesUi() = default;
    // flags already hold the file-system-only, edit box and new-style bits
    // (0x51) and, without a new-folder button, 0x200. A non-empty
    // startFolder is selected when the browser opens. "" on cancel.
    virtual std::string BrowseForFolder(const std::string& prompt, int flags, int rootFolder,
                                        const std::string& startFolder) = 0;
    virtual int MonitorCount() = 0;
};
void InstallFileServicesUi(std::shared_ptr<FileServicesUi> ui);

// The folder chosen in the folder browser, or "" (cancel, or no window).
std::string BrowseForFolderPath(const std::string& prompt, int flags, int rootFolder,
                                bool allowNewFolder, const std::string& startFolder = {});
// The folder browser titled with the prompt, opened on the desktop with
// startFolder selected: the chosen folder's path (the text up to any NUL),
// "" when cancelled. newStyle gives the browser its new-folder button.
std::string ChooseFolder(const std::string& title, const std::string& startFolder, bool newStyle);
// The number of display monitors (1 without a window system).
int MonitorCount();

} // namespace zn
