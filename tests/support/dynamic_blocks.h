// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include "calc/dynamic/dynamic_request.h"

namespace zn::test {

// A dynamic request block with every field set to a value unlike its
// default, for round trips of the block through files and forms.
inline DynamicRequestBlock FilledDynamicBlock()
{
    DynamicRequestBlock b;
    b.StartDate.year = 2024;
    b.StartDate.month = 3;
    b.StartDate.day = 20;
    b.Period = 6;
    b.PeriodCode = PackPeriodCode(dpuMonths, 1);
    b.Place = "London";
    b.Country = "England";
    b.Longitude = 0.1278f;
    b.Latitude = 51.5f;
    b.ZoneOffset = -1;
    b.ZoneAbbreviation = "BST";
    b.PointFiles[0] = "Transits";
    b.PointFiles[7] = "MyExtras";
    b.Switches[1] = -1;
    b.Switches[13] = 3;
    b.Switches[16] = -1;
    b.ProgressionMethod = 1;
    b.DirectionMethod = 6;
    b.Description = "Weekly";
    b.Mode = 5;
    b.GlyphsOn = -1;
    b.ColorsOn = 0;
    b.BoldOn = -1;
    b.SortOrder = 4;
    b.RateAndModulus = 3045;
    return b;
}

} // namespace zn::test
