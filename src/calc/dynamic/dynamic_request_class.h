// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "calc/dynamic/dynamic_report_class.h"
#include "calc/dynamic/dynamic_request.h"
#include "core/records/kv_place_class.h"

namespace zn {

struct DynamicSettings;

// Request types of the three program-wide blocks.
enum DynamicRequestType : int { drtReport = 0, drtEphemeris = 1, drtCalendar = 2 };

// Reads the block of its request type in the dynamic settings it is given:
// two objects of one type over the same settings see the same block. For
// another type, or without settings, numbers are 0 and texts empty; DRC is
// null for another type.
class DynamicRequestClass {
  public:
    DynamicRequestClass() = default;
    DynamicRequestClass(const DynamicSettings& settings, int type)
        : settings_(&settings), type_(type)
    {
    }

    int DynamicRequestType() const { return type_; }
    void SetDynamicRequestType(int type) { type_ = type; }

    DynamicReportClass* DRC() const;
    std::int16_t StartYear() const;
    std::uint8_t StartMonth() const;
    std::int16_t StartDay() const;
    std::int16_t Period() const;
    std::uint8_t OptDMY() const;
    std::uint8_t DMY() const;
    bool UseNatal() const;
    float TimeZone() const;
    std::string TimeZoneMnemonic() const;
    bool AutoDST() const;
    float ModAng() const;
    KVPlaceClass GetPlace() const;
    std::string SettingsDesc() const;

  private:
    const DynamicRequestBlock* Block() const;
    const DynamicSettings* settings_ = nullptr;
    int type_ = 0;
};

} // namespace zn
