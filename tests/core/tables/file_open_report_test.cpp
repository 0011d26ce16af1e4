// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/file_open_report.h"

#include <gtest/gtest.h>

#include "core/basic/file_open.h"
#include "core/tables/resource_strings.h"
#include "platform/message_service.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Opens a missing file for input and checks that the failure returns 0 and leaves one message
// built from the path, the error text and a title taken from the resource texts. SetUp installs
// the report hook; TearDown removes it, drops any loaded language and closes data files, because
// that state outlives a test.
class FileOpenReportTest : public testing::Test {
  protected:
    void SetUp() override { InstallFileOpenErrorReport(); }
    void TearDown() override
    {
        SetFileOpenErrorReport(nullptr);
        FreeLanguageResources();
        CloseAllDataFiles();
    }
    std::string folder_ = test::MakeTempFolder("report");
    ScopedRecordingMessages messages_;
};

TEST_F(FileOpenReportTest, StandardTitleWithoutALanguage)
{
    const std::string path = folder_ + "missing.txt";
    EXPECT_EQ(OpenDataFile(path, dfInput), 0);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().text, path + "\r\n\r\nError 53: File not found");
    EXPECT_EQ(messages_->Last().title, "File Open Error");
    EXPECT_EQ(messages_->Last().style, msg::OKOnly);
}

TEST_F(FileOpenReportTest, MessageTitleFollowsTheLoadedLanguage)
{
    // The title is entry 91. Mode 2 with prefix "ZN5" and code "de" leads to ZN5DE.strings in the
    // given folder, so this one line is enough to change it.
    test::WriteFileBytes(folder_ + "ZN5DE.strings", "91=Fehler beim Dateizugriff\r\n");
    ASSERT_TRUE(LoadLanguageResources(2, "de", "ZN5", folder_));
    EXPECT_EQ(OpenDataFile(folder_ + "missing.txt", dfInput), 0);
    ASSERT_EQ(messages_->shown.size(), 1u);
    EXPECT_EQ(messages_->Last().title, "Fehler beim Dateizugriff");
}

} // namespace
} // namespace zn
