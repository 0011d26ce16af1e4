// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>

#include <cstdlib>

#include "pages/drawing/glyph_map.h"
#include "pages/drawing/metafile_text.h"
#include "pages/drawing/painter_draw_context.h"
#include "support/test_env.h"

namespace zn::test {
namespace {

std::string ShippedMap()
{
    return std::string(ZN_RESOURCES_DIR) + "glyphs/GlyphMap.txt";
}

TEST(GlyphMap, ShippedMapCoversSignsAndPlanetsWithUnicode)
{
    GlyphMap map;
    ASSERT_TRUE(map.Load(ShippedMap()));
    // Aries..Pisces are U+2648..U+2653, whatever table made them.
    for (int s = 0; s < 12; ++s) {
        EXPECT_TRUE(map.IsCodePoint(128 + s));
        EXPECT_EQ(map.Drawn(128 + s), QString(QChar(0x2648 + s))) << s;
    }
    EXPECT_EQ(map.Drawn(184), QString(QChar(0x2609))); // Sun
    EXPECT_EQ(map.Drawn(182), QString(QChar(0x263D))); // Moon
    EXPECT_EQ(map.Drawn(223), QString(QChar(0x260C))); // conjunction
    EXPECT_EQ(map.Drawn(140), QString(QChar(0x211E))); // retrograde
    EXPECT_EQ(map.Drawn(176), QString(QChar(0x00B0))); // degree
    EXPECT_EQ(map.Drawn(242), QString::fromUcs4(U"\U00002BF1"));
    // Points and aspects whose symbols Unicode has (and Noto Sans Symbols 2
    // draws) are no longer written as letters.
    EXPECT_EQ(map.Drawn(216), QString(QChar(0x2BD7))); // Transpluto
    EXPECT_EQ(map.Drawn(240), QString(QChar(0x2BDD))); // Selena
    EXPECT_EQ(map.Drawn(151), QString(QChar(0x2BF5))); // quintile
    EXPECT_EQ(map.Drawn(154), QString(QChar(0x2BF8))); // sesquiquintile (tredecile)
    EXPECT_EQ(map.Drawn(158), QString(QChar(0x2BF4))); // novile
    EXPECT_EQ(map.Drawn(159), QString(QChar(0x2BF6))); // binovile
    // The two forms of the Part of Spirit are symbols apart from each other
    // and from the Part of Fortune.
    EXPECT_TRUE(map.IsCodePoint(175) && map.IsCodePoint(218));
    EXPECT_NE(map.Drawn(175), map.Drawn(218));
    EXPECT_NE(map.Drawn(175), map.Drawn(207));
    EXPECT_NE(map.Drawn(218), map.Drawn(207));
    EXPECT_FALSE(map.IsCodePoint(222));
    EXPECT_EQ(map.Drawn(222), "D");
    EXPECT_EQ(map.Drawn(127), "");
    EXPECT_EQ(map.Drawn(300), "");
}

TEST(GlyphMap, GlyphBytesBecomeDrawableText)
{
    GlyphMap map;
    ASSERT_TRUE(map.Load(ShippedMap()));
    const std::string text =
        std::string("12") + static_cast<char>(176) + "34" + static_cast<char>(128);
    EXPECT_EQ(map.ToDrawable(text), QString::fromUtf8("12\u00B034\u2648"));
}

TEST(GlyphMap, SequencesAndTheirTypefacesAreRead)
{
    const std::string path = MakeTempFolder("map") + "map.txt";
    WriteFileBytes(path, "137|U+2651\n250|U+2651 U+FE0E|Symbola\n251|U+2651 U+ZZ|Symbola\n"
                         "252|\"Cp\"|Symbola\n");
    GlyphMap map;
    ASSERT_TRUE(map.Load(path));
    EXPECT_EQ(map.Drawn(250), QString::fromUcs4(U"\u2651\uFE0E"));
    EXPECT_TRUE(map.IsCodePoint(250));
    EXPECT_EQ(map.Drawn(251), "");
    EXPECT_EQ(map.FamilyFor(map.Drawn(250)), "Symbola");
    EXPECT_EQ(map.FamilyFor(QString::fromUtf8("12\u00B0") + map.Drawn(250)), "Symbola");
    EXPECT_EQ(map.FamilyFor(map.Drawn(137)), "");
    EXPECT_EQ(map.FamilyFor("Cp"), "Symbola");
    EXPECT_EQ(map.FamilyFor("Ar"), "");
}

// Unicode has one Capricorn; the second form is drawn and measured in the
// typeface the map names, so the two options differ on the page.
TEST(GlyphMap, CapricornsTwoFormsDrawDifferently)
{
    UseGlyphMapFile(ShippedMap());
    const GlyphMap& map = TheGlyphMap();
    ASSERT_NE(map.Drawn(250), map.Drawn(137));
    ASSERT_EQ(map.FamilyFor(map.Drawn(250)), "Symbola");
    FontRequest glyphs;
    glyphs.Face = "VU Vozade 3";
    glyphs.Height = 60;
    auto draw = [&](int code, int& width) {
        ImageDrawContext dc(100, 100);
        dc.SelectFont(glyphs);
        dc.SetTextAlign(taCenter | taTop);
        dc.SetBackMode(bkTransparent);
        dc.TextOut({50, 10}, map.Drawn(code));
        width = dc.TextExtent(map.Drawn(code)).width();
        return dc.Finish();
    };
    int first = 0, second = 0;
    const QImage a = draw(137, first);
    const QImage b = draw(250, second);
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            differing += std::abs(qGray(a.pixel(x, y)) - qGray(b.pixel(x, y))) > 64;
    EXPECT_GT(differing, 40);
    QFont symbola("Symbola");
    symbola.setPixelSize(60);
    QFont dejavu("DejaVu Sans");
    dejavu.setPixelSize(60);
    const QString capricorn = QString::fromUcs4(U"\u2651");
    EXPECT_EQ(second, qRound(QFontMetricsF(symbola).horizontalAdvance(capricorn)));
    EXPECT_EQ(first, qRound(QFontMetricsF(dejavu).horizontalAdvance(capricorn)));
    UseGlyphMapFile("");
}

// A metafile carries the symbols as UTF-8 in the typeface that draws them,
// and reads them back as drawn; glyph codes of earlier files still read.
TEST(GlyphMap, CapricornsFormsKeepTheirTypefaceInAMetafile)
{
    UseGlyphMapFile(ShippedMap());
    const GlyphMap& map = TheGlyphMap();
    const std::string face = "VU Vozade 3";
    const QString both = map.Drawn(137) + map.Drawn(250) + map.Drawn(137);
    EXPECT_EQ(EncodeMetafileText(both, face), both.toStdString());
    EXPECT_EQ(MetafileFontFace(both, face), "Symbola");
    EXPECT_EQ(DecodeMetafileText(both.toStdString(), "Symbola"), both);
    EXPECT_EQ(DecodeMetafileText("\x89\xFA", face), map.Drawn(137) + map.Drawn(250));
    // Letters in a glyph family stay Windows-1252.
    EXPECT_EQ(DecodeMetafileText("Z\xFCrich", "DejaVu Sans"), QString::fromUtf8("Z\u00FCrich"));
    UseGlyphMapFile("");
}

TEST(GlyphMap, MalformedLinesAreSkipped)
{
    const std::string path = MakeTempFolder("map") + "map.txt";
    WriteFileBytes(path,
                   "# c\r\n130|U+ZZ\r\n131|\"ok\"\r\nx|U+2648\r\n126|U+2648\r\n132|U+264C\r\n");
    GlyphMap map;
    ASSERT_TRUE(map.Load(path));
    EXPECT_EQ(map.Drawn(130), "");
    EXPECT_EQ(map.Drawn(131), "ok");
    EXPECT_EQ(map.Drawn(132), QString(QChar(0x264C)));
    EXPECT_FALSE(map.Load(path + ".missing"));
    EXPECT_EQ(map.Drawn(131), "");
}

// Every mapped glyph must draw ink through the family list, and no code point
// may fall back to a font's missing-glyph box: this fails when one of the
// font packages is not installed.
TEST(GlyphMap, EveryMappedGlyphDrawsInkFromTheFamilyList)
{
    GlyphMap map;
    ASSERT_TRUE(map.Load(ShippedMap()));
    QFont font = FontForLogicalName("VU Vozade 3");
    font.setPixelSize(32);
    const QStringList families = GlyphFontFamilies();
    int mapped = 0;
    for (int code = 127; code <= 255; ++code) {
        const QString drawn = map.Drawn(code);
        if (drawn.isEmpty())
            continue;
        ++mapped;
        if (map.IsCodePoint(code)) {
            const char32_t cp = drawn.toUcs4().front();
            bool found = false;
            for (const QString& family : families) {
                QFont f(family);
                f.setPixelSize(32);
                const QRawFont raw = QRawFont::fromFont(f);
                if (raw.isValid() && raw.familyName() == family && raw.supportsCharacter(cp)) {
                    found = true;
                    break;
                }
            }
            EXPECT_TRUE(found) << "no font of the list has U+" << std::hex
                               << static_cast<unsigned>(cp) << " (code " << std::dec << code << ")";
        }
        QImage image(64, 64, QImage::Format_ARGB32);
        image.fill(Qt::white);
        {
            QPainter p(&image);
            p.setFont(font);
            p.setPen(Qt::black);
            p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, drawn);
        }
        int ink = 0;
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x)
                ink += qGray(image.pixel(x, y)) < 128;
        EXPECT_GT(ink, 4) << "code " << code;
    }
    EXPECT_GT(mapped, 100);
}

} // namespace
} // namespace zn::test
