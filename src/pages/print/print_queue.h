// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zn {

// The most jobs, and the most copies of all jobs together, the queue holds.
inline constexpr int kMaxPrintQueueCount = 32767;

// The settings that shape a printout, taken when a job is queued and put
// back while it prints.
struct QueueSavedSettings {
    float RepModulus = 0;
    double RepOrb = 0;
    std::int16_t RulershipLevel = 0;
    std::int16_t WheelType = 0; // 0 wheel, 1 dial
    // The printer colour scheme's files: points, aspects, signs, sign fills,
    // nakshatras, nakshatra fills.
    std::array<std::string, 6> ColourFiles;
    bool RepGlyphsOn = false, RepHeaderOn = false, DynFullHeaderOn = false;
    std::string PointFileName, AspPntFileName, PartsFileName, StarFileName;
    // The aspect set files: base, parts, stars, asteroids.
    std::array<std::string, 4> AspectFiles;
    std::array<std::string, 5> WheelFiles, DialFiles;
    bool operator==(const QueueSavedSettings&) const = default;
};

// The dynamic report entry form as a dynamic or ephemeris job keeps it.
struct DynamicEntryState {
    std::string ChartDate;
    std::int16_t Period = 0;
    bool OptionDay = false, OptionMonth = false, OptionYear = false;
    std::string Placename, Country, TimezoneEntry, Longitude, Latitude;
    bool DynGlyphsOn = false, DynBoldOn = false, DynColorsOn = false;
    std::int16_t ProgressionMethod = 0, DirectionKind = 0;
    std::int16_t SetupIndex = 0;
    std::int16_t AutoDst = 0;
    std::string ModulusAngle;
    std::int16_t EntryMode = 0; // 0 dynamic report, 1 ephemeris
    std::int32_t PrimaryRateKey = 0, PrimaryDirectionType = 0, PrimaryDirectionMethod = 0;
    std::int16_t Converse = 0;
    std::array<std::string, 8> PointFiles;
    // As they are: some entries hold small numbers; in ephemeris mode 8, 9,
    // 12 and 13 carry graph settings and 14 four option flags as bits.
    std::array<std::int16_t, 16> Switches{};
    bool operator==(const DynamicEntryState&) const = default;
};

// One job: what to print, how many copies, and the settings of the moment.
struct QueueItem {
    std::int16_t NumCopies = 1;
    // A page file path (case kept), "report" and the report number,
    // "transits", "progs" or "ephemeris".
    std::string JobName;
    std::array<std::int16_t, 12> JobCharts{};
    float PointerAngle = 0;
    std::int16_t PointerChart = 0;
    QueueSavedSettings Settings;
    std::optional<DynamicEntryState> Dynamic;

    bool IsReport() const;
    bool IsPage() const;
    bool IsEphemeris() const;
    // The job as a person reads it: a long path shows only its file name,
    // first letter in upper case, the rest in lower case.
    std::string NiceJobString() const;
    // "Item n of m : <job> - Chart(s) ...".
    std::string StatusDescription(int position, int total) const;
};

// What a queue run needs of the program: its settings, the entry form, the
// printing of one copy and the run's dialog.
class PrintQueueHost {
  public:
    virtual ~PrintQueueHost();
    virtual QueueSavedSettings CaptureSettings() = 0;
    virtual void RestoreSettings(const QueueSavedSettings& settings) = 0;
    // The dynamic entry form's fields; none when the form is not there.
    virtual std::optional<DynamicEntryState> CaptureDynamicEntry() { return std::nullopt; }
    virtual void RestoreDynamicEntry(const DynamicEntryState& /*state*/, bool /*ephemeris*/) {}
    // Prints one copy. False with the reason when the job's charts, report,
    // page or dynamic settings fail (the job is corrupt); an exception is an
    // unexpected error that halts the run.
    virtual bool PrintCopy(const QueueItem& job, std::string& error) = 0;
    // "Corrupt Print Queue": true to go on with the next copy.
    virtual bool AskContinueAfterCorrupt(const std::string& text) = 0;
    virtual void RunStarted() {}
    virtual void ShowProgress(const std::string& prompt) = 0;
    // Gives the event loop a turn; true once the user pressed Cancel.
    virtual bool CancelRequested() = 0;
    // Whether Cancel stopped the copy just printed before anything of it
    // was printed (a calculation cut short): the copy stays on the queue.
    virtual bool LastCopyCancelled() { return false; }
    virtual void RunEnded() {}
    virtual void Beep() {}
    virtual void ShowHalted(const std::string& text) = 0;
    virtual void ReportError(const std::string& text) = 0;
};

// The queue of print jobs. Start-up creates the one instance; the main
// window runs, clears and finally empties it.
class PrintQueue {
  public:
    int JobCount() const { return static_cast<int>(jobs_.size()); }
    // Copies of all jobs.
    int QueueSize() const { return copies_; }
    std::string QueueDescription() const;
    const std::vector<QueueItem>& Jobs() const { return jobs_; }

    // Empties the queue; with updateMenus the queue commands are disabled.
    void Clear(bool updateMenus = false);
    // Adds a job with the settings of the moment (and the entry form's
    // fields for dynamic jobs). False, adding nothing, when it would take
    // the jobs or copies past kMaxPrintQueueCount or copies are below 1.
    bool AddToQueue(PrintQueueHost& host, const std::string& jobText,
                    const std::array<std::int16_t, 12>& charts, float pointerAngle,
                    std::int16_t pointerChart, int copies, bool withDynamic);
    // Prints every copy of every job; a halted run keeps what it did not
    // print, the halted copy included. The settings in force before the
    // run are in force after it.
    void PrintAll(PrintQueueHost& host);

    // Told whether the queue commands can be used.
    std::function<void(bool)> OnCommandsEnabled;

  private:
    void Recount();

    std::vector<QueueItem> jobs_;
    int copies_ = 0;
};

extern std::unique_ptr<PrintQueue> ThePrintQueue;

} // namespace zn
