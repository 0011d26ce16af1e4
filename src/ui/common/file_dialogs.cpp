#include "ui/common/file_dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGuiApplication>
#include <QPushButton>
#include <QScreen>

#include <algorithm>
#include <fnmatch.h>
#include <vector>

#include "core/files/folder_paths.h"
#include "core/text/path_text.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"

namespace zn {

namespace {

QString Q(const std::string& text)
{
    return QString::fromStdString(text);
}

std::string WithoutSlash(std::string path)
{
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

bool SameFolder(const QString& a, const QString& b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

// "*.cht;*.ZNcht;*.ost" as the patterns of a Qt name filter.
QString PatternList(const std::string& patterns)
{
    QStringList list = Q(patterns).split(';', Qt::SkipEmptyParts);
    for (QString& p : list)
        p = p.trimmed();
    return list.join(' ');
}

// Chart file dialogs that write into the chosen file.
bool WritesToChosenFile(const FileListRequest& request)
{
    return request.form == "FileManager" && FileSelectionState.kind == fkChartTarget &&
           FileSelectionState.subkind != 2;
}

// The files of the folder that match the patterns, by name, the way the
// file manager's list shows them.
std::vector<std::string> ListedFiles(const QString& folder, const std::string& patterns)
{
    std::vector<std::string> globs;
    for (const QString& glob : Q(patterns).split(';', Qt::SkipEmptyParts))
        globs.push_back(glob.toStdString());
    std::vector<std::string> names;
    for (std::string& name : ListFolder(folder.toStdString(), {.hidden = true}).files)
        if (std::any_of(globs.begin(), globs.end(), [&](const std::string& glob) {
                return ::fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
            }))
            names.push_back(std::move(name));
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return QString::compare(QString::fromStdString(a), QString::fromStdString(b),
                                Qt::CaseInsensitive) < 0;
    });
    return names;
}

// A chosen chart file that does not exist yet. New chart files are always
// of the current kind, so the name takes its extension whatever was typed;
// a file of that name already there is taken as it is, never replaced. The
// path to use, or "" when the file could not be created.
std::string NewChartFilePath(const std::string& path)
{
    const std::string stem = NameWithoutExtension(path);
    const std::string current = stem + ".ZNcht";
    if (QFileInfo::exists(Q(current)) || CreateNewChartFile(stem + ".cht", ".cht"))
        return current;
    return {};
}

// What OK does with the chosen file of the list's folder.
void TakeChosenFile(const FileListRequest& request, std::string path)
{
    if (WritesToChosenFile(request) && !QFileInfo::exists(Q(path))) {
        path = NewChartFilePath(path);
        if (path.empty())
            return;
    }
    const std::string fileName = FileNameOf(path);
    const std::string extension = ExtensionOf(fileName);
    FileSelectionState.currentName = NameWithoutExtension(fileName);
    FileSelectionState.extension = extension.empty() ? "" : "." + extension;
    if (request.form == "FileManager") {
        FileManagerChoice = path;
        ApplyFileSelection(FileSelectionState.kind, FileSelectionState.subkind,
                           FileSelectionState.extension, FileSelectionState.currentName);
    }
}

} // namespace

std::string BrowseStartFolder(int rootFolder)
{
    if (rootFolder == SpecialFolderComputer)
        return "/";
    const std::string folder = GetSpecialFolder(rootFolder);
    return folder.empty() ? WithoutSlash(QDir::homePath().toStdString()) : folder;
}

QStringList QtNameFilters(const std::string& filter)
{
    QStringList parts = Q(filter).split('|');
    QStringList filters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        if (description.endsWith(')') && description.contains('('))
            description = description.left(description.lastIndexOf('(')).trimmed();
        filters << description + " (" + PatternList(parts[i + 1].toStdString()) + ")";
    }
    return filters;
}

