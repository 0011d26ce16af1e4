// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <filesystem>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/chartfiles/chart_comment_chain.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;
using test::ReadFileBytes;

// Checks what a save of a chart file leaves on disk when it is cut short, and how saves treat
// symbolic links and leftover temporary files. The tests write a HeldChartFile with
// WriteChartFileImage and judge the result by raw bytes or by reading charts and comments back
// through the program's readers. An open does part of the work: it finishes an interrupted write,
// removes stale temporary files and frees comment chains without an owner, so those tests look at
// the disk after it.
std::string NameWithoutChm(const std::string& path)
{
    return fs::path(path).replace_extension(".chm").string();
}

// What a chart file of kind 1 or 2 and its comment file say: each chart's
// name and comment, read back through the program's own readers.
std::vector<std::string> Contents(int kind, const std::string& path)
{
    std::vector<std::string> seen;
    std::int32_t count = 0;
    int f = OpenChartFile(path, count);
    for (std::int32_t n = 1; n <= count; ++n) {
        ChartRecord c;
        if (!ReadChartFileRecord(kind, f, n, c)) {
            seen.push_back("unreadable");
            continue;
        }
        // The name comes back padded to its field width, so it is cut at the first null and then
        // after the last non-space. Both searches cope with a miss: without a null, substr takes
        // the whole name, and for an all-blank name npos + 1 is 0, which gives an empty one.
        const std::string name = c.Details.Name.substr(0, c.Details.Name.find('\0'));
        seen.push_back(name.substr(0, name.find_last_not_of(' ') + 1) + ": " +
                       ReadChartComment(kind, NameWithoutChm(path), c.CommentLink));
    }
    CloseChartFile(kind, f);
    return seen;
}

class ChartFileCrash : public ::testing::TestWithParam<int> {
  protected:
    void TearDown() override { test::ResetProgramState(); }
    HeldChartFile Image(const std::vector<std::pair<std::string, std::string>>& charts)
    {
        HeldChartFile image;
        image.Header.Title = "Pair";
        image.Header.Count = static_cast<std::int32_t>(charts.size());
        for (const auto& [name, comment] : charts) {
            HeldChartEntry e;
            e.Chart.Details.Name = name;
            e.Comment = comment;
            image.Entries.push_back(e);
        }
        return image;
    }
    ScopedRecordingMessages messages;
};

// Killed after every step of a rewrite in turn (temporary files, backups,
// journal, renames), the next open finds the old pair or the new pair: never
// new records linking into the old comment chains.
TEST_P(ChartFileCrash, EveryStepLeavesTheOldPairOrTheNewPair)
{
    const int kind = GetParam();
    const std::string folder = test::MakeTempFolder("crash");
    const std::string path = folder + "pair.cht";
    // The two images differ in number, order and comments: Ann moves from record 1 to 3 and Cid
    // loses its comment. New records read against old chains should therefore give a list that
    // equals neither oldContents nor newContents.
    HeldChartFile oldImage = Image({{"Ann", "old note for Ann, long enough for two pieces"},
                                    {"Bob", ""},
                                    {"Cid", "old note for Cid"}});
    HeldChartFile newImage = Image({{"Cid", ""},
                                    {"Dee", "new note for Dee"},
                                    {"Ann", "new note for Ann"},
                                    {"Eve", "new note for Eve, which takes more than one piece"}});
    ASSERT_TRUE(WriteChartFileImage(path, kind, oldImage));
    const std::vector<std::string> oldContents = Contents(kind, path);
    ASSERT_EQ(oldContents.size(), 3u);
    const std::string oldChart = ReadFileBytes(path),
                      oldComments = ReadFileBytes(NameWithoutChm(path));

    HeldChartFile probe = newImage;
    ASSERT_TRUE(WriteChartFileImage(folder + "probe.cht", kind, probe));
    const std::vector<std::string> newContents = Contents(kind, folder + "probe.cht");

    int crashes = 0;
    // The range goes past the last step on purpose: with seven steps, rounds 1 to 7 are cut short
    // and 8 to 12 run through, so the count of 7 also fixes how many steps a write has.
    for (int step = 1; step <= 12; ++step) {
        test::WriteFileBytes(path, oldChart);
        test::WriteFileBytes(NameWithoutChm(path), oldComments);
        HeldChartFile image = newImage;
        SetChartWriteCrashStep(step);
        const bool finished = WriteChartFileImage(path, kind, image);
        // The crash step is switched off before Contents, because the open it makes may still have
        // to carry out the interrupted renames.
        SetChartWriteCrashStep(0);
        crashes += finished ? 0 : 1;
        const std::vector<std::string> seen = Contents(kind, path);
        EXPECT_TRUE(seen == oldContents || seen == newContents) << "crash after step " << step;
        EXPECT_FALSE(fs::exists(path + ".znj")) << "the open finished the journal, step " << step;
    }
    EXPECT_EQ(crashes, 7) << "seven steps from the first temporary file to the last rename";
    EXPECT_TRUE(messages->shown.empty());
}

