// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "ui/common/control_table.h"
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

// The credentials' boxes, then the captions beside them.
inline constexpr ControlCell kServerSyncCredentials[] = {
    {.name = "txtServer",
     .kind = ControlKind::LineEdit,
     .row = 0,
     .column = 1,
     .placeholder = "host or host:port"},
    {.name = "txtLogin", .kind = ControlKind::LineEdit, .row = 1, .column = 1},
    {.name = "txtPassword", .kind = ControlKind::LineEdit, .row = 2, .column = 1, .password = true},
    {.name = "", .kind = ControlKind::Label, .text = "Backup server:", .row = 0},
    {.name = "", .kind = ControlKind::Label, .text = "Enter your login:", .row = 1},
    {.name = "", .kind = ControlKind::Label, .text = "Enter your password:", .row = 2},
};

} // namespace zn
