// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/update_checks.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>

#include "core/files/file_utils.h"
#include "core/files/settings_access.h"
#include "core/text/text_case.h"
#include "platform/build_info.h"
#include "platform/paths.h"

namespace zn {

// Packs the parts so that versions compare as plain numbers: 9.0.8 gives 9000008 and 9.1.0 gives
// 9001000. The order holds only while minor and revision stay between 0 and 999.
std::int32_t VersionNumber(int major, int minor, int revision)
{
    return static_cast<std::int16_t>(major) * 1000000 + static_cast<std::int16_t>(minor) * 1000 +
           static_cast<std::int16_t>(revision);
}

std::int32_t OwnVersionNumber()
{
    // Parts that sscanf cannot read keep their 0, so a version text "9.1" counts as 9.1.0.
    int major = 0, minor = 0, revision = 0;
    std::sscanf(BuiltVersionText(), "%d.%d.%d", &major, &minor, &revision);
    return VersionNumber(major, minor, revision);
}

namespace {

// Reads a number from the file as a whole one; decimals are cut off toward zero, so 2.9 gives 2.
int Key(const std::string& section, const char* key, double fallback, const std::string& file)
{
    return static_cast<int>(ReadIniValue(section, key, fallback, file));
}

} // namespace

bool ReadUpdateVersions(const std::string& section, const std::string& file, std::int32_t& required,
                        std::int32_t& offered)
{
    // The fallback -1 tells a missing key from a real 0, so a section may ask for major version 0.
    // Both output numbers are filled in even when the result is false, and then mean nothing.
    const int majorRequired = Key(section, "MajorRequired", -1, file);
    required = VersionNumber(majorRequired, Key(section, "MinorRequired", 0, file),
                             Key(section, "RevisionRequired", 0, file));
    offered = VersionNumber(Key(section, "Major", 0, file), Key(section, "Minor", 0, file),
                            Key(section, "Revision", 0, file));
    return majorRequired >= 0;
}

bool FindProgramUpdate(const std::string& file, std::int32_t ownVersion, std::string& url)
{
    // The loop has no upper limit and ends at the first missing section, so sections must be
    // numbered without gaps: with 1, 2 and 4 present, 4 is never reached.
    for (int n = 1;; ++n) {
        const std::string section = "Program Update" + std::to_string(n);
        std::int32_t required = 0, offered = 0;
        if (!ReadUpdateVersions(section, file, required, offered))
            return false;
        // Lower bound included, upper bound not: required 9000000 and offered 9001000 match own
        // version 9000008 but not 9001000, so an installation already at the offered version gets
        // no offer. The earliest matching section wins, even if a later one offers more.
        if (required <= ownVersion && ownVersion < offered) {
            url = ReadIniString(section, "URL", "", file);
            return true;
        }
    }
}

bool FindAtlasUpdate(const std::string& file, std::int32_t atlasDate, std::string& url)
{
    for (int n = 1;; ++n) {
        const std::string section = "ACS Atlas Update" + std::to_string(n);
        const double required = ReadIniValue(section, "DateRequired", -1, file);
        // -1 is the fallback for a missing key and is exact in a double, so the direct comparison
        // works. A section that states -1 itself also ends the list.
        if (required == -1)
            return false;
        const double date = ReadIniValue(section, "Date", 0, file);
        // An atlas dated exactly "DateRequired" is offered the update; one dated exactly "Date"
        // already has it. `url` is written only on a match, and is empty when the section has no
        // "URL".
        if (required <= atlasDate && atlasDate < date) {
            url = ReadIniString(section, "URL", "", file);
            return true;
        }
    }
}

std::string DescribeFileVersion(const std::string& path)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    // The error_code forms do not throw, so an unreadable path ends as "not found". If only the
    // time cannot be read, the size stands alone.
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec)
        return "not found";
    const fs::file_time_type written = fs::last_write_time(path, ec);
    std::string text = std::to_string(size) + " bytes";
    if (!ec) {
        // The file clock may count from another starting point than the system clock. The file's
        // age is therefore taken on the file clock and applied to the system time: a file written
        // 60 seconds ago gives the present time less 60.
        const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
            written - fs::file_time_type::clock::now() +
            std::chrono::system_clock::now().time_since_epoch());
        const std::time_t t = seconds.count();
        std::tm parts{};
        // The time is broken down as UTC, not local time, and the text does not say so.
        if (gmtime_r(&t, &parts)) {
            char buffer[32];
            std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &parts);
            text += std::string(", ") + buffer;
        }
    }
    return text;
}

namespace {

// "<label> SystemDataPath=<folder>" and the program's size line, when the
// settings file names a folder (that, for ours, holds the program).
void AppendInstallation(std::string& text, const std::string& label, const std::string& file,
                        const char* section, const char* program, bool needsProgram)
{
    const std::string folder = ReadIniString(section, "SystemDataPath", "", file);
    if (folder.empty())
        return;
    const std::string programPath =
        ResolveCaseInsensitive(WithTrailingSlash(ToSlashes(folder)) + program);
    // With `needsProgram` off, an installation whose program is gone is still listed, and its
    // second line reads "not found".
    if (needsProgram && !FileExistsCaseInsensitive(programPath))
        return;
    text += label + " SystemDataPath=" + LongPathOf(folder) + "\r\n";
    text += " " + DescribeFileVersion(programPath) + "\r\n";
}

} // namespace

void AppendInstallInfo(std::string& text, const InstallInfoSources& sources)
{
    const std::string& folder = sources.settingsFolder;
    for (int n = 6; n >= 1; --n)
        AppendInstallation(text, "ZNv" + std::to_string(n),
                           folder + "zenthra" + std::to_string(n) + ".ini", "Zenthra", "zenthra",
                           true);
    text += "VorrelsEXE=" + LongPathOf(sources.mapsProgramPath) + "\r\n";
    // Version 1 has no number in its file name: n = 2 reads "Vorrel2.ini", n = 1 reads
    // "Vorrel.ini".
    for (int n = 9; n >= 1; --n)
        AppendInstallation(
            text, "VRv" + std::to_string(n),
            folder + (n == 1 ? std::string("Vorrel.ini") : "Vorrel" + std::to_string(n) + ".ini"),
            "Vorrel", "vorrel", false);
    text += "ACS Standalone path=" +
            LongPathOf(
                ReadIniString("ACSATLAS", "path", sources.atlasDataPath, folder + "acsatlas.ini")) +
            "\r\n";
}

bool IsWebAddress(const std::string& address)
{
    const std::string lower = LowerCaseAscii(address);
    for (const char* scheme : {"https://", "http://"}) {
        const std::string s = scheme;
        if (lower.rfind(s, 0) == 0 && lower.size() > s.size() &&
            address.find_first_of(" \t\r\n") == std::string::npos)
            return true;
    }
    return false;
}

} // namespace zn
