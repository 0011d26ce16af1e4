// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "core/records/date_time_record.h"
#include "ui/places/place_fields_model.h"

#include <array>
#include <string>

namespace zn {

// What the location dialog reads and writes of one wheel of the animation
// window.
struct AnimationWheel {
    bool inUse = false;
    DateTimeRecord when;
    std::string place, country; // 20 characters each
    ZoneRecord zone;
    double latitude = 0, longitude = 0; // degrees, north and west positive
    bool zoneChanged = false;
    double previousZoneHours = 0;
};

// The animation window's five wheels, as the location dialog reaches them.
class AnimationWheels {
  public:
    virtual ~AnimationWheels() = default;
    // The count of leading wheels in use, 1 to 5.
    virtual int WheelsInUse() const = 0;
    // Wheel 1 to 5.
    virtual AnimationWheel& Wheel(int number) = 0;
    virtual bool AnimationVisible() const = 0;
};

// A stand-in holding five wheels (tests, and until the animation window
// provides its own).
class RecordingAnimationWheels : public AnimationWheels {
  public:
    int WheelsInUse() const override { return inUse; }
    AnimationWheel& Wheel(int number) override
    {
        return wheels.at(static_cast<size_t>(number - 1));
    }
    bool AnimationVisible() const override { return visible; }
    std::array<AnimationWheel, 5> wheels;
    int inUse = 1;
    bool visible = true;
};

// True after Apply, false after OK and Cancel: the animation window shows the
// dialog again while it is true.
extern bool LocationApplyAgain;

// The rules of the location dialog ("Change Location") of the animation
// window. The place-changed mark starts clear: the place the dialog fills in
// itself is never looked up.
class LocationModel : public PlaceChangeMark {
  public:
    explicit LocationModel(AnimationWheels& wheels);

    // Load: "&Natal" chosen.
    void Load();
    // Each showing: the wheels in use enabled, wheel 1 chosen with one wheel
    // in use, else wheel 2.
    void Activate();
    bool WheelEnabled(int number) const;
    int ChosenWheel() const { return chosen_; }
    void ChooseWheel(int number);

    // "&Natal" and "&Relocated" (value v); which caption is bold.
    void Natal(bool v);
    void Reloc(bool v);
    bool NatalBold() const { return natalBold_; }

    std::string Placename, Country, TimezoneEntry, Latitude, Longitude, ChartDate, ChartTime;

    // "&Apply" (again true) and "&OK": the chosen wheel takes the fields;
    // a zone or coordinate that does not read keeps the wheel's own.
    void Apply(bool again);
    // "&Cancel", Escape and the close box.
    void Cancel();

  private:
    void FillFrom(const std::string& place, const std::string& country, const ZoneRecord& zone,
                  double latitude, double longitude);
    AnimationWheels& wheels_;
    int chosen_ = 1;
    bool natalBold_ = true;
};

} // namespace zn
