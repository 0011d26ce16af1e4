// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/colour_scheme_controls.h"
#include "ui/prefs/colour_scheme_dialog.h"
#include "ui/prefs/colour_scheme_model.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <filesystem>
#include <optional>

#include "../ui_pictures.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_set.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/text_input.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/vocabulary.h"
#include "pages/drawing/glyph_map.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/fonts/nakshatra_set.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/main/window_services.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// The scheme file the tests start from: two screen schemes and one for the printer. The back
// colours are decimal: 16777215 is 0xFFFFFF, white, and 8421504 is 0x808080, grey. Some tests
// compare the stored file with this text byte for byte, so its line ends and key order matter.
// Changing a name or colour here changes what those tests must expect.
constexpr const char* kSchemes = "[Screen: Light Background]\r\n"
                                 "Aspects=standard\r\nPoints=tradit\r\nSigns=elements\r\n"
                                 "SignFill=elements\r\nNakshatra=Nakshatra\r\n"
                                 "NakshatraFill=Rainbow\r\nBackColor=16777215\r\nPalette=0\r\n"
                                 "[Screen: Grey]\r\n"
                                 "Aspects=standard\r\nPoints=tradit\r\nSigns=elements\r\n"
                                 "SignFill=elements\r\nBackColor=8421504\r\n"
                                 "[Printer: Std]\r\n"
                                 "Aspects=standard\r\nPoints=tradit\r\nSigns=elements\r\n"
                                 "SignFill=elements\r\nPalette=0\r\n";

// A point colour file of one colour for every point.
void WritePointColours(const std::string& path, std::int32_t colour)
{
    // Writes the same 32-bit number a hundred times, so every point index a test reads gives the
    // one colour.
    RecordWriter writer;
    for (int i = 0; i < 100; ++i)
        writer.Int32(colour);
    test::WriteFileBytes(path, writer.Bytes());
}

// The file manager as the user works it: picks a file of the kind.
class PickingChooser : public FileChooserUi {
  public:
    // Answers at once, without a window. Kind, subkind and extension come from FileSelectionState,
    // so the pick goes to whichever file type was being asked for. An empty pick acts like a user
    // who closes the list without choosing.
    void ShowFileList(const FileListRequest&) override
    {
        ++shown;
        if (!pick.empty())
            ApplyFileSelection(FileSelectionState.kind, FileSelectionState.subkind,
                               FileSelectionState.extension, pick);
    }
    std::string pick;
    int shown = 0;
};

// Builds enough of the program for the colour scheme model and dialog to run on real colour files
// in a temporary home. SetUp loads the settings twice: once to learn where the colour folder is,
// and again when the files are there. Tests drive the model or the dialog and look at three
// places: the global tables, ProgramSettings and the scheme file.
class ColourSchemeTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        // The folders must exist before the settings file is named and loaded.
        for (int folder : {fpSettings, fpAppDataLocal, fpAppDataRoaming})
            fs::create_directories(FolderPaths[folder]);
        MainSettingsFile = FolderPaths[fpSettings] + "Zenthra9.ini";
        UseGlyphMapFile(std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt");
        CreateGlyphSet();
        CreateFontManager();
        InstallWindowServices();
        MakeStandardAspectSets();
        // The settings name the user files folder: the colour files go where
        // they put it, and the settings are loaded again as a start does.
        LoadProgramSettings(MainSettingsFile);
        // Read only after the settings were loaded, because they can move this folder.
        colours = FolderPaths[fpPointsColors];
        fs::create_directories(colours);
        fs::copy(std::string(ZN_RESOURCES_DIR) + "User Files/Points & Colors", colours,
                 fs::copy_options::overwrite_existing | fs::copy_options::recursive);
        // Written after the copy, so the known text also wins over a colschem.ini that came with
        // the copied files.
        test::WriteFileBytes(colours + "colschem.ini", kSchemes);
        WritePointColours(colours + "other.cpt", 0x0000FF); // red
        CreateNakshatraSet();
        InstallStartupServices();
        std::int16_t loaded = 0;
        LoadAspectSet(false, loaded,
                      std::string(ZN_RESOURCES_DIR) + "User Files/Aspects/standard.asp");
        LoadProgramSettings(MainSettingsFile);
        chooser = std::make_shared<PickingChooser>();
        InstallFileChooserUi(chooser);
        // Drops messages raised during the set-up, so that the tests can count their own.
        messages->Clear();
    }
    void TearDown() override
    {
        InstallFileChooserUi(nullptr);
        MainSettingsFile.clear();
        home.reset();
        test::ResetProgramState();
    }
    // Reads the file anew at each call, so it shows what has really been written.
    std::string Stored() const { return test::ReadFileBytes(colours + "colschem.ini"); }
    std::optional<test::TempHome> home;
    std::string colours;
    std::shared_ptr<PickingChooser> chooser;
    ScopedRecordingMessages messages;
};

