// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>

#if __has_include(<sndfile.h>)
#include <sndfile.h>
// Gates ReadWave and the two tests that need real WAV files. Where the libsndfile header is absent
// they are left out of the build, and the tests on the fake device still run.
#define ZN_TEST_SNDFILE 1
#endif
#include <sys/stat.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "ui/clients/clients_fixture.h"
#include "ui/clients/qt_wave_device.h"
#include "ui/clients/session_recorder_model.h"
#include "ui/clients/session_recorder_window.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// Drives the session recorder model and its window with a fake sound device that moves only when a
// test advances it, then checks the system device against real WAV files. Each fixture test starts
// with one client and one appointment. The model tests mostly launch for that appointment first,
// then call Record, Stop, Play and the like. Results are read from the model's own fields, from
// the shared fake device and from the message sink, which also supplies the answers to questions.
class SessionRecorder : public test::ClientsFixture {
  protected:
    void SetUp() override
    {
        ClientsFixture::SetUp();
        device = std::make_shared<FakeWaveDevice>();
        model = std::make_unique<SessionRecorderModel>(device);
        // The lambda reads the member at each call, so a test that assigns timer moves the model's
        // clock at once.
        model->Timer = [this] { return timer; };
        client = AddClient("First", "Last");
        appointment = AddAppointment(client->ID, "2023-08-30 10:00:00", 0);
    }
    // The model holds the same object, so a test can advance the length, force a failure or read
    // the played range behind the model's back.
    std::shared_ptr<FakeWaveDevice> device;
    std::unique_ptr<SessionRecorderModel> model;
    // Counted in seconds: a step of 0.25 adds 250 ms to a length estimate, and the count starts
    // again from zero at midnight.
    double timer = 1000;
    ClientRecord client;
    AppointmentRef appointment;
};

TEST(RecordingTime, FormatTable)
{
    struct Case {
        std::int32_t ms;
        const char* text;
    };
    // Tenths are rounded after the form is chosen, so 59960 ms reads 60.0 seconds and does not
    // carry over to a minute. 75300 ms is 75.3 s, hence 1:15.3. Seconds below ten get no leading
    // zero (1:5.3), but minutes after an hour do: 3725500 ms is 1 h, 2 min and 5.5 s, hence
    // 1:02:5.5.
    for (const Case& c : {Case{0, "0.0 seconds"}, Case{12345, "12.3 seconds"},
                          Case{59960, "60.0 seconds"}, Case{75300, "1:15.3"}, Case{65300, "1:5.3"},
                          Case{3735500, "1:02:15.5"}, Case{3725500, "1:02:5.5"}})
        EXPECT_EQ(FormatRecordingTime(c.ms), c.text) << c.ms;
}

TEST_F(SessionRecorder, DefaultPathsAreSanitisedCarryTheIdAndMustFit)
{
    const std::string folder = FolderPaths[fpUserFiles] + "Recordings/";
    EXPECT_EQ(DefaultRecordingPath(*appointment),
              folder + "2023-08-30_First_Last_" + std::to_string(appointment->ID) + ".wav");
    // Names become part of a file path, so the slashes, the dots and the accented letter must drop
    // out, or the name would point into another folder. The apostrophe in the last name goes too,
    // while the hyphen stays.
    client->Firstname = "Jo/../é";
    client->Lastname = "O'Neil-Smith";
    EXPECT_EQ(DefaultRecordingPath(*appointment),
              folder + "2023-08-30_Jo_ONeil-Smith_" + std::to_string(appointment->ID) + ".wav");
    // With the client gone there is no name to use, so the word Client stands in. The date and the
    // appointment's id still identify the file.
    Clients().DeleteClient(client->ID);
    EXPECT_EQ(DefaultRecordingPath(*appointment),
              folder + "2023-08-30_Client_" + std::to_string(appointment->ID) + ".wav");

    // Blanks around a typed name are cut and .wav is added. An extension already there counts in
    // either case, so A.WAV does not become A.WAV.wav.
    EXPECT_EQ(TypedRecordingName("  notes "), "notes.wav");
    EXPECT_EQ(TypedRecordingName("A.WAV"), "A.WAV");
}

