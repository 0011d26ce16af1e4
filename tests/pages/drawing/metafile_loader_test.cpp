// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/drawing/metafile_loader.h"

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "pages/drawing/image_draw.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/drawing/wmf_player.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

// Builds small Windows metafiles in memory, byte by byte, and checks which of them
// LoadMetafileFromFile accepts and which records it hands back. Numbers are appended low byte
// first; Metafile makes a plain file from them, and Placeable puts a 22-byte header with a
// checksum in front of it. The tests write these strings into a temporary home and load them
// again. The accepted records are then played into a recording context, so the drawn line is
// checked as well as the bytes. Refused files must leave the records empty and draw no line.
void Put16(std::string& s, unsigned v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>((v >> 8) & 0xFF);
}
void Put32(std::string& s, unsigned long v)
{
    Put16(s, static_cast<unsigned>(v & 0xFFFF));
    Put16(s, static_cast<unsigned>((v >> 16) & 0xFFFF));
}

// A metafile that sets its window, moves and draws one line.
std::string Metafile()
{
    std::string records;
    // The size counts 16-bit words and includes the record's own head of three words, so the line
    // record with two parameters has size 5.
    const auto record = [&](unsigned function, std::initializer_list<unsigned> words) {
        Put32(records, 3 + words.size());
        Put16(records, function);
        for (unsigned w : words)
            Put16(records, w);
    };
    // Parameters are stored last one first, so y comes before x.
    record(0x020C, {100, 200}); // window extent 200 x 100
    record(0x0214, {10, 20});   // to (20, 10)
    record(0x0213, {90, 180});  // line to (180, 90)
    record(0x0000, {});         // end
    std::string header;
    Put16(header, 1);
    Put16(header, 9);
    Put16(header, 0x300);
    // File size in words: 18 header bytes and 36 record bytes make 54 bytes, or 27 words.
    Put32(header, (18 + records.size()) / 2);
    Put16(header, 0);
    // The largest record, in words.
    Put32(header, 5);
    Put16(header, 0);
    return header + records;
}

std::string Placeable(const std::string& metafile)
{
    std::string h;
    Put32(h, 0x9AC6CDD7);
    Put16(h, 0);
    for (unsigned v : {0u, 0u, 200u, 100u, 1440u})
        Put16(h, v);
    Put32(h, 0);
    // The checksum is the XOR of the ten words before it. The casts to unsigned char keep bytes
    // above 0x7F from being sign-extended.
    unsigned sum = 0;
    for (size_t i = 0; i < 20; i += 2)
        sum ^= static_cast<unsigned char>(h[i]) | (static_cast<unsigned char>(h[i + 1]) << 8);
    Put16(h, sum);
    return h + metafile;
}

std::vector<std::string> Played(const std::string& records)
{
    RecordingDrawContext dc;
    PlayWmf(records, dc, {0, 0, 400, 200});
    std::vector<std::string> calls;
    for (const DrawCall& c : dc.Calls()) {
        std::string call = c.Name;
        for (const QPoint& p : c.Points)
            call += " " + std::to_string(p.x()) + "," + std::to_string(p.y());
        calls.push_back(call);
    }
    return calls;
}

TEST(LoadMetafileFromFile, WithOrWithoutThePlaceableHeaderTheSameRecords)
{
    test::TempHome home;
    test::WriteFileBytes(home / "plain.wmf", Metafile());
    test::WriteFileBytes(home / "placeable.wmf", Placeable(Metafile()));
    std::string plain, placeable;
    ASSERT_TRUE(LoadMetafileFromFile(home / "plain.wmf", plain));
    ASSERT_TRUE(LoadMetafileFromFile(home / "placeable.wmf", placeable));
    EXPECT_EQ(plain, Metafile());
    EXPECT_EQ(placeable, plain);
    const auto calls = Played(plain);
    // The recorded points are still in the metafile's own window units, not scaled to the 400 x
    // 200 target.
    EXPECT_NE(std::find(calls.begin(), calls.end(), "Line 20,10 180,90"), calls.end())
        << testing::PrintToString(calls);
    test::ResetProgramState();
}

TEST(LoadMetafileFromFile, DamagedOrOversizedFilesGiveNothing)
{
    test::TempHome home;
    const std::string full = Placeable(Metafile());
    struct Case {
        const char* name;
        std::string bytes;
    };
    const std::vector<Case> cases{
        {"key.wmf", full.substr(0, 22)},                // the header alone
        {"short.wmf", full.substr(0, full.size() - 8)}, // the last records cut
        {"headless.wmf", Metafile().substr(0, 16)},     // a header cut short
        {"text.wmf", std::string("not a metafile at all, just text")},
        {"empty.wmf", std::string()},
    };
    for (const Case& c : cases) {
        test::WriteFileBytes(home / c.name, c.bytes);
        // Filled beforehand, so that the check below shows a refused load clears it.
        std::string records = "left over";
        EXPECT_FALSE(LoadMetafileFromFile(home / c.name, records)) << c.name;
        EXPECT_TRUE(records.empty()) << c.name;
        RecordingDrawContext dc;
        DrawImageFile(dc, home / c.name, {0, 0, 100, 100});
        EXPECT_EQ(dc.CountOf("Line"), 0) << c.name;
        EXPECT_EQ(dc.CountOf("SetMapping"), 0) << c.name;
    }
    // A record whose size runs past the end of the file.
    std::string lying = Metafile();
    // Low byte of the first record's size: 5 becomes 127 words, or 254 bytes, in a file of 54.
    lying[18] = static_cast<char>(0x7F);
    test::WriteFileBytes(home / "lying.wmf", lying);
    std::string records;
    EXPECT_FALSE(LoadMetafileFromFile(home / "lying.wmf", records));
    // Too large to be read at all (the file is sparse: nothing is written).
    const std::string huge = home / "huge.wmf";
    // Starts as a valid metafile and is then stretched one byte past the limit.
    test::WriteFileBytes(huge, Metafile());
    std::filesystem::resize_file(huge, kMaxMetafileFileBytes + 1);
    EXPECT_FALSE(LoadMetafileFromFile(huge, records));
    EXPECT_FALSE(LoadMetafileFromFile(home / "missing.wmf", records));
    test::ResetProgramState();
}

} // namespace
} // namespace zn
