// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/extra_points_selection_window.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

#include "calc/aspects/point_selection.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/files/extra_points_selection_model.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// Version 1: 0 version | 2 name(80) | 82 stars(255) | 337 parts(255)
// | 592 asteroids(255) | 847 pairs | 849 positions | 851 the pairs ...
std::string Version1File()
{
    RecordWriter w;
    w.Int16(1);
    // The name field is filled with zero bytes, which the test of the saved file expects to find
    // again at offset 2.
    w.FixedText("", 80, '\0');
    w.FixedText("bright", 255);
    w.FixedText("allparts", 255);
    w.FixedText("main", 255);
    w.Int16(3); // three pairs, one of them out of order
    w.Int16(2);
    EXPECT_EQ(w.Position(), 851u);
    // Three pairs of 16-bit numbers take 12 bytes, so the two positions start at 863 and the file
    // ends at 879.
    for (int v : {1, 3, 5, 4, 3, 12}) // (5, 4) is passed over
        w.Int16(static_cast<std::int16_t>(v));
    w.Double(15.5);
    w.Double(200.25);
    return w.Take();
}

// Reads a fixed-width text field: it is cut at the first zero byte, then stripped of trailing
// spaces. For a blank field the search finds nothing, and npos + 1 wraps to 0, which gives an
// empty string.
std::string Text(const std::string& bytes, std::size_t at, std::size_t width)
{
    std::string t = bytes.substr(at, width);
    t = t.substr(0, t.find('\0'));
    return t.substr(0, t.find_last_not_of(' ') + 1);
}

// Model tests need no vocabulary, glyphs or chooser, just program state that carries nothing over
// from an earlier test.
class ExtraPointsModelTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
};

TEST_F(ExtraPointsModelTest, AVersion1FileSavesAsVersion2FieldByField)
{
    ExtraPointsSelectionModel model;
    model.Load(pfkExtraRadix, Version1File());
    EXPECT_EQ(model.File(1), "bright");
    EXPECT_EQ(model.File(2), "allparts");
    EXPECT_EQ(model.File(3), "main");
    // Version 1 has three file names, so the fourth stays empty after loading.
    EXPECT_EQ(model.File(4), "");
    EXPECT_FALSE(model.Cusps());
    EXPECT_EQ(model.Midpoints(), (std::vector<std::pair<int, int>>{{1, 3}, {3, 12}}));
    EXPECT_EQ(model.Positions(), (std::vector<double>{15.5, 200.25}));

    model.SetCusps(true);
    const std::string bytes = model.SaveBytes();
    // The fixed part is 1130 bytes: 851 up to the fourth name, 255 for that name and 24 for twelve
    // cusp numbers. Two pairs add 8 bytes and two positions 16, which makes 1154.
    ASSERT_EQ(bytes.size(), 1130u + 4 * 2 + 8 * 2);
    EXPECT_EQ(RecordReader(bytes, 0).Int16(), 2);
    EXPECT_EQ(bytes.substr(2, 80), std::string(80, '\0'));
    EXPECT_EQ(Text(bytes, 82, 255), "bright");
    EXPECT_EQ(Text(bytes, 337, 255), "allparts");
    EXPECT_EQ(Text(bytes, 592, 255), "main");
    // The count is of the pairs kept, 2, and not the 3 that the version 1 file announced.
    EXPECT_EQ(RecordReader(bytes, 847).Int16(), 2);
    EXPECT_EQ(RecordReader(bytes, 849).Int16(), 2);
    EXPECT_EQ(bytes.substr(851, 255), std::string(255, '\0'));
    // Switching the cusps on stores -1 in each of the twelve numbers, from offset 1106 up to 1130.
    for (int c = 0; c < 12; ++c)
        EXPECT_EQ(RecordReader(bytes, 1106 + 2 * static_cast<std::size_t>(c)).Int16(), -1);
    // The reader moves on with each call, so these reads must stay in file order: both pairs, then
    // both positions.
    RecordReader body(bytes, 1130);
    EXPECT_EQ(body.Int16(), 1);
    EXPECT_EQ(body.Int16(), 3);
    EXPECT_EQ(body.Int16(), 3);
    EXPECT_EQ(body.Int16(), 12);
    EXPECT_EQ(body.Double(), 15.5);
    EXPECT_EQ(body.Double(), 200.25);

    // Read again it is the same selection.
    ExtraPointsSelectionModel again;
    again.Load(pfkExtraRadix, bytes);
    // Comparing whole files also covers the fields not looked at one by one above.
    EXPECT_EQ(again.SaveBytes(), bytes);
}

