// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

namespace zn {

// The text boxes of a chart entry window, read by control name:
// "ChartDate", "ChartTime", "TimezoneEntry", "Latitude", "Longitude". The
// window implements it.
class ChartEntryFieldSource {
  public:
    virtual ~ChartEntryFieldSource() = default;
    virtual bool HasControl(const std::string& name) const = 0;
    virtual std::string ControlText(const std::string& name) const = 0;
    virtual void FocusControl(const std::string& name) = 0;
};

// What the chart entry window's boxes hold. error is set by the first box
// that does not read (its parser has shown why, and the focus is in it);
// the boxes after it are not read. A missing box is skipped.
struct ChartEntryFields {
    int day = 0, month = 0, year = 0;
    int hour = 0, minute = 0, second = 0;
    int calendarStyle = 0;
    float zoneHours = 0;
    std::string zoneText;
    double latitude = 0, longitude = 0; // north and west positive
    bool error = false;
};
ChartEntryFields ReadChartEntryFields(ChartEntryFieldSource& window);

} // namespace zn
