// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/copy_options_controls.h"
#include "ui/prefs/copy_options_dialog.h"
#include "ui/prefs/copy_options_model.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <optional>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/dialog_state.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// Checks the copy options at three levels: the stored code against its pair of destination and
// file type, the model driven by direct calls, and the dialog driven by clicks and keys. The
// fixture tests work on a settings file below a temporary home: a test stores a code, opens a
// model or dialog that reads it, and then looks at the results. Those results are program globals
// (DialogCancelled, CopyDestinationCode, ProgramSettings) and the settings file, so the fixture
// resets program state before and after each test. OK carries the choices out to these globals,
// while Esc has to leave the choices there untouched.
class CopyOptionsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        // The path is built from the home, so the home has to be created first, and the path has
        // to be set before the settings are loaded.
        MainSettingsFile = *home / "Zenthra9.ini";
        LoadSettings(MainSettingsFile);
        DialogCancelled = false;
    }
    void TearDown() override
    {
        // The global path goes before the home it points into, so it never names a file of a
        // destroyed home.
        MainSettingsFile.clear();
        home.reset();
        test::ResetProgramState();
    }
    void Store(int code) { WriteSettingValue(kCopyDestinationKey, code); }
    // Optional, so that it can be created after the first reset and destroyed before the second
    // one instead of living as long as the fixture.
    std::optional<test::TempHome> home;
};

TEST(CopyDestinationCodes, EveryCodeIsOnePairAndBack)
{
    // Coming back to the same code also proves that no two codes share a pair. Code 6, for
    // example, splits into e-mail and JPEG and joins to 6 again.
    for (int code = 1; code <= 10; ++code)
        EXPECT_EQ(CopyCodeOf(CopyDestinationOf(code), CopyFileTypeOf(code)), code) << code;
    // A pair the destination cannot take has no code and gives 0. The clipboard takes 2 types, a
    // file 5 and e-mail 3, which makes the 10 valid codes.
    EXPECT_EQ(CopyCodeOf(cdEMail, cftBitmap), 0);
    EXPECT_EQ(CopyCodeOf(cdEMail, cftMetafile), 0);
    EXPECT_EQ(CopyCodeOf(cdClipboard, cftPdf), 0);
}

// What each stored code opens on: its destination and type, with the types
// that destination takes enabled. Out-of-range codes read as 1.
TEST_F(CopyOptionsTest, StoredCodesOpenOnTheirDestinationAndType)
{
    // The enabled array is indexed by CopyFileType, in the same order as the model's TypeEnabled.
    struct Case {
        int stored;
        CopyDestinationKind destination;
        CopyFileType type;
        std::array<bool, 5> enabled;
        bool options, quality;
    };
    // 0 and 11 lie just outside the valid range of 1 to 10. The options go with metafile and PDF
    // (2 and 10), the quality with JPEG (5 and 6), and bitmap and GIF have neither.
    const Case cases[] = {
        {0, cdClipboard, cftBitmap, {true, true, false, false, false}, false, false},
        {11, cdClipboard, cftBitmap, {true, true, false, false, false}, false, false},
        {2, cdClipboard, cftMetafile, {true, true, false, false, false}, true, false},
        {5, cdFile, cftJpeg, {true, true, true, true, true}, false, true},
        {6, cdEMail, cftJpeg, {false, false, true, true, true}, false, true},
        {7, cdFile, cftGif, {true, true, true, true, true}, false, false},
        {10, cdEMail, cftPdf, {false, false, true, true, true}, true, false},
    };
    for (const Case& c : cases) {
        Store(c.stored);
        CopyOptionsModel model;
        model.Form_Load();
        EXPECT_EQ(model.Destination, c.destination) << c.stored;
        EXPECT_EQ(model.FileType, c.type) << c.stored;
        EXPECT_EQ(model.TypeEnabled, c.enabled) << c.stored;
        EXPECT_EQ(model.OptionsEnabled, c.options) << c.stored;
        EXPECT_EQ(model.QualityEnabled, c.quality) << c.stored;
        // Loading leaves the flag set, and only OK clears it, so closing the dialog in another way
        // counts as cancelled.
        EXPECT_TRUE(DialogCancelled);
    }
}

TEST_F(CopyOptionsTest, DestinationsMoveTheTypeOffWhatTheyCannotTake)
{
    Store(9); // file, PDF
    CopyOptionsModel model;
    model.Form_Load();
    model.optDest_Click(cdEMail);
    // E-mail takes PDF as well (code 10), yet the type becomes GIF: a type that is still allowed
    // is not simply carried over.
    EXPECT_EQ(model.FileType, cftGif);
    EXPECT_FALSE(model.TypeEnabled[cftBitmap]);
    model.optType_Click(cftJpeg);
    model.btnOK_Click();
    EXPECT_FALSE(DialogCancelled);
    EXPECT_EQ(CopyDestinationCode, 6);
    // OK has to reach both places, the global used by the running program and the stored setting
    // read by the next load.
    EXPECT_EQ(ReadSettingValue(kCopyDestinationKey), 6);

    // The same model goes on after OK. GIF is not a clipboard type, so the choice falls to bitmap
    // and the pair has code 1.
    model.optType_Click(cftGif);
    model.optDest_Click(cdClipboard);
    EXPECT_EQ(model.FileType, cftBitmap);
    EXPECT_FALSE(model.TypeEnabled[cftGif]);
    model.btnOK_Click();
    EXPECT_EQ(CopyDestinationCode, 1);
}

