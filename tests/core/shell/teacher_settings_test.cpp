// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/shell/teacher_settings.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <cstring>
#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "platform/message_service.h"
#include "platform/zip_archive.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Packs a teacher's files into a zip and loads it again as a student, using real files under a
// temporary home. PackTeacherSettings writes the archive into TeacherBaseFolder;
// LoadTeacherSettings unpacks it into TeacherSettingsFolder(), adds the student's own files and
// reports failures as messages; RemoveTeacherSettings deletes that folder. Both roles share the
// global FolderPaths, so the round trip plays the teacher first and then changes the files in the
// same folders to become the student.
class TeacherSettingsTest : public testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_ = std::make_unique<test::TempHome>();
        // The loop counts through the folder constants, so those from fpCharts to fpDatabases have
        // to stay consecutive. The temporary folder is made separately.
        for (int f = fpCharts; f <= fpDatabases; ++f)
            MakeFolderPath(FolderPaths[f]);
        MakeFolderPath(FolderPaths[fpTemporary]);
        MainSettingsFile = FolderPaths[fpSettings] + kSettingsFileName;
    }
    void TearDown() override
    {
        home_.reset();
        test::ResetProgramState();
    }
    void Put(int folder, const std::string& name, const std::string& bytes)
    {
        test::WriteFileBytes(FolderPaths[folder] + name, bytes);
    }
    std::vector<std::string> Entries(const std::string& zip)
    {
        std::vector<std::string> names;
        std::string error;
        // EXPECT is used because ASSERT returns without a value and so cannot stand in a function
        // that returns one. After a failed listing the caller gets whatever names were collected.
        EXPECT_TRUE(ListZipEntries(zip, error, names)) << error;
        std::sort(names.begin(), names.end());
        return names;
    }
    bool Has(const std::vector<std::string>& names, const std::string& name)
    {
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    std::unique_ptr<test::TempHome> home_;
    ScopedRecordingMessages messages_;
};

TEST_F(TeacherSettingsTest, NamesAreMadeSafeOrRefused)
{
    std::string safe;
    EXPECT_TRUE(TeacherZipName("Jane Doe", safe));
    EXPECT_EQ(safe, "Jane_Doe");
    EXPECT_TRUE(TeacherZipName("ann-2_b", safe));
    // The refused names cover an empty name, both path separators, dots and a control character,
    // any of which could spoil the file name built from it. A blank is not refused but becomes an
    // underscore.
    for (const char* bad : {"", "a/b", "..", "x.y", "a\\b", "tab\there"})
        EXPECT_FALSE(TeacherZipName(bad, safe)) << bad;
}

TEST_F(TeacherSettingsTest, PackAndLoadRoundTrip)
{
    Put(fpCharts, "lesson.ZNcht", "teacher's lesson");
    Put(fpCharts, "other.ZNcht", "not chosen");
    // These two names differ only in letter case. The packer drops Art_Cover.pag and keeps
    // art_cover.pag, so its filter is case-sensitive, and the test needs a file system that can
    // hold both.
    Put(fpPages, "Art_Cover.pag", "art");
    Put(fpPages, "art_cover.pag", "lower art");
    Put(fpPages, "layout.ini", "ini");
    Put(fpAspects, "major.asp", "aspects");
    Put(fpSettings, "Vorrel4.ini", "teacher vorrel");
    Put(fpSettings, "Birthday.ini", "b");
    Put(fpSettings, "kvznuser.ini", "k");
    Put(fpInterpretations, "natal.int", "not packed");
    std::string safe, zip;
    ASSERT_TRUE(TeacherZipName("Jane Doe", safe));
    // The list names the charts to include; other.ZNcht is not in it and stays out. Pages and
    // aspects are not chosen by name.
    ASSERT_TRUE(PackTeacherSettings(safe, {"lesson.ZNcht"}, zip));
    EXPECT_EQ(zip, TeacherBaseFolder + "Jane_Doe.zip");
    const std::vector<std::string> names = Entries(zip);
    EXPECT_TRUE(Has(names, "Charts/lesson.ZNcht"));
    EXPECT_FALSE(Has(names, "Charts/other.ZNcht"));
    EXPECT_FALSE(Has(names, "Pages/Art_Cover.pag"));
    EXPECT_TRUE(Has(names, "Pages/art_cover.pag"));
    EXPECT_TRUE(Has(names, "Pages/layout.ini"));
    EXPECT_TRUE(Has(names, "Aspects/major.asp"));
    EXPECT_FALSE(Has(names, "Interpretations/"));
    EXPECT_FALSE(fs::exists(FolderPaths[fpTemporary] + "Teacher")) << "packing folder removed";

    // The student's side: own files and place added, the teacher's kept.
    fs::remove_all(FolderPaths[fpCharts]);
    MakeFolderPath(FolderPaths[fpCharts]);
    // This chart and Vorrel4.ini below exist on both sides with different contents, so the checks
    // after loading show whose copy wins.
    Put(fpCharts, "lesson.ZNcht", "student's own of that name");
    Put(fpCharts, "mine.ZNcht", "student's chart");
    Put(fpSettings, "Vorrel4.ini", "student vorrel");
    Put(fpInterpretations, "natal.int", "student interps");
    WriteIniString(kMainSection, "Country", "Norway");
    ASSERT_TRUE(LoadTeacherSettings(zip))
        << (messages_->shown.empty() ? "" : messages_->Last().text);
    const std::string t = TeacherSettingsFolder();
    // On a clash the teacher's chart stays, and charts only the student has are added beside it.
    // Vorrel4.ini goes the other way: the student's copy replaces the teacher's.
    EXPECT_EQ(test::ReadFileBytes(t + "Charts/lesson.ZNcht"), "teacher's lesson");
    EXPECT_EQ(test::ReadFileBytes(t + "Charts/mine.ZNcht"), "student's chart");
    EXPECT_EQ(test::ReadFileBytes(t + "Settings/Vorrel4.ini"), "student vorrel");
    EXPECT_EQ(test::ReadFileBytes(t + "Interpretations/natal.int"), "student interps");
    EXPECT_TRUE(fs::is_directory(t + "Places"));
    // Both files still lie in the settings folder that now acts as the student's, so their absence
    // shows that neither the archive nor the student's side brings them in.
    EXPECT_FALSE(fs::exists(t + "Settings/Birthday.ini"));
    EXPECT_FALSE(fs::exists(t + "Settings/kvznuser.ini"));
    const std::string teacherIni = t + "Settings/" + kSettingsFileName;
    EXPECT_EQ(ReadIniString(kMainSection, "Place", "", teacherIni), "Adelaide");
    // Country was written to the student's main settings file, so finding it in the teacher's copy
    // shows that the student's place was carried over.
    EXPECT_EQ(ReadIniString(kMainSection, "Country", "", teacherIni), "Norway");
    EXPECT_FALSE(fs::exists(TeacherBaseFolder + "Teacher.loading"));

    // A second load onto the existing folder says so and changes nothing.
    messages_->Clear();
    EXPECT_FALSE(LoadTeacherSettings(zip));
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(test::ReadFileBytes(t + "Charts/mine.ZNcht"), "student's chart");

    EXPECT_TRUE(RemoveTeacherSettings());
    EXPECT_FALSE(fs::exists(t));
    // Removal also switches the setting off in the main settings file, so it no longer points to a
    // folder that is gone.
    EXPECT_EQ(ReadIniString(kMainSection, "UseTeacherSettings"), "0");
}

