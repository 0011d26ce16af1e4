// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/clients/wave_device.h"

#include <cstdlib>

#include "data/clients/practice_files.h"
#include "platform/record_io.h"

namespace zn {

// Imitates a sound device with plain fields, where time passes only through Advance. Save writes
// the length as text and Open reads it back, taking 0 when the file cannot be read. A start set in
// from_ serves one Record or Play and is then cleared.
bool FakeWaveDevice::Open(const std::string& path)
{
    openedPath = path;
    ++opens;
    open_ = true;
    mode_ = Mode::Stopped;
    std::string bytes;
    // A saved file holds its length as text.
    length_ = ReadWholeFile(path, bytes) ? std::atoi(bytes.c_str()) : 0;
    position_ = 0;
    return true;
}

bool FakeWaveDevice::Record()
{
    if (failRecord) {
        error_ = "no input device";
        return false;
    }
    recordedFrom = from_;
    position_ = from_;
    from_ = 0;
    mode_ = Mode::Recording;
    return true;
}

// A second Pause resumes the interrupted mode; when stopped it does nothing.
bool FakeWaveDevice::Pause()
{
    if (mode_ == Mode::Paused) {
        mode_ = pausedFrom_;
    } else if (mode_ != Mode::Stopped) {
        pausedFrom_ = mode_;
        mode_ = Mode::Paused;
    }
    return true;
}

bool FakeWaveDevice::Stop()
{
    mode_ = Mode::Stopped;
    return true;
}

bool FakeWaveDevice::Play()
{
    playedFrom = from_;
    playedTo = to_;
    position_ = from_;
    from_ = to_ = 0;
    mode_ = Mode::Playing;
    return true;
}

bool FakeWaveDevice::Save(const std::string& path)
{
    savedPath = path;
    std::string error;
    return WritePrivateFile(path, std::to_string(length_), error);
}

void FakeWaveDevice::Close()
{
    ++closes;
    open_ = false;
    mode_ = Mode::Stopped;
}

// Recording always extends the end. Playing stops there: at 2500 of 3000, advancing 1000 gives
// position 3000 and Stopped.
void FakeWaveDevice::Advance(std::int32_t ms)
{
    if (mode_ == Mode::Recording) {
        length_ += ms;
        position_ = length_;
    } else if (mode_ == Mode::Playing) {
        position_ += ms;
        if (position_ >= length_) {
            position_ = length_;
            mode_ = Mode::Stopped;
        }
    }
}

} // namespace zn
