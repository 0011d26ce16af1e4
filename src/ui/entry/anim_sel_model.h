// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/records/chart_record.h"
#include "ui/common/animated_charts.h"

namespace zn {

// The wheels of the animation window and the rules of "AnimSel", the window
// in which the user gives every wheel a base chart and a dynamic method.

// The number of chart placements of the page being chosen for.
extern std::int16_t SelectionWheelCount;

struct AnimMethodRow {
    const char* text;
    int code;
};
// The method list: "Transits (Default Location)" -1, "Fixed Base Chart" 0,
// then the dynamic methods with their codes.
const std::vector<AnimMethodRow>& AnimMethodRows();

class AnimSelModel {
  public:
    // The opener's preparation: caption, one row per chart placement
    // (description + tab), OK off. More placements than wheels are refused
    // with a message (false).
    bool Prepare(const std::string& caption, const std::vector<std::string>& placements);
    // Load: the records are copied from AnimatedCharts when the animation
    // window is open.
    void Form_Load(bool animationOpen);
    // The load of a selection for the animation window (open): each of the
    // placements' wheels in use, or every one when the selection starts from
    // the chart list, shows its row; the last placement is selected.
    void LoadForAnimation(int placements, bool fromCharts);
    void Form_Activate();

    // The row text of wheel 1..5 from its record.
    std::string WheelListText(int wheel) const;
    bool AllSelected() const;

    void ChartList_Click(int row);
    void lstDynTypes_Click(int row);
    void chkConverse_Click(bool on);
    void chkPrecessed_Click(bool on);
    void mnuMult_Click(int index);
    void WheelList_Click(int row);
    void ClearButton_Click();
    // True when the window closes (the records are then in AnimatedCharts).
    bool OKButton_Click();
    void CancelButton_Click();
    // Esc acts as Quit.
    void Form_KeyPress(int key);

    std::string Caption;
    // The title bar: the caption the opener gave, else "Chart Selection".
    std::string WindowCaption() const;
    std::vector<std::string> WheelList;
    int WheelIndex = -1;
    int ChartIndex = -1; // the base chart row (main list order), -1 none
    int MethodIndex = 0;
    bool Converse = false, Precessed = false;
    bool CheckBoxesEnabled = false;
    int MultiplierCode = 0;
    // The multiplier button's caption: "x" and the rate ("x1", "x-0.5").
    std::string MultiplierCaption() const;
    bool MultiplierVisible = false;
    bool OKEnabled = false;
    bool Visible = false;
    std::vector<std::string> Summary;
    // The summary as the details box shows it, its lines one under another.
    std::string SummaryText() const;
    // The base chart row selected when the window opened.
    int saveChart = -1;
    // Set by the transit case to the base chart row: the animation window
    // takes its date and time from wheel 2's chart.
    int UpdateDTBoxes = -1;

    std::array<AnimWheelRecord, kAnimWheels + 1> Wheels{};

  private:
    void StoreWheelSelection();
    int SelectedChartId() const;
    bool ready_ = false;
};

} // namespace zn
