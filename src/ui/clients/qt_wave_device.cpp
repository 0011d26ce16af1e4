// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/qt_wave_device.h"

#ifdef ZN_HAVE_MULTIMEDIA

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QBuffer>
#include <QFile>
#include <QMediaDevices>
#include <QTemporaryFile>

#include <algorithm>
#include <cstdint>
#include <string>

#include "ui/clients/wave_file.h"

namespace zn {

namespace {

// Records and plays sound through Qt Multimedia, using a temporary file of raw 16-bit samples as
// the working copy of one recording. Open must come first: it fills that file from a WAV file and
// fixes the format that Record, Play and Save then use. Record writes into the file, Play copies a
// range of it into memory, and Save writes the whole of it out. SetFrom and SetTo give the range
// in milliseconds before a command, and a command that fails leaves its reason for Error().
class QtWaveDevice : public WaveDevice {
  public:
    bool Open(const std::string& path) override
    {
        // Ends any stream on the previous temporary file before that file is replaced.
        Close();
        error_.clear();
        pcm_ = std::make_unique<QTemporaryFile>();
        if (!pcm_->open()) {
            error_ = "no temporary file for the recording";
            return false;
        }
        pcm_->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        PcmShape shape;
        // A starting rate for a new recording, with 44100 as the fallback when there is no input
        // device.
        shape.sampleRate = input.isNull() ? 44100 : input.preferredFormat().sampleRate();
        // A file that does not read is a new recording.
        const bool read = ReadWaveFile(path, shape, [this](const char* bytes, std::int64_t size) {
            pcm_->write(bytes, size);
        });
        // Built from shape only after ReadWaveFile has had it, since all later conversions between
        // bytes and time depend on this format.
        format_ = QAudioFormat();
        format_.setSampleRate(shape.sampleRate);
        format_.setChannelCount(shape.channels);
        format_.setSampleFormat(QAudioFormat::Int16);
        if (read)
            pcm_->flush();
        return true;
    }

    bool Record() override
    {
        if (!pcm_) {
            error_ = "no recording is open";
            return false;
        }
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        if (input.isNull()) {
            error_ = "no input device";
            return false;
        }
        StopAll();
        // The take is added at the start point (the end of what is there).
        const qint64 at = std::min(pcm_->size(), BytesFor(from_));
        // Cuts off everything after the start point: with from_ at 2000 in a 5000 ms recording,
        // the first two seconds stay and the new take follows them.
        pcm_->resize(at);
        pcm_->seek(at);
        source_ = std::make_unique<QAudioSource>(input, format_);
        // The source writes straight into pcm_, so it has to be stopped before the file is closed
        // or read as a whole.
        source_->start(pcm_.get());
        if (source_->error() != QAudio::NoError) {
            error_ = "the input device does not record";
            // StopAll has already set the mode to Stopped, so dropping the source is all that a
            // failed start needs.
            source_.reset();
            return false;
        }
        mode_ = Mode::Recording;
        return true;
    }

    bool Pause() override
    {
        // Pause is a toggle: a second call resumes, and pausedFrom_ tells whether to go back to
        // recording or playing. When stopped it does nothing and still succeeds.
        if (mode_ == Mode::Paused) {
            if (source_)
                source_->resume();
            if (sink_)
                sink_->resume();
            mode_ = pausedFrom_;
        } else if (mode_ == Mode::Recording || mode_ == Mode::Playing) {
            if (source_)
                source_->suspend();
            if (sink_)
                sink_->suspend();
            pausedFrom_ = mode_;
            mode_ = Mode::Paused;
        }
        return true;
    }

    bool Stop() override
    {
        StopAll();
        return true;
    }