TEST_F(ColourSchemeTest, OpensOnTheCurrentSchemes)
{
    ColourSchemeModel model;
    model.Form_Load();
    EXPECT_EQ(model.SchemeText, "Light Background");
    EXPECT_EQ(model.SchemeList, (std::vector<std::string>{"Light Background", "Grey"}));
    EXPECT_EQ(model.LabelText(1), "tradit");
    EXPECT_FALSE(model.PaletteEnabled);
    // Device 1 is the printer. The list is filled again with that device's schemes alone.
    model.optDevice_Click(1);
    EXPECT_EQ(model.SchemeText, "Std");
    EXPECT_EQ(model.SchemeList, std::vector<std::string>{"Std"});
}

// The same file keeps the name; another file, colour or palette clears it,
// and OK then stores the unnamed scheme with its values.
TEST_F(ColourSchemeTest, AChangedFileColourOrPaletteClearsTheName)
{
    {
        ColourSchemeModel model;
        model.Form_Load();
        // Picks the file already in use: the chooser is shown, but the scheme is the same and
        // keeps its name.
        chooser->pick = "tradit";
        model.lblFile_Click(1);
        EXPECT_EQ(chooser->shown, 1);
        EXPECT_EQ(model.SchemeText, "Light Background");
        chooser->pick = "other";
        model.lblFile_Click(1);
        EXPECT_EQ(model.Working[0].Points, "other");
        EXPECT_EQ(model.SchemeText, "");
        EXPECT_EQ(model.Working[0].Name, "");
        // The global point colours change as soon as the file is picked, before OK.
        EXPECT_EQ(PointColours[1], 0x0000FF) << "the shown scheme is applied";
        model.btnOK_Click();
    }
    EXPECT_EQ(ProgramSettings.ColSchemeScreen, "");
    EXPECT_EQ(ColourSchemeTable[0].Points, "other");
    EXPECT_EQ(ProgramSettings.ColPntFileName, "other");
    {
        ColourSchemeModel model;
        model.Form_Load();
        // The OK above left an unnamed scheme as the current one. A named scheme has to be chosen
        // first, or the empty name checked below would prove nothing.
        model.cmbScheme_Click("Light Background");
        EXPECT_EQ(model.SchemeText, "Light Background");
        model.SetBackColour(0x123456);
        EXPECT_EQ(model.SchemeText, "");
    }
    ColourSchemeModel model;
    model.Form_Load();
    model.cmbScheme_Click("Light Background");
    model.optPalette_Click(2);
    EXPECT_EQ(model.SchemeText, "");
    EXPECT_EQ(model.Working[0].Palette, 2);
}

// Art schemes: a vanished name is replaced by the first stored scheme of a
// fitting background (brightest component 128 counts as dark), and OK
// writes the replacement.
TEST_F(ColourSchemeTest, AVanishedArtSchemeIsReplacedAndWrittenByOk)
{
    // Entries 2 and 3 are the art schemes for light and dark backgrounds. These names are in no
    // stored scheme, so Form_Load must find replacements.
    ColourSchemeTable[2].Name = "Gone";
    ColourSchemeTable[3].Name = "Gone too";
    ColourSchemeModel model;
    model.Form_Load();
    EXPECT_EQ(model.ArtNames[0], "Light Background");
    // Grey is 0x808080 with a brightest component of 128, just within dark; white, at 255, is
    // light.
    EXPECT_EQ(model.ArtNames[1], "Grey");
    // Grey is the second entry of the list, index 1.
    EXPECT_EQ(model.ArtSelected[1], 1);
    model.btnOK_Click();
    EXPECT_EQ(ProgramSettings.ColSchemeLight, "Light Background");
    EXPECT_EQ(ProgramSettings.ColSchemeDark, "Grey");
    EXPECT_NE(Stored().find("[ArtSchemes]\r\nScheme2=Light Background\r\nScheme3=Grey\r\n"),
              std::string::npos)
        << Stored();
    // The values of the replacement are taken over too, not only its name.
    EXPECT_EQ(ColourSchemeTable[3].BackColor, 0x808080);
}

