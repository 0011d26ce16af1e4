// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/extras_controls.h"
#include "ui/prefs/extras_dialog.h"
#include "ui/prefs/extras_model.h"
#include "ui/prefs/glyph_picker.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <filesystem>
#include <optional>

#include "../ui_pictures.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "reports/text/fixed_star_files.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Checks the editor for lists of extra chart points, from filling the list of available points
// through adding, finding again and deleting to the bytes of the saved file. Tests write small
// point files, open a model or dialog on one, drive it by its handlers or widgets, and read the
// results from the records, the recorded messages or the decoded file. Mode 1 edits user-defined
// points, at most 50, and mode 0 extra ring points, at most 100. PointCount and GlyphPickerFont
// are globals shared with the rest of the program, so tests also check when they change and when
// they are given back.
std::string Pad(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// Builds a record as it looks after decoding, with each text field blank-filled to its fixed
// width. The name is made from both numbers, as in "P3-0", so that records with different numbers
// also differ by name.
ExtraPointRecord Point(int kind, int first, int second = 0, const std::string& glyph = "X")
{
    ExtraPointRecord r;
    r.kind = static_cast<std::int16_t>(kind);
    r.firstNumber = static_cast<std::int16_t>(first);
    r.secondNumber = static_cast<std::int16_t>(second);
    r.fileName = Pad("", 80);
    r.name = Pad("P" + std::to_string(first) + "-" + std::to_string(second), 24);
    r.shortName = Pad("p", 7);
    r.glyph = Pad(glyph, 3);
    r.glyphFont = Pad("", 40);
    return r;
}

// Gives each test its own copy of the Points & Colors folder, so files can be overwritten freely.
// The glyph set and font manager are created anew after the reset.
class ExtrasTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
            fs::create_directories(FolderPaths[folder]);
        // Folder paths are joined directly with file names throughout, so each one used here has
        // to end in a separator.
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        LoadSettings(MainSettingsFile);
        InitVocabulary();
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        colours = FolderPaths[fpPointsColors];
        fs::create_directories(colours);
        fs::copy(std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors", colours,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        // The same stars under a second file name, for checking that the file is part of a point's
        // identity.
        fs::copy_file(colours + "brady.fst", colours + "brady2.fst");
        // Needs both the glyph set created above and the folder just copied.
        TheGlyphSet->ReadExtraGlyphs(colours + "AstGlyphs2.dat");
        // These names carry no extension: "brady" stands for brady.fst. With "mine" as the
        // user-defined points, mine.ptu is the file whose length PointCount follows.
        ProgramSettings.StarFileName = "brady";
        ProgramSettings.AstFileName = "standard";
        ProgramSettings.ElemFileName = "extras";
        ProgramSettings.PartsFileName = "allparts";
        ProgramSettings.UDPFileName = "mine";
        WritePoints("mine.ptu", {});
        WritePoints("ring.pte", {});
        // Cleared last, so that a test counts only the messages it causes itself.
        messages->Clear();
    }
    void TearDown() override
    {
        // Same order as in the set-up, backwards: the path first, then the home it points into,
        // then the program state.
        MainSettingsFile.clear();
        home.reset();
        test::ResetProgramState();
    }
    // An editor on a file of the Points & Colors folder, opened.
    ExtrasModel Open(std::int16_t mode, const std::string& name)
    {
        ExtrasModel model;
        // The mode has to be set before the file is read, since reading a user-defined file
        // already applies its limit and updates PointCount.
        model.formMode = mode;
        model.LoadFileForEdit(colours + name);
        model.Form_Load();
        return model;
    }
    void WritePoints(const std::string& name, const std::vector<ExtraPointRecord>& points)
    {
        std::string bytes;
        // A point file is nothing but records one after another, without a header, so an empty
        // list makes an empty file.
        for (const ExtraPointRecord& r : points)
            bytes += EncodeExtraPointRecord(r);
        test::WriteFileBytes(colours + name, bytes);
    }
    std::optional<test::TempHome> home;
    std::string colours;
    // Keeps the messages in a list, from which tests take their number, text, title and style.
    ScopedRecordingMessages messages;
};

