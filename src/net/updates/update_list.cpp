// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/updates/update_list.h"

#include <filesystem>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/user_files_update.h"
#include "core/text/text_case.h"
#include "platform/paths.h"

namespace zn {

namespace {

namespace fs = std::filesystem;

// Reads an update list, copies the files it names over the user's tree and retires the list once
// that worked. Both list sections pass through ParseUpdateListEntry, which sorts entries into
// accepted and skipped ones. ApplyUpdateList joins category and name to the root folders without
// testing them again, so that parser is what keeps paths inside the known folders. Failures are
// collected as text and do not stop the remaining copies.
bool HasControlCharacters(const std::string& text)
{
    for (unsigned char c : text)
        if (c < 32 || c == 127)
            return true;
    return false;
}

void ReadSection(const std::string& file, const char* countSection, const char* section,
                 const char* label, std::vector<UpdateListEntry>& into,
                 std::vector<std::string>& skipped)
{
    // The counts are 16-bit numbers; a damaged one never runs away.
    const double count = ReadIniValue(countSection, "File", 0, file);
    // A count outside 1 to 32767 drops the whole section instead of being cut to the limit: 40000
    // reads no entries. The range test must precede the cast, since converting an out-of-range
    // double to int is undefined.
    const int n = count > 0 && count <= 32767 ? static_cast<int>(count) : 0;
    for (int i = 1; i <= n; ++i) {
        const std::string key = "File" + std::to_string(i);
        const std::string text = ReadIniString(section, key, "", file);
        UpdateListEntry entry;
        if (ParseUpdateListEntry(text, entry))
            into.push_back(entry);
        else
            skipped.push_back(std::string(label) + " " + key + ": " + text);
    }
}

// The error_code overload makes a failed lookup count as "not there" instead of throwing; a folder
// of that name gives false too.
bool Exists(const std::string& path)
{
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

} // namespace

const std::vector<std::string>& UserFileCategories()
{
    static const std::vector<std::string> categories = {
        "Almutens & Dignities", "Aspects",  "Charts", "Interpretations", "Maps", "Pages", "Places",
        "Points & Colors",      "Settings", "Tasks",  "Wheels & Dials",
    };
    return categories;
}

bool ParseUpdateListEntry(const std::string& text, UpdateListEntry& entry)
{
    // Splits at the first backslash, so "Pages\a\b" leaves the name "a\b", which the separator
    // test below refuses. `entry` is written only on success.
    const auto slash = text.find('\\');
    if (slash == std::string::npos)
        return false;
    const std::string category = text.substr(0, slash);
    const std::string name = text.substr(slash + 1);
    if (name.empty() || name == "." || name == ".." ||
        name.find_first_of("/\\") != std::string::npos || HasControlCharacters(name))
        return false;
    for (const std::string& known : UserFileCategories()) {
        if (SameTextAscii(known, category)) {
            // Case is ignored in the match, but the table's spelling is stored: "pages\x.pag"
            // yields the folder "Pages", which matters on a case-sensitive file system.
            entry.category = known;
            entry.name = name;
            return true;
        }
    }
    return false;
}

UpdateList ReadUpdateList(const std::string& listFile)
{
    UpdateList list;
    ReadSection(listFile, "TotalNew", "New", "New", list.newFiles, list.skipped);
    ReadSection(listFile, "TotalUpdated", "Updated", "Updated", list.updatedFiles, list.skipped);
    return list;
}

UpdateOutcome ApplyUpdateList(const UpdateList& list, const std::vector<bool>& selected,
                              const UpdatePlaces& places, const UpdateProgress& progress)
{
    UpdateOutcome outcome;
    // Copies one entry and records the outcome; a return here ends this entry only. The source is
    // tested first, so a missing file does not leave a newly made, empty folder behind.
    const auto copyOne = [&](const UpdateListEntry& entry) {
        const std::string source = ResolveCaseInsensitive(places.sourceRoot + entry.Relative());
        const std::string folder = places.destinationRoot + entry.category + "/";
        const std::string destination = ResolveCaseInsensitive(folder + entry.name);
        if (!Exists(source)) {
            outcome.failures.push_back(source + ": the file is missing.");
            return;
        }
        if (!FolderExists(folder) && !MakeFolderPath(folder)) {
            outcome.failures.push_back(folder + ": the folder cannot be created.");
            return;
        }
        std::string error;
        // The user's copy is kept before it is replaced: it may hold changes.
        if (Exists(destination)) {
            const std::string backup =
                FolderPathOf(destination) +
                UserFileBackupName(FolderPathOf(destination), FileNameOf(destination));
            // Without a backup the entry is given up, so the user's copy is not overwritten
            // unsaved. If the later copy fails, the backup stays listed although the destination
            // is not among the copied files.
            if (!CopyFileKeepingTime(destination, backup, &error)) {
                outcome.failures.push_back(backup + ": " + error);
                return;
            }
            outcome.backups.push_back(backup);
        }
        if (!CopyFileKeepingTime(source, destination, &error)) {
            outcome.failures.push_back(destination + ": " + error);
            return;
        }
        outcome.copied.push_back(destination);
    };
    for (const UpdateListEntry& entry : list.newFiles) {
        if (progress)
            progress(0, {}, {});
        copyOne(entry);
    }
    for (size_t i = 0; i < list.updatedFiles.size(); ++i) {
        // Flags pair with updatedFiles by index, and a missing flag means not selected: with three
        // files and one true flag, only the first is copied. Positions reported below still count
        // the files passed over.
        if (i >= selected.size() || !selected[i])
            continue;
        const UpdateListEntry& entry = list.updatedFiles[i];
        if (progress)
            progress(static_cast<int>(i) + 1, places.sourceRoot + entry.Relative(),
                     places.destinationRoot + entry.Relative());
        copyOne(entry);
    }
    // Skipped entries and files the user left unselected are not failures, so the list is retired
    // in spite of them. A failed rename is itself added as a failure.
    if (outcome.failures.empty()) {
        std::string error;
        outcome.retired = RetireUpdateListFile(places, &error);
        if (!outcome.retired)
            outcome.failures.push_back(places.listFile + ": " + error);
    }
    return outcome;
}

bool RetireUpdateListFile(const UpdatePlaces& places, std::string* error)
{
    std::error_code ec;
    fs::rename(places.listFile, places.retiredFile, ec);
    if (ec && error)
        *error = ec.message();
    return !ec;
}

} // namespace zn
