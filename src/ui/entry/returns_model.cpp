// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/returns_model.h"

#include <algorithm>
#include <cmath>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/records/chart_codes.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "platform/message_service.h"

namespace zn {

// Keeps the state of the advanced return window apart from its widgets and turns it into
// calculated charts. Form_Load runs first and fills the twelve positions; each Form_Activate then
// copies the entry window's options and refills the point list if the coordinate system or the
// number of points has changed. The click and focus handlers work on the public fields, which the
// window copies from and to its controls around them. OKButton_Click fills the shared
// SubsidiaryRequest and runs the calculator over the selected charts, and Form_Unload stores the
// positions.
const char* const kReturnsSection = "Returns";
const char* const kReturnsPositionKey = "UserPos";

namespace {

constexpr int kPositionCount = 12;
// Lies outside the zodiac's degrees, so it can mark a position for which nothing was stored.
constexpr double kMissing = -999;

// Points that never return here: the nodes, the angles from the Ascendant to
// the Equatorial Ascendant, the Part of Fortune, the Black Moon, the co-,
// polar and opposite angles, and Selena.
bool NeverReturns(int point)
{
    return (point >= 20 && point <= 26) || (point >= 36 && point <= 44) || point == 48;
}

// Limits in floating point before converting, so a huge number typed by the user cannot overflow
// the int. 0 becomes 1 and 300 becomes 255.
int ClampByte(double value)
{
    return static_cast<int>(std::clamp(value, 1.0, static_cast<double>(kMaxReturnByte)));
}

} // namespace

ReturnsModel::ReturnsModel(ReturnsHost* host, SubsidiaryCalculator* calculator)
    : host_(host), calculator_(calculator)
{
}

std::string ReturnsModel::PositionText(double value) const
{
    return ZodiacDegMinSecText(value + 0.00001);
}

void ReturnsModel::Form_Load()
{
    RowMap.assign(static_cast<size_t>(PointCount) + 1, 0);
    UserPositions.assign(kPositionCount, kMissing);
    LoadIniValueList(kReturnsSection, kReturnsPositionKey, UserPositions);
    // Whatever length the loaded list has, the rest of the model gets twelve entries.
    UserPositions.resize(kPositionCount, kMissing);
    int j = 0;
    // j advances only when a gap is filled. With nothing stored the positions become 0, 30 and so
    // on up to 330; with two stored, the ten gaps get 0 to 270.
    for (double& position : UserPositions)
        if (position == kMissing)
            position = 30.0 * j++;
    Positions = PositionText(UserPositions[0]);
    OptionNatalPosition_Click();
    // Equals no real coordinate system, so the first activation fills the point list.
    ListCoordinates = -99;
}

void ReturnsModel::Form_Unload()
{
    SaveIniValueList(kReturnsSection, kReturnsPositionKey, UserPositions);
}

void ReturnsModel::Form_Activate(const SubsidEntryModel& entry)
{
    CheckPrecessed = entry.CheckPrecessed;
    CheckConverse = entry.CheckConverse;
    OptionCurrent = entry.OptionCurrent;
    OptionNearest = entry.OptionNearest;
    OptionNext = entry.OptionNext;
    const int coordinates =
        CurrentChartSlot >= 1 ? ChartSlot(CurrentChartSlot).Chart.Coordinates : 1;
    // A refill moves the choice back to the first row, so it is skipped while nothing relevant has
    // changed and the chosen point persists.
    if (coordinates != ListCoordinates || RowMap.size() != static_cast<size_t>(PointCount) + 1)
        RefillPoints(coordinates);
}

void ReturnsModel::RefillPoints(int coordinates)
{
    // The row map follows the points in use, which may have grown since load.
    RowMap.assign(static_cast<size_t>(PointCount) + 1, 0);
    Planet1List.clear();
    const bool helio = coordinates == CoordinatesHeliocentric;
    for (int i = 1; i <= PointCount; ++i) {
        // The Sun first, then point 2, then the Moon.
        const int p = i == ptMoon ? ptSun : i == ptSun ? ptMoon : i;
        // Point 2 is listed only for heliocentric charts, and the Sun and Moon only for the
        // others.
        if ((helio && (p == ptMoon || p == ptSun)) || (!helio && p == 2) || NeverReturns(p))
            continue;
        // The size before push_back is the row this point is about to get, so the map must be
        // written first.
        RowMap[Planet1List.size()] = static_cast<std::int16_t>(p);
        Planet1List.push_back(PointNames[static_cast<size_t>(p)]);
    }
    // With no rows the index is -1, and the click below returns without changing CurrentPoint.
    PlanetIndex = Planet1List.empty() ? -1 : 0;
    ListCoordinates = coordinates;
    Planet1List_Click();
}

void ReturnsModel::Planet1List_Click()
{
    if (PlanetIndex < 0 || PlanetIndex >= static_cast<int>(Planet1List.size()))
        return;
    CurrentPoint = RowMap[static_cast<size_t>(PlanetIndex)];
    FramePosition =
        "Return " + TrimTrailingBlanks(PointLongNames[static_cast<size_t>(CurrentPoint)]) + " To";
    // With the natal option the position text follows the chosen point. A position typed by the
    // user is left alone.
    if (OptionNatalPosition && CurrentChartSlot >= 1)
        Positions = ZodiacDegMinSecText(ChartSlot(CurrentChartSlot).Longitude[CurrentPoint]);
}

void ReturnsModel::Planet1List_DblClick()
{
    // In the typed mode a double click offers the point's own longitude as a starting value.
    // CurrentPoint is 0 until a point has been chosen.
    if (OptionUserPosition && CurrentChartSlot >= 1 && CurrentPoint > 0)
        Positions = ZodiacDegMinSecText(ChartSlot(CurrentChartSlot).Longitude[CurrentPoint]);
}

// Both flags are set together so that exactly one is true. The harmonic applies to this choice
// only, so OptionUserPosition_Click turns its box off.
void ReturnsModel::OptionNatalPosition_Click()
{
    OptionNatalPosition = true;
    OptionUserPosition = false;
    PositionsEnabled = false;
    HarmonicEnabled = true;
    SpecialEnabled = true;
}

void ReturnsModel::OptionUserPosition_Click()
{
    OptionUserPosition = true;
    OptionNatalPosition = false;
    PositionsEnabled = true;
    HarmonicEnabled = false;
    SpecialEnabled = false;
}

void ReturnsModel::Positions_GotFocus()
{
    positionsAtFocus_ = Positions;
}

void ReturnsModel::Positions_LostFocus()
{
    double value = 0;
    VbBool error = 0;
    ParseAngle(Positions, value, error);
    // Text that does not parse stays as typed, so the user can correct it.
    if (error)
        return;
    Positions = ZodiacDegMinSecText(value);
    if (Positions != positionsAtFocus_ && PushRecentNumber(value, UserPositions))
        Positions = PositionText(UserPositions[0]);
    positionsAtFocus_ = Positions;
}

void ReturnsModel::Harmonic_LostFocus()
{
    // Halves round to the even number under the default rounding mode, so 2.5 gives 2 and 3.5
    // gives 4.
    Harmonic = std::to_string(ClampByte(std::nearbyint(NumberFromText(Harmonic))));
}

void ReturnsModel::NumReturns_LostFocus()
{
    NumReturns = std::to_string(ClampByte(std::nearbyint(ValOr(NumReturns, 0))));
}

void ReturnsModel::SpinHarmonic_Click(int step)
{
    // The old value is limited before the step as well as after it: from 400, down gives 254 and
    // up stays at 255.
    const int value = ClampByte(std::nearbyint(NumberFromText(Harmonic)));
    Harmonic = std::to_string(ClampByte(value + (step > 0 ? 1 : -1)));
}

void ReturnsModel::SpinNumRets_Click(int step)
{
    const int value = ClampByte(std::nearbyint(ValOr(NumReturns, 0)));
    NumReturns = std::to_string(ClampByte(value + (step > 0 ? 1 : -1)));
}

void ReturnsModel::OKButton_Click(const SubsidEntryModel& entry)
{
    // Both bytes are limited to 1..255 whatever the boxes hold now.
    Harmonic_LostFocus();
    NumReturns_LostFocus();
    double target = ReturnToBasePosition;
    if (OptionUserPosition) {
        VbBool error = 0;
        ParseAngle(Positions, target, error);
        // Leaves before the busy cursor is set and before the window hides, so the user stays with
        // the text that failed.
        if (error)
            return;
    }
    if (host_)
        host_->SetBusy(true);
    // This is the shared record, not a copy. ChartClass, ChartType and Relocate are not set here
    // and keep the values they already have.
    SubsidiaryRequestRecord& r = SubsidiaryRequest;
    r.ParamA = static_cast<std::uint8_t>(CurrentPoint);
    r.ParamB = 0;
    r.OptionFlags = static_cast<std::uint8_t>((CheckPrecessed ? OptionPrecessionCorrected : 0) |
                                              (CheckConverse ? OptionConverse : 0));
    // The text was rewritten as a number from 1 to 255 above, so stoi cannot throw and the byte
    // cannot overflow.
    r.ParamC = static_cast<std::uint8_t>(std::stoi(Harmonic));
    r.Occurrence = OptionCurrent ? OccurrenceCurrent
                   : OptionNext  ? OccurrenceNext
                                 : OccurrenceNearest;
    r.TargetPosition = target;
    r.NumberOfReturns = static_cast<std::uint8_t>(std::stoi(NumReturns));

    if (calculator_) {
        calculator_->Begin();
        for (size_t row = 0; row < entry.ChartSelected.size(); ++row) {
            if (!entry.ChartSelected[row])
                continue;
            // Rows count from 0 while ChartListIds is read from 1. A chart without a slot is
            // skipped.
            const int slot = ChartSlotOfId(ChartListIds.at(row + 1));
            if (slot < 1)
                continue;
            if (calculator_->TaskRecording())
                calculator_->RecordTaskStep(r, ChartSlot(slot).ChartId,
                                            static_cast<std::int16_t>(ChartIdCounter + 1));
            // Without relocation each return is cast for its own base chart's place. The record is
            // shared by all passes, so this must be copied anew for each chart.
            if (!r.Relocate) {
                const ChartDetails& base = ChartSlot(slot).Chart.Details;
                r.Details.Place = base.Place;
                r.Details.Country = base.Country;
                r.Details.Longitude = base.Longitude;
                r.Details.Latitude = base.Latitude;
                r.Details.Zone = base.Zone;
            }
            std::string refusal;
            if (!calculator_->CheckBase(slot, r.ChartClass, r.ChartType, refusal)) {
                ShowMessage(refusal, msg::Exclamation, "Zenthra");
                // One refusal ends the whole run; returns already calculated stay, and the window
                // still hides below.
                break;
            }
            calculator_->Calc(slot, r);
        }
    }
    if (host_) {
        host_->HideWindow();
        host_->SetBusy(false);
    }
}

void ReturnsModel::CancelButton_Click()
{
    if (host_)
        host_->HideWindow();
}

} // namespace zn