TEST_F(ColourSchemeTest, SaveAsStoresUnderAGoodNameOnly)
{
    ScopedRecordingTextInput answers;
    ColourSchemeModel model;
    model.Form_Load();
    // The new colour clears the scheme name, so a name showing after a refusal could only come
    // from the refused text.
    model.SetBackColour(0x00FF00);
    // Refused are a name of blanks only, either square bracket, which would break the file's
    // "[Screen: ...]" headings, and a control character.
    for (const char* refused : {"   ", "a[b", "b]", "tab\there"}) {
        answers->Confirm(refused);
        model.btnSave_Click();
        EXPECT_EQ(model.SchemeText, "") << refused;
    }
    // One message for each of the four refused names.
    EXPECT_EQ(messages->shown.size(), 4u);
    EXPECT_EQ(Stored(), kSchemes);
    // Blanks around a good name are cut off before it is stored and listed.
    answers->Confirm("  Green  ");
    model.btnSave_Click();
    EXPECT_EQ(answers->asked.back().title, "Save Color Scheme");
    EXPECT_EQ(model.SchemeText, "Green");
    EXPECT_EQ(model.SchemeList.back(), "Green");
    EXPECT_EQ(model.ArtLists[0].back(), "Green");
    EXPECT_NE(Stored().find("[Screen: Green]\r\n"), std::string::npos);
    // 0x00FF00 is 65280 in decimal, the form the file uses.
    EXPECT_NE(Stored().find("BackColor=65280\r\n"), std::string::npos);
}

TEST_F(ColourSchemeTest, DeleteAsksBeforeItRemovesAScheme)
{
    ColourSchemeModel model;
    model.Form_Load();
    model.cmbScheme_Click("Grey");
    messages->Answer(msg::No);
    model.btnDelete_Click();
    ASSERT_EQ(messages->shown.size(), 1u);
    // The question must name the scheme that is about to go.
    EXPECT_NE(messages->Last().text.find("Grey"), std::string::npos);
    EXPECT_EQ(Stored(), kSchemes);
    messages->Answer(msg::Yes);
    model.btnDelete_Click();
    // The heading is gone from the file, not just from the list on screen.
    EXPECT_EQ(Stored().find("[Screen: Grey]"), std::string::npos);
    EXPECT_EQ(model.SchemeList, std::vector<std::string>{"Light Background"});
    EXPECT_EQ(model.SchemeText, "Light Background"); // the first entry loads
    model.btnDelete_Click();
    EXPECT_TRUE(model.SchemeList.empty());
    EXPECT_EQ(model.SchemeText, "");
    // The count is taken first, so the last delete can be seen to add no message.
    const size_t asked = messages->shown.size();
    model.btnDelete_Click(); // nothing named: nothing asked
    EXPECT_EQ(messages->shown.size(), asked);
}

// Browsing applies each scheme shown; Cancel and OK end on current scheme 0.
TEST_F(ColourSchemeTest, CancelAndOkApplyTheCurrentScreenScheme)
{
    const std::int32_t tradit = PointColours[1];
    // The tests below tell the two files apart by this colour, so "tradit" must not be red as
    // well.
    ASSERT_NE(tradit, 0x0000FF);
    {
        ColourSchemeDialog dialog(0);
        chooser->pick = "other";
        // Called on the model behind the open dialog, so the colours change while the window is
        // still up.
        dialog.Model().lblFile_Click(1);
        EXPECT_EQ(PointColours[1], 0x0000FF);
        dialog.btnCancel->click();
    }
    // Cancel has to put the colours back itself, because browsing had already changed the global
    // table.
    EXPECT_EQ(PointColours[1], tradit);
    EXPECT_EQ(ProgramSettings.ColPntFileName, "tradit");
    EXPECT_EQ(ColourSchemeTable[0].Points, "tradit");
    {
        ColourSchemeDialog dialog(0);
        // The chooser still picks "other". This time OK keeps it, both in the colours and in the
        // settings.
        dialog.Model().lblFile_Click(1);
        dialog.btnOK->click();
    }
    EXPECT_EQ(PointColours[1], 0x0000FF);
    EXPECT_EQ(ProgramSettings.ColPntFileName, "other");
}

TEST_F(ColourSchemeTest, ThePrinterGreysTheBackgroundControls)
{
    // The argument is the device to open on: 0 for the screen, 1 for the printer.
    ColourSchemeDialog dialog(1);
    dialog.show();
    EXPECT_TRUE(dialog.optDevice[1]->isChecked());
    EXPECT_TRUE(dialog.optDevice[1]->font().bold());
    // The casts give the braced list a single element type, which the loop needs because the
    // controls are of different classes.
    for (QWidget* w :
         {static_cast<QWidget*>(dialog.lblFile[4]), static_cast<QWidget*>(dialog.lblFile[5]),
          static_cast<QWidget*>(dialog.optGraphic[0]), static_cast<QWidget*>(dialog.optGraphic[1]),
          static_cast<QWidget*>(dialog.btnClear)})
        EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
    EXPECT_FALSE(dialog.Frame3->isEnabled());
    // The printer sample is drawn on white, whatever background the screen scheme has.
    EXPECT_EQ(dialog.Model().SampleBackColour(), 0xFFFFFF);
    // Going back to the screen must enable the controls again.
    dialog.optDevice[0]->click();
    EXPECT_TRUE(dialog.lblFile[4]->isEnabled());
    EXPECT_TRUE(dialog.btnClear->isEnabled());
}

