// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "core/files/settings_names.h"

namespace zn {

// The update description "ZN_Ver.ini" that the update check downloads into
// the Settings folder, and what it offers this installation.

inline constexpr char kUpdateDescriptionFile[] = "ZN_Ver.ini";
// Where the description is fetched from: the address + "ZN_Ver9.ini". The
// default is a placeholder that never answers; a distributor sets its own.
inline constexpr SettingKey kUpdateAddressKey{"Support", "UpdateAddress",
                                              "https://updates.example.invalid/"};
inline constexpr char kUpdateRemoteName[] = "ZN_Ver9.ini";
// The largest description accepted, in bytes.
inline constexpr std::int64_t kUpdateDescriptionLimit = 256 * 1024;

// major x 1000000 + minor x 1000 + revision, each part a 16-bit number.
std::int32_t VersionNumber(int major, int minor, int revision);
// The program's own version number (9.0.8 -> 9000008).
std::int32_t OwnVersionNumber();

// The three numbers of "Program Update" + n of the file; false when the
// section has no "MajorRequired" (the end of the list).
bool ReadUpdateVersions(const std::string& section, const std::string& file, std::int32_t& required,
                        std::int32_t& offered);
// The first section n = 1, 2 ... with required <= own < offered gives true
// and its "URL"; the first section without "MajorRequired" ends the search.
bool FindProgramUpdate(const std::string& file, std::int32_t ownVersion, std::string& url);
// The same over "ACS Atlas Update" + n: "DateRequired" <= atlas date <
// "Date"; a section without "DateRequired" ends the search.
bool FindAtlasUpdate(const std::string& file, std::int32_t atlasDate, std::string& url);

// What the support message says of the installations on this machine.
struct InstallInfoSources {
    // The machine-wide settings folder, where each installation leaves its
    // settings file ("zenthra" + n + ".ini", "Vorrel" + n + ".ini",
    // "acsatlas.ini"). Ends in '/'.
    std::string settingsFolder;
    std::string mapsProgramPath; // the maps program found at start-up
    std::string atlasDataPath;   // the atlas data folder in use
};
// The lines that describe them, each ending in CR LF, appended to `text`:
//   ZNv<n> SystemDataPath=<folder>      for n = 6 .. 1 whose folder holds
//    <size and date of the program>     the program "zenthra"
//   VorrelsEXE=<maps program>
//   VRv<n> SystemDataPath=<folder>      for n = 9 .. 1 ("Vorrel.ini" for 1)
//    <size and date of "vorrel" there>
//   ACS Standalone path=<atlas folder>  ("path" of acsatlas.ini, else ours)
void AppendInstallInfo(std::string& text, const InstallInfoSources& sources);
// A program file's size and modification time ("1234567 bytes, 2026-12-18
// 04:30"); "not found" for a missing file.
std::string DescribeFileVersion(const std::string& path);

// True for an address the program hands to the web browser: http:// or
// https:// (any letter case) followed by a host.
bool IsWebAddress(const std::string& address);

} // namespace zn
