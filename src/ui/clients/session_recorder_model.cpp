// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/session_recorder_model.h"

#include <sys/stat.h>

#include <cctype>
#include <cmath>
#include <cstdio>

#include "core/files/folder_paths.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "data/clients/client_list.h"
#include "data/clients/practice_files.h"
#include "platform/clock.h"
#include "platform/codepage.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Runs the session recorder for one appointment without touching any widget: it drives a
// WaveDevice and keeps the texts, flags and slider values that a view shows. LaunchForAppointment
// picks the appointment, settles its file path and opens the device; the button methods then
// command the device and end in RefreshRecorder, which derives the display state again.
// RecordingChanged marks a take that is not yet saved and decides when playing, resetting or
// closing must ask first. A changed path is written to the appointment list at once.
bool SameNoCase(const std::string& a, const std::string& b)
{
    return LowerCaseAscii(a) == LowerCaseAscii(b);
}

std::string OneDecimal(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", seconds);
    return text;
}

} // namespace

std::string FormatRecordingTime(std::int32_t ms)
{
    // Gives three forms: 45300 ms is "45.3 seconds", 125500 ms is "2:5.5", and 3725000 ms is
    // "1:02:5.0". Only the minutes after an hour are padded.
    const float s = static_cast<float>(ms) / 1000.0F;
    const auto m = static_cast<std::int64_t>(std::floor(s / 60.0F));
    if (m == 0)
        return OneDecimal(s) + " seconds";
    const double rest = static_cast<double>(s) - static_cast<double>(m) * 60.0;
    const std::int64_t h = m / 60;
    if (h == 0)
        return std::to_string(m) + ":" + OneDecimal(rest);
    char minutes[8];
    std::snprintf(minutes, sizeof minutes, "%02d", static_cast<int>(m % 60));
    return std::to_string(h) + ":" + minutes + ":" + OneDecimal(rest);
}

std::string DefaultRecordingPath(const AppointmentClass& a)
{
    const ClientRecord client = Clients().ClientByID(a.ClientID);
    std::string name;
    if (client)
        for (char c : client->FullName()) {
            // isalnum is undefined for negative values, which a plain char may hold. Spaces become
            // underscores and other punctuation is dropped, so "Ann O'Neil-Fox" gives
            // "Ann_ONeil-Fox".
            const auto u = static_cast<unsigned char>(c);
            if (c == ' ')
                name += '_';
            else if (std::isalnum(u) || c == '-' || c == '_')
                name += c;
        }
    if (name.empty())
        name = "Client";
    const std::string date = a.ADate() ? a.ADate()->UniformDateString() : "0000-00-00";
    // The appointment's ID keeps two recordings of the same client on the same day apart.
    return FolderPaths[fpUserFiles] + "Recordings/" + date + "_" + name + "_" +
           std::to_string(a.ID) + ".wav";
}

SaveDialogRequest RecordingFileRequest(const AppointmentClass& appointment)
{
    SaveDialogRequest request;
    request.title = "Choose session recording filename";
    request.defaultExtension = "wav";
    request.filter = "WAV Files (*.wav)|*.wav";
    request.fileName = appointment.RecordingPath;
    request.flags = 0x2; // ask before replacing a file
    return request;
}

std::string TypedRecordingName(const std::string& text)
{
    std::string name = TrimBlanksAndTabs(text);
    // The size test comes first, because size() - 4 would wrap around for a shorter name.
    // "take.WAV" stays as it is and "abc" becomes "abc.wav".
    if (name.size() < 4 || LowerCaseAscii(name.substr(name.size() - 4)) != ".wav")
        name += ".wav";
    return name;
}

bool SessionRecorderModel::Check(bool ok, const std::string& what)
{
    // The what argument completes the sentence, as in "be opened"; the result is passed through so
    // callers can stop on failure.
    if (!ok)
        PracticeMessage("The recording could not " + what + ": " + device_->Error(),
                        msg::OKOnly | msg::Exclamation, "Session Recorder");
    return ok;
}