// Kind 3 is left out: it stores comments inside the chart file, so there is no second file that
// could fall out of step.
INSTANTIATE_TEST_SUITE_P(Kinds, ChartFileCrash, ::testing::Values(1, 2),
                         [](const auto& info) { return "Kind" + std::to_string(info.param); });

// A link planted where the old writer put its fixed temporary name is never
// written through: temporary files are new files under fresh names.
TEST(ChartFileLinks, PlantedLinkAtTheOldTemporaryNameIsLeftAlone)
{
    ScopedRecordingMessages messages;
    const std::string folder = test::MakeTempFolder("planted");
    const std::string victim = test::MakeTempFolder("victim") + "mine.txt";
    test::WriteFileBytes(victim, "keep me");
    ::chmod(victim.c_str(), 0600);
    const std::string path = folder + "p.ZNcht";
    for (const std::string& name : {path + "~", path + ".tmp"})
        ASSERT_EQ(::symlink(victim.c_str(), name.c_str()), 0);
    HeldChartFile image;
    image.Header.Count = 1;
    image.Entries.resize(1);
    ::chmod(folder.c_str(), 0777);
    // Opening path + "~" or path + ".tmp" for writing would follow the link and empty the victim.
    ASSERT_TRUE(WriteChartFileImage(path, 3, image));
    EXPECT_EQ(ReadFileBytes(victim), "keep me");
    struct stat st {};
    ::stat(victim.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0600u) << "its mode is not changed either";
    test::ResetProgramState();
}

// The user's own link is written through by both writers alike (the link
// stays a link); a link that belongs to another user is refused by both.
TEST(ChartFileLinks, OwnLinksAreFollowedOtherUsersLinksRefused)
{
    ScopedRecordingMessages messages;
    const std::string folder = test::MakeTempFolder("links");
    const std::string real = test::MakeTempFolder("real") + "real.ZNcht";
    HeldChartFile image;
    image.Header.Count = 1;
    image.Entries.resize(1);
    image.Entries[0].Comment = "through the link";
    ASSERT_TRUE(WriteChartFileImage(real, 3, image));
    const std::string link = folder + "link.ZNcht";
    ASSERT_EQ(::symlink(real.c_str(), link.c_str()), 0);
    image.Entries[0].Comment = "written through my own link";
    ASSERT_TRUE(WriteChartFileImage(link, 3, image));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadChartComment(3, real, 1), "written through my own link");
    // From here on the target holds plain bytes and is no longer a chart file. The same "atomic"
    // serves at the end to show that the refused writes changed nothing.
    ASSERT_TRUE(WriteFileAtomically(link, "atomic"));
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFileBytes(real), "atomic");

    if (::geteuid() != 0)
        GTEST_SKIP() << "a link of another user can be made only as root";
    const std::string foreign = folder + "foreign.ZNcht";
    ASSERT_EQ(::symlink(real.c_str(), foreign.c_str()), 0);
    // lchown changes the owner of the link itself, where chown would follow it and give away the
    // target. Any id other than the running user's 0 would do.
    ASSERT_EQ(::lchown(foreign.c_str(), 65534, 65534), 0);
    EXPECT_FALSE(WriteChartFileImage(foreign, 3, image));
    ASSERT_EQ(messages->shown.size(), 1u);
    EXPECT_EQ(messages->Last().text.rfind("Unable to save chart file: " + foreign, 0), 0u);
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(foreign, "stolen", &error));
    EXPECT_NE(error.find("belongs to another user"), std::string::npos) << error;
    EXPECT_EQ(ReadFileBytes(real), "atomic");
    EXPECT_TRUE(fs::is_symlink(foreign));
    test::ResetProgramState();
}

// The number of a process that has ended.
pid_t EndedProcess()
{
    // The child is reaped by waitpid before its number is returned. Without that it would remain
    // as a zombie, and its number would still count as an existing process.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    return child;
}

