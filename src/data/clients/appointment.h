// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "data/clients/kv_date_time.h"

namespace zn {

struct LoadRepairs;

constexpr size_t kAppointmentNotesWidth = 1000;
constexpr size_t kRecordingPathWidth = 150;

// One consulting session with a client. A new appointment has zero numbers,
// empty texts and no date values.
class AppointmentClass {
  public:
    std::int32_t ID = 0;
    std::int32_t ClientID = 0;
    std::int32_t Duration = 0; // seconds
    std::string Notes;
    std::string RecordingPath; // the session's sound recording; empty when none

    const KVDateTime& ADate() const { return date_; }
    const KVDateTime& Created() const { return created_; }
    const KVDateTime& Modified() const { return modified_; }
    // A new value from the text (empty: now). A text that is no date gives
    // false and a value of 2000-01-01 00:00:00.
    bool SetAppointmentTime(std::string_view time);
    bool SetCreatedTime(std::string_view time);
    bool SetModifiedTime(std::string_view time);

    // The client's full name (from the one client list) and the moment
    // without seconds; "<MISSING CLIENT> " and the moment when the client is
    // gone.
    std::string BriefDesc() const;
    // Without seconds rounded to the minute (30 seconds up): "45 mins",
    // "1 hr 30 mins", "2 hrs 0 mins", "1 mins"; with seconds "1:30:15",
    // "0:00:45", "10:00:00".
    std::string DurationString(bool ShowSeconds) const;
    // Reads a typed length: "1 hr 30 mins" 5400, "2 HRS" 7200, "45 mins" and
    // "45" 2700, "1.5" 90, "1:30" 5400, "1:30:15" 5415; number-and-unit pairs
    // in any order ("1hr30min" 5400, "2 hours 15 minutes" 8100, "30 mins 1
    // hr" 5400). "1:30 hrs", "abc" and "" give 0; a part that is no number
    // adds nothing. 32-bit arithmetic: "10 hrs" is 36000.
    void SetDurationFromString(std::string_view DurStr);

    static constexpr int RecordSize() { return 1370; }
    // Writes the appointment as record RecordNumber (from 1) of a file image;
    // a missing date value is written as blanks.
    void WriteToFile(std::string& file, int RecordNumber) const;
    // Reads record RecordNumber; a date text that is not a date takes the
    // moment of loading and is noted in repairs.
    void LoadFromFile(std::string_view file, int RecordNumber, LoadRepairs& repairs);

  private:
    KVDateTime date_, created_, modified_;
};

} // namespace zn
