// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/file_manager_services.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "calc/chart/selected_points.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "reports/text/extra_point_files.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

ExtraPointRecord Midpoint(int first, int second)
{
    ExtraPointRecord r;
    r.kind = 1;
    r.firstNumber = static_cast<std::int16_t>(first);
    r.secondNumber = static_cast<std::int16_t>(second);
    r.fileName = std::string(80, ' ');
    r.name = "Mid " + std::to_string(first) + "/" + std::to_string(second);
    r.name.resize(24, ' ');
    r.shortName = "mid    ";
    r.glyph = "M  ";
    r.glyphFont = std::string(40, ' ');
    return r;
}

// Making a user-defined points file current: the points in use follow the
// file and are all aspected; a listed chart in no slot borrows a temporary
// slot that is given back.
TEST(ProgramFileManagerServices, AUserPointsFileSetsThePointsInUse)
{
    test::ResetProgramState();
    std::optional<test::TempHome> home;
    home.emplace();
    ScopedRecordingMessages messages;
    std::filesystem::create_directories(FolderPaths[fpPointsColors]);
    std::string bytes;
    for (int second : {5, 6, 7})
        bytes += EncodeExtraPointRecord(Midpoint(3, second));
    test::WriteFileBytes(FolderPaths[fpPointsColors] + "mine.ptu", bytes);
    ProgramSettings.UDPFileName = "mine";
    SetExtraPointCount(0);
    ChartListIds = {0, 4242}; // a chart that no slot holds and no file has

    ProgramFileManagerServices services;
    services.RecalculateUserPoints();
    EXPECT_EQ(PointCount, 53);
    for (int point : {51, 52, 53})
        EXPECT_TRUE(AspectedPoints.Selected(point, 1)) << point;
    for (int slot = kFirstTempSlot; slot <= kLastTempSlot; ++slot)
        EXPECT_FALSE(IsTempChartSlotHeld(slot)) << slot;
    home.reset();
    test::ResetProgramState();
}

} // namespace
} // namespace zn
