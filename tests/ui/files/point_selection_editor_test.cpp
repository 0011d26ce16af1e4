// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/point_selection_editor_window.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QRadioButton>

#include <algorithm>
#include <fstream>

#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/files/point_selection_editor_model.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// Exercises the editor that sorts the fixed points into a selected and an unselected list and
// saves the choice as flags in a point file. The model tests load bytes built by FileSelecting(),
// move points singly or by group, and decode the saved bytes with FlagOf(). The window tests take
// the same path through widgets and files in a temporary home. There ScopedRecordingMessages
// replaces the message boxes, so an answer has to be set before the call that asks. Points()
// reduces list items to their numbers so that content and order can be compared at once.
std::vector<int> Points(const std::vector<PointEditItem>& items)
{
    std::vector<int> out;
    for (const PointEditItem& i : items)
        out.push_back(i.point);
    return out;
}

// 22-byte records: name(20) flag(2); the flag of point p at 22(p-1)+20.
std::string FileSelecting(const std::vector<int>& points, int records = kFixedPoints)
{
    RecordWriter out;
    // Points numbered above records leave no trace, as the loop ends first. A selected point gets
    // flag -1, another 0; ten records make 220 bytes.
    for (int p = 1; p <= records; ++p) {
        out.FixedText("x", 20);
        out.Int16(std::find(points.begin(), points.end(), p) != points.end() ? -1 : 0);
    }
    return out.Take();
}

// point counts from 1: for point 3 the flag is read at 2 * 22 + 20 = 64. Zero must not be passed,
// since -1 cast to an unsigned type becomes a huge offset.
std::int16_t FlagOf(const std::string& bytes, int point)
{
    RecordReader in(bytes, static_cast<std::size_t>(point - 1) * 22 + 20);
    return in.Int16();
}

class PointEditorModelTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
};

TEST_F(PointEditorModelTest, TheGroupsPartitionThePointsOneToFifty)
{
    std::array<int, 4> sizes{};
    // at() throws for a group outside the four, so a point without a valid group fails the test.
    // The sizes add up to 10 + 7 + 9 + 24 = 50.
    for (int p = 1; p <= kFixedPoints; ++p)
        ++sizes.at(static_cast<std::size_t>(PointEditGroupOf(p)));
    EXPECT_EQ(sizes, (std::array<int, 4>{10, 7, 9, 24}));
    // A group need not be a run of numbers: 2 and 4 lie between planets yet belong to pegOther.
    for (int p : {1, 3, 5, 12})
        EXPECT_EQ(PointEditGroupOf(p), pegPlanets) << p;
    for (int p : {2, 4, 20, 26, 36, 50})
        EXPECT_EQ(PointEditGroupOf(p), pegOther) << p;
}

TEST_F(PointEditorModelTest, AShortFileListsItsMissingRecordsAsUnselected)
{
    PointSelectionEditModel model;
    model.Load(FileSelecting({3, 5}, 10), {});
    EXPECT_EQ(Points(model.On()), (std::vector<int>{3, 5}));
    // The file holds ten records, two of them selected. The other eight and the forty missing ones
    // make up the 48.
    EXPECT_EQ(model.Off().size(), 48u);
    // Without a glyph function a blank fills the glyph's place, followed by the separating blank
    // and the name.
    EXPECT_EQ(model.On()[0].text, std::string(" ") + " " + PointNames[3]);
}

TEST_F(PointEditorModelTest, AMovedPointReturnsToItsPlaceInPointOrder)
{
    PointSelectionEditModel model;
    model.Load(FileSelecting({1, 3, 5, 7}), {});
    // The first argument names the list the point leaves, true for the selected one, and the
    // second its row there. The result is the row it takes in the other list: point 3 lands behind
    // point 2, at row 1.
    EXPECT_EQ(model.Move(true, 1), 1); // the Sun goes between Earth and Vulcan
    EXPECT_EQ(Points(model.On()), (std::vector<int>{1, 5, 7}));
    const std::vector<int> off = Points(model.Off());
    const int back = static_cast<int>(std::find(off.begin(), off.end(), 3) - off.begin());
    EXPECT_EQ(model.Move(false, back), 1);
    EXPECT_EQ(Points(model.On()), (std::vector<int>{1, 3, 5, 7}));
    // The lists are back as loaded, yet the model still counts as changed: it notes that a move
    // happened and does not compare contents.
    EXPECT_TRUE(model.Changed());
    // Row 9 lies past the four selected points, and such a move is refused with -1.
    EXPECT_EQ(model.Move(true, 9), -1);
}

TEST_F(PointEditorModelTest, QuickSelectMovesOneGroupAndAlwaysMarksChanged)
{
    PointSelectionEditModel model;
    model.Load(FileSelecting({22, 23}), {});
    model.QuickSelect(true, pegPlanets);
    EXPECT_EQ(Points(model.On()), (std::vector<int>{1, 3, 5, 6, 7, 8, 9, 10, 11, 12, 22, 23}));
    // Clears the mark left by the first quick select, so the last check can be met by the second
    // one alone.
    model.MarkSaved();
    model.QuickSelect(false, pegTransNeps); // nothing of the group is selected
    EXPECT_EQ(model.On().size(), 12u);
    EXPECT_TRUE(model.Changed());
}

