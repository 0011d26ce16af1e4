// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/process_runner.h"

#include "platform/seam.h"

namespace zn {

namespace {

// Routes the starting of outside programs through one replaceable runner held in g_runner. Callers
// fetch it with CurrentProcessRunner, and InstallProcessRunner swaps it. The runner defined here
// fails every start with a message. The recording runner starts nothing and notes each request in
// its list, and its scoped helper installs one and puts the earlier runner back.
class NoProcessRunner : public ProcessRunner {
  public:
    bool Start(const ProcessRequest&, std::function<void(int)>, std::string& error) override
    {
        error = "No process runner is installed.";
        return false;
    }
    int RunAndWait(const ProcessRequest&, std::string& error) override
    {
        error = "No process runner is installed.";
        return -1;
    }
};

Seam<ProcessRunner, NoProcessRunner> g_runner;

} // namespace

void InstallProcessRunner(std::shared_ptr<ProcessRunner> runner)
{
    g_runner.Install(std::move(runner));
}

ProcessRunner& CurrentProcessRunner()
{
    return g_runner.Current();
}

bool RecordingProcessRunner::Start(const ProcessRequest& request,
                                   std::function<void(int exitCode)> finished, std::string& error)
{
    // Recorded before the refusal check, so refused requests appear in the list too.
    started.push_back(request);
    if (refuse) {
        error = "refused";
        return false;
    }
    // Runs before Start returns, so the caller's state must be ready by then; calling an empty
    // std::function would throw.
    if (finished)
        finished(0);
    return true;
}

int RecordingProcessRunner::RunAndWait(const ProcessRequest& request, std::string& error)
{
    started.push_back(request);
    if (refuse) {
        error = "refused";
        return -1;
    }
    return 0;
}

int ProcessRunner::RunAndCapture(const ProcessRequest&, std::string& output, std::string& error)
{
    output.clear();
    error = "This runner cannot read a program's output.";
    return -1;
}

int RecordingProcessRunner::RunAndCapture(const ProcessRequest& request, std::string& captured,
                                          std::string& error)
{
    // The callback runs before RunAndWait records the request, and its text is kept even when the
    // start is then refused with -1.
    captured = output ? output(request) : std::string();
    return RunAndWait(request, error);
}

ScopedRecordingProcessRunner::ScopedRecordingProcessRunner()
    : runner_(std::make_shared<RecordingProcessRunner>()), previous_(g_runner.Shared())
{
    // previous_ was taken in the initialiser list, before this call replaces the runner.
    InstallProcessRunner(runner_);
}

ScopedRecordingProcessRunner::~ScopedRecordingProcessRunner()
{
    InstallProcessRunner(previous_);
}

} // namespace zn