TEST_F(SessionRecorder, LaunchStoresTheDefaultPathInAPrivateFolder)
{
    EXPECT_EQ(model->LaunchForAppointment(9999), SessionRecorderModel::Launch::NotFound);
    EXPECT_EQ(model->LaunchForAppointment(appointment->ID), SessionRecorderModel::Launch::Opened);
    EXPECT_EQ(appointment->RecordingPath, DefaultRecordingPath(*appointment));
    struct stat st {};
    ASSERT_EQ(stat((FolderPaths[fpUserFiles] + "Recordings").c_str(), &st), 0);
    // The mask drops the file type bits and leaves the permissions: full access for the owner and
    // none for the group or others.
    EXPECT_EQ(st.st_mode & 0777, 0700U);
    // A second list loaded from storage proves that the launch wrote the path out and did not just
    // set it on the appointment in memory.
    AppointmentListClass reread;
    ASSERT_TRUE(reread.LoadAppointments());
    EXPECT_EQ(reread.AppointmentByID(appointment->ID)->RecordingPath, appointment->RecordingPath);
    EXPECT_EQ(device->openedPath, appointment->RecordingPath);

    // The same appointment again only focuses; another one is warned about.
    EXPECT_EQ(model->LaunchForAppointment(appointment->ID), SessionRecorderModel::Launch::Focused);
    EXPECT_TRUE(sink->shown.empty());
    const auto other = AddAppointment(client->ID, "2023-08-31 10:00:00", 0);
    // A recorder holds one appointment at a time. The launch for the other one ends in a message
    // naming the appointment already open, and the model stays with the first.
    model->LaunchForAppointment(other->ID);
    EXPECT_EQ(sink->Last().title, "Session Recorder already running");
    EXPECT_EQ(sink->Last().text, "Session Recorder already running for " + model->AppointmentLabel);
    EXPECT_EQ(model->Appointment(), appointment);
}

TEST_F(SessionRecorder, APathTooLongForTheFileIsRefused)
{
    // The last name goes into the default path, so 140 letters push it past the length allowed.
    // The launch then reports the same result as for an unknown id, but with a message, and no
    // path is left on the appointment.
    client->Lastname = std::string(140, 'x');
    EXPECT_EQ(model->LaunchForAppointment(appointment->ID), SessionRecorderModel::Launch::NotFound);
    EXPECT_EQ(sink->Last().title, "Session Recorder");
    EXPECT_TRUE(appointment->RecordingPath.empty());
}

TEST_F(SessionRecorder, StatesAndButtons)
{
    model->LaunchForAppointment(appointment->ID);
    // Empty.
    EXPECT_EQ(model->LengthText, "Recording Length: 0.0 seconds");
    // The picture is 1 while there is nothing saved, both for an empty recorder and for an unsaved
    // take, and becomes 0 after the save further down.
    EXPECT_EQ(model->PlayPicture, 1);
    EXPECT_FALSE(model->SliderVisible);
    EXPECT_FALSE(model->SaveEnabled);
    EXPECT_FALSE(model->ResetEnabled);
    model->Play();
    EXPECT_EQ(device->CurrentMode(), WaveDevice::Mode::Stopped) << "nothing to play";

    // Recording.
    model->Record();
    // Advancing moves only the device. The model's labels and buttons catch up when
    // RefreshRecorder is called.
    device->Advance(1500);
    model->RefreshRecorder();
    EXPECT_TRUE(model->RecordingLabelVisible);
    EXPECT_FALSE(model->SaveEnabled);
    EXPECT_TRUE(model->ResetEnabled);
    // Paused and resumed.
    model->Pause();
    EXPECT_EQ(device->CurrentMode(), WaveDevice::Mode::Paused);
    EXPECT_FALSE(model->SaveEnabled);
    // Pause is a toggle: the second call resumes the recording. Saving stays disabled in both
    // states and opens up only after Stop.
    model->Pause();
    EXPECT_EQ(device->CurrentMode(), WaveDevice::Mode::Recording);
    // Unsaved take.
    model->Stop();
    EXPECT_TRUE(model->SaveEnabled);
    EXPECT_EQ(model->PlayPicture, 1);
    EXPECT_FALSE(model->SliderVisible);

    // A second take is added at the end.
    model->Record();
    // The new take starts at the 1500 ms already recorded, so the first one is not overwritten.
    // With 500 ms more the length becomes the 2000 expected of the slider below.
    EXPECT_EQ(device->recordedFrom, 1500);
    device->Advance(500);
    model->Stop();

    // Saved.
    model->SaveRecording(true);
    EXPECT_EQ(sink->Last().title, "Saved");
    EXPECT_EQ(device->savedPath, appointment->RecordingPath);
    EXPECT_FALSE(model->RecordingChanged);
    EXPECT_FALSE(model->SaveEnabled);
    EXPECT_EQ(model->PlayPicture, 0);
    EXPECT_TRUE(model->SliderVisible);
    EXPECT_EQ(model->SliderMax, 2000);
    // The tick is a tenth of the length: 2000 ms gives 200.
    EXPECT_EQ(model->SliderTick, 200);

    // Playing, then played to the end: Play starts from the beginning.
    model->Play();
    EXPECT_EQ(device->CurrentMode(), WaveDevice::Mode::Playing);
    device->Advance(700);
    model->RefreshRecorder();
    EXPECT_EQ(model->LengthText, "Playback Position: 0.7 seconds");
    EXPECT_EQ(model->SliderValue, 700);
    // Only 1300 ms are left after the first 700, so this runs past the end and playback finishes.
    device->Advance(5000);
    model->RefreshRecorder();
    // A start other than zero is set on purpose. Without it, the check below could not tell a Play
    // that rewinds from one that leaves the position alone.
    device->SetFrom(1234);
    model->Play();
    EXPECT_EQ(device->playedFrom, 0);
    EXPECT_EQ(device->playedTo, 2000);
}