std::string QtFileServicesUi::BrowseForFolder(const std::string& prompt, int flags, int rootFolder,
                                              const std::string& startFolder)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setFileMode(QFileDialog::Directory);
    dialog.setOption(QFileDialog::ShowDirsOnly, (flags & kBrowseIncludeFiles) == 0);
    // A read-only dialog has no way to make a folder.
    dialog.setOption(QFileDialog::ReadOnly, (flags & kBrowseNoNewFolder) != 0);
    if (!prompt.empty())
        dialog.setWindowTitle(Q(prompt));
    const QFileInfo start(Q(WithoutSlash(startFolder)));
    if (!startFolder.empty() && start.isDir()) {
        // The start folder is shown selected inside its parent.
        dialog.setDirectory(start.absolutePath());
        dialog.selectFile(start.absoluteFilePath());
    } else {
        dialog.setDirectory(Q(BrowseStartFolder(rootFolder)));
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return WithoutSlash(dialog.selectedFiles().first().toStdString());
}

int QtFileServicesUi::MonitorCount()
{
    return std::max(1, static_cast<int>(QGuiApplication::screens().size()));
}

void QtFileChooserUi::ShowFileList(const FileListRequest& request)
{
    std::string folder = WithoutSlash(request.folder.empty() ? lastFolder_ : request.folder);
    if (folder.empty())
        folder = WithoutSlash(QDir::homePath().toStdString());
    lastFolder_ = folder;
    const QString listFolder = Q(folder);

    QFileDialog dialog(QApplication::activeWindow());
    dialog.setObjectName(Q(request.form));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setWindowTitle(Q(request.displayName));
    dialog.setDirectory(listFolder);
    dialog.setNameFilter(Q(request.displayName) + " (" + PatternList(request.pattern) + ")");
    if (WritesToChosenFile(request)) {
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        // Charts are added to an existing file, never written over it.
        dialog.setOption(QFileDialog::DontConfirmOverwrite);
        dialog.setDefaultSuffix(Q(ExtensionOf(FileSelectionState.extension)));
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    // The list shows one folder, as the file manager's does.
    QObject::connect(&dialog, &QFileDialog::directoryEntered, &dialog,
                     [&dialog, listFolder](const QString& entered) {
                         if (!SameFolder(entered, listFolder))
                             dialog.setDirectory(listFolder);
                     });
    const std::vector<std::string> files = ListedFiles(listFolder, request.pattern);
    const int index = SelectFileInList(files, request.selectName, request.selectExtension);
    if (index >= 0)
        dialog.selectFile(Q(files[static_cast<size_t>(index)]));

    if (mergeCharts && request.form == "FileManager" &&
        request.pattern.find("cht") != std::string::npos)
        if (auto* grid = qobject_cast<QGridLayout*>(dialog.layout())) {
            auto* merge = new QPushButton("&Merge Charts...", &dialog);
            merge->setObjectName("btnMergeCharts");
            QObject::connect(merge, &QPushButton::clicked, &dialog, [this, &dialog] {
                const QStringList chosen = dialog.selectedFiles();
                if (!chosen.isEmpty() && QFileInfo(chosen.first()).isFile())
                    mergeCharts(chosen.first().toStdString());
            });
            grid->addWidget(merge, grid->rowCount(), 0, 1, grid->columnCount());
        }

    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    const std::string chosen = FileNameOf(dialog.selectedFiles().first().toStdString());
    if (!chosen.empty())
        TakeChosenFile(request, JoinPath(folder, chosen));
}

bool QtSaveFileDialog::Show(const SaveDialogRequest& request, std::string& chosen)
{
    QFileDialog dialog(QApplication::activeWindow());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, (request.flags & 0x2) == 0);
    dialog.setWindowTitle(Q(request.title));
    if (!request.initialFolder.empty())
        dialog.setDirectory(Q(request.initialFolder));
    const QStringList filters = QtNameFilters(request.filter);
    if (!filters.isEmpty())
        dialog.setNameFilters(filters);
    dialog.setDefaultSuffix(Q(request.defaultExtension));
    dialog.selectFile(Q(FileNameOf(request.fileName)));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    chosen = dialog.selectedFiles().first().toStdString();
    return true;
}

} // namespace zn
