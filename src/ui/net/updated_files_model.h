// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "net/updates/update_list.h"

namespace zn {

// The rules of the "Updated File List" dialog, without a window: where the
// update list and the two user files trees are, when the dialog is due, what
// it says, and what it reports when it is done.

// The list of this version in the user's Settings folder, the installation's
// fresh user files tree and the user's own (from the folder table and the
// list names start-up set). An empty list file when start-up named none.
UpdatePlaces StandardUpdatePlaces();

// The installation's copy of the update list (its user files Settings
// folder); empty when start-up named none.
std::string InstallationUpdateList();

// Whether the dialog is to be shown: the list has not been retired, and it
// is in the Settings folder, copied there from the installation first when
// it is missing. False when no list is named.
bool PrepareUpdatedFiles(const UpdatePlaces& places, const std::string& installationList);

struct UpdatedFilesModel {
    UpdatePlaces places;
    UpdateList list;

    void Load(const UpdatePlaces& where);
    // The entries shown in the list box, as the list writes them.
    std::vector<std::string> FileListItems() const;
    // "No": the list is retired so that it is not offered again; told when
    // it cannot be renamed (it is offered at the next start then).
    void Decline() const;
    // Tells what went wrong in the copies, when anything did.
    void TellOutcome(const UpdateOutcome& outcome) const;
};

// "Zenthra <version> has some updated files." and the two lines that follow.
std::string UpdatedFilesMessage(const std::string& versionText);

// The status text while a changed file is copied.
std::string UpdatingStatusText(const std::string& source, const std::string& destination);

// What the user is told after the copies: the copies that failed (the list
// kept for the next start) and the entries refused; empty when all went well.
std::string UpdateOutcomeReport(const UpdateOutcome& outcome,
                                const std::vector<std::string>& skipped);

} // namespace zn
