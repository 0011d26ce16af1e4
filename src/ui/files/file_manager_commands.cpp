// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/file_manager_commands.h"

#include <array>

#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "core/text/trim.h"
#include "platform/paths.h"
#include "ui/files/editor_registry.h"

namespace zn {

namespace {

// Without a task recorder, report window or calendar here, Select's
// follow-ups do nothing.
class NoFileManagerServices : public FileManagerServices {};

} // namespace

// A null pointer is replaced by the do-nothing services, so services_ is never null after
// construction and OKButton_Click can dereference it without a test.
FileManagerCommands::FileManagerCommands(std::shared_ptr<FileManagerServices> services)
    : services_(services ? std::move(services) : std::make_shared<NoFileManagerServices>())
{
}

FileManagerCommands::~FileManagerCommands() = default;

void FileManagerCommands::TakeRequest(const FileListRequest& request, const std::string& home)
{
    // The kind and subkind come from the shared selection state, not from the request, so the
    // caller must have set FileSelectionState before this call.
    kind_ = FileSelectionState.kind;
    subkind_ = FileSelectionState.subkind;
    // A request without a folder keeps the one from an earlier request, and home counts only while
    // there is still none. The trailing slash matters because copy and delete join folder and
    // entry by plain concatenation.
    if (!request.folder.empty())
        folder_ = WithTrailingSlash(request.folder);
    if (folder_.empty())
        folder_ = WithTrailingSlash(home);
    pattern_ = request.pattern;
}

void FileManagerCommands::SelectRequested(const FileListRequest& request)
{
    SelectIndex(SelectFileInList(Entries(), request.selectName, request.selectExtension));
}

void FileManagerCommands::RefreshAndSelect(const std::string& name, const std::string& extension)
{
    FillList(SelectedIndex());
    // The index is read again here because refilling may have moved the selection.
    SelectIndex(SelectFileInList(Entries(), name, extension, SelectedIndex()));
}

void FileManagerCommands::MRUFolder_Click(int k)
{
    // An empty result covers both a number outside the list and a folder that no longer exists;
    // the shown folder then stays as it is.
    const std::string folder = ChooseRecentFolder(k);
    if (folder.empty())
        return;
    SetListFolder(folder);
    Activate();
}

void FileManagerCommands::MRUStandard_Click()
{
    // Selecting a chart file moves this path to that file's folder, so the button leads to
    // wherever a chart was last chosen.
    SetListFolder(FolderPaths[fpCharts]);
    Activate();
}

void FileManagerCommands::btnDir_Click()
{
    showFolders_ = !showFolders_;
    ShowFolderLists();
}

void FileManagerCommands::OKButton_Click()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const FileChoice choice = ChoiceOfEntry(folder_, Entries()[static_cast<size_t>(index)]);
    SelectFileOfKind(kind_, subkind_, choice, *services_);
    CancelButton_Click();
    // SelectFileOfKind has already stored this path, but storing it again after the cancel step
    // makes the choice stand whatever closing does to it.
    FileManagerChoice = choice.path;
}

void FileManagerCommands::EditButton_Click()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const FileChoice choice = ChoiceOfEntry(folder_, Entries()[static_cast<size_t>(index)]);
    // Set before the editor opens, so the name is already in place for it to read.
    EditFileName = choice.name;
    OpenFileEditor({kind_, subkind_, folder_, choice.entry, choice.name, false, EditorParent()});
    Activate();
}

void FileManagerCommands::CopyButton_Click(bool copy)
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    const std::string entry = TrimTrailingBlanks(Entries()[static_cast<size_t>(index)]);
    const std::string target = CopyOrRenameEntry(kind_, folder_, entry, copy, saveAsDialog);
    // The list follows every attempt.
    FillList(index);
    // An empty target means nothing was copied or renamed, and the selection kept by the refill
    // stays.
    if (!target.empty())
        SelectIndex(EntryAfterCopy(Entries(), folder_, target));
}

std::span<const FileManagerCommandRow> FileManagerCommandRows()
{
    // The rows are static because the returned span only points at them. The lambdas capture
    // nothing, which lets them convert to the plain function pointers of the row type.
    static constexpr std::array<FileManagerCommandRow, 7> kRows{{
        {"OKButton", "&Select", [](FileManagerCommands& c) { c.OKButton_Click(); }},
        {"EditButton", "&Edit...", [](FileManagerCommands& c) { c.EditButton_Click(); }},
        {"CopyButton", "Co&py...", [](FileManagerCommands& c) { c.CopyButton_Click(true); }},
        {"RenameButton", "&Rename...", [](FileManagerCommands& c) { c.CopyButton_Click(false); }},
        {"DeleteButton", "&Delete...", [](FileManagerCommands& c) { c.DeleteButton_Click(); }},
        {"CreateButton", "Cre&ate...", [](FileManagerCommands& c) { c.CreateButton_Click(); }},
        {"CancelButton", "&Cancel", [](FileManagerCommands& c) { c.CancelButton_Click(); }},
    }};
    return kRows;
}

void FileManagerCommands::DeleteButton_Click()
{
    const int index = SelectedIndex();
    if (index < 0)
        return;
    ConfirmAndDeleteEntry(kind_, folder_,
                          TrimTrailingBlanks(Entries()[static_cast<size_t>(index)]));
    // The delete step reports no result, so the list is refilled from the top even when the user
    // declined.
    FillList(0);
    Activate();
}

} // namespace zn
