// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/midp_mod_dialog.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "support/program_state.h"

namespace zn {
namespace {

TEST(MidpMod, FirstUseShowsTheDefaultsAndTheModulusList)
{
    test::ResetProgramState();
    const MidpModModel m = MakeMidpModModel();
    ASSERT_EQ(m.moduli.size(), 13u);
    EXPECT_EQ(m.moduli[0], "22\xC2\xB0"
                           "30'");
    EXPECT_EQ(m.moduli[1], "30\xC2\xB0"
                           "00'");
    EXPECT_EQ(m.moduli[12], "360\xC2\xB0"
                            "00'");
    // 360 / 11 = 32.7272...: seconds shown; 360 / 7 as well.
    EXPECT_EQ(m.moduli[2], "32\xC2\xB0"
                           "43'38''");
    EXPECT_NE(m.moduli[6].find("''"), std::string::npos) << m.moduli[6];
    EXPECT_EQ(m.modulus, m.moduli[9]);
    EXPECT_EQ(m.moduli[9], "90\xC2\xB0"
                           "00'");
    EXPECT_EQ(m.orb, "2\xC2\xB0"
                     "00'");
}

// OK stores any angle typed, Cancel leaves the stored values, and a stored
// value comes back when the dialog opens again.
TEST(MidpMod, OkStoresAndCancelKeeps)
{
    test::ResetProgramState();
    ScopedRecordingMessages messages;
    {
        MidpModDialog dialog;
        dialog.cmbModAng->setEditText("45");
        dialog.txbOrbAng->setText("1 30");
        dialog.findChild<QPushButton*>("btnOK")->click();
    }
    EXPECT_FLOAT_EQ(MidpointReportModulus, 45.0F);
    EXPECT_DOUBLE_EQ(MidpointReportOrb, 1.5);
    EXPECT_FALSE(MidpointReportCancelled);
    {
        MidpModDialog dialog;
        EXPECT_EQ(dialog.cmbModAng->currentText().toStdString(), "45\xC2\xB0"
                                                                 "00'");
        dialog.cmbModAng->setEditText("30");
        dialog.findChild<QPushButton*>("btnCancel")->click();
    }
    EXPECT_TRUE(MidpointReportCancelled);
    EXPECT_FLOAT_EQ(MidpointReportModulus, 45.0F);
    // A text that is no angle, or an angle of 0 or less, is reported and
    // keeps the dialog open with nothing stored.
    for (const char* orb : {"abc", "0", "-1"}) {
        MidpModDialog dialog;
        dialog.txbOrbAng->setText(orb);
        dialog.findChild<QPushButton*>("btnOK")->click();
        EXPECT_NE(dialog.result(), QDialog::Accepted) << orb;
    }
    EXPECT_EQ(messages->shown.size(), 3u);
    EXPECT_DOUBLE_EQ(MidpointReportOrb, 1.5);
    // Esc cancels like Cancel.
    MidpointReportCancelled = false;
    {
        MidpModDialog dialog;
        dialog.reject();
    }
    EXPECT_TRUE(MidpointReportCancelled);
    test::ResetProgramState();
}

} // namespace
} // namespace zn