bool SessionRecorderModel::FileExists() const
{
    struct stat st {};
    // Only a regular file counts; a folder of that name does not.
    return appointment_ && !appointment_->RecordingPath.empty() &&
           stat(appointment_->RecordingPath.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool SessionRecorderModel::StorePath(const std::string& path)
{
    // The width is measured in the code page the appointment file uses: "é" takes two bytes in
    // UTF-8 but one there. Callers make sure that appointment_ is set.
    if (!UnstorableCharacters(path).empty() || Utf8ToCp1252(path).size() > kRecordingPathWidth) {
        PracticeMessage("The recording's file name is too long for the appointment file (at "
                        "most " +
                            std::to_string(kRecordingPathWidth) +
                            " characters of the Western European code page):\r\n" + path,
                        msg::OKOnly | msg::Exclamation, "Session Recorder");
        return false;
    }
    appointment_->RecordingPath = path;
    AppointmentList().SaveAppointments();
    return true;
}

SessionRecorderModel::Launch SessionRecorderModel::LaunchForAppointment(std::int32_t id)
{
    // One recorder serves one appointment at a time. Asking for the same one only brings the
    // window forward; asking for another also says which one is running.
    if (Visible) {
        if (!appointment_ || appointment_->ID != id)
            PracticeMessage("Session Recorder already running for " + AppointmentLabel,
                            msg::OKOnly | msg::Exclamation, "Session Recorder already running");
        return Launch::Focused;
    }
    const AppointmentRef a = AppointmentList().AppointmentByID(id);
    if (!a)
        return Launch::NotFound;
    appointment_ = a;
    AppointmentLabel = "Appointment: " + a->BriefDesc();
    if (a->RecordingPath.empty()) {
        // mkdir does nothing to a folder that already exists, so chmod follows to limit that one
        // to its owner too.
        const std::string folder = FolderPaths[fpUserFiles] + "Recordings";
        ::mkdir(folder.c_str(), 0700);
        ::chmod(folder.c_str(), 0700);
        if (!StorePath(DefaultRecordingPath(*a)))
            return Launch::NotFound;
    }
    FileNameText = a->RecordingPath;
    // No real length is -1, so the next reading while recording counts as a change and starts the
    // timing.
    LastLength = -1;
    RecordingChanged = false;
    SliderVisible = false;
    // A failure is reported, but the window still opens.
    Check(device_->Open(a->RecordingPath), "be opened");
    Visible = true;
    RefreshRecorder();
    return Launch::Opened;
}

std::int32_t SessionRecorderModel::CurrentRecordingLength()
{
    const std::int32_t length = device_->Length();
    // Outside recording the device's length is used as it is, and the estimate is cleared for the
    // next take.
    if (device_->CurrentMode() != WaveDevice::Mode::Recording) {
        LastLength = -1;
        return length;
    }
    const double now = Timer ? Timer() : CurrentClock().SecondsSinceMidnight();
    if (length != LastLength) {
        LastLength = length;
        LastLengthTime = now;
        return length;
    }
    // Between two changes of the device's length the clock fills the gap: 4000 ms unchanged for
    // 0.25 s shows as 4250. The clock restarts at midnight, so from 86399.5 to 0.5 counts as one
    // second.
    const double elapsed =
        now >= LastLengthTime ? now - LastLengthTime : now + 86400.0 - LastLengthTime;
    return length + static_cast<std::int32_t>(std::llround(elapsed * 1000.0));
}

void SessionRecorderModel::RefreshRecorder()
{
    const std::int32_t length = CurrentRecordingLength();
    const WaveDevice::Mode mode = device_->CurrentMode();
    const bool recording = mode == WaveDevice::Mode::Recording;
    const bool available = FileExists() || (!recording && device_->Position() > 0);
    if (PlaybackStarted && available) {
        // At rest the slider's value is shown, because the user may have dragged it away from the
        // device's position.
        const bool still = mode == WaveDevice::Mode::Paused || mode == WaveDevice::Mode::Stopped;
        LengthText =
            "Playback Position: " + FormatRecordingTime(still ? SliderValue : device_->Position());
    } else {
        LengthText = "Recording Length: " + FormatRecordingTime(length);
    }
    if (!recording && !RecordingChanged && available) {
        PlayPicture = 0;
        // Set up only when hidden, so a refresh at rest does not undo the user's dragging.
        if (!SliderVisible)
            ShowPlaybackSlider();
        if (mode == WaveDevice::Mode::Playing)
            SyncPlaybackSlider();
    } else {
        PlayPicture = 1;
        SliderVisible = false;
    }
    RecordingLabelVisible = recording;
    SaveEnabled = mode == WaveDevice::Mode::Stopped && RecordingChanged;
    ResetEnabled = length > 0;
}

void SessionRecorderModel::ShowPlaybackSlider()
{
    SliderVisible = true;
    SliderMax = device_->Length();
    // The ticks divide the slider into tenths: 45000 ms gives one every 4500.
    SliderTick = SliderMax / 10;
    SyncPlaybackSlider();
}

void SessionRecorderModel::SyncPlaybackSlider()
{
    // While this is set, SliderMoved stores the value without passing it to the device, so
    // following the playback does not change its start point.
    SliderUpdating = true;
    SliderValue = device_->Position();
    SliderUpdating = false;
}

void SessionRecorderModel::SliderMoved(std::int32_t value)
{
    SliderValue = value;
    if (!SliderUpdating)
        device_->SetFrom(value);
}

void SessionRecorderModel::Record()
{
    // The device cuts the recording at the start point, so it is set to the end to keep what is
    // there, wherever the slider had put it.
    device_->SetFrom(device_->Length());
    if (!Check(device_->Record(), "be recorded"))
        return;
    PlaybackStarted = false;
    RecordingChanged = true;
    SliderVisible = false;
    RefreshRecorder();
}

void SessionRecorderModel::Pause()
{
    Check(device_->Pause(), "be paused");
    RefreshRecorder();
}

void SessionRecorderModel::Stop()
{
    Check(device_->Stop(), "be stopped");
    RefreshRecorder();
}

void SessionRecorderModel::Play()
{
    if (device_->Length() == 0 && !FileExists())
        return;
    if (RecordingChanged) {
        if (PracticeMessage("Recording has changed - Save it so you can play it back?",
                            msg::OKCancel, "Save Work?") != msg::OK)
            return;
        SaveRecording(false);
        // Still set if the save failed, and then there is nothing saved to play back.
        if (RecordingChanged)
            return;
    }
    // At the end of the recording, play starts over with the whole length; otherwise a start point
    // set by the slider holds.
    if (device_->Length() == device_->Position()) {
        device_->SetFrom(0);
        device_->SetTo(device_->Length());
    }
    if (!Check(device_->Play(), "be played"))
        return;
    PlaybackStarted = true;
    // Comes after Play, so that the slider takes the position of the new playback.
    ShowPlaybackSlider();
    RefreshRecorder();
}

void SessionRecorderModel::SaveRecording(bool showConfirmation)
{
    if (!appointment_ || device_->Length() == 0)
        return;
    if (device_->CurrentMode() != WaveDevice::Mode::Stopped)
        device_->Stop();
    // On failure the take stays in the device and RecordingChanged stays set, so saving can be
    // tried again.
    if (!Check(device_->Save(appointment_->RecordingPath), "be saved"))
        return;
    device_->Close();
    if (showConfirmation && FileExists())
        PracticeMessage("Recording successfully saved, and can now be played back.", msg::OKOnly,
                        "Saved");
    // Opens the file just written, so the device goes on from the saved recording.
    Check(device_->Open(appointment_->RecordingPath), "be opened");
    RecordingChanged = false;
    RefreshRecorder();
}

void SessionRecorderModel::Reset()
{
    if (RecordingChanged && PracticeMessage("Recording has changed - reset and lose your changes?",
                                            msg::YesNo, "Reset Warning") != msg::Yes)
        return;
    device_->Close();
    // FileExists is false without an appointment, so the path can be used here. Answering No keeps
    // the file, which is opened again below; only the unsaved take is lost.
    if (FileExists() &&
        PracticeMessage("Delete existing recording " + appointment_->RecordingPath + "?",
                        msg::YesNo, "Delete Recording?") == msg::Yes)
        std::remove(appointment_->RecordingPath.c_str());
    RecordingChanged = false;
    PlaybackStarted = false;
    SliderVisible = false;
    if (appointment_)
        Check(device_->Open(appointment_->RecordingPath), "be opened");
    RefreshRecorder();
}

void SessionRecorderModel::FileNameLeft(const std::string& text)
{
    if (!appointment_)
        return;
    const std::string name = TypedRecordingName(text);
    // A name that differs only in case counts as unchanged and is not stored. When StorePath
    // refuses a name, the text goes back to the stored path.
    if (!SameNoCase(name, appointment_->RecordingPath) && !StorePath(name)) {
        FileNameText = appointment_->RecordingPath;
        return;
    }
    FileNameText = appointment_->RecordingPath;
}

void SessionRecorderModel::FileChosen(const std::string& path)
{
    if (!appointment_ || path.empty() || SameNoCase(path, appointment_->RecordingPath))
        return;
    // Only the path changes: the device keeps its recording, and the next save writes it to the
    // new file.
    if (StorePath(path))
        FileNameText = path;
}

bool SessionRecorderModel::CanClose()
{
    // Only asks; the device is released in Closed.
    return !RecordingChanged ||
           PracticeMessage("Recording has not been saved - exit anyway?", msg::YesNo,
                           "Unsaved Recording Warning") == msg::Yes;
}

void SessionRecorderModel::Closed()
{
    device_->Close();
    // Lets the next launch take a different appointment instead of reporting this one as running.
    Visible = false;
    RecordingChanged = false;
}

} // namespace zn
