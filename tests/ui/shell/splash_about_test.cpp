#include <gtest/gtest.h>

#include <QImage>
#include <QPushButton>

#include "core/files/folder_paths.h"
#include "support/test_env.h"
#include "ui/main/about_window.h"
#include "ui/main/chart_command_line.h"
#include "ui/shell/splash_window.h"

namespace zn {
namespace {

int WhitePixelsIn(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (image.pixelColor(x, y) == Qt::white)
                ++count;
    return count;
}

TEST(Splash, VersionDrawnInWhiteLowerRightWithoutAPicture)
{
    PointFoldersAt(test::MakeTempFolder("home"), test::MakeTempFolder("program"));
    Initial splash;
    EXPECT_EQ(splash.VersionLine().toStdString(), "v " ZN_VERSION_STRING " ");
    EXPECT_EQ(splash.size(), QSize(804, 524));
    EXPECT_TRUE(splash.OKButton->isHidden());
    const QImage image = splash.grab().toImage();
    const int x = static_cast<int>(0.78 * 804), y = static_cast<int>(0.828 * 524);
    EXPECT_GT(WhitePixelsIn(image, QRect(x - 60, y, 120, 30)), 20) << "the version text";
    EXPECT_EQ(WhitePixelsIn(image, QRect(20, 20, 200, 100)), 0) << "nothing else is white";
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black)) << "the outline";
}

TEST(AboutBox, LinesAndRepaintKeepTheFont)
{
    AboutScreen about;
    EXPECT_EQ(about.windowTitle().toStdString(), "About Zenthra");
    const AboutTexts& t = about.Texts();
    EXPECT_EQ(t.product, "     Zenthra v9");
    EXPECT_EQ(t.version, "v " ZN_VERSION_STRING);
    EXPECT_EQ(t.created.rfind("Created:  ", 0), 0u);
    EXPECT_EQ(t.created.size(), std::string("Created:  17 Dec 2026").size());
    EXPECT_FALSE(t.system.empty());
    // The world atlas's places are GeoNames' under CC BY, which asks for credit.
    EXPECT_NE(t.credits.find("GeoNames"), std::string::npos);
    EXPECT_NE(t.credits.find("CC BY"), std::string::npos);
    const QFont before = about.font();
    const QImage first = about.grab().toImage();
    const QImage second = about.grab().toImage();
    EXPECT_EQ(first, second);
    EXPECT_EQ(about.font(), before);
    EXPECT_EQ(about.Command1->text().toStdString(), "&OK");
}

struct WordsCase {
    const char* name;
    const char* line;
    const char* file;
    long record;
    bool list, select;
};

class ChartCommandWordsTest : public ::testing::TestWithParam<WordsCase> {};

TEST_P(ChartCommandWordsTest, Parses)
{
    const auto& c = GetParam();
    const ChartCommandWords w = ParseChartCommandWords(c.line);
    EXPECT_EQ(w.chartFile, c.file);
    EXPECT_EQ(w.record, c.record);
    EXPECT_EQ(w.list, c.list);
    EXPECT_EQ(w.select, c.select);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChartCommandWordsTest,
    ::testing::Values(WordsCase{"Load", "LOAD X.ZNCHT", "X.ZNCHT", 0, false, false},
                      WordsCase{"LoadRecordCommas", "load,a.ZNcht,3", "a.ZNcht", 3, false, false},
                      WordsCase{"List", "LIST b.ZNcht", "b.ZNcht", 0, true, false},
                      WordsCase{"NoMarker", "c.ZNcht 2 /V", "c.ZNcht", 2, false, true},
                      WordsCase{"DebugNamesNoFile", "/DEBUG", "/DEBUG", 0, false, false},
                      WordsCase{"Empty", "", "", 0, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ChartCommandLine, MissingFileLoadsNothingSilently)
{
    PointFoldersAt(test::MakeTempFolder("home"));
    EXPECT_EQ(LoadChartsFromCommandLine("LOAD NOWHERE.ZNCHT"), 0);
    EXPECT_EQ(FindCommandLineChartFile("NOWHERE.ZNCHT"), "");
}

TEST(ChartCommandLine, UpperCasedNameFindsTheChartsFolderFile)
{
    PointFoldersAt(test::MakeTempFolder("home"));
    MakeFolderPath(FolderPaths[fpCharts]);
    test::WriteFileBytes(FolderPaths[fpCharts] + "Family.ZNcht", "x");
    EXPECT_EQ(FindCommandLineChartFile("FAMILY.ZNCHT"), FolderPaths[fpCharts] + "Family.ZNcht");
}

} // namespace
} // namespace zn
