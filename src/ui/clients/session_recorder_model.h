// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/settings/file_kinds.h"
#include "data/clients/appointment_list.h"
#include "ui/clients/wave_device.h"

namespace zn {

// "12.3 seconds", "1:15.3", "1:02:15.5" (seconds not padded: "1:5.3").
std::string FormatRecordingTime(std::int32_t ms);

// The question for the file an appointment's recording is saved in,
// starting at the file it has now.
SaveDialogRequest RecordingFileRequest(const AppointmentClass& appointment);

// The recording's default file: Recordings/<date>_<client>_<id>.wav under
// the user files folder; the client's full name keeps letters, digits, "-"
// and "_" (blanks become "_"), a missing client gives "Client".
std::string DefaultRecordingPath(const AppointmentClass& appointment);
// A typed name: trimmed, ".wav" added unless it ends so (any case).
std::string TypedRecordingName(const std::string& text);

// The session recorder without its window: the appointment, the device and
// what the window shows.
class SessionRecorderModel {
  public:
    explicit SessionRecorderModel(std::shared_ptr<WaveDevice> device) : device_(std::move(device))
    {
    }

    // Seconds since midnight (tests inject their own).
    std::function<double()> Timer;
    // Whether the window is shown (the session open).
    bool Visible = false;

    WaveDevice& Device() { return *device_; }
    AppointmentRef Appointment() const { return appointment_; }
    std::string AppointmentLabel;

    // The state the window shows.
    std::int32_t LastLength = -1;
    double LastLengthTime = 0;
    bool RecordingChanged = false;
    bool PlaybackStarted = false;
    bool SliderUpdating = false;
    bool SliderVisible = false;
    std::int32_t SliderMax = 0, SliderValue = 0, SliderTick = 0;
    std::string LengthText = "Recording Length: ";
    bool RecordingLabelVisible = false;
    int PlayPicture = 1; // 0 playback available, 1 not
    bool SaveEnabled = false;
    bool ResetEnabled = false;
    std::string FileNameText;

    enum class Launch { NotFound, Focused, Opened };
    // Opens the recorder for an appointment; a session already open is only
    // focused (with the warning when it is another appointment's).
    Launch LaunchForAppointment(std::int32_t appointmentId);

    std::int32_t CurrentRecordingLength();
    void RefreshRecorder();
    void Record();
    void Pause();
    void Stop();
    void Play();
    void SaveRecording(bool showConfirmation);
    void Reset();
    void FileNameLeft(const std::string& text);
    void FileChosen(const std::string& path);
    void SliderMoved(std::int32_t value);
    // Asks when a take is not saved; false keeps the window open.
    bool CanClose();
    void Closed();

  private:
    void ShowPlaybackSlider();
    void SyncPlaybackSlider();
    bool FileExists() const;
    // Stores a new path in the appointment and the file; refused (with a
    // message) when the appointment file's field cannot hold it.
    bool StorePath(const std::string& path);
    bool Check(bool ok, const std::string& what);

    std::shared_ptr<WaveDevice> device_;
    AppointmentRef appointment_;
};

} // namespace zn
