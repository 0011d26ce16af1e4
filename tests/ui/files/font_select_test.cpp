// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/font_select_dialog.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <fstream>
#include <optional>
#include <sstream>

#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/settings/program_settings.h"
#include "pages/fonts/font_manager.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Drives the font selection model and dialog against a FontManager and a settings file in a
// temporary home. The fixture puts Arial, Times New Roman and size 10 in force, in memory and, for
// the size, in the ini file as well, so a test can tell the two stores apart. Tests then work the
// real lists, size box and buttons, and read the outcome back from the FontManager,
// ProgramSettings and the ini text. The last test also renders the dialog, keeps a picture of it
// and counts dark pixels to show that a sample was really painted.
std::string FontArtifact(const std::string& name)
{
    const std::string folder = std::string(ZN_ARTIFACTS_DIR);
    QDir().mkpath(QString::fromStdString(folder));
    // No separator is put between the two parts, so ZN_ARTIFACTS_DIR has to end in a slash for the
    // picture to land inside the folder.
    return folder + name;
}

std::string SettingsFileBytes(const std::string& path)
{
    // Binary mode keeps line ends as stored, so two calls compare the file byte for byte. A file
    // that cannot be opened gives an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class FontSelect : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_.emplace();
        // The settings path has to be in place before the ini write below, and it depends on home_
        // having been built.
        MainSettingsFile = *home_ / "Zenthra9.ini";
        ProgramSettings.RepFontSize = 10;
        fonts_.ScreenFont("Arial");
        fonts_.PrinterFont("Times New Roman");
        WriteIniString(kMainSection, "RepFontSize", "10");
    }
    void TearDown() override
    {
        // The path is cleared while the folder it points into still exists, so it does not outlive
        // the temporary home.
        MainSettingsFile.clear();
        home_.reset();
        test::ResetProgramState();
    }
    std::optional<test::TempHome> home_;
    FontManager fonts_;
    const std::vector<std::string> screen_{"Arial", "Courier New", "DejaVu Sans"};
    // The two trailing blanks are deliberate: the focus tests need them to show that matching
    // ignores them, and the OK test that the stored name loses them.
    const std::vector<std::string> printer_{"Courier New", "Times New Roman  ", "Helvetica"};
};

TEST_F(FontSelect, OpensOnTheFontsAndSizeInForce)
{
    FontSelectModel m;
    m.Open(screen_, printer_, fonts_, 10, true);
    EXPECT_EQ(m.screenFocused, 0);
    EXPECT_EQ(m.printerFocused, 1) << "compared without case and trailing blanks";
    EXPECT_EQ(FontSelectModel::SizeEntries()[static_cast<size_t>(m.sizeIndex)], "10");

    // A size outside 6 to 14 opens on "6"; 12.7 on "12"; an unknown font on
    // the first entry.
    struct Case {
        float size;
        const char* shown;
    };
    // Sizes above the range do not stop at the upper end: 20 opens on "6" just as 3 does, while 14
    // itself is still in range. 12.7 loses its fraction; rounding would have given 13.
    for (const Case c : {Case{3, "6"}, Case{20, "6"}, Case{12.7f, "12"}, Case{14, "14"}}) {
        m.Open(screen_, printer_, fonts_, c.size, true);
        EXPECT_EQ(FontSelectModel::SizeEntries()[static_cast<size_t>(m.sizeIndex)], c.shown)
            << c.size;
    }
    fonts_.ScreenFont("no such font");
    m.Open(screen_, printer_, fonts_, 10, true);
    EXPECT_EQ(m.screenFocused, 0);
    // An empty list has no first entry to fall back on, so the answer is -1 and not 0.
    EXPECT_EQ(FontSelectModel::FocusOf({}, "Arial"), -1);
}

TEST_F(FontSelect, SelectWritesTheSizeAtOnceAndTakesBothFonts)
{
    FontSelectDialog dialog(screen_, printer_, fonts_, true);
    dialog.ScreenFontList()->setCurrentRow(1);
    dialog.PrinterFontList()->setCurrentRow(1);
    dialog.Size()->setCurrentIndex(6); // "12"
    dialog.findChild<QPushButton*>("OKButton")->click();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(ReadIniString(kMainSection, "RepFontSize"), "12");
    EXPECT_FLOAT_EQ(ProgramSettings.RepFontSize, 12);
    EXPECT_EQ(fonts_.ScreenFont(), "Courier New");
    EXPECT_EQ(fonts_.PrinterFont(), "Times New Roman") << "blanks trimmed";
    // The font names wait for the program's own settings save.
    EXPECT_EQ(ReadIniString(kMainSection, "ScreenFont"), "");
}

