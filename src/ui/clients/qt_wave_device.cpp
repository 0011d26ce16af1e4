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

#include <sndfile.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace zn {

namespace {

class QtWaveDevice : public WaveDevice {
  public:
    bool Open(const std::string& path) override
    {
        Close();
        error_.clear();
        pcm_ = std::make_unique<QTemporaryFile>();
        if (!pcm_->open()) {
            error_ = "no temporary file for the recording";
            return false;
        }
        pcm_->setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        const QAudioDevice input = QMediaDevices::defaultAudioInput();
        format_ = QAudioFormat();
        format_.setSampleRate(input.isNull() ? 44100 : input.preferredFormat().sampleRate());
        format_.setChannelCount(1);
        format_.setSampleFormat(QAudioFormat::Int16);
        SF_INFO info{};
        SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
        if (!file)
            return true; // a new recording
        format_.setSampleRate(info.samplerate);
        format_.setChannelCount(info.channels);
        std::vector<short> frames(4096 * static_cast<size_t>(std::max(1, info.channels)));
        sf_count_t read = 0;
        while ((read = sf_readf_short(file, frames.data(), 4096)) > 0)
            pcm_->write(reinterpret_cast<const char*>(frames.data()),
                        static_cast<qint64>(read) * info.channels * 2);
        sf_close(file);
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
        pcm_->resize(at);
        pcm_->seek(at);
        source_ = std::make_unique<QAudioSource>(input, format_);
        source_->start(pcm_.get());
        if (source_->error() != QAudio::NoError) {
            error_ = "the input device does not record";
            source_.reset();
            return false;
        }
        mode_ = Mode::Recording;
        return true;
    }

    bool Pause() override
    {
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
        const qint64 end = to_ > 0 ? std::min(pcm_->size(), BytesFor(to_)) : pcm_->size();
        pcm_->seek(start);
        playData_ = pcm_->read(std::max<qint64>(0, end - start));
        pcm_->seek(pcm_->size());
        playBuffer_.close();
        playBuffer_.setData(playData_);
        playBuffer_.open(QIODevice::ReadOnly);
        playStart_ = MsFor(start);
        sink_ = std::make_unique<QAudioSink>(output, format_);
        QObject::connect(sink_.get(), &QAudioSink::stateChanged, [this](QAudio::State state) {
            if (state == QAudio::IdleState && mode_ == Mode::Playing) {
                position_ = playStart_ + MsFor(static_cast<qint64>(playData_.size()));
                mode_ = Mode::Stopped;
            }
        });
        sink_->start(&playBuffer_);
        mode_ = Mode::Playing;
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
        const std::string temporary = path + ".saving";
        SF_INFO info{};
        info.samplerate = format_.sampleRate();
        info.channels = format_.channelCount();
        info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
        const mode_t old = ::umask(077);
        SNDFILE* file = sf_open(temporary.c_str(), SFM_WRITE, &info);
        ::umask(old);
        if (!file) {
            error_ = sf_strerror(nullptr);
            return false;
        }
        pcm_->seek(0);
        bool ok = true;
        while (ok && !pcm_->atEnd()) {
            const QByteArray chunk = pcm_->read(65536 - 65536 % (2 * info.channels));
            const sf_count_t frames = chunk.size() / (2 * static_cast<qsizetype>(info.channels));
            ok = sf_writef_short(file, reinterpret_cast<const short*>(chunk.constData()), frames) ==
                 frames;
        }
        pcm_->seek(pcm_->size());
        if (!ok)
            error_ = sf_strerror(file);
        if (sf_close(file) != 0 && ok) {
            ok = false;
            error_ = "the file could not be completed";
        }
        ::chmod(temporary.c_str(), 0600);
        if (ok && std::rename(temporary.c_str(), path.c_str()) != 0) {
            ok = false;
            error_ = "the file could not be put in place";
        }
        if (!ok)
            std::remove(temporary.c_str());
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
    // 64-bit arithmetic: Qt's own conversions stop at 2 GB of samples.
    qint64 BytesPerSecond() const
    {
        return std::max<qint64>(1, static_cast<qint64>(format_.sampleRate()) *
                                       format_.channelCount() * 2);
    }
    qint64 BytesFor(std::int32_t ms) const
    {
        const qint64 frameBytes = static_cast<qint64>(format_.channelCount()) * 2;
        const qint64 bytes = static_cast<qint64>(ms) * BytesPerSecond() / 1000;
        return bytes - bytes % std::max<qint64>(1, frameBytes);
    }
    std::int32_t MsFor(qint64 bytes) const
    {
        const qint64 ms = bytes * 1000 / BytesPerSecond();
        return static_cast<std::int32_t>(std::min<qint64>(ms, INT32_MAX));
    }
    void StopAll()
    {
        if (source_) {
            source_->stop();
            source_.reset();
            if (pcm_)
                pcm_->flush();
        }
        if (sink_) {
            position_ = Position();
            sink_->stop();
            sink_.reset();
        }
        mode_ = Mode::Stopped;
    }

    std::unique_ptr<QTemporaryFile> pcm_;
    std::unique_ptr<QAudioSource> source_;
    std::unique_ptr<QAudioSink> sink_;
    QByteArray playData_;
    QBuffer playBuffer_;
    QAudioFormat format_;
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

#else

namespace zn {

namespace {

// Every command reports that this build has no sound.
class SilentWaveDevice : public WaveDevice {
  public:
    bool Open(const std::string&) override { return true; }
    bool Record() override { return false; }
    bool Pause() override { return true; }
    bool Stop() override { return true; }
    bool Play() override { return false; }
    bool Save(const std::string&) override { return false; }
    void Close() override {}
    Mode CurrentMode() const override { return Mode::Stopped; }
    std::int32_t Length() const override { return 0; }
    std::int32_t Position() const override { return 0; }
    void SetFrom(std::int32_t) override {}
    void SetTo(std::int32_t) override {}
    std::string Error() const override
    {
        return "this build has no sound support (Qt Multimedia and libsndfile)";
    }
};

} // namespace

std::unique_ptr<WaveDevice> MakeSystemWaveDevice()
{
    return std::make_unique<SilentWaveDevice>();
}

bool SoundSupported()
{
    return false;
}

} // namespace zn

#endif
