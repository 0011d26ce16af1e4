// SPDX-License-Identifier: AGPL-3.0-or-later
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_setups.h"
#include "core/basic/file_open.h"
#include "core/files/folder_paths.h"
#include "core/values/angle_text.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/temp_home.h"
#include "ui/entry/dynamic_entry_fields.h"

namespace zn {
namespace {

using test::Bytes;
using test::F32At;
using test::I16At;

// Tests the setup file functions directly, with a map-backed form in place of the window and a
// temporary home for the files. SetUp fills the form and settings with values that the tests later
// look up byte by byte in the saved record, so changing one here means changing the expected bytes
// too.
class DynamicSetupFileTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        // The home is an optional so that it can be created after the base fixture has run and
        // dropped in TearDown. The settings folder must then be made inside it before anything is
        // saved.
        home.emplace();
        std::filesystem::create_directories(FolderPaths[fpSettings]);
        form.fields.texts = {{"ChartDate", "20 March 2024"}, {"Period", "12"}, {"ModAng", "45"}};
        form.fields.options = {{"OptionMonth", true}, {"OptionReloc", true}};
        form.fields.itemData = {{"cmbProgs", 2}, {"cmbDirns", 6}, {"btnMultiplier", 3}};
        form.fields.checks = {{"CheckDyn1", 1}, {"CheckDyn13", 1}, {"CheckDyn17", 1}};
        // The year and month here differ from those of ChartDate on purpose. After a save and a
        // read it becomes visible which parts come from the date text and which from the stored
        // rule.
        form.dateRule = {1, 1999, 1, 1, 9, 8, 7, 0, 0, 0};
        // The spaces around the name show that saving trims it: the record holds "natal" from the
        // first byte of the field.
        settings.DynamicPointFiles[0] = " natal ";
    }
    void TearDown() override { home.reset(); }

    std::string Path(int kind = dskReport) const { return DynamicSetupPath(kind); }
    std::string FileBytes(int kind = dskReport) const
    {
        std::string bytes;
        ReadWholeFile(Path(kind), bytes);
        return bytes;
    }
    // Record 0 means append and any other number means overwrite that record. The return value is
    // the number of the record written.
    std::int16_t Save(const std::string& name, std::int16_t record = 0, int kind = dskReport)
    {
        std::int16_t failed = 0;
        const std::int16_t written = SaveDynamicSetup(form, settings, name, record, kind, failed);
        EXPECT_EQ(failed, 0) << name;
        return written;
    }
    std::vector<std::string> Names(int kind = dskReport)
    {
        std::int16_t failed = 0;
        std::vector<std::string> names;
        for (const DynamicSetupListEntry& e : ListDynamicSetups(kind, failed)) {
            // The listing follows the file, so record numbers must run 1, 2, 3 without gaps.
            EXPECT_EQ(e.record, static_cast<std::int16_t>(names.size() + 1));
            names.push_back(e.name);
        }
        EXPECT_EQ(failed, 0);
        return names;
    }
    std::vector<std::string> SettingsFolderFiles() const
    {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(FolderPaths[fpSettings]))
            files.push_back(entry.path().filename().string());
        // A directory iterator gives no fixed order, so the names are sorted before two listings
        // are compared.
        std::sort(files.begin(), files.end());
        return files;
    }

    std::optional<test::TempHome> home;
    MapDynamicSetupForm form;
    DynamicSettings settings;
};

