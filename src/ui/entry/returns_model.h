// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "ui/entry/subsid_entry_model.h"

namespace zn {

// The advanced return window ("Advanced Return Selections"): which point
// returns, to its base position (with a harmonic) or to a typed zodiac
// position, which return or returns and how many, converse and precession.
// OK fills SubsidiaryRequest and calculates the returns of every base chart
// selected in the derived-chart window.

// Settings section and key prefix of the twelve remembered positions.
extern const char* const kReturnsSection;
extern const char* const kReturnsPositionKey;

// Harmonic and number of returns are carried in bytes: 1..255.
constexpr int kMaxReturnByte = 255;

class ReturnsHost {
  public:
    virtual ~ReturnsHost() = default;
    virtual void HideWindow() = 0;
    virtual void SetBusy(bool busy) = 0;
};

class ReturnsModel {
  public:
    ReturnsModel(ReturnsHost* host, SubsidiaryCalculator* calculator);
    void SetCalculator(SubsidiaryCalculator* calculator) { calculator_ = calculator; }

    // The points that can return: row text and point number.
    std::vector<std::string> Planet1List;
    std::vector<int> RowMap; // the point of each row
    int PlanetIndex = -1;
    int CurrentPoint = 0;
    // The coordinate system the list was filled for; -99 before the first.
    int ListCoordinates = -99;

    std::vector<double> UserPositions; // twelve, zodiac degrees
    std::string Positions;             // the combo box's text
    bool PositionsEnabled = false;
    bool OptionNatalPosition = true, OptionUserPosition = false;
    std::string Harmonic = "1", NumReturns = "1";
    bool HarmonicEnabled = true;
    bool OptionCurrent = false, OptionNearest = true, OptionNext = false;
    bool CheckPrecessed = false, CheckConverse = false;
    bool SpecialEnabled = true;
    std::string FramePosition = "Return To";

    void Form_Load();
    // Every activation: the derived-chart window's options are copied in and
    // the point list follows the current chart's coordinate system.
    void Form_Activate(const SubsidEntryModel& entry);
    void Form_Unload();

    void Planet1List_Click();
    void Planet1List_DblClick();
    void OptionNatalPosition_Click();
    void OptionUserPosition_Click();
    void Positions_GotFocus();
    void Positions_LostFocus();
    void Harmonic_LostFocus();
    void NumReturns_LostFocus();
    void SpinHarmonic_Click(int step);
    void SpinNumRets_Click(int step);
    // OK: the request, then the returns of the entry window's selected rows.
    void OKButton_Click(const SubsidEntryModel& entry);
    void CancelButton_Click();

  private:
    void RefillPoints(int coordinates);
    std::string PositionText(double value) const;

    ReturnsHost* host_;
    SubsidiaryCalculator* calculator_;
    std::string positionsAtFocus_;
};

} // namespace zn
