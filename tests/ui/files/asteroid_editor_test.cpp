// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/asteroid_editor_window.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListView>
#include <QRadioButton>

#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/tables/vocabulary.h"
#include "data/selections/asteroid_selection.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "ui/files/asteroid_editor_model.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Keeps the pairs in the order given, so a test can hand the model an unsorted list and see what
// order it produces itself.
std::vector<AsteroidEntry> Entries(const std::vector<std::pair<std::string, std::string>>& list)
{
    std::vector<AsteroidEntry> out;
    for (const auto& [n, name] : list)
        out.push_back({n, name});
    return out;
}

// Reduces list items to their texts, so that one vector comparison checks the order, the padding
// and the tab between number and name together.
std::vector<std::string> Texts(const std::vector<AsteroidListItem>& items)
{
    std::vector<std::string> out;
    for (const AsteroidListItem& i : items)
        out.push_back(i.text);
    return out;
}

// Refill takes the sort order: false lists by number, true by name. By number, each numeric text
// is padded to six digits, so 433 becomes 000433 and comes before 001000; unpadded, the text 1000
// would sort ahead of 433. U123 is no plain number, so it stays unpadded and follows the digits.
TEST(AsteroidEditModelTest, ItemTextsSortByNumberOrByName)
{
    AsteroidEditModel model;
    model.SetAvailable(Entries({{"1000", "Piazzia"}, {"433", "Eros"}, {"U123", "Odd"}}));
    model.Refill(false);
    EXPECT_EQ(Texts(model.OffItems()),
              (std::vector<std::string>{"000433\tEros", "001000\tPiazzia", "U123\tOdd"}));
    // Sorting by name also swaps the two halves of the text, and the number then stands without
    // its leading zeros.
    model.Refill(true);
    EXPECT_EQ(Texts(model.OffItems()),
              (std::vector<std::string>{"Eros\t433", "Odd\tU123", "Piazzia\t1000"}));
}

// Selection files are Windows-1252 text with either line end, the last line
// perhaps without one.
TEST(AsteroidEditModelTest, FileLinesComeAsUtf8WithoutTheirLineEnds)
{
    const test::TempHome home;
    const std::string path = home / "sel.ast";
    // The bytes E9 and 80 are é and the euro sign in Windows-1252, each growing into a longer
    // UTF-8 sequence. The text mixes both line ends, has an empty line that must survive as an
    // entry, and stops without a line end.
    ASSERT_TRUE(WriteFileAtomically(path, "Title\r\nCaf\xE9 \x80\n\nlast"));
    bool read = false;
    EXPECT_EQ(AsteroidFileLines(path, read),
              (std::vector<std::string>{"Title", "Caf\u00E9 \u20AC", "", "last"}));
    EXPECT_TRUE(read);
    // The flag still holds true from the first call, so this shows that a failed read resets it.
    // Callers need it because the returned lines alone can't tell a missing file from one with
    // nothing in it.
    EXPECT_TRUE(AsteroidFileLines(home / "none.ast", read).empty());
    EXPECT_FALSE(read);
}

TEST(AsteroidEditModelTest, ClicksSelectOnceAndDeselectFindsTheAvailableRow)
{
    AsteroidEditModel model;
    model.SetAvailable(Entries({{"433", "Eros"}, {"1000", "Piazzia"}}));
    model.Refill(false);
    // Passed by reference to SelectAvailable, whose return value is the asteroid's row in the
    // selected list and not in the available one.
    bool limit = false;
    // Available row 1 is Piazzia, which becomes row 0 of the selected list because it is alone
    // there.
    EXPECT_EQ(model.SelectAvailable(1, limit), 0);
    EXPECT_EQ(model.SelectAvailable(0, limit), 0); // Eros sorts first
    EXPECT_EQ(model.SelectAvailable(0, limit), 0); // the second click finds it
    // Three clicks gave two entries: selecting an asteroid again returns its existing row instead
    // of adding a duplicate.
    EXPECT_EQ(model.SelectedCount(), 2);
    // The limit equals the present count, so a further selection has room only after one has been
    // taken off.
    model.SetLimit(2);
    model.Refill(false);
    // Selected row 1 is Piazzia by number, and the returned 1 is its row among the available ones,
    // which lets the window move its highlight there.
    EXPECT_EQ(model.DeselectRow(1), 1);
    EXPECT_EQ(model.SelectAvailable(1, limit), 1);
    EXPECT_EQ(model.SelectedCount(), 2);
    // The title is trimmed, the location word takes the second line and the entries follow, each
    // line ending in CR LF. Piazzia was taken off and selected again, so it now comes after Eros,
    // and numbers are written without padding.
    EXPECT_EQ(model.SaveText(" Mine ", "ZENTHRA"),
              "Mine\r\nZENTHRA\r\n433 Eros\r\n1000 Piazzia\r\n");
}

