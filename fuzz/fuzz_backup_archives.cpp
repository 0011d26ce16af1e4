// SPDX-License-Identifier: AGPL-3.0-or-later
// Backup and teacher archives: the input is a zip archive unpacked with the
// checks every restore and teacher load uses (no absolute names, ".." parts,
// links or special files), restored as a chart backup into a folder of its
// own, and loaded as a teacher's settings. Nothing may be written outside the
// scratch folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/shell/teacher_settings.h"
#include "data/chartfiles/chart_backup.h"
#include "fuzz_support.h"
#include "platform/message_service.h"
#include "platform/zip_archive.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    namespace fs = std::filesystem;
    const std::string root = fuzz::ScratchFolder();
    std::error_code ec;
    fs::remove_all(root + "backup", ec);
    fs::remove_all(root + "unpacked", ec);
    fs::remove_all(root + "charts", ec);
    fs::create_directories(root + "backup", ec);
    fs::create_directories(root + "charts", ec);
    const std::string zip = fuzz::WriteScratchFile(std::string("backup/") + kChartFilesBackupName,
                                                   fuzz::Bytes(data, size));
    std::string error;
    UnzipLimits limits;
    limits.maxTotalBytes = 16 * 1024 * 1024;
    (void)UnzipSafely(zip, root + "unpacked/", limits, error);
    (void)RestoreChartFilesFrom(root + "backup/", root + "charts/");
    // The same archive as a teacher's settings, loaded beside a student's
    // (empty) user files and removed again.
    fs::remove_all(root + "user", ec);
    for (const int folder : {fpInterpretations, fpMaps, fpCharts, fpSettings, fpPlaces}) {
        FolderPaths[folder] = root + "user/" + std::to_string(folder) + "/";
        fs::create_directories(FolderPaths[folder], ec);
    }
    MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
    TeacherBaseFolder = root + "user/";
    if (LoadTeacherSettings(zip))
        (void)RemoveTeacherSettings();
    return 0;
}
