// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/new_file_model.h"

#include <strings.h>

#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/point_selection.h"
#include "core/files/file_operations.h"
#include "core/files/file_utils.h"
#include "core/settings/file_kinds.h"
#include "core/tables/colour_files.h"
#include "core/text/path_text.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/selections/asteroid_selection.h"
#include "platform/folder_listing.h"
#include "platform/paths.h"
#include "ui/files/editor_registry.h"

namespace zn {

namespace {

// Turns typed text into a checked NewFileName, writes the file for its kind, and then passes the
// result to the list, the place callback or an editor. CheckNewFileName shows nothing itself: a
// refusal travels back as a message and title for the caller. Callers go on to CreateNewFileOfKind
// and ShowCreatedFile only with a result whose ok is true, since neither tests it.
bool TakenInFolder(const std::string& folder, const std::string& fileName)
{
    for (const std::string& name : ListFolder(folder, {.hidden = true}).files)
        if (::strcasecmp(name.c_str(), fileName.c_str()) == 0)
            return true;
    // Folders count as well, since a file and a folder cannot share one name in the same place.
    for (const std::string& name : ListFolder(folder, {.hidden = true}).folders)
        if (::strcasecmp(name.c_str(), fileName.c_str()) == 0)
            return true;
    return false;
}

NewFileName Refused(NewFileName result, const char* message, const char* title)
{
    result.ok = false;
    result.message = message;
    result.title = title;
    return result;
}

} // namespace

// The first failing test decides the message, and fields filled before it stay set in the refused
// result. For "natal" with ".cht", path ends in "natal.cht" and createPath in "natal.ZNcht"; for
// other extensions the two are equal.
NewFileName CheckNewFileName(const std::string& folder, const std::string& typed,
                             const std::string& extension)
{
    NewFileName result;
    result.name = TrimBlanks(typed);
    if (result.name.empty())
        return Refused(result, kBlankNameText, "Invalid File Name");
    if (!IsBareFileName(result.name))
        return Refused(result, kInvalidNameText, "File Name Error");
    result.extension = extension;
    result.path = JoinPath(folder, result.name) + extension;
    const bool chart = ::strcasecmp(extension.c_str(), ".cht") == 0;
    result.createPath = chart ? JoinPath(folder, result.name) + ".ZNcht" : result.path;
    // Either form takes a chart name: an existing "Natal.ZNcht" refuses "natal" even when there is
    // no "natal.cht".
    if (TakenInFolder(folder, result.name + extension) ||
        (chart && TakenInFolder(folder, result.name + ".ZNcht")))
        return Refused(result, kDuplicateNameText, "Duplicate File Name");
    if (!PathLengthOk(result.path))
        return Refused(result, kInvalidNameText, "File Name Error");
    result.ok = true;
    return result;
}

// Point and colour files alone use the subkind here.
bool CreateNewFileOfKind(int16_t kind, int16_t subkind, const NewFileName& file)
{
    switch (kind) {
    case fkPoints:
        return WritePointFile(file.path, file.name, subkind);
    case fkAspectSet:
    case fkAspectSetLater:
        return CreateAspectFile(file.path, file.name);
    case fkColours:
        return CreateColourFile(file.path, subkind);
    case fkAsteroids:
        return NewAsteroidSelectionFile(file.path);
    default:
        return CreateNewChartFile(file.path, file.extension);
    }
}

// These are the same kinds that have their own case in CreateNewFileOfKind; a kind added there
// opens no editor until it is added here too.
bool OpensEditor(int16_t kind)
{
    return kind == fkPoints || kind == fkAspectSet || kind == fkAspectSetLater ||
           kind == fkColours || kind == fkAsteroids;
}

void ShowCreatedFile(int16_t kind, int16_t subkind, const std::string& folder,
                     const NewFileName& file, const NewFileList& list,
                     const std::function<void(const std::string& entry)>& placeFileCreated,
                     QWidget* owner)
{
    const std::string entry = FileNameOf(file.createPath);
    // A place file returns here, so it neither touches the list nor opens an editor, even when no
    // callback is set.
    if (kind < 0) {
        if (placeFileCreated)
            placeFileCreated(entry);
        return;
    }
    // The entry is split at the end of its bare name, so "natal.ZNcht" becomes "natal" and
    // ".ZNcht" with the dot kept.
    if (list.refreshAndSelect)
        list.refreshAndSelect(NameWithoutExtension(entry),
                              entry.substr(NameWithoutExtension(entry).size()));
    // The list is refreshed first because an editor may run modally and hold up whatever follows
    // it.
    if (OpensEditor(kind))
        OpenFileEditor({kind, subkind, folder, entry, file.name, true, owner});
}

} // namespace zn
