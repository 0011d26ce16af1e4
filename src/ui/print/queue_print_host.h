// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>

#include "core/tables/colour_files.h"
#include "pages/print/print_queue.h"

namespace zn {

class PrinterPort;

// A queue run on a printer: the settings of a job go into ProgramSettings
// while it prints, pages through the page renderer, text reports through
// the printing routines, dynamic and ephemeris jobs through the dynamic
// printer the dynamic windows install. CancelRequest is the run's cancel.
class QueuePrintHost : public PrintQueueHost {
  public:
    // Without a port the host only takes and puts back settings.
    explicit QueuePrintHost(PrinterPort* port = nullptr) : port_(port) {}

    QueueSavedSettings CaptureSettings() override;
    void RestoreSettings(const QueueSavedSettings& settings) override;
    std::optional<DynamicEntryState> CaptureDynamicEntry() override;
    void RestoreDynamicEntry(const DynamicEntryState& state, bool ephemeris) override;
    bool PrintCopy(const QueueItem& job, std::string& error) override;
    bool AskContinueAfterCorrupt(const std::string& text) override;
    void RunStarted() override;
    void ShowProgress(const std::string& prompt) override;
    bool CancelRequested() override;
    bool LastCopyCancelled() override;
    void Beep() override;
    void ShowHalted(const std::string& text) override;
    void ReportError(const std::string& text) override;

  private:
    // A dynamic or ephemeris job's copy, through the dynamic windows.
    bool PrintDynamicCopy(const QueueItem& job, std::string& error);

    PrinterPort* port_;
    bool copyCancelled_ = false;
};

// How the chart windows' wheel or dial choice is read and set; installed
// by the main window.
void InstallWheelTypeAccess(std::function<int()> now, std::function<void(int)> set);

// The dynamic entry window's fields, and the printing of one copy of a
// dynamic report or graphic ephemeris job (false with the reason: the job
// is corrupt; `cancelled` when CancelRequest stopped its calculation, so
// that nothing was printed), installed by the dynamic windows.
struct DynamicJobServices {
    std::function<std::optional<DynamicEntryState>()> Capture;
    std::function<void(const DynamicEntryState&, bool ephemeris)> Restore;
    std::function<bool(const QueueItem& job, PrinterPort& port, bool& cancelled,
                       std::string& error)>
        PrintCopy;
};
void InstallDynamicJobServices(DynamicJobServices services);
DynamicJobServices& InstalledDynamicJobServices();

// The settings a job is queued with, as ProgramSettings holds them now.
QueueSavedSettings QueueSettingsNow();
// Puts a job's settings back into ProgramSettings and loads the files they
// name; the printer scheme's nakshatra colours through `readNakshatra`.
void RestoreQueueSettings(const QueueSavedSettings& settings,
                          const NakshatraColourReader& readNakshatra);

} // namespace zn
