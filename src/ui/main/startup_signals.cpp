// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/startup_signals.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include "ui/main/main_window.h"

namespace zn {

namespace {

// Written by the signal handler, read on the user-interface thread: the only
// safe way out of a handler is a write to a pipe.
int g_pipe[2] = {-1, -1};
bool g_stopRequested = false;

void OnStopSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
}

void StopNow()
{
    char byte = 0;
    while (::read(g_pipe[0], &byte, 1) > 0) {
    }
    g_stopRequested = true;
    // The close saves what a normal close saves; no question may hold it.
    if (MainMenu* main = LoadedMainMenu()) {
        main->Unload(false);
        main->close();
    }
    // Open boxes and the splash close too. The event loops end even when a
    // window refused to close or a modal box ran its own loop.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

} // namespace

void InstallStopSignals()
{
    if (g_pipe[0] >= 0 || ::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] { StopNow(); });
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int signal : {SIGTERM, SIGHUP, SIGINT})
        ::sigaction(signal, &action, nullptr);
}

bool StopRequested()
{
    return g_stopRequested;
}

} // namespace zn
