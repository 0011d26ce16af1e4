// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/output/picture_conversions.h"

#include <gif_lib.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QStandardPaths>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "pages/drawing/wmf_writer.h"
#include "platform/record_io.h"
#include "support/program_state.h"
#include "support/temp_home.h"

namespace zn {
namespace {

// Converts bitmaps to JPEG and GIF and metafiles or SVG to PDF, then reads the results back with
// decoders other than the converters under test. A test writes a source into its temporary home,
// runs one conversion after another and checks the files through Qt's image reader, giflib or
// poppler's command line tools. Program state is global, so it is reset on both sides of a test.
// The PDF tests assert the conversion first and skip only the inspection when pdfinfo gives no
// output.
class PictureConversionsTest : public ::testing::Test {
  protected:
    void SetUp() override { test::ResetProgramState(); }
    void TearDown() override { test::ResetProgramState(); }

    // A bitmap file under the output steps' temporary name, which carries no
    // image suffix.
    std::string Bitmap(const QImage& image)
    {
        // The name is the same on each call, so a second bitmap in one test replaces the first.
        // Convert a bitmap before making the next one.
        const std::string path = home / "~bmp.bm~";
        // The format has to be named because Qt would otherwise choose it from the suffix. EXPECT
        // is used since ASSERT cannot stand in a function that returns a value.
        EXPECT_TRUE(image.save(QString::fromStdString(path), "BMP"));
        return path;
    }

    // A noisy picture: many colours, so JPEG quality shows in the size and a
    // GIF must be quantised.
    static QImage Gradient(int width, int height)
    {
        QImage image(width, height, QImage::Format_RGB32);
        // The picture is the same on each run. Pixel (1, 2), for example, is red 7 + 6 = 13, green
        // 2 and blue 1 ^ 2 = 3.
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb((x * 7 + y * 3) % 256, (x * y) % 256, (x ^ y) % 256));
        return image;
    }

    // Built before SetUp and destroyed after TearDown, so both resets run while the temporary home
    // exists.
    test::TempHome home;
};

// Returns only what the tool writes to standard output. An empty string also stands for a tool
// that is not installed, which the PDF tests take as the sign to skip.
std::string RunPopplerTool(const char* tool, const QStringList& arguments)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return {};
    QProcess p;
    p.start(program, arguments);
    // start() returns at once, so the wait, up to 20 seconds, is what lets the output be complete
    // before it is read.
    p.waitForFinished(20000);
    return p.readAllStandardOutput().toStdString();
}

// One field of pdfinfo's listing ("Title:   natal.pag" gives "natal.pag").
std::string PopplerInfoField(const std::string& listing, const std::string& field)
{
    // The leading newline ties the match to the start of a line, and the colon keeps "Page" from
    // matching "Pages". The listing gets a newline in front as well, so that its first line can
    // match.
    const std::string key = "\n" + field + ":";
    const std::size_t at = ("\n" + listing).find(key);
    // Tells a field that is absent from one that is present but empty.
    if (at == std::string::npos)
        return "(none)";
    // The search ran on text one character longer than the listing, hence the - 1. For "Title:
    // natal.pag" on the first line, at is 0 and the key has 7 characters, so the scan starts at 6,
    // just after the colon, and stops at 9.
    const std::size_t start = listing.find_first_not_of(' ', at + key.size() - 1);
    // With an empty value the scan for a non-space stops at this newline or later, so start >= end
    // and the result is empty.
    const std::size_t end = listing.find('\n', at);
    return start == std::string::npos || start >= end ? std::string()
                                                      : listing.substr(start, end - start);
}

TEST_F(PictureConversionsTest, JpegQualityChangesTheSizeAndTheFileReadsBack)
{
    const std::string bitmap = Bitmap(Gradient(160, 120));
    struct Case {
        int quality;
        std::string file;
    };
    // 0 and 500 are clamped to 1 and 100.
    const Case cases[] = {{0, "zero.jpg"},
                          {1, "one.jpg"},
                          {90, "ninety.jpg"},
                          {100, "hundred.jpg"},
                          {500, "huge.jpg"}};
    // Keyed by the quality asked for, not the clamped one, so that 0 and 1 keep separate entries
    // to compare.
    std::map<int, std::uintmax_t> sizes;
    for (const Case& c : cases) {
        const std::string path = home / c.file;
        ASSERT_TRUE(BMPToJPG(bitmap, path, c.quality)) << c.quality;
        QImageReader reader(QString::fromStdString(path));
        // Makes the reader judge by the bytes, so a file that merely carries the .jpg suffix would
        // not pass as "jpeg".
        reader.setDecideFormatFromContent(true);
        EXPECT_EQ(reader.format(), "jpeg") << c.quality;
        EXPECT_EQ(reader.read().size(), QSize(160, 120)) << c.quality;
        sizes[c.quality] = std::filesystem::file_size(path);
    }
    EXPECT_LT(sizes[1], sizes[90]);
    EXPECT_LT(sizes[90], sizes[100]);
    // Equal sizes are the evidence of clamping: the same picture at the same effective quality
    // gives a file of the same length.
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_EQ(sizes[500], sizes[100]);
}

