// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/record_io.h"
#include "support/bytes.h"
#include "support/test_env.h"

namespace zn {
namespace {

// offset  0: Int16  -2            FE FF
// offset  2: Int32  100000        A0 86 01 00
// offset  6: Single 1.5           00 00 C0 3F
// offset 10: Double -0.25         00 00 00 00 00 00 D0 BF
// offset 18: Bool16 true          FF FF
// offset 20: Text[8] "Köln"       4B F6 6C 6E 20 20 20 20   (Windows-1252, blank padded)
// offset 28: Byte  200            C8
const std::string kFixture("\xFE\xFF"
                           "\xA0\x86\x01\x00"
                           "\x00\x00\xC0\x3F"
                           "\x00\x00\x00\x00\x00\x00\xD0\xBF"
                           "\xFF\xFF"
                           "K\xF6ln    "
                           "\xC8",
                           29);

// Reads the fixture front to back without seeking, so a value comes out right only if the fields
// before it used up exactly their own widths: 2 + 4 + 4 + 8 + 2 + 8 + 1 = 29 bytes. Writing the
// same values must then give the same bytes, padding included.
TEST(RecordIo, DecodesEveryFieldAtItsOffsetAndReencodesIdentically)
{
    RecordReader in(kFixture);
    EXPECT_EQ(in.Int16(), -2);
    EXPECT_EQ(in.Int32(), 100000);
    EXPECT_FLOAT_EQ(in.Single(), 1.5f);
    EXPECT_DOUBLE_EQ(in.Double(), -0.25);
    EXPECT_TRUE(in.Bool16());
    // The single byte F6 comes back as UTF-8, and the blanks at the end are dropped.
    EXPECT_EQ(in.FixedText(8), "K\u00F6ln");
    EXPECT_EQ(in.Byte(), 200);
    EXPECT_EQ(in.Remaining(), 0u);

    RecordWriter out;
    out.Int16(-2);
    out.Int32(100000);
    out.Single(1.5f);
    out.Double(-0.25);
    out.Bool16(true);
    out.FixedText("K\u00F6ln", 8);
    out.Byte(200);
    EXPECT_EQ(out.Bytes(), kFixture);
}

// The byte builder the other suites' fixtures use writes the same ruler.
TEST(RecordIo, FixtureByteBuilderWritesTheRulerBytes)
{
    test::Bytes b;
    // The true of Bool16 is written as the Int16 -1, and Text is given the Windows-1252 byte
    // itself, where FixedText converts from UTF-8.
    b.I16(-2).I32(100000).F32(1.5f).F64(-0.25).I16(-1).Text("K\xF6ln", 8).U8(200);
    EXPECT_EQ(b.Str(), kFixture);
    // The first write replaces bytes 2 to 5. The second lands at 31, past the 29 bytes there are,
    // so 29 and 30 are filled with zeros and the length becomes 32.
    b.At(2).I32(-1).At(31).U8(1);
    EXPECT_EQ(b.Str().substr(2, 4), "\xFF\xFF\xFF\xFF");
    EXPECT_EQ(b.Str().substr(28), std::string("\xC8\0\0\x01", 4)) << "a write past the end grows";
}

TEST(RecordIo, ReadPastTheEndIsAnErrorNotZeros)
{
    // Five bytes hold the Int16 and only three of the four bytes of the Int32.
    const std::string five = kFixture.substr(0, 5);
    RecordReader in(five);
    in.Int16();
    EXPECT_THROW(in.Int32(), ShortRecordError);
    EXPECT_EQ(in.Position(), 2u); // a refused read leaves the position alone
    // Offset 5 is the end of the data, so 6 is the first one beyond it.
    EXPECT_THROW(in.Seek(6), ShortRecordError);
}

TEST(RecordIo, FixedTextCutsAtNulAndWriterCutsToWidth)
{
    // The explicit length keeps the NUL and the text after it in the field.
    const std::string field("ab\0cd  ", 7);
    RecordReader in(field);
    EXPECT_EQ(in.FixedText(7), "ab");

    RecordWriter out;
    out.FixedText("Zurich-Oerlikon", 6);
    // Pads with NUL in place of the blank: the six letters of Zurich, then x and two NULs, make 9
    // bytes.
    out.FixedText("x", 3, '\0');
    EXPECT_EQ(out.Bytes(), std::string("Zurichx\0\0", 9));
}

TEST(RecordIo, WriterSeeksAndPatchesInPlace)
{
    RecordWriter out;
    // Seeking past the end leaves a gap that is filled with zeros, so 7 lands in bytes 4 and 5.
    // Going back to 0 later overwrites two bytes and does not cut off the rest.
    out.Seek(4);
    out.Int16(7);
    out.Seek(0);
    out.Int16(1);
    EXPECT_EQ(out.Bytes(), std::string("\x01\x00\x00\x00\x07\x00", 6));
}

TEST(AtomicWrite, ReplacesWholeFileAndKeepsPermissions)
{
    std::string dir = test::MakeTempFolder();
    std::string path = dir + "a.bin";
    // Longer than the new text, so any old bytes left at the end would show.
    test::WriteFileBytes(path, "old contents that are longer");
    ::chmod(path.c_str(), 0640);
    ASSERT_TRUE(WriteFileAtomically(path, "new"));
    EXPECT_EQ(test::ReadFileBytes(path), "new");
    struct stat st {};
    ::stat(path.c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// Writers killed in the middle leave "<name>.tmp-<pid>-XXXXXX" beside the
// settings files, task, criteria and setup files: the next write of the same
// file removes those of ended processes, and keeps a running writer's.
TEST(AtomicWrite, RemovesWhatKilledWritesOfTheFileLeft)
{
    // The child ends at once and is waited for, which gives the pid of an ended process. _exit
    // leaves without running the exit handlers inherited from the test program.
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(0);
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string dead = std::to_string(child), live = std::to_string(::getpid());
    const std::string dir = test::MakeTempFolder();
    for (const char* name : {"Zenthra9.ini", "dynsetup.fil", "Weekly.tsk", "Aspects.src"}) {
        const std::string path = dir + name;
        const std::string stale = path + ".tmp-" + dead + "-AbC123";
        const std::string running = path + ".tmp-" + live + "-Live12";
        // Has the ended pid but belongs to another file, so writing path must not remove it.
        const std::string other = dir + "other.ini.tmp-" + dead + "-AbC123";
        for (const std::string& file : {stale, running, other})
            test::WriteFileBytes(file, "half");
        ASSERT_TRUE(WriteFileAtomically(path, "whole"));
        EXPECT_FALSE(::access(stale.c_str(), F_OK) == 0) << name;
        EXPECT_TRUE(::access(running.c_str(), F_OK) == 0) << name;
        EXPECT_TRUE(::access(other.c_str(), F_OK) == 0) << name;
        ::unlink(running.c_str());
        ::unlink(other.c_str());
    }
}

TEST(AtomicWrite, RefusesReadOnlyFileAndMissingFolderLeavingNothingBehind)
{
    std::string dir = test::MakeTempFolder();
    std::string path = dir + "ro.bin";
    test::WriteFileBytes(path, "keep");
    ::chmod(path.c_str(), 0444);
    std::string error;
    // Renaming over a file needs write access to its folder and not to the file, so mode 0444
    // alone would not stop a replacement made that way.
    EXPECT_FALSE(WriteFileAtomically(path, "lost", &error));
    EXPECT_NE(error.find("read-only"), std::string::npos);
    EXPECT_EQ(test::ReadFileBytes(path), "keep");
    EXPECT_FALSE(WriteFileAtomically(dir + "missing/x.bin", "x", &error));
}

} // namespace
} // namespace zn

namespace zn {
namespace {

TEST(AtomicWrite, WritesThroughALinkAndRefusesToReadAFolder)
{
    std::string dir = test::MakeTempFolder();
    test::WriteFileBytes(dir + "real.ini", "old");
    ASSERT_EQ(::symlink((dir + "real.ini").c_str(), (dir + "link.ini").c_str()), 0);
    // Replacing the link itself would leave a plain file in its place and the old text in
    // real.ini.
    ASSERT_TRUE(WriteFileAtomically(dir + "link.ini", "new"));
    struct stat st {};
    ASSERT_EQ(::lstat((dir + "link.ini").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(test::ReadFileBytes(dir + "real.ini"), "new");

    std::string bytes;
    // On Linux a folder can be opened for reading and fails only at the read, so that error has to
    // be reported and not taken for an empty file.
    EXPECT_FALSE(ReadWholeFile(dir, bytes));
}

} // namespace
} // namespace zn
