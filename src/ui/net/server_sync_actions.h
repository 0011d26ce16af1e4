// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/net/server_sync_model.h"
#include "ui/net/server_sync_texts.h"

namespace zn {

// One of the server sync window's easy actions, a row of its grid: the
// button, the explanation beside it (across two columns, or one where the
// SAVE button takes the third) and what a click runs.
struct ServerSyncAction {
    const char* name;
    const char* caption;
    const char* explanation;
    int explanationColumns;
    void (ServerSyncModel::*click)();
};

inline constexpr ServerSyncAction kServerSyncActions[] = {
    {"cmdCopyAll", "Send all my computer Zenthra User Files to the Server", kCopyAllExplanation, 2,
     &ServerSyncModel::cmdCopyAll_Click},
    {"cmdCopySwissEPH", "Send my computer Swiss Ephemeris files to the Server",
     kCopySwissEphExplanation, 2, &ServerSyncModel::cmdCopySwissEPH_Click},
    {"cmdDownloadAll", "Download and Replace all my computer Zenthra User Files",
     kDownloadAllExplanation, 1, &ServerSyncModel::cmdDownloadAll_Click},
    {"cmdDownloadSwissEPH", "Download and Replace my Swiss Ephemeris files",
     kDownloadSwissEphExplanation, 2, &ServerSyncModel::cmdDownloadSwissEPH_Click},
};
// The row of the download that SAVE stands beside.
inline constexpr int kServerSyncSaveRow = 2;

} // namespace zn
