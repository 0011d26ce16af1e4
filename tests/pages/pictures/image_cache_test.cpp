// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>

#include <chrono>
#include <filesystem>
#include <optional>

#include "core/files/folder_paths.h"
#include "pages/drawing/image_draw.h"
#include "pages/drawing/page_device.h"
#include "pages/drawing/recording_draw_context.h"
#include "pages/pictures/image_cache.h"
#include "support/bytes.h"
#include "support/case_names.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"

namespace zn {
namespace {

namespace fs = std::filesystem;

// A picture file of one colour written by Qt.
std::string MakePicture(const std::string& path, int w, int h, QRgb colour, const char* format)
{
    QImage picture(w, h, QImage::Format_RGB32);
    picture.fill(colour);
    // The format argument decides the contents and the suffix does not, which lets tests store PNG
    // data under a .gif name.
    EXPECT_TRUE(picture.save(QString::fromStdString(path), format)) << path;
    return path;
}

// Setting file times directly lets the tests make a source older or newer than its entry without
// waiting for the clock.
void SetTime(const std::string& path, fs::file_time_type when)
{
    fs::last_write_time(path, when);
}

// Runs the cache inside a temporary home. The order in SetUp matters: the state is reset, then the
// home is created, and only then is the cache folder prepared, so that it lands in that home. The
// home still exists when TearDown resets the state.
class ImageCacheTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        home.emplace();
        ASSERT_TRUE(cache.PrepareForCaching());
    }
    void TearDown() override { test::ResetProgramState(); }
    std::optional<test::TempHome> home;
    ImageCache cache;
};

TEST_F(ImageCacheTest, FolderLiesInTheUsersCacheFolder)
{
    // rfind with position 0 can match only at the very start, so a result of 0 means the folder
    // begins with this prefix.
    EXPECT_EQ(cache.CacheDir().rfind(*home / ".cache/", 0), 0u) << cache.CacheDir();
    EXPECT_EQ(cache.CacheDir().back(), '/');
    EXPECT_TRUE(FolderExists(cache.CacheDir()));
}

TEST_F(ImageCacheTest, EntryHasTheExactSizeAndGoesStaleWhenTheSourceChanges)
{
    const std::string source = MakePicture(*home / "moon.png", 300, 200, qRgb(0, 0, 255), "PNG");
    const auto base = fs::file_time_type::clock::now();
    // Two hours back, so that an entry written now is clearly newer whatever the resolution of the
    // file system's clock.
    SetTime(source, base - std::chrono::hours(2));
    EXPECT_FALSE(cache.Contains(source, 150, 150));
    ASSERT_TRUE(cache.CreateCache(source, 150, 150));
    const std::string entry = cache.GetCacheName(source, 150, 150);
    QImage scaled;
    ASSERT_TRUE(scaled.load(QString::fromStdString(entry), "BMP"));
    EXPECT_EQ(scaled.size(), QSize(150, 150)); // stretched, no letterboxing
    // The mask drops the top byte, which holds no colour, and compares red, green and blue alone.
    EXPECT_EQ(scaled.pixel(75, 75) & 0xFFFFFF, qRgb(0, 0, 255) & 0xFFFFFF);
    EXPECT_TRUE(cache.Contains(source, 150, 150));
    EXPECT_FALSE(cache.Contains(source, 80, 40)); // another size: another entry

    // The source edited after the entry was written: stale.
    SetTime(source, fs::last_write_time(entry) + std::chrono::seconds(5));
    // An entry counts only while its own time is later than that of its source.
    EXPECT_FALSE(cache.Contains(source, 150, 150));
    // Equal times count as stale too.
    SetTime(source, fs::last_write_time(entry));
    // An edit made within the same clock tick as the entry could not be told apart from an older
    // one, so a tie calls for a rebuild.
    EXPECT_FALSE(cache.Contains(source, 150, 150));
    // Rebuilt, the entry is fresh again.
    SetTime(source, base - std::chrono::hours(1));
    ASSERT_TRUE(cache.CreateCache(source, 150, 150));
    EXPECT_TRUE(cache.Contains(source, 150, 150));
}

