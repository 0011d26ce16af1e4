// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/views/chart_export.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QColor>
#include <QImage>
#include <QImageReader>

#include <string>

#include "core/files/folder_paths.h"
#include "pages/render/page_renderer.h"
#include "platform/folder_listing.h"
#include "support/program_state.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

// Exports a small one-colour picture to a folder of the test's own, then reads the result back
// from disk. SetUp runs before each test, so a test may repaint the picture or leave files without
// affecting the next one. The PNG tests go through Export, which supplies the answer to the
// replace question; the GIF test calls ExportChartImage itself. Each test ends its export checks
// by listing folders, hidden files included, to catch leftovers.
class ChartExportTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        ResetProgramState();
        folder_ = MakeTempFolder("export");
        // Six by four pixels: x runs 0 to 5 and y 0 to 3, so (5, 3) is the last pixel the tests
        // may read.
        picture_ = QImage(6, 4, QImage::Format_ARGB32);
        picture_.fill(QColor(200, 30, 40));
    }
    ChartExportResult Export(const std::string& path, bool replace = true)
    {
        RenderOptions options;
        options.Settings = PageSettingsNow();
        return ExportChartImage(1, picture_, ChartImageFormat::Png, path, 90, options,
                                [replace](const std::string&) { return replace; });
    }
    std::string folder_;
    QImage picture_;
};

// The picture replaces the old file whole, and no temporary file stays beside
// it.
TEST_F(ChartExportTest, PictureReplacesTheOldFileAndLeavesNothingBeside)
{
    const std::string path = folder_ + "chart.png";
    WriteFileBytes(path, "old bytes");
    const ChartExportResult result = Export(path);
    ASSERT_TRUE(result.written) << result.error;
    const QImage back(QString::fromStdString(path));
    ASSERT_FALSE(back.isNull());
    EXPECT_EQ(back.size(), picture_.size());
    EXPECT_EQ(back.pixelColor(3, 2), QColor(200, 30, 40));
    // The whole listing is compared, so one extra file of any name fails the test.
    EXPECT_EQ(ListFolder(folder_, {.hidden = true}).files, std::vector<std::string>{"chart.png"});
}

// A read-only file is not replaced behind its permission, and the user keeps
// it when answering no.
TEST_F(ChartExportTest, ReadOnlyOrKeptFileStaysAsItWas)
{
    const std::string path = folder_ + "kept.png";
    WriteFileBytes(path, "old bytes");
    const ChartExportResult kept = Export(path, false);
    EXPECT_TRUE(kept.cancelled);
    EXPECT_FALSE(kept.written);

    ::chmod(path.c_str(), 0444);
    // The replace answer is yes here, so the refusal can't come from the question.
    const ChartExportResult refused = Export(path);
    EXPECT_FALSE(refused.written);
    EXPECT_FALSE(refused.error.empty());
    // Read after both attempts, so this covers the declined export as well as the refused one.
    EXPECT_EQ(ReadFileBytes(path), "old bytes");
    EXPECT_EQ(ListFolder(folder_, {.hidden = true}).files, std::vector<std::string>{"kept.png"});
    ::chmod(path.c_str(), 0644);
}

// GIF goes through a temporary bitmap: the file decodes to the picture's
// own colours, and neither the bitmap nor a half-written file stays.
TEST_F(ChartExportTest, GifDecodesToThePictureAndLeavesNoTemporaryFile)
{
    // A second colour in one corner shows that the palette and the pixel positions both survive;
    // two colours fit a GIF palette without loss.
    picture_.setPixelColor(0, 0, QColor(10, 220, 30));
    const std::string path = folder_ + "chart.gif";
    RenderOptions options;
    const ChartExportResult result =
        ExportChartImage(1, picture_, ChartImageFormat::Gif, path, 90, options, {});
    ASSERT_TRUE(result.written) << result.error;
    QImageReader reader(QString::fromStdString(path));
    EXPECT_EQ(reader.format(), "gif");
    const QImage back = reader.read();
    ASSERT_EQ(back.size(), picture_.size());
    EXPECT_EQ(back.pixelColor(0, 0), QColor(10, 220, 30));
    EXPECT_EQ(back.pixelColor(5, 3), QColor(200, 30, 40));
    EXPECT_EQ(ListFolder(folder_, {.hidden = true}).files, std::vector<std::string>{"chart.gif"});
    // This folder may hold other files, so only names containing the bitmap's marker count as
    // leftovers.
    for (const std::string& name : ListFolder(FolderPaths[fpTemporary], {.hidden = true}).files)
        EXPECT_EQ(name.find("bm~"), std::string::npos) << name;
    ChartImageFormat named{};
    ASSERT_TRUE(ChartImageFormatOf("x.GIF", named));
    EXPECT_EQ(named, ChartImageFormat::Gif);
}

} // namespace
} // namespace zn::test
