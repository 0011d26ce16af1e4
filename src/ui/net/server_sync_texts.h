// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The explanations the server sync window shows beside its actions.

namespace zn {

// Under the welcome: who opens an account.
inline constexpr char kServerSyncAccountNote[] =
    "This service needs an account with Quellbox. To open one, or if you have lost your "
    "login, ask the distributor from whom you received Zenthra.";
// Beside "Send all my computer Zenthra User Files to the Server".
inline constexpr char kCopyAllExplanation[] =
    "This action copies all your Zenthra User files (charts, points, "
    "aspects, interpretations...) from your computer to the server. "
    "The server files will be erased and replaced by your local files.";
// Beside "Send my computer Swiss Ephemeris files to the Server".
inline constexpr char kCopySwissEphExplanation[] =
    "This action copies your Swiss Ephemeris files from your computer "
    "to the server. The server files will be replaced by your local "
    "files.";
// Beside "Download and Replace all my computer Zenthra User Files", before
// the SAVE button.
inline constexpr char kDownloadAllExplanation[] =
    "This action REPLACES all your Zenthra User files (charts, points, aspects, "
    "interpretations...) of your computer by the files stored in the server. Your "
    "local files will be replaced. Before any action it may be safe to save your "
    "local files, click on the button save:";
// Beside "Download and Replace my Swiss Ephemeris files".
inline constexpr char kDownloadSwissEphExplanation[] =
    "This action REPLACES your computer Swiss Ephemeris files by the "
    "files stored in the server. Your local files will be replaced.";

} // namespace zn
