// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/shell/qt_process_runner.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStringList>

namespace zn {

namespace {

// Runs outside programs through QProcess in three ways: started and left to report later, waited
// for, or waited for with its output collected. Each way first fills in the program, arguments,
// folder and null-device output here, then allows ten seconds for the start. The waiting ways
// alternate short waits with event processing until the process has ended.
void Prepare(QProcess& process, const ProcessRequest& request)
{
    QStringList arguments;
    for (const std::string& a : request.arguments)
        arguments << QString::fromStdString(a);
    process.setProgram(QString::fromStdString(request.program));
    process.setArguments(arguments);
    if (!request.workingFolder.empty())
        process.setWorkingDirectory(QString::fromStdString(request.workingFolder));
    // The program's own output is not ours to show.
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
}

} // namespace

bool QtProcessRunner::Start(const ProcessRequest& request,
                            std::function<void(int exitCode)> finished, std::string& error)
{
    // Not owned by the application: a program still running when this one
    // ends is left running, never killed by a destructor.
    auto* process = new QProcess;
    Prepare(*process, request);
    // The callback is copied into the handler, so it outlives this call. It runs when the process
    // ends, after Start has normally returned.
    QObject::connect(process, &QProcess::finished, process,
                     [process, finished](int exitCode, QProcess::ExitStatus) {
                         if (finished)
                             finished(exitCode);
                         // The process is still emitting its signal here, so it is deleted later
                         // from the event loop, not at once.
                         process->deleteLater();
                     });
    process->start();
    if (!process->waitForStarted(10000)) {
        error = process->errorString().toStdString();
        // The handler frees the object only after a finish, so a failed start has to free it here.
        delete process;
        return false;
    }
    return true;
}

int QtProcessRunner::RunAndWait(const ProcessRequest& request, std::string& error)
{
    QProcess process;
    Prepare(process, request);
    process.start();
    if (!process.waitForStarted(10000)) {
        error = process.errorString().toStdString();
        return -1;
    }
    // No time limit; the windows keep repainting meanwhile.
    while (process.state() != QProcess::NotRunning) {
        // Waiting at most 50 ms per turn keeps the windows responsive. The events handled in
        // between can run other code of the program before this call returns.
        process.waitForFinished(50);
        QCoreApplication::processEvents();
    }
    // A crash gives -1, as a failed start does, but only the failed start fills in error. A normal
    // exit with code 3 returns 3.
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

int QtProcessRunner::RunAndCapture(const ProcessRequest& request, std::string& output,
                                   std::string& error)
{
    QProcess process;
    Prepare(process, request);
    // An empty name undoes the null-device redirection made by Prepare and must be set before the
    // start; error output stays discarded.
    process.setStandardOutputFile(QString()); // read it here instead
    process.start();
    if (!process.waitForStarted(10000)) {
        error = process.errorString().toStdString();
        return -1;
    }
    QByteArray bytes;
    while (process.state() != QProcess::NotRunning) {
        process.waitForFinished(50);
        bytes += process.readAllStandardOutput();
        QCoreApplication::processEvents();
    }
    // Takes output that arrived during the last event processing, after the loop's own read.
    bytes += process.readAllStandardOutput();
    output = bytes.toStdString();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

} // namespace zn