// Glyphs of two bytes put the name at the fourth character: the flag must
// come from the point number, never from the text.
TEST_F(PointEditorModelTest, SavingWritesFlagsByPointAndKeepsRecordsBeyondTheCount)
{
    PointSelectionEditModel model;
    model.Load(FileSelecting({3, 13}, 60), [](int) { return std::string("\xB5\xB6"); });
    std::string old = FileSelecting({3, 13, 52, 58}, 60);
    // The old bytes select 52 and 58 as well, which the model does not know. With a count of 55,
    // records 1 to 55 are written afresh, so 52 loses its flag, while 56 to 60 are carried over.
    const std::string bytes = model.SaveBytes(old, 55);
    ASSERT_EQ(bytes.size(), old.size());
    EXPECT_EQ(FlagOf(bytes, 3), -1);
    EXPECT_EQ(FlagOf(bytes, 13), -1);
    EXPECT_EQ(FlagOf(bytes, 1), 0);
    EXPECT_EQ(FlagOf(bytes, 52), 0);  // user points are never in the lists
    EXPECT_EQ(FlagOf(bytes, 58), -1); // beyond the count: as it was
    // The name is rewritten along with the flag: the "x" of the old record gives way to the
    // point's name, padded with blanks to 20.
    EXPECT_EQ(bytes.substr(0, 20), PointNames[1] + std::string(20 - PointNames[1].size(), ' '));
    // With no old bytes there is nothing to carry over, so the result has exactly the 50 records
    // of the count.
    EXPECT_EQ(model.SaveBytes({}, kFixedPoints).size(), 50u * 22);
}

class PointEditorWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        // The map file is chosen before CreateGlyphSet() runs, and the program state is reset
        // before either, so the reset cannot undo this setup.
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
    }
    test::TempHome home_;
};

TEST_F(PointEditorWindowTest, AClickMovesAPointAndCloseAsksToSave)
{
    const std::string path = home_ / "mine.pts";
    ASSERT_TRUE(WriteFileAtomically(path, FileSelecting({3})));
    ScopedRecordingMessages messages;
    PointSelectionEditor editor;
    editor.Open(path, "mine", "Displayed Points");
    EXPECT_EQ(editor.windowTitle(), "Select Displayed Points");
    ASSERT_EQ(editor.PointOn->count(), 1);
    editor.show();
    // Only point 3 is selected, so the unselected list begins with point 1. Once moved, it sorts
    // ahead of 3, hence row 0, and the current row follows it.
    editor.PointOff->setCurrentRow(0); // the Moon
    editor.MoveCurrent(false);
    ASSERT_EQ(editor.PointOn->count(), 2);
    EXPECT_EQ(editor.PointOn->currentRow(), 0);
    EXPECT_EQ(editor.PointOn->item(0)->data(Qt::UserRole).toInt(), 1);
    editor.grab().save(QString::fromStdString(test::ArtifactPath("point_selection_editor.png")));

    // Cancel has to leave the window open with its changes intact, or the second reject() would
    // have nothing to ask about and save.
    messages->Answer(msg::Cancel);
    editor.reject();
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Save Changes?");
    EXPECT_TRUE(editor.isVisible());
    messages->Answer(msg::Yes);
    editor.reject();
    EXPECT_FALSE(editor.isVisible());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(FlagOf(bytes, 1), -1);
    EXPECT_EQ(FlagOf(bytes, 3), -1);
}

// Closing with changes asks first: Cancel stays, No closes as it is, Yes
// closes once the file is written and stays when it cannot be.
TEST_F(PointEditorWindowTest, ClosingWithChangesAsksAndSavesOnYes)
{
    struct Case {
        const char* name;
        int answer;
        bool writable, closes, saved;
    };
    const Case cases[] = {
        {"cancel", msg::Cancel, true, false, false},
        {"no", msg::No, true, true, false},
        {"yes", msg::Yes, true, true, true},
        {"yes, unwritable", msg::Yes, false, false, false},
    };
    for (const Case& c : cases) {
        const std::string path = c.writable ? home_ / "x.pts" : home_ / "no such folder/x.pts";
        // Written anew each round: after the "yes" case the file holds point 1 as selected, which
        // would make the unwritable case look saved.
        ASSERT_TRUE(WriteFileAtomically(home_ / "x.pts", FileSelecting({3})));
        ScopedRecordingMessages messages;
        PointSelectionEditModel model;
        model.Load(FileSelecting({3}), {});
        model.QuickSelect(true, pegPlanets);
        messages->Answer(c.answer);
        EXPECT_EQ(MayClosePointSelection(model, path, "x"), c.closes) << c.name;
        // The question is the first message; a failed write may add others after it, so only the
        // first is compared.
        EXPECT_EQ(messages->shown.at(0).text, PointFileSaveQuestion("x")) << c.name;
        std::string bytes;
        ASSERT_TRUE(ReadWholeFile(home_ / "x.pts", bytes));
        EXPECT_EQ(FlagOf(bytes, 1) == -1, c.saved) << c.name;
    }
    PointSelectionEditModel unchanged;
    unchanged.Load(FileSelecting({3}), {});
    ScopedRecordingMessages quiet;
    EXPECT_TRUE(MayClosePointSelection(unchanged, home_ / "x.pts", "x"));
    EXPECT_TRUE(quiet->shown.empty());
}

TEST_F(PointEditorWindowTest, AFailedSaveKeepsTheWindowAndItsChanges)
{
    ScopedRecordingMessages messages;
    PointSelectionEditor editor;
    editor.Open(home_ / "no such folder/x.pts", "x", "Displayed Points");
    editor.QuickSelect(true);
    editor.show();
    // A failed save must leave the changed mark set, because reject() relies on it to ask again.
    // The single message counted below covers opening and saving together, so opening a path with
    // no file reports nothing.
    EXPECT_FALSE(editor.Save());
    EXPECT_TRUE(editor.Model().Changed());
    ASSERT_EQ(messages->shown.size(), 1u);
    messages->Answer(msg::No);
    editor.reject();
    EXPECT_FALSE(editor.isVisible());
}

} // namespace
} // namespace zn