TEST(AsteroidEditModelTest, QuickSelectByNameAndByNumber)
{
    AsteroidEditModel model;
    model.SetAvailable(Entries({{"3", "Juno"},
                                {"324", "Bamberga"},
                                {"40000", "chaos"},
                                {"55", "Cosima"},
                                {"1000", "Piazzia"},
                                {"999999", "Czar"},
                                {"77", "Dora"}}));
    model.Refill(true);
    // "C" to "C" by name: every name beginning with C in either case, at any
    // number.
    EXPECT_TRUE(model.QuickSelectOn(AsteroidRangeOf(true, "c", "C")));
    // The range test ignores case but the sorting doesn't: lower-case chaos comes after Czar
    // because capitals precede small letters in character order.
    EXPECT_EQ(Texts(model.OnItems()),
              (std::vector<std::string>{"Cosima\t55", "Czar\t999999", "chaos\t40000"}));
    // The result is true although nothing changed, so it can't be used to tell whether asteroids
    // were added.
    EXPECT_TRUE(model.QuickSelectOn(AsteroidRangeOf(true, "C", "C"))); // adds nothing
    EXPECT_EQ(model.SelectedCount(), 3);

    // Adds the four names outside C, after the three already selected; those three are not entered
    // twice.
    model.QuickSelectOn(AsteroidRangeOf(true, "A", "Z"));
    model.Refill(false);
    // Bounds count as numbers and both ends are included: 55, 77, 324 and 1000 go, while 3, 40000
    // and 999999 stay. Compared as text, 40000 would fall before 50 and the result would differ.
    model.QuickSelectOff(AsteroidRangeOf(false, "50", "1000"));
    std::vector<std::string> numbers;
    for (const AsteroidEntry& e : model.Selected())
        numbers.push_back(e.number);
    // The others kept in the order they were selected.
    EXPECT_EQ(numbers, (std::vector<std::string>{"40000", "999999", "3"}));
    // Number bounds are held between 0 and 999999, and text that is no number becomes 0. Name
    // bounds are trimmed and put in capitals instead.
    EXPECT_EQ(NormalisedRangeText(false, "-5"), "0");
    EXPECT_EQ(NormalisedRangeText(false, "12345678"), "999999");
    EXPECT_EQ(NormalisedRangeText(false, "x"), "0");
    EXPECT_EQ(NormalisedRangeText(true, " ce "), "CE");
}

TEST(AsteroidEditModelTest, LocationWordsAndLinesWithoutABlank)
{
    // The arguments are the folder in use, the program's own asteroid folder and the Swiss
    // Ephemeris folder. Differences in case don't stop a match.
    EXPECT_EQ(AsteroidLocationWord("/OPT/Zen/asteroid/", "/opt/zen/Asteroid/", "/eph/"), "ZENTHRA");
    // A missing final slash doesn't stop a match either. A folder matching neither of the two is
    // written out as its own path, as the next check shows.
    EXPECT_EQ(AsteroidLocationWord("/eph", "/opt/zen/Asteroid/", "/eph/"), "SWISSEPH");
    EXPECT_EQ(AsteroidLocationWord("/data/ast/", "/opt/zen/Asteroid/", "/eph/"), "/data/ast/");
    AsteroidEditModel model;
    // The 1 is the index of the first line to read, so the title is skipped. A line must have a
    // blank between number and name to become an entry, so junk is dropped and two of the three
    // remaining lines are kept.
    model.SetSelected(AsteroidEntriesOfLines({"title", "433 Eros", "junk", "2060 Chiron"}, 1));
    model.Refill(false);
    EXPECT_EQ(model.SelectedCount(), 2);
    EXPECT_EQ(model.SaveText("t", "SWISSEPH"), "t\r\nSWISSEPH\r\n433 Eros\r\n2060 Chiron\r\n");
}

