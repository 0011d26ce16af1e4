// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/file_manager_model.h"

#include <algorithm>
#include <strings.h>

#include "core/basic/file_open.h"
#include "core/files/file_copy.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/text/trim.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_file.h"
#include "ui/database/merge_charts_model.h"
#include "ui/files/companion_programs.h"

namespace zn {

// Carries the file manager's logic apart from its window: what to list for a kind, which buttons
// apply, how a file is described, and what selecting, copying or deleting an entry does.
// ViewOfFileKind supplies the folder and pattern that ListKindFiles turns into sorted names, and
// ChoiceOfEntry splits one such name into the parts SelectFileOfKind works with. Results travel
// partly through shared program state, namely FileSelectionState, FileManagerChoice, FolderPaths
// and ProgramSettings, so selecting has effects well beyond its arguments.
std::string EditFileName;
ZN_PROGRAM_STATE_RESET(kResetUi + 40, EditFileName, [] { EditFileName.clear(); });

namespace {

// Index entries of an interpretation file: a 32-bit text position (from 1)
// and a 16-bit length.
constexpr int kInterpIndexEntryBytes = 6;

// FileDescription hands the kinds accepted here to MergeFileDescription instead of reading the
// file itself.
bool HasTitleInHeader(int16_t kind)
{
    switch (kind) {
    case fkAspectSet:
    case fkWheelDesign:
    case fkDialDesign:
    case fkPageLayout:
    case fkCharts:
    case fkChartTarget:
    case fkAspectSetLater:
        return true;
    default:
        return false;
    }
}

// The introduction text of an interpretation file; kNoDescriptionText for a
// newer version (the reader's message shown), a file without one, or one
// whose index or text lies beyond the file's end.
std::string InterpIntroduction(const std::string& bytes)
{
    InterpFileHeader header;
    int headerLength = 0;
    if (!ReadInterpHeader(bytes, header, headerLength, true))
        return kNoDescriptionText;
    const int64_t section = header.sections[icIntroduction];
    // Section 0 marks a file without an introduction. The aspect count is checked before it enters
    // the offset below, since a damaged header could otherwise move the index anywhere.
    if (section == 0 || header.aspectCount < 0 || header.aspectCount > kInterpAspectSlots)
        return kNoDescriptionText;
    const int64_t size = static_cast<int64_t>(bytes.size());
    // Positions count from 1, hence the extra 1 after the header; two bytes per aspect slot and
    // twelve per aspect present lie before the index.
    const int64_t indexBase = headerLength + 1 + 2 * kInterpAspectSlots + 12 * header.aspectCount;
    const int64_t entry = indexBase + section;
    // The whole six-byte entry must fit: in a 100-byte file, entry 95 ends at 94 + 6 = 100 and is
    // accepted, while 96 would end at 101 and is refused.
    if (entry < 1 || entry - 1 + kInterpIndexEntryBytes > size)
        return kNoDescriptionText;
    RecordReader r(bytes, static_cast<size_t>(entry - 1));
    const int64_t position = r.Int32();
    const int64_t length = r.Int16();
    // Same test for the text: position 10 with length 5 needs at least 10 - 1 + 5 = 14 bytes. The
    // 64-bit values keep the sum from overflowing.
    if (position < 1 || length <= 0 || position - 1 + length > size)
        return kNoDescriptionText;
    const std::string text = TrimBlanks(Cp1252ToUtf8(std::string_view(bytes).substr(
        static_cast<size_t>(position - 1), static_cast<size_t>(length))));
    return text.empty() ? kNoDescriptionText : text;
}

// Reports a file that cannot be read through the open routine's message.
void ReportUnreadable(const std::string& path)
{
    // The file is opened only for the message a failure brings; should it open after all, the
    // handle is closed again.
    int16_t f = OpenDataFile(path, dfInput, 0, false, true);
    if (f != 0)
        CloseDataFile(f);
}

} // namespace

FileKindView ViewOfFileKind(int16_t kind, int16_t subkind)
{
    FileKindView view;
    // This has to come first, because the list pattern below is built from the extension filled in
    // here.
    GetFileKindInfo(kind, subkind, view.title, view.extension);
    view.folder = FolderOfFileKind(kind);
    view.pattern = FileListPattern(kind, view.extension);
    return view;
}

std::vector<std::string> ListKindFiles(const std::string& folder, const std::string& pattern)
{
    std::vector<std::string> names;
    size_t start = 0;
    for (;;) {
        const size_t semi = pattern.find(';', start);
        // For "*.dat; *.txt" the first semicolon is at 5, giving "*.dat"; the search resumes at 6
        // and the rest is trimmed to "*.txt". Without a further semicolon, npos as the count takes
        // everything left.
        const std::string one =
            TrimBlanks(pattern.substr(start, semi == std::string::npos ? semi : semi - start));
        // Empty pieces, as in "*.dat;;*.txt", are skipped. A file matched by two patterns is kept
        // once, but names differing in case are different files and both stay.
        if (!one.empty())
            for (std::string& name : ListMatchingFiles(folder, one))
                if (std::find(names.begin(), names.end(), name) == names.end())
                    names.push_back(std::move(name));
        if (semi == std::string::npos)
            break;
        start = semi + 1;
    }
    // Names equal but for case are ordered by exact comparison, so their order does not vary
    // between refreshes.
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const int c = ::strcasecmp(a.c_str(), b.c_str());
        return c != 0 ? c < 0 : a < b;
    });
    return names;
}

