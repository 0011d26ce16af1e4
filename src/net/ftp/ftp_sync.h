// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "net/ftp/ftp_names.h"
#include "net/ftp/ftp_session.h"

namespace zn {

// The four actions of the cloud backup: the user files folder mirrored at
// the server's root, the Swiss Ephemeris folder under /SwissEph, each sent
// or fetched whole. Nothing is compared: every file found is transferred and
// overwrites its copy at the other end. Folders are made as needed on both
// sides. All runs on the calling (user-interface) thread; `status` is shown
// before each folder and file and is where the caller yields.

// One file the server listed, its folders below the walk's start.
struct RemoteFileEntry {
    std::vector<std::string> folder;
    std::string name;
};

enum class SyncEnd {
    Completed, // everything found was handled; `failures` may still name files
    Stopped,   // the stop flag ended it
    NoConnection,
    Failed, // a failure that ends the action (see the actions)
};

struct SyncOutcome {
    SyncEnd end = SyncEnd::Completed;
    int transferred = 0;
    // Every failure, one line each: a file not sent or fetched, a folder whose
    // listing was refused or unreadable, a name refused as unsafe.
    std::vector<std::string> failures;
    // Why the connection could not be made (SyncEnd::NoConnection).
    std::string connectionError;
};

struct SyncContext {
    FtpSession& session;
    // Set by the window's STOP; read before every folder, file and transfer
    // and, inside a transfer, by the session's progress callback.
    const bool& stopRequested;
    std::function<void(const std::string&)> status;
};

// Uploads: a folder's subfolders before its own files, each level in name
// order. The first file that cannot be sent ends the action (Failed) and
// drops the connection. Local folder links are not followed.
SyncOutcome UploadUserFiles(SyncContext& context, const std::string& userFilesFolder,
                            const SyncExclusions& exclusions);
SyncOutcome UploadSwissEph(SyncContext& context, const std::string& swissEphFolder);

// The listing walk below `base` (empty: the root): a folder's files first,
// then its subfolders depth first, in listing order. Entries with unsafe
// names, and excluded names, are left out; a folder whose listing fails is
// reported in `failures` and the walk goes on with the rest.
bool ListRemoteFolder(SyncContext& context, const std::vector<std::string>& base,
                      const std::vector<std::string>& folder, const SyncExclusions& exclusions,
                      std::vector<RemoteFileEntry>& list, SyncOutcome& outcome);

// Downloads: the user files end at the first file that cannot be fetched;
// the Swiss Ephemeris files skip up to three failed files (each reported) and
// end at the fourth. A Swiss Ephemeris folder that cannot be written is
// refused before anything is fetched.
SyncOutcome DownloadUserFiles(SyncContext& context, const std::string& userFilesFolder,
                              const SyncExclusions& exclusions);
SyncOutcome DownloadSwissEph(SyncContext& context, const std::string& swissEphFolder);

// The number of Swiss Ephemeris files that may fail before the download ends.
inline constexpr int kSwissEphFailuresAllowed = 3;

// Whether the folder exists (or can be made) and a file can be written in it.
bool FolderIsWritable(const std::string& folder);

} // namespace zn