// Temporary files of writes cut short go at the next open or save of their
// file: those of a process that has ended, and old ones of the older naming.
// Those of running writers, fresh ones of the older naming, other files'
// ones, links and look-alike names stay.
TEST(ChartFileTemporaries, StaleOnesGoAtTheNextOpenOrSave)
{
    ScopedRecordingMessages messages;
    const std::string folder = test::MakeTempFolder("stale");
    const std::string dead = std::to_string(EndedProcess());
    const std::string live = std::to_string(::getpid());
    for (const auto& [name, kind] : {std::pair{"f.cht", 2}, std::pair{"f.ZNcht", 3}}) {
        const std::string path = folder + name;
        int status = -1;
        CreateChartFile(path, kind, "T", status);
        ASSERT_EQ(status, 0);
        const std::string stem = fs::path(path).replace_extension("").string();
        // Names carry the writer's process number and a six-character suffix, for the chart file,
        // its comment file and its journal. The last name has no process number; its age, set
        // below, is what marks it as stale.
        const std::vector<std::string> stale = {
            path + ".tmp-" + dead + "-AbC123", stem + ".chm.tmp-" + dead + "-XyZ789",
            path + ".znj.tmp-" + dead + "-Qq1111", path + ".tmp-Old123"};
        // Each name fails one condition: the process still runs, the file is fresh, it belongs to
        // g.cht, something follows the suffix, or the suffix has three characters instead of six.
        const std::vector<std::string> kept = {
            path + ".tmp-" + live + "-Live12", path + ".tmp-New123",
            folder + "g.cht.tmp-" + dead + "-Other1", path + ".tmp-" + dead + "-AbC123.txt",
            path + ".tmp-" + dead + "-abc"};
        for (const std::string& file : stale)
            test::WriteFileBytes(file, "a whole copy");
        for (const std::string& file : kept)
            test::WriteFileBytes(file, "a whole copy");
        // The name alone would make this one stale; being a link is what keeps it. Its target does
        // not exist, so fs::exists, which follows links, would report false, and is_symlink is
        // used below.
        const std::string link = path + ".tmp-" + dead + "-Link12";
        ASSERT_EQ(::symlink((folder + "nowhere").c_str(), link.c_str()), 0);
        // Both times go back 7200 seconds, two hours. New123 has the same form of name, but its
        // current time keeps it.
        const struct timeval old[2] = {{::time(nullptr) - 7200, 0}, {::time(nullptr) - 7200, 0}};
        ASSERT_EQ(::utimes((path + ".tmp-Old123").c_str(), old), 0);

        if (kind == 2) {
            std::int32_t count = 0;
            int file = OpenChartFile(path, count);
            ASSERT_NE(file, 0);
            CloseChartFile(kind, file);
        } else {
            HeldChartFile image;
            image.Header.Count = 1;
            image.Entries.resize(1);
            ASSERT_TRUE(WriteChartFileImage(path, kind, image));
        }
        for (const std::string& file : stale)
            EXPECT_FALSE(fs::exists(file)) << file;
        for (const std::string& file : kept) {
            EXPECT_TRUE(fs::exists(file)) << file;
            fs::remove(file);
        }
        EXPECT_TRUE(fs::is_symlink(link));
        fs::remove(link);
    }
    EXPECT_TRUE(messages->shown.empty());
    test::ResetProgramState();
}

// A save cut short between its steps leaves a comment chain that no record
// links to; the next open frees it, unless the chains are damaged.
TEST(ChartFileComments, AnOpenFreesChainsNoRecordLinksToUnlessTheFileIsDamaged)
{
    ScopedRecordingMessages messages;
    const std::string folder = test::MakeTempFolder("orphans");
    const std::string path = folder + "o.cht";
    const std::string chm = folder + "o.chm";
    HeldChartFile image;
    image.Header.Count = 2;
    image.Entries.resize(2);
    image.Entries[0].Comment = "kept with its chart";
    image.Entries[1].Comment = "also kept, and long enough for two records";
    ASSERT_TRUE(WriteChartFileImage(path, ChartFileV5, image));
    std::string chains = ReadFileBytes(chm);
    // The chain is added to the comment bytes but its link is stored in no chart record, the state
    // after a save that stopped between the two steps. Its 36 characters take two records of 28.
    const std::int32_t orphan = WriteCommentChain(chains, "a chain of a save that was cut short");
    test::WriteFileBytes(chm, chains);

    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    std::vector<std::int32_t> links;
    ASSERT_TRUE(ReadChartCommentLinks(ChartFileV5, file, links));
    CloseChartFile(ChartFileV5, file);
    const std::string after = ReadFileBytes(chm);
    const CommentChainSurvey survey = SurveyCommentChains(after, links);
    EXPECT_FALSE(survey.Damaged);
    EXPECT_TRUE(survey.Unreferenced.empty());
    // The first four bytes of a comment file are the number of the first free record.
    EXPECT_EQ(RecordReader(after).Int32(), orphan) << "the freed chain heads the free list";
    EXPECT_EQ(ReadCommentChain(after, links[0]), "kept with its chart");
    EXPECT_EQ(ReadCommentChain(after, links[1]), "also kept, and long enough for two records");

    // The second chart's chain points past the end: damaged, so nothing is freed.
    std::string damaged = chains;
    const std::int32_t pastTheEnd = 999;
    damaged.replace(static_cast<size_t>(links[1] - 1) * 32, 4,
                    reinterpret_cast<const char*>(&pastTheEnd), 4);
    // The damaged copy was made from the bytes before the first open, so the unowned chain is in
    // it again. Records are 32 bytes and numbered from 1: record n starts at (n - 1) * 32 with the
    // number of the next one, here overwritten with 999.
    test::WriteFileBytes(chm, damaged);
    file = OpenChartFile(path, count);
    CloseChartFile(ChartFileV5, file);
    // With a broken chain it cannot be told which records are still in use, so the whole file has
    // to stay byte for byte the same.
    EXPECT_EQ(ReadFileBytes(chm), damaged);
    EXPECT_TRUE(messages->shown.empty());
    test::ResetProgramState();
}

} // namespace
} // namespace zn