TEST_F(FontSelect, WithoutAPrinterThePrinterFontStays)
{
    FontSelectDialog dialog(screen_, printer_, fonts_, false);
    // The last constructor argument was false, so the printer list stays empty although printer_
    // holds three names.
    EXPECT_EQ(dialog.PrinterFontList()->count(), 0);
    dialog.ScreenFontList()->setCurrentRow(2);
    dialog.OKButton_Click();
    EXPECT_EQ(fonts_.PrinterFont(), "Times New Roman");
    EXPECT_EQ(fonts_.ScreenFont(), "DejaVu Sans");
    // The size box was left alone, so OK leaves the stored "10" as it was.
    EXPECT_EQ(ReadIniString(kMainSection, "RepFontSize"), "10");
}

TEST_F(FontSelect, CancelAndEscapeChangeNothing)
{
    // Taken once, ahead of both rounds, so the second comparison would also catch something the
    // first round wrote.
    const std::string before = SettingsFileBytes(MainSettingsFile);
    for (bool escape : {false, true}) {
        FontSelectDialog dialog(screen_, printer_, fonts_, true);
        dialog.show();
        // The rows picked differ from the fonts in force: row 2 is DejaVu Sans, not Arial, and
        // printer row 0 is Courier New, not Times New Roman. A value that leaked through would
        // therefore show.
        dialog.ScreenFontList()->setCurrentRow(2);
        dialog.PrinterFontList()->setCurrentRow(0);
        dialog.Size()->setCurrentIndex(8);
        if (escape)
            QTest::keyClick(&dialog, Qt::Key_Escape);
        else
            dialog.findChild<QPushButton*>("CancelButton")->click();
        EXPECT_EQ(dialog.result(), QDialog::Rejected);
        EXPECT_EQ(fonts_.ScreenFont(), "Arial");
        EXPECT_EQ(fonts_.PrinterFont(), "Times New Roman");
        EXPECT_FLOAT_EQ(ProgramSettings.RepFontSize, 10);
        EXPECT_EQ(SettingsFileBytes(MainSettingsFile), before);
    }
}

// A printer font the screen has no form of says so, in the screen font.
TEST_F(FontSelect, APrinterFontTheScreenCannotShow)
{
    // Taking a family the font database lists keeps the test independent of the fonts installed.
    // With none at all it stops here, as front() needs an entry.
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const std::string shown = families.front().toStdString();
    fonts_.ScreenFont(shown);
    fonts_.PrinterFont("Printer Only Gothic");
    FontSelectDialog dialog({shown}, {shown, "Printer Only Gothic"}, fonts_, true);
    EXPECT_EQ(dialog.PrinterSample()->text(),
              "No example of this\nfont is available\non the screen.");
    EXPECT_EQ(dialog.PrinterSample()->font().family().toStdString(), shown);
    // Row 0 is the family the screen does have, so the notice gives way to the alphabet sample.
    dialog.PrinterFontList()->setCurrentRow(0);
    EXPECT_EQ(dialog.PrinterSample()->text().section('\n', 0, 0), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(dialog.ScreenSample()->text().section('\n', 2, 2),
              "1234567890!@#$%^&*()_+-=~`[]{};:'/?><.,\\|");
    EXPECT_EQ(dialog.ScreenSample()->font().pointSizeF(), 9);

    dialog.show();
    const QImage image = dialog.grab().toImage();
    dialog.grab().save(QString::fromStdString(FontArtifact("font_select.png")));
    // The samples print dark text on the light list background.
    const QRect sample = dialog.ScreenSample()->geometry();
    // qGray() runs from 0 for black to 255 for white. Values below 100 count as ink, and more than
    // 50 such pixels are needed, so a blank sample fails.
    int dark = 0;
    for (int x = sample.left(); x < sample.right(); ++x)
        for (int y = sample.top(); y < sample.bottom(); ++y)
            if (qGray(image.pixel(x, y)) < 100)
                ++dark;
    EXPECT_GT(dark, 50);
}

} // namespace
} // namespace zn
