// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/dyn_columns_dialog.h"
#include "ui/prefs/dyn_columns_model.h"

#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "../ui_pictures.h"
#include "core/tables/vocabulary.h"
#include "support/program_state.h"
#include "ui/common/dialog_state.h"

namespace zn {
namespace {

// A layout of kinds with widths, the first column at `left`.
DynamicColumnLayout Layout(std::initializer_list<std::pair<int, float>> columns, float left = 4)
{
    DynamicColumnLayout layout;
    // Count goes up before it is used as an index, so the columns sit in slots 1 to Count and slot
    // 0 stays unused.
    for (const auto& [kind, width] : columns) {
        ++layout.Count;
        layout.Columns[static_cast<size_t>(layout.Count)].Kind = kind;
        layout.Columns[static_cast<size_t>(layout.Count)].Left = left;
        left += width;
    }
    // A layout holds no widths, only left edges, so the slot after the last column has to hold the
    // end. Two columns of 80 from 4 give the edges 4, 84 and 164.
    layout.Columns[static_cast<size_t>(layout.Count) + 1].Left = left;
    return layout;
}

// (kind, left) of the shown columns, then the end position as (-1, end).
std::vector<std::pair<int, float>> Placed(const DynamicColumnLayout& layout)
{
    std::vector<std::pair<int, float>> placed;
    for (int i = 1; i <= layout.Count; ++i)
        placed.emplace_back(layout.Columns[static_cast<size_t>(i)].Kind,
                            layout.Columns[static_cast<size_t>(i)].Left);
    // Without the end position a wrong width of the last column would go unnoticed, as no later
    // column shifts with it.
    placed.emplace_back(-1, layout.RightEdge());
    return placed;
}

// Starts each test from reset program state with the vocabulary filled. No settings file is
// needed: the model reads the layout given to Form_Load, and OK, which takes no argument, writes
// back to that same object. The layout therefore has to outlive the model or dialog working on it.
class DynColumnsTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        DialogCancelled = false;
    }
};

TEST_F(DynColumnsTest, ShownColumnsFirstThenTheRestInKindOrder)
{
    DynamicColumnLayout layout = Layout({{11, 80}, {12, 80}, {0, 25}, {3, 30}, {4, 25}});
    DynColumnsModel model;
    model.Form_Load(layout);
    // Each of the 24 kinds has a row, shown or hidden, whatever the layout contains.
    ASSERT_EQ(model.Rows.size(), 24u);
    const char* first[] = {"Date", "Time (hh:mm:ss)", "Point 1", "Aspect", "Point 2"};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(model.Rows[i].Name, first[i]);
        EXPECT_TRUE(model.Rows[i].Shown);
    }
    // Kinds 0, 3 and 4 are among the shown ones, so the hidden rows begin with kinds 1, 2 and 5.
    const char* rest[] = {"House 1", "Point 1 (House)", "House 2"};
    for (size_t i = 0; i < 3; ++i)
        EXPECT_EQ(model.Rows[5 + i].Name, rest[i]);
    EXPECT_EQ(model.Rows.back().Name, "Alt. Rad. Posns Chart");
    EXPECT_FALSE(model.Rows[5].Shown);
    EXPECT_EQ(model.Rows[5].Width, 25); // a hidden row: its default
    // The first row is current after loading: nothing lies above it, and as a shown column it can
    // be hidden but not shown.
    EXPECT_FALSE(model.UpEnabled);
    EXPECT_TRUE(model.DownEnabled);
    EXPECT_TRUE(model.HideEnabled);
    EXPECT_FALSE(model.ShowEnabled);
}

TEST_F(DynColumnsTest, OkAtOnceKeepsTheColumnsFromFour)
{
    // Started at 10 with uneven edges: OK lays them out again from 4.
    DynamicColumnLayout layout = Layout({{11, 80.4f}, {12, 79.6f}, {0, 25}}, 10);
    DynColumnsModel model;
    model.Form_Load(layout);
    model.btnOK_Click();
    EXPECT_FALSE(DialogCancelled);
    // The widths 80.4 and 79.6 both round to 80 before the edges are added up: 4 + 80 = 84, 84 +
    // 80 = 164, and 164 + 25 = 189.
    const std::vector<std::pair<int, float>> expected = {{11, 4}, {12, 84}, {0, 164}, {-1, 189}};
    EXPECT_EQ(Placed(layout), expected);
}

TEST_F(DynColumnsTest, HidingAColumnClosesTheGap)
{
    DynamicColumnLayout layout = Layout({{11, 80}, {12, 80}, {0, 25}});
    DynColumnsModel model;
    model.Form_Load(layout);
    // Rows count from 0 while layout slots count from 1, so row 1 is the second column, kind 12.
    model.lstColumns_Click(1);
    model.btnHide_Click();
    model.btnOK_Click();
    const std::vector<std::pair<int, float>> expected = {{11, 4}, {0, 84}, {-1, 109}};
    EXPECT_EQ(Placed(layout), expected);
}

