// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "calc/chartlist/calc_chart_list.h"
#include "calc/chartlist/chart_list_management.h"
#include "core/files/folder_paths.h"
#include "core/settings/program_settings.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/chart_listing.h"
#include "platform/message_service.h"
#include "support/bytes.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/database/chart_saving.h"

namespace zn::test {

// Delta T 0 and empty positions for the other chart-wheel program's records.
class NoOstrelPositions : public OstrelCalculation {
  public:
    double DeltaT(double) override { return 0.0; }
    bool CalcChart(const ChartRecord&, CalcChartImage&) override { return true; }
};

// A private user tree with its Charts folder, an empty calculated chart list
// and a stand-in for the positions that the other chart-wheel program's
// files store.
class ChartDbFixture : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        home.emplace();
        MakeFolderPath(FolderPaths[fpCharts]);
        MakeFolderPath(FolderPaths[fpAppDataLocal]);
        MakeFolderPath(FolderPaths[fpAppDataRoaming]);
        charts = FolderPaths[fpCharts];
    }
    void TearDown() override
    {
        ResetProgramState();
        home.reset();
    }

    NoOstrelPositions ostrelPositions;

    // A natal chart of a person, class and type as given.
    static ChartRecord Person(const std::string& name, int chartClass = 1, int chartType = 1)
    {
        ChartRecord c;
        c.ChartClass = static_cast<std::uint8_t>(chartClass);
        c.ChartType = static_cast<std::uint8_t>(chartType);
        c.Details.Name = name;
        c.Details.Place = "Oslo";
        c.Details.Country = "Norway";
        c.Details.Latitude = 59.9139f;
        c.Details.Longitude = -10.7522f;
        c.Details.DateTime.year = 1971;
        c.Details.DateTime.month = 2;
        c.Details.DateTime.day = 3;
        c.Details.DateTime.hour = 4;
        c.Details.DateTime.minute = 5;
        c.Details.Zone = MakeZoneRecord(-1.0f, "CET");
        return c;
    }

    // A new empty chart file of the kind.
    std::string NewFile(const std::string& name, int kind)
    {
        const std::string path = charts + name;
        if (kind == ChartFileV12) {
            // The oldest kind has no header: one 115-byte record, a name first.
            WriteFileBytes(path, Bytes(115).Text("Old Chart", 9).At(30).U8(1).At(32).U8(1));
            return path;
        }
        int status = -1;
        CreateChartFile(path, kind, "Test file", status);
        EXPECT_EQ(status, 0) << path;
        return path;
    }

    // Puts a chart into slot n, as calculated.
    static int PutChart(int n, const ChartRecord& chart, int chartId)
    {
        CalcChartSlot& slot = ChartSlot(n);
        slot.Chart = chart;
        slot.ChartId = static_cast<std::int16_t>(chartId);
        slot.Saved = 0;
        return n;
    }

    static void MakeCurrentChartFile(const std::string& name, const std::string& extension)
    {
        ProgramSettings.ChartFileName = name;
        ProgramSettings.ChartFileExt = extension;
    }

    std::optional<TempHome> home;
    ScopedRecordingMessages messages;
    std::string charts;
};

} // namespace zn::test