// The dialog itself: typed qualities on leaving the box, OK taking the
// options, Esc leaving everything as it was.
TEST_F(CopyOptionsTest, TypedQualityIsHeldWithinOneToHundred)
{
    // Code 5 is file and JPEG, which enables the quality box; a disabled box would take neither
    // focus nor keys.
    Store(5);
    struct Case {
        const char* typed;
        int quality;
    };
    // Numbers outside the range go to the nearer end, text without a number ends at 1, and a
    // fraction is cut off, not rounded: 55.7 gives 55.
    for (const Case& c : {Case{"0", 1}, Case{"-3", 1}, Case{"abc", 1}, Case{"250", 100},
                          Case{"55.7", 55}, Case{"42", 42}}) {
        CopyOptionsDialog dialog;
        dialog.setModal(false);
        dialog.show();
        dialog.activateWindow();
        // The value is settled when the box loses focus, and keyboard focus is only real in an
        // active window.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        dialog.txtQuality->setFocus();
        QApplication::processEvents();
        // Selects the text already in the box, so that the typed text replaces it instead of being
        // added to it.
        QTest::keyClick(dialog.txtQuality, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(dialog.txtQuality, c.typed);
        QTest::keyClick(dialog.txtQuality, Qt::Key_Tab); // leaves the box
        QApplication::processEvents();
        EXPECT_EQ(dialog.txtQuality->text().toStdString(), std::to_string(c.quality)) << c.typed;
        EXPECT_EQ(dialog.Model().Quality, c.quality) << c.typed;
        // Box and model already hold the corrected value here; OK is what copies it to the program
        // settings.
        dialog.btnOK->click();
        EXPECT_EQ(ProgramSettings.JPEGQuality, c.quality) << c.typed;
    }
}

// Each option clicked in the window becomes the model's choice.
TEST_F(CopyOptionsTest, EachOptionClickedBecomesTheModelsChoice)
{
    Store(4); // file, metafile: every file type is offered
    CopyOptionsDialog dialog;
    dialog.show();
    // The lookup goes by object name, so a table row whose button was renamed or removed gives
    // null.
    for (const auto& row : kCopyOptionClicks)
        EXPECT_NE(dialog.findChild<QAbstractButton*>(row.name), nullptr) << row.name;
    for (int type = 0; type < 5; ++type) {
        // A click on a disabled button does nothing, so this has to hold before the click can
        // prove anything.
        ASSERT_TRUE(dialog.optType[static_cast<size_t>(type)]->isEnabled()) << type;
        dialog.optType[static_cast<size_t>(type)]->click();
        EXPECT_EQ(dialog.Model().FileType, type);
        EXPECT_TRUE(dialog.optType[static_cast<size_t>(type)]->isChecked()) << type;
    }
    // File comes last because it is already checked when the dialog opens; only after another
    // destination is its click a change.
    for (int destination : {cdEMail, cdClipboard, cdFile}) {
        dialog.optDest[static_cast<size_t>(destination)]->click();
        EXPECT_EQ(dialog.Model().Destination, destination);
    }
}

TEST_F(CopyOptionsTest, OkTakesTheBoxesAndEscChangesNothing)
{
    Store(4); // file, metafile: the options are enabled
    ProgramSettings.MFCaptions = true;
    ProgramSettings.MFMonochrome = false;
    {
        // The block destroys the dialog before the globals are checked, so the results are shown
        // to outlive it.
        CopyOptionsDialog dialog;
        dialog.show();
        EXPECT_TRUE(dialog.chkCaptions->isEnabled());
        EXPECT_FALSE(dialog.txtQuality->isEnabled());
        dialog.chkMonochrome->click();
        dialog.chkCaptions->click();
        dialog.optType[cftPdf]->click();
        dialog.btnOK->click();
        EXPECT_EQ(dialog.result(), QDialog::Accepted);
    }
    EXPECT_FALSE(DialogCancelled);
    EXPECT_EQ(CopyDestinationCode, 9);
    EXPECT_TRUE(ProgramSettings.MFMonochrome);
    EXPECT_FALSE(ProgramSettings.MFCaptions);

    // Taken after the first dialog's OK has saved, so any difference later on comes from the
    // second dialog.
    const std::string before = test::ReadFileBytes(MainSettingsFile);
    {
        CopyOptionsDialog dialog;
        dialog.show();
        dialog.optDest[cdClipboard]->click();
        // Would turn the stored setting off if Esc let it through.
        dialog.chkMonochrome->setChecked(false);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
    }
    // The first dialog left this false, so the true value comes from the second one.
    EXPECT_TRUE(DialogCancelled);
    EXPECT_EQ(CopyDestinationCode, 9);
    EXPECT_TRUE(ProgramSettings.MFMonochrome);
    EXPECT_EQ(test::ReadFileBytes(MainSettingsFile), before);
}

// The dialog as the user first meets it, with the JPEG quality row in use.
TEST_F(CopyOptionsTest, TheDialogRendersWithItsQualityRow)
{
    Store(5);
    CopyOptionsDialog dialog;
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    EXPECT_TRUE(dialog.optType[cftJpeg]->isChecked());
    EXPECT_TRUE(dialog.txtQuality->isEnabled());
    // Only a non-empty picture is required; its look is not compared, and the saved file is there
    // for a person to view.
    const QImage picture = dialog.grab().toImage();
    EXPECT_FALSE(picture.isNull());
    picture.save(QString::fromStdString(test::ArtifactPath("copy_options.png")));
}

} // namespace
} // namespace zn
