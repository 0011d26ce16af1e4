// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/eclipses/eclipse_report_draw.h"

#include <QImage>
#include <QPainter>

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "calc/eclipses/eclipse_columns.h"
#include "core/tables/vocabulary.h"
#include "core/values/zodiac_text.h"
#include "support/program_state.h"
#include "ui/ui_pictures.h"

namespace zn {
namespace {

class EclipseReportDrawTest : public ::testing::Test {
  protected:
    void SetUp() override
    {
        test::ResetProgramState();
        InitEclipseColumnSet(3);
        EclipseColumns->GetBounds(600, true, true, bounds);
    }
    void TearDown() override { test::ResetProgramState(); }

    EclipseReportLook Look(bool colours)
    {
        EclipseReportLook look;
        look.columns = EclipseColumns.get();
        look.bounds = bounds;
        look.colours = colours;
        look.hasSolar = look.hasLunar = true;
        look.found = 20;
        look.rowWidth = 600;
        look.rowHeight = 16;
        return look;
    }

    std::vector<int> bounds;
};

// Twenty solar eclipses, the Sun's place stepping 18 degrees so that the
// rows run through every sign.
EclipseSet Twenty()
{
    EclipseSet set;
    for (int i = 1; i <= 20; ++i)
        set.AddSolarEclipse(i, 2460000.5 + 30 * i, 2, 139, 0.34f, 1.05f, 18.0 * i - 9, 268);
    return set;
}

// The most frequent colour in a band of pixels other than the background
// and white.
QColor TextColourIn(const QImage& image, int left, int right, int top, int bottom, QColor back)
{
    std::map<QRgb, int> counts;
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const QRgb c = image.pixel(x, y);
            if (c != back.rgb() && c != qRgb(255, 255, 255))
                ++counts[c];
        }
    QRgb best = back.rgb();
    int most = 0;
    for (auto [c, n] : counts)
        if (n > most) {
            most = n;
            best = c;
        }
    return QColor(best);
}

TEST_F(EclipseReportDrawTest, RowsShowTheSelectionBandAndSignColours)
{
    // Distinct sign colours, well away from the grey background.
    const std::int32_t palette[12] = {0x0000C0, 0x00A000, 0xC00000, 0x008080, 0x800080, 0x808000,
                                      0x0000C0, 0x00A000, 0xC00000, 0x008080, 0x800080, 0x808000};
    for (int s = 1; s <= 12; ++s)
        SignColours[static_cast<size_t>(s)] = palette[s - 1];
    const EclipseSet set = Twenty();
    const QColor back(224, 224, 224);
    QImage image(600, 20 * 16, QImage::Format_RGB32);
    image.fill(back);
    QPainter painter(&image);
    DeviceWrapper d;
    ScreenPicture screen;
    screen.Painter = &painter;
    screen.ScaleWidth = image.width();
    screen.ScaleHeight = image.height();
    screen.BackColour = 0xE0E0E0;
    d.SetScreenControl(screen);
    d.PrepareToWriteTo(DeviceWrapper::kScreen);
    const EclipseReportLook look = Look(true);
    for (int i = 1; i <= set.Count(); ++i) {
        d.SetCurrentY((i - 1) * look.rowHeight);
        DrawEclipseRow(d, *set.Eclipse(i), i == 4, look);
    }
    painter.end();
    image.save(QString::fromStdString(test::ArtifactPath("eclipse_report_rows.png")));

    // Row 4's band is blue from edge to edge; its neighbours are not.
    for (int x : {1, 300, 598})
        EXPECT_EQ(image.pixelColor(x, 3 * 16 + 1), QColor(0, 0, 255)) << x;
    EXPECT_EQ(image.pixelColor(1, 2 * 16 + 1), back);
    // The position column of each unselected row is drawn in its sign's
    // colour (the screen adjusts a colour only when it is near the
    // background).
    const int left = bounds[5], right = bounds[6];
    for (int i : {1, 7, 12, 20}) {
        const int sign = SignOfLongitude(set.Eclipse(i)->Position());
        const std::int32_t c = SignColours[static_cast<size_t>(sign)];
        EXPECT_EQ(TextColourIn(image, left, right, (i - 1) * 16, i * 16, back),
                  QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF))
            << i;
    }
}

TEST_F(EclipseReportDrawTest, TheUmbralCaptionNeedsALunarEclipse)
{
    for (bool lunar : {false, true}) {
        DeviceWrapper d;
        d.PrepareToWriteTo(0);
        EclipseReportLook look = Look(false);
        look.hasLunar = lunar;
        DrawColumnCaptions(d, look);
        EXPECT_EQ(d.TextOutput().find("(Umbral)") != std::string::npos, lunar) << lunar;
        EXPECT_NE(d.TextOutput().find("(UT)"), std::string::npos);
    }
    DeviceWrapper d;
    d.PrepareToWriteTo(0);
    EclipseReportLook none = Look(false);
    none.found = 0;
    DrawColumnCaptions(d, none);
    EXPECT_EQ(d.TextOutput(), "");
}

} // namespace
} // namespace zn