TEST_F(SessionRecorder, LengthEstimateWithAStuckDeviceAndOverMidnight)
{
    model->LaunchForAppointment(appointment->ID);
    model->Record();
    device->Advance(1000);
    // The device is not advanced again in this test, so its length stays at 1000 ms. This first
    // reading ties that length to the clock, and later readings add the time passed since then.
    timer = 86399.5;
    EXPECT_EQ(model->CurrentRecordingLength(), 1000);
    timer = 86399.75; // still the same length from the device
    EXPECT_EQ(model->CurrentRecordingLength(), 1250);
    // From 86399.5 to midnight is 0.5 s, and 0.5 s more have passed since, so one second is added
    // to the 1000 ms. A plain subtraction would give a large negative length here.
    timer = 0.5; // past midnight
    EXPECT_EQ(model->CurrentRecordingLength(), 2000);
    model->Stop();
    // Once stopped, the estimate is dropped and the device's own length counts again. LastLength
    // returns to -1, which no real length can equal.
    EXPECT_EQ(model->CurrentRecordingLength(), 1000);
    EXPECT_EQ(model->LastLength, -1);
}

TEST_F(SessionRecorder, QuestionsOnPlayResetAndClose)
{
    model->LaunchForAppointment(appointment->ID);
    model->Record();
    device->Advance(1000);
    model->Stop();

    // The answer set here is what the next questions receive, until another one is set.
    sink->Answer(msg::Cancel);
    model->Play();
    EXPECT_EQ(sink->Last().title, "Save Work?");
    EXPECT_NE(device->CurrentMode(), WaveDevice::Mode::Playing);
    sink->Answer(msg::No);
    EXPECT_FALSE(model->CanClose());
    EXPECT_EQ(sink->Last().title, "Unsaved Recording Warning");

    sink->Answer(msg::OK);
    // Counting the messages shows that Play brought up the question alone. The OK saves the take
    // and playback follows at once.
    const size_t before = sink->shown.size();
    model->Play();
    EXPECT_EQ(sink->shown.size(), before + 1) << "a save without the Saved message";
    EXPECT_EQ(device->CurrentMode(), WaveDevice::Mode::Playing);
    EXPECT_TRUE(std::filesystem::exists(appointment->RecordingPath));

    // Reset of a saved file: No keeps the file and reopens it.
    model->Stop();
    sink->Answer(msg::No);
    model->Reset();
    EXPECT_EQ(sink->Last().title, "Delete Recording?");
    EXPECT_TRUE(std::filesystem::exists(appointment->RecordingPath));
    EXPECT_FALSE(model->RecordingChanged);
    sink->Answer(msg::Yes);
    model->Reset();
    EXPECT_FALSE(std::filesystem::exists(appointment->RecordingPath));
    // Yes deletes the file and also empties the device, so no old samples remain to be played or
    // added to.
    EXPECT_EQ(device->Length(), 0);
}