TEST_F(ExtrasTest, AvailableListsOfEachKind)
{
    ExtrasModel model = Open(1, "mine.ptu");
    struct Case {
        int kind;
        std::size_t rows;
        int firstData, lastData;
    };
    // Kind 1 pairs 50 points, 50 * 49 / 2 = 1225 rows. Its data is the higher number times 100
    // plus the lower one: 201 for points 1 and 2, 5049 for 49 and 50.
    for (const Case& c : {Case{0, 50, 1, 50}, Case{1, 1225, 201, 5049}, Case{7, 6, 1, 6},
                          Case{8, 4, 1, 4}, Case{9, 36, 4, 128}}) {
        model.FillAvailableList(c.kind);
        ASSERT_EQ(model.Available.size(), c.rows) << c.kind;
        EXPECT_EQ(model.Available.front().data, c.firstData) << c.kind;
        EXPECT_EQ(model.Available.back().data, c.lastData) << c.kind;
        EXPECT_TRUE(model.AddEnabled);
        // None of these kinds is read from a file, so there is no source file to choose.
        EXPECT_FALSE(model.FileEnabled);
    }
    model.FillAvailableList(9);
    EXPECT_EQ(model.Available.front().name, "Nth Node Vulcan");
    // rfind with position 0 can match only at the start, which makes this a test for the prefix.
    EXPECT_EQ(model.Available.back().name.rfind("Sth Node ", 0), 0u);
    model.FillAvailableList(7);
    EXPECT_EQ(model.Available[0].name, "Syzygy Moon");
    EXPECT_EQ(model.Available[0].shortName, "SyzMon");

    // The pair of points 3 and 12: item data 1203, first number 3.
    model.FillAvailableList(1);
    const auto pair = std::find_if(model.Available.begin(), model.Available.end(),
                                   [](const AvailablePointRow& r) { return r.data == 1203; });
    ASSERT_NE(pair, model.Available.end());
    // The selection holds row positions, not item data, so the found entry is turned into its
    // distance from the first.
    model.AvailableSelection = {static_cast<int>(pair - model.Available.begin())};
    model.AddSelectedPoints();
    ASSERT_EQ(model.Records.size(), 1u);
    EXPECT_EQ(model.Records[0].firstNumber, 3);
    EXPECT_EQ(model.Records[0].secondNumber, 12);

    model.FillAvailableList(3);
    EXPECT_TRUE(model.FileEnabled);
    // The stars come from the file named in the program settings, and the label shows that name.
    EXPECT_EQ(model.FileLabel, "brady");
    EXPECT_EQ(model.Available.size(), static_cast<std::size_t>(FixedStars.StarCount));
    model.FillAvailableList(5);
    ASSERT_EQ(model.Available.size(), 5u);
    EXPECT_EQ(model.Available[0].text.rfind("Ceres", 0), 0u);
    // Kind 2 is a position typed by the user: the list is off, the text box is on, and adding
    // remains possible.
    model.FillAvailableList(2);
    EXPECT_FALSE(model.AvailableEnabled);
    EXPECT_TRUE(model.FixedEnabled);
    EXPECT_TRUE(model.AddEnabled);
}

