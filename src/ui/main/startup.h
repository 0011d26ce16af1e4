// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

#include "ui/main/startup_files.h"

namespace zn {

class MainMenu;
class Initial;
class SingleInstance;

// The start-up sequence with the windows and objects it leaves behind.
class Startup {
  public:
    // `handOverFolder` empty: the user's runtime folder.
    explicit Startup(std::string handOverFolder = {});
    ~Startup();

    // The whole start for the text that follows the program's name. The
    // minimum splash times are skipped when `waitForSplash` is false (tests).
    StartupOutcome Run(const std::string& commandLine, bool waitForSplash = true);

    MainMenu* Main() const { return main_.get(); }
    Initial* Splash() const { return splash_.get(); }
    SingleInstance& Instance() const { return *instance_; }

  private:
    void ShowMainWindow(bool waitForSplash, double splashWaitsFrom);
    std::unique_ptr<SingleInstance> instance_;
    std::unique_ptr<MainMenu> main_;
    std::unique_ptr<Initial> splash_;
};

// The program's start procedure: starts the window system, runs the start-up
// sequence and the event loop. Returns the program's exit code.
int Main(int argc, char** argv);

} // namespace zn