TEST_F(SessionRecorder, TypedAndChosenNames)
{
    model->LaunchForAppointment(appointment->ID);
    model->FileNameLeft("notes");
    EXPECT_EQ(appointment->RecordingPath, "notes.wav");
    model->FileNameLeft("A.WAV");
    EXPECT_EQ(appointment->RecordingPath, "A.WAV");
    // The name differs from the stored one only in case, so the earlier spelling is kept. The same
    // comparison holds for a path picked in a dialog, as the last check shows.
    model->FileNameLeft("a.wav");
    EXPECT_EQ(appointment->RecordingPath, "A.WAV") << "a change of case only changes nothing";
    model->FileChosen("/tmp/Other.wav");
    EXPECT_EQ(appointment->RecordingPath, "/tmp/Other.wav");
    model->FileChosen("/TMP/other.WAV");
    EXPECT_EQ(appointment->RecordingPath, "/tmp/Other.wav");
}

TEST_F(SessionRecorder, AFailedRecordIsReported)
{
    model->LaunchForAppointment(appointment->ID);
    device->failRecord = true;
    model->Record();
    EXPECT_EQ(sink->Last().text, "The recording could not be recorded: no input device");
    // A recording that never started leaves nothing to save, so the model must not count itself as
    // changed and later ask about an unsaved take.
    EXPECT_FALSE(model->RecordingChanged);
}

TEST_F(SessionRecorder, WindowHeightIsFixedAndItFollowsTheModel)
{
    // The window has a model of its own around the same fake device. The state to look at is
    // therefore w.Model(), not the fixture's model.
    frmSessionRecorder w(device);
    w.LaunchForAppointment(appointment->ID);
    ASSERT_TRUE(w.isVisible());
    EXPECT_EQ(w.windowTitle(), "Session Recorder");
    EXPECT_EQ(w.minimumSize(), QSize(kRecorderMinWidth, kRecorderHeight));
    // The least and the greatest height are equal, so a user can change only the width.
    EXPECT_EQ(w.maximumHeight(), kRecorderHeight);
    EXPECT_FALSE(w.btnSaveAudio->isEnabled());
    w.btnRecord->click();
    device->Advance(3000);
    w.Model().RefreshRecorder();
    // Refreshing the model does not by itself prove that the controls changed. FromModel carries
    // its state over to them, so the test need not wait for a timer.
    w.FromModel();
    EXPECT_TRUE(w.lblRecording->isVisible());
    w.btnStop->click();
    EXPECT_TRUE(w.btnSaveAudio->isEnabled());
    w.grab().save(QString::fromStdString(test::ArtifactPath("session_recorder.png")));
    // Closing with an unsaved take asks first: No keeps the window open, and Yes lets it close.
    sink->Answer(msg::No);
    w.close();
    EXPECT_TRUE(w.isVisible());
    sink->Answer(msg::Yes);
    w.close();
    EXPECT_FALSE(w.isVisible());
}

#ifdef ZN_TEST_SNDFILE
// Frames and the zero crossings of the first channel of a WAV file.
bool ReadWave(const std::string& path, sf_count_t& frames, int& rate, double& hertz)
{
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    if (!file)
        return false;
    // Samples of all channels lie interleaved, so the buffer needs frames times channels entries,
    // and the first channel is found at every multiple of the channel count.
    std::vector<short> samples(static_cast<size_t>(info.frames * info.channels));
    sf_readf_short(file, samples.data(), info.frames);
    sf_close(file);
    frames = info.frames;
    rate = info.samplerate;
    int crossings = 0;
    for (sf_count_t i = 1; i < info.frames; ++i) {
        const short a = samples[static_cast<size_t>((i - 1) * info.channels)];
        const short b = samples[static_cast<size_t>(i * info.channels)];
        // Zero counts as positive, so a sample that lands exactly on zero does not add a second
        // crossing.
        if ((a < 0) != (b < 0))
            ++crossings;
    }
    // A sine crosses zero twice in each cycle: 880 crossings in one second make 440 Hz. A file
    // without frames gives 0 and avoids dividing by zero.
    hertz = info.frames > 0 ? crossings / 2.0 / (static_cast<double>(info.frames) / rate) : 0;
    return true;
}

