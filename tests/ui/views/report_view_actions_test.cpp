// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include "core/settings/program_settings.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "ui/views/report_view_actions.h"

namespace zn {
namespace {

// A typed modulus or orb makes the report again only when the value it
// comes to differs from the setting: a modulus wrapped round the circle to
// the same value, or an orb cut back to the limit already set, does not.
TEST(ReportViewActionsTest, ATypedAngleRedrawsOnlyWhenItsValueChanges)
{
    test::ResetProgramState();
    ProgramSettings.RepModulus = 45;
    ProgramSettings.RepOrb = 10;
    struct Case {
        const char* typed;
        bool modulus;
        ReportAngleEntry entry;
    };
    const Case cases[] = {
        {"45", true, {true, "45\u00B000'", false}},  {"405", true, {true, "45\u00B000'", false}},
        {"22.5", true, {true, "22\u00B030'", true}}, {"10", false, {true, "10\u00B000'", false}},
        {"15", false, {true, "10\u00B000'", false}}, {"1.5", false, {true, "1\u00B030'", true}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.modulus ? EnterReportModulus(c.typed) : EnterReportOrb(c.typed), c.entry)
            << c.typed;
    }
    // Entering changes no setting: the report run takes the boxes' texts.
    EXPECT_EQ(ProgramSettings.RepModulus, 45.0F);
    EXPECT_EQ(ProgramSettings.RepOrb, 10.0);
}

TEST(ReportViewActionsTest, AnUnreadableAngleIsSaidAndNotTaken)
{
    test::ResetProgramState();
    ScopedRecordingMessages messages;
    EXPECT_EQ(EnterReportModulus("abc"), ReportAngleEntry{});
    EXPECT_EQ(EnterReportOrb("abc"), ReportAngleEntry{});
    EXPECT_EQ(messages->shown.size(), 2U);
}

} // namespace
} // namespace zn
