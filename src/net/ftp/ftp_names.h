// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// What the cloud backup reads of one line of an MLSD listing (RFC 3659, 7.2):
// facts "name=value;" in any order and case, one blank, then the entry's
// name exactly as it stands, blanks and ';' included.
struct MlsdEntry {
    std::string name;
    // The "type" fact in lower case: "file", "dir", "cdir", "pdir", or what
    // the server names (an "os.unix=slink:..." link); empty when not given.
    std::string type;
    // The "size" fact in bytes; -1 when not given or not a number.
    std::int64_t size = -1;
};

// False for a line without the blank that ends the facts, or with a fact
// that has no '='. A line may carry no facts at all (" name").
bool ParseMlsdLine(std::string_view line, MlsdEntry& entry);

// The entries of a whole listing, lines ended by CR LF or LF. Empty lines,
// the folder itself (cdir) and its parent (pdir) are left out; lines that do
// not parse go to `bad` (when given) as they stand.
std::vector<MlsdEntry> ParseMlsdListing(std::string_view text,
                                        std::vector<std::string>* bad = nullptr);

// A name a server may give for one entry of a folder, to be created here:
// not empty, not "." or "..", no '/' or '\', no drive form ("C:"), no
// control characters. Anything else could reach outside the folder it is
// written to, so the backup refuses it.
bool IsSafeRemoteName(std::string_view name);

// True when `name` equals one of `excluded` as a whole, in any letter case
// (ASCII): "charts" matches "Charts", "Eph" does not match "SwissEph".
bool IsExcludedName(std::string_view name, const std::vector<std::string>& excluded);

// Names the user-files actions leave out, at every depth of the tree.
struct SyncExclusions {
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

// The folders the user ticked, then the Swiss Ephemeris and recovery
// folders (sent and fetched on their own or never); the two per-installation
// settings files.
SyncExclusions UserFilesExclusions(const std::vector<std::string>& tickedFolders);

// The server path of a file below a remote base, "/" separated and led by
// one "/": {"Charts","Old"} + "x.dat" -> "/Charts/Old/x.dat"; {} + "a" -> "/a".
std::string RemotePathText(const std::vector<std::string>& folders, const std::string& name = {});

} // namespace zn
