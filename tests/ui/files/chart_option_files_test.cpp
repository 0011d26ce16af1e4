// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/chart_option_files.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "calc/aspects/aspect_manager.h"
#include "calc/calc_test_env.h"
#include "calc/chart/radix_chart.h"
#include "calc/chartlist/calc_chart_list.h"
#include "core/files/folder_paths.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/file_selection_effects.h"
#include "ui/files/file_manager_model.h"

namespace zn {
namespace {

// Notes what the file manager was opened on and, when told an entry,
// selects it as the window's Select does.
struct SelectingChooser : FileChooserUi {
    // Kind and subkind are copied from the shared selection state during the call, since the
    // request alone doesn't give them to the test. With a name in pick, the choice then goes
    // through SelectFileOfKind, so the tests cover the real route into the settings.
    void ShowFileList(const FileListRequest& request) override
    {
        seen = request;
        kind = FileSelectionState.kind;
        subkind = FileSelectionState.subkind;
        // Must be read while the chooser is open: the aspect type is switched only for that time
        // and is back to the base set when the command returns.
        aspectTypeWhileOpen = TheAspectManager.CurrentType();
        if (pick.empty())
            return;
        FileManagerServices none;
        SelectFileOfKind(kind, subkind, ChoiceOfEntry(request.folder, pick), none);
    }
    std::string pick; // "" cancels
    FileListRequest seen;
    // No test expects -1 as a kind, so a test can set it and see afterwards whether the chooser
    // was opened at all.
    int16_t kind = -1, subkind = -1;
    int aspectTypeWhileOpen = 0;
};

class ChartOptionFiles : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        // Held as an optional so that TearDown can decide when the temporary home goes, instead of
        // leaving it to the fixture's destructor.
        home_.emplace();
        chooser_ = std::make_shared<SelectingChooser>();
        // The fixture keeps its own pointer to the chooser, to set the pick beforehand and look at
        // the request afterwards.
        InstallFileChooserUi(chooser_);
        InstallFileSelectionEffects(std::make_shared<UiFileSelectionEffects>());
    }
    void TearDown() override
    {
        // Both hooks are global and are taken out here, so later tests don't reach this fixture's
        // objects. The home goes last, once the program state has been reset.
        InstallFileChooserUi(nullptr);
        InstallFileSelectionEffects(nullptr);
        test::ResetProgramState();
        home_.reset();
    }
    std::optional<test::TempHome> home_;
    std::shared_ptr<SelectingChooser> chooser_;
};

