// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "core/settings/calc_settings.h"
#include "ui/common/control_table.h"

namespace zn {

// The rectification assistant's values and rules, without a window: the
// chart's date, clock time, MC, Ascendant, latitude and longitude, kept
// consistent as any of them is typed or stepped (a new time gives new
// angles; a new MC or Ascendant the clock time on the same date at which
// that angle stands), and Apply, which writes them into a copy of the chart
// and recalculates it. Degrees; longitude west positive; zone hours west
// positive (universal time = clock time + zone).
enum RectifyField : int {
    rfDate = 0,
    rfTime = 1,
    rfMC = 2,
    rfAsc = 3,
    rfLat = 4,
    rfLong = 5,
};
constexpr int kRectifyFields = 6;

// Each field's line: its label, its box (taking the room left over) and its
// up and down steps; and where the line stands. The narrow form shows the
// first four in one column; the wide form the latitude and longitude beside
// them as well.
struct RectifyFieldRow {
    std::array<ControlCell, 4> cells;
    int row = 0;
    int column = 0;
    bool wideOnly = false;
};
constexpr std::array<ControlCell, 4> RectifyFieldCells(const char* label, const char* box,
                                                       const char* up, const char* down)
{
    return {{{.name = "", .kind = ControlKind::Label, .text = label, .minWidth = 36},
             {.name = box, .kind = ControlKind::LineEdit, .minWidth = 130, .stretch = 1},
             {.name = up, .kind = ControlKind::ToolButton, .arrow = ControlArrow::Up},
             {.name = down, .kind = ControlKind::ToolButton, .arrow = ControlArrow::Down}}};
}
inline constexpr std::array<RectifyFieldRow, kRectifyFields> kRectifyFieldRows = {{
    {RectifyFieldCells("Date", "TimMCAsc0", "UpDown1Up0", "UpDown1Down0"), 0, 0},
    {RectifyFieldCells("Time", "TimMCAsc1", "UpDown1Up1", "UpDown1Down1"), 1, 0},
    {RectifyFieldCells("MC", "TimMCAsc2", "UpDown1Up2", "UpDown1Down2"), 2, 0},
    {RectifyFieldCells("Asc", "TimMCAsc3", "UpDown1Up3", "UpDown1Down3"), 3, 0},
    {RectifyFieldCells("Lat", "TimMCAsc4", "UpDown1Up4", "UpDown1Down4"), 0, 1, true},
    {RectifyFieldCells("Long", "TimMCAsc5", "UpDown1Up5", "UpDown1Down5"), 1, 1, true},
}};

// The step lists: their captions and item data (seconds of time, seconds
// of arc).
struct RectifyStep {
    const char* caption;
    int amount;
};
extern const std::array<RectifyStep, 5> kRectifyTimeSteps;
extern const std::array<RectifyStep, 5> kRectifyAngleSteps;
// The wide form's step lists under their labels, in one column.
inline constexpr ControlCell kRectifyStepCells[] = {
    {"", ControlKind::Label, "Time Step Interval", 0, 0},
    {"cmbStepTime", ControlKind::ComboBox, "", 1, 0},
    {"", ControlKind::Label, "Angle Step Interval", 2, 0},
    {"cmbStepAng", ControlKind::ComboBox, "", 3, 0},
};
// The bottom row: the transparency switch at the left, the buttons at the
// right (column 1 takes the room between), none of them taking Enter.
inline constexpr ControlCell kRectifyButtonCells[] = {
    {.name = "chkTransparent", .kind = ControlKind::CheckBox, .text = "Transparent"},
    {.name = "btnOptions",
     .kind = ControlKind::Button,
     .text = "&More >>",
     .column = 2,
     .autoDefault = false},
    {.name = "btnApply",
     .kind = ControlKind::Button,
     .text = "&Apply",
     .column = 3,
     .autoDefault = false},
    {.name = "btnOK",
     .kind = ControlKind::Button,
     .text = "&OK",
     .column = 4,
     .autoDefault = false},
    {.name = "CancelButton",
     .kind = ControlKind::Button,
     .text = "&Cancel",
     .column = 5,
     .autoDefault = false},
};
// The chosen entries 1..5 (0: not yet chosen, becomes 3); kept from one
// opening of the window to the next.
extern std::int16_t RectifyTimeStepIndex;
extern std::int16_t RectifyAngleStepIndex;

class RectifyModel {
  public:
    // Loads the chart of `slot`; it becomes the current chart slot.
    void Load(int slot, const CalcSettings& calc);

    std::string Caption() const;
    // The trimmed text each box shows.
    const std::string& Text(int field) const { return texts_.at(static_cast<std::size_t>(field)); }
    const std::array<std::string, kRectifyFields>& AppliedTexts() const { return applied_; }
    bool Changed() const;
    // Whether the boxes show (trimmed) other texts than those last applied:
    // OK applies them first.
    bool DiffersFromApplied(const std::array<std::string, kRectifyFields>& shown) const
    {
        return shown != applied_;
    }

    // A typed text when its box is left: false (the values kept; the
    // parser has said why) when it cannot be read.
    bool Enter(int field, const std::string& text);
    // The same for a box left or Enter pressed in it: an unchanged text
    // needs no reading (and says no message twice).
    bool Take(int field, const std::string& text)
    {
        return text == Text(field) || Enter(field, text);
    }
    // The up (direction -1) and down (+1) steps of a field by the chosen
    // step; a box whose text cannot be read does nothing.
    void StepField(int field, int direction);

    // Writes the values into the chart: the first Apply of an opening into
    // a new copy (listed), later ones into that copy. `showInChartWindow`
    // puts the chart into the chart window and redraws it (false when the
    // window gives no page). The original chart is left as it was.
    void Apply(const std::function<bool(int slot)>& showInChartWindow);

    int Slot() const { return slot_; }
    int StartChartId() const { return startChartId_; }
    int Day() const { return day_; }
    int Month() const { return month_; }
    int Year() const { return year_; }
    int Hour() const { return hour_; }
    int Minute() const { return minute_; }
    int Second() const { return second_; }
    double MC() const { return mc_; }
    double Ascendant() const { return asc_; }
    double Latitude() const { return latitude_; }
    double Longitude() const { return longitude_; }

  private:
    void ShowDate();
    void ShowTime();
    void ShowAngles();
    void UpdateAnglesFromTime();
    void UpdateTimeFromMC();
    void UpdateTimeFromAscendant();
    double ClockTimeForMC();
    void SetClockHours(double h);
    void StepDate(int direction);
    void StepTime(int direction);
    void StepPlace(int field, int direction);
    void StepAngle(int field, int direction);

    CalcSettings calc_;
    int slot_ = 0;
    int startChartId_ = 0;
    std::string name_;
    int day_ = 1, month_ = 1, year_ = 2000, style_ = 0;
    int hour_ = 0, minute_ = 0, second_ = 0;
    float zone_ = 0;
    double latitude_ = 0, longitude_ = 0;
    double asc_ = 0, mc_ = 0;
    double zodiacOffset_ = 0;
    std::array<std::string, kRectifyFields> texts_;
    std::array<std::string, kRectifyFields> applied_;
};

} // namespace zn
