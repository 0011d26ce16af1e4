// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/colour_file_editor_window.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRadioButton>

#include "calc/aspects/aspect_set.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/files/colour_file_editor_model.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

// The items are all alike because these tests depend only on how many there are.
std::vector<ColourEditItem> Items(int n)
{
    return std::vector<ColourEditItem>(static_cast<std::size_t>(n), ColourEditItem{" ", "x"});
}

// Packs palette numbers as the older 2-byte form does, so 14 numbers make 28 bytes.
std::string Int16s(const std::vector<int>& values)
{
    RecordWriter out;
    for (int v : values)
        out.Int16(static_cast<std::int16_t>(v));
    return out.Take();
}

// Packs colours in the 4-byte form, where colour i, counted from 1, starts at byte (i - 1) * 4.
std::string Int32s(const std::vector<std::int32_t>& values)
{
    RecordWriter out;
    for (std::int32_t v : values)
        out.Int32(v);
    return out.Take();
}

TEST(ColourFileEditModelTest, GridShapesAndEmptyCells)
{
    struct Case {
        int n, columns, rows;
    };
    // The cases fit columns as the whole part of the square root and rows as the count divided by
    // that, rounded up: 26 gives 5 columns, and 26 / 5 rounds up to 6 rows.
    for (const Case c : {Case{13, 3, 5}, Case{12, 3, 4}, Case{26, 5, 6}, Case{27, 5, 6},
                         Case{50, 7, 8}, Case{100, 10, 10}}) {
        const ColourGrid g = ColourGridOf(c.n);
        EXPECT_EQ(g.columns, c.columns) << c.n;
        EXPECT_EQ(g.rows, c.rows) << c.n;
    }
    ColourFileEditModel model;
    model.Load(cfkAspects, Items(26), {}, PaletteColour);
    // 5 columns of 6 rows on 500 x 600: item 7 tops column 2, 26 is the
    // second cell of the last column, the cells under it are empty.
    EXPECT_EQ(model.ItemAt(150, 50, 500, 600), 7);
    // Cells are 100 by 100 and fill column by column. x 450 is column 5 and y 150 is row 2, so the
    // item is 4 * 6 + 2 = 26. One row down would be 27, which doesn't exist and gives 0.
    EXPECT_EQ(model.ItemAt(450, 150, 500, 600), 26);
    EXPECT_EQ(model.ItemAt(450, 250, 500, 600), 0);
    EXPECT_EQ(model.ItemAt(450, 599, 500, 600), 0);
    // Pixels run from 0 to 499, so x 500 is already outside the grid.
    EXPECT_EQ(model.ItemAt(500, 10, 500, 600), 0);
}

// The aspect file's last two rows belong to the set's last two aspects (the
// parallels), whatever the set's length; nakshatras come from the caller.
TEST(ColourFileEditModelTest, AspectRowsEndWithTheSetsParallels)
{
    // The aspect set is global, so a copy is kept and put back at the end for the tests that
    // follow.
    const AspectSet kept = CurrentAspectSet;
    MakeStandardAspectSet(CurrentAspectSet);
    // One extra aspect of the user's before the parallels.
    AspectSet& set = CurrentAspectSet;
    AspectRecord extra = set.Record(5);
    extra.Name = "Mine";
    // Inserted ahead of the last two records, which moves both parallels up by one. Count is a
    // separate field and has to be raised by hand to match.
    set.Aspects.insert(set.Aspects.begin() + set.Count - 1, extra);
    ++set.Count;
    const int count = set.Count;
    const std::vector<ColourEditItem> aspects = ColourEditItemsFor(cfkAspects, [](int) {
        return ColourEditItem{"?", "?"};
    });
    ASSERT_EQ(aspects.size(), 26u);
    // Rows 1 to 24 take the set's first 24 aspects; only the last two rows are counted from the
    // end.
    EXPECT_EQ(aspects[0].name, TrimBlanks(CurrentAspectSet.Record(1).Name));
    EXPECT_EQ(aspects[23].name, TrimBlanks(CurrentAspectSet.Record(24).Name));
    EXPECT_EQ(aspects[24].name, TrimBlanks(CurrentAspectSet.Record(count - 1).Name));
    EXPECT_EQ(aspects[25].name, TrimBlanks(CurrentAspectSet.Record(count).Name));
    EXPECT_NE(aspects[24].name, "Mine");

    // The function receives numbers counted from 1, hence n1 to n27 and no n0.
    const std::vector<ColourEditItem> nakshatras = ColourEditItemsFor(cfkNakshatras, [](int i) {
        return ColourEditItem{"g", "n" + std::to_string(i)};
    });
    ASSERT_EQ(nakshatras.size(), 27u);
    EXPECT_EQ(nakshatras.front().name, "n1");
    EXPECT_EQ(nakshatras.back().name, "n27");
    CurrentAspectSet = kept;
}

