// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/startup.h"
#include "ui/common/chart_list_windows.h"
#include "ui/database/unsaved_charts_dialog.h"
#include "ui/main/retained_chart_commands.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QThread>

#include <cstdio>

#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "calc/chartlist/retained_charts.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/shell/chart_command_state.h"
#include "core/shell/startup_command_line.h"
#include "core/shell/startup_messages.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/single_instance.h"
#include "platform/startup_script.h"
#include "ui/main/chart_command_line.h"
#include "ui/main/main_window.h"
#include "ui/main/startup_files.h"
#include "ui/main/startup_signals.h"
#include "ui/main/startup_state.h"
#include "ui/main/startup_trace.h"
#include "ui/main/window_services.h"
#include "ui/shell/splash_window.h"

namespace zn {

namespace {

// Runs the installation's start-up script when it can be trusted, with an
// argument list and no shell command line; gives it half a second.
void RunStartupScript()
{
    const std::string script = StartupScriptPath(FolderPaths[fpProgram]);
    if (!StartupScriptIsTrusted(script, FolderPaths[fpProgram]))
        return;
    if (QProcess::startDetached("/bin/sh", {QString::fromStdString(script)}))
        QThread::msleep(500);
}

// Processes events until `seconds` have passed since `since` (seconds after
// midnight); a clock reading before `since` (midnight passed) ends at once. A
// clock that stands still cannot hold the start: the wait also ends once the
// time has passed by the process's own timer.
void WaitSinceSplash(double since, double seconds, bool atLeastOnce)
{
    if (atLeastOnce)
        QApplication::processEvents();
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        const double now = CurrentClock().SecondsSinceMidnight();
        if (now < since || now - since > seconds ||
            static_cast<double>(waited.elapsed()) > seconds * 1000)
            return;
        QApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(10);
    }
}

} // namespace

Startup::Startup(std::string handOverFolder)
    : instance_(std::make_unique<SingleInstance>(std::move(handOverFolder)))
{
}

Startup::~Startup()
{
    // Only a start that opened the main window installed it; a start that
    // handed over leaves the running copy's windows alone.
    if (!main_)
        return;
    SetChartListWindows(nullptr);
    SetChartCommandHost(nullptr);
}

StartupOutcome Startup::Run(const std::string& commandLine, bool waitForSplash)
{
    const StartupCommandLine cmd = ParseStartupCommandLine(commandLine);
    DebugMode = cmd.debugMode;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct CursorBack {
        ~CursorBack() { QApplication::restoreOverrideCursor(); }
    } cursorBack;

    if (!instance_->TryBecomeRunningCopy()) {
        if (commandLine.empty())
            instance_->RequestActivation();
        else
            instance_->HandOver(commandLine);
        return StartupOutcome::HandedOver;
    }
    instance_->DeleteStaleHandOver();
    const StartupOutcome prepared = PrepareStartupFiles(cmd);
    if (prepared != StartupOutcome::Running)
        return prepared;

    splash_ = std::make_unique<Initial>();
    splash_->show();
    splash_->repaint();
    TraceStartup("splash shown");
    // The splash's least times count from the process's start, so that the
    // work done before the splash could appear is not added to them.
    const double splashWaitsFrom =
        CurrentClock().SecondsSinceMidnight() - SecondsSinceProcessStart();
    RunStartupScript();

    CreateStartupObjects();
    if (ReadDeclaredMainSetting("UDPFileName").empty())
        SetExtraPointCount(0);
    EnableChartMenuItems(false, false);
    main_ = std::make_unique<MainMenu>();
    InitStartupState(*main_, splash_.get());
    main_->LoadUserMenuItems();
    main_->OtherProgramLinks(commandLine);
    main_->ListLumivarReports();
    main_->SetHandOver(instance_.get());
    main_->SetCommandLineLoader([](const std::string& line) { LoadChartsFromCommandLine(line); });
    // Closing with charts never saved offers to save them; a session without
    // a screen has no one to answer and keeps them retained instead.
    if (!QApplication::platformName().startsWith("offscreen"))
        main_->UnsavedChartsCancelClose = [main = main_.get()] {
            return UnsavedChartsCancelCloseDialog(main);
        };

    main_->setWindowTitle(QString::fromStdString("Zenthra " + VersionText));
    QApplication::processEvents();

    if (cmd.loadIcon) {
        splash_->show();
        splash_->activateWindow();
        splash_->OKButton->show();
        MainMenu* main = main_.get();
        splash_->SetShowMainWindow([main] {
            main->RestorePlacement();
            main->show();
        });
        return StartupOutcome::WaitingForOk;
    }
    ShowMainWindow(waitForSplash, splashWaitsFrom);
    LoadChartsListFlag = false;
    if (!cmd.chartLine.empty())
        LoadChartsFromCommandLine(cmd.chartLine);
    return StartupOutcome::Running;
}

void Startup::ShowMainWindow(bool waitForSplash, double splashWaitsFrom)
{
    if (waitForSplash)
        WaitSinceSplash(splashWaitsFrom, 0.5, false);
    main_->RestorePlacement();
    main_->show();
    TraceStartup("main window shown");
    if (waitForSplash)
        WaitSinceSplash(splashWaitsFrom, 1.0, true);
    else
        QApplication::processEvents();
    splash_->close();
    TraceStartup("splash closed");
}

int Main(int argc, char** argv)
{
    TraceStartup("main entered");
    // Asked from a terminal, and answered there: no window, no display needed.
    const std::string answer = TerminalAnswerOf(std::vector<std::string>(argv + 1, argv + argc));
    if (!answer.empty()) {
        std::fputs(answer.c_str(), stdout);
        return 0;
    }
    QApplication app(argc, argv);
    // The start values the tests start from too.
    ResetProgramState();
    InstallApplicationServices();
    // Each argument whole: a chart file path may hold blanks.
    std::vector<std::string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(argv[i]);
    const std::string commandLine = CommandLineFromArguments(arguments);
    InstallStopSignals();
    Startup startup;
    const StartupOutcome outcome = startup.Run(commandLine);
    if (outcome != StartupOutcome::Running && outcome != StartupOutcome::WaitingForOk)
        return 0;
    if (StopRequested()) {
        // Stopped while starting: the main window closes as at any other end.
        if (startup.Main())
            startup.Main()->Unload();
        return 0;
    }
    return app.exec();
}

} // namespace zn
