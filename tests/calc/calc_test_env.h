// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "calc/chart/ephemeris_path.h"
#include "calc/chart/house_systems.h"
#include "calc/chart/point_lists.h"
#include "calc/chart/point_positions.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/ephemeris/swiss_eph.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "support/program_state.h"

namespace zn::test {

// The Debian ephemeris files (swe-basic-data 1800-2400), or SE_EPHE_PATH.
inline std::string EphemerisFolder()
{
    const char* env = std::getenv("SE_EPHE_PATH");
    return env && *env ? env : "/usr/share/libswe/ephe";
}

// Fresh program state (ResetProgramState), messages recorded. The
// test run of SetSwissEphPath (and its warning about the asteroid files the
// Debian data lacks) happens here, so each test starts with it done.
class CalcTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        SetSwissEphPath(EphemerisFolder(), CalcOptions());
        messages->Clear();
    }

    ScopedRecordingMessages messages;
};

} // namespace zn::test
