// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include <QPushButton>
#include <cstdlib>
#include <filesystem>
#include <vector>

#include <QStandardPaths>

#include "../ui_pictures.h"
#include "core/files/folder_paths.h"
#include "support/case_names.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/main/about_window.h"
#include "ui/main/main_background.h"
#include "ui/shell/splash_window.h"

namespace zn {
namespace {

// Pixels of the area close to the colour (each channel within 40).
int PixelsNear(const QImage& image, const QRect& area, const QColor& colour)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (std::abs(c.red() - colour.red()) < 40 &&
                std::abs(c.green() - colour.green()) < 40 &&
                std::abs(c.blue() - colour.blue()) < 40)
                ++count;
        }
    return count;
}

const QColor kVersionColour(0xf3, 0xe2, 0xa9);

// Gold of the zodiac ring, also where a thin line blends into the sky:
// warm (red well above blue) and bright enough.
int GoldPixelsIn(const QImage& image, const QRect& area)
{
    int count = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() > 100 && c.green() > 80 && c.blue() < 0.7 * c.red())
                ++count;
        }
    return count;
}

// The shipped drawing fills the splash: a dark sky, the zodiac ring's gold
// line where Aries begins (left of the ring's centre at 575, 250 of the
// picture, between radii 170 and 215), and the version drawn under the name.
TEST(Splash, ShippedPictureWithTheVersionUnderTheName)
{
    test::TempHome home(ZN_RESOURCES_DIR);
    Initial splash;
    EXPECT_EQ(splash.VersionLine().toStdString(), "v " ZN_VERSION_STRING " ");
    EXPECT_EQ(splash.size(), QSize(804, 524));
    EXPECT_TRUE(splash.OKButton->isHidden());
    const QImage image = splash.grab().toImage();
    test::KeepRender(image, "splash.png");
    EXPECT_GT(GoldPixelsIn(image, QRect(2 + 575 - 212, 2 + 247, 40, 6)), 20)
        << "the ring's line at the start of Aries";
    EXPECT_GT(PixelsNear(image, QRect(52, 2 + 333, 150, 30), kVersionColour), 20)
        << "the version text";
    EXPECT_LT(image.pixelColor(790, 510).lightness(), 60) << "a dark sky";
    EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::black)) << "the outline";
}

// A later start takes the drawing the first one kept in the cache folder:
// the same pixels. A kept file that is not an image of this size (a
// damaged or foreign one) is not taken: the drawing is drawn again.
TEST(Splash, ALaterStartShowsTheKeptDrawing)
{
    test::TempHome home(ZN_RESOURCES_DIR);
    const QImage drawn = Initial().grab().toImage();
    const std::string cache =
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation).toStdString();
    std::vector<std::string> kept;
    for (const auto& entry : std::filesystem::directory_iterator(cache))
        if (entry.path().filename().string().rfind("splash-", 0) == 0)
            kept.push_back(entry.path().string());
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(Initial().grab().toImage(), drawn);

    QImage small(40, 30, QImage::Format_ARGB32);
    small.fill(Qt::black);
    ASSERT_TRUE(small.save(QString::fromStdString(kept[0]), "PNG"));
    EXPECT_EQ(Initial().grab().toImage(), drawn);
    test::WriteFileBytes(kept[0], "not a picture");
    EXPECT_EQ(Initial().grab().toImage(), drawn);
}

TEST(Splash, VersionIsDrawnWithoutAPicture)
{
    test::TempHome home(test::MakeTempFolder("program"));
    Initial splash;
    const QImage image = splash.grab().toImage();
    EXPECT_GT(PixelsNear(image, QRect(52, 2 + 333, 150, 30), kVersionColour), 20);
    EXPECT_EQ(GoldPixelsIn(image, QRect(2 + 575 - 212, 2 + 247, 40, 6)), 0);
}

// The main window's background drawing covers the chart list at any size.
TEST(MainBackground, DrawingCoversTheListAtItsSize)
{
    const QString file = ZN_RESOURCES_DIR "ZN9Back.svg";
    for (const QSize size : {QSize(640, 480), QSize(300, 900)}) {
        const QPixmap picture = MainBackgroundPicture(file, size);
        ASSERT_EQ(picture.size(), size);
        const QImage image = picture.toImage();
        test::KeepRender(image, "background_" + std::to_string(size.width()) + ".png");
        EXPECT_LT(image.pixelColor(0, 0).lightness(), 60) << "a dark sky in the corner";
    }
    EXPECT_TRUE(MainBackgroundPicture(ZN_RESOURCES_DIR "missing.svg", QSize(10, 10)).isNull());
    EXPECT_TRUE(MainBackgroundPicture("", QSize(10, 10)).isNull());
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
    // The Swiss Ephemeris it links is under the AGPL, so the program is too.
    EXPECT_NE(t.licence.find("AGPL, version 3 or later"), std::string::npos);
    EXPECT_EQ(t.rights.find("All rights reserved"), std::string::npos);
    std::filesystem::create_directories(ZN_ARTIFACTS_DIR);
    about.grab().save(QString::fromStdString(std::string(ZN_ARTIFACTS_DIR) + "about.png"));
    const QFont before = about.font();
    const QImage first = about.grab().toImage();
    const QImage second = about.grab().toImage();
    EXPECT_EQ(first, second);
    EXPECT_EQ(about.font(), before);
    EXPECT_EQ(about.Command1->text().toStdString(), "&OK");
}

} // namespace
} // namespace zn
