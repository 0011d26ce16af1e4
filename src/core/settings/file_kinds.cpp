#include "core/settings/file_kinds.h"

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "core/text/path_text.h"
#include "platform/paths.h"

namespace zn {

FileSelectionStateData FileSelectionState;
std::string FileManagerChoice;

namespace {

std::shared_ptr<FileChooserUi> g_chooser;
std::shared_ptr<FileSelectionEffects> g_effects;

struct KindRow {
    int16_t kind, subkind;
    const char* name;
    const char* extension;
};

// Kinds 0, 1 (also 15), 2 and 14 by subkind.
constexpr KindRow kSubkindRows[] = {
    {0, 0, "Displayed Points", ".pts"},
    {0, 1, "Aspected Points", ".adp"},
    {0, 2, "Transiting Points", ".trp"},
    {0, 3, "Progressing Points", ".prp"},
    {0, 4, "Radix Points", ".pts"},
    {0, 5, "Extra Transiting Points", ".etp"},
    {0, 6, "Extra Progressing Points", ".epp"},
    {0, 7, "Extra Radix Points", ".erp"},
    {0, 8, "Displayed Transiting Points", ".trp"},
    {0, 9, "Aspect Pattern Points", ".pts"},
    {1, 0, "Aspect Set", ".asp"},
    {1, 1, "Fixed Star Aspect Set", ".asp"},
    {1, 2, "Arabic Part Aspect Set", ".asp"},
    {1, 3, "Asteroid Aspect Set", ".asp"},
    {1, 4, "Transiting Aspect Set", ".asp"},
    {1, 5, "Progressing Aspect Set", ".asp"},
    {1, 6, "Eclipse Aspect Set", ".asp"},
    {2, 0, "Sign Colors", ".csg"},
    {2, 1, "Sign Fill Colors", ".csg"},
    {2, 2, "Point Colors", ".cpt"},
    {2, 3, "Aspect Colors", ".cas"},
    {2, 4, "Nakshatra Colors", ".cnk"},
    {2, 5, "Nakshatra Fill Colors", ".cnk"},
    {14, 0, "Save Chart/s To...", ".cht"},
    {14, 1, "Copy Chart/s To...", ".cht"},
    {14, 2, "Import Events From...", ".cht"},
    {14, 3, "Export Events To...", ".cht"},
};

// Kinds whose name and extension do not depend on the subkind.
constexpr KindRow kPlainRows[] = {
    {5, 0, "Page Layout", ".pag"},
    {6, 0, "Interpretations", ".int"},
    {7, 0, "Charts", ".cht"},
    {8, 0, "Places", ".plc"},
    {9, 0, "Arabic Parts", ".arp"},
    {10, 0, "Asteroids", ".ast"},
    {11, 0, "Fixed Stars", ".fst"},
    {12, 0, "Extra Bodies", ".dat"},
    {13, 0, "Extra Ring Points", ".pte"},
    {16, 0, "User-Defined Points", ".ptu"},
};

std::string Pattern(int16_t kind, const std::string& extension)
{
    if (kind == 7 || kind == 14)
        return "*" + extension + ";*.ZNcht;*.ost";
    return "*" + extension;
}

} // namespace

void GetFileKindInfo(int16_t kind, int16_t subkind, std::string& displayName,
                     std::string& extension)
{
    if (kind == 0 && subkind < 0) {
        displayName = "Current Chart's Displayed Points";
        extension = ".pts";
        return;
    }
    if (kind == 3 || kind == 4) {
        displayName = kind == 3 ? "Wheel Design" : "Dial Design";
        extension = (kind == 3 ? ".wh" : ".di") + std::to_string(subkind > 5 ? 1 : subkind);
        return;
    }
    const int16_t table = kind == 15 ? 1 : kind;
    for (const KindRow& row : kSubkindRows)
        if (row.kind == table && row.subkind == subkind) {
            displayName = row.name;
            extension = row.extension;
            return;
        }
    if (table == 1 || table == 14) {
        extension = table == 1 ? ".asp" : ".cht";
        return;
    }
    for (const KindRow& row : kPlainRows)
        if (row.kind == kind) {
            displayName = row.name;
            extension = row.extension;
            return;
        }
}

std::string FolderOfFileKind(int16_t kind)
{
    switch (kind) {
    case 7:
    case 14:
        return FolderPaths[fpCharts];
    case 1:
    case 15:
        return FolderPaths[fpAspects];
    case 3:
    case 4:
        return FolderPaths[fpWheelsDials];
    case 5:
        return FolderPaths[fpPages];
    case 6: {
        std::string interp = ReadSetting(kInterpPathKey);
        return interp.empty() ? FolderPaths[fpInterpretations] : WithTrailingSlash(interp);
    }
    case 8:
        return FolderPaths[fpPlaces];
    case 0:
    case 2:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 16:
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
    g_chooser = std::move(ui);
}

void InstallFileSelectionEffects(std::shared_ptr<FileSelectionEffects> effects)
{
    g_effects = std::move(effects);
}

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
    FileManagerChoice.clear();
    FileListRequest request{"FileManager",
                            name,
                            FolderOfFileKind(kind),
                            Pattern(kind, extension),
                            currentName,
                            selectionExtension.empty() ? extension : selectionExtension};
    if (g_chooser)
        g_chooser->ShowFileList(request);
}

void ShowFileSelectForm(const std::string& form, int16_t kind, const std::string& currentName,
                        int16_t subkind)
{
    std::string name, extension;
    GetFileKindInfo(kind, subkind, name, extension);
    FileSelectionState.kind = kind;
    FileSelectionState.currentName = currentName;
    FileSelectionState.extension = extension;
    FileSelectionState.selectionForm = form;
    FileListRequest request{form,        name,     FolderPaths[fpPointsColors], "*" + extension,
                            currentName, extension};
    if (g_chooser)
        g_chooser->ShowFileList(request);
}

void ApplyFileSelection(int16_t kind, int16_t subkind, const std::string& extension,
                        const std::string& name)
{
    static FileSelectionEffects none;
    FileSelectionEffects& fx = g_effects ? *g_effects : none;
    ProgramSettingsData& s = ProgramSettings;
    const std::string points = FolderPaths[fpPointsColors] + name + extension;
    switch (kind) {
    case 0:
        if (subkind < 0) {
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
    case 1:
    case 15:
        if (subkind >= 0 && subkind <= 3)
            fx.SetAspectFile(name, subkind + 1, kind == 1 && subkind == 0);
        break;
    case 2: {
        std::string* fields[] = {&s.ColSgnFileName, &s.ColSgnFillFileName, &s.ColPntFileName,
                                 &s.ColAspFileName, &s.ColNakFileName,     &s.ColNakFillFileName};
        if (subkind >= 0 && subkind <= 5) {
            *fields[subkind] = name;
            fx.LoadColourFile(subkind, points);
        }
        break;
    }
    case 3:
        if (subkind >= 1 && subkind <= 7)
            s.WheelFile[subkind - 1] = name + extension;
        break;
    case 4:
        if (subkind >= 1 && subkind <= 7)
            s.DialFile[subkind - 1] = FolderPaths[fpWheelsDials] + name + extension;
        break;
    case 6:
        if (subkind >= 1 && subkind <= 12) {
            s.InterpFile[subkind - 1] = name;
            fx.SetInterpretationFile(subkind, name);
        }
        break;
    case 7:
    case 14:
        s.ChartFileName = name;
        s.ChartFileExt = extension;
        fx.ShowChartFile(name, extension);
        break;
    case 8:
        s.PlaceFileName = name;
        fx.LoadPlaceFile(name);
        break;
    case 9:
        s.PartsFileName = name;
        fx.ForgetLoadedCount(9);
        break;
    case 10:
        s.AstFileName = name;
        break;
    case 11:
        s.StarFileName = name;
        fx.ForgetLoadedCount(11);
        break;
    case 12:
        s.ElemFileName = name;
        fx.ForgetLoadedCount(12);
        break;
    case 13:
        s.ExtraFileName = name;
        break;
    default:
        break;
    }
}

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
    request.fileName = NameWithoutExtension(fileName) + "." + request.defaultExtension;
    request.flags = 0x8806;
    std::string chosen;
    if (!dialog.Show(request, chosen)) {
        cancelled = true;
        return;
    }
    size_t start = chosen.find_first_not_of(' '), end = chosen.find_last_not_of(' ');
    chosen = start == std::string::npos ? std::string() : chosen.substr(start, end - start + 1);
    FolderPaths[fpReportsGraphics] = FolderPathOf(chosen);
    fileName = chosen;
}

} // namespace zn
