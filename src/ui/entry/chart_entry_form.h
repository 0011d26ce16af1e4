// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// The fields of a chart entry form, by which the transfer routines reach any
// window that enters a chart: the chart entry dialog has them all, the life
// events editor the eight detail fields (ChartName .. Latitude), the derived
// chart dialog ("SubsidEntry") the detail fields without the name.
enum class ChartEntryField {
    ChartName,     // text
    ChartDate,     // text
    ChartTime,     // text
    Placename,     // text
    Country,       // text
    TimezoneEntry, // text: abbreviation, blank, offset
    Longitude,     // text
    Latitude,      // text
    ChartType,     // list of chart types, item data class x 1000 + type
    EventType,     // list: index = event type
    Rating,        // text
    Source,        // text
    House,         // list: index = house system - 1
    ZodiacList,    // list: index = zodiac - 1
    Coords,        // list: index = coordinate system - 1
    Comment,       // text
};

// The coordinates: shown and read with the desktop's decimal mark where they
// are typed as plain decimals.
inline bool IsCoordinateField(ChartEntryField field)
{
    return field == ChartEntryField::Latitude || field == ChartEntryField::Longitude;
}

// A window that enters a chart, implemented by each entry window and by a
// stand-in in the tests.
class ChartEntryForm {
  public:
    virtual ~ChartEntryForm() = default;
    // The window's name ("ChartEntry", "EventEntry", "SubsidEntry").
    virtual std::string FormName() const = 0;
    virtual bool HasField(ChartEntryField field) const = 0;
    // Text fields.
    virtual std::string Text(ChartEntryField field) const = 0;
    virtual void SetText(ChartEntryField field, const std::string& text) = 0;
    // List fields: the selected index, -1 when none.
    virtual int ListIndex(ChartEntryField field) const = 0;
    virtual void SetListIndex(ChartEntryField field, int index) = 0;
    // The item data of the chart type list, in list order.
    virtual std::vector<int> ChartTypeItems() const = 0;
    // Puts the focus in a field whose text did not read.
    virtual void FocusField(ChartEntryField field) = 0;
};

} // namespace zn
