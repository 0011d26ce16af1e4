// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/clients/practice_files.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "platform/codepage.h"
#include "platform/file_journal.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Reads and writes the files that hold the practice's records and tells the user about damage
// found in them. New content goes to a temporary beside the target, is given its rights, and only
// then takes the target's name, either alone or, for two files, through a journal. A pair write
// cut short is finished by TidyPrivateFiles, which has to run before the files are read and must
// get the two paths in the same order as the write. The text helpers measure UTF-8 characters
// against the one-byte code page of the files.
constexpr const char* kProgramTitle = "Zenthra";

// The UTF-8 characters of a text, one string each.
std::vector<std::string> Characters(std::string_view text)
{
    std::vector<std::string> out;
    for (size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells the length: 0x41 stands alone, 0xC3 starts two bytes, 0xE2 three,
        // 0xF0 four.
        size_t n = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        // A character cut off at the end of the text gives the bytes that are there: a lone final
        // 0xE2 has n = 1, so i stops exactly at the size.
        n = std::min(n, text.size() - i);
        out.emplace_back(text.substr(i, n));
        i += n;
    }
    return out;
}

} // namespace

// Adds no separator: the folder's text has to end with its own.
std::string PracticeFilePath(const std::string& name)
{
    return FolderPaths[fpDatabases] + name;
}

bool EnsureDatabasesFolder()
{
    const std::string folder = FolderPaths[fpDatabases];
    if (folder.empty())
        return false;
    // A folder that is already there keeps the rights it has; 0700 is set only on one made here.
    if (FolderExists(folder))
        return true;
    if (!MakeFolderPath(folder))
        return false;
    BeforeFileChange();
    ::chmod(folder.c_str(), 0700);
    return true;
}

bool WritePrivateFile(const std::string& path, std::string_view bytes, std::string& error,
                      bool inDatabases)
{
    if (inDatabases && !EnsureDatabasesFolder()) {
        error = "The folder " + FolderPaths[fpDatabases] + " cannot be created.";
        return false;
    }
    std::string target;
    if (!ResolveWriteTarget(path, target, &error))
        return false;
    // Asked explicitly because a rename needs write access to the folder only, and would replace a
    // read-only file without complaint.
    if (IsReadOnlyFile(target)) {
        error = "The file is read-only.";
        return false;
    }
    std::string temporary;
    if (!WriteTemporaryBeside(target, bytes, temporary, &error))
        return false;
    BeforeFileChange();
    // The rights are set before the rename, so the new content never stands under the target's
    // name with wider ones. The error text is taken before unlink, which may change errno.
    if (::chmod(temporary.c_str(), 0600) != 0) {
        error = std::strerror(errno);
        ::unlink(temporary.c_str());
        return false;
    }
    if (!ReplaceWithTemporary(temporary, target, &error)) {
        ::unlink(temporary.c_str());
        return false;
    }
    return true;
}

bool WritePrivateFilesTogether(const PrivateFileChange& first, const PrivateFileChange& second,
                               std::string& error)
{
    if (!EnsureDatabasesFolder()) {
        error = "The folder " + FolderPaths[fpDatabases] + " cannot be created.";
        return false;
    }
    std::vector<FileJournalStep> steps;
    // Undoes the preparation: removes the temporaries made so far. A removal step has only the
    // marker in place of a temporary, so there is nothing to unlink for it.
    const auto discard = [&steps] {
        for (const FileJournalStep& step : steps)
            if (step.temporary != kFileJournalRemove)
                ::unlink(step.temporary.c_str());
    };
    // Both changes are fully prepared before either target is touched, so a failure in the second
    // still leaves the first file as it was.
    for (const PrivateFileChange* change : {&first, &second}) {
        std::string target;
        if (!ResolveWriteTarget(change->path, target, &error)) {
            discard();
            return false;
        }
        if (IsReadOnlyFile(target)) {
            error = "The file is read-only.";
            discard();
            return false;
        }
        // Stays the removal marker when the change has no bytes. An empty string is not the same
        // as none: it writes an empty file.
        std::string temporary = kFileJournalRemove;
        if (change->bytes) {
            if (!WriteTemporaryBeside(target, *change->bytes, temporary, &error)) {
                discard();
                return false;
            }
            BeforeFileChange();
            if (::chmod(temporary.c_str(), 0600) != 0) {
                // This temporary is not yet in steps, so discard() would miss it and it is
                // unlinked on its own.
                error = std::strerror(errno);
                ::unlink(temporary.c_str());
                discard();
                return false;
            }
        }
        steps.push_back({temporary, target});
    }
    bool committed = false;
    // The journal is named after the first target; TidyPrivateFiles looks for it under that same
    // name.
    if (CommitFileJournal(FileJournalOf(steps[0].target), steps, committed))
        return true;
    // Once committed, the temporaries must stay, since finishing the change still needs them;
    // discard() is only for a change that did not commit.
    if (committed)
        return true; // what is left is finished at the next load
    error = std::strerror(errno != 0 ? errno : EIO);
    discard();
    return false;
}

