// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zn {

// An outside program to start: the program (a path, or a name looked up on
// PATH) and its arguments, each handed over whole. Never a command line for
// a shell.
struct ProcessRequest {
    std::string program;
    std::vector<std::string> arguments;
    std::string workingFolder; // empty: the program's current folder
};

// Where outside programs are started. The user interface installs a runner
// over its process class at start-up; tests install a RecordingProcessRunner.
// Without one nothing starts and every start fails.
class ProcessRunner {
  public:
    virtual ~ProcessRunner() = default;
    // Starts the program and returns at once; `finished` (may be empty) is
    // called with the exit code when it ends. False with a description when
    // it cannot start.
    virtual bool Start(const ProcessRequest& request, std::function<void(int exitCode)> finished,
                       std::string& error) = 0;
    // Starts the program and waits until it ends, keeping windows live
    // meanwhile. The exit code; -1 (error filled) when it cannot start.
    virtual int RunAndWait(const ProcessRequest& request, std::string& error) = 0;
    // As RunAndWait, keeping what the program writes to its standard output.
    // A runner that cannot capture output answers -1 with error filled.
    virtual int RunAndCapture(const ProcessRequest& request, std::string& output,
                              std::string& error);
};

void InstallProcessRunner(std::shared_ptr<ProcessRunner> runner);
ProcessRunner& CurrentProcessRunner();

// Records every request; each start succeeds and ends at once with exit
// code 0 unless `refuse` is set.
class RecordingProcessRunner : public ProcessRunner {
  public:
    bool Start(const ProcessRequest& request, std::function<void(int exitCode)> finished,
               std::string& error) override;
    int RunAndWait(const ProcessRequest& request, std::string& error) override;
    // Records the request and answers with `output` (empty when unset).
    int RunAndCapture(const ProcessRequest& request, std::string& captured,
                      std::string& error) override;

    std::vector<ProcessRequest> started;
    bool refuse = false;
    std::function<std::string(const ProcessRequest&)> output;
};

// Installs a RecordingProcessRunner for the lifetime of the object (tests).
class ScopedRecordingProcessRunner {
  public:
    ScopedRecordingProcessRunner();
    ~ScopedRecordingProcessRunner();
    RecordingProcessRunner* operator->() { return runner_.get(); }
    RecordingProcessRunner& operator*() { return *runner_; }

  private:
    std::shared_ptr<RecordingProcessRunner> runner_;
    std::shared_ptr<ProcessRunner> previous_;
};

} // namespace zn
