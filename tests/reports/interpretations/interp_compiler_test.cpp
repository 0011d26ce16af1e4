#include "reports/interpretations/interp_compiler.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "core/values/chart_points.h"
#include "platform/record_io.h"
#include "reports/interpretations/interp_file.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

TEST(InterpCompiler, RefusesWhatItCannotPlaceWithFileAndLine)
{
    struct Case {
        const char* source;
        const char* error;
    };
    const Case cases[] = {
        {"aspect 4 Square\n\n[Mars Sqare Sun]\nx\n", "t.txt:3: unknown name: Mars Sqare Sun"},
        {"[Mars in Leo]\na\n[Mars in Leo]\nb\n", "t.txt:3: duplicate entry: Mars in Leo"},
        {"[Mars in Leo]\nbad \xE2\x99\x82\n", "t.txt:2: character outside Windows-1252"},
        {"stray text\n", "t.txt:1: text before the first entry"},
    };
    for (const Case& c : cases) {
        InterpFileContents contents;
        std::string error;
        EXPECT_FALSE(CompileInterpSource(c.source, "t.txt", contents, error)) << c.source;
        EXPECT_EQ(error, c.error);
    }
}

TEST(InterpCompiler, ParagraphsAndTopics)
{
    InterpFileContents contents;
    std::string error;
    ASSERT_TRUE(CompileInterpSource("aspect 4 Square\n[Mars Square Sun]\none\ntwo\n\nthree\n"
                                    "[Saturn in 4th House]\nh\n[Preface]\np\n",
                                    "t.txt", contents, error))
        << error;
    EXPECT_EQ((contents.texts[{icAspect, ptMars, 1, ptSun}]), "one two\r\nthree");
    EXPECT_EQ((contents.texts[{icPointInHouse, ptSaturn, 4, 0}]), "h");
    EXPECT_EQ((contents.texts[{icPreface, 0, 0, 0}]), "p");
}

// The files the program ships are what the tool makes of their sources, and
// every entry reads back through the program's reader as it was written.
TEST(ShippedInterpFiles, MatchTheirSourcesAndReadBack)
{
    test::ResetProgramState();
    const std::string resources = ZN_RESOURCES_DIR;
    for (const char* name : {"transits", "progress"}) {
        std::string source, shipped, built, error;
        ASSERT_TRUE(ReadWholeFile(resources + "interpretations/" + name + ".txt", source));
        ASSERT_TRUE(
            ReadWholeFile(resources + "User Files/Interpretations/" + name + ".int", shipped))
            << "run gen_interp_files " << resources;
        InterpFileContents contents;
        ASSERT_TRUE(CompileInterpSource(source, name, contents, error)) << error;
        ASSERT_TRUE(BuildInterpFile(contents, built, error)) << error;
        EXPECT_TRUE(built == shipped) << name << ": run gen_interp_files";

        InterpFiles.Choice.folder = resources + "User Files/Interpretations/";
        InterpFiles.InterpType = std::string(name) == "transits" ? itTransits : itProgressions;
        ASSERT_TRUE(OpenInterpFile());
        for (const auto& [key, text] : contents.texts) {
            std::string read;
            bool noText = false;
            ReadInterpText(key[0], key[1], key[2], key[3], read, noText);
            if (text.find('%') == std::string::npos && text.find('[') == std::string::npos) {
                EXPECT_EQ(read, text) << name << " category " << key[0];
            }
            EXPECT_FALSE(noText);
        }
    }
    test::ResetProgramState();
}

} // namespace
} // namespace zn
