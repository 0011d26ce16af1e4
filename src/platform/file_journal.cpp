// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/file_journal.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/record_io.h"

namespace zn {

namespace {

namespace fs = std::filesystem;

constexpr const char* kJournalMark = "ZNJ1";
constexpr const char* kJournalExtension = ".znj";

bool Stops(const FileJournalStop& stop)
{
    return stop && stop();
}

// A temporary of ours beside its target, or the removal mark.
bool BesideTarget(const FileJournalStep& step)
{
    const std::string prefix = step.target + ".tmp-";
    return step.temporary == kFileJournalRemove ||
           (step.temporary.rfind(prefix, 0) == 0 &&
            step.temporary.find('/', prefix.size()) == std::string::npos);
}

// The steps of a committed journal of ours, each accepted by `known`.
bool ReadJournal(const std::string& journal,
                 const std::function<bool(const std::string& target)>& known,
                 std::vector<FileJournalStep>& steps)
{
    struct stat st {};
    if (::lstat(journal.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid() ||
        st.st_size > 65536)
        return false;
    std::string bytes;
    if (!ReadWholeFile(journal, bytes))
        return false;
    std::vector<std::string> lines;
    for (size_t start = 0, end; start < bytes.size(); start = end + 1) {
        end = bytes.find('\n', start);
        if (end == std::string::npos)
            return false; // cut short: never committed
        lines.push_back(bytes.substr(start, end - start));
    }
    if (lines.empty() || lines[0] != kJournalMark || lines.size() % 2 != 1)
        return false;
    steps.clear();
    for (size_t i = 1; i < lines.size(); i += 2) {
        FileJournalStep step{lines[i], lines[i + 1]};
        if (!known(step.target) || !BesideTarget(step))
            return false;
        steps.push_back(std::move(step));
    }
    return true;
}

// Each temporary still there replaces its target, a target marked for
// removal goes; then the journal goes.
bool CompleteJournal(const std::string& journal, const std::vector<FileJournalStep>& steps,
                     const FileJournalStop& stop)
{
    for (const FileJournalStep& step : steps) {
        BeforeFileChange();
        if (step.temporary == kFileJournalRemove) {
            if (::unlink(step.target.c_str()) != 0 && errno != ENOENT)
                return false;
        } else {
            struct stat st {};
            if (::lstat(step.temporary.c_str(), &st) == 0 &&
                ::rename(step.temporary.c_str(), step.target.c_str()) != 0)
                return false;
        }
        if (Stops(stop))
            return false;
    }
    SyncFolderOf(journal);
    BeforeFileChange();
    if (::unlink(journal.c_str()) != 0)
        return false;
    SyncFolderOf(journal);
    return true;
}

} // namespace

std::string FileJournalOf(const std::string& target)
{
    return target + kJournalExtension;
}

bool CommitFileJournal(const std::string& journal, const std::vector<FileJournalStep>& steps,
                       bool& committed, const FileJournalStop& stop)
{
    committed = false;
    std::string text = std::string(kJournalMark) + "\n";
    for (const FileJournalStep& step : steps)
        text += step.temporary + "\n" + step.target + "\n";
    std::string temporary;
    if (!WriteTemporaryBeside(journal, text, temporary))
        return false;
    if (Stops(stop))
        return false;
    BeforeFileChange();
    if (::rename(temporary.c_str(), journal.c_str()) != 0) {
        ::unlink(temporary.c_str());
        return false;
    }
    SyncFolderOf(journal);
    committed = true;
    if (Stops(stop))
        return false;
    return CompleteJournal(journal, steps, stop);
}

bool RecoverFileJournal(const std::string& journal, const std::vector<std::string>& targets,
                        const FileJournalStop& stop)
{
    std::vector<FileJournalStep> steps;
    const auto known = [&targets](const std::string& target) {
        return std::find(targets.begin(), targets.end(), target) != targets.end();
    };
    return ReadJournal(journal, known, steps) && CompleteJournal(journal, steps, stop);
}

void RecoverFolderJournals(const std::string& folder)
{
    std::error_code ec;
    std::string base = folder;
    if (!base.empty() && base.back() != '/')
        base += '/';
    // Every open of a chart file asks: a folder unchanged since it was last
    // read holds no new journal, and is not read again (a folder of many
    // chart files is listed once, not once per file).
    static std::map<std::string, std::pair<std::int64_t, std::int64_t>> seen;
    struct stat st {};
    if (::stat(base.empty() ? "." : base.c_str(), &st) != 0)
        return;
    const std::pair<std::int64_t, std::int64_t> stamp{st.st_mtim.tv_sec, st.st_mtim.tv_nsec};
    if (const auto it = seen.find(base); it != seen.end() && it->second == stamp)
        return;
    std::vector<std::string> journals;
    for (fs::directory_iterator it(base.empty() ? "." : base, ec), end; !ec && it != end;
         it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.size() > 4 && name.compare(name.size() - 4, 4, kJournalExtension) == 0)
            journals.push_back(base + name);
    }
    for (const std::string& journal : journals) {
        std::vector<FileJournalStep> steps;
        // A rename may move the pair to another folder: any file the
        // user's own journal names is one of its targets.
        const auto named = [](const std::string& target) {
            return !target.empty() && target.back() != '/';
        };
        if (ReadJournal(journal, named, steps))
            CompleteJournal(journal, steps, {});
    }
    // Only a folder whose last change is some seconds old is taken as read: a
    // file system's clock may be coarse, and a journal made within the same
    // tick as the reading would leave the time unchanged. A journal finished
    // here changed the folder: it is read once more next time.
    if (journals.empty() && std::time(nullptr) - st.st_mtim.tv_sec >= 2)
        seen[base] = stamp;
    else
        seen.erase(base);
}

} // namespace zn
