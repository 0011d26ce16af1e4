// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/database/chart_backup_commands.h"

#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "data/chartfiles/chart_backup.h"
#include "platform/message_service.h"
#include "platform/paths.h"

namespace zn {

// Runs the backup and restore commands for the user's files as a chain of questions. Each command
// asks for a folder, shows source and destination for confirmation, and only then calls the data
// layer, which does the copying. Leaving the folder choice empty or not answering OK ends the
// command before any file is touched.
void BackupChartFiles(bool chartsOnly)
{
    const std::string picked =
        BrowseForFolderPath("Select drive and folder to backup files to", 0, 0, true);
    if (picked.empty())
        return;
    const std::string target = WithTrailingSlash(picked);
    // A charts-only backup starts from the Charts folder, the other from the user files folder;
    // the same flag goes on to WriteFilesBackup.
    const std::string source = chartsOnly ? WithTrailingSlash(FolderPaths[fpCharts])
                                          : WithTrailingSlash(FolderPaths[fpUserFiles]);
    if (ShowMessage("Zenthra files in:\r\n" + source + "\r\n\r\nwill be copied to:\r\n" + target +
                        "\r\n\r\nDo you wish to proceed?",
                    msg::OKCancel + msg::Question, "Zenthra") != msg::OK)
        return;
    // Repeats the same source and target until the backup succeeds or the user gives up, so a full
    // or absent drive can be put right between tries.
    for (;;) {
        // Fresh strings for each try, so no path or error text is carried over from the last one.
        std::string zipPath, error;
        if (WriteFilesBackup(source, chartsOnly, target, zipPath, error)) {
            ShowMessage("Files were successfully backed up.\r\n\r\n" + zipPath, msg::Information,
                        "Zenthra");
            return;
        }
        if (ShowMessage("Unable to back up files to this location.\r\n\r\n" + error,
                        msg::RetryCancel + msg::Information, "Zenthra") != msg::Retry)
            return;
    }
}

void RestoreChartFiles()
{
    const std::string picked =
        BrowseForFolderPath("Select drive and folder to restore chart files from", 0, 0, false);
    if (picked.empty())
        return;
    const std::string source = WithTrailingSlash(picked);
    const std::string charts = WithTrailingSlash(FolderPaths[fpCharts]);
    if (ShowMessage("Zenthra chart files will be copied from " + source + " to " + charts +
                        ".\r\n\r\nWARNING - If you have any existing chart files of the same "
                        "name as those being restored, they will be overwritten.\r\n\r\nDo you "
                        "wish to proceed?",
                    msg::OKCancel + msg::Question, "Zenthra") != msg::OK)
        return;
    const std::int32_t count = RestoreChartFilesFrom(source, charts);
    // A count of 0 is still reported, while a negative one ends the command without a message
    // here.
    if (count >= 0)
        ShowMessage(std::to_string(count) + " chart files were restored.", msg::Information,
                    "Zenthra");
}

} // namespace zn
