// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zn {

// The sound device the session recorder drives: one recording file at a
// time, opened, recorded into (a new take is added at the start point),
// played, saved as a WAV file and closed. Positions and lengths are in
// milliseconds. A command that fails gives false and says why in Error().
class WaveDevice {
  public:
    enum class Mode { Stopped, Playing, Recording, Paused };

    virtual ~WaveDevice() = default;
    // Opens the file: a file that does not exist yet is an empty recording.
    virtual bool Open(const std::string& path) = 0;
    virtual bool Record() = 0;
    // Pauses, or resumes what a pause stopped.
    virtual bool Pause() = 0;
    virtual bool Stop() = 0;
    virtual bool Play() = 0;
    // Writes the recording as a WAV file (replacing it whole, readable only
    // by the user).
    virtual bool Save(const std::string& path) = 0;
    virtual void Close() = 0;

    virtual Mode CurrentMode() const = 0;
    virtual std::int32_t Length() const = 0;
    virtual std::int32_t Position() const = 0;
    // Where the next Play or Record starts, and where Play ends.
    virtual void SetFrom(std::int32_t ms) = 0;
    virtual void SetTo(std::int32_t ms) = 0;
    virtual std::string Error() const = 0;
};

// A device without sound (tests): Record grows the length by hand
// (Advance), Save writes a small file.
class FakeWaveDevice : public WaveDevice {
  public:
    bool Open(const std::string& path) override;
    bool Record() override;
    bool Pause() override;
    bool Stop() override;
    bool Play() override;
    bool Save(const std::string& path) override;
    void Close() override;
    Mode CurrentMode() const override { return mode_; }
    std::int32_t Length() const override { return length_; }
    std::int32_t Position() const override { return position_; }
    void SetFrom(std::int32_t ms) override { from_ = ms; }
    void SetTo(std::int32_t ms) override { to_ = ms; }
    std::string Error() const override { return error_; }

    // The device's progress: recording grows the length, playing moves the
    // position (to the end stops it).
    void Advance(std::int32_t ms);

    std::string openedPath, savedPath;
    std::int32_t from_ = 0, to_ = 0;
    // Where the last Record and Play started (and Play ended).
    std::int32_t recordedFrom = 0, playedFrom = 0, playedTo = 0;
    int opens = 0, closes = 0;
    bool failRecord = false;
    std::string error_;

  private:
    Mode mode_ = Mode::Stopped;
    Mode pausedFrom_ = Mode::Stopped;
    std::int32_t length_ = 0, position_ = 0;
    bool open_ = false;
};

} // namespace zn
