// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "platform/process_runner.h"

namespace zn {

// Outside programs started with QProcess: the program found on PATH when it
// names no folder, the arguments handed over one by one, no shell between.
class QtProcessRunner : public ProcessRunner {
  public:
    bool Start(const ProcessRequest& request, std::function<void(int exitCode)> finished,
               std::string& error) override;
    int RunAndWait(const ProcessRequest& request, std::string& error) override;
    int RunAndCapture(const ProcessRequest& request, std::string& output,
                      std::string& error) override;
};

} // namespace zn
