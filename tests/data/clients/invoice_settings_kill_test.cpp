// SPDX-License-Identifier: AGPL-3.0-or-later
// Saving the receipt settings is one change of the settings file: killed
// (SIGKILL) before each call that changes a file, the settings read back hold
// the whole old group or the whole new one, never the new hourly rate with
// the old currency.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "data/clients/invoice_settings.h"
#include "platform/record_io.h"
#include "support/kill_harness.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

struct Group {
    float rate, tax;
    std::string symbol, name, title, left;
    bool operator==(const Group&) const = default;
};

Group Read()
{
    InvoiceSettingsClass s;
    s.ReadFromIni();
    return {s.HourlyRate, s.TaxRate, s.CurrencySymbol, s.CurrencyName, s.Title1, s.BottomLeft};
}

TEST(InvoiceSettingsKill, TheGroupIsSavedWholeOrNotAtAll)
{
    test::ResetProgramState();
    test::TempHome home;
    MakeFolderPath(FolderPaths[fpSettings]);
    MainSettingsFile = FolderPaths[fpSettings] + kSettingsFileName;
    test::WriteFileBytes(MainSettingsFile, "[Zenthra]\r\nOther=kept\r\n");
    InvoiceSettingsClass old;
    old.ReadFromIni();
    old.HourlyRate = 60;
    old.CurrencySymbol = "$";
    old.CurrencyName = "dollar";
    ASSERT_TRUE(old.SaveToIni());
    const Group oldGroup = Read();
    const std::string oldBytes = test::ReadFileBytes(MainSettingsFile);

    InvoiceSettingsClass changed = old;
    changed.HourlyRate = 85.5f;
    changed.TaxRate = 7;
    changed.CurrencySymbol = "\u20ac";
    changed.CurrencyName = "euro";
    changed.Title1 = "RECEIPT";
    changed.BottomLeft = "by transfer";
    const Group newGroup{85.5f, 7, "\u20ac", "euro", "RECEIPT", "by transfer"};

    const int changes = test::KillAtEveryChange(
        [&] { ASSERT_TRUE(WriteFileAtomically(MainSettingsFile, oldBytes)); },
        [&] { changed.SaveToIni(); },
        [&](int killedAt) {
            const Group seen = Read();
            EXPECT_TRUE(seen == oldGroup || seen == newGroup) << "killed at change " << killedAt;
            if (killedAt == 0) {
                EXPECT_TRUE(seen == newGroup);
            }
            EXPECT_EQ(ReadIniString("Zenthra", "Other"), "kept") << killedAt;
        });
    // No more changes than one key's write (which also removes what the
    // killed runs left): the file is rewritten once, not once per key.
    ASSERT_TRUE(WriteFileAtomically(MainSettingsFile, oldBytes));
    const int oneKey =
        test::KillAtEveryChange([] {}, [] { WriteSetting(kReceiptRateKey, "1"); }, [](int) {});
    EXPECT_LE(changes, oneKey);
    test::ResetProgramState();
}

} // namespace
} // namespace zn
