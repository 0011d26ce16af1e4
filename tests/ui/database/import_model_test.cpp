// SPDX-License-Identifier: AGPL-3.0-or-later
#include <QApplication>
#include <QListWidget>
#include <QTimer>

#include <filesystem>

#include "chart_db_fixture.h"
#include "core/files/file_copy.h"
#include "core/files/file_utils.h"
#include "core/files/settings_access.h"
#include "ui/database/import_model.h"
#include "ui/database/import_window.h"
#include "ui/ui_pictures.h"

namespace zn::test {
namespace {

namespace fs = std::filesystem;

// The folder browser answers with the next scripted folder ("" cancels).
class ScriptedFolders : public FileServicesUi {
  public:
    // The start folder is recorded before the answers are looked at, so `starts` counts cancelled
    // calls too. Answers are used up from the front, and an exhausted list acts like a cancel.
    std::string BrowseForFolder(const std::string&, int, int, const std::string& start) override
    {
        starts.push_back(start);
        if (answers.empty())
            return {};
        std::string a = answers.front();
        answers.erase(answers.begin());
        return a;
    }
    int MonitorCount() override { return 1; }
    std::vector<std::string> answers, starts;
};

// A program file of the older installations with its major version: "MZ",
// filler, then at 0x200 the version block (wLength, wValueLength, wType,
// L"VS_VERSION_INFO\0", padding to 32 bits) and its fixed file information
// (signature FEEF04BD, structure version, file version major << 16).
std::string ProgramFile(int major)
{
    // Low byte first: u16(92) yields 5C 00. The braces build the string from two chars, so a zero
    // byte is kept as data and does not end the text.
    auto u16 = [](unsigned v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    // Low half first, so 0xFEEF04BD is written as BD 04 EF FE.
    auto u32 = [&](unsigned v) { return u16(v & 0xFFFF) + u16(v >> 16); };
    std::string bytes = "MZ";
    bytes.resize(0x200, '\0');
    // The length 92 is 6 bytes for these three words, 32 for the 16 wide characters, 2 of padding
    // and 52 of fixed information. Changing any of these parts means changing the sum.
    bytes += u16(92) + u16(52) + u16(0);
    // Each character becomes two bytes, the second one zero. Looping over a std::string leaves out
    // the literal's own terminator, which is added separately below.
    for (char c : std::string("VS_VERSION_INFO"))
        bytes += std::string(1, c) + '\0';
    // The first zero word ends the wide text at offset 38 of the block; the second pads it to 40,
    // a multiple of four.
    bytes += u16(0) + u16(0);
    // The major version goes into the upper half of its field: 6 is written as 0x00060000. These
    // four values take 16 bytes, and the 36 zero bytes that follow fill the structure up to its
    // 52.
    bytes += u32(0xFEEF04BD) + u32(0x10000) + u32(static_cast<unsigned>(major) << 16) + u32(0);
    bytes.resize(bytes.size() + 36, '\0');
    return bytes;
}

class ImportFixture : public ChartDbFixture {
  protected:
    void SetUp() override
    {
        ChartDbFixture::SetUp();
        MainSettingsFile = MakeTempFolder("settings") + "Zenthra9.ini";
        // The destination folders have to exist before an import, as several tests write current
        // files into them or look for copied ones there.
        for (int f : {fpSettings, fpPages, fpWheelsDials, fpPointsColors, fpPlaces, fpAspects})
            MakeFolderPath(FolderPaths[f]);
        older = MakeTempFolder("older");
        folders = std::make_shared<ScriptedFolders>();
        // The fixture keeps its own pointer to the installed object, so a test can still add
        // answers and read `starts` after this call.
        InstallFileServicesUi(folders);
    }
    void TearDown() override
    {
        // The scripted browser is taken out before the base class tears down, the reverse of the
        // order in SetUp.
        InstallFileServicesUi(nullptr);
        ChartDbFixture::TearDown();
    }

    // An older installation: program folder with its program file, user
    // data folder, and its settings file in the older settings folder.
    std::string Installation(int version, const std::string& name)
    {
        // Returns the user folder; a test that needs the program folder reads SystemDataPath back
        // from the settings file. Version 2 has no number in its file name: 2 gives "zenthra.ini",
        // 6 gives "zenthra6.ini".
        const std::string program = MakeTempFolder(name + "prog");
        const std::string user = MakeTempFolder(name + "user");
        WriteFileBytes(program + "zenthra.exe", ProgramFile(version));
        const std::string ini =
            older + (version == 2 ? "zenthra.ini" : "zenthra" + std::to_string(version) + ".ini");
        WriteIniString(kMainSection, "SystemDataPath", program, ini);
        WriteIniString(kMainSection, "UserDataPath", user, ini);
        return user;
    }

    // Load asks the folder browser at once when `older` describes no installation, so a test
    // without one has to fill `folders->answers` before calling this.
    ImportModel Loaded()
    {
        ImportModel m;
        m.Load(older);
        return m;
    }

    // Selected runs parallel to Items, and Items may start at 1 when chart files are not offered.
    // The marks are therefore set by item number, not by position; a requested item that is not
    // offered is passed over.
    static void Only(ImportModel& m, std::initializer_list<int> items)
    {
        for (size_t i = 0; i < m.Items.size(); ++i)
            m.Selected[i] = std::find(items.begin(), items.end(), m.Items[i]) != items.end();
    }

    // Both callbacks capture the fixture, so the returned services must not outlive the test.
    // `atlasWorks` is read when the callback runs, which lets a test change the outcome between
    // two imports.
    ImportServices Services()
    {
        ImportServices s;
        // Besides counting, the reload takes the atlas flag from the settings again, any nonzero
        // number meaning on. That is how an imported "0" can switch the atlas off in the middle of
        // an import.
        s.ReloadSettings = [this] {
            ++reloads;
            ProgramSettings.ACSAtlas = ReadIniValue(kMainSection, "ACSAtlas", 0) != 0;
        };
        s.InitAtlas = [this] {
            ++atlasInits;
            return atlasWorks;
        };
        return s;
    }

    std::string older;
    std::shared_ptr<ScriptedFolders> folders;
    int reloads = 0, atlasInits = 0;
    bool atlasWorks = true;
};

TEST_F(ImportFixture, FoundInstallationsNewestFirstThenOtherLocation)
{
    Installation(6, "six");
    Installation(2, "two");
    // A settings file whose program folder holds no program adds no line.
    WriteIniString(kMainSection, "SystemDataPath", MakeTempFolder("empty"), older + "zenthra5.ini");
    WriteIniString(kMainSection, "UserDataPath", MakeTempFolder("u5"), older + "zenthra5.ini");
    ImportModel m = Loaded();
    // An assertion that stops the test, since the lines below index the three entries: versions 6
    // and 2 and the closing "Other location...". Version 5 is left out.
    ASSERT_EQ(m.Sources.size(), 3u);
    EXPECT_EQ(m.Sources[0].Caption, "Zenthra v6");
    EXPECT_EQ(m.Sources[1].Caption, "Zenthra v2");
    EXPECT_EQ(m.Sources[2].Caption, "Other location...");
    EXPECT_EQ(m.CurrentSource, 0);
    EXPECT_EQ(m.Items, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    // The first three items are preselected and the rest are left for the user to choose.
    EXPECT_EQ(m.Selected, (std::vector<bool>{true, true, true, false, false, false}));
    // With an installation found, loading must not open the folder browser.
    EXPECT_TRUE(folders->starts.empty());
}

TEST_F(ImportFixture, CurrentProgramFolderOffersNoChartFiles)
{
    Installation(6, "six");
    // Makes the found installation the running program's own folder. Item 0 then drops out of the
    // list while the other five stay.
    FolderPaths[fpProgram] =
        ReadIniString(kMainSection, "SystemDataPath", "", older + "zenthra6.ini");
    EXPECT_EQ(Loaded().Items, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST_F(ImportFixture, ChartFilesAreNeverOverwritten)
{
    const std::string user = Installation(6, "six");
    WriteFileBytes(user + "Family.ZNcht", "old installation's family");
    WriteFileBytes(user + "Friends.ZNcht", "friends");
    WriteFileBytes(charts + "Family.ZNcht", "current family");
    ImportModel m = Loaded();
    Only(m, {iiCharts});
    // Overwriting is the option that would replace the current family file if chart files obeyed
    // it. The test shows that they do not: Family is passed over and Friends alone is copied,
    // hence one file in the count.
    m.Existing = efOverwrite;
    ASSERT_TRUE(m.Import(Services()));
    EXPECT_EQ(ReadFileBytes(charts + "Family.ZNcht"), "current family");
    EXPECT_EQ(ReadFileBytes(charts + "Friends.ZNcht"), "friends");
    EXPECT_EQ(m.Counts.Files, 1);
    // No setting was imported, so there is nothing to reload.
    EXPECT_EQ(reloads, 0);
    EXPECT_EQ(messages->Last().text,
              "Import finished.\r\n\r\n1 files were imported.\r\n\r\n0 settings were imported.");
}

TEST_F(ImportFixture, ComplimentsCopySixKeysAndReload)
{
    Installation(6, "six");
    const std::string ini = older + "zenthra6.ini";
    // The fourth line is empty in the older settings while the current settings hold "stale" for
    // it. The import has to carry over the emptiness too, not skip the key.
    for (int i = 1; i <= 6; ++i)
        WriteIniString(kMainSection, "Compliments" + std::to_string(i),
                       i == 4 ? "" : "Line " + std::to_string(i), ini);
    WriteIniString(kMainSection, "Compliments4", "stale");
    ImportModel m = Loaded();
    Only(m, {iiCompliments});
    ASSERT_TRUE(m.Import(Services()));
    // The empty fourth line counts as an imported setting, and the reload happens once for the
    // whole import, not once per key.
    EXPECT_EQ(m.Counts.Settings, 6);
    EXPECT_EQ(reloads, 1);
    EXPECT_EQ(ReadIniString(kMainSection, "Compliments1"), "Line 1");
    // The default comes back, so the stale text is gone from the current settings.
    EXPECT_EQ(ReadIniString(kMainSection, "Compliments4", "none"), "none");
    EXPECT_EQ(ReadIniString(kMainSection, "Compliments6"), "Line 6");
}

TEST_F(ImportFixture, WeightsFileKeepsTheCurrentOneNumbered)
{
    Installation(6, "six");
    const std::string program =
        ReadIniString(kMainSection, "SystemDataPath", "", older + "zenthra6.ini");
    // The weights file is taken from the installation's program folder, not from its user data
    // folder.
    WriteFileBytes(program + "Weights.fil", "imported weights");
    WriteFileBytes(FolderPaths[fpSettings] + "Weights.fil", "current weights");
    ImportModel m = Loaded();
    Only(m, {iiDesignFiles});
    m.Existing = efSkip; // whatever option is chosen
    ASSERT_TRUE(m.Import(Services()));
    EXPECT_EQ(ReadFileBytes(FolderPaths[fpSettings] + "Weights.fil"), "imported weights");
    // The current file is renamed with a number before the imported one takes its name, even
    // though skipping was chosen.
    EXPECT_EQ(ReadFileBytes(FolderPaths[fpSettings] + "Weights_2.fil"), "current weights");
}

TEST_F(ImportFixture, FileSettingKeepsOnlyItsFileName)
{
    // Both kinds of slash separate folders, also when mixed in one path. A last part of ".." is no
    // file name and gives an empty text.
    EXPECT_EQ(ImportedFileName("..\\..\\evil.pag"), "evil.pag");
    EXPECT_EQ(ImportedFileName("C:\\Zenthra/Pages\\My Page.pag"), "My Page.pag");
    EXPECT_EQ(ImportedFileName("../.."), "");
    EXPECT_EQ(ImportedFileName("plain.whl"), "plain.whl");

    const std::string user = Installation(6, "six");
    const std::string ini = older + "zenthra6.ini";
    WriteIniString(kMainSection, "UserPage1", "..\\..\\evil.pag", ini);
    // No Big.whl is created anywhere, yet the setting is expected below: the path is rewritten
    // whether or not there is a file to copy.
    WriteIniString(kMainSection, "WheelFile6", "/etc/../Big.whl", ini);
    WriteFileBytes(user + "evil.pag", "page");
    ImportModel m = Loaded();
    Only(m, {iiDesignFiles, iiOtherSettings});
    ASSERT_TRUE(m.Import(Services()));
    // The stored folder part is dropped and the current pages folder put in front; the page itself
    // was found by its bare name in the user folder.
    EXPECT_EQ(ReadIniString(kMainSection, "UserPage1"), FolderPaths[fpPages] + "evil.pag");
    // Version 6: its sixth wheel becomes the seventh.
    EXPECT_EQ(ReadIniString(kMainSection, "WheelFile7"), FolderPaths[fpWheelsDials] + "Big.whl");
    EXPECT_TRUE(fs::exists(FolderPaths[fpPages] + "evil.pag"));
    // The ".." parts of the stored path must not lead the copy out of the user files folder.
    EXPECT_FALSE(fs::exists(FolderPaths[fpUserFiles] + "../evil.pag"));
}

TEST_F(ImportFixture, AtlasChoiceBeforeTheImportIsKept)
{
    Installation(6, "six");
    WriteIniString(kMainSection, "ACSAtlas", "0", older + "zenthra6.ini");
    WriteIniString(kMainSection, "ACSAtlas", "-1");
    // The flag in memory is set along with the stored "-1", because nothing has reloaded the
    // settings yet.
    ProgramSettings.ACSAtlas = true;
    // Compliments alone: the reload leaves the atlas as it is.
    ImportModel m = Loaded();
    Only(m, {iiCompliments});
    ASSERT_TRUE(m.Import(Services()));
    EXPECT_TRUE(ProgramSettings.ACSAtlas);
    EXPECT_EQ(atlasInits, 0);
    // Place details bring the older "off": the working atlas is put back.
    m = Loaded();
    Only(m, {iiPlaces});
    ASSERT_TRUE(m.Import(Services()));
    EXPECT_TRUE(ProgramSettings.ACSAtlas);
    // The reload read the older "0", so the atlas had to be started again, once, and "-1" was
    // written back.
    EXPECT_EQ(atlasInits, 1);
    EXPECT_EQ(ReadIniString(kMainSection, "ACSAtlas"), "-1");
    // When the library does not start again the choice is off.
    atlasWorks = false;
    WriteIniString(kMainSection, "ACSAtlas", "-1");
    m = Loaded();
    Only(m, {iiPlaces});
    ASSERT_TRUE(m.Import(Services()));
    // The failed start turns off both the flag in memory and the stored value, so the two agree.
    EXPECT_FALSE(ProgramSettings.ACSAtlas);
    EXPECT_EQ(ReadIniString(kMainSection, "ACSAtlas"), "0");
}

TEST_F(ImportFixture, PlainFolderOffersChartItemsAndTakesItsCharts)
{
    const std::string plain = MakeTempFolder("plain");
    WriteFileBytes(plain + "Old.cht", "old charts");
    folders->answers = {plain};
    ImportModel m = Loaded(); // no installation: the browser opens at once
    ASSERT_EQ(m.Sources.size(), 1u);
    EXPECT_EQ(folders->starts.size(), 1u);
    EXPECT_EQ(m.Items, (std::vector<int>{0, 1, 2, 3, 4}));
    const ImportSource& s = m.Sources[0];
    EXPECT_EQ(s.Charts, plain);
    EXPECT_EQ(s.Base, plain);
    // Joining the five folders checks in one step that each is empty: a plain folder supplies
    // charts and a base, nothing more.
    EXPECT_EQ(s.Settings + s.Pages + s.Points + s.Interps + s.Wheels, "");
    // The chosen folder is remembered in the form settings.
    EXPECT_EQ(ReadFormSettingString("frmImport", "OtherPath"), plain);
    Only(m, {iiCharts});
    ASSERT_TRUE(m.Import(Services()));
    EXPECT_EQ(ReadFileBytes(charts + "Old.cht"), "old charts");
}

TEST_F(ImportFixture, UserFilesTreeAndProgramFoldersByVersion)
{
    const std::string tree = MakeTempFolder("tree");
    MakeFolderPath(tree + "Settings/");
    MakeFolderPath(tree + "Charts/");
    const std::string six = MakeTempFolder("six");
    WriteFileBytes(six + "Zenthra.exe", ProgramFile(6));
    MakeFolderPath(six + "userdata/");
    const std::string seven = MakeTempFolder("seven");
    WriteFileBytes(seven + "Zenthra.exe", ProgramFile(7));
    // Four browser calls use these in order: loading takes the tree, and each SelectSource(0)
    // below takes the next one. Adding or dropping a call shifts the answers of those after it.
    folders->answers = {tree, six, seven, FolderPaths[fpUserFiles]};
    ImportModel m = Loaded();
    EXPECT_EQ(m.Sources[0].Charts, tree + "Charts/");
    EXPECT_EQ(m.Sources[0].Pages, ""); // missing folders are emptied
    m.SelectSource(0);
    EXPECT_EQ(m.Sources[0].Base, six);
    EXPECT_EQ(m.Sources[0].Charts, six + "userdata/");
    EXPECT_EQ(m.Sources[0].Interps, ""); // "interps/" is missing
    // A newer program's folder changes nothing.
    m.SelectSource(0);
    EXPECT_EQ(m.Sources[0].Base, six);
    EXPECT_EQ(m.Items.size(), 5u);
    // The current user files folder is refused.
    m.SelectSource(0);
    EXPECT_EQ(messages->Last().text, "You have selected your current Zenthra user files folder.  "
                                     "You already have this data, and cannot import it.");
    // Unlike the newer program's folder, which left the previous choice in place, this refusal
    // empties the source and its items. The import that follows therefore has nothing selected and
    // returns false.
    EXPECT_EQ(m.Sources[0].Base, "");
    EXPECT_TRUE(m.Items.empty());
    EXPECT_FALSE(m.Import(Services()));
    EXPECT_EQ(messages->Last().text, "Nothing is selected to import.");
}

TEST_F(ImportFixture, WindowShowsTheSourcesAndRemembersMerging)
{
    Installation(6, "six");
    Installation(3, "three");
    {
        // The inner block matters: the merge choice is looked for in the settings after the window
        // has been destroyed.
        ImportWindow w(Services(), older);
        w.show();
        auto* list = w.findChild<QListWidget*>("List1");
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->count(), 3);
        EXPECT_TRUE(list->item(0)->text().startsWith("Zenthra v6\t"));
        auto* items = w.findChild<QListWidget*>("lstWhatToImport");
        ASSERT_EQ(items->count(), 6);
        // The window has to show the model's preselection, items 0 to 2 on and 3 to 5 off; the two
        // rows checked lie on either side of that border.
        EXPECT_TRUE(items->item(2)->isSelected());
        EXPECT_FALSE(items->item(3)->isSelected());
        w.grab().save(QString::fromStdString(ArtifactPath("import_window.png")));
        w.Model().MergeCharts = true;
    }
    EXPECT_EQ(ReadIniString("ImportSettings", "MergeCharts"), "True");
}

} // namespace
} // namespace zn::test
