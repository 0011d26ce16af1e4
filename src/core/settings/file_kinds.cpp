// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/file_kinds.h"

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "core/text/trim.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "platform/seam.h"

namespace zn {

// Ties a file kind and subkind to a title, extension, folder and list pattern, shows the matching
// list and applies the name picked from it. OpenFileManagerFor and ShowFileSelectForm look up the
// kind, note in FileSelectionState what is being chosen and pass a request to the installed
// chooser. ApplyFileSelection is given the picked name, stores it in ProgramSettings and calls the
// effects hooks that act on it. The chooser and the effects both have defaults that do nothing, so
// the code also runs without windows. Image file names take a separate path through a save dialog.
FileSelectionStateData FileSelectionState;
std::string FileManagerChoice;

namespace {

// Without windows no file list is shown.
class NoFileChooserUi : public FileChooserUi {
  public:
    void ShowFileList(const FileListRequest&) override {}
};

Seam<FileChooserUi, NoFileChooserUi> g_chooser;
// Every hook of the base class does nothing.
Seam<FileSelectionEffects, FileSelectionEffects> g_effects;

// One row of the lookup tables below. In kPlainRows the subkind is just a filler 0 and is not
// compared.
struct KindRow {
    int16_t kind, subkind;
    const char* name;
    const char* extension;
};

// Kinds 0, 1 (also 15), 2 and 14 by subkind.
constexpr KindRow kSubkindRows[] = {
    {fkPoints, 0, "Displayed Points", ".pts"},
    {fkPoints, 1, "Aspected Points", ".adp"},
    {fkPoints, 2, "Transiting Points", ".trp"},
    {fkPoints, 3, "Progressing Points", ".prp"},
    {fkPoints, 4, "Radix Points", ".pts"},
    {fkPoints, 5, "Extra Transiting Points", ".etp"},
    {fkPoints, 6, "Extra Progressing Points", ".epp"},
    {fkPoints, 7, "Extra Radix Points", ".erp"},
    {fkPoints, 8, "Displayed Transiting Points", ".trp"},
    {fkPoints, 9, "Aspect Pattern Points", ".pts"},
    {fkAspectSet, 0, "Aspect Set", ".asp"},
    {fkAspectSet, 1, "Fixed Star Aspect Set", ".asp"},
    {fkAspectSet, 2, "Arabic Part Aspect Set", ".asp"},
    {fkAspectSet, 3, "Asteroid Aspect Set", ".asp"},
    {fkAspectSet, 4, "Transiting Aspect Set", ".asp"},
    {fkAspectSet, 5, "Progressing Aspect Set", ".asp"},
    {fkAspectSet, 6, "Eclipse Aspect Set", ".asp"},
    {fkColours, 0, "Sign Colors", ".csg"},
    {fkColours, 1, "Sign Fill Colors", ".csg"},
    {fkColours, 2, "Point Colors", ".cpt"},
    {fkColours, 3, "Aspect Colors", ".cas"},
    {fkColours, 4, "Nakshatra Colors", ".cnk"},
    {fkColours, 5, "Nakshatra Fill Colors", ".cnk"},
    {fkChartTarget, 0, "Save Chart/s To...", ".cht"},
    {fkChartTarget, 1, "Copy Chart/s To...", ".cht"},
    {fkChartTarget, 2, "Import Events From...", ".cht"},
    {fkChartTarget, 3, "Export Events To...", ".cht"},
};

// Kinds whose name and extension do not depend on the subkind.
constexpr KindRow kPlainRows[] = {
    {fkPageLayout, 0, "Page Layout", ".pag"},
    {fkInterpretations, 0, "Interpretations", ".int"},
    {fkCharts, 0, "Charts", ".cht"},
    {fkPlaces, 0, "Places", ".plc"},
    {fkArabicParts, 0, "Arabic Parts", ".arp"},
    {fkAsteroids, 0, "Asteroids", ".ast"},
    {fkFixedStars, 0, "Fixed Stars", ".fst"},
    {fkExtraBodies, 0, "Extra Bodies", ".dat"},
    {fkExtraRingPoints, 0, "Extra Ring Points", ".pte"},
    {fkUserPoints, 0, "User-Defined Points", ".ptu"},
};

} // namespace

// Charts are listed together with two further chart extensions: ".cht" gives
// "*.cht;*.ZNcht;*.ost", while ".pts" gives just "*.pts".
std::string FileListPattern(int16_t kind, const std::string& extension)
{
    if (kind == fkCharts || kind == fkChartTarget)
        return "*" + extension + ";*.ZNcht;*.ost";
    return "*" + extension;
}

// Tries the special cases first, then the tables, and returns at the first match. Without a match
// both outputs stay as the caller passed them, which is why the callers here start with empty
// strings.
void GetFileKindInfo(int16_t kind, int16_t subkind, std::string& displayName,
                     std::string& extension)
{
    // A negative subkind means the point file of a chart itself. No table row has one, so it is
    // handled before the search; ApplyFileSelection turns it back into a positive number.
    if (kind == fkPoints && subkind < 0) {
        displayName = "Current Chart's Displayed Points";
        extension = ".pts";
        return;
    }
    if (kind == fkWheelDesign || kind == fkDialDesign) {
        displayName = kind == fkWheelDesign ? "Wheel Design" : "Dial Design";
        // The subkind becomes part of the extension, and those above 5 share the first one: wheel
        // subkind 3 gives ".wh3", while 6 and 7 give ".wh1".
        extension =
            (kind == fkWheelDesign ? ".wh" : ".di") + std::to_string(subkind > 5 ? 1 : subkind);
        return;
    }
    // Both aspect set kinds share the same rows; they differ in the last argument that
    // ApplyFileSelection passes to SetAspectFile.
    const int16_t table = kind == fkAspectSetLater ? int16_t{fkAspectSet} : kind;
    for (const KindRow& row : kSubkindRows)
        if (row.kind == table && row.subkind == subkind) {
            displayName = row.name;
            extension = row.extension;
            return;
        }
    // A subkind without a row still gets the extension its kind always has, but displayName is
    // left alone.
    if (table == fkAspectSet || table == fkChartTarget) {
        extension = table == fkAspectSet ? ".asp" : ".cht";
        return;
    }
    for (const KindRow& row : kPlainRows)
        if (row.kind == kind) {
            displayName = row.name;
            extension = row.extension;
            return;
        }
}

// The result is empty for a kind not listed here. Callers join folder and file name directly, so a
// folder has to end in a slash.
std::string FolderOfFileKind(int16_t kind)
{
    switch (kind) {
    case fkCharts:
    case fkChartTarget:
        return FolderPaths[fpCharts];
    case fkAspectSet:
    case fkAspectSetLater:
        return FolderPaths[fpAspects];
    case fkWheelDesign:
    case fkDialDesign:
        return FolderPaths[fpWheelsDials];
    case fkPageLayout:
        return FolderPaths[fpPages];
    case fkInterpretations: {
        // Read on each call, so a changed setting takes effect at the next list. The user's own
        // folder wins over the standard one and is given the trailing slash it may lack.
        std::string interp = ReadSetting(kInterpPathKey);
        return interp.empty() ? FolderPaths[fpInterpretations] : WithTrailingSlash(interp);
    }
    case fkPlaces:
        return FolderPaths[fpPlaces];
    case fkPoints:
    case fkColours:
    case fkArabicParts:
    case fkAsteroids:
    case fkFixedStars:
    case fkExtraBodies:
    case fkExtraRingPoints:
    case fkUserPoints:
        return FolderPaths[fpPointsColors];
    default:
        return {};
    }
}

void ResetFileSelectionState()
{
    FileSelectionState = FileSelectionStateData{};
    FileManagerChoice.clear();
}

void InstallFileChooserUi(std::shared_ptr<FileChooserUi> ui)
{
    g_chooser.Install(std::move(ui));
}

void InstallFileSelectionEffects(std::shared_ptr<FileSelectionEffects> effects)
{
    g_effects.Install(std::move(effects));
}

// The state is filled in before the list is shown, so the chooser can read it, and it stays in
// place afterwards, unlike in ShowFileSelectForm.
void OpenFileManagerFor(int16_t kind, const std::string& currentName, int16_t subkind,
                        const std::string& selectionExtension)
{
    std::string name, extension;
    GetFileKindInfo(kind, subkind, name, extension);
    FileSelectionState.subkind = subkind;
    FileSelectionState.kind = kind;
    FileSelectionState.currentName = currentName;
    FileSelectionState.extension = extension;
    FileSelectionState.selectionForm = "FileManager";
    // Emptied so that a choice left from an earlier list cannot pass for an answer to this one.
    FileManagerChoice.clear();
    // selectionExtension replaces only the last field; the pattern that picks the files to list
    // still comes from the extension of the kind.
    FileListRequest request{"FileManager",
                            name,
                            FolderOfFileKind(kind),
                            FileListPattern(kind, extension),
                            currentName,
                            selectionExtension.empty() ? extension : selectionExtension};
    g_chooser.Current().ShowFileList(request);
}

// Lists files from the points and colors folder whatever the kind, so it suits only kinds kept
// there. FileManagerChoice is not touched.
void ShowFileSelectForm(const std::string& form, int16_t kind, const std::string& currentName,
                        int16_t subkind)
{
    std::string name, extension;
    GetFileKindInfo(kind, subkind, name, extension);
    // A full copy, put back after the list returns, so a form opened in the middle of another
    // selection does not disturb the state of that one.
    const FileSelectionStateData outer = FileSelectionState;
    FileSelectionState.kind = kind;
    FileSelectionState.currentName = currentName;
    FileSelectionState.extension = extension;
    FileSelectionState.selectionForm = form;
    FileListRequest request{form,        name,     FolderPaths[fpPointsColors], "*" + extension,
                            currentName, extension};
    g_chooser.Current().ShowFileList(request);
    FileSelectionState = outer;
}

// The name comes without its extension, which is added here where a path is built. Where a case
// both stores a setting and calls a hook, the setting is written first, so a hook that reads
// ProgramSettings finds the new name.
void ApplyFileSelection(int16_t kind, int16_t subkind, const std::string& extension,
                        const std::string& name)
{
    FileSelectionEffects& fx = g_effects.Current();
    ProgramSettingsData& s = ProgramSettings;
    const std::string points = FolderPaths[fpPointsColors] + name + extension;
    switch (kind) {
    case fkPoints:
        if (subkind < 0) {
            // Subkind -2 reaches the hook as number 2.
            fx.SetChartPointFile(-subkind, name);
        } else if (subkind == 0 || subkind == 1 || subkind == 8) {
            (subkind == 0   ? s.PointFileName
             : subkind == 1 ? s.AspPntFileName
                            : s.WheelTransitFileName) = name;
            fx.ReadPointFile(subkind, points);
            if (subkind == 0)
                fx.MarkInterpretationOutOfDate();
        }
        break;
    case fkAspectSet:
    case fkAspectSetLater:
        if (subkind >= 0 && subkind <= 3) {
            // Types 1-4 (standard, stars, parts, asteroids); the settings keep
            // the choice for the next run as they keep every other kind's.
            std::string* fields[] = {&s.AspectFileName, &s.AspectStarName, &s.AspectPartName,
                                     &s.AspectAstName};
            *fields[subkind] = name;
            // The hook counts aspect types from 1, so fixed stars, subkind 1, go in as type 2. The
            // last argument is true only for subkind 0 of fkAspectSet itself.
            fx.SetAspectFile(name, subkind + 1, kind == fkAspectSet && subkind == 0);
        }
        break;
    case fkColours: {
        // The order must follow the fkColours rows of kSubkindRows: subkind 2, "Point Colors", has
        // to land on ColPntFileName. The range test below keeps the index inside the array.
        std::string* fields[] = {&s.ColSgnFileName, &s.ColSgnFillFileName, &s.ColPntFileName,
                                 &s.ColAspFileName, &s.ColNakFileName,     &s.ColNakFillFileName};
        if (subkind >= 0 && subkind <= 5) {
            *fields[subkind] = name;
            fx.LoadColourFile(subkind, points);
        }
        break;
    }
    case fkWheelDesign:
        // Subkinds count from 1 and the array from 0, so subkind 7 fills element 6. A wheel is
        // stored as name and extension, without its folder.
        if (subkind >= 1 && subkind <= 7)
            s.WheelFile[subkind - 1] = name + extension;
        break;
    case fkDialDesign:
        // Unlike a wheel, a dial is stored with its full path, so code that reads the two settings
        // cannot treat them alike.
        if (subkind >= 1 && subkind <= 7)
            s.DialFile[subkind - 1] = FolderPaths[fpWheelsDials] + name + extension;
        break;
    case fkInterpretations:
        if (subkind >= 1 && subkind <= 12) {
            s.InterpFile[subkind - 1] = name;
            fx.SetInterpretationFile(subkind, name);
        }
        break;
    case fkCharts:
    case fkChartTarget:
        s.ChartFileName = name;
        s.ChartFileExt = extension;
        fx.ShowChartFile(name, extension);
        break;
    case fkPlaces:
        s.PlaceFileName = name;
        fx.LoadPlaceFile(name);
        break;
    case fkArabicParts:
        s.PartsFileName = name;
        // The hook is told the kind but not the name, so the new name has to be found in the
        // settings.
        fx.ForgetLoadedCount(fkArabicParts);
        break;
    case fkAsteroids:
        s.AstFileName = name;
        break;
    case fkFixedStars:
        s.StarFileName = name;
        fx.ForgetLoadedCount(fkFixedStars);
        break;
    case fkExtraBodies:
        s.ElemFileName = name;
        fx.ForgetLoadedCount(fkExtraBodies);
        break;
    case fkExtraRingPoints:
        s.ExtraFileName = name;
        break;
    default:
        break;
    }
}

// fileName goes in as the suggestion and comes back as the chosen path. On cancel it and the
// remembered folder stay unchanged.
void AskImageFileName(SaveFileDialog& dialog, int imageOutputCode, std::string& fileName,
                      bool& cancelled, const std::string& metafileExtension)
{
    cancelled = false;
    SaveDialogRequest request;
    request.title = "Save Image to File As...";
    request.initialFolder = FolderPaths[fpReportsGraphics];
    switch (imageOutputCode) {
    case 3:
        request.defaultExtension = "bmp";
        request.filter = "BMP Files (*.bmp)|*.bmp";
        break;
    case 4:
        // Takes what follows the last dot, so ".wmf" gives "wmf"; without a dot, rfind gives npos,
        // adding 1 wraps to 0 and the whole text is used.
        request.defaultExtension = metafileExtension.substr(metafileExtension.rfind('.') + 1);
        request.filter = "Metafiles (*" + metafileExtension + ")|*" + metafileExtension;
        break;
    case 5:
    case 6:
        request.defaultExtension = "jpg";
        request.filter = "JPEG Files (*.jpg;*.jpeg)|*.jpg;*.jpeg";
        break;
    case 7:
    case 8:
        request.defaultExtension = "gif";
        request.filter = "GIF Files (*.gif)|*.gif";
        break;
    case 9:
    case 10:
        request.defaultExtension = "pdf";
        request.filter = "PDF Files (*.pdf)|*.pdf";
        break;
    default:
        break;
    }
    // The suggestion follows the output format: "wheel.bmp" with code 5 is offered as "wheel.jpg".
    request.fileName = NameWithoutExtension(fileName) + "." + request.defaultExtension;
    request.flags = 0x8806;
    std::string chosen;
    if (!dialog.Show(request, chosen)) {
        cancelled = true;
        return;
    }
    chosen = TrimBlanks(chosen);
    // The folder of this choice becomes the starting folder of the next save dialog. The blanks
    // are trimmed first, so folder and file name come from the same text.
    FolderPaths[fpReportsGraphics] = FolderPathOf(chosen);
    fileName = chosen;
}

// Names only FileSelectionState, but its reset function clears FileManagerChoice as well.
ZN_PROGRAM_STATE_RESET(kResetCore + 6, FileSelectionState, ResetFileSelectionState);

} // namespace zn
