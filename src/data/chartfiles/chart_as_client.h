// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// The fields of a new client of the client list that a stored chart fills;
// every other field of the client is empty.
struct ChartClientFields {
    std::string Title; // "Mr." for a male chart, "Ms." for a female one, else ""
    std::string Firstname;
    std::string Lastname;
    std::string Notes;        // the chart's source, 30 characters
    std::string Birthday;     // the client list's date text of the chart's date and time
    std::string Birthplace;   // 20 characters
    std::string Birthcountry; // 20 characters
};

// What adding a chart as a client needs of the client list.
class ChartClientList {
  public:
    virtual ~ChartClientList() = default;
    // A full name split into first and last name (surname last).
    virtual void SplitName(const std::string& name, std::string& firstname,
                           std::string& lastname) = 0;
    virtual std::string FormatDateString(int year, int month, int day, int hour, int minute,
                                         int second) = 0;
    // Adds the client; its new id.
    virtual std::int32_t ClientAdd(const ChartClientFields& client) = 0;
};

// Adds the natal chart (class 1) of a chart file record to the client list
// and returns the new client's id; 0, with nothing added, when the file does
// not open, the record cannot be read or the chart is not natal. A chart
// without a name gives a client without first and last name. A chart of
// the oldest file kind takes legacyUserSVP ("UserSVP").
std::int32_t AddChartAsClient(const std::string& path, std::int32_t recordNumber,
                              ChartClientList& clients, float legacyUserSVP = 0);

} // namespace zn
