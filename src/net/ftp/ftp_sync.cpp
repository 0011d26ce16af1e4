// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/ftp/ftp_sync.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "core/messages/event_pump.h"

namespace zn {

namespace {

namespace fs = std::filesystem;

// Mirrors a folder tree to an FTP server and back over the one session held in SyncContext. An
// upload walks the local tree and sends each file as it is met, while a download first gathers the
// whole remote list with ListRemoteFolder and then fetches from that list. One SyncOutcome is
// passed by reference through each action: the walks return false once the action is over, and by
// then `end` already says why. Failures that don't end the action are only added to `failures`, so
// Completed can come with entries there. The stop flag is polled between the steps.
std::string WithSlash(const std::string& folder)
{
    return (folder.empty() || folder.back() == '/') ? folder : folder + "/";
}

// Without a name the result ends in a slash, so callers can append a file name directly: root "/a"
// and folder {"b", "c"} give "/a/b/c/".
std::string LocalPathOf(const std::string& root, const std::vector<std::string>& folder,
                        const std::string& name = {})
{
    std::string path = WithSlash(root);
    for (const std::string& f : folder)
        path += f + "/";
    return path + name;
}

std::vector<std::string> Joined(const std::vector<std::string>& a,
                                const std::vector<std::string>& b)
{
    std::vector<std::string> out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

void Status(SyncContext& context, const std::string& text)
{
    if (context.status)
        context.status(text);
}

// Records the stop as well as testing for it, so a caller that sees true can simply return.
bool StopSeen(SyncContext& context, SyncOutcome& outcome)
{
    if (!context.stopRequested)
        return false;
    outcome.end = SyncEnd::Stopped;
    return true;
}

// Called again for every folder of an upload; while the session still holds its connection this
// amounts to little more than a look at the stop flag.
bool Connect(SyncContext& context, SyncOutcome& outcome)
{
    if (StopSeen(context, outcome))
        return false;
    std::string error;
    if (context.session.Connect(error))
        return true;
    // A stop during the login also makes the session's Connect fail, so it is ruled out before the
    // failure is reported as NoConnection.
    if (context.session.Stopped() || context.stopRequested) {
        outcome.end = SyncEnd::Stopped;
    } else {
        outcome.end = SyncEnd::NoConnection;
        outcome.connectionError = error;
    }
    return false;
}

// A transfer that did not succeed: a stop, or a failure reported in full.
void NoteTransferFailure(SyncContext& context, SyncOutcome& outcome, const std::string& what,
                         const std::string& error)
{
    if (context.session.Stopped() || context.stopRequested) {
        outcome.end = SyncEnd::Stopped;
        outcome.failures.push_back("Stopped during " + what + "; that copy may be incomplete.");
        return;
    }
    // `end` stays as it was here; the caller decides whether this failure ends the action.
    outcome.failures.push_back(what + ": " + error);
}

struct LocalFolder {
    std::vector<std::string> folders, files;
};

LocalFolder ReadLocalFolder(const std::string& path, SyncOutcome& outcome)
{
    LocalFolder out;
    std::error_code ec;
    fs::directory_iterator it(path, ec);
    // An unreadable folder is reported and treated as empty, so the upload goes on with its
    // siblings and can still end as Completed.
    if (ec) {
        outcome.failures.push_back("The folder cannot be read: " + path);
        return out;
    }
    for (const fs::directory_entry& entry : it) {
        std::error_code ignored;
        const std::string name = entry.path().filename().string();
        // is_directory follows links, so both tests together pick out links to folders. Following
        // them could leave the tree or loop forever. A link to a regular file passes on and its
        // target's content is sent.
        if (entry.is_symlink(ignored) && entry.is_directory(ignored))
            continue;
        if (entry.is_directory(ignored))
            out.folders.push_back(name);
        else if (entry.is_regular_file(ignored))
            out.files.push_back(name);
    }
    // directory_iterator gives no fixed order; sorting makes each run send in the same sequence.
    std::sort(out.folders.begin(), out.folders.end());
    std::sort(out.files.begin(), out.files.end());
    return out;
}

// One folder of an upload, recursive; false when the action ends.
bool UploadFolder(SyncContext& context, const std::string& root,
                  const std::vector<std::string>& remoteBase, const std::vector<std::string>& rel,
                  const SyncExclusions& exclusions, SyncOutcome& outcome)
{
    if (!Connect(context, outcome))
        return false;
    // `rel` is applied at both ends: with remoteBase {"SwissEph"} and rel {"a"}, files are read
    // from root/a/ and sent to SwissEph/a.
    const std::string path = LocalPathOf(root, rel);
    const LocalFolder here = ReadLocalFolder(path, outcome);
    for (const std::string& name : here.folders) {
        // Exclusion is tested before the name check, so an excluded name that the server could not
        // take is passed over without a failure line.
        if (IsExcludedName(name, exclusions.folders))
            continue;
        if (!IsSafeRemoteName(name)) {
            outcome.failures.push_back("Not sent, the name cannot be used on the server: " + path +
                                       name);
            continue;
        }
        std::vector<std::string> sub = rel;
        sub.push_back(name);
        // A false from any depth is handed straight up, so no further sibling folder or file is
        // tried at the levels above.
        if (!UploadFolder(context, root, remoteBase, sub, exclusions, outcome))
            return false;
    }
    for (const std::string& name : here.files) {
        if (IsExcludedName(name, exclusions.files))
            continue;
        if (StopSeen(context, outcome))
            return false;
        if (!IsSafeRemoteName(name)) {
            outcome.failures.push_back("Not sent, the name cannot be used on the server: " + path +
                                       name);
            continue;
        }
        Status(context, "SENDING FILE: " + path + name);
        std::string error;
        if (!context.session.Upload(path + name, Joined(remoteBase, rel), name, error)) {
            NoteTransferFailure(context, outcome, "sending " + path + name, error);
            // NoteTransferFailure has set Stopped if this was a stop, and that must not be
            // overwritten with Failed.
            if (outcome.end != SyncEnd::Stopped)
                outcome.end = SyncEnd::Failed;
            context.session.Drop();
            return false;
        }
        ++outcome.transferred;
        // Gives pending events a turn between two files; a stop raised there is seen by the next
        // StopSeen.
        LetEventsRun();
    }
    return true;
}

// The local path of a listed file, kept inside `root` even where a folder
// of the tree is a link to elsewhere; empty when it would leave it.
std::string LocalTargetOf(const std::string& root, const RemoteFileEntry& entry)
{
    const std::string path = LocalPathOf(root, entry.folder, entry.name);
    std::error_code ec;
    // weakly_canonical resolves the links in the part of the path that exists and accepts a
    // missing rest, so a root that has yet to be made works too.
    std::string base = fs::weakly_canonical(fs::path(root), ec).string();
    if (ec)
        return {};
    // A root given as "/data/" must compare equal to the parent "/data"; the size test keeps "/"
    // itself from becoming empty.
    while (base.size() > 1 && base.back() == '/')
        base.pop_back();
    // The slash added to the prefix keeps out siblings with a similar name: for base "/data/u",
    // "/data/u/sub" passes and "/data/user" does not.
    const std::string parent = fs::weakly_canonical(fs::path(path).parent_path(), ec).string();
    if (ec || (parent != base && parent.rfind(base + "/", 0) != 0))
        return {};
    return path;
}

SyncOutcome Download(SyncContext& context, const std::vector<std::string>& base,
                     const std::string& root, const SyncExclusions& exclusions, int failuresAllowed)
{
    SyncOutcome outcome;
    if (!Connect(context, outcome))
        return outcome;
    std::vector<RemoteFileEntry> list;
    // False comes back only for a stop. Folders that could not be listed are already in
    // `failures`, and the files found elsewhere are still fetched.
    if (!ListRemoteFolder(context, base, {}, exclusions, list, outcome))
        return outcome;
    int failed = 0;
    for (const RemoteFileEntry& entry : list) {
        if (StopSeen(context, outcome))
            return outcome;
        const std::string shown = RemotePathText(Joined(base, entry.folder), entry.name);
        Status(context, "DOWNLOADING FILE: " + shown);
        std::string error;
        // The target is checked before create_directories runs, so no folder is made outside the
        // root through a link.
        const std::string local = LocalTargetOf(root, entry);
        bool ok = false;
        if (local.empty()) {
            error = "the local folder lies outside " + root;
        } else {
            std::error_code ec;
            // The session writes its temporary file beside the target, so the parent folder has to
            // exist first.
            fs::create_directories(fs::path(local).parent_path(), ec);
            if (ec)
                error = "the local folder cannot be made (" + ec.message() + ")";
            else
                ok = context.session.Download(Joined(base, entry.folder), entry.name, local, error);
        }
        if (!ok) {
            NoteTransferFailure(context, outcome, "fetching " + shown, error);
            if (outcome.end == SyncEnd::Stopped) {
                context.session.Drop();
                return outcome;
            }
            // `failed` counts over the whole run and a success doesn't reset it; refused local
            // targets count as well. With 0 allowed the first failure ends the download (1 > 0),
            // with 3 the fourth does.
            if (++failed > failuresAllowed) {
                outcome.end = SyncEnd::Failed;
                context.session.Drop();
                return outcome;
            }
            continue;
        }
        ++outcome.transferred;
        LetEventsRun();
    }
    return outcome;
}

} // namespace

SyncOutcome UploadUserFiles(SyncContext& context, const std::string& userFilesFolder,
                            const SyncExclusions& exclusions)
{
    SyncOutcome outcome;
    // The returned bool can be ignored, since whatever ended the walk is already recorded in
    // `outcome`.
    UploadFolder(context, userFilesFolder, {}, {}, exclusions, outcome);
    return outcome;
}

SyncOutcome UploadSwissEph(SyncContext& context, const std::string& swissEphFolder)
{
    SyncOutcome outcome;
    UploadFolder(context, swissEphFolder, {"SwissEph"}, {}, SyncExclusions{}, outcome);
    return outcome;
}

// Returns false only for a stop. `folder` is relative to `base`, and the recursion extends only
// `folder`, while `list` and `outcome` gather the results of all levels.
bool ListRemoteFolder(SyncContext& context, const std::vector<std::string>& base,
                      const std::vector<std::string>& folder, const SyncExclusions& exclusions,
                      std::vector<RemoteFileEntry>& list, SyncOutcome& outcome)
{
    if (StopSeen(context, outcome))
        return false;
    const std::vector<std::string> full = Joined(base, folder);
    const std::string shown = RemotePathText(full);
    Status(context, "CHECKING Remote Folder: " + shown);
    LetEventsRun();
    std::vector<MlsdEntry> entries;
    std::vector<std::string> bad;
    std::string error;
    if (!context.session.List(full, entries, bad, error)) {
        if (context.session.Stopped() || context.stopRequested) {
            outcome.end = SyncEnd::Stopped;
            return false;
        }
        outcome.failures.push_back("The server did not list " + shown + ": " + error);
        // True lets the parent's loop go on with the next subfolder.
        return true;
    }
    for (const std::string& line : bad)
        outcome.failures.push_back("A line of the listing of " + shown +
                                   " cannot be read: " + line);
    std::vector<std::string> subfolders;
    for (const MlsdEntry& e : entries) {
        const bool isFile = e.type == "file";
        // Some servers list the folder and its parent as plain folders.
        if ((!isFile && e.type != "dir") || e.name == "." || e.name == "..")
            continue;
        if (IsExcludedName(e.name, isFile ? exclusions.files : exclusions.folders))
            continue;
        // The name becomes part of a local path on download, so one that fails the check must
        // never reach `list`.
        if (!IsSafeRemoteName(e.name)) {
            outcome.failures.push_back("Refused, a name that is not a plain " +
                                       std::string(isFile ? "file" : "folder") + " name in " +
                                       shown + ": \"" + e.name + "\"");
            continue;
        }
        // The folder is stored without `base`, because Download puts it below the local root and
        // joins `base` again for the server side.
        if (isFile)
            list.push_back({folder, e.name});
        else
            subfolders.push_back(e.name);
    }
    // Recursing only after the loop puts all files of this folder into `list` ahead of those in
    // its subfolders.
    for (const std::string& name : subfolders) {
        std::vector<std::string> sub = folder;
        sub.push_back(name);
        if (!ListRemoteFolder(context, base, sub, exclusions, list, outcome))
            return false;
    }
    return true;
}

SyncOutcome DownloadUserFiles(SyncContext& context, const std::string& userFilesFolder,
                              const SyncExclusions& exclusions)
{
    return Download(context, {}, userFilesFolder, exclusions, 0);
}

SyncOutcome DownloadSwissEph(SyncContext& context, const std::string& swissEphFolder)
{
    // Tested before Connect, so an unusable folder costs no login and no listing.
    if (!FolderIsWritable(swissEphFolder)) {
        SyncOutcome outcome;
        outcome.end = SyncEnd::Failed;
        outcome.failures.push_back("The Swiss Ephemeris folder cannot be written: " +
                                   swissEphFolder);
        return outcome;
    }
    return Download(context, {"SwissEph"}, swissEphFolder, SyncExclusions{},
                    kSwissEphFailuresAllowed);
}

// Tries a real file creation instead of reading permission bits. As a side effect, a missing
// folder is created and stays.
bool FolderIsWritable(const std::string& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec))
        return false;
    std::string pattern = WithSlash(folder) + ".zn-writeXXXXXX";
    // mkstemp replaces the six X characters in place, so `pattern` then holds the name of the file
    // that is removed below.
    const int fd = mkstemp(pattern.data());
    if (fd < 0)
        return false;
    ::close(fd);
    fs::remove(pattern, ec);
    return true;
}

} // namespace zn
