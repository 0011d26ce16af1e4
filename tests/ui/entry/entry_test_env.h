// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/chart/ephemeris_path.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/calc_settings.h"
#include "core/settings/program_settings.h"
#include "core/tables/builtin_tables.h"
#include "core/tables/vocabulary.h"
#include "core/text/regional_settings.h"
#include "core/time/zone_text.h"
#include "data/places/atlas_file.h"
#include "data/places/file_atlas_library.h"
#include "data/places/personal_atlas.h"
#include "data/places/place_lists.h"
#include "data/places/place_lookup.h"
#include "data/places/scripted_atlas_library.h"
#include "platform/clock.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/entry/chart_entry_model.h"
#include "ui/places/acs_data_model.h"

namespace zn::test {

// Records what the chart entry model asks of its window.
class RecordingEntryHost : public ChartEntryHost {
  public:
    bool WindowVisible() const override { return visible; }
    void HideWindow() override
    {
        // WindowVisible reads the same flag, so after one HideWindow the model sees its window as
        // gone until a test sets the flag again.
        visible = false;
        ++hides;
    }
    void FocusField(ChartEntryField field) override { focused.push_back(field); }
    void ShowLookupSuccess() override { ++successes; }
    void SetBusy(bool busy) override { busyNow = busy; }
    bool EditLifeEvents(EventList& events, const std::string&) override
    {
        // With no list prepared the editor answers false and leaves the caller's events untouched.
        // A prepared list is copied, not moved, so the same answer can be given more than once.
        if (!editedEvents)
            return false;
        events = *editedEvents;
        return true;
    }
    void HideChartDatabase() override { ++databaseHides; }
    void ShowNextForm() override { ++nextForms; }

    bool visible = true;
    int hides = 0, successes = 0, databaseHides = 0, nextForms = 0;
    bool busyNow = false;
    // Keeps every focus request in order, so a test can check the sequence as well as the last
    // field.
    std::vector<ChartEntryField> focused;
    std::unique_ptr<EventList> editedEvents;
};

// A fresh program for the entry window: private folders, the name tables,
// the ephemeris, a default place (London), an atlas stand-in holding Paris
// and London, messages recorded, the clock at 2024-05-01 12:00.
class EntryTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        // Comes first so that the folders, settings and default place below are written over a
        // reset state and are not wiped by it.
        ResetProgramState();
        home.emplace();
        for (int folder : {fpCharts, fpPlaces, fpAppDataLocal, fpAppDataRoaming})
            MakeFolderPath(FolderPaths[folder]);
        // Set apart from the loop above because this folder is found, not made: it has to hold the
        // ephemeris. SetSwissEphPath reads the entry a few lines down, so the order matters.
        FolderPaths[fpSwissEph] = EphemerisFolderForTests();
        MainSettingsFile = MakeTempFolder("settings") + "Zenthra9.ini";
        InitVocabulary();
        InitBuiltinTables();
        SetSwissEphPath(FolderPaths[fpSwissEph], CalcOptions());
        // With a fixed clock, whatever the model takes as "now" is the same moment on each run,
        // which is why tests can expect the year 2024.
        InstallClock(std::make_shared<FixedClock>(LocalTime{2024, 5, 1, 12, 0, 0}));
        ProgramSettings.ACSAtlas = true;
        ProgramSettings.Ayanamsa = 1;
        ProgramSettings.Coords = 1;
        ProgramSettings.DefaultZoneHours = 0;
        ProgramSettings.DefaultZoneAbbrev = "GMT";
        DefaultPlace.placeName = "London";
        DefaultPlace.country = "United Kingdom";
        DefaultPlace.latitude = 51.5f;
        // Longitudes count west as positive here too, so 0.1167 is about 7 minutes of arc west of
        // Greenwich.
        DefaultPlace.longitude = 0.1167f;
        DefaultPlace.zone = MakeZoneRecord(0, "GMT");

        using C = ScriptedAtlasLibrary;
        atlas = std::make_shared<ScriptedAtlasLibrary>();
        ScriptedAtlasLibrary::Country france{"France", {}, {}};
        // Paris 48 deg 51 min 24 s N, 2 deg 21 min 8 s E (west positive).
        france.Cities = {C::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                         C::MakeCity("Paris", 48.856667, -2.352222, 31, 31)};
        ScriptedAtlasLibrary::Country uk{"United Kingdom", {}, {}};
        uk.Cities = {C::MakeCity("", 0, 0, NoAtlasCode, NoAtlasCode),
                     C::MakeCity("London", 51.508333, 0.125, 44, 44)};
        // The blank entries at the front, here and in each city list, put the real ones at index 1
        // and up: France is 1, the United Kingdom 2, and Paris is city 1 of France.
        atlas->Countries = {{"", {}, {}}, france, uk};
        // Central European Time: one hour east of Greenwich.
        atlas->TimeChange = {0, -900, 0, 0, "CET"};
        InstallAtlasLibrary(atlas);
        InstallAtlasPlaceLookup(std::make_shared<AtlasDialogPlaceLookup>());
        // Done last, so that a message raised during the set-up cannot count among those a test
        // expects.
        messages->Clear();
    }
    void TearDown() override
    {
        // The lookup, the atlas and the clock are installed for the whole process and would
        // otherwise reach the next test. The private home goes last, after everything that may
        // still refer to its folders.
        InstallAtlasPlaceLookup(nullptr);
        InstallAtlasLibrary(nullptr);
        InstallClock(std::make_shared<SystemClock>());
        ResetProgramState();
        home.reset();
    }

    static std::string EphemerisFolderForTests()
    {
        std::string folder = EphemerisFolder();
        // File names are appended straight to folder paths, so the separator has to be there. The
        // folder must not be empty, as back() reads its last character.
        if (folder.back() != '/')
            folder += '/';
        return folder;
    }

    // Dates day first, the 12-hour clock.
    ScopedRegionalSettings regional{false, false};
    // The object installed as the library is this same one, so a test can change its countries or
    // time change after SetUp.
    std::shared_ptr<ScriptedAtlasLibrary> atlas;
    ScopedRecordingMessages messages;
    // Optional so that the home is created inside SetUp, after the reset, and ended at a chosen
    // step of TearDown.
    std::optional<TempHome> home;
};

} // namespace zn::test
