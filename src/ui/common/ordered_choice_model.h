// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace zn {

// One row of an ordered choice: a name the user reads, the id it stands for,
// whether it is chosen (ticked), whether it keeps its place, and a number
// that travels with the row when it moves (a column's width).
struct OrderedChoice {
    std::string Name;
    int Id = 0;
    bool Shown = false;
    bool Fixed = false;
    int Width = 0;
};

// A list the user ticks and puts in order ("Choose Columns"), without the
// window. A fixed row cannot move, and nothing moves past it. What OK does
// with the rows belongs to the list that was chosen for.
class OrderedChoiceModel {
  public:
    virtual ~OrderedChoiceModel() = default;

    std::vector<OrderedChoice> Rows;
    int Current = -1;
    bool UpEnabled = false, DownEnabled = false, ShowEnabled = false, HideEnabled = false;

    void lstColumns_Click(int row);
    void btnUp_Click();
    void btnDown_Click();
    void btnShow_Click();
    void btnHide_Click();
    // Takes the rows; clears DialogCancelled.
    virtual void btnOK_Click() = 0;
    // Any close: DialogCancelled set (OK clears it afterwards).
    void Form_Unload();

  private:
    void Move(int to);
};

} // namespace zn
