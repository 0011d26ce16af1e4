// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/window_services.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>

#include <QApplication>

#include <memory>
#include <string>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "calc/aspects/orb_spans.h"
#include "calc/aspects/point_selection.h"
#include "calc/chart/ephemeris_path.h"
#include "calc/chart/point_positions.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/swiss_eph_folder.h"
#include "core/messages/event_pump.h"
#include "core/messages/text_input.h"
#include "core/messages/user_files_wait.h"
#include "core/records/chart_codes.h"
#include "core/settings/calc_settings.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "core/shell/update_checks.h"
#include "core/tables/file_open_report.h"
#include "core/tables/vocabulary.h"
#include "core/text/path_text.h"
#include "data/places/atlas_interface.h"
#include "data/places/file_atlas_library.h"
#include "data/places/place_lookup.h"
#include "net/updates/curl_download.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/output/recent_pages.h"
#include "platform/helper_libs.h"
#include "platform/message_service.h"
#include "reports/text/report_clipboard.h"
#include "reports/text/text_report_dispatch.h"
#include "ui/common/accessible_names.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/file_selection_effects.h"
#include "ui/database/chart_export_calculation.h"
#include "ui/database/chart_saving.h"
#include "ui/database/merge_charts_window.h"
#include "ui/database/new_chart.h"
#include "ui/entry/chart_selection_dialog.h"
#include "ui/entry/special_chart_search.h"
#include "ui/files/editor_registry.h"
#include "ui/files/file_manager_window.h"
#include "ui/main/calculation_services.h"
#include "ui/main/chart_db_windows.h"
#include "ui/main/file_manager_services.h"
#include "ui/main/main_window.h"
#include "ui/main/practice_windows.h"
#include "ui/main/program_settings_files.h"
#include "ui/main/search_windows.h"
#include "ui/places/acs_data_dialog.h"
#include "ui/places/acs_data_model.h"
#include "ui/prefs/prefs_dialog.h"
#include "ui/shell/calc_notices.h"
#include "ui/shell/qt_clipboard.h"
#include "ui/shell/qt_message_sink.h"
#include "ui/shell/qt_process_runner.h"
#include "ui/shell/qt_speech.h"
#include "ui/shell/qt_text_input.h"
#include "ui/shell/user_files_wait_window.h"
#include "ui/tasks/report_step_recorder.h"
#include "ui/tasks/task_recording.h"
#include "ui/tasks/task_replay.h"
#include "ui/views/dyn_info_dialog.h"
#include "ui/views/interps_view.h"
#include "ui/views/partner_gender_dialog.h"
#include "ui/views/report_view.h"