    bool Play() override
    {
        if (!pcm_) {
            error_ = "no recording is open";
            return false;
        }
        const QAudioDevice output = QMediaDevices::defaultAudioOutput();
        if (output.isNull()) {
            error_ = "no output device";
            return false;
        }
        StopAll();
        pcm_->flush();
        const qint64 start = std::min(pcm_->size(), BytesFor(from_));
        // A to_ of 0 means up to the end. From 1000 to 3000 plays two seconds; an end before the
        // start gives an empty range through the max below.
        const qint64 end = to_ > 0 ? std::min(pcm_->size(), BytesFor(to_)) : pcm_->size();
        pcm_->seek(start);
        playData_ = pcm_->read(std::max<qint64>(0, end - start));
        pcm_->seek(pcm_->size());
        // QBuffer ignores setData while it is open, so it is closed first; StopAll has already
        // removed the sink that read from it.
        playBuffer_.close();
        playBuffer_.setData(playData_);
        playBuffer_.open(QIODevice::ReadOnly);
        // The sink counts processed time from zero for each playback, so Position adds this
        // offset.
        playStart_ = MsFor(start);
        sink_ = std::make_unique<QAudioSink>(output, format_);
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, [this](QAudio::State state) {
            // Idle while playing means the buffer has run out. The sink is left in place here,
            // since this runs inside its own signal; the next StopAll releases it.
            if (state == QAudio::IdleState && mode_ == Mode::Playing) {
                position_ = playStart_ + MsFor(static_cast<qint64>(playData_.size()));
                mode_ = Mode::Stopped;
            }
        });
        sink_->start(&playBuffer_);
        mode_ = Mode::Playing;
        // The range holds for one playback only; the next one covers the whole recording unless it
        // is set again.
        from_ = 0;
        to_ = 0;
        return true;
    }

    bool Save(const std::string& path) override
    {
        if (!pcm_) {
            error_ = "no recording is open";
            return false;
        }
        StopAll();
        pcm_->flush();
        // The callback below reads on from the current position, so the file is rewound first; an
        // empty chunk marks its end.
        pcm_->seek(0);
        const bool ok = WriteWaveFile(
            path, Shape(),
            [this](std::size_t maxBytes) {
                const QByteArray chunk = pcm_->read(static_cast<qint64>(maxBytes));
                return std::string(chunk.constData(), static_cast<std::size_t>(chunk.size()));
            },
            error_);
        pcm_->seek(pcm_->size());
        return ok;
    }

    void Close() override
    {
        StopAll();
        pcm_.reset();
        position_ = 0;
    }

    Mode CurrentMode() const override { return mode_; }
    std::int32_t Length() const override { return pcm_ ? MsFor(pcm_->size()) : 0; }
    std::int32_t Position() const override
    {
        // A pause counts as playback only if it began there; a paused recording falls through to
        // position_.
        if (sink_ &&
            (mode_ == Mode::Playing || (mode_ == Mode::Paused && pausedFrom_ == Mode::Playing)))
            return playStart_ + static_cast<std::int32_t>(sink_->processedUSecs() / 1000);
        if (mode_ == Mode::Recording)
            return Length();
        return position_;
    }
    void SetFrom(std::int32_t ms) override { from_ = ms; }
    void SetTo(std::int32_t ms) override { to_ = ms; }
    std::string Error() const override { return error_; }

  private:
    PcmShape Shape() const { return {format_.sampleRate(), format_.channelCount()}; }
    qint64 BytesFor(std::int32_t ms) const { return Shape().BytesFor(ms); }
    std::int32_t MsFor(qint64 bytes) const { return Shape().MsFor(bytes); }
    void StopAll()
    {
        if (source_) {
            source_->stop();
            source_.reset();
            if (pcm_)
                pcm_->flush();
        }
        if (sink_) {
            // Position() needs both the sink and the old mode, so it is asked before either is
            // reset.
            position_ = Position();
            sink_->stop();
            sink_.reset();
        }
        mode_ = Mode::Stopped;
    }

    // Declared before source_, so it is destroyed after the source that writes into it.
    std::unique_ptr<QTemporaryFile> pcm_;
    std::unique_ptr<QAudioSource> source_;
    std::unique_ptr<QAudioSink> sink_;
    QByteArray playData_;
    QBuffer playBuffer_;
    QAudioFormat format_;
    // pausedFrom_ has a meaning only while mode_ is Paused.
    Mode mode_ = Mode::Stopped, pausedFrom_ = Mode::Stopped;
    std::int32_t from_ = 0, to_ = 0, position_ = 0, playStart_ = 0;
    std::string error_;
};

} // namespace

std::unique_ptr<WaveDevice> MakeSystemWaveDevice()
{
    return std::make_unique<QtWaveDevice>();
}

bool SoundSupported()
{
    return true;
}

} // namespace zn

#endif
