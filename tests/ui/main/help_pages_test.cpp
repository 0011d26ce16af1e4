// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/help_pages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "core/files/folder_paths.h"
#include "platform/message_service.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Checks that FindHelpPage splits a page name at "#" into a file in the help folder and an
// optional place in it, and that it reports a missing file. Each case holds a page and its
// expected results. The fixture's help folder contains guide.html alone, so gone.html is not
// found.
struct HelpPageCase {
    const char* name;
    const char* page;
    bool found;
    const char* file; // in the help folder
    std::optional<std::string> fragment;
};

class FindHelpPageTest : public testing::TestWithParam<HelpPageCase> {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home_ = std::make_unique<test::TempHome>();
        // A help folder of the test's own: the build's program folder holds
        // the shipped pages.
        FolderPaths[fpProgram] = *home_ / "program/";
        // HelpFolder is asked for only after the program folder has been redirected, since it lies
        // in there.
        std::filesystem::create_directories(HelpFolder());
        test::WriteFileBytes(HelpFolder() + "guide.html", "<html></html>");
    }
    void TearDown() override
    {
        home_.reset();
        test::ResetProgramState();
    }
    std::unique_ptr<test::TempHome> home_;
};

TEST_P(FindHelpPageTest, APageIsItsFileAndThePlaceInIt)
{
    const HelpPageCase& c = GetParam();
    ScopedRecordingMessages messages;
    std::string file;
    // Starts filled so that a page without "#" must clear it. "guide.html#" gives an empty
    // fragment, which differs from none.
    std::optional<std::string> fragment = "left over";
    EXPECT_EQ(FindHelpPage(c.page, file, fragment), c.found);
    // The file is set even when it does not exist, because the message names it.
    EXPECT_EQ(file, HelpFolder() + c.file);
    EXPECT_EQ(fragment, c.fragment);
    // A missing page is told, with the file looked for.
    ASSERT_EQ(messages->shown.size(), c.found ? 0u : 1u);
    if (!c.found) {
        EXPECT_NE(messages->shown[0].text.find(file), std::string::npos);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FindHelpPageTest,
    testing::Values(HelpPageCase{"Page", "guide.html", true, "guide.html", std::nullopt},
                    HelpPageCase{"Anchor", "guide.html#timepanel", true, "guide.html", "timepanel"},
                    HelpPageCase{"EmptyAnchor", "guide.html#", true, "guide.html", ""},
                    HelpPageCase{"Missing", "gone.html#x", false, "gone.html", "x"}),
    test::NameOfCase());

} // namespace
} // namespace zn
