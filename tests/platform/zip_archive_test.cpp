// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/zip_archive.h"

#include <gtest/gtest.h>

#include <zip.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// Writes an archive of the named entries (a name ending in '/' is a folder;
// `link` entries carry a Unix symbolic-link mode).
void BuildZip(const std::string& path,
              const std::vector<std::pair<std::string, std::string>>& files,
              const std::vector<std::string>& links = {})
{
    int code = 0;
    // ZIP_TRUNCATE drops the content of an existing archive, so the entries are just those added
    // here.
    zip_t* z = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(z, nullptr);
    auto add = [&](const std::string& name, const std::string& bytes) {
        if (name.back() == '/')
            return zip_dir_add(z, name.c_str(), 0);
        // libzip reads the data only at zip_close, so it gets a copy of its own; the last
        // argument, 1, makes it free that copy.
        zip_source_t* s = zip_source_buffer(z, strdup(bytes.c_str()), bytes.size(), 1);
        return zip_file_add(z, name.c_str(), s, ZIP_FL_OVERWRITE);
    };
    for (const auto& [name, bytes] : files)
        ASSERT_GE(add(name, bytes), 0) << name;
    for (const std::string& name : links) {
        // In a zip archive a symbolic link is an entry whose content is the path it points to.
        const zip_int64_t i = add(name, "/etc/passwd");
        ASSERT_GE(i, 0);
        // The Unix mode sits in the upper 16 bits of the external attributes, hence the shift;
        // without the S_IFLNK type the entry would be an ordinary file.
        zip_file_set_external_attributes(z, static_cast<zip_uint64_t>(i), 0, ZIP_OPSYS_UNIX,
                                         static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16);
    }
    // The archive is written to disk at this point, so failures to write show up here.
    ASSERT_EQ(zip_close(z), 0);
}

TEST(ZipArchiveTest, FolderRoundTripsAndTheArchiveAppearsWhole)
{
    const std::string root = test::MakeTempFolder("zip");
    test::WriteFileBytes(root + "in/Charts/a.ZNcht", "chart bytes");
    test::WriteFileBytes(root + "in/Pages/b.pag", std::string(5000, 'p'));
    // Left empty, to show that a folder without files survives the round trip.
    fs::create_directories(root + "in/Tasks");
    // The link must be left out of the archive, which the list of names below confirms.
    fs::create_symlink("/etc/passwd", root + "in/Charts/link");
    std::string error;
    ASSERT_TRUE(ZipFolder(root + "in", root + "out.zip", error)) << error;
    // The temporary name must be gone once the archive has its final one.
    EXPECT_FALSE(fs::exists(root + "out.zip.part"));
    std::vector<std::string> names;
    ASSERT_TRUE(ListZipEntries(root + "out.zip", error, names));
    // Sorted because the order in which the folder was walked is of no concern here.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"Charts/", "Charts/a.ZNcht", "Pages/", "Pages/b.pag",
                                               "Tasks/"}));
    ASSERT_TRUE(UnzipSafely(root + "out.zip", root + "back", {}, error)) << error;
    EXPECT_EQ(test::ReadFileBytes(root + "back/Charts/a.ZNcht"), "chart bytes");
    EXPECT_EQ(test::ReadFileBytes(root + "back/Pages/b.pag"), std::string(5000, 'p'));
    EXPECT_TRUE(fs::is_directory(root + "back/Tasks"));
    EXPECT_FALSE(UnzipSafely(root + "out.zip", root + "back", {}, error)) << "exists already";
}

TEST(ZipArchiveTest, UnsafeArchivesAreRefusedBeforeAnythingIsWritten)
{
    const std::string root = test::MakeTempFolder("zipbad");
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> files;
        std::vector<std::string> links;
    };
    // From root/out both "../x" and "a/../../x" lead to root/x, which is why that path is checked.
    // Two cases put a harmless entry before the bad one: if entries were checked only as they were
    // unpacked, the out folder would already exist.
    for (const Case& c :
         {Case{"dotdot", {{"Settings/ok.ini", "x"}, {"../x", "evil"}}, {}},
          Case{"deep", {{"a/../../x", "evil"}}, {}}, Case{"absolute", {{"/etc/x", "evil"}}, {}},
          Case{"link", {{"Settings/ok.ini", "x"}}, {"Settings/l"}}}) {
        const std::string zip = root + c.name + ".zip";
        BuildZip(zip, c.files, c.links);
        std::string error;
        EXPECT_FALSE(UnzipSafely(zip, root + "out/", {}, error)) << c.name;
        EXPECT_FALSE(fs::exists(root + "out")) << c.name;
        EXPECT_FALSE(fs::exists(root + "x")) << c.name;
        EXPECT_FALSE(error.empty());
    }
}

TEST(ZipArchiveTest, LimitsOnEntriesAndBytesHold)
{
    const std::string root = test::MakeTempFolder("ziplimits");
    // Two entries, 3001 bytes unpacked. The run of equal letters packs to far less than 2000
    // bytes, so the byte limit below has to count the unpacked size.
    BuildZip(root + "big.zip", {{"a", std::string(3000, 'a')}, {"b", "b"}});
    std::string error;
    // The limits are entries, then bytes. Here two entries exceed 1 while the bytes fit; next,
    // 3001 bytes exceed 2000 while the entries fit; the last call is within both.
    EXPECT_FALSE(UnzipSafely(root + "big.zip", root + "o1/", {1, 1 << 20}, error));
    EXPECT_FALSE(UnzipSafely(root + "big.zip", root + "o2/", {10, 2000}, error));
    EXPECT_FALSE(fs::exists(root + "o1") || fs::exists(root + "o2"));
    EXPECT_TRUE(UnzipSafely(root + "big.zip", root + "o3/", {10, 4000}, error)) << error;
}

} // namespace
} // namespace zn