// The limits: 50 user-defined points (one message for a multiple choice
// that runs over), 100 extra ring points; a duplicate is left out silently.
TEST_F(ExtrasTest, AddingStopsAtTheLimitWithOneMessage)
{
    ExtrasModel model = Open(1, "mine.ptu");
    model.FillAvailableList(1);
    for (int i = 0; i < 48; ++i)
        model.AvailableSelection.push_back(i);
    model.AddSelectedPoints();
    ASSERT_EQ(model.Records.size(), 48u);
    // PointCount is the 50 standard points plus the records of the current user file: 50 + 48 =
    // 98.
    EXPECT_EQ(PointCount, 98);
    // Five are chosen with room for two. Two go in, three are dropped, and a single message covers
    // them all.
    model.AvailableSelection = {100, 101, 102, 103, 104};
    model.AddSelectedPoints();
    EXPECT_EQ(model.Records.size(), 50u);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text,
              "The maximum of 50 User-Defined chart points has been reached.\r\n\r\nYou must "
              "delete some existing points before you can add any more.");
    EXPECT_EQ(messages->Last().style, msg::Critical);
    EXPECT_EQ(PointCount, 100);

    ExtrasModel ring = Open(0, "ring.pte");
    ring.FillAvailableList(1);
    // One more than the ring limit of 100, so the last choice brings up the message.
    for (int i = 0; i < 101; ++i)
        ring.AvailableSelection.push_back(i);
    ring.AddSelectedPoints();
    EXPECT_EQ(ring.Records.size(), 100u);
    EXPECT_NE(messages->Last().text.find("The maximum of 100 extra chart points"),
              std::string::npos);
    EXPECT_EQ(PointCount, 100) << "an extra ring file leaves the point count";

    ring.AvailableSelection = {0};
    // Cutting the list to its first record makes room again, so the limit cannot be what keeps the
    // duplicate out.
    ring.Records.resize(1);
    const std::size_t shown = messages->shown.size();
    ring.AddSelectedPoints(); // the first pair again
    EXPECT_EQ(ring.Records.size(), 1u);
    EXPECT_EQ(messages->shown.size(), shown);
}

// Glyphs already used by the same kind are numbered for kinds 2-8; chart
// points, midpoints and nodes keep theirs. The same star from another file
// is another point.
TEST_F(ExtrasTest, RepeatedGlyphsAreNumberedForStarsOnly)
{
    ExtrasModel model = Open(0, "ring.pte");
    model.FillAvailableList(3);
    model.AvailableSelection = {0, 1, 2};
    model.AddSelectedPoints();
    ASSERT_EQ(model.Records.size(), 3u);
    // The first use of a glyph stays plain and later ones get their running number, all padded to
    // the field's three characters.
    EXPECT_EQ(model.Records[0].glyph, "*  ");
    EXPECT_EQ(model.Records[1].glyph, "*2 ");
    EXPECT_EQ(model.Records[2].glyph, "*3 ");
    EXPECT_EQ(TrimTrailingBlanks(model.Records[0].fileName), "brady");
    model.AvailableSelection = {0};
    model.AddSelectedPoints(); // the same star of the same file
    EXPECT_EQ(model.Records.size(), 3u);
    // Loads the copied star file for kind 3. Row 0 is then the same star by name, but its
    // different file name makes it a new point.
    model.SourceFileChosen(3, "brady2");
    model.AvailableSelection = {0};
    model.AddSelectedPoints();
    ASSERT_EQ(model.Records.size(), 4u);
    EXPECT_EQ(model.Records[3].name, model.Records[0].name);
    EXPECT_EQ(TrimTrailingBlanks(model.Records[3].fileName), "brady2");

    for (int kind : {0, 1, 9}) {
        // Records are added directly here, without a file or a list, so only the numbering rule is
        // at work.
        ExtrasModel plain;
        plain.formMode = 0;
        ASSERT_TRUE(plain.AddPointRecord(Point(kind, 1, 2)));
        ASSERT_TRUE(plain.AddPointRecord(Point(kind, 3, 4)));
        EXPECT_EQ(plain.Records[1].glyph, "X  ") << kind;
    }
    ExtrasModel fixed;
    ASSERT_TRUE(fixed.AddPointRecord(Point(7, 1)));
    ASSERT_TRUE(fixed.AddPointRecord(Point(7, 2)));
    EXPECT_EQ(fixed.Records[1].glyph, "X2 ");
}