// The graphic's options and the device options, clicked in the window,
// become the model's choice.
TEST_F(ColourSchemeTest, EachOptionClickedBecomesTheModelsChoice)
{
    ColourSchemeDialog dialog(0);
    dialog.show();
    // The buttons are found by object name, so renaming one in the dialog without changing the
    // table fails here.
    for (const auto& row : kColourSchemeClicks)
        EXPECT_NE(dialog.findChild<QAbstractButton*>(row.name), nullptr) << row.name;
    // Option 1 turns tiling off and option 0 turns it on. Clicking 1 first makes sure that the
    // second click changes something.
    dialog.optGraphic[1]->click();
    EXPECT_FALSE(dialog.Model().Working[0].TileGraphic);
    dialog.optGraphic[0]->click();
    EXPECT_TRUE(dialog.Model().Working[0].TileGraphic);
    EXPECT_TRUE(dialog.optGraphic[0]->isChecked());
    dialog.optDevice[1]->click();
    EXPECT_EQ(dialog.Model().ThisDev, 1);
    EXPECT_FALSE(dialog.optGraphic[0]->isEnabled());
}

// Each sample row, probed within its band: the glyph rows hold a pixel of
// one of their colours, the fill rows their first square's colour.
TEST_F(ColourSchemeTest, EverySampleRowShowsItsColours)
{
    ColourSchemeDialog dialog(0);
    // A fixed size gives the sample picture a known amount of room for its rows.
    dialog.resize(900, 420);
    dialog.show();
    QApplication::processEvents();
    // Taken once, after the pending events have laid out and painted the window; the probes below
    // all read this one picture.
    const QImage sample = dialog.picDisplay->grab().toImage();
    dialog.grab().save(QString::fromStdString(test::ArtifactPath("colour_scheme_dialog.png")));
    // Colours are stored with red in the lowest byte, so 0x0000FF becomes red 255, green 0, blue
    // 0.
    auto qcolour = [](std::int32_t c) {
        return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    };
    const int rowHeight = dialog.lblFile[1]->height();
    // Scans a band one label high, starting at the row's top and cut to the picture, and stops at
    // the first pixel close to a wanted colour. Close means that the red, green and blue
    // differences add up to less than 12, which allows for slight blending at the edges of glyphs.
    auto rowHas = [&](int label, const std::vector<std::int32_t>& wanted) {
        const int top = dialog.SampleRowTop(label);
        for (int y = std::max(0, top); y < std::min(sample.height(), top + rowHeight); ++y)
            for (int x = 0; x < sample.width(); ++x)
                for (std::int32_t c : wanted) {
                    const QColor p = sample.pixelColor(x, y);
                    const QColor q = qcolour(c);
                    if (std::abs(p.red() - q.red()) + std::abs(p.green() - q.green()) +
                            std::abs(p.blue() - q.blue()) <
                        12)
                        return true;
                }
        return false;
    };
    std::vector<std::int32_t> aspects, points, signs;
    // Aspects, points and signs are all numbered from 1 here, so index 0 is left out.
    for (int i = 1; i <= 4; ++i)
        aspects.push_back(CurrentAspectSet.Record(i).Colour);
    for (int i = 1; i <= 12; ++i)
        points.push_back(PointColours[static_cast<size_t>(i)]);
    for (int i = 1; i <= 12; ++i)
        signs.push_back(SignColours[static_cast<size_t>(i)]);
    // The row numbers are the indexes of the lblFile labels: 0 aspects, 1 points, 2 signs, 3 sign
    // fill, 6 nakshatras and 7 nakshatra fill.
    EXPECT_TRUE(rowHas(0, aspects));
    EXPECT_TRUE(rowHas(1, points));
    EXPECT_TRUE(rowHas(2, signs));
    // For a fill row the first colour alone is asked for, which is stricter than accepting one of
    // the twelve.
    EXPECT_TRUE(rowHas(3, {SignFillColours[1]}));
    std::vector<std::int32_t> nakshatras;
    for (int i = 1; i <= 27; ++i)
        nakshatras.push_back(TheNakshatraMgr->Color(i));
    EXPECT_TRUE(rowHas(6, nakshatras));
    EXPECT_TRUE(rowHas(7, {TheNakshatraMgr->FillColor(1)}));
    // Rows stand level with their labels and do not overlap.
    EXPECT_EQ(dialog.SampleRowTop(0), 0);
    EXPECT_GT(dialog.SampleRowTop(1), dialog.SampleRowTop(0));
}

} // namespace
} // namespace zn
