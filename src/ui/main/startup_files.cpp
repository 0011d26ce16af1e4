// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/startup_files.h"

#include <cstdint>
#include <string>

#include "calc/chart/ephemeris_path.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/files/ephemeris_recovery.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_first_run.h"
#include "core/files/settings_names.h"
#include "core/files/settings_path_repair.h"
#include "core/files/swiss_eph_folder.h"
#include "core/files/user_files_update.h"
#include "core/messages/user_files_wait.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/shell/startup_messages.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "data/places/atlas_interface.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/fonts/nakshatra_set.h"
#include "pages/render/page_painters.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "ui/main/chart_menu_actions.h"
#include "ui/main/main_window_model.h"
#include "ui/main/window_services.h"

// The start's folders and files, before its first window: the user tree and
// the settings in place, their paths repaired, the language and the
// ephemeris files found.

namespace zn {

// The two messages that stop the start are plain boxes, not the program's
// message routine (no beep, no cursor handling).
void ShowStopMessage(const std::string& text)
{
    MessageRequest request;
    request.text = text;
    request.title = "Zenthra";
    request.style = msg::OKOnly | msg::Exclamation;
    CurrentMessageSink().Show(request);
}

StartupOutcome PrepareStartupFiles(const StartupCommandLine& cmd)
{
    InstallWindowServices();
    VersionText = MakeVersionText(ProgramVersion());

    InitFolders(FolderLayoutOf(ProgramFolder()));
    const int n = FindUpdateListNumber(FolderPaths[fpProgram]);
    UpdateListName = "Updates9" + std::to_string(n) + ".ini";
    RetiredUpdateListName = UpdateListName + ".ren";
    UpdateUserFiles();
    CurrentUserFilesWait().Close();

    const std::string settingsFolder = FolderPaths[fpSettings];
    MakeFolderPath(settingsFolder);
    const bool adopted = AdoptOlderSettings(settingsFolder);
    FirstRunCopy(InstallationSettingsFile(cmd.settingsFileName),
                 settingsFolder + cmd.settingsFileName);
    if (adopted)
        MarkAdoptedSettings(settingsFolder + kSettingsFileName, FolderPaths[fpProgram]);
    HelpFilePath = FolderPaths[fpProgram] + "zenthra.chm";
    MainSettingsFile = settingsFolder + cmd.settingsFileName;
    WriteSetting(kLastSessionBeginKey, LastSessionBeginText(CurrentClock().Now()));

    if (ReadSettingValue(kBypassIniRepairKey) < 2) {
        std::int16_t result = 0;
        RepairIniPaths(MainSettingsFile, result);
        if (result > 0) {
            ShowStopMessage(RepairFailureText(result));
            return StartupOutcome::RepairFailed;
        }
    }
    LoadLanguageResources(0, ReadSetting(kLanguageKey), "ZN5");
    PreviewCloneCount = 1;

    InstallCalculationServices();
    if (!FileExists(GetSpecialFolder(SpecialFolderSystemSettings) + "/" + kSettingsFileName)) {
        std::int16_t mode = 1;
        RecoverEphemerisFiles(mode);
    }
    GetSwissEphPath();
    if (EphemerisFilesMissing) {
        std::int16_t mode = 2;
        RecoverEphemerisFiles(mode);
    }
    EphemerisFilesMissing = false;
    InitVocabulary({ScreenDotsPerInch(), DefaultPrinterAnswers});
    if (EphemerisFilesMissing) {
        ShowStopMessage(EphemerisMissingText());
        return StartupOutcome::EphemerisMissing;
    }
    // The folder found goes to the library, with its test run.
    SetSwissEphPath(FolderPaths[fpSwissEph], CalcOptions());
    MakeStandardAspectSets();
    if (adopted)
        for (int i = 0; i < 10; ++i)
            WriteMainSettingDefault("ViewMenu" + std::to_string(i));
    return StartupOutcome::Running;
}

void CreateStartupObjects()
{
    // The glyph set follows the sign and point names and the standard aspect
    // set; the aspect code asks it for glyphs once the services are installed.
    CreateGlyphSet();
    CreateFontManager();
    SetReportSwitches({ProgramSettings.RepGlyphsOn, ProgramSettings.RepColorsOn,
                       ProgramSettings.RepBoldOn, ProgramSettings.RepHeaderOn});
    InstallChartPagePainters();
    TheFontManager->ReadINISettings();
    TheFontManager->TestInitialFonts();
    CreateNakshatraSet();
    InstallStartupServices();
    const AtlasPaths atlasPaths = ProgramAtlasPaths();
    bool builtIn = ProgramSettings.ACSEmbedded;
    // A missing or damaged atlas is told here, with how to mend it, rather
    // than found out at the first place look-up.
    if (!InitAtlas(builtIn, atlasPaths) && !AtlasInstallProblem().empty())
        ShowStopMessage(AtlasInstallProblem());
}

} // namespace zn