TEST_F(DynamicSetupFileTest, SaveAppendsAndOverwritesWholeRecords)
{
    EXPECT_TRUE(Names().empty()); // a missing file is created empty
    EXPECT_TRUE(std::filesystem::exists(Path()));
    EXPECT_EQ(Save("one"), 1);
    EXPECT_EQ(Save(" two "), 2);
    EXPECT_EQ(Save("three"), 3);
    EXPECT_EQ(Save("four"), 4);
    EXPECT_EQ(Names(), (std::vector<std::string>{"one", "two", "three", "four"}));

    const std::string bytes = FileBytes();
    ASSERT_EQ(bytes.size(), 4u * 870);
    // The fourth record starts at 3 * 870 = 2610; the offsets below count from there.
    const std::string r4 = bytes.substr(std::size_t{3} * 870);
    EXPECT_EQ(I16At(r4, 0), 2);
    EXPECT_EQ(r4.substr(2, 40), "four" + std::string(36, ' '));
    EXPECT_EQ(r4.substr(42, 14), "20 March 2024 ");
    EXPECT_EQ(I16At(r4, 56), 12);
    EXPECT_EQ(I16At(r4, 58), 2);  // months
    EXPECT_EQ(I16At(r4, 60), -1); // relocated
    EXPECT_EQ(I16At(r4, 62), 1);  // switch 1 as its box
    // Entry 13 lies at 62 + 12 * 2 = 86 and holds 3 because boxes 13 and 17 are both ticked.
    EXPECT_EQ(I16At(r4, 62 + 12 * 2), 3);
    // Multiplier code 3 times 1000 plus 360. A report is stored with modulus 360, even though the
    // form's ModAng field says 45.
    EXPECT_EQ(F32At(r4, 94), 3360.0f);
    EXPECT_EQ(r4.substr(98, 6), "natal ");
    EXPECT_EQ(I16At(r4, 738), 2);
    EXPECT_EQ(I16At(r4, 740), 6);
    EXPECT_EQ(I16At(r4, 742), -1); // "Auto DST" not ticked
    // The date rule fills the last 12 bytes. 0xCF 0x07 is the year in little-endian order: 0x07CF
    // = 1999.
    EXPECT_EQ(r4.substr(858), Bytes::Of({1, 0xCF, 0x07, 1, 1, 9, 8, 7, 0, 0, 0, 0}));

    // Overwriting keeps the count; a record beyond the next one is refused.
    EXPECT_EQ(Save("TWO", 2), 2);
    EXPECT_EQ(Names(), (std::vector<std::string>{"one", "TWO", "three", "four"}));
    std::int16_t failed = 0;
    // With four records the next free number is 5, so 9 would leave a hole. The call returns 0,
    // sets `failed` to -1 and leaves the file as it was.
    EXPECT_EQ(SaveDynamicSetup(form, settings, "far", 9, dskReport, failed), 0);
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(FileBytes().size(), 4u * 870);
}

TEST_F(DynamicSetupFileTest, AnEphemerisSetupWithAnUnreadableModulusIsNotSaved)
{
    form.fields.options["optEphem1"] = true;
    form.fields.checks["chkEph6"] = 1;
    form.fields.itemData["cmbEphemType"] = 3;
    form.fields.itemData["btnMultiplier"] = 4;
    EXPECT_EQ(Save("ephemeris", 0, dskEphemeris), 1);
    const std::string bytes = FileBytes(dskEphemeris);
    // CheckDyn1 is still ticked in the form, but an ephemeris setup takes its method from the
    // option buttons, so entry 1 is 0 and entry 2 is set.
    EXPECT_EQ(I16At(bytes, 62), 0);
    EXPECT_EQ(I16At(bytes, 64), -1); // progressions
    EXPECT_EQ(I16At(bytes, 68), 1);  // lunations
    EXPECT_EQ(I16At(bytes, 62 + 9 * 2), 0);
    EXPECT_EQ(I16At(bytes, 62 + 10 * 2), -1); // latitudes
    // Here the modulus does come from the form: 4 * 1000 + 45.
    EXPECT_EQ(F32At(bytes, 94), 4045.0f);
    // The same box without a tick gave -1 for a report; an ephemeris setup stores 0.
    EXPECT_EQ(I16At(bytes, 742), 0);

    form.fields.texts["ModAng"] = "45 degrees or so";
    messages->Clear();
    std::int16_t failed = 0;
    EXPECT_EQ(SaveDynamicSetup(form, settings, "bad", 0, dskEphemeris, failed), 0);
    EXPECT_EQ(failed, -1);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->shown[0].title, "Error in Angle");
    EXPECT_EQ(form.fields.focused, "ModAng");
    // The angle is checked before anything is written, so the earlier record is still there byte
    // for byte.
    EXPECT_EQ(FileBytes(dskEphemeris), bytes);
}