TEST_F(TeacherSettingsTest, NoChartChosenLeavesTheChartsFolderEmpty)
{
    Put(fpCharts, "lesson.ZNcht", "x");
    std::string zip;
    ASSERT_TRUE(PackTeacherSettings("T", {}, zip));
    const std::vector<std::string> names = Entries(zip);
    EXPECT_TRUE(Has(names, "Charts/"));
    // Testing for a prefix counts the folder entry "Charts/" itself, so 1 means that nothing lies
    // below it.
    EXPECT_EQ(std::count_if(names.begin(), names.end(),
                            [](const std::string& n) { return n.rfind("Charts/", 0) == 0; }),
              1);
}

// Archives that must leave no teacher folder and nothing outside the
// temporary folder.
TEST_F(TeacherSettingsTest, HostileArchivesLeaveNoTrace)
{
    const std::string root = test::MakeTempFolder("hostile");
    auto build = [&](const std::string& name, const std::vector<std::string>& entries,
                     bool link = false, bool hugeSize = false) {
        const std::string path = root + name;
        int code = 0;
        zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        for (const std::string& e : entries) {
            // The last argument hands the buffer to libzip, which releases it with free(). That is
            // why the text is copied with strdup; a string literal must not be freed.
            zip_source_t* s = zip_source_buffer(z, strdup("data"), 4, 1);
            const zip_int64_t i = zip_file_add(z, e.c_str(), s, 0);
            // The upper 16 bits of the external attributes hold the Unix file mode. 0120777 marks
            // a symbolic link, so the entry's content "data" becomes the link's target.
            if (link)
                zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                                 (0120777u) << 16);
        }
        // libzip writes the archive only on closing, so the bytes can be read back and changed
        // only after this.
        zip_close(z);
        if (hugeSize) {
            // The central directory's uncompressed size (offset 24 of its
            // record) made to claim 4 GB.
            std::string bytes = test::ReadFileBytes(path);
            // The signature finds the first central directory record, which is enough for an
            // archive with one entry. Four bytes of 0xF0 make the size 4042322160, while the
            // stored data is still 4 bytes.
            const size_t at = bytes.find("PK\x01\x02");
            for (int k = 0; k < 4; ++k)
                bytes[at + 24 + static_cast<size_t>(k)] = static_cast<char>(0xF0);
            test::WriteFileBytes(path, bytes);
        }
        return path;
    };
    // In dotdot.zip and places.zip an ordinary entry comes first, so a load that merely stopped at
    // the second would leave Settings/a.ini behind and fail the checks.
    const std::vector<std::string> zips = {
        build("dotdot.zip", {"Settings/a.ini", "../x"}),
        build("absolute.zip", {"/etc/x"}),
        build("link.zip", {"Settings/l"}, true),
        build("places.zip", {"Settings/a.ini", "Places/world.plc"}),
        build("huge.zip", {"Settings/a.ini"}, false, true),
    };
    for (const std::string& zip : zips) {
        messages_->Clear();
        EXPECT_FALSE(LoadTeacherSettings(zip)) << zip;
        EXPECT_FALSE(fs::exists(TeacherSettingsFolder())) << zip;
        EXPECT_FALSE(fs::exists(TeacherBaseFolder + "Teacher.loading")) << zip;
        // This is where "../x" would land if it were unpacked from a folder directly below
        // TeacherBaseFolder.
        EXPECT_FALSE(fs::exists(TeacherBaseFolder + "x")) << zip;
        EXPECT_FALSE(fs::exists(root + "x")) << zip;
        EXPECT_EQ(messages_->shown.size(), 1u) << zip;
    }
}

} // namespace
} // namespace zn
