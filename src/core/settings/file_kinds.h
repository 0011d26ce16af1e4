// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zn {

// The kinds of user file the file manager and the selection windows offer.
// The numbers are stored in recorded tasks.
enum FileKind : int16_t {
    fkPoints = 0,      // point selections; the subkind says which
    fkAspectSet = 1,   // making subkind 0 current re-reads the aspect set
    fkColours = 2,     // sign, point, aspect and nakshatra colours
    fkWheelDesign = 3, // the subkind is the wheel's file number, 1-7
    fkDialDesign = 4,
    fkPageLayout = 5,
    fkInterpretations = 6,
    fkCharts = 7,
    fkPlaces = 8,
    fkArabicParts = 9,
    fkAsteroids = 10,
    fkFixedStars = 11,
    fkExtraBodies = 12,
    fkExtraRingPoints = 13,
    fkChartTarget = 14,    // a chart file to save, copy, import or export into
    fkAspectSetLater = 15, // the aspect set files, read again only when next needed
    fkUserPoints = 16,
};

// User file kinds: a kind and a subkind select a display name and an
// extension. Kinds without a table row, and subkinds of kinds 0 and 2 outside
// the table, leave both outputs unchanged; subkinds of kinds 1, 15 and 14
// outside the table set only the extension.
void GetFileKindInfo(int16_t kind, int16_t subkind, std::string& displayName,
                     std::string& extension);

// The folder the file manager shows for a kind ("" for kinds without one:
// the list keeps its folder). Kind 6 uses the "InterpPath" setting when set.
std::string FolderOfFileKind(int16_t kind);

// The pattern of the file list of a kind: "*" + extension, for the chart
// kinds "*.cht;*.ZNcht;*.ost".
std::string FileListPattern(int16_t kind, const std::string& extension);

// The one file choice in progress.
struct FileSelectionStateData {
    int16_t kind = 0;
    int16_t subkind = 0;
    std::string currentName;   // without folder and extension
    std::string extension;     // with its dot
    std::string selectionForm; // the window whose list "Files" shows the files
};
extern FileSelectionStateData FileSelectionState;
void ResetFileSelectionState();
// The path chosen in the file manager by the last OpenFileManagerFor; empty
// when the user cancelled.
extern std::string FileManagerChoice;

// What the file manager and the file selection windows show.
struct FileListRequest {
    std::string form;                        // "FileManager" or the selection window
    std::string displayName;                 // caption of the label "FileType"
    std::string folder;                      // "" keeps the list's folder
    std::string pattern;                     // "*.pts", "*.cht;*.ZNcht;*.ost"
    std::string selectName, selectExtension; // the entry to select
};

// The windows that let the user pick a file, shown modally by the user
// interface; without one nothing is shown.
class FileChooserUi {
  public:
    virtual ~FileChooserUi() = default;
    virtual void ShowFileList(const FileListRequest& request) = 0;
};
void InstallFileChooserUi(std::shared_ptr<FileChooserUi> ui);

// Prepares the selection state, clears FileManagerChoice and shows the file
// manager for a kind.
// selectionExtension "" selects by the kind's own extension.
void OpenFileManagerFor(int16_t kind, const std::string& currentName, int16_t subkind,
                        const std::string& selectionExtension = {});
// The same for a selection window of the editors (points & colours folder);
// the subkind is not stored. The choice in progress before it (the file
// manager's kind, subkind and form) is given back afterwards; the chosen file
// is in FileManagerChoice and the current-file setting of its kind.
void ShowFileSelectForm(const std::string& form, int16_t kind, const std::string& currentName,
                        int16_t subkind);

// What making a file current sets in motion in the other subsystems; each
// hook may be left empty.
class FileSelectionEffects {
  public:
    virtual ~FileSelectionEffects() = default;
    virtual void SetChartPointFile(int chartId, const std::string& name)
    {
        (void)chartId, (void)name;
    }
    // which: 0 displayed, 1 aspected, 8 displayed transiting points
    virtual void ReadPointFile(int which, const std::string& path) { (void)which, (void)path; }
    virtual void MarkInterpretationOutOfDate() {}
    virtual void SetAspectFile(const std::string& name, int type, bool readNow)
    {
        (void)name, (void)type, (void)readNow;
    }
    // subkind 0..5 of the colour sets
    virtual void LoadColourFile(int subkind, const std::string& path) { (void)subkind, (void)path; }
    virtual void SetInterpretationFile(int type, const std::string& name)
    {
        (void)type, (void)name;
    }
    virtual void ShowChartFile(const std::string& name, const std::string& extension)
    {
        (void)name, (void)extension;
    }
    virtual void LoadPlaceFile(const std::string& name) { (void)name; }
    // 9 Arabic parts, 11 fixed stars, 12 extra bodies: read again when next needed
    virtual void ForgetLoadedCount(int kind) { (void)kind; }
};
void InstallFileSelectionEffects(std::shared_ptr<FileSelectionEffects> effects);

// Makes the named file the current file of its kind (the replay of recorded
// tasks passes kind, subkind, extension and the stored name).
void ApplyFileSelection(int16_t kind, int16_t subkind, const std::string& extension,
                        const std::string& name);

// The save dialog for image files, shown by the user interface.
struct SaveDialogRequest {
    std::string title, initialFolder, defaultExtension, filter, fileName;
    int flags = 0;
};
class SaveFileDialog {
  public:
    virtual ~SaveFileDialog() = default;
    // The chosen full path; false on cancel or failure.
    virtual bool Show(const SaveDialogRequest& request, std::string& chosen) = 0;
};

// Asks for the file of an image of the given output code (3 BMP, 4 metafile,
// 5-6 JPEG, 7-8 GIF, 9-10 PDF). On success fileName is the chosen path and the
// next dialog starts in its folder; otherwise cancelled is true and fileName
// unchanged.
void AskImageFileName(SaveFileDialog& dialog, int imageOutputCode, std::string& fileName,
                      bool& cancelled, const std::string& metafileExtension = ".svg");

} // namespace zn
