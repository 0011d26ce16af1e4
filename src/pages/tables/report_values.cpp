// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/report_values.h"

#include "platform/program_state.h"

namespace zn {

namespace {

// Keeps the last modulus and orb left by drawn objects in one static record, built on first use.
// Each Leave call overwrites its own field; taking copies the record out before emptying it.
ReportValuesLeft& Left()
{
    static ReportValuesLeft left;
    return left;
}

void ResetReportValuesLeft()
{
    Left() = {};
}

} // namespace

ZN_PROGRAM_STATE_RESET(kResetPages + 40, ReportValuesLeft, ResetReportValuesLeft);

void LeaveReportModulus(float modulus)
{
    Left().modulus = modulus;
}

void LeaveReportOrb(double orb)
{
    Left().orb = orb;
}

ReportValuesLeft TakeReportValuesLeft()
{
    ReportValuesLeft taken = Left();
    Left() = {};
    return taken;
}

} // namespace zn
