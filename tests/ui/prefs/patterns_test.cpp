// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/patterns_dialog.h"
#include "ui/prefs/patterns_model.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <filesystem>
#include <optional>

#include "../ui_pictures.h"
#include "calc/aspects/aspect_patterns.h"
#include "calc/aspects/aspect_set.h"
#include "core/files/folder_paths.h"
#include "pages/drawing/glyph_map.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/common/pattern_selection.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Three patterns: enabled with two other names, enabled without "Enabled"
// and without other names, and disabled.
constexpr const char* kSystemFile = "[T-Square]\r\n"
                                    "Abbr=T-Sq\r\n"
                                    "OtherName1=T-Cross\r\n"
                                    "OtherName2=Tee\r\n"
                                    "IsClosed=0\r\n"
                                    "NumElements=2\r\n"
                                    "Element1AspectID=4\r\n"
                                    "Element2AspectID=4\r\n"
                                    "NumExtraElements=1\r\n"
                                    "ExtraElement1AspectID=2\r\n"
                                    "ExtraElement1P1=0\r\n"
                                    "ExtraElement1P2=2\r\n"
                                    "Enabled=-1\r\n"
                                    "ID=1\r\n"
                                    "[Grand Trine]\r\n"
                                    "IsClosed=-1\r\n"
                                    "NumElements=3\r\n"
                                    "Element1AspectID=3\r\n"
                                    "Element2AspectID=3\r\n"
                                    "Element3AspectID=3\r\n"
                                    "ID=2\r\n"
                                    "[Yod]\r\n"
                                    "IsClosed=-1\r\n"
                                    "NumElements=3\r\n"
                                    "Element1AspectID=5\r\n"
                                    "Element2AspectID=9\r\n"
                                    "Element3AspectID=9\r\n"
                                    "Enabled=0\r\n"
                                    "ID=3\r\n";

// The fixture gives each test a freshly reset program, a temporary home for the user's files and a
// separate program folder whose AspPat.ini holds the three patterns above. The tests share the
// globals FolderPaths, AspectPatterns and StartPatternIndex. Pattern numbers count from 1 while
// model and list rows count from 0, so pattern 2, the Grand Trine, sits in row 1.
class PatternsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        system = test::MakeTempFolder("system");
        // The program folder has to be set before LoadAspectPatterns runs, so that the patterns
        // come from the file written here.
        FolderPaths[fpProgram] = system;
        fs::create_directories(FolderPaths[fpSettings]);
        test::WriteFileBytes(system + "AspPat.ini", kSystemFile);
        // The system folder is not the user's to write.
        fs::permissions(system + "AspPat.ini", fs::perms::owner_read | fs::perms::group_read);
        // The count is asserted because the tests index patterns 1 to 3 directly. A fatal failure
        // in SetUp makes gtest skip the test body, though TearDown still runs.
        LoadAspectPatterns();
        ASSERT_EQ(AspectPatternCount, 3);
        // Pattern 1 is the T-Square, so a model or dialog opened without further change starts on
        // row 0.
        StartPatternIndex = 1;
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
    }
    void TearDown() override
    {
        // With no option given, fs::permissions replaces the whole mode, which gives the owner
        // back the write bit that SetUp took away.
        fs::permissions(system + "AspPat.ini", fs::perms::owner_all);
        home.reset();
        test::ResetProgramState();
    }
    // Held in an optional so that the home is made after the first ResetProgramState and is gone
    // before the last one, instead of living as long as the fixture object.
    std::optional<test::TempHome> home;
    std::string system;
    ScopedRecordingMessages messages;
};

// An enabled line starts with a plus and two spaces, a disabled one with four spaces. The Grand
// Trine has no Enabled key and still gets the plus, so a missing key counts as enabled. Other
// names are joined by a slash inside brackets, and a pattern without any gets no brackets.
TEST_F(PatternsTest, LinesMarkEnabledPatternsAndListOtherNames)
{
    PatternsModel model;
    model.Form_Load();
    const std::vector<std::string> expected = {"+  T-Square [T-Cross/Tee]", "+  Grand Trine",
                                               "    Yod"};
    EXPECT_EQ(model.Lines, expected);
    EXPECT_EQ(model.Selected, 0);
    EXPECT_TRUE(model.Checked);
}

// A double click changes one flag: the line, the box and that section's key
// in the user's overlay; the system file keeps its bytes, and a fresh load
// reads the overlay over it. Selecting alone writes nothing.
TEST_F(PatternsTest, ADoubleClickWritesOnlyThatPatternsOverlayKey)
{
    const std::string overlay = AspectPatternOverlayPath();
    PatternsModel model;
    model.Form_Load();
    // The clicks start from row 0 and pass over both enabled patterns and the disabled Yod, so the
    // box has to change state with the selection. That change must not be taken for the user's
    // own.
    for (int row : {2, 1, 0, 2})
        model.lstPatterns_Click(row);
    EXPECT_FALSE(fs::exists(overlay)) << "selecting wrote the overlay";

    // The double click carries no row: it flips the pattern selected by the click before it.
    model.lstPatterns_Click(1);
    ASSERT_TRUE(model.lstPatterns_DblClick());
    EXPECT_EQ(model.Lines[1], "    Grand Trine");
    EXPECT_FALSE(model.Checked);
    // The overlay holds nothing but the changed key. The other two patterns and the rest of the
    // Grand Trine's section stay out of it.
    EXPECT_EQ(test::ReadFileBytes(overlay), "[Grand Trine]\r\nEnabled=0\r\n");
    EXPECT_EQ(test::ReadFileBytes(system + "AspPat.ini"), kSystemFile);

    // The box is the second way to the same flag and passes the wanted state as its argument. Yod
    // goes from 0 in the system file to enabled.
    model.lstPatterns_Click(2);
    model.chkEnabled_Click(true);
    EXPECT_EQ(model.Lines[2], "+  Yod");

    // Loading again replaces what is in memory, so these flags can only come from the two files.
    // Number 2 is the Grand Trine changed through row 1, number 3 is Yod, and the untouched
    // T-Square keeps its value from the system file.
    LoadAspectPatterns();
    EXPECT_FALSE(AspectPatterns[2].Enabled);
    EXPECT_TRUE(AspectPatterns[3].Enabled);
    EXPECT_TRUE(AspectPatterns[1].Enabled);
    EXPECT_EQ(test::ReadFileBytes(system + "AspPat.ini"), kSystemFile);
}