FileManagerButtons ButtonsOfFileKind(int16_t kind, bool hasFiles)
{
    FileManagerButtons b;
    if (!hasFiles) {
        // With no files there is nothing to act on, so only Create can be on, and not for these
        // five kinds. Wheel, dial and page designs do offer it once a file exists.
        b.create = kind != fkWheelDesign && kind != fkDialDesign && kind != fkPageLayout &&
                   kind != fkInterpretations && kind != fkExtraBodies;
    } else {
        b.select = b.edit = b.copy = b.rename = b.del = b.create = true;
        if (kind == fkInterpretations)
            b.create = false;
        if (kind == fkExtraBodies)
            b.create = b.edit = false;
        if (kind == fkPlaces || kind == fkChartTarget)
            b.edit = false;
    }
    b.editCaption = kind == fkCharts ? "Merge..." : "&Edit...";
    // The folder buttons depend on the kind alone, so an empty chart folder can still be left.
    b.folders = kind == fkCharts || kind == fkChartTarget;
    return b;
}

std::optional<std::string> FileDescription(int16_t kind, const std::string& path)
{
    if (HasTitleInHeader(kind))
        return MergeFileDescription(path);
    if (kind != fkInterpretations && kind != fkAsteroids)
        return std::string(kNoDescriptionText);
    std::string bytes;
    if (!ReadWholeFile(path, bytes)) {
        ReportUnreadable(path);
        // An unreadable asteroid selection gets the standard text, whereas an interpretation file
        // returns nullopt and leaves the line unchanged.
        if (kind == fkAsteroids)
            return std::string(kNoDescriptionText);
        return std::nullopt;
    }
    if (kind == fkInterpretations)
        return InterpIntroduction(bytes);
    // Without a line break, end is npos and the whole file counts as the first line; an empty file
    // gives the standard text.
    const size_t end = bytes.find_first_of("\r\n");
    const std::string line = TrimBlanks(Cp1252ToUtf8(bytes.substr(0, end)));
    return line.empty() ? std::string(kNoDescriptionText) : line;
}

std::string ChooseRecentFolder(int k)
{
    const std::vector<std::string>& list = ProgramSettings.FoldersMRU;
    if (k < 1 || k > static_cast<int>(list.size()))
        return {};
    // A copy, not a reference, because the calls below change the very list it comes from.
    const std::string folder = list[static_cast<size_t>(k - 1)];
    if (!FolderExists(folder)) {
        RemoveRecentFolder(k);
        return {};
    }
    AddRecentFolder(folder);
    return folder;
}

FileChoice ChoiceOfEntry(const std::string& folder, const std::string& entry)
{
    FileChoice c;
    c.entry = TrimTrailingBlanks(entry);
    c.path = JoinPath(folder, c.entry);
    // "anna.v2.dat" gives the name "anna.v2" and the extension ".dat"; without a dot the whole
    // entry is the name and the extension is empty.
    const size_t dot = c.entry.rfind('.');
    c.name = dot == std::string::npos ? c.entry : c.entry.substr(0, dot);
    c.extension = dot == std::string::npos ? "" : c.entry.substr(dot, 256);
    return c;
}

