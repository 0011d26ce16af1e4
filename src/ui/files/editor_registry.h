// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

class QWidget;

namespace zn {

// The subkind that stands for every subkind of a kind without its own entry.
inline constexpr int16_t kAnySubkind = INT16_MIN;

// The file an editor is opened on: a file of the file manager's list, or one
// the new file dialog has just created.
struct FileEditRequest {
    int16_t kind = 0;
    int16_t subkind = 0;
    std::string folder; // the list's folder, ending in '/'
    std::string entry;  // the file's real name, extension included
    std::string name;   // the entry up to its last dot
    bool created = false;
    QWidget* parent = nullptr;

    std::string Path() const { return folder + entry; }
};

// Opens the editor on the file, modally; returns when it has closed.
using FileEditorOpener = std::function<void(const FileEditRequest&)>;

// The editors of the user file kinds, keyed by kind and subkind. An editor
// registered for kAnySubkind serves every subkind that has no entry of its
// own. A second registration of the same key replaces the first.
void RegisterFileEditor(int16_t kind, int16_t subkind, FileEditorOpener opener);
bool HasFileEditor(int16_t kind, int16_t subkind);
// False when no editor is registered for the kind and subkind.
bool OpenFileEditor(const FileEditRequest& request);
void ClearFileEditors();

// Registers every editor the program has: called once at start-up. Each
// editor window offers a Register... function that this one calls.
void InstallFileEditors();

// Writes an editor's file through a temporary one; false, with the path and
// the reason shown and the old file kept, when it cannot.
bool WriteEditedFile(const std::string& path, const std::string& bytes);

} // namespace zn