// colours is the length of the colour table, not the number of colours the pixels use. The fields
// keep their earlier values when decoding fails.
struct GiflibDecoded {
    int width = 0, height = 0, colours = 0;
    QImage image;
};

// Decoded by giflib's own reader, not ours.
bool DecodeGifByGiflib(const std::string& path, GiflibDecoded& out)
{
    int error = 0;
    GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
    if (!gif)
        return false;
    // ImageCount and SavedImages are filled by DGifSlurp, so they are looked at only after it
    // succeeds. Exactly one frame is accepted.
    bool ok = DGifSlurp(gif) == GIF_OK && gif->ImageCount == 1;
    if (ok) {
        const SavedImage& frame = gif->SavedImages[0];
        // A frame's own colour table takes precedence over the one for the whole screen, and a GIF
        // may have neither.
        const ColorMapObject* map =
            frame.ImageDesc.ColorMap ? frame.ImageDesc.ColorMap : gif->SColorMap;
        ok = map != nullptr;
        if (ok) {
            out.width = gif->SWidth;
            out.height = gif->SHeight;
            out.colours = map->ColorCount;
            // The same pixel format as the test pictures, which comparing the images as a whole
            // depends on.
            out.image = QImage(out.width, out.height, QImage::Format_RGB32);
            for (int y = 0; y < frame.ImageDesc.Height; ++y)
                for (int x = 0; x < frame.ImageDesc.Width; ++x) {
                    // RasterBits holds one table index per pixel, row after row without padding.
                    // In a frame 90 wide, pixel (2, 1) is at 1 * 90 + 2 = 92.
                    const GifColorType c =
                        map->Colors[frame.RasterBits[y * frame.ImageDesc.Width + x]];
                    out.image.setPixel(x, y, qRgb(c.Red, c.Green, c.Blue));
                }
        }
    }
    // frame and map point into memory owned by gif, so closing must wait until the pixels have
    // been copied out.
    DGifCloseFile(gif, &error);
    return ok;
}