TEST_F(ExtraPointsModelTest, SwitchingPairsTheTwoSides)
{
    const std::vector<int> all = {1, 3, 4, 5, 6};
    ExtraPointsSelectionModel model;
    model.Load(pfkExtraTransiting, {});
    // An empty side stands for the whole list. Point 3 is not paired with itself, and pairs are
    // kept with the lower number first, so 3 with 1 becomes (1, 3).
    model.Switch({3}, {}, all, true); // the Sun with every other point
    EXPECT_EQ(model.Midpoints(),
              (std::vector<std::pair<int, int>>{{1, 3}, {3, 4}, {3, 5}, {3, 6}}));
    // The sides are swapped here, yet the same four pairs are found and taken out, since a pair
    // has no direction.
    model.Switch({}, {3}, all, false);
    EXPECT_TRUE(model.Midpoints().empty());
    model.Switch({5}, {5}, all, true); // a point with itself: no midpoint
    EXPECT_TRUE(model.Midpoints().empty());
    // The pairs arise as (5, 6) and (1, 5) but are listed in ascending order, whatever the order
    // of the selection.
    model.Switch({6, 1}, {5}, all, true);
    EXPECT_EQ(model.Midpoints(), (std::vector<std::pair<int, int>>{{1, 5}, {5, 6}}));
}

TEST_F(ExtraPointsModelTest, TransitAndProgressionFilesKeepNoPositionsOrParts)
{
    for (int kind : {pfkExtraTransiting, pfkExtraProgressing}) {
        ExtraPointsSelectionModel model;
        model.Load(kind, Version1File());
        EXPECT_TRUE(model.Positions().empty()) << kind;
        EXPECT_EQ(model.File(2), "") << kind;
        EXPECT_FALSE(model.AddPosition(10));
        const std::string bytes = model.SaveBytes();
        EXPECT_EQ(RecordReader(bytes, 849).Int16(), 0);
        // The two valid pairs survive, so the size is 1130 + 8 = 1138 with no bytes for positions.
        EXPECT_EQ(bytes.size(), 1130u + 4 * 2);
    }
    ExtraPointsSelectionModel radix;
    radix.Load(pfkExtraRadix, {});
    EXPECT_TRUE(radix.AddPosition(10.5));
    // The difference is a tenth of an arc second, too small to show in the text, so the position
    // counts as a duplicate.
    EXPECT_FALSE(radix.AddPosition(10.5 + 0.1 / 3600)); // the same text to the second
    EXPECT_EQ(radix.Positions().size(), 1u);
}

TEST_F(ExtraPointsModelTest, CountsAreBoundedByTheBytesPresent)
{
    std::string bytes = Version1File();
    RecordWriter w(bytes);
    // Writing at 847 overwrites the pair count in place and leaves the rest of the file as it was.
    w.Seek(847);
    w.Int16(30000); // far more pairs than the file holds
    bytes = w.Take();
    ExtraPointsSelectionModel model;
    model.Load(pfkExtraRadix, bytes);
    // 7 pairs fit in the 28 bytes after the header; those in range stay.
    const auto pairs = model.Midpoints();
    EXPECT_LE(pairs.size(), 7u);
    EXPECT_NE(std::find(pairs.begin(), pairs.end(), std::make_pair(3, 12)), pairs.end());
    // The inflated pair count uses up the 16 bytes of the two positions as well, so none are left
    // to read.
    EXPECT_TRUE(model.Positions().empty());
}

TEST_F(ExtraPointsModelTest, ATypedPositionIsAnAngleOrNought)
{
    struct Case {
        const char* typed;
        double position;
    };
    // Taurus begins at 30 degrees, so 15 degrees 30 minutes of it is 30 + 15 + 0.5 = 45.5. Text
    // that is no angle gives 0 and not an error.
    for (const Case c :
         {Case{"15 Taurus 30", 45.5}, Case{"10.25", 10.25}, Case{"no angle", 0}, Case{"", 0}})
        EXPECT_NEAR(TypedFixedPosition(c.typed), c.position, 1e-9) << c.typed;
}