TEST_F(ImageCacheTest, NamesDifferingOnlyInSeparatorsDoNotCollide)
{
    // Qt does not create folders when it saves a picture.
    fs::create_directories(*home / "x");
    const std::string a = MakePicture(*home / "x_y.png", 4, 4, qRgb(255, 0, 0), "PNG");
    const std::string b = MakePicture(*home / "x/y.png", 4, 4, qRgb(0, 255, 0), "PNG");
    // Both paths would end in x_y.png if a separator were simply replaced by an underscore.
    EXPECT_NE(cache.GetCacheName(a, 8, 8), cache.GetCacheName(b, 8, 8));
    EXPECT_NE(CacheStemOf("D:x"), CacheStemOf("D_x"));
    EXPECT_NE(CacheStemOf("a\\b"), CacheStemOf("a/b"));
    // The first path already looks like an escaped form of the second, so the percent sign itself
    // must be kept distinct as well.
    EXPECT_NE(CacheStemOf("a%2Fb"), CacheStemOf("a/b"));
    ASSERT_TRUE(cache.CreateCache(a, 8, 8));
    ASSERT_TRUE(cache.CreateCache(b, 8, 8));
    QImage red, green;
    ASSERT_TRUE(red.load(QString::fromStdString(cache.GetCacheName(a, 8, 8))));
    ASSERT_TRUE(green.load(QString::fromStdString(cache.GetCacheName(b, 8, 8))));
    // Reading both entries back shows that the second one did not overwrite the first.
    EXPECT_EQ(red.pixel(1, 1) & 0xFFFFFF, 0xFF0000u);
    EXPECT_EQ(green.pixel(1, 1) & 0xFFFFFF, 0x00FF00u);
}

TEST_F(ImageCacheTest, MissingSourceIsNeitherContainedNorCreated)
{
    const std::string gone = *home / "gone.png";
    // An entry left over from a source that has since gone.
    MakePicture(cache.GetCacheName(gone, 2, 2), 2, 2, qRgb(1, 2, 3), "BMP");
    // The entry exists, so this passes only if the source is looked at too.
    EXPECT_FALSE(cache.Contains(gone, 2, 2));
    // Uses another size than the leftover entry, so that entry plays no part in the result.
    EXPECT_FALSE(cache.CreateCache(gone, 3, 3));
    const std::string source = MakePicture(*home / "s.png", 4, 4, qRgb(0, 0, 0), "PNG");
    // A size with a zero side is refused, and so is a side of 40000, although the source itself is
    // good.
    EXPECT_FALSE(cache.CreateCache(source, 0, 10));
    EXPECT_FALSE(cache.CreateCache(source, 40000, 10));
    cache.ClearCache(source, 9, 9); // no entry: nothing happens
}

TEST_F(ImageCacheTest, ClearCachesRemovesOneSourceInEverySizeOnly)
{
    const std::string moon = MakePicture(*home / "moon.gif", 6, 6, qRgb(9, 9, 9), "PNG");
    // "moon.gif_x.png" begins like moon.gif's entries but is another source.
    const std::string other = MakePicture(*home / "moon.gif_x.png", 6, 6, qRgb(9, 9, 9), "PNG");
    ASSERT_TRUE(cache.CreateCache(moon, 240, 120));
    ASSERT_TRUE(cache.CreateCache(moon, 80, 40));
    ASSERT_TRUE(cache.CreateCache(other, 80, 40));
    // Goes by source and takes each size with it. Matching on the beginning of the name alone
    // would also remove the entry of moon.gif_x.png.
    cache.ClearCaches(moon);
    EXPECT_FALSE(fs::exists(cache.GetCacheName(moon, 240, 120)));
    EXPECT_FALSE(fs::exists(cache.GetCacheName(moon, 80, 40)));
    EXPECT_TRUE(fs::exists(cache.GetCacheName(other, 80, 40)));
    cache.ClearAllCaches();
    EXPECT_FALSE(fs::exists(cache.GetCacheName(other, 80, 40)));
}