TEST(AsteroidSourcesTest, AstpathLines)
{
    struct Case {
        const char* line;
        const char* folder;
    };
    // A blank line means the folder holding the file. A path beginning with a slash or a drive
    // letter is taken as absolute; other lines, with a leading backslash or without, are joined to
    // the volume root and not to the file's folder. Backslashes turn into slashes, and the result
    // ends in one: asteroid\data gives /media/disk/asteroid/data/.
    for (const Case c :
         {Case{"", "/media/disk/set/"}, Case{"/data/ast", "/data/ast/"},
          Case{"\\ASTEROID\\DATA\\", "/media/disk/ASTEROID/DATA/"},
          Case{"asteroid\\data", "/media/disk/asteroid/data/"}, Case{"D:\\AST", "D:/AST/"}})
        EXPECT_EQ(AstpathFolder(c.line, "/media/disk/set", "/media/disk/"), c.folder) << c.line;
    EXPECT_EQ(VolumeRootOf("/"), "/");
}

TEST(AsteroidSourcesTest, TheSearchFindsAstpathFollowsNoLinksAndStops)
{
    test::TempHome home;
    fs::create_directories(home / "a/b/set");
    fs::create_directories(home / "elsewhere/real");
    // At first the only astpath file lies outside the searched folder and can be reached from it
    // only through the link made next.
    ASSERT_TRUE(WriteFileAtomically(home / "elsewhere/real/astpath", "\r\n"));
    fs::create_directory_symlink(home / "elsewhere", home / "a/link");
    // Nothing is found because the link isn't entered. Following links could lead the search out
    // of the chosen folder or round in a circle. The second argument shows that a search may run
    // without a stop function.
    EXPECT_EQ(FindAstpathFolder({home / "a"}, {}), "");
    // Written in capitals here, while the earlier file was in small letters, so the search must
    // match the name in either case.
    ASSERT_TRUE(WriteFileAtomically(home / "a/b/set/ASTPATH", "\r\n"));
    EXPECT_EQ(FindAstpathFolder({home / "a"}, {}), home / "a/b/set/");
    // The same tree now holds a match, so an empty result can come only from the stop function.
    EXPECT_EQ(FindAstpathFolder({home / "a"}, [] { return true; }), "");
    // Searching backwards from position 0 only is a starts-with test: the list file lies under the
    // cache folder.
    EXPECT_EQ(AsteroidListFile(0, "/x/").rfind(SpecialFolderPath(SpecialFolder::Cache), 0), 0u);
    // Two folders of the same source get separate list files, so that the list built for one is
    // never shown for the other.
    EXPECT_NE(AsteroidListFile(1, "/x/"), AsteroidListFile(1, "/y/"));
    EXPECT_EQ(fs::path(AsteroidListFile(2, "/x/")).filename(), "ast_se.all");
}

TEST(AsteroidSourcesTest, TheFoundAstpathFileNamesTheFolderWhateverItsNameCase)
{
    test::TempHome home;
    const std::string found = home / "set/";
    fs::create_directories(found);
    // Only the first line counts. It is relative, so it hangs from the volume root of the folder
    // found, not from that folder.
    ASSERT_TRUE(WriteFileAtomically(found + "AstPath", "ephe\\ast\r\nignored\r\n"));
    EXPECT_EQ(AstpathFolderIn(found), VolumeRootOf(found) + "ephe/ast/");
    // Replacing the content with a blank line makes the file stand for its own folder.
    ASSERT_TRUE(WriteFileAtomically(found + "AstPath", "\r\n"));
    EXPECT_EQ(AstpathFolderIn(found), found);
}

