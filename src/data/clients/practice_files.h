// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// What the client and appointment files share: where they live, how they
// are written (whole, private to the user, never deleting the old file
// first) and how a damaged file is reported.

// The Databases folder of the user files + name.
std::string PracticeFilePath(const std::string& name);

// The appointments' file, named here because the client list changes it too
// (a client's deletion removes the appointments with it, in one step).
inline constexpr const char* kAppointmentFileName = "myAppointments";

// Writes the whole file through a temporary file renamed over it, created
// 0600 (an existing file is tightened to 0600); the old file stays as it was
// when anything fails. With inDatabases the Databases folder is created 0700
// when missing. False with the reason on failure.
// A new content for a practice file, or none: the file is removed.
struct PrivateFileChange {
    std::string path;
    std::optional<std::string> bytes;
};

// Changes two practice files (the client list and its appointments) as one,
// through a journal beside the first (platform/file_journal.h): a crash at
// any moment leaves both old or both new. The files are created 0600; false
// with the reason when nothing was changed.
bool WritePrivateFilesTogether(const PrivateFileChange& first, const PrivateFileChange& second,
                               std::string& error);

// What a write of the pair cut short left: a committed change is finished,
// and temporary files of no running writer beside either file are removed.
// The loaders call it before reading.
void TidyPrivateFiles(const std::string& first, const std::string& second);

bool WritePrivateFile(const std::string& path, std::string_view bytes, std::string& error,
                      bool inDatabases = false);

// Creates the Databases folder (0700) when missing.
bool EnsureDatabasesFolder();

// Reads a whole practice file. A missing file is created empty (0600) and
// read as empty. False with the error text when it cannot be read.
bool ReadPracticeFile(const std::string& path, std::string& bytes, std::string& error);

// A plain message box of the practice windows and files (without the
// pointer reset and sound of ShowMessage); an empty title shows the
// program's title. The button chosen.
int PracticeMessage(const std::string& text, int style, const std::string& title = {});

// What a load of a damaged file repaired, one line each, and whether the
// file as found must be kept beside it before the next save.
struct LoadRepairs {
    std::vector<std::string> lines;
    void Add(std::string line) { lines.push_back(std::move(line)); }
    bool Any() const { return !lines.empty(); }
};

// The one message of a load: the file, what was repaired, and the name of
// the copy kept beside it.
void ReportLoadRepairs(const std::string& path, const LoadRepairs& repairs);

// The characters of a text that the files' code page cannot hold, each once,
// in order of appearance; empty when every character can be stored.
std::vector<std::string> UnstorableCharacters(std::string_view text);

// A text cut to `width` bytes of the files' code page, never inside a
// character.
std::string CutToFileWidth(std::string_view text, size_t width);

} // namespace zn