TEST(ColourFileEditModelTest, KeysMoveByColumnOrItemAndStayInside)
{
    ColourFileEditModel model;
    model.Load(cfkSigns, Items(13), {}, PaletteColour); // 3 columns of 5
    using K = ColourFileEditModel::Key;
    struct Case {
        int from;
        K key;
        int to;
    };
    // The columns hold 1 to 5, 6 to 10 and 11 to 13. Left and Right move by 5, Up and Down by 1,
    // running on from one column into the next. A move that would leave 1 to 13 does nothing: 9 +
    // 5 = 14, so the selection stays at 9.
    for (const Case c :
         {Case{1, K::Left, 1}, Case{6, K::Left, 1}, Case{3, K::Right, 8}, Case{9, K::Right, 9},
          Case{1, K::Up, 1}, Case{13, K::Down, 13}, Case{5, K::Down, 6}, Case{6, K::Up, 5}}) {
        model.Select(c.from);
        model.Move(c.key);
        EXPECT_EQ(model.Selected(), c.to) << c.from << " key " << static_cast<int>(c.key);
    }
}

TEST(ColourFileEditModelTest, ADropCopiesTheSelectedColour)
{
    ColourFileEditModel model;
    std::vector<std::int32_t> colours(50, 0x112233);
    // Index 1 is item 2, the one selected below.
    colours[1] = 0x445566;
    model.Load(cfkPoints, Items(50), Int32s(colours), PaletteColour);
    model.Select(2);
    // The drop also moves the selection to its target. That makes the second drop on 5 a drop of
    // the item on itself, which is refused, as are the targets 0 and 51 outside the 50 items.
    EXPECT_TRUE(model.Drop(5));
    EXPECT_EQ(model.Colour(5), 0x445566);
    EXPECT_EQ(model.Selected(), 5);
    EXPECT_FALSE(model.Drop(5));
    EXPECT_FALSE(model.Drop(0));
    EXPECT_FALSE(model.Drop(51));
}

// The form is chosen by the count the old files were written with, never by
// the number of points now in use.
TEST(ColourFileEditModelTest, FileFormsAndByteExactSaving)
{
    ColourFileEditModel model;
    // 50 points of 4 bytes = 200 bytes, read with 100 points in use.
    std::vector<std::int32_t> colours;
    for (int i = 0; i < 50; ++i)
        colours.push_back(0x010203 * (i + 1));
    const std::string points = Int32s(colours);
    model.Load(cfkPoints, Items(100), points, PaletteColour);
    EXPECT_EQ(model.Colour(1), 0x010203);
    EXPECT_EQ(model.Colour(50), 0x010203 * 50);
    // Items beyond the end of the file's colours are black, and the colours before them keep their
    // places.
    EXPECT_EQ(model.Colour(51), 0);
    EXPECT_EQ(model.SaveBytes(points).substr(0, 200), points);

    // A 2-byte sign file (14 palette numbers, 28 bytes) saves in the 4-byte
    // form, its 14th colour kept.
    std::vector<int> numbers(14, 0);
    // Entry 1 and entry 14 get distinct numbers. The 14th lies beyond the 13 items shown, so it
    // would be lost if saving wrote only those.
    numbers[0] = 12;
    numbers[13] = 9;
    model.Load(cfkSigns, Items(13), Int16s(numbers), PaletteColour);
    EXPECT_EQ(model.Colour(1), PaletteColour(12));
    const std::string saved = model.SaveBytes(Int16s(numbers));
    // 14 colours of 4 bytes make 56 bytes, and the 14th starts at 13 * 4 = 52.
    ASSERT_EQ(saved.size(), 56u);
    EXPECT_EQ(RecordReader(saved, 0).Int32(), PaletteColour(12));
    EXPECT_EQ(RecordReader(saved, 52).Int32(), PaletteColour(9));

    // A 4-byte aspect file keeps what lies beyond its 26 colours.
    const std::string aspects = Int32s(std::vector<std::int32_t>(26, 0x0000FF)) + "tail";
    model.Load(cfkAspects, Items(26), aspects, PaletteColour);
    // Item 26 starts at byte 25 * 4 = 100. The bytes before it and those from 104 on must come out
    // of the save untouched.
    model.SetColour(26, 0x00FF00);
    const std::string out = model.SaveBytes(aspects);
    EXPECT_EQ(out.substr(0, 100), aspects.substr(0, 100));
    EXPECT_EQ(RecordReader(out, 100).Int32(), 0x00FF00);
    EXPECT_EQ(out.substr(104), "tail");

    // A new file of zeros: every item black; the signs' retrograde entry too.
    model.Load(cfkSigns, Items(13), std::string(56, '\0'), PaletteColour);
    EXPECT_EQ(model.Colour(13), 0);
    // Without any bytes the default colours apply, and the 13th sign item is then red, unlike in
    // the file of zeros. Red is 0x0000FF because the lowest byte holds it.
    model.Load(cfkSigns, Items(13), {}, PaletteColour);
    EXPECT_EQ(model.Colour(13), 0x0000FF);
}

class ColourFileEditorWindowTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        // The glyph map is named before the glyph set is created, since the set is built from it.
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
    }
    void TearDown() override { test::ResetProgramState(); }
    test::TempHome home_;
};

TEST_F(ColourFileEditorWindowTest, FillCellsShowTheirColourOnBothBackgrounds)
{
    const std::string path = home_ / "Mixed Case.csg";
    // Twelve sign fills of 4 bytes give a file of 48 bytes, the size checked again after saving.
    std::vector<std::int32_t> colours(12, 0x00FF00);
    colours[0] = 0x0000FF; // Aries red
    ASSERT_TRUE(WriteFileAtomically(path, Int32s(colours)));
    ColourFileEditor editor;
    ASSERT_TRUE(editor.Open(path, "Mixed Case", cfkSignFills));
    // A fixed size keeps the probed pixels in the same cells on each run.
    editor.resize(600, 420);
    editor.show();
    editor.grab().save(QString::fromStdString(test::ArtifactPath("colour_file_editor.png")));
    // Aries fills the top-left cell; a point near its corner is its colour.
    QImage normal = editor.picDisplay->grab().toImage();
    EXPECT_EQ(normal.pixelColor(8, 8), QColor(255, 0, 0));
    editor.OptionReverse->setChecked(true);
    QImage reverse = editor.picDisplay->grab().toImage();
    EXPECT_EQ(reverse.pixelColor(8, 8), QColor(255, 0, 0));
    // The top right pixel lies outside the fills and shows the background: black in reverse, white
    // otherwise. The fill at 8, 8 must stay the same in both.
    EXPECT_EQ(reverse.pixelColor(editor.picDisplay->width() - 1, 0), QColor(0, 0, 0));
    EXPECT_EQ(normal.pixelColor(editor.picDisplay->width() - 1, 0), QColor(255, 255, 255));

    // A changed colour saves at once in the 4-byte form.
    editor.chooseColour = [](std::int32_t& colour, const std::string& title) {
        EXPECT_EQ(title.rfind("Select Color of ", 0), 0u);
        colour = 0x123456;
        return true;
    };
    // Nothing was selected by the test, so this acts on item 1, whose colour is then read from
    // byte 0 of the saved file.
    editor.ChooseColour();
    ASSERT_TRUE(editor.Save());
    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(path, bytes));
    EXPECT_EQ(RecordReader(bytes, 0).Int32(), 0x123456);
    EXPECT_EQ(bytes.size(), 48u);
}

TEST_F(ColourFileEditorWindowTest, AFileThatCannotBeReadIsToldAndNotOpened)
{
    ScopedRecordingMessages messages;
    ColourFileEditor editor;
    EXPECT_FALSE(editor.Open(home_ / "none.cpt", "none", cfkPoints));
    // Exactly one message is expected, so the failure isn't reported a second time on the way back
    // through Open.
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().title, "Error");
    EXPECT_EQ(messages->Last().text, "Unable to read color file " + (home_ / "none.cpt"));
}

} // namespace
} // namespace zn
