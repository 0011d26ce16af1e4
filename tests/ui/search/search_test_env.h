// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>

#include <gtest/gtest.h>

#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/chart_shapes.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/rulers.h"
#include "core/tables/vocabulary.h"
#include "data/places/place_lists.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn::test {

// A fresh program for the search windows: private folders, the name tables
// the criteria texts read, the built-in rulerships, three aspect patterns (the
// second switched off), a default place (London, England), messages
// recorded, the clock at 2024-05-01 12:00.
class SearchWindowTest : public ::testing::Test {
  protected:
    // The order matters: program state is reset first, then the temporary home is made, and only
    // then are folders created and tables filled.
    void SetUp() override
    {
        ResetProgramState();
        home.emplace();
        for (int folder : {fpCharts, fpSettings, fpAspects, fpAppDataLocal, fpAppDataRoaming})
            MakeFolderPath(FolderPaths[folder]);
        InitVocabulary();
        InitBuiltinTables();
        UseBuiltinRulerships();
        InitModifierNames();
        InitChartShapeNames();
        // A fixed clock keeps texts containing the current date the same on every run.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 5, 1, 12, 0, 0}));
        ProgramSettings.Ayanamsa = 1;
        DefaultPlace.placeName = "London";
        DefaultPlace.country = "England";
        DefaultPlace.latitude = 51.5f;
        DefaultPlace.longitude = 0.1167f;
        DefaultPlace.zone = MakeZoneRecord(0, "GMT");
        // Entry 0 is a filler, since patterns are numbered from 1.
        AspectPatterns.assign(1, AspectPatternDef{});
        for (auto [name, id, enabled] :
             {std::tuple{"Grand Trine", 1, true}, std::tuple{"T-Square", 2, false},
              std::tuple{"Yod", 3, true}}) {
            AspectPatternDef def;
            def.Name = name;
            def.ID = id;
            def.Enabled = enabled;
            AspectPatterns.push_back(def);
        }
        // Leaves out entry 0: four entries give a count of 3, including the pattern that is
        // switched off.
        AspectPatternCount = static_cast<std::int32_t>(AspectPatterns.size()) - 1;
        // Done last, so that a test sees only messages from its own actions.
        messages->Clear();
    }
    // The real clock comes back for later tests, and the state is reset while the temporary
    // folders still exist.
    void TearDown() override
    {
        InstallClock(std::make_shared<SystemClock>());
        ResetProgramState();
        home.reset();
    }

    // Optional so that SetUp can choose when the folders are made and TearDown when they go.
    std::optional<TempHome> home;
    ScopedRecordingMessages messages;
};

} // namespace zn::test
