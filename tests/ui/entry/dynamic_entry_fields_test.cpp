// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/entry/dynamic_entry_fields.h"

#include <string>

#include <gtest/gtest.h>

#include "calc/calc_test_env.h"
#include "calc/dynamic/dynamic_request.h"
#include "calc/dynamic/dynamic_settings.h"
#include "core/basic/vb.h"
#include "platform/message_service.h"
#include "support/dynamic_blocks.h"

namespace zn {
namespace {

// Checks how the fields of the entry form become a request block and run settings, and how a kept
// block becomes settings again. CollectDynamicEntrySettings either fills the block and
// DynamicState or shows one message and leaves the block as it was. TakeDynamicEntrySwitches does
// the part for the tick boxes alone, for a run or for a queued job, and ApplyDynamicSettingsRecord
// goes from block to settings. The fixture's form is a valid request in months, and the tests
// alter the fields they are about.
class DynamicEntryFieldsTest : public test::CalcTest {
  protected:
    void SetUp() override
    {
        CalcTest::SetUp();
        form.texts = {{"ChartDate", "20 March 2024"},
                      {"TimezoneEntry", "GMT 0"},
                      {"Latitude", "51N30"},
                      {"Longitude", "0W07"},
                      {"Placename", " London "},
                      {"Country", "England"},
                      {"Period", "12"},
                      {"ModAng", "45"}};
        form.options = {{"OptionMonth", true}};
        form.itemData = {{"cmbProgs", 1}, {"cmbDirns", 6}, {"btnMultiplier", 3}};
        form.checks = {{"CheckDyn1", 1}, {"CheckDyn9", 1}};
        // A successful collection turns this into 0 and a refused one leaves it at -1, so it shows
        // whether the settings were written.
        DynamicState.DynamicSwitches[12] = -1; // left from an earlier run
    }