// A selected star whose entry moved is found at its new place, with the
// message; one no longer in the file is reported; an asteroid silently.
TEST_F(ExtrasTest, SelectedPointsAreFoundAgainInTheirFiles)
{
    // Opened only to learn the real name of an entry in the star file, which the records below
    // need.
    ExtrasModel probe = Open(0, "ring.pte");
    probe.FillAvailableList(3);
    ASSERT_GE(probe.Available.size(), 8u);
    // Says number 5 but gets the name of the entry in row 6, which is number 7. The name has to
    // win over the stored number.
    ExtraPointRecord moved = Point(3, 5, 0, "*");
    moved.fileName = Pad("brady", 80);
    moved.name = Pad(probe.Available[6].name, 24);
    ExtraPointRecord gone = moved;
    gone.name = Pad("No Such Star", 24);
    ExtraPointRecord asteroid = Point(5, 1, 0, "a");
    asteroid.fileName = Pad("standard", 80);
    asteroid.name = Pad("Nowhere", 24);
    // The order matters below: row 1 is the moved star, 2 the missing one, 3 the asteroid and 0
    // the chart point.
    WritePoints("ring.pte", {Point(0, 3, 0, "S"), moved, gone, asteroid});

    ExtrasModel model = Open(0, "ring.pte");
    messages->Clear();
    model.lstSelected_Click(1);
    // Selecting the point corrects its record at once, from 5 to 7; the matching row is 6 because
    // rows count from 0.
    EXPECT_EQ(model.Records[1].firstNumber, 7);
    EXPECT_EQ(model.AvailableCurrent, 6);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("has been found at a new location in the selected file"),
              std::string::npos);
    EXPECT_EQ(messages->Last().title, TrimTrailingBlanks(moved.name));
    model.lstSelected_Click(2);
    ASSERT_EQ(messages->shown.size(), 2u);
    EXPECT_NE(messages->Last().text.find("No Such Star no longer exists in the selected file."),
              std::string::npos);
    model.lstSelected_Click(3);
    // Still two messages: the missing asteroid adds none, though its kind is selected as usual.
    EXPECT_EQ(messages->shown.size(), 2u);
    EXPECT_EQ(model.CurrentKind, 5);
    model.lstSelected_Click(0);
    EXPECT_EQ(model.CurrentKind, 0);
    // Chart point 3 stands in row 2. Its color cannot be changed here, so the color choice is off.
    EXPECT_EQ(model.AvailableCurrent, 2);
    EXPECT_FALSE(model.Look.colourEnabled);
}

TEST_F(ExtrasTest, ExtraGlyphsByNumberOrAbbreviation)
{
    ASSERT_GE(TheGlyphSet->NumExtraPoints(), 2);
    ExtrasModel model;
    // "1" is taken as a number, "pALLAS" is matched without regard to case and is the second extra
    // glyph, and "Nothing" matches neither way.
    for (const char* abbreviation : {"1", "pALLAS", "Nothing"}) {
        ExtraPointRecord r = Point(5, 9, 0, "a");
        r.shortName = Pad(abbreviation, 7);
        model.Records.push_back(r);
        model.AssignExtraGlyph(static_cast<int>(model.Records.size()) - 1);
    }
    EXPECT_EQ(model.Records[0].glyph, Pad(TheGlyphSet->ExtraChar(1), 3));
    EXPECT_EQ(TrimTrailingBlanks(model.Records[0].glyphFont), "KV Asteroid 1a");
    EXPECT_EQ(model.Records[1].glyph, Pad(TheGlyphSet->ExtraChar(2), 3));
    // Without a match the record keeps its own glyph and its blank font.
    EXPECT_EQ(model.Records[2].glyph, "a  ");
    EXPECT_EQ(TrimTrailingBlanks(model.Records[2].glyphFont), "");
}