// ---- Picture files -------------------------------------------------------

struct TileCase {
    const char* name;
    // Left, top, right and bottom: {10, 10, 210, 170} is 200 wide and 160 high.
    DeviceBox rect;
    int columns, rows;
};

// GoogleTest finds this overload by the argument's type and prints the name in place of the raw
// bytes.
void PrintTo(const TileCase& c, std::ostream* os)
{
    *os << c.name;
}

class TileGridTest : public ::testing::TestWithParam<TileCase> {};

TEST_P(TileGridTest, ColumnsAndRows)
{
    const TileCase& c = GetParam();
    // The expected counts are the whole tiles that fit plus one. A width of 250 gives 250 / 100 =
    // 2, so 3 columns; exactly 200 also gives 3; 50 gives 0 + 1 = 1. Rows follow the same way with
    // a height of 80.
    const TileGrid grid = TilesFor(c.rect, 100, 80);
    EXPECT_EQ(grid.Columns, c.columns);
    EXPECT_EQ(grid.Rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Tiles, TileGridTest,
    ::testing::Values(TileCase{"wider than two tiles", {0, 0, 250, 200}, 3, 3},
                      TileCase{"exactly two tiles still three", {10, 10, 210, 170}, 3, 3},
                      TileCase{"smaller than one tile", {0, 0, 50, 50}, 1, 1}),
    test::NameOfCase{});

TEST(TileGrid, EmptyTileGivesNoTiles)
{
    // A tile without width would otherwise lead to a division by zero.
    EXPECT_EQ(TilesFor({0, 0, 10, 10}, 0, 5).Columns, 0);
}

TEST(PictureFiles, TiledBitmapIsDrawnAtItsOwnSize)
{
    test::TempHome home;
    const std::string path = MakePicture(home / "tile.bmp", 100, 80, qRgb(1, 2, 3), "BMP");
    RecordingDrawContext dc;
    DrawBmpFile(path, dc, {0, 0, 250, 200}, true);
    const auto images = dc.CallsNamed("DrawImage");
    ASSERT_EQ(images.size(), 9u);
    // The last of 3 x 3 tiles starts at 2 * 100 and 2 * 80. It keeps its full size and so reaches
    // past the box, which ends at 250 and 200.
    EXPECT_EQ(images.back().Box, (DeviceBox{200, 160, 300, 240}));
    dc.Clear();
    DrawBmpFile(path, dc, {5, 6, 55, 36}, false);
    ASSERT_EQ(dc.CountOf("DrawImage"), 1);
    // Without tiling there is a single picture, stretched to the box exactly.
    EXPECT_EQ(dc.CallsNamed("DrawImage")[0].Box, (DeviceBox{5, 6, 55, 36}));
}

TEST(PictureFiles, DamagedBitmapHeadersDrawNothing)
{
    test::TempHome home;
    const std::string path = MakePicture(home / "good.bmp", 4, 4, qRgb(1, 2, 3), "BMP");
    const std::string bytes = test::ReadFileBytes(path);
    // The undamaged file must pass first, or the refusals below would prove nothing.
    ASSERT_TRUE(ReadBmpHeaders(bytes).Valid);
    struct Damage {
        const char* name;
        size_t at;
        unsigned char value;
    };
    // Offsets at 10 (pixel offset) and 18 (width), little-endian.
    for (const Damage& d :
         {Damage{"offset past the end", 11, 0x7F}, Damage{"offset inside the headers", 10, 8},
          Damage{"zero width", 18, 0}, Damage{"not BM", 0, 'X'}}) {
        std::string damaged = bytes;
        // Value 0x7F in byte 11, the second byte of the offset, makes it at least 0x7F00 = 32512,
        // far past the end of a 4 x 4 picture. Value 8 in byte 10 points into the 14-byte file
        // header.
        damaged[d.at] = static_cast<char>(d.value);
        // The width takes four bytes, so it is zero only when the other three are cleared as well.
        if (d.at == 18)
            damaged[19] = damaged[20] = damaged[21] = 0;
        EXPECT_FALSE(ReadBmpHeaders(damaged).Valid) << d.name;
        const std::string file = home / "damaged.bmp";
        test::WriteFileBytes(file, damaged);
        RecordingDrawContext dc;
        DrawBmpFile(file, dc, {0, 0, 10, 10}, true);
        EXPECT_EQ(dc.CountOf("DrawImage"), 0) << d.name;
    }
}

TEST(PictureFiles, TypesByExtensionAndMetafilePages)
{
    test::ResetProgramState();
    test::TempHome home;
    const std::string jpeg = MakePicture(home / "a.jpeg", 8, 8, qRgb(200, 0, 0), "JPEG");
    // PNG data under a .gif name; that it is drawn further down shows the contents decide how a
    // file is decoded.
    const std::string gif = MakePicture(home / "b.gif", 8, 8, qRgb(0, 200, 0), "PNG");
    RecordingDrawContext dc;
    DrawImageFile(dc, jpeg, {0, 0, 16, 16});
    EXPECT_EQ(dc.CountOf("DrawImage"), 1);
    DrawImageFile(dc, home / "missing.png", {0, 0, 16, 16});
    // The recorder is not cleared, so an unchanged count means the missing file added nothing.
    EXPECT_EQ(dc.CountOf("DrawImage"), 1);

    // Another type is drawn as decoded, with no bitmap copy written, and a
    // changed file shows its new picture.
    DrawImageFile(dc, gif, {0, 0, 16, 16});
    EXPECT_EQ(dc.CountOf("DrawImage"), 2);
    EXPECT_FALSE(fs::exists(ConvertDestination(csGraphicObject)));
    MakePicture(gif, 8, 8, qRgb(0, 0, 200), "PNG");
    DrawImageFile(dc, gif, {0, 0, 16, 16});
    EXPECT_EQ(dc.CountOf("DrawImage"), 3);
    EXPECT_EQ(dc.CallsNamed("DrawImage").back().Box, (DeviceBox{0, 0, 16, 16}));
    // These tests have no fixture to clean up after them, so the reset is done by hand.
    test::ResetProgramState();
}

// A background picture of any type is stretched or tiled from the top left
// corner, also where the program's folder cannot be written.
TEST(PictureFiles, BackgroundPicturesTileOrStretchWhateverTheirType)
{
    test::ResetProgramState();
    test::TempHome home;
    FolderPaths[fpProgram] = home / "system/";
    // The folder exists during the loop, so the absence of a converted file afterwards is not
    // merely due to a folder that could not be written.
    fs::create_directories(FolderPaths[fpProgram]);
    // The upper-case suffix checks that the type is recognised whatever its case.
    const std::string jpeg = MakePicture(home / "back.JPG", 100, 80, qRgb(200, 0, 0), "JPEG");
    const std::string png = MakePicture(home / "back.png", 100, 80, qRgb(0, 200, 0), "PNG");
    for (const std::string& path : {jpeg, png}) {
        RecordingDrawContext dc;
        DrawBackgroundPicture(dc, path, {0, 0, 250, 200}, true, csChartBackground);
        const auto tiles = dc.CallsNamed("DrawImage");
        // 250 x 200 filled with tiles of 100 x 80 takes three columns and three rows.
        ASSERT_EQ(tiles.size(), 9u) << path;
        EXPECT_EQ(tiles.front().Box, (DeviceBox{0, 0, 100, 80})) << path;
        dc.Clear();
        DrawBackgroundPicture(dc, path, {0, 0, 250, 200}, false, csChartBackground);
        ASSERT_EQ(dc.CountOf("DrawImage"), 1) << path;
        EXPECT_EQ(dc.CallsNamed("DrawImage")[0].Box, (DeviceBox{0, 0, 250, 200})) << path;
    }
    EXPECT_FALSE(fs::exists(ConvertDestination(csChartBackground))) << "nothing written to disk";

    // Drops what the loop left behind, so the next picture is drawn from a fresh state with the
    // folder missing.
    ResetImageDraw();
    FolderPaths[fpProgram] = home / "no such folder/";
    RecordingDrawContext dc;
    DrawBackgroundPicture(dc, png, {0, 0, 50, 40}, false, csChartBackground);
    EXPECT_EQ(dc.CountOf("DrawImage"), 1);
    dc.Clear();
    DrawBackgroundPicture(dc, home / "missing.png", {0, 0, 50, 40}, false, csChartBackground);
    EXPECT_EQ(dc.CountOf("DrawImage"), 0);
    test::ResetProgramState();
}

TEST(PictureFiles, MetafileGraphicIsLeftOutOfMetafilePages)
{
    test::TempHome home;
    // The smallest metafile: a header of 9 words and the end record.
    const std::string path = home / "logo.WMF";
    // The header is 18 bytes and the end record 6, together 24 bytes or 12 words, which is the 12
    // in the size field. The record itself is its length, 3 words, followed by function 0.
    test::WriteFileBytes(path, test::Bytes::Of({1, 0, 9, 0, 0, 3, 12, 0, 0, 0, 0, 0,
                                                0, 0, 0, 0, 0, 0, 3,  0, 0, 0, 0, 0}));
    for (const std::int32_t kind : {pdkMetafileFile, pdkMetafileClipboard}) {
        RecordingDrawContext dc;
        // The traits must be set before drawing, since they are what makes the context count as a
        // metafile page.
        dc.SetTraits(TraitsOfPageDevice(kind));
        DrawImageFile(dc, path, {0, 0, 10, 10});
        EXPECT_TRUE(dc.Calls().empty()) << kind; // not even the background mode
    }
    // Left with its default traits, this context shows that the same file is played when the page
    // is not a metafile.
    RecordingDrawContext screen;
    DrawImageFile(screen, path, {0, 0, 10, 10});
    EXPECT_FALSE(screen.Calls().empty()); // played: its state saved and restored
}

TEST(PictureFiles, HugeDeclaredBitmapIsRefusedBeforeDecoding)
{
    // A 40-byte header that claims 60000 x 60000 pixels of 32 bits.
    std::string bytes(54, '\0');
    bytes[0] = 'B';
    bytes[1] = 'M';
    // 54 is the 14-byte file header plus the 40-byte information header, so the pixel offset
    // points right at the end and no pixel data follows.
    bytes[2] = 54;
    bytes[10] = 54;
    bytes[14] = 40;
    // At four bytes a pixel this would need 60000 * 60000 * 4 = 14.4 billion bytes, more than 32
    // bits can count.
    const std::uint32_t side = 60000;
    // Writes width and height with the lowest byte first: 60000 is 0xEA60, so the bytes are 0x60,
    // 0xEA, 0 and 0.
    for (int i = 0; i < 4; ++i) {
        bytes[18 + static_cast<size_t>(i)] = static_cast<char>((side >> (8 * i)) & 0xFF);
        bytes[22 + static_cast<size_t>(i)] = static_cast<char>((side >> (8 * i)) & 0xFF);
    }
    bytes[26] = 1;
    bytes[28] = 32;
    EXPECT_FALSE(ReadBmpHeaders(bytes).Valid);
    // Only the two sides change from here on, so acceptance shows that the declared size alone
    // caused the refusal.
    bytes[18] = 2;
    bytes[19] = bytes[20] = bytes[21] = 0;
    bytes[22] = 2;
    bytes[23] = bytes[24] = bytes[25] = 0;
    EXPECT_TRUE(ReadBmpHeaders(bytes).Valid); // 2 x 2 with its pixels cut short: Qt decides
}

} // namespace
} // namespace zn