TEST_F(DynColumnsTest, NarrowAndNewlyShownColumnsTakeTheirDefaultWidths)
{
    // Kind 3 is only 2 wide, too narrow to be kept, so it comes back with its default of 30.
    DynamicColumnLayout layout = Layout({{3, 2}, {4, 25}});
    DynColumnsModel model;
    model.Form_Load(layout);
    model.lstColumns_Click(23); // "Dyn. Rad. Chart" (22) is second last
    ASSERT_EQ(model.Rows[23].Id, 23);
    model.btnShow_Click();
    // From row 23, 21 moves up lead to row 2, and two more reach the top. The current row follows
    // the moved column each time.
    for (int i = 0; i < 21; ++i)
        model.btnUp_Click();
    EXPECT_EQ(model.Current, 2);
    model.btnUp_Click();
    model.btnUp_Click();
    EXPECT_EQ(model.Current, 0);
    EXPECT_FALSE(model.UpEnabled);
    model.btnOK_Click();
    // The newly shown kind 23 takes its default of 200 (4 to 204), kind 3 its default of 30 (204
    // to 234), and kind 4 keeps its 25.
    const std::vector<std::pair<int, float>> expected = {{23, 4}, {3, 204}, {4, 234}, {-1, 259}};
    EXPECT_EQ(Placed(layout), expected);
}

TEST_F(DynColumnsTest, DamagedLayoutsAreCleanedBeforeTheyAreListed)
{
    // 99 and -2 are no valid kinds, and the second 11 is a repeat; only the first 11 and the 3 may
    // remain.
    DynamicColumnLayout layout = Layout({{11, 80}, {99, 40}, {11, 30}, {3, 30}, {-2, 10}});
    DynColumnsModel model;
    model.Form_Load(layout);
    ASSERT_EQ(model.Rows.size(), 24u);
    EXPECT_EQ(model.Rows[0].Id, 11);
    EXPECT_EQ(model.Rows[1].Id, 3);
    EXPECT_FALSE(model.Rows[2].Shown);
    model.btnOK_Click();
    // Kind 11 keeps the 80 of its first entry, not the 30 of the repeat, and kind 3 keeps its own
    // 30 after the entries before it are dropped.
    const std::vector<std::pair<int, float>> expected = {{11, 4}, {3, 84}, {-1, 114}};
    EXPECT_EQ(Placed(layout), expected);

    DynamicColumnLayout tooMany;
    // A count read from a layout cannot be trusted as an index; far too large or negative, it must
    // still lead to a list of 24 rows.
    tooMany.Count = 1000;
    DynColumnsModel again;
    again.Form_Load(tooMany);
    EXPECT_EQ(again.Rows.size(), 24u);
    DynamicColumnLayout negative;
    negative.Count = -5;
    // Loading into a used model replaces its rows; added to the old ones they would be 48.
    again.Form_Load(negative);
    EXPECT_EQ(again.Rows.size(), 24u);
    EXPECT_FALSE(again.Rows[0].Shown);
}

// The window: Cancel and Esc after changes leave the layout and the flag
// set; OK through the buttons.
TEST_F(DynColumnsTest, CancelLeavesTheLayoutAndTheFlagSet)
{
    const DynamicColumnLayout before = Layout({{11, 80}, {12, 80}, {0, 25}});
    DynamicColumnLayout layout = before;
    {
        DynColumnsDialog dialog(layout);
        dialog.show();
        dialog.lstColumns->setCurrentRow(1);
        dialog.btnHide->click();
        // Hiding only unchecks the row and leaves it in place, which is why moving it down
        // afterwards ends at row 2.
        EXPECT_EQ(dialog.lstColumns->item(1)->checkState(), Qt::Unchecked);
        dialog.btnDown->click();
        EXPECT_EQ(dialog.lstColumns->currentRow(), 2);
        dialog.grab().save(QString::fromStdString(test::ArtifactPath("dyn_columns.png")));
        dialog.btnCancel->click();
    }
    EXPECT_TRUE(DialogCancelled);
    EXPECT_EQ(layout, before);
    // Cleared by hand so that Esc has to set it anew.
    DialogCancelled = false;
    {
        DynColumnsDialog dialog(layout);
        dialog.show();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    EXPECT_TRUE(DialogCancelled);
    EXPECT_EQ(layout, before);
    {
        DynColumnsDialog dialog(layout);
        dialog.show();
        dialog.lstColumns->setCurrentRow(0);
        dialog.btnHide->click();
        dialog.btnOK->click();
    }
    EXPECT_FALSE(DialogCancelled);
    // With kind 11 hidden, two of the three columns remain and kind 12 moves into slot 1.
    EXPECT_EQ(layout.Count, 2);
    EXPECT_EQ(layout.Columns[1].Kind, 12);
}

} // namespace
} // namespace zn