// The file written, field by field: 172 bytes a record, the source field
// blank for chart points, midpoints, lunations and nodes, zero bytes for a
// fixed position.
TEST_F(ExtrasTest, SavedRecordsDecodeFieldByField)
{
    ExtrasModel model = Open(0, "ring.pte");
    for (int kind : {0, 1, 7, 9}) {
        model.FillAvailableList(kind);
        // Row 1 of each list is taken, so the saved numbers checked below differ from those of the
        // first row.
        model.AvailableSelection = {1};
        model.AddSelectedPoints();
    }
    model.FillAvailableList(2);
    // Taurus begins at 30 degrees, so 15 degrees 30 minutes in it is a longitude of 30 + 15 + 0.5
    // = 45.5.
    model.FixedText = "15 Ta 30";
    model.AddSelectedPoints();
    ASSERT_EQ(model.Records.size(), 5u);
    ASSERT_TRUE(model.SavePointFile());
    const std::string bytes = test::ReadFileBytes(colours + "ring.pte");
    ASSERT_EQ(bytes.size(), 5u * 172);
    // The source field starts 14 bytes into a record and is 80 bytes long.
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(bytes.substr(i * 172 + 14, 80), std::string(80, ' ')) << i;
    EXPECT_EQ(bytes.substr(4 * 172 + 14, 80), std::string(80, '\0'));
    // Records are saved in the order they were added, so the fixed position, added fifth, starts
    // at 4 * 172 = 688.
    const ExtraPointRecord fixed = DecodeExtraPointRecord(bytes.substr(std::size_t{4} * 172, 172));
    EXPECT_EQ(fixed.kind, 2);
    EXPECT_NEAR(fixed.longitude, 45.5, 1e-9);
    const ExtraPointRecord node = DecodeExtraPointRecord(bytes.substr(std::size_t{3} * 172, 172));
    EXPECT_EQ(node.kind, 9);
    // The first node row has 4 as its data; this second row keeps the number 4 and has 1 as its
    // second number.
    EXPECT_EQ(node.firstNumber, 4);
    EXPECT_EQ(node.secondNumber, 1);
    const ExtraPointRecord midpoint = DecodeExtraPointRecord(bytes.substr(172, 172));
    // The pair list runs 1 and 2, 1 and 3, and so on, so row 1 is the midpoint of points 1 and 3.
    EXPECT_EQ(midpoint.firstNumber, 1);
    EXPECT_EQ(midpoint.secondNumber, 3);
    EXPECT_EQ(midpoint.glyphColour, 0);

    // An emptied list writes an empty file; the editor reads it again.
    ExtrasModel again = Open(0, "ring.pte");
    EXPECT_EQ(again.Records.size(), 5u);
    while (!again.Records.empty()) {
        // Delete works on the selected point, so each round selects the first one before deleting
        // it.
        again.lstSelected_Click(0);
        again.btnDel_Click();
    }
    // With nothing left to select, the selection becomes -1 and the glyph settings are switched
    // off.
    EXPECT_EQ(again.Selected, -1);
    EXPECT_FALSE(again.Look.enabled);
    ASSERT_TRUE(again.SavePointFile());
    EXPECT_EQ(fs::file_size(colours + "ring.pte"), 0u);
}

// A file that cannot be replaced (read-only; the tests may run as root,
// whom a read-only folder does not stop) keeps its bytes, and the window
// stays open with the message.
TEST_F(ExtrasTest, AFailedSaveKeepsTheOldFileAndTheWindow)
{
    WritePoints("ring.pte", {Point(0, 3)});
    const std::string path = colours + "ring.pte";
    const std::string before = test::ReadFileBytes(path);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    {
        ExtrasDialog dialog(0, path);
        dialog.show();
        dialog.Model().FillAvailableList(0);
        dialog.Model().AvailableSelection = {5};
        dialog.Model().AddSelectedPoints();
        // Cleared after the adding, so the one message counted below is that of the failed save.
        messages->Clear();
        dialog.btnSave->click();
        // A window closed here would take the unsaved points with it.
        EXPECT_TRUE(dialog.isVisible());
        ASSERT_EQ(messages->shown.size(), 1u);
        EXPECT_EQ(messages->Last().style, msg::Critical);
        dialog.btnCancel->click();
    }
    fs::permissions(path, fs::perms::owner_all);
    EXPECT_EQ(test::ReadFileBytes(path), before);
}