// StartPatternIndex 0 (a criterion that names no pattern) and an empty list:
// no selection, a disabled box, nothing written.
TEST_F(PatternsTest, NoSelectionActsOnNothing)
{
    // With three patterns loaded, 0 names none, 4 is one past the end and -1 lies below the range.
    // All three must end as row -1.
    for (int start : {0, 4, -1}) {
        StartPatternIndex = start;
        PatternsDialog dialog;
        dialog.show();
        EXPECT_EQ(dialog.Model().Selected, -1) << start;
        EXPECT_FALSE(dialog.chkEnabled->isEnabled());
        // The disabled box takes no clicks, so the handlers are called on the model. They return
        // true even though there was nothing to change.
        EXPECT_TRUE(dialog.Model().chkEnabled_Click(true));
        EXPECT_TRUE(dialog.Model().lstPatterns_DblClick());
        const QImage picture = dialog.Picture1->grab().toImage();
        EXPECT_EQ(picture.pixelColor(picture.width() / 2, picture.height() / 2), Qt::white);
    }
    EXPECT_FALSE(fs::exists(AspectPatternOverlayPath()));
    ResetAspectPatterns();
    // An index of 1 was valid while the patterns were loaded, so here only the empty list can be
    // the cause of the missing selection.
    StartPatternIndex = 1;
    PatternsModel empty;
    empty.Form_Load();
    EXPECT_TRUE(empty.Lines.empty());
    // Without a selection the definition is a null pointer, which a caller has to check before
    // use.
    EXPECT_EQ(empty.SelectedDefinition(), nullptr);
}

// The preview of the Grand Trine: a line a quarter along its first trine,
// from 9 o'clock, in the trine's colour; the dialog's double click as a user
// makes it.
TEST_F(PatternsTest, PreviewDrawsTheSelectedFigure)
{
    StartPatternIndex = 2;
    PatternsDialog dialog;
    dialog.resize(600, 400);
    dialog.setModal(false);
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QApplication::processEvents();
    ASSERT_EQ(dialog.lstPatterns->currentRow(), 1);
    // The picture is taken before the double click below, which changes the pattern's state.
    const QImage picture = dialog.Picture1->grab().toImage();
    picture.save(QString::fromStdString(test::ArtifactPath("aspect_patterns_preview.png")));
    dialog.grab().save(QString::fromStdString(test::ArtifactPath("aspect_patterns_dialog.png")));
    const int w = picture.width(), h = picture.height();
    // The radius must follow the same factors as the drawing code, or the sampled point misses the
    // line. For a picture 200 pixels square it is about 81.2.
    const double r = std::min(w, h) * 0.475 * 0.9 * 0.95;
    // Both halves are integer divisions: a width of 201 gives a centre of 100, not 100.5.
    const double cx = w / 2, cy = h / 2;
    const double x0 = cx - r, y0 = cy;
    // The second corner lies 120 degrees on. The cosine is -0.5, so x1 is cx + r/2, and y1 is cy +
    // 0.866r, which is lower on the screen because y grows downwards. With r = 80, the point a
    // quarter along is 50 pixels left of the centre and about 17 below it.
    const double x1 = cx - r * std::cos(120 * M_PI / 180), y1 = cy + r * std::sin(120 * M_PI / 180);
    // The colour is packed with red in the lowest byte, then green, then blue, so 0x0000FF unpacks
    // to pure red.
    const std::int32_t c = CurrentAspectSet.Record(aspTrine).Colour;
    bool found = false;
    // Antialiased or not, a pixel beside the exact point has the colour.
    for (int dx = -1; dx <= 1 && !found; ++dx)
        for (int dy = -1; dy <= 1 && !found; ++dy)
            found = picture.pixelColor(int(std::lround(x0 + (x1 - x0) / 4)) + dx,
                                       int(std::lround(y0 + (y1 - y0) / 4)) + dy) ==
                    QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    EXPECT_TRUE(found);

    // visualItemRect answers in the coordinates of the viewport, so the clicks go to the viewport
    // and not to the list itself.
    const QRect line = dialog.lstPatterns->visualItemRect(dialog.lstPatterns->item(1));
    // The first click of the pair presses the line, as a user's does.
    QTest::mouseClick(dialog.lstPatterns->viewport(), Qt::LeftButton, {}, line.center());
    QTest::mouseDClick(dialog.lstPatterns->viewport(), Qt::LeftButton, {}, line.center());
    // The line, the box and the global pattern must agree after one flip from enabled to disabled.
    EXPECT_EQ(dialog.lstPatterns->item(1)->text().toStdString(), "    Grand Trine");
    EXPECT_FALSE(dialog.chkEnabled->isChecked());
    EXPECT_FALSE(AspectPatterns[2].Enabled);
}

} // namespace
} // namespace zn