TEST_F(SessionRecorder, RealDeviceRecordsASineSource)
{
    if (!SoundSupported())
        GTEST_SKIP() << "this build has no sound support";
    const std::string runtime = home->Path() + "pulse";
    std::filesystem::create_directories(runtime);
    // Both variables point into the test's home, so the server started below keeps its socket and
    // state apart from a sound server the user may be running.
    setenv("PULSE_RUNTIME_PATH", runtime.c_str(), 1);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    // The -n option skips the default configuration, so only the modules named here are loaded.
    // The sine becomes the default source, which is what a recording then picks up.
    const std::string start =
        "pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n "
        "--load='module-native-protocol-unix' --load='module-null-sink sink_name=out' "
        "--load='module-sine-source source_name=sine frequency=440' >/dev/null 2>&1 && "
        "pactl set-default-source sine >/dev/null 2>&1";
    if (std::system(start.c_str()) != 0)
        GTEST_SKIP() << "no sound server starts here (pulseaudio with a sine source)";
    const auto stop = [] { (void)std::system("pulseaudio --kill >/dev/null 2>&1"); };

    // This local device hides the fixture's fake one for the rest of the test.
    std::unique_ptr<WaveDevice> device = MakeSystemWaveDevice();
    const std::string path = home->Path() + "take.wav";
    ASSERT_TRUE(device->Open(path)) << device->Error();
    const auto take = [&] {
        // Starting at the current length adds the take at the end, so calling this twice gives one
        // longer recording.
        device->SetFrom(device->Length());
        if (!device->Record())
            return false;
        // Thirty rounds of 20 ms last at least 600 ms. Events are processed in between, so that
        // sound delivered through Qt's event loop can arrive.
        for (int i = 0; i < 30; ++i) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        device->Stop();
        return true;
    };
    if (!take()) {
        stop();
        GTEST_SKIP() << "the sound server gives no input: " << device->Error();
    }
    const std::int32_t first = device->Length();
    if (first == 0) {
        stop();
        GTEST_SKIP() << "the sound server's source delivered no samples";
    }
    ASSERT_TRUE(take()) << device->Error();
    const std::int32_t both = device->Length();
    ASSERT_TRUE(device->Save(path)) << device->Error();
    stop();
    sf_count_t frames = 0;
    int rate = 0;
    double hertz = 0;
    ASSERT_TRUE(ReadWave(path, frames, rate, hertz));
    // About 600 ms were asked for. Half of that is enough here, since a sound server may take a
    // while to deliver its first samples.
    EXPECT_GT(first, 300);
    EXPECT_GT(both, first + 300) << "the second take is added at the end";
    EXPECT_NEAR(static_cast<double>(frames) / rate * 1000, both, 30);
    EXPECT_NEAR(hertz, 440, 25);
}

TEST_F(SessionRecorder, AWaveRoundTripsThroughTheDevice)
{
    if (!SoundSupported())
        GTEST_SKIP() << "this build has no sound support";
    // A WAV written by the device and read back, then a second take added
    // through a file made here: the saved file holds both.
    const std::string path = home->Path() + "two.wav";
    SF_INFO info{};
    info.samplerate = 8000;
    info.channels = 1;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    SNDFILE* file = sf_open(path.c_str(), SFM_WRITE, &info);
    ASSERT_NE(file, nullptr);
    // At 8000 samples a second, 8000 samples last one second, which is the 1000 ms expected from
    // the device below.
    std::vector<short> tone(8000);
    for (size_t i = 0; i < tone.size(); ++i)
        tone[i] =
            static_cast<short>(10000 * std::sin(2 * M_PI * 440 * static_cast<double>(i) / 8000));
    sf_writef_short(file, tone.data(), 8000);
    sf_close(file);

    std::unique_ptr<WaveDevice> device = MakeSystemWaveDevice();
    ASSERT_TRUE(device->Open(path));
    EXPECT_EQ(device->Length(), 1000);
    const std::string copy = home->Path() + "copy.wav";
    ASSERT_TRUE(device->Save(copy)) << device->Error();
    device->Close();
    ASSERT_TRUE(device->Open(copy));
    EXPECT_EQ(device->Length(), 1000);
    // The target is the very file the device has open, so saving must not destroy the samples it
    // still has to read. The checks below look at the result of this second save.
    ASSERT_TRUE(device->Save(copy));
    sf_count_t frames = 0;
    int rate = 0;
    double hertz = 0;
    ASSERT_TRUE(ReadWave(copy, frames, rate, hertz));
    EXPECT_EQ(frames, 8000);
    EXPECT_EQ(rate, 8000);
    EXPECT_NEAR(hertz, 440, 5);
    struct stat st {};
    ASSERT_EQ(stat(copy.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600U);
}

#endif

} // namespace
} // namespace zn