// Yes to the outside folder question searches: what the search found is told
// and taken, a search that found nothing says so, a stopped one says nothing
// more; the window hears when the search starts and ends.
TEST(AsteroidSourcesTest, TheSearchForAnOutsideFolderTellsWhatItFound)
{
    test::TempHome home;
    fs::create_directories(home / "a/set");
    ScopedRecordingMessages messages;
    std::vector<std::string> told;
    bool stop = false;
    OutsideFolderSteps steps;
    // Status texts and search signals go into one list, so the test checks their order relative to
    // each other as well as their content.
    steps.status = [&](const std::string& text) { told.push_back(text); };
    steps.searching = [&](bool on) { told.push_back(on ? "start" : "end"); };
    // Reads the variable by reference, so each case can switch stopping on or off without building
    // the steps anew.
    steps.stop = [&] { return stop; };
    struct Case {
        const char* name;
        bool astpath, stopped;
        std::string folder, said;
    };
    // The order of the cases matters: the astpath file stays on disk once written, so the case
    // without one must run first. The stopped case has the file in place, and its empty result
    // therefore comes from stopping.
    const Case cases[] = {
        {"nothing there", false, false, "", "No directory containing the file ASTPATH was found."},
        {"found", true, false, home / "a/set/",
         "The directory in which the Asteroid ephemerides have been found is " + (home / "a/set/")},
        {"stopped", true, true, "", kAsteroidOutsideFolderQuestion},
    };
    for (const Case& c : cases) {
        if (c.astpath) {
            ASSERT_TRUE(WriteFileAtomically(home / "a/set/astpath", "\r\n"));
        }
        stop = c.stopped;
        told.clear();
        messages->Clear();
        // Answers the question that opens the search; a different answer would not lead to the
        // expected signals.
        messages->Answer(msg::Yes);
        EXPECT_EQ(FindOutsideAsteroidFolder({home / "a"}, steps), c.folder) << c.name;
        // All three outcomes give the same sequence, so the closing signal and the Ready status
        // come even when the search is stopped or finds nothing.
        EXPECT_EQ(told,
                  (std::vector<std::string>{"Searching for path...", "start", "end", "Ready"}))
            << c.name;
        // For the stopped case the last message is still the opening question, which shows that no
        // result was announced after it.
        EXPECT_EQ(messages->Last().text, c.said) << c.name;
    }
}

