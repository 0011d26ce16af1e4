// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "pages/model/rect_class.h"

namespace zn {

// Object types of the page object kinds that the renderer tells apart.
enum PageObjectType : std::int16_t {
    potCaption = 0,
    potWheel = 1,
    potGrid = 2,
    potGridVariant = 3,
    potChartDetails = 4,
    potChartDetailsShort = 5,
    potCompliments = 6,
    potPositionsList = 7,
    potHouseCusps = 8,
    potPointsListFlexible = 10,
    potChartDetailsBoxed = 11,
    potSignLegend = 17,
    potGraphic = 18,
    potAspectsFlexible = 27, // also the synastry aspects
    potChartDetailsLong = 38,
    potPageFileName = 41,
    potPageDescription = 42,
    potProducedBy = 43,
    potVersionLine = 44,
    potDateTime = 45,
    potChartComment = 55,
    potAsteroidListFlexible = 60,
    potArabicPartsListFlexible = 61,
    potStarListFlexible = 62,
    potExtraBodiesListFlexible = 63,
    potRingPointsListFlexible = 64,
    potSuperimposition = 65,
    potChartDetailsRated = 67,
    potUserPoints = 83,
};

// The OCU flags of a page object kind: which per-object settings apply.
// Bits 0, 2 and 8 are read by nothing; the catalogue keeps them and the
// definition file carries them.
enum OCUFlagBits : int32_t {
    OCU_Bit0 = 1,
    OCU_FrameType = 2,
    OCU_Bit2 = 4,
    OCU_PointsFile = 8,
    OCU_AspectsFile = 16,
    OCU_Rulerships = 32,
    OCU_Modulus = 64,
    OCU_Orb = 128,
    OCU_Bit8 = 256,
    OCU_GraphicFile = 512,
    OCU_Weighted = 1024,
    OCU_TitleOn = 2048,
    OCU_DignityFile = 4096,
    OCU_StarFile = 8192,
    OCU_PartsFile = 0x4000,
    OCU_AsteroidFile = 0x8000,
    OCU_ExtraBodiesFile = 0x10000,
    OCU_ExtraRingFile = 0x20000,
    OCU_AnchorBottom = 0x40000,
    OCU_Zodiac = 0x80000,
    // The bits that give an object a further ("generic") file.
    OCU_GenericFileMask = 0x3F200,
};

// One kind of page object (wheel, grid, caption, table ...). One shared
// instance per kind lives in the catalogue; its fields stay writable and a
// change is seen by every later reader. Nothing is checked on storing.
class PageObjectClass {
  public:
    int16_t ObjectType = 0; // the drawing kind; several kinds share one
    int16_t ClassID = 0;    // index in the catalogue, 1-based
    std::string Abbreviation;
    std::string FullName;
    std::string Description;
    std::string Group; // palette group text, empty for none
    int16_t Order = 0; // group base plus order within the group
    int16_t Shape = shapeRectangle;
    int16_t DefaultFixedLines = 0;
    int16_t DefaultTextLines = 0;
    int16_t DefaultHorizontalBlocks = 0;
    float DefaultYRatio = 0; // height / width of one block
    int16_t NumCharts = 0;
    int32_t DefaultFrameType = 0;
    int32_t OCUFlags = 0;

    // Every bit of flag set (flag 0: always true).
    bool OCUFlag(int32_t flag) const { return (OCUFlags & flag) == flag; }
    // At least one bit of flags set (0: always false).
    bool ContainsAnyOCUFlag(int32_t flags) const { return (OCUFlags & flags) != 0; }

    // Fixed lines plus the data rows of the fullest block, rows rounded up:
    // 12 rows in 1 block give 12 + fixed, 60 in 3 give 20 + fixed; a block
    // count below 1 counts as 1.
    int16_t DefaultBlockLines() const;
    // The flexible tables (object types 10, 27, 60-64).
    bool HasFlexibleListColumns() const;
    // The rectangle an object of this kind takes inside bounds. Without
    // forceRatio (or with empty bounds) an equal copy. Otherwise bounds is
    // first given a width and height of at least 1 (the caller's rectangle
    // changes), then the result keeps the target height/width ratio (the
    // page object's own YRatio when one is given, else DefaultYRatio /
    // blocks^2), centred on the axis that shrinks.
    RectPtr GetObjectRect(RectClass& bounds, std::optional<float> objectYRatio,
                          bool forceRatio) const;
};

using PageObjectClassPtr = std::shared_ptr<PageObjectClass>;

} // namespace zn
