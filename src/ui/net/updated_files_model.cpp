// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/updated_files_model.h"

#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/files/user_files_update.h"
#include "core/messages/messages.h"
#include "platform/message_service.h"
#include "platform/paths.h"

namespace zn {

// The folder paths are joined without adding a separator, so each must already end in one. Without
// a list name both list paths stay empty, which PrepareUpdatedFiles takes as nothing to offer.
UpdatePlaces StandardUpdatePlaces()
{
    UpdatePlaces places;
    places.sourceRoot = FolderPaths[fpProgram] + "User Files/";
    places.destinationRoot = FolderPaths[fpUserFiles];
    if (!UpdateListName.empty()) {
        places.listFile = FolderPaths[fpSettings] + UpdateListName;
        places.retiredFile = FolderPaths[fpSettings] + RetiredUpdateListName;
    }
    return places;
}

std::string InstallationUpdateList()
{
    if (UpdateListName.empty())
        return {};
    return ResolveCaseInsensitive(FolderPaths[fpProgram] + "User Files/Settings/" + UpdateListName);
}

// Tells whether there is a list to offer. A retired file means that the offer has been dealt with,
// so the installation's list is not copied again.
bool PrepareUpdatedFiles(const UpdatePlaces& places, const std::string& installationList)
{
    if (places.listFile.empty() || places.retiredFile.empty() || DataFileExists(places.retiredFile))
        return false;
    // A list already in place is kept and not overwritten by the installation's.
    if (!DataFileExists(places.listFile) && !installationList.empty() &&
        DataFileExists(installationList))
        CopyFileKeepingTime(installationList, places.listFile);
    // Looks at the disk again, so a copy that failed gives false.
    return DataFileExists(places.listFile);
}

// Has to run before the other methods: they work on the places and the list kept here.
void UpdatedFilesModel::Load(const UpdatePlaces& where)
{
    places = where;
    list = ReadUpdateList(places.listFile);
}

std::vector<std::string> UpdatedFilesModel::FileListItems() const
{
    std::vector<std::string> items;
    // Items keep the order of list.updatedFiles, so item i stands for entry i. Category "Charts"
    // and name "a.dat" give "Charts\a.dat".
    for (const UpdateListEntry& entry : list.updatedFiles)
        items.push_back(entry.category + "\\" + entry.name);
    return items;
}

std::string UpdatedFilesMessage(const std::string& versionText)
{
    return "Zenthra " + versionText +
           " has some updated files.\r\nDo you wish to overwrite these files to your Zenthra "
           "User Files?\r\n\r\nAny changes you may have made to the following user files will be "
           "lost if you select them to be updated.";
}

std::string UpdatingStatusText(const std::string& source, const std::string& destination)
{
    return "Updating ..........\r\nSource : \r\n" + source + "\r\n\r\nDestination : " + destination;
}

// Builds up to three sections: failures, skipped entries, kept copies. An empty result means that
// there is nothing to tell.
std::string UpdateOutcomeReport(const UpdateOutcome& outcome,
                                const std::vector<std::string>& skipped)
{
    std::string text;
    if (!outcome.failures.empty()) {
        text = "Some of the updated files could not be copied:\r\n";
        for (const std::string& line : outcome.failures)
            text += "\r\n" + line;
        text += "\r\n\r\nThe files will be offered again the next time Zenthra starts.";
    }
    if (!skipped.empty()) {
        // The blank line is needed only when the failures stand above.
        if (!text.empty())
            text += "\r\n\r\n";
        text += "These entries of the update list name no user file and were skipped:\r\n";
        for (const std::string& line : skipped)
            text += "\r\n" + line;
    }
    // Kept copies are mentioned only beside a failure or a skipped entry; an update that went
    // through without either stays silent, even if it made backups.
    if (!outcome.backups.empty() && !text.empty()) {
        text += "\r\n\r\nYour own copies of the replaced files were kept:\r\n";
        for (const std::string& line : outcome.backups)
            text += "\r\n" + line;
    }
    return text;
}

// Declining retires the list, and once the retired file exists PrepareUpdatedFiles returns false.
// If that fails the list stays active, so the user is told that the question will come back.
void UpdatedFilesModel::Decline() const
{
    std::string error;
    if (!RetireUpdateListFile(places, &error))
        ShowMessage("The update list " + places.listFile + " could not be renamed: " + error +
                        "\r\n\r\nThe files will be offered again the next time Zenthra starts.",
                    msg::Exclamation, "Zenthra");
}

// The skipped entries come from the list read by Load, not from the outcome, so they are reported
// even when every copy succeeded.
void UpdatedFilesModel::TellOutcome(const UpdateOutcome& outcome) const
{
    const std::string report = UpdateOutcomeReport(outcome, list.skipped);
    if (!report.empty())
        ShowMessage(report, msg::Exclamation, "Zenthra");
}

} // namespace zn
