#include "layer_check/seam_list.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

namespace zn::layers {
namespace {

std::vector<std::string> Formatted(const std::vector<Violation>& violations)
{
    std::vector<std::string> out;
    for (const Violation& v : violations)
        out.push_back(FormatViolation(v));
    return out;
}

TEST(SeamList, UnlistedOrMisplacedInstallerFails)
{
    const std::vector<std::string> expected = {
        "calc/chart/chart_input.h:4: InstallTextInput is listed as declared in core/messages",
        "core/files/reader_window.h:6: InstallReaderWindow declares a seam that the seam list "
        "does not hold",
    };
    EXPECT_EQ(Formatted(CheckSeams(test::FixturePath("layers/seams"))), expected);
}

TEST(SeamList, ListedSeamsPassAndTheLayersWithoutSeamsAreClean)
{
    EXPECT_TRUE(CheckSeams(test::FixturePath("layers/clean")).empty());
    const std::vector<Seam> withReader = {{"TextInput", "core/messages", "ui"},
                                          {"ReaderWindow", "core/files", "ui"}};
    EXPECT_EQ(Formatted(CheckSeams(test::FixturePath("layers/seams"), withReader)),
              std::vector<std::string>{"calc/chart/chart_input.h:4: InstallTextInput is listed "
                                       "as declared in core/messages"});
}

TEST(SeamList, ImplementerBelowTheDeclaringLayerFails)
{
    const std::vector<Seam> upsideDown = {{"TextInput", "core/messages", "platform"},
                                          {"ReaderWindow", "core/files", "ui"}};
    const auto found = Formatted(CheckSeams(test::FixturePath("layers/seams"), upsideDown));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "core/messages: seam TextInput is implemented in layer platform, "
                             "below where it is declared");
}

} // namespace
} // namespace zn::layers