void TidyPrivateFiles(const std::string& first, const std::string& second)
{
    std::string a, b;
    if (!ResolveWriteTarget(first, a) || !ResolveWriteTarget(second, b))
        return;
    // Recovery comes first: a committed journal may still need its temporaries, which the clean-up
    // below could otherwise remove.
    RecoverFileJournal(FileJournalOf(a), {a, b});
    for (const std::string& target : {a, b, FileJournalOf(a)})
        RemoveStaleTemporaries(target);
}

bool ReadPracticeFile(const std::string& path, std::string& bytes, std::string& error)
{
    bytes.clear();
    struct stat info {};
    // The result of creating the file is ignored on purpose of the return value: a missing file
    // reads as empty even where it cannot be created.
    if (::stat(path.c_str(), &info) != 0 && errno == ENOENT) {
        std::string ignored;
        WritePrivateFile(path, "", ignored, true);
        return true;
    }
    // info starts zeroed, so when stat failed for another reason this test is false and the read
    // below reports the error.
    if (S_ISDIR(info.st_mode)) {
        error = std::strerror(EISDIR);
        return false;
    }
    if (!ReadWholeFile(path, bytes)) {
        error = std::strerror(errno != 0 ? errno : EIO);
        return false;
    }
    return true;
}

int PracticeMessage(const std::string& text, int style, const std::string& title)
{
    MessageRequest request;
    request.text = text;
    request.style = style;
    request.title = title.empty() ? kProgramTitle : title;
    return CurrentMessageSink().Show(request).result;
}

void ReportLoadRepairs(const std::string& path, const LoadRepairs& repairs)
{
    if (!repairs.Any())
        return;
    std::string text = "The file " + path + " was damaged. Repaired while loading:\r\n";
    for (const std::string& line : repairs.lines)
        text += "\r\n- " + line;
    // No copy is made here; the message holds only if the code that saves the list keeps one under
    // this very name.
    text +=
        "\r\n\r\nThe file as found is kept as " + path + ".damaged when the list is next saved.";
    PracticeMessage(text, msg::Exclamation, "Damaged File");
}

std::vector<std::string> UnstorableCharacters(std::string_view text)
{
    std::vector<std::string> out;
    for (const std::string& c : Characters(text)) {
        // A character without a place in the code page comes back as "?", so a real question mark
        // has to be told apart by comparing the original.
        const std::string stored = Utf8ToCp1252(c);
        if (stored == "?" && c != "?" && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    }
    return out;
}

std::string CutToFileWidth(std::string_view text, size_t width)
{
    std::string out;
    size_t used = 0;
    for (const std::string& c : Characters(text)) {
        // Each character counts as one byte of the code page, whatever it takes in UTF-8: "Zürich"
        // cut to 2 gives "Zü", which is three bytes here.
        if (used + 1 > width)
            break;
        out += c;
        ++used;
    }
    return out;
}

} // namespace zn
