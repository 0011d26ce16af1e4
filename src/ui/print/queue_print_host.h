#pragma once

#include <QPrinter>

#include <functional>

#include "pages/print/print_queue.h"

namespace zn {

// A queue run on a printer: the settings of a job go into ProgramSettings
// while it prints, pages through the page renderer, text reports through
// the printing routines. The progress goes to the status callback.
class QueuePrintHost : public PrintQueueHost {
  public:
    // Without a printer the host only takes and puts back settings.
    explicit QueuePrintHost(QPrinter* printer = nullptr) : printer_(printer) {}

    QueueSavedSettings CaptureSettings() override;
    void RestoreSettings(const QueueSavedSettings& settings) override;
    bool PrintCopy(const QueueItem& job, std::string& error) override;
    bool AskContinueAfterCorrupt(const std::string& text) override;
    void RunStarted() override;
    void ShowProgress(const std::string& prompt) override;
    bool CancelRequested() override;
    void Beep() override;
    void ShowHalted(const std::string& text) override;
    void ReportError(const std::string& text) override;

    // Set by the run's Cancel button.
    bool Cancel = false;

  private:
    QPrinter* printer_;
};

// How the chart windows' wheel or dial choice is read and set; installed
// by the main window.
void InstallWheelTypeAccess(std::function<int()> now, std::function<void(int)> set);

// The settings a job is queued with, as ProgramSettings holds them now.
QueueSavedSettings QueueSettingsNow();

} // namespace zn
