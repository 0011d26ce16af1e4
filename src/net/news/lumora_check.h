// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/files/settings_names.h"
#include "net/transfer/curl_transfer.h"

namespace zn {

// Fetching the news and links list: kvznupdt.ini (the server's change
// number) at every check, kvznlink.ini when it changed or is missing, both
// from "/kvznlive/" on the service's server into the Settings folder.

// The service's web server, a key of the main settings file: a host name
// (reached over https://) or an address with its scheme. Empty, as shipped:
// the service is off and nothing is ever sent.
inline constexpr SettingKey kNewsServerKey{"Support", "NewsServer", ""};

inline constexpr char kLumoraUpdateFileName[] = "kvznupdt.ini";
inline constexpr char kLumoraLinksFileName[] = "kvznlink.ini";
inline constexpr char kLumoraServerFolder[] = "/kvznlive/";

// What the checks need from their caller: the server, how transfers report
// progress (where the caller yields to its event loop) and the links window.
struct LumoraService {
    std::string server;                 // the kNewsServerKey setting
    TransferOptions transfer;           // caFile, timeouts, progress
    std::function<void()> displayLinks; // shows kvznlink.ini; empty: nothing
};

std::string LumoraUpdateFile(); // full paths in the Settings folder
std::string LumoraLinksFile();

// True when the server can be reached. Without one, a shown message says
// that no server is set; with one that cannot be reached, that there is no
// connection. Messages only when `showMessage` is set.
bool CheckInternetConnection(bool showMessage, const LumoraService& service);

// Downloads kvznupdt.ini and, when its "LastUpdate" is above our
// "LastDownload" or kvznlink.ini is missing, kvznlink.ini; then notes the
// check's date. A download that fails, or gives a file without its key
// entry, leaves the old file and both dates as they were. `connected` tells
// whether the connection test passed, `downloaded` whether a links file
// arrived.
void RefreshLumoraFiles(bool showMessages, const LumoraService& service, bool& downloaded,
                        bool& connected);

// While one of these checks runs (its downloads let the event loop turn),
// another started meanwhile does nothing; the automatic check then counts
// as done.

// The user's request to see the links (`showMessages`: from the Help menu;
// off for a click on the latest-news line): refreshes the files, then opens
// the links window, or says why there are no links.
void ShowLumoraLinks(bool showMessages, const LumoraService& service);

// The once-per-run automatic check: refreshes the files when the interval
// has passed since the last check (in either direction, for a clock set
// back), offers to show new links, and marks the check done. Without a
// server it does nothing but mark the check done.
void AutoCheckLumoraLinks(const LumoraService& service);

} // namespace zn