namespace zn {

namespace {

// Connects the lower layers to the Qt windows and services that they reach through interfaces and
// function hooks. The install functions each cover one stage or area of start-up, and the small
// classes here adapt shared windows to the interfaces expected of them. Control later flows back
// through these hooks: a long run pumps events, a place look-up opens the shared dialog, a recent
// page reaches the main window's menu. The application services go in before the others, since the
// rest may need to show messages. Settings loading and two questions about the printer and the
// screen complete the set.
class QtEventPump : public EventPump {
  public:
    // Handles whatever is waiting on the calling thread, user input included, so a handler can run
    // in the middle of the long run that pumps. Such a run must keep its state fit for that.
    void RunPendingEvents() override { QApplication::processEvents(); }
};

// The atlas look-up dialog's rules for the place look-ups of the entry
// windows; its lists open in the one shared dialog.
class SharedDialogPlaceLookup : public AtlasDialogPlaceLookup {
  protected:
    // Reached when a look-up asks for its host, so installing this service does not itself call
    // for the dialog.
    AtlasDialogHost* Host() override { return &SharedAcsDataDialog(); }
};

// The View menu's recent page items are the main window's, while it is open.
class MainWindowRecentPages : public RecentPageMenu {
  public:
    void ShowRecentPage(int item, const std::string& caption) override
    {
        // The main window is looked up on each call instead of being kept, so no pointer outlives
        // it. While none is loaded the caption is simply dropped.
        if (MainMenu* main = LoadedMainMenu())
            main->ShowRecentPageItem(item, caption);
    }
};

} // namespace

void InstallApplicationServices()
{
    // The message window goes in first, so anything a later install has to report already finds
    // it.
    InstallMessageSink(std::make_shared<QtMessageSink>());
    InstallAccessibleNaming();
    InstallTextInput(std::make_shared<QtTextInput>());
    InstallPartnerGenderAsker(std::make_shared<QtPartnerGenderAsker>());
    InstallEventPump(std::make_shared<QtEventPump>());
    InstallUserFilesWait(std::make_shared<frmZNUFWait>());
    InstallProcessRunner(std::make_shared<QtProcessRunner>());
    InstallClipboard(std::make_shared<QtClipboard>());
    InstallSpeechService(std::make_shared<QtSpeechService>());
    // The report window's reports and copies, with the settings as they
    // stand and the window's own choices.
    ReportViewGenerate = [](int kind) { GenerateTextReport(kind, ReportWindowSettings()); };
    // Like the hook above, this asks for the settings on each call. Capturing them here would
    // freeze the values of start-up, before the user's choices are known.
    ReportViewCopy = [] { CopyReportToClipboard(-1, ReportWindowSettings()); };
    InstallDynamicEventInterpText();
    InstallInterpsView();
    InstallDownloadService(std::make_shared<CurlDownloadService>(kUpdateDescriptionLimit));
    WatchCalcNotices();
}

// No install here uses another's result, so one can be replaced without touching its neighbours.
// The first two get their objects from factory functions; the selections are Qt objects made on
// the spot.
void InstallCalculationServices()
{
    InstallStoredChartDoor(MakeSearchStoredChartDoor());
    InstallSwissEphNoticeMemory(MakeSettingsNoticeMemory());
    InstallChartSelection(std::make_shared<QtChartSelection>());
    InstallReturnSelection(std::make_shared<QtReturnSelection>());
}

void InstallStartupServices()
{
    // The aspect sets read from here on take the glyph set's aspect glyphs.
    UseStandardAspectGlyphs(true);
    // The chooser handed over here is the file manager's, so saving a chart asks for its file the
    // same way the file manager does.
    InstallChartSaveServices(MakeFileManagerChartChoice());
    InstallRecentPageMenu(std::make_shared<MainWindowRecentPages>());
    InstallChartDbWindows();
    InstallPracticeWindows();
    InstallSearchWindows();
    InstallReportTaskRecorder(std::make_shared<TaskListReportRecorder>());
    // LoadProgramSettings has a default argument, which a plain function pointer would lose, so a
    // lambda makes the call with an empty file name. A task that loads settings therefore also
    // refreshes the main window's menus, and one that saves them gets the result back.
    SetTaskSettingsCommands([] { return SaveProgramSettings(); }, [] { LoadProgramSettings(); });
    // The world atlas: the program's own atlas file, and the atlas look-up
    // dialog's rules for the place look-ups of the entry windows.
    InstallAtlasLibrary(std::make_shared<FileAtlasLibrary>());
    InstallAtlasPlaceLookup(std::make_shared<SharedDialogPlaceLookup>());
}

void LoadProgramSettings(const std::string& fileName)
{
    // The file is read before the menus are touched, because the menus show the values this call
    // leaves behind. The name is passed on as given, empty or not.
    ReadProgramSettingsFile(fileName);
    // Before the main window exists there are no menus to bring up to date, and the settings are
    // loaded all the same.
    if (MainMenu* main = LoadedMainMenu())
        main->ApplySettingsToMenus();
}

bool DefaultPrinterAnswers()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // Qt gives a null printer when the system has no default. The name is asked for as well, so a
    // printer that exists but tells nothing about itself counts as not answering.
    return !printer.isNull() && !printer.printerName().isEmpty();
}

float ScreenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Logical dots follow the desktop's text scaling, not the panel's physical density: on
    // Windows, 96 stands for 100 % and 144 for 150 %. There is no primary screen when none is
    // attached, and the division by a zero resolution that could follow is avoided by the 96.
    return screen ? static_cast<float>(screen->logicalDotsPerInchX()) : 96.0f;
}

void InstallWindowServices()
{
    InstallFileOpenErrorReport();
    InstallFileServicesUi(std::make_shared<QtFileServicesUi>());
    // The program's file services are made first and handed to the chooser, which reaches the
    // chart files through them.
    InstallFileChooserUi(
        std::make_shared<FileManagerChooser>(std::make_shared<ProgramFileManagerServices>()));
    InstallFileSelectionEffects(std::make_shared<UiFileSelectionEffects>());
    InstallFileEditors();
    // The interpretations window's word processor options: the preferences'
    // Interps tab ("9").
    ShowWordProcessorOptions = [](QWidget* parent) { ShowPreferences("9", parent); };
}

} // namespace zn
