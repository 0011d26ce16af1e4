// SPDX-License-Identifier: AGPL-3.0-or-later
#include "layer_check/seam_list.h"

#include "support/test_env.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace zn::layers {
namespace {

// Runs CheckSeams over fixture trees, with the program's own list or with short lists made for one
// test, and compares the violation texts. The check reports in three passes: ranks of the listed
// rows, then missing implementations, then declarations in the headers. Tests that look only at
// the front of the result rely on that order, because a short list leaves other declarations of
// the fixture unlisted and their reports follow.
std::vector<std::string> Formatted(const std::vector<Violation>& violations)
{
    std::vector<std::string> out;
    for (const Violation& v : violations)
        out.push_back(FormatViolation(v));
    return out;
}

// The line number comes as text and the name as the check shows it: with "Install" in front for an
// installer, the whole function name for a setter.
std::string Unlisted(const std::string& where, const std::string& name)
{
    return "core/files/reader_window.h:" + where + ": " + name +
           " declares a seam that the seam list does not hold";
}

TEST(SeamList, UnlistedOrMisplacedInstallerFails)
{
    // Headers are read in sorted order, so calc comes before core. Rows of the program's list
    // whose interface this tree does not define add nothing.
    const std::vector<std::string> expected = {
        "calc/chart/chart_input.h:4: InstallTextInput is listed as declared in core/messages",
        Unlisted("6", "InstallReaderWindow"),
        // The registered functions and the window handed over by pointer.
        Unlisted("10", "SetReaderClosedHook"),
        Unlisted("15", "SetReaderTexts"),
        Unlisted("17", "SetReaderBeep"),
        Unlisted("34", "SetReaderPanel"),
    };
    EXPECT_EQ(Formatted(CheckSeams(test::FixturePath("layers/seams"))), expected);
}

TEST(SeamList, ListedSeamsPassAndTheLayersWithoutSeamsAreClean)
{
    EXPECT_TRUE(CheckSeams(test::FixturePath("layers/clean")).empty());
    // SetReaderBeep is implemented in core, the layer that declares it; equal ranks pass, since
    // only a lower one is refused. Listing TextInput for core/messages does not excuse the
    // installer in calc/chart.
    const std::vector<Seam> withReader = {
        {"TextInput", "core/messages", "ui"},        {"ReaderWindow", "core/files", "ui"},
        {"SetReaderClosedHook", "core/files", "ui"}, {"SetReaderTexts", "core/files", "ui"},
        {"SetReaderBeep", "core/files", "core"},     {"SetReaderPanel", "core/files", "ui"}};
    EXPECT_EQ(Formatted(CheckSeams(test::FixturePath("layers/seams"), withReader)),
              std::vector<std::string>{"calc/chart/chart_input.h:4: InstallTextInput is listed "
                                       "as declared in core/messages"});
}

TEST(SeamList, ImplementerBelowTheDeclaringLayerFails)
{
    // platform has rank 0 and core rank 1, so the first row fails in the first pass and its report
    // leads.
    const std::vector<Seam> upsideDown = {{"TextInput", "core/messages", "platform"},
                                          {"ReaderWindow", "core/files", "ui"}};
    const auto found = Formatted(CheckSeams(test::FixturePath("layers/seams"), upsideDown));
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front(), "core/messages: seam TextInput is implemented in layer platform, "
                             "below where it is declared");
}

// A listed interface needs a class of its implementing layer that derives
// from it: TextInput has one in ui, the reader panel has none, and a
// registered function is no class.
TEST(SeamList, ListedInterfaceWithoutAnImplementationFails)
{
    const std::vector<Seam> rows = {{"TextInput", "core/messages", "ui"},
                                    {"ReaderPanel", "core/files", "ui"},
                                    {"SetReaderPanel", "core/files", "ui"}};
    const auto found = Formatted(CheckSeams(test::FixturePath("layers/seams"), rows));
    EXPECT_EQ(std::count(found.begin(), found.end(),
                         "core/files: seam ReaderPanel has no class deriving from it in layer ui"),
              1);
    // The misplaced installer is still reported, but as "InstallTextInput is listed", which does
    // not contain the text searched for.
    for (const std::string& text : found)
        EXPECT_EQ(text.find("seam TextInput"), std::string::npos) << text;
    // pages ranks above core, so the rank pass stays silent and the missing class is the first
    // report.
    const std::vector<Seam> wrongLayer = {{"TextInput", "core/messages", "pages"}};
    EXPECT_EQ(Formatted(CheckSeams(test::FixturePath("layers/seams"), wrongLayer)).front(),
              "core/messages: seam TextInput has no class deriving from it in layer pages");
}

} // namespace
} // namespace zn::layers