// Each click on a location: the program's source and folder it leaves, and
// whether the list of available asteroids is due again.
TEST(AsteroidSourcesTest, ALocationClickSetsTheSourceAndItsFolder)
{
    test::ResetProgramState();
    FolderPaths[fpProgram] = "/opt/zn/";
    // Given without a final slash, so the cases also show that the slash is added when the folder
    // is taken over.
    FolderPaths[fpSwissEph] = "/opt/ephe";
    AsteroidSource = asOwnElementFiles;
    FolderPaths[fpAsteroids] = "/opt/zn/Asteroid/";
    struct Case {
        int source;
        const char* named; // what the folder search found
        bool changed;
        int sourceAfter;
        const char* folderAfter;
    };
    // Each case starts from the state the one before it left. That is why the same Swiss Ephemeris
    // click reports a change the first time and none the second.
    const Case cases[] = {
        {asOwnElementFiles, "", false, asOwnElementFiles, "/opt/zn/Asteroid/"},
        {asSwissEphemeris, "", true, asSwissEphemeris, "/opt/ephe/"},
        {asSwissEphemeris, "", false, asSwissEphemeris, "/opt/ephe/"},
        // No folder found: our own folder again.
        {asNamedFolder, "", true, asOwnElementFiles, "/opt/zn/Asteroid/"},
        {asNamedFolder, "/data/ast", true, asNamedFolder, "/data/ast/"},
        // A folder found counts as a change even when it is the same one.
        {asNamedFolder, "/data/ast/", true, asNamedFolder, "/data/ast/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SetAsteroidLocation(c.source, c.named), c.changed) << c.source << c.named;
        EXPECT_EQ(AsteroidSource, c.sourceAfter) << c.source << c.named;
        EXPECT_EQ(FolderPaths[fpAsteroids], c.folderAfter) << c.source << c.named;
    }
    test::ResetProgramState();
}

// A tiny asteroid folder: two asteroid files of the Swiss Ephemeris, the
// planet, moon and main asteroid files that are not listed, and the names.
class AsteroidEditorTest : public ::testing::Test {
  protected:
    // Program state is reset before anything else, because the folders and the source set below
    // are themselves part of it.
    void SetUp() override
    {
        test::ResetProgramState();
        InitVocabulary();
        const std::string ephe = home_ / "ephe/";
        // The Swiss Ephemeris groups asteroid files by thousands: 433 / 1000 gives ast0 and 40000
        // / 1000 gives ast40.
        fs::create_directories(ephe + "ast0");
        fs::create_directories(ephe + "ast40");
        // One byte of content is enough, since the tests need these files to be listed and not
        // calculated from.
        for (const char* f : {"ast0/se00433.se1", "ast40/se40000s.se1", "sepl_18.se1",
                              "semo_18.se1", "seas_18.se1"})
            ASSERT_TRUE(WriteFileAtomically(ephe + f, "x"));
        // Numbers are padded to six digits here, yet the editor must match 000433 to the file
        // se00433.se1 and show it as 433. The line starting with # is no entry.
        ASSERT_TRUE(
            WriteFileAtomically(ephe + "seasnam.txt", "# names\n000433 Eros\n040000 Chaos\n"));
        FolderPaths[fpSwissEph] = ephe;
        FolderPaths[fpAsteroids] = ephe;
        // The list is built through file-finder lists in the temporary
        // folder: a private one, as the program's own is per user.
        FolderPaths[fpTemporary] = home_ / "temp/";
        fs::create_directories(FolderPaths[fpTemporary]);
        AsteroidSource = asSwissEphemeris;
        path_ = home_ / "mine.ast";
    }
    void TearDown() override { test::ResetProgramState(); }

    // Gives the raw bytes, so comparisons cover the line ends too.
    std::string ReadBack()
    {
        std::string bytes;
        ReadWholeFile(path_, bytes);
        return bytes;
    }

    test::TempHome home_;
    std::string path_;
};

TEST_F(AsteroidEditorTest, TheListIsBuiltOnceAndReusedUntilRefresh)
{
    ScopedRecordingMessages messages;
    // The last line has no blank and so is no asteroid; this is why one entry is expected after
    // opening.
    ASSERT_TRUE(WriteFileAtomically(path_, "Mine\r\nSWISSEPH\r\n433 Eros\r\nlonely\r\n"));
    const std::string before = ReadBack();
    {
        AsteroidEditor editor;
        editor.Open(path_, "mine");
        EXPECT_TRUE(editor.optLocation[2]->isChecked());
        EXPECT_EQ(editor.txtDesc->text(), "Mine");
        EXPECT_EQ(editor.Model().SelectedCount(), 1);
        std::vector<std::string> available;
        for (const AsteroidEntry& e : editor.Model().Available())
            available.push_back(e.number + " " + e.name);
        // The five asteroids with points of their own that the library always
        // calculates (Astraea and Hygeia have no file in this folder), then
        // the two files.
        EXPECT_EQ(available.size(), 7u);
        EXPECT_NE(std::find(available.begin(), available.end(), "433 Eros"), available.end());
        EXPECT_NE(std::find(available.begin(), available.end(), "40000 Chaos"), available.end());
        editor.show();
        editor.grab().save(QString::fromStdString(test::ArtifactPath("asteroid_editor.png")));
        // Closes the window as Cancel does. The enclosing block then destroys it, so the second
        // editor starts without anything held by the first.
        editor.reject();
    }
    EXPECT_EQ(ReadBack(), before); // Cancel writes nothing
    // The built list must not be left beside the ephemeris files, where the user may have no right
    // to write; none of the names there may contain the list files' ast_.
    for (const auto& entry : fs::recursive_directory_iterator(home_ / "ephe"))
        EXPECT_EQ(entry.path().filename().string().find("ast_"), std::string::npos);

    // A list file once built is read as it stands.
    const std::string list = AsteroidListFile(asSwissEphemeris, FolderPaths[fpSwissEph]);
    // Iris has no file in the test folder and stands here alone, so a count of 1 shows that the
    // list file was read, while a fresh build would give 7.
    ASSERT_TRUE(WriteFileAtomically(list, "All\r\nSWISSEPH\r\n7 Iris\r\n"));
    AsteroidEditor editor;
    editor.Open(path_, "mine");
    EXPECT_EQ(editor.Model().Available().size(), 1u);
    messages->Answer(msg::OK);
    // With true the list is built again even though a list file exists, which brings the count
    // from 1 back to 7. The OK queued above answers the message this shows.
    editor.UpdateAsteroidList(true);
    EXPECT_EQ(editor.Model().Available().size(), 7u);
}

TEST_F(AsteroidEditorTest, HeaderLinesSetTheLocation)
{
    struct Case {
        std::string second;
        int source;
    };
    // Made before the editor opens, so the third case names a folder that really exists.
    fs::create_directories(home_ / "outside");
    for (const Case& c : {Case{"ZENTHRA", asOwnElementFiles}, Case{"SWISSEPH", asSwissEphemeris},
                          Case{home_ / "outside/", asNamedFolder}}) {
        ASSERT_TRUE(WriteFileAtomically(path_, "T\r\n" + c.second + "\r\n"));
        AsteroidEditor editor;
        editor.Open(path_, "mine");
        EXPECT_EQ(AsteroidSource, c.source) << c.second;
        // The source value doubles as the index of its radio button, so the order of the buttons
        // must follow the source constants.
        EXPECT_TRUE(editor.optLocation.at(static_cast<std::size_t>(c.source))->isChecked());
    }
    // A title alone leaves the location as it was.
    AsteroidSource = asSwissEphemeris;
    // The last case left a named folder behind, so source and folder are set back together to a
    // matching pair.
    FolderPaths[fpAsteroids] = FolderPaths[fpSwissEph];
    // There is no second line, so there is nothing to read a location from and no entry to select.
    ASSERT_TRUE(WriteFileAtomically(path_, "New Asteroid Selection\r\n"));
    AsteroidEditor editor;
    editor.Open(path_, "mine");
    EXPECT_EQ(AsteroidSource, asSwissEphemeris);
    EXPECT_EQ(editor.Model().SelectedCount(), 0);
}

TEST_F(AsteroidEditorTest, CorvaneCancelledFallsBackToOurOwnFolder)
{
    ScopedRecordingMessages messages;
    ASSERT_TRUE(WriteFileAtomically(path_, "T\r\nSWISSEPH\r\n"));
    AsteroidEditor editor;
    editor.Open(path_, "mine");
    // Must be queued before the click, because the click asks its question at once.
    messages->Answer(msg::Cancel);
    editor.optLocation[1]->click();
    // The file had set the Swiss Ephemeris, so cancelling does not return to the previous source
    // but goes to the program's own folder. The radio button has to move from 1 to 0 with it, or
    // the window would show a location not in use.
    EXPECT_EQ(AsteroidSource, asOwnElementFiles);
    EXPECT_EQ(FolderPaths[fpAsteroids], FolderPaths[fpProgram] + "Asteroid/");
    EXPECT_TRUE(editor.optLocation[0]->isChecked());
    EXPECT_EQ(messages->shown.at(0).title, "Asteroid Directory ");

    // Browsing to a folder takes it.
    fs::create_directories(home_ / "mine set");
    // Stands in for the folder dialog. It returns the path without a final slash, and the stored
    // folder is expected with one.
    editor.browseFolder = [this] { return home_ / "mine set"; };
    // No declines the search and leads to browsing, where Yes would start the search and Cancel
    // give up.
    messages->Answer(msg::No);
    editor.optLocation[1]->click();
    EXPECT_EQ(AsteroidSource, asNamedFolder);
    EXPECT_EQ(FolderPaths[fpAsteroids], home_ / "mine set/");
    ASSERT_TRUE(editor.Save());
    // For a folder that is neither of the two known ones, the second line holds the path itself.
    // No asteroid was selected, so nothing follows it.
    EXPECT_EQ(ReadBack(), "T\r\n" + (home_ / "mine set/") + "\r\n");
}

} // namespace
} // namespace zn