TEST_F(PictureConversionsTest, GifOfFewColoursKeepsEveryPixelAndARichOneIsQuantised)
{
    // A chart picture: a handful of exact colours.
    QImage chart(90, 60, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, so the background must be filled before the lines are
    // drawn.
    chart.fill(Qt::white);
    for (int x = 0; x < 90; ++x) {
        chart.setPixel(x, 10, qRgb(255, 0, 0));
        chart.setPixel(x, 30, qRgb(0, 0, 128));
        chart.setPixel(x, 50, qRgb(17, 200, 3));
    }
    const std::string few = home / "chart.gif";
    ASSERT_TRUE(BMPToGIF(Bitmap(chart), few));
    GiflibDecoded decoded;
    ASSERT_TRUE(DecodeGifByGiflib(few, decoded));
    EXPECT_EQ(decoded.width, 90);
    EXPECT_EQ(decoded.height, 60);
    EXPECT_LE(decoded.colours, 256);
    // Four colours fit in a GIF's table, so nothing may be rounded or dithered, and one changed
    // pixel fails this.
    EXPECT_EQ(decoded.image, chart);

    const QImage rich = Gradient(200, 150);
    std::set<QRgb> distinct;
    for (int y = 0; y < rich.height(); ++y)
        for (int x = 0; x < rich.width(); ++x)
            distinct.insert(rich.pixel(x, y));
    // Guards the test itself: with 256 colours or fewer the second half would not need quantising.
    ASSERT_GT(distinct.size(), 256u);
    const std::string many = home / "rich.gif";
    ASSERT_TRUE(BMPToGIF(Bitmap(rich), many));
    ASSERT_TRUE(DecodeGifByGiflib(many, decoded));
    EXPECT_EQ(decoded.width, 200);
    EXPECT_EQ(decoded.height, 150);
    EXPECT_LE(decoded.colours, 256);
    // Rules out a result reduced to a two-entry table.
    EXPECT_GT(decoded.colours, 2);
}

TEST_F(PictureConversionsTest, PdfOfAMetafileCarriesItsPageTitleAndText)
{
    WmfDrawContext wmf(600, 300, 100); // six inches by three
    wmf.Rectangle({20, 20, 580, 280});
    FontRequest font;
    font.Face = "DejaVu Sans";
    font.Height = 40;
    wmf.SelectFont(font);
    wmf.TextOut(QPoint(60, 120), "Natal Wheel");
    const std::string metafile = home / "page.wmf";
    ASSERT_TRUE(WriteFileAtomically(metafile, wmf.FinishPlaceable()));

    const std::string pdf = home / "page.pdf";
    // The last two arguments both feed the title: here the fifth is empty and the sixth shows up,
    // while the SVG test does it the other way round.
    ASSERT_TRUE(WMFToPDF(metafile, pdf, "Brennock Inc.", "Zenthra v9.0.1", "", "natal.pag"));
    const std::string info = RunPopplerTool("pdfinfo", {QString::fromStdString(pdf)});
    if (info.empty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    EXPECT_EQ(PopplerInfoField(info, "Pages"), "1");
    EXPECT_EQ(PopplerInfoField(info, "Title"), "natal.pag");
    EXPECT_EQ(PopplerInfoField(info, "Creator"), "Zenthra v9.0.1, Brennock Inc.");
    // PDF points are 72 to the inch: 600 / 100 * 72 = 432 and 300 / 100 * 72 = 216.
    EXPECT_EQ(PopplerInfoField(info, "Page size"), "432 x 216 pts"); // the placeable box
    // The "-" sends the text to standard output, the only place RunPopplerTool collects from.
    // Finding the words shows they were stored as text and not as a picture of it.
    const std::string text = RunPopplerTool("pdftotext", {QString::fromStdString(pdf), "-"});
    EXPECT_NE(text.find("Natal Wheel"), std::string::npos) << text;
}

TEST_F(PictureConversionsTest, SvgMetafilesConvertToo)
{
    // Three inches by one and a half; the right half is red.
    const std::string svg = home / "page.svg";
    ASSERT_TRUE(WriteFileAtomically(
        svg, "<svg xmlns='http://www.w3.org/2000/svg' width='288' height='144'>"
             "<rect x='144' y='0' width='144' height='144' fill='#ff0000'/></svg>"));
    const std::string pdf = home / "svg.pdf";
    ASSERT_TRUE(WMFToPDF(svg, pdf, "", "", "Returns", ""));
    const std::string info = RunPopplerTool("pdfinfo", {QString::fromStdString(pdf)});
    if (info.empty())
        GTEST_SKIP() << "pdfinfo (poppler-utils) not installed";
    EXPECT_EQ(PopplerInfoField(info, "Title"), "Returns");
    // SVG units count 96 to the inch, so 288 / 96 * 72 = 216 and 144 / 96 * 72 = 108.
    EXPECT_EQ(PopplerInfoField(info, "Page size"), "216 x 108 pts");
    // Poppler's own rendering of the page at 72 dpi.
    RunPopplerTool("pdftoppm", {"-r", "72", "-png", "-singlefile", QString::fromStdString(pdf),
                                QString::fromStdString(home / "svg")});
    // pdftoppm adds .png to the name it is given, and -singlefile keeps a page number out of it.
    const QImage page(QString::fromStdString(home / "svg.png"));
    ASSERT_EQ(page.size(), QSize(216, 108));
    // The colour edge at 144 units falls on pixel 108. Both samples lie well away from it, so
    // smoothing at the edge cannot affect them.
    EXPECT_EQ(page.pixelColor(50, 54), QColor(Qt::white));
    EXPECT_EQ(page.pixelColor(160, 54), QColor(Qt::red));
}

TEST_F(PictureConversionsTest, FailuresLeaveTheTargetAsItWasAndNoTemporaries)
{
    const std::string missing = home / "missing.bmp";
    const std::string garbage = home / "garbage.bm~";
    ASSERT_TRUE(WriteFileAtomically(garbage, "not a picture at all"));
    // The target has a folder to itself, so that counting its entries shows whatever a failed
    // conversion leaves behind.
    const std::string target = home / "out/kept.file";
    std::filesystem::create_directories(home / "out");
    ASSERT_TRUE(WriteFileAtomically(target, "old contents"));

    EXPECT_FALSE(BMPToJPG(missing, target, 80));
    EXPECT_FALSE(BMPToJPG(garbage, target, 80));
    EXPECT_FALSE(BMPToGIF(missing, target));
    EXPECT_FALSE(BMPToGIF(garbage, target));
    EXPECT_FALSE(WMFToPDF(missing, target, "", "", "", ""));
    EXPECT_FALSE(WMFToPDF(garbage, target, "", "", "", ""));
    // A good source into a folder that does not exist.
    const std::string bitmap = Bitmap(Gradient(8, 8));
    EXPECT_FALSE(BMPToJPG(bitmap, home / "nowhere/x.jpg", 80));
    EXPECT_FALSE(BMPToGIF(bitmap, ""));

    std::string bytes;
    ASSERT_TRUE(ReadWholeFile(target, bytes));
    EXPECT_EQ(bytes, "old contents");
    int entries = 0;
    for ([[maybe_unused]] const auto& e : std::filesystem::directory_iterator(home / "out"))
        ++entries;
    // Only kept.file may be there; a leftover temporary file would raise the count.
    EXPECT_EQ(entries, 1);
}

} // namespace
} // namespace zn