// The point count follows the current user-defined points file only, and
// Cancel gives back the count of the file as it is stored.
TEST_F(ExtrasTest, ChartPointCountFollowsTheCurrentUserFile)
{
    WritePoints("mine.ptu", {Point(0, 1), Point(0, 2)});
    WritePoints("other.ptu", {Point(0, 1), Point(0, 2), Point(0, 3)});
    {
        ExtrasDialog dialog(1, colours + "mine.ptu");
        // The constructor alone reads the file and sets the count, 50 + 2, before the window is
        // shown.
        EXPECT_EQ(PointCount, 52);
        dialog.Model().FillAvailableList(0);
        dialog.Model().AvailableSelection = {10, 11, 12};
        dialog.Model().AddSelectedPoints();
        EXPECT_EQ(PointCount, 55);
        dialog.Model().lstSelected_Click(0);
        dialog.Model().btnDel_Click();
        // Three points added and one deleted: 52 + 3 - 1 = 54. The count follows each edit, before
        // anything is saved.
        EXPECT_EQ(PointCount, 54);
        dialog.btnCancel->click();
    }
    EXPECT_EQ(PointCount, 52);
    {
        ExtrasDialog dialog(1, colours + "other.ptu");
        dialog.Model().FillAvailableList(0);
        dialog.Model().AvailableSelection = {10};
        dialog.Model().AddSelectedPoints();
        // other.ptu is not the file named in UDPFileName, so neither its three points nor the
        // added one may count.
        EXPECT_EQ(PointCount, 52) << "another file leaves the count";
        dialog.btnCancel->click();
    }
    EXPECT_EQ(PointCount, 52);
    // A longer file than a chart takes is read as its first 50.
    std::vector<ExtraPointRecord> many;
    // The second number runs from 3 to 50, then 2, then from 3 again. That is only 49 different
    // pairs, so the 50 records read below also show that reading keeps repeats, unlike adding.
    for (int i = 1; i <= 60; ++i)
        many.push_back(Point(1, 1, i % 49 + 2));
    WritePoints("mine.ptu", many);
    messages->Clear();
    ExtrasModel model;
    model.formMode = 1;
    model.LoadFileForEdit(colours + "mine.ptu");
    EXPECT_EQ(model.Records.size(), 50u);
    // The count follows the shortened list, 50 + 50, and not the 60 records in the file.
    EXPECT_EQ(PointCount, 100);
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_NE(messages->Last().text.find("holds 60 points"), std::string::npos);
}

// Each kind of point clicked in the window is the kind listed, and Delete
// takes the chosen point off the list.
TEST_F(ExtrasTest, KindOptionsAndDeleteActOnTheLists)
{
    WritePoints("mine.ptu", {Point(0, 1), Point(0, 2)});
    ExtrasDialog dialog(1, colours + "mine.ptu");
    dialog.show();
    for (const auto& row : kExtrasClicks)
        EXPECT_NE(dialog.findChild<QAbstractButton*>(row.name), nullptr) << row.name;
    // Kind numbers are the positions of the option buttons, so button and kind can be checked by
    // one index.
    for (int kind = 0; kind < 10; ++kind) {
        dialog.optPType[static_cast<size_t>(kind)]->click();
        EXPECT_EQ(dialog.Model().CurrentKind, kind);
        EXPECT_TRUE(dialog.optPType[static_cast<size_t>(kind)]->isChecked()) << kind;
    }
    // Going through the kinds changes only the list of available points; the two selected ones are
    // still there.
    ASSERT_EQ(dialog.lstSelected->count(), 2);
    // Copied out before the deletion, to tell afterwards which of the two points was left.
    const QString second = dialog.lstSelected->item(1)->text();
    dialog.lstSelected->setCurrentRow(0);
    dialog.btnDel->click();
    ASSERT_EQ(dialog.lstSelected->count(), 1);
    EXPECT_EQ(dialog.lstSelected->item(0)->text(), second);
    dialog.btnCancel->click();
}

