// SPDX-License-Identifier: AGPL-3.0-or-later
// The sound device of a build without Qt Multimedia or libsndfile.
#include "ui/clients/qt_wave_device.h"

#ifndef ZN_HAVE_MULTIMEDIA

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
