// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/files/file_operations.h"

namespace zn {

inline constexpr const char* kNoDescriptionText = "(No description found)";

// The name without extension of the file being edited or just created.
extern std::string EditFileName;

// What the file manager shows for a kind and subkind: the title, the
// extension with its dot, the folder (ending in '/'; "" keeps the list's
// folder) and the list pattern.
struct FileKindView {
    std::string title, extension, folder, pattern;
};
FileKindView ViewOfFileKind(int16_t kind, int16_t subkind);

// The files of the folder matching any of the ';'-separated patterns,
// without regard to case, each once, sorted by name without regard to case.
std::vector<std::string> ListKindFiles(const std::string& folder, const std::string& pattern);

// Which commands the window offers.
struct FileManagerButtons {
    bool select = false, edit = false, copy = false, rename = false, del = false, create = false;
    bool folders = false; // the folder toggle and the recent-folder button
    std::string editCaption = "&Edit...";
};
FileManagerButtons ButtonsOfFileKind(int16_t kind, bool hasFiles);
// The command column's buttons by object name, with the switch of each.
struct FileManagerButtonSwitch {
    const char* name;
    bool FileManagerButtons::*on;
};
inline constexpr std::array<FileManagerButtonSwitch, 8> kFileManagerButtonSwitches{{
    {"OKButton", &FileManagerButtons::select},
    {"EditButton", &FileManagerButtons::edit},
    {"CopyButton", &FileManagerButtons::copy},
    {"RenameButton", &FileManagerButtons::rename},
    {"DeleteButton", &FileManagerButtons::del},
    {"CreateButton", &FileManagerButtons::create},
    {"btnDir", &FileManagerButtons::folders},
    {"MRUButton", &FileManagerButtons::folders},
}};

// The one-line description of a file of a kind (trimmed): the title of the
// binary kinds, the introduction of an interpretation file, the first line
// of an asteroid selection; kNoDescriptionText when it has none. nullopt
// when the file cannot be read (the open routine has said so) and the line
// keeps what it showed.
std::optional<std::string> FileDescription(int16_t kind, const std::string& path);

// Recent folder k (1-based) of ProgramSettings.FoldersMRU when it still
// exists (moved first); a vanished one is dropped silently and "" returned.
std::string ChooseRecentFolder(int k);

// What Select of an entry makes of it.
struct FileChoice {
    std::string entry;     // the list text, trailing blanks removed
    std::string path;      // the list's folder joined with the entry
    std::string name;      // the entry up to its last dot
    std::string extension; // from its last dot, with the dot
};
FileChoice ChoiceOfEntry(const std::string& folder, const std::string& entry);

// What Select sets in motion beyond making the file current (stand-ins
// record the calls; the program's own reach the windows and stores).
class FileManagerServices {
  public:
    virtual ~FileManagerServices() = default;
    // A file-selection step for the task being recorded, if any.
    virtual void RecordFileSelection(const std::string& name, int16_t kind, int16_t subkind,
                                     int chartNumber)
    {
        (void)name, (void)kind, (void)subkind, (void)chartNumber;
    }
    virtual void MarkReportRedraw() {}
    // A user-defined points file was made current: the points in use follow
    // it, and the user points of every chart of the main list are computed
    // again, a chart in no slot read into a temporary one and released.
    virtual void RecalculateUserPoints() {}
    virtual void ClearCalendarCache() {}
};

// Select: adds the folder to the recent folders, makes the file the current
// one of its kind (the kind's action) and runs the services' follow-ups.
// Sets the file manager's hand-back state (FileManagerChoice and the name
// and extension of FileSelectionState).
void SelectFileOfKind(int16_t kind, int16_t subkind, const FileChoice& choice,
                      FileManagerServices& services);

// The list's folder without its trailing separators ("/" stays).
std::string ListFolderWithoutSlash(std::string folder);
// The folder and pattern the window's path line shows.
std::string ListPathText(const std::string& folder, const std::string& pattern);

// The entry of the drive list that holds the folder: of the volumes' root
// paths, the longest that begins the folder (the last of equals); 0 when
// none does.
int VolumeOfFolder(const std::vector<std::string>& roots, const std::string& folder);

// Create for the designs: the wheel designer for wheel and dial designs, the
// page designer for page layouts, each started to make its own; false for
// the kinds the new file dialog creates.
bool StartCreatingDesigner(int16_t kind);

// How many charts the preview of a wheel or dial design shows: the digit
// that ends its extension (".wh3": 3), 1 to 5; 1 without one.
int DesignPreviewChartCount(const std::string& entry);

// Copy (or Rename) of a listed entry: asks for the new name through the
// dialog and copies or renames the file with its companion; the new path, or
// "" when nothing was done. The entry's extension becomes the hand-back
// extension of FileSelectionState.
std::string CopyOrRenameEntry(int16_t kind, const std::string& folder, const std::string& entry,
                              bool copy, const SaveAsDialog& dialog);
// The entry of the refreshed list to select after a copy or rename to
// `target`: the new file when it lies in the list's folder, else the first.
int EntryAfterCopy(const std::vector<std::string>& entries, const std::string& folder,
                   const std::string& target);
// Delete of a listed entry: asks first, then deletes the file with its
// companion, saying why when it could not.
void ConfirmAndDeleteEntry(int16_t kind, const std::string& folder, const std::string& entry);

} // namespace zn
