// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/editor_registry.h"

#include <map>
#include <utility>

#include "core/messages/messages.h"
#include "platform/message_service.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Keeps the table that leads from a file's kind and subkind to the function that opens its editor,
// and writes the files those editors save. Registering fills the table, and opening looks an entry
// up and calls it. The table is a local static, built on first use, so it is ready whatever the
// order in which other statics start.
std::map<std::pair<int16_t, int16_t>, FileEditorOpener>& Editors()
{
    static std::map<std::pair<int16_t, int16_t>, FileEditorOpener> editors;
    return editors;
}

// The exact subkind wins over the kAnySubkind entry. The pointer leads into the map and dies with
// its entry, so it must not be kept across a registration.
const FileEditorOpener* Find(int16_t kind, int16_t subkind)
{
    auto& editors = Editors();
    auto it = editors.find({kind, subkind});
    if (it == editors.end())
        it = editors.find({kind, kAnySubkind});
    return it == editors.end() ? nullptr : &it->second;
}

} // namespace

// An empty opener removes the entry; a kAnySubkind entry of the same kind then serves that subkind
// again.
void RegisterFileEditor(int16_t kind, int16_t subkind, FileEditorOpener opener)
{
    if (opener)
        Editors()[{kind, subkind}] = std::move(opener);
    else
        Editors().erase({kind, subkind});
}

bool HasFileEditor(int16_t kind, int16_t subkind)
{
    return Find(kind, subkind) != nullptr;
}

bool OpenFileEditor(const FileEditRequest& request)
{
    const FileEditorOpener* opener = Find(request.kind, request.subkind);
    if (!opener)
        return false;
    // A copy: the editor may register again while it runs.
    const FileEditorOpener open = *opener;
    open(request);
    return true;
}

void ClearFileEditors()
{
    Editors().clear();
}

bool WriteEditedFile(const std::string& path, const std::string& bytes)
{
    std::string error;
    if (WriteFileAtomically(path, bytes, &error))
        return true;
    ShowMessage(path + "\r\n\r\n" + error, msg::OKOnly | msg::Exclamation, "Zenthra");
    return false;
}

} // namespace zn
