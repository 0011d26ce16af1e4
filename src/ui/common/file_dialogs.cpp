// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/common/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>

#include "core/files/folder_paths.h"
#include "core/text/path_text.h"
#include "pages/drawing/qt_text.h"
#include "platform/paths.h"
#include "ui/common/case_free_filters.h"
#include "ui/common/file_dialog_rules.h"

namespace zn {

// Provides the folder dialog, the save dialog and the monitor count through Qt. Each dialog is
// created for one call over the active window, set up in full before exec, and reports a cancel
// and an empty selection alike, as an empty string or false. This function supplies the folder
// dialog's starting place when the caller's own folder is empty or is not a directory; it falls
// back to the home folder when GetSpecialFolder gives nothing.
std::string BrowseStartFolder(int rootFolder)
{
    if (rootFolder == SpecialFolderComputer)
        return "/";
    const std::string folder = GetSpecialFolder(rootFolder);
    return folder.empty() ? PathWithoutEndSlash(QDir::homePath().toStdString()) : folder;
}

std::string QtFileServicesUi::BrowseForFolder(const std::string& prompt, int flags, int rootFolder,
                                              const std::string& startFolder)
{
    QFileDialog dialog(QApplication::activeWindow());
    // Qt wants this option set before other properties of the dialog are changed, so it stays
    // first.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    // With files shown, Directory mode still lets only a folder be chosen.
    dialog.setOption(QFileDialog::ShowDirsOnly, (flags & kBrowseIncludeFiles) == 0);
    // A read-only dialog has no way to make a folder.
    dialog.setOption(QFileDialog::ReadOnly, (flags & kBrowseNoNewFolder) != 0);
    if (!prompt.empty())
        dialog.setWindowTitle(Q(prompt));
    // The end slash has to go first: for "/home/a/" QFileInfo gives "/home/a" as absolutePath, not
    // the parent "/home".
    const QFileInfo start(Q(PathWithoutEndSlash(startFolder)));
    if (!startFolder.empty() && start.isDir()) {
        // The start folder is shown selected inside its parent.
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.absoluteFilePath());
    } else {
        dialog.setDirectory(Q(BrowseStartFolder(rootFolder)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return PathWithoutEndSlash(dialog.selectedFiles().first().toStdString());
}

int QtFileServicesUi::MonitorCount()
{
    // Gives at least 1 even when Qt reports no screens.
    return std::max(1, static_cast<int>(QGuiApplication::screens().size()));
}

// chosen is written only on success; after a cancel it keeps what the caller had in it.
bool QtSaveFileDialog::Show(const SaveDialogRequest& request, std::string& chosen)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Without bit 0x2 in the flags, an existing file is accepted with no question to the user.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & 0x2) == 0);
    dialog.setWindowTitle(Q(request.title));
    if (!request.initialFolder.empty())
        dialog.setDirectory(Q(request.initialFolder));
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    // Qt adds this only to a name without a suffix: "report" with "txt" gives "report.txt".
    dialog.setDefaultSuffix(Q(request.defaultExtension));
    // Only the name is passed, because a full path given to selectFile would also change the
    // folder set above.
    dialog.selectFile(Q(FileNameOf(request.fileName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    chosen = dialog.selectedFiles().first().toStdString();
    return true;
}

} // namespace zn