// A file chooser that picks a file, and one that is cancelled.
struct PickingChooser : FileChooserUi {
    std::string pick;
    void ShowFileList(const FileListRequest& request) override
    {
        last = request;
        // An empty pick leaves both the setting and the choice untouched, as a cancelled chooser
        // does. A real pick overwrites the current star file, which the editor must then put back.
        if (!pick.empty()) {
            ProgramSettings.StarFileName = pick;
            FileManagerChoice = request.folder + pick + ".fst";
        }
    }
    FileListRequest last;
};

// The editor window draws on the vocabulary and glyphs, so these are set up after the state reset,
// and the glyph map is named before the glyph set is created from it.
class ExtraPointsWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
    }
    void TearDown() override
    {
        // The chooser is installed program-wide and would otherwise stay in place for later tests.
        InstallFileChooserUi(nullptr);
        test::ResetProgramState();
    }
    test::TempHome home_;
};

TEST_F(ExtraPointsWindowTest, ChoosersLeaveTheCurrentFileSettingsAlone)
{
    auto chooser = std::make_shared<PickingChooser>();
    InstallFileChooserUi(chooser);
    ProgramSettings.StarFileName = "brady";
    const std::string path = home_ / "mine.erp";
    ASSERT_TRUE(WriteFileAtomically(path, Version1File()));
    ExtraPointsSelectionEditor editor;
    editor.Open(path, "mine", pfkExtraRadix, "Extra Radix Points");
    EXPECT_EQ(editor.windowTitle(), "Select Extra Radix Points");
    EXPECT_EQ(editor.txtExtra[4]->text(), " None ");
    EXPECT_EQ(editor.MPSel->count(), 2);
    EXPECT_EQ(editor.lstFixed->count(), 2);

    // The chooser is asked with the present name preselected, and cancelling must keep that name
    // in the box.
    editor.ChooseFile(1); // cancelled
    EXPECT_EQ(chooser->last.selectName, "bright");
    EXPECT_EQ(editor.txtExtra[1]->text(), "bright");
    EXPECT_EQ(ProgramSettings.StarFileName, "brady");
    chooser->pick = "robson";
    editor.ChooseFile(1);
    EXPECT_EQ(editor.txtExtra[1]->text(), "robson");
    EXPECT_EQ(ProgramSettings.StarFileName, "brady");

    editor.List1[0]->item(1)->setSelected(true); // the Sun
    editor.SwitchMidpoints(true);
    // Both loaded pairs, (1, 3) and (3, 12), contain the Sun, so they are among the 48 and are not
    // listed twice.
    EXPECT_EQ(editor.MPSel->count(), 48); // the Sun with the 48 other points listed
    editor.show();
    editor.grab().save(QString::fromStdString(test::ArtifactPath("extra_points_selection.png")));
    ASSERT_TRUE(editor.Save());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(Text(bytes, 82, 255), "robson");
    EXPECT_EQ(RecordReader(bytes, 847).Int16(), 48);
}

TEST_F(ExtraPointsWindowTest, AKind5FileOffersNoPositionsOrCusps)
{
    const std::string path = home_ / "t.etp";
    // An empty file must open as an empty selection, without an error.
    ASSERT_TRUE(WriteFileAtomically(path, ""));
    ExtraPointsSelectionEditor editor;
    editor.Open(path, "t", pfkExtraTransiting, "Extra Transiting Points");
    EXPECT_FALSE(editor.chkCusps->isEnabled());
    EXPECT_FALSE(editor.txtFixed->isEnabled());
    // The boxes are counted from 1, to match the numbers that ChooseFile takes.
    for (int box = 1; box <= 4; ++box)
        EXPECT_EQ(editor.txtExtra.at(static_cast<std::size_t>(box))->text(), " None ");
    EXPECT_EQ(editor.MPSel->count(), 0);
}

} // namespace
} // namespace zn
