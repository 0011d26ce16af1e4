// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_backup.h"

#include <filesystem>
#include <fstream>
#include <unistd.h>
#include <vector>

#include "core/files/file_copy.h"
#include "core/files/file_operations.h"
#include "core/messages/messages.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"
#include "platform/zip_archive.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

// "*ch?": a name whose last three characters are "ch" and one more.
bool IsChartBackupName(const std::string& name)
{
    const std::string lower = LowerCaseAscii(name);
    return lower.size() >= 3 && lower.compare(lower.size() - 3, 2, "ch") == 0;
}

// "*cht"
bool IsChartFileName(const std::string& name)
{
    return LowerCaseAscii(name).ends_with("cht");
}

// A folder under the system's temporary folder that does not exist yet.
std::string FreshTemporaryFolder()
{
    std::error_code ec;
    const fs::path base = fs::temp_directory_path(ec);
    for (int n = 0;; ++n) {
        fs::path candidate =
            base / ("zn-restore-" + std::to_string(::getpid()) + "-" + std::to_string(n));
        if (!fs::exists(candidate, ec))
            return candidate.string();
    }
}

struct RestoreSource {
    std::string folder;             // ends in '/'
    std::vector<std::string> names; // chart files in it
};

std::vector<std::string> ChartFilesIn(const std::string& folder)
{
    std::vector<std::string> names;
    for (const std::string& name : ListMatchingFiles(folder, "*cht"))
        if (IsChartFileName(name))
            names.push_back(name);
    return names;
}

} // namespace

bool WriteFilesBackup(const std::string& sourceFolder, bool chartsOnly,
                      const std::string& targetFolder, std::string& zipPath, std::string& error)
{
    std::error_code ec;
    fs::create_directories(targetFolder, ec);
    if (!fs::is_directory(targetFolder, ec)) {
        error = ec ? ec.message() : "The folder could not be made.";
        return false;
    }
    zipPath = JoinPath(targetFolder, chartsOnly ? kChartFilesBackupName : kUserFilesBackupName);
    // An older backup of that name stays recoverable.
    if (fs::exists(zipPath, ec)) {
        fs::copy_file(zipPath, zipPath + ".bak", fs::copy_options::overwrite_existing, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
    }
    if (!chartsOnly)
        return ZipFolder(sourceFolder, zipPath, error);
    return ZipFolder(sourceFolder, zipPath, error, [](const std::string& relative) {
        return relative.find('/') == std::string::npos && IsChartBackupName(relative);
    });
}

// Keeps the user's copy as "<name>.bak" before a restore replaces it.
bool KeepBak(const std::string& path, std::string& error)
{
    std::error_code ec;
    if (!fs::exists(path, ec))
        return true;
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        error = "The file " + path + " cannot be read.";
        return false;
    }
    return WriteFileAtomically(path + ".bak", bytes, &error);
}

bool RestorePair(const std::string& fromFolder, const std::string& chartsFolder,
                 const std::string& name, std::string& error)
{
    const std::string from = fromFolder + name;
    const std::string to = JoinPath(chartsFolder, name);
    // A chart file with comment chains and its ".chm" are one: the restored
    // chart file never meets the old comments, whose links point elsewhere.
    std::error_code ec;
    const bool companion = fs::is_regular_file(ChartCompanionOf(from), ec) ||
                           LowerCaseAscii(fs::path(name).extension().string()) == ".cht";
    if (!KeepBak(to, error) || (companion && !KeepBak(ChartCompanionOf(to), error)))
        return false;
    return CopyUserFile(from, to, companion, error);
}

std::int32_t RestoreChartFilesFrom(const std::string& sourceFolder, const std::string& chartsFolder)
{
    std::vector<RestoreSource> sources;
    std::vector<std::string> unpacked;
    struct Cleanup {
        std::vector<std::string>& folders;
        ~Cleanup()
        {
            std::error_code ec;
            for (const std::string& f : folders)
                fs::remove_all(f, ec);
        }
    } cleanup{unpacked};

    sources.push_back({WithTrailingSlash(sourceFolder), ChartFilesIn(sourceFolder)});
    for (const char* archive : {kChartFilesBackupName, kUserFilesBackupName}) {
        const std::string zip = JoinPath(sourceFolder, archive);
        std::error_code ec;
        if (!fs::is_regular_file(zip, ec))
            continue;
        const std::string into = FreshTemporaryFolder();
        std::string error;
        if (!UnzipSafely(zip, into, UnzipLimits{}, error)) {
            ShowMessage("The backup " + zip + " cannot be restored:\r\n\r\n" + error,
                        msg::Exclamation, "Zenthra");
            continue;
        }
        unpacked.push_back(into);
        const std::string folder = archive == kChartFilesBackupName
                                       ? WithTrailingSlash(into)
                                       : WithTrailingSlash(JoinPath(into, "Charts"));
        sources.push_back({folder, ChartFilesIn(folder)});
    }

    std::int32_t count = 0;
    for (const RestoreSource& source : sources) {
        for (const std::string& name : source.names) {
            const std::string from = source.folder + name;
            const std::string to = JoinPath(chartsFolder, name);
            int answer = msg::Yes;
            std::error_code ec;
            if (fs::exists(to, ec))
                answer = ShowMessage(
                    "Do you wish to overwrite the existing file\r\n\r\n    " + to +
                        "\r\n\r\nwith the following file from your backup location\r\n\r\n    " +
                        from +
                        "\r\n\r\nChoose YES to overwrite it.\r\nChoose NO to skip this "
                        "file.\r\nChoose CANCEL to quit the copying process altogether.",
                    msg::YesNoCancel, "Overwrite Existing Chart File?");
            if (answer == msg::Cancel)
                return count;
            if (answer == msg::No)
                continue;
            for (;;) {
                std::string error;
                if (RestorePair(source.folder, chartsFolder, name, error))
                    break;
                const int reply =
                    ShowMessage("Error occurred whilst copying file.\r\nFrom: " + from +
                                    "\r\nTo: " + to + "\r\n\r\n" + error,
                                msg::AbortRetryIgnore + msg::Information, "Zenthra");
                if (reply == msg::Abort)
                    return -1;
                if (reply != msg::Retry)
                    break;
            }
            ++count;
        }
    }
    return count;
}

} // namespace zn
