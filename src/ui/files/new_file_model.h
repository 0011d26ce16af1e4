// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace zn {

// The checked name of a new user file: the path of the list's folder joined
// with the name and the kind's extension, and the file to create (for ".cht"
// the same name with ".ZNcht", the current chart file kind).
struct NewFileName {
    bool ok = false;
    std::string message, title; // why not, when not ok
    std::string name;           // the trimmed text
    std::string extension;      // the kind's, with its dot
    std::string path;           // folder + name + extension
    std::string createPath;
};

// Trims the typed text and refuses a blank name, a name that is not a bare
// name (a separator, "..", a control character or NUL), a name taken in the
// folder in any letter case (for ".cht" also by its ".ZNcht" twin), and a
// path longer than 256 characters.
NewFileName CheckNewFileName(const std::string& folder, const std::string& typed,
                             const std::string& extension);

inline constexpr const char* kBlankNameText =
    "File name can not be blank.\r\n\r\nPlease specify file name.";
inline constexpr const char* kDuplicateNameText =
    "A file with this name already exists.\r\n\r\nPlease try another name.";
inline constexpr const char* kInvalidNameText = "Filename is not a valid name.\r\nPlease enter a "
                                                "name with up to 80\r\ncharacters without a file "
                                                "extension.";

// Writes the new file of a kind with its starting contents: point
// selections, aspect sets, colour files and asteroid selections by their
// creators; every other kind (and -1, the place copy window) an empty chart
// file or an empty file. False when it could not be written (reported).
bool CreateNewFileOfKind(int16_t kind, int16_t subkind, const NewFileName& file);

// The kinds whose creator opens the kind's editor on the new file.
bool OpensEditor(int16_t kind);

// The file list a new file is made for: its folder, and the refresh that
// selects the entry of a name and extension.
struct NewFileList {
    std::function<std::string()> folder;
    std::function<void(const std::string& name, const std::string& extension)> refreshAndSelect;
};

// What follows a new file's creation: a place file (kind -1) is told to the
// place copy window; the list of any other kind selects its entry, and the
// kinds with an editor open it on the file, over `owner`.
void ShowCreatedFile(int16_t kind, int16_t subkind, const std::string& folder,
                     const NewFileName& file, const NewFileList& list,
                     const std::function<void(const std::string& entry)>& placeFileCreated,
                     QWidget* owner);

} // namespace zn