void SelectFileOfKind(int16_t kind, int16_t subkind, const FileChoice& choice,
                      FileManagerServices& services)
{
    AddRecentFolder(FolderPathOf(choice.path));
    FileManagerChoice = choice.path;
    FileSelectionState.currentName = choice.name;
    FileSelectionState.extension = choice.extension;
    if (kind == fkCharts) {
        // The chosen file's folder becomes the Charts folder, so the default
        // charts folder leads there afterwards.
        FolderPaths[fpCharts] = FolderPathOf(choice.path);
        ProgramSettings.IsOstrelFile = ::strcasecmp(choice.extension.c_str(), ".ost") == 0;
    }
    ApplyFileSelection(kind, subkind, choice.extension, choice.name);
    // The new file name is stored before the recalculation, which works from the points file now
    // current.
    if (kind == fkUserPoints) {
        ProgramSettings.UDPFileName = choice.name;
        services.RecalculateUserPoints();
        services.ClearCalendarCache();
    }
    services.MarkReportRedraw();
    // A negative subkind of the points kind carries a chart number: -3 is recorded as chart 3. In
    // other cases the number is 0.
    const int chartNumber = kind == fkPoints && subkind < 0 ? -subkind : 0;
    services.RecordFileSelection(choice.name.substr(0, 80), kind, subkind, chartNumber);
}

std::string ListFolderWithoutSlash(std::string folder)
{
    // The size test stops at one character, so "/data//" becomes "/data" but "/" is not emptied.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string ListPathText(const std::string& folder, const std::string& pattern)
{
    // The root keeps its one slash: "/*.dat", not "//*.dat".
    const std::string shown = ListFolderWithoutSlash(folder);
    return shown.ends_with('/') ? shown + pattern : shown + "/" + pattern;
}

bool StartCreatingDesigner(int16_t kind)
{
    if (kind == fkWheelDesign || kind == fkDialDesign) {
        StartCompanionProgram(CompanionProgram::WheelDesigner, {});
        return true;
    }
    if (kind == fkPageLayout) {
        StartCompanionProgram(CompanionProgram::PageDesigner, {});
        return true;
    }
    return false;
}

int DesignPreviewChartCount(const std::string& entry)
{
    const char last = entry.empty() ? '1' : entry.back();
    // A final 3 gives 3 and a final 7 is held to 5; a 0, a letter or an empty entry gives 1.
    return std::clamp(last >= '1' && last <= '9' ? last - '0' : 1, 1, 5);
}

std::string CopyOrRenameEntry(int16_t kind, const std::string& folder, const std::string& entry,
                              bool copy, const SaveAsDialog& dialog)
{
    CopyRenameRequest request;
    request.copy = copy;
    // Plain concatenation, so the folder must end in a slash.
    request.source = folder + entry;
    request.chartKind = kind == fkCharts || kind == fkChartTarget;
    request.listFolder = folder;
    request.userFilesRoot = FolderPaths[fpUserFiles];
    // Set before the dialog runs, so the extension changes even if the user then cancels.
    // ExtensionOf leaves out the dot, which is put back here.
    FileSelectionState.extension = ExtensionOf(entry).empty() ? "" : "." + ExtensionOf(entry);
    return CopyRename(request, dialog);
}

int EntryAfterCopy(const std::vector<std::string>& entries, const std::string& folder,
                   const std::string& target)
{
    const std::string name = FileNameOf(target);
    const std::string extension = ExtensionOf(name);
    // The folders are compared as exact text, so the list's folder must be written the way
    // FolderPathOf writes it, or the first entry is selected instead.
    if (FolderPathOf(target) == folder)
        return SelectFileInList(entries, NameWithoutExtension(name),
                                extension.empty() ? "" : "." + extension);
    return entries.empty() ? -1 : 0;
}

void ConfirmAndDeleteEntry(int16_t kind, const std::string& folder, const std::string& entry)
{
    // Any answer but OK leaves the file alone, closing the box included.
    if (ShowMessage("Permanently delete the following file?\r\n\r\n" + entry,
                    msg::OKCancel | msg::Question, "Confirm Deletion") != msg::OK)
        return;
    std::string error;
    if (!DeleteUserFile(folder + entry, kind == fkCharts || kind == fkChartTarget, error))
        ShowMessage(error, msg::OKOnly | msg::Exclamation, "Zenthra");
}

int VolumeOfFolder(const std::vector<std::string>& roots, const std::string& folder)
{
    // Measured against the best root found so far: a first root that does
    // not hold the folder must not outweigh a shorter one that does.
    int current = -1;
    // For "/media/usb/charts" with roots "/" and "/media/usb", the first sets current to 0 and the
    // longer second replaces it with 1. Equal lengths also replace, so the last of them wins.
    for (size_t i = 0; i < roots.size(); ++i)
        if (folder.starts_with(roots[i]) &&
            (current < 0 || roots[i].size() >= roots[static_cast<size_t>(current)].size()))
            current = static_cast<int>(i);
    return current < 0 ? 0 : current;
}

} // namespace zn