// Each file command opens the file manager on its kind's current file;
// Select makes the chosen file that setting, Cancel leaves it.
TEST_F(ChartOptionFiles, EachCommandOpensItsKindOnTheCurrentFile)
{
    ProgramSettingsData& s = ProgramSettings;
    struct Case {
        int16_t kind, subkind;
        std::string* setting;
        const char* title;
        const char* pick;
    };
    // Three rows share the kind fkPoints and differ only in subkind, so the subkind alone must
    // lead to the right one of the three settings.
    const Case cases[] = {
        {fkPoints, 0, &s.PointFileName, "Displayed Points", "mine.pts"},
        {fkPoints, 1, &s.AspPntFileName, "Aspected Points", "mine.adp"},
        {fkPoints, 8, &s.WheelTransitFileName, "Displayed Transiting Points", "mine.trp"},
        {fkUserPoints, 0, &s.UDPFileName, "User-Defined Points", "mine.ptu"},
        {fkExtraRingPoints, 0, &s.ExtraFileName, "Extra Ring Points", "mine.pte"},
        {fkFixedStars, 0, &s.StarFileName, "Fixed Stars", "mine.fst"},
        {fkArabicParts, 0, &s.PartsFileName, "Arabic Parts", "mine.arp"},
        {fkAsteroids, 0, &s.AstFileName, "Asteroids", "mine.ast"},
        {fkExtraBodies, 0, &s.ElemFileName, "Extra Bodies", "mine.dat"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        *c.setting = "before";
        // The first round of each case cancels, the second picks a file. Both begin with the same
        // setting, so a change can come only from the pick.
        chooser_->pick.clear();
        ChooseCurrentFile(c.kind, c.subkind);
        EXPECT_EQ(chooser_->kind, c.kind);
        EXPECT_EQ(chooser_->subkind, c.subkind);
        EXPECT_EQ(chooser_->seen.displayName, c.title);
        EXPECT_EQ(chooser_->seen.selectName, "before");
        EXPECT_EQ(chooser_->seen.folder, FolderPaths[fpPointsColors]);
        EXPECT_EQ(*c.setting, "before") << "Cancel keeps the file";
        // From the second case on, the case before it left a full path here, so this also shows
        // that an old choice doesn't survive a cancelled command.
        EXPECT_TRUE(FileManagerChoice.empty());

        chooser_->pick = c.pick;
        ChooseCurrentFile(c.kind, c.subkind);
        // The setting keeps the bare name, without folder or extension, while FileManagerChoice
        // holds the whole path.
        EXPECT_EQ(*c.setting, "mine");
        EXPECT_EQ(FileManagerChoice, FolderPaths[fpPointsColors] + c.pick);
    }
}

TEST_F(ChartOptionFiles, DesignItemsChooseTheDesignOfTheirNumber)
{
    // Design numbers count from 1 and the arrays from 0, so design 2 is WheelFile[1] and design 3
    // is DialFile[2].
    ProgramSettings.WheelFile[1] = "bi1.wh2";
    ProgramSettings.DialFile[2] = FolderPaths[fpWheelsDials] + "tri1.di3";
    chooser_->pick = "bi9.wh2";
    ChooseDesignFile(fkWheelDesign, 2);
    EXPECT_EQ(chooser_->kind, fkWheelDesign);
    EXPECT_EQ(chooser_->subkind, 2);
    EXPECT_EQ(chooser_->seen.selectName, "bi1") << "folder and extension stripped";
    // The design number is also the last character of the extension: wheel design 2 lists *.wh2,
    // dial design 3 lists *.di3.
    EXPECT_EQ(chooser_->seen.pattern, "*.wh2");
    EXPECT_EQ(ProgramSettings.WheelFile[1], "bi9.wh2");

    chooser_->pick = "tri9.di3";
    ChooseDesignFile(fkDialDesign, 3);
    EXPECT_EQ(chooser_->seen.selectName, "tri1");
    EXPECT_EQ(chooser_->seen.pattern, "*.di3");
    // The dial setting holds folder and extension, while the wheel setting above holds the name
    // and extension only. Code reading the two can't treat them alike.
    EXPECT_EQ(ProgramSettings.DialFile[2], FolderPaths[fpWheelsDials] + "tri9.di3");

    // Items beyond the menus open nothing.
    chooser_->kind = -1;
    // 7 lies above the dial items and 0 below the first wheel item. With the kind set to -1
    // before, finding it unchanged proves that the chooser wasn't called.
    ChooseDesignFile(fkDialDesign, 7);
    ChooseDesignFile(fkWheelDesign, 0);
    EXPECT_EQ(chooser_->kind, -1);
}

// The aspect set of a type is chosen while that type is current, and the
// base set is current again afterwards.
TEST_F(ChartOptionFiles, AspectSetTypesChooseTheirOwnFile)
{
    // Default settings give the known names the test starts from: standard, stars and asteroid.
    TheAspectManager.ReadIni(AspectFileSettings{});
    chooser_->pick = "mystars.asp";
    ChooseAspectSetFile(aftStars);
    EXPECT_EQ(chooser_->kind, fkAspectSet);
    EXPECT_EQ(chooser_->subkind, 1);
    EXPECT_EQ(chooser_->seen.displayName, "Fixed Star Aspect Set");
    EXPECT_EQ(chooser_->seen.selectName, "stars");
    EXPECT_EQ(chooser_->aspectTypeWhileOpen, aftStars);
    // Only the star set changes, and its name is kept without the extension.
    EXPECT_EQ(TheAspectManager.StarFile(), "mystars");
    EXPECT_EQ(TheAspectManager.BaseAspectFile(), "standard");
    EXPECT_EQ(TheAspectManager.AspectFile(), "standard") << "the base set is current again";

    // Cancels this time, so the asteroid set must keep the name it was opened on.
    chooser_->pick.clear();
    ChooseAspectSetFile(aftAsteroids);
    EXPECT_EQ(chooser_->seen.selectName, "asteroid");
    EXPECT_EQ(TheAspectManager.AsteroidFile(), "asteroid");
}

// A chart's own point file: another file is the chart's alone, the general
// displayed-points file gives the chart back to the general selection.
TEST_F(ChartOptionFiles, AChartTakesItsOwnPointFileOrTheGeneralOneBack)
{
    ChartRecord r;
    InitChartRecord(r, CalcOptions());
    r.Details.Name = "Own points";
    r.Details.DateTime.year = 1990;
    r.Details.DateTime.month = 6;
    r.Details.DateTime.day = 1;
    r.Details.Zone = MakeZoneRecord(0, "UT");
    r.Details.Latitude = 51.5f;
    r.HouseSystem = 1;
    const int slot = CalcRadixChart(r, "", EventList{}, "", 0, 1, CalcOptions());
    // Slots count from 1, so a smaller result means there is no chart and the lines below would
    // have no slot to work on.
    ASSERT_GE(slot, 1);
    const int id = 7;
    // The command is given the chart's id and not its slot, so it has to find the chart by this
    // value.
    ChartSlot(slot).ChartId = id;
    ProgramSettings.PointFileName = "plan&ch";

    chooser_->pick = "mine.pts";
    ChooseChartPointFile(id);
    // A chart's own file is asked for with its id made negative, here -7, which keeps it apart
    // from the general subkinds of 0 and above.
    EXPECT_EQ(chooser_->subkind, -id);
    EXPECT_EQ(chooser_->seen.selectName, "plan&ch") << "a chart without its own file";
    EXPECT_EQ(ChartSlot(slot).PointFile, "mine");
    EXPECT_EQ(ProgramSettings.PointFileName, "plan&ch");

    chooser_->pick = "plan&ch.pts";
    ChooseChartPointFile(id);
    EXPECT_EQ(chooser_->seen.selectName, "mine");
    // The chart's field is emptied instead of storing the general name, so the chart will follow
    // the general selection if that changes later.
    EXPECT_EQ(ChartSlot(slot).PointFile, "");
    EXPECT_EQ(ProgramSettings.PointFileName, "plan&ch");
}

} // namespace
} // namespace zn