TEST_F(DynamicSetupFileTest, DeleteMovesLaterRecordsUpAndLeavesNoTemporaryFile)
{
    for (const char* name : {"a", "b", "c", "d"})
        Save(name);
    // Taken before the deletion, so that the same folder listing afterwards shows that no working
    // file was left behind.
    const std::vector<std::string> filesBefore = SettingsFolderFiles();
    std::int16_t failed = 0;
    DeleteDynamicSetup(2, dskReport, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c", "d"}));
    EXPECT_EQ(SettingsFolderFiles(), filesBefore);

    DeleteDynamicSetup(3, dskReport, failed);
    EXPECT_EQ(Names(), (std::vector<std::string>{"a", "c"}));

    // Out of range: refused, nothing changed. A trailing fragment is no record.
    std::string bytes = FileBytes() + std::string(100, 'q');
    // Two whole records and 100 further bytes. Record 3 would begin in the fragment, and must be
    // refused just like 0 and -1.
    ASSERT_TRUE(WriteFileAtomically(Path(), bytes));
    for (const int bad : {0, 3, -1}) {
        DeleteDynamicSetup(static_cast<std::int16_t>(bad), dskReport, failed);
        EXPECT_EQ(failed, -1) << bad;
        EXPECT_EQ(FileBytes(), bytes);
    }
    DeleteDynamicSetup(1, dskReport, failed);
    EXPECT_EQ(failed, 0);
    // Record 2 moves to the front, and the 100 stray bytes are dropped in the rewrite.
    EXPECT_EQ(FileBytes(), bytes.substr(870, 870));
    DeleteDynamicSetup(1, dskEphemeris, failed); // no such file
    EXPECT_EQ(failed, -1);
}

TEST_F(DynamicSetupFileTest, ListingUpgradesAVersionZeroFileThatThenReadsWithDefaults)
{
    // The older record is 136 bytes long: 40 for the name, 14 for the date, three 2-byte numbers,
    // sixteen 2-byte switches, a 4-byte rate and five names of 8 bytes.
    Bytes v0(136);
    v0.Text("From long ago", 40).Text("5.5.1995", 14).I16(6).I16(3).I16(0);
    for (int n = 1; n <= 16; ++n)
        v0.I16(n == 1 || n == 13 ? -1 : 0);
    v0.F32(1360);
    for (int f = 1; f <= 5; ++f)
        v0.Text("P" + std::to_string(f), 8);
    ASSERT_TRUE(WriteFileAtomically(Path(), v0.Str()));
    // Listing alone is enough to convert the file: the single record has the full 870 bytes
    // afterwards.
    EXPECT_EQ(Names(), std::vector<std::string>{"From long ago"});
    EXPECT_EQ(FileBytes().size(), 870u);

    // Box 17 and method 9 are set beforehand, so the 0 and 1 expected below must come from the
    // read and can't be leftovers.
    form.fields.checks = {{"CheckDyn17", 1}};
    settings.ProgressionMethod = 9;
    std::int16_t failed = 0;
    ReadDynamicSetup(form, settings, 1, dskReport, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(form.Text("ChartDate"), "5.5.1995");
    EXPECT_EQ(form.Text("Period"), "6");
    EXPECT_TRUE(form.Option("OptionYear"));
    EXPECT_TRUE(form.Option("OptionNatal"));
    EXPECT_FALSE(form.Option("OptionReloc"));
    EXPECT_EQ(form.Check("chkAutoDST"), 1);
    EXPECT_EQ(form.Check("CheckDyn1"), 1);
    EXPECT_EQ(form.Check("CheckDyn13"), 1); // -1: eclipses, from before the code
    EXPECT_EQ(form.Check("CheckDyn17"), 0);
    EXPECT_EQ(settings.ProgressionMethod, 1); // blanks are no method
    EXPECT_EQ(settings.DirectionMethod, 1);
    EXPECT_EQ(form.ItemData("cmbProgs"), 1);
    EXPECT_EQ(settings.DynamicPointFiles[4], "P5");
    EXPECT_EQ(settings.DynamicPointFiles[5], "");
    // The stored rate 1360 splits into multiplier code 1 and modulus 360.
    EXPECT_EQ(form.ItemData("btnMultiplier"), 1);
    EXPECT_EQ(form.DateRule().Year, 1995);
    EXPECT_EQ(form.DateRule().Day, 5);
    EXPECT_EQ(form.DateRule().Hour, 0);

    // A record beyond the file is reported, not read as zeros.
    ReadDynamicSetup(form, settings, 2, dskReport, failed);
    EXPECT_EQ(failed, -1);
    EXPECT_EQ(messages->shown.back().title, "Read Error");
}

// A damaged record's packed rate (no rate code times 1000 plus a modulus)
// is refused with a message for either kind of setup; nothing of it reaches
// the window.
TEST_F(DynamicSetupFileTest, ADamagedPackedRateIsRefusedWithAMessage)
{
    // Each value breaks the packing in its own way: 6000 would be rate code 6, 1500 is code 1 with
    // a modulus of 500, and -1 is below zero. The huge value, the infinity and the NaN have no
    // integer equivalent, and converting them straight to an integer is undefined in C++.
    const float rates[] = {3e38f,
                           -1.0f,
                           6000.0f,
                           1500.0f,
                           std::numeric_limits<float>::quiet_NaN(),
                           std::numeric_limits<float>::infinity()};
    for (const int kind : {dskReport, dskEphemeris}) {
        Save("good", 0, kind);
        const std::string good = FileBytes(kind);
        for (const float rate : rates) {
            // Starts from a good record and changes only the rate, so nothing else can be the
            // cause of the refusal.
            DynamicSetupRecord r = UnpackDynamicSetupRecord(good);
            r.PackedRate = rate;
            ASSERT_TRUE(WriteFileAtomically(Path(kind), PackDynamicSetupRecord(r)));
            MapDynamicSetupForm shown;
            DynamicSettings s;
            std::int16_t failed = 0;
            // Messages add up over the whole loop, so the count before the call is needed to show
            // that each bad rate gives exactly one.
            const std::size_t before = messages->shown.size();
            EXPECT_NO_THROW(ReadDynamicSetup(shown, s, 1, kind, failed)) << rate;
            EXPECT_EQ(failed, -1) << rate;
            ASSERT_EQ(messages->shown.size(), before + 1) << rate;
            EXPECT_EQ(messages->shown.back().title, "Read Error");
            EXPECT_TRUE(shown.Text("ChartDate").empty()) << rate;
        }
        std::filesystem::remove(Path(kind));
    }
    EXPECT_EQ(RateCodeOfItemData(3e38), 0);
    EXPECT_EQ(RateCodeOfItemData(std::nan("")), 0);
    EXPECT_EQ(RateCodeOfItemData(3045), 3);
}

TEST_F(DynamicSetupFileTest, ReadingPutsBackWhatWasSaved)
{
    form.fields.checks["CheckDyn11"] = 1;
    form.fields.checks["chkAutoDST"] = 1;
    Save("report");
    form.fields.options = {{"optEphem2", true}, {"OptionDay", true}};
    form.fields.texts["ModAng"] = "30";
    form.fields.itemData["cmbEphemType"] = 2;
    form.fields.itemData["btnMultiplier"] = 5;
    form.fields.checks["chkEph6"] = 1;
    Save("ephemeris", 0, dskEphemeris);

    MapDynamicSetupForm shown;
    // Box 11 is hidden while the stored setup ticks it, so reading must toggle the pair once to
    // bring it into view. The form is marked visible for the check that focus ends on the setup
    // list.
    shown.hidden["CheckDyn11"] = true;
    shown.formVisible = true;
    DynamicSettings s;
    std::int16_t failed = 0;
    ReadDynamicSetup(shown, s, 1, dskReport, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(shown.Check("CheckDyn11"), 1);
    EXPECT_EQ(shown.togglePllsCalls, 1);
    EXPECT_EQ(shown.fields.focused, "SetupList");
    EXPECT_EQ(shown.Check("CheckDyn13"), 1);
    EXPECT_EQ(shown.Check("CheckDyn17"), 1);
    EXPECT_EQ(shown.Check("chkAutoDST"), 1);
    EXPECT_TRUE(shown.Option("OptionReloc"));
    EXPECT_TRUE(shown.Option("OptionMonth"));
    EXPECT_EQ(shown.ItemData("btnMultiplier"), 3);
    EXPECT_EQ(s.ProgressionMethod, 2);
    EXPECT_EQ(s.DirectionMethod, 6);
    EXPECT_EQ(s.DynamicPointFiles[0], "natal");
    // Year and month follow the start date, 20 March 2024, while the minute 8 comes from the
    // stored rule, whose own year was 1999.
    EXPECT_EQ(shown.DateRule().Year, 2024);
    EXPECT_EQ(shown.DateRule().Month, 3);
    EXPECT_EQ(shown.DateRule().Minute, 8);

    MapDynamicSetupForm eph;
    ReadDynamicSetup(eph, s, 1, dskEphemeris, failed);
    EXPECT_EQ(failed, 0);
    EXPECT_TRUE(eph.Option("optEphem2"));
    EXPECT_FALSE(eph.Option("optEphem0"));
    // The stored type has item number 2 and is chosen by position, which counts from 0.
    EXPECT_EQ(eph.listIndex["cmbEphemType"], 1);
    EXPECT_EQ(eph.ItemData("btnMultiplier"), 5);
    EXPECT_EQ(eph.Check("chkEph6"), 1);
    EXPECT_EQ(s.EphemerisSwitches[7], -1);
    // The angle may come back written with marks and not as the plain "30" that was typed, so it
    // is parsed and compared as a number.
    double modulus = 0;
    VbBool refused = VbFalse;
    ParseAngle(eph.Text("ModAng"), modulus, refused);
    EXPECT_FALSE(refused);
    EXPECT_NEAR(modulus, 30, 1e-9);
    EXPECT_TRUE(eph.Option("OptionDay"));
}

} // namespace
} // namespace zn