// The glyph side: a chart point's glyph in its point colour with Color...
// off; the picker's font through Font... and back at each close; glyph
// bytes 127..255 stored as they were picked.
TEST_F(ExtrasTest, GlyphsKeepTheirBytesAndThePickerItsFont)
{
    // Set before the dialog opens, because the first record, chart point 3, is selected on opening
    // and shows this color.
    PointColours[3] = 0x0000C0;
    WritePoints("ring.pte", {Point(0, 3, 0, "S"), Point(1, 1, 2)});
    GlyphPickerFont = "Earlier";
    {
        ExtrasDialog dialog(0, colours + "ring.pte");
        dialog.show();
        // The first record has a blank font, which stands for the standard font, and opening the
        // dialog hands that to the picker.
        EXPECT_EQ(GlyphPickerFont, FontManager::kStdTTFont);
        EXPECT_FALSE(dialog.btnColor->isEnabled());
        EXPECT_EQ(dialog.lblFont->text().toStdString(), FontManager::kStdTTFont);
        EXPECT_EQ(dialog.Model().Look.colour, 0x0000C0);
        // Row 1 is a midpoint, which has a color of its own, so the button comes on.
        dialog.lstSelected->setCurrentRow(1);
        EXPECT_TRUE(dialog.btnColor->isEnabled());
        dialog.ApplyFont("DejaVu Serif");
        EXPECT_EQ(GlyphPickerFont, "DejaVu Serif");
        EXPECT_EQ(TrimTrailingBlanks(dialog.Model().Records[1].glyphFont), "DejaVu Serif");
        dialog.ApplyFont(FontManager::kStdTTFont);
        // The standard font is stored as blanks, not by name, the same form a record has before a
        // font is chosen.
        EXPECT_EQ(TrimTrailingBlanks(dialog.Model().Records[1].glyphFont), "");
        dialog.Model().FontChosen("No Such Font Anywhere");
        // Selecting the point again works out its look afresh, and that is where the unknown font
        // is noticed.
        dialog.Model().lstSelected_Click(1);
        EXPECT_TRUE(dialog.Model().Look.fontMissing);
        dialog.grab().save(QString::fromStdString(test::ArtifactPath("extras_editor.png")));
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }
    EXPECT_EQ(GlyphPickerFont, "Earlier");

    // A glyph field holds three bytes, so the codes go in by threes. 127 to 255 are 129 codes,
    // which makes 43 full rounds, the last one 253 to 255.
    for (int first = 127; first <= 255; first += 3) {
        ExtrasDialog dialog(0, colours + "ring.pte");
        dialog.lstSelected->setCurrentRow(1);
        // Picked bytes are added to what the box holds, so it is emptied first; otherwise the old
        // glyph would take up room.
        dialog.txtGlyph->bytes.clear();
        for (int code = first; code < first + 3 && code <= 255; ++code)
            dialog.InsertGlyphByte(static_cast<unsigned char>(code));
        dialog.InsertGlyphByte('z'); // a fourth byte does not go in
        dialog.btnSave->click();
        const ExtraPointRecord saved =
            DecodeExtraPointRecord(test::ReadFileBytes(colours + "ring.pte").substr(172, 172));
        std::string expected;
        for (int code = first; code < first + 3 && code <= 255; ++code)
            expected += static_cast<char>(code);
        EXPECT_EQ(TrimTrailingBlanks(saved.glyph), expected) << first;
    }
    EXPECT_EQ(GlyphPickerFont, "Earlier");

    // The callback does nothing, as only the mapping from position to code is tested here.
    GlyphPicker picker([](unsigned char) {});
    EXPECT_EQ(picker.CodeAt({1, 1}), 32);
    // Cells are 28 pixels wide and high, 16 to a row, starting at code 32. Column 15 of row 13 is
    // 32 + 13 * 16 + 15 = 255, the last code.
    EXPECT_EQ(picker.CodeAt({15 * 28 + 2, 13 * 28 + 2}), 255);
    picker.show();
    picker.grab().save(QString::fromStdString(test::ArtifactPath("glyph_picker.png")));
}

} // namespace
} // namespace zn