    MapDynamicEntryFields form;
    DynamicRequestBlock block;
};

TEST_F(DynamicEntryFieldsTest, ReportModeFillsTheBlockAndTheSwitches)
{
    form.checks["CheckDyn13"] = 1;
    form.checks["CheckDyn17"] = 1;
    form.disabled["CheckDyn13"] = true;
    form.checks["CheckDyn4"] = 1;
    form.disabled["CheckDyn4"] = true;
    ASSERT_TRUE(CollectDynamicEntrySettings(form, block, DynamicState));
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(block.StartDate.year, 2024);
    EXPECT_EQ(block.Period, 12);
    EXPECT_EQ(block.PeriodCode, dpuMonths);
    // The blanks around " London " are cut.
    EXPECT_EQ(block.Place, "London");
    EXPECT_EQ(block.DirectionMethod, 6);
    // One number holds two fields, the multiplier times 1000 plus the modulus. In report mode the
    // modulus is 360 whatever ModAng says, so 3 gives 3360; in ephemeris mode ModAng's 45 is used
    // and the result is 3045.
    EXPECT_EQ(block.RateAndModulus, 3360);
    EXPECT_EQ(DynamicState.DynamicSwitches[1], -1);
    EXPECT_EQ(DynamicState.DynamicSwitches[4], 0); // ticked but disabled
    EXPECT_EQ(DynamicState.DynamicSwitches[12], 0);
    // Boxes 13 and 17 share this switch, each adding its own code, and both ticked make 3. Box 13
    // counts although it is disabled, unlike box 4 above.
    EXPECT_EQ(DynamicState.DynamicSwitches[13], 3); // enabled state does not count
    EXPECT_EQ(block.Switches[13], 3);
    EXPECT_EQ(DynamicState.DirectionMethod, 6);
}

// The run and a queued job read one form's boxes alike; they part only
// where a queued job keeps its own convention: the ephemeris type stays out
// of its switches and the precession and converse boxes are -1.
TEST_F(DynamicEntryFieldsTest, TheRunAndTheQueueTakeTheSameSwitches)
{
    form.checks = {{"CheckDyn5", 1},  {"CheckDyn7", 1},  {"CheckDyn13", 1},
                   {"CheckDyn15", 1}, {"CheckDyn17", 1}, {"chkEph0", 1}};
    form.disabled = {{"CheckDyn7", true}};
    form.options = {{"optEphem1", true}};
    form.itemData["cmbEphemType"] = 2;
    for (const bool report : {true, false}) {
        // Fresh settings in each pass, so that nothing from the report pass is left over in the
        // ephemeris pass.
        DynamicSettings run, queued;
        EXPECT_TRUE(TakeDynamicEntrySwitches(form, report, DynamicSwitchUse::Run, run));
        EXPECT_TRUE(TakeDynamicEntrySwitches(form, report, DynamicSwitchUse::Queue, queued));
        for (int n = 1; n <= kDynamicSwitchCount; ++n) {
            SCOPED_TRACE((report ? "report, switch " : "ephemeris, switch ") + std::to_string(n));
            // The queued value is the expected one for the run too, except for two switches in
            // ephemeris mode.
            std::int16_t runValue = queued.DynamicSwitches[n];
            if (!report && n == dsParallelsOfDeclination) {
                // The chosen ephemeris type, optEphem1, sets this switch in a run, while a queued
                // job leaves it out.
                runValue = VbTrue;
            } else if (!report && n == dsPrecession) {
                // The ticked precession box counts 1 in an ephemeris run and -1 in a queued job.
                // The converse box is not ticked here and so needs no exception.
                runValue = 1;
            }
            EXPECT_EQ(run.DynamicSwitches[n], runValue);
        }
        EXPECT_EQ(run.EphemerisSwitches, queued.EphemerisSwitches);
    }
    DynamicSettings s;
    TakeDynamicEntrySwitches(form, true, DynamicSwitchUse::Queue, s);
    EXPECT_EQ(s.DynamicSwitches[dsProgsToRadix], VbTrue);
    EXPECT_EQ(s.DynamicSwitches[dsDirectionsToRadix], 0) << "a disabled box is not ticked";
    EXPECT_EQ(s.DynamicSwitches[dsEclipsesAndVoid],
              kEclipseCodeEclipses + kEclipseCodeVoidOfCourse);

    form.checks = {{"CheckDyn9", 1}};
    EXPECT_FALSE(TakeDynamicEntrySwitches(form, true, DynamicSwitchUse::Queue, s))
        << "an ingress alone is no technique";
}

TEST_F(DynamicEntryFieldsTest, RefusedSettingsChangeNothing)
{
    struct Case {
        const char* period;
        const char* text;
    };
    // Text that is no number reads as zero, so "abc" gets the message for 0. 40000 is over the
    // upper limit, while 990 is within it and refused only for where the period would end, so for
    // that case just the title is compared.
    for (const Case c :
         {Case{"0", "Period must be non-zero."}, Case{"abc", "Period must be non-zero."},
          Case{"-5", "Period must be from 1 to 32767."},
          Case{"40000", "Period must be from 1 to 32767."}, Case{"990", nullptr}}) {
        messages->Clear();
        form.texts["Period"] = c.period;
        form.options = {}; // years: 990 years runs past the ephemeris
        // The block is compared as a whole, so even one field written before the refusal would be
        // noticed.
        const DynamicRequestBlock before = block;
        EXPECT_FALSE(CollectDynamicEntrySettings(form, block, DynamicState)) << c.period;
        EXPECT_EQ(block, before) << c.period;
        EXPECT_EQ(DynamicState.DynamicSwitches[12], -1) << c.period;
        EXPECT_EQ(form.focused, "Period");
        ASSERT_EQ(messages->shown.size(), 1u) << c.period;
        if (c.text) {
            EXPECT_EQ(messages->Last().text, c.text);
        }
        EXPECT_EQ(messages->Last().title, "Invalid Period");
    }

    // No technique: the message, and nothing is committed either.
    messages->Clear();
    form.texts["Period"] = "3";
    form.checks = {{"CheckDyn9", 1}};
    const DynamicRequestBlock before = block;
    EXPECT_FALSE(CollectDynamicEntrySettings(form, block, DynamicState));
    EXPECT_EQ(block, before);
    // Box 9 is ticked in the form, so a 0 here means that its switch never reached the shared
    // settings.
    EXPECT_EQ(DynamicState.DynamicSwitches[9], 0);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Cannot Generate Report");
}

TEST_F(DynamicEntryFieldsTest, EphemerisModeAndApplyingAKeptBlock)
{
    // The mode is read from DynamicState and not from the form, so it has to be set before the
    // collection.
    DynamicState.DynamicEntryMode = kDynamicModeEphemeris;
    form.options["optEphem1"] = true;
    form.itemData["cmbEphemType"] = 2;
    form.checks = {{"chkEph1", 1}, {"chkEph4", 1}, {"chkEph5", 1}, {"CheckDyn16", 1}};
    ASSERT_TRUE(CollectDynamicEntrySettings(form, block, DynamicState));
    EXPECT_EQ(block.Switches[5], -1);
    EXPECT_EQ(block.Switches[9], 0); // radix aspects need radix positions
    EXPECT_EQ(block.Switches[10], -1);
    EXPECT_EQ(block.Switches[14], 1 + 2 + 4);
    // In this mode a ticked box 16 is stored as 1, not as the -1 other switches use.
    EXPECT_EQ(block.Switches[16], 1);
    EXPECT_EQ(block.RateAndModulus, 3045);

    // Clears what the collection itself left in DynamicState, so the values checked next can only
    // have come from the block.
    ResetDynamicSettings();
    ApplyDynamicSettingsRecord(block, DynamicState);
    EXPECT_EQ(DynamicState.DynamicEntryMode, kDynamicModeEphemeris);
    EXPECT_TRUE(DynamicState.RunUsesDynamicCharts);
    EXPECT_FALSE(DynamicState.RunUsesTransits);
    EXPECT_EQ(DynamicState.EphemerisSwitches[5], -1);
    EXPECT_EQ(DynamicState.EphemerisSwitches[7], 0);

    DynamicRequestBlock report = test::FilledDynamicBlock();
    report.Mode = 4;
    // With every switch cleared and only this one set, the three flags checked below follow from
    // it alone: transits and dynamic charts are used, the radix is not.
    report.Switches = {};
    report.Switches[3] = -1; // transits to progressions
    // The length 11 is given because a plain literal would end at the null character. Applying the
    // block cuts the name at that null and then drops the blanks, so "Radix", two blanks, a null
    // and "old" become "Radix".
    report.PointFiles[2] = std::string("Radix  \0old", 11);
    ApplyDynamicSettingsRecord(report, DynamicState);
    EXPECT_TRUE(DynamicState.DynamicAutoDST);
    EXPECT_TRUE(DynamicState.RunUsesTransits);
    EXPECT_TRUE(DynamicState.RunUsesDynamicCharts);
    EXPECT_FALSE(DynamicState.RunUsesRadix);
    EXPECT_EQ(DynamicState.DynamicPointFiles[2], "Radix");
    // The name is cleaned in the caller's block as well as in the settings, so applying a block
    // can change it.
    EXPECT_EQ(report.PointFiles[2], "Radix");
    EXPECT_EQ(DynamicState.DynSort, 4);
}

} // namespace
} // namespace zn
