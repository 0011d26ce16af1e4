// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "pages/drawing/font_request.h"

namespace zn {

// The 27 nakshatras (13 deg 20' each from 0 Aries), numbered 1..27: glyph
// code in the nakshatra font, three-letter abbreviation, name, line and fill
// colour (0x00BBGGRR), and the face of that font. Numbers outside 1..27
// throw std::out_of_range.
class NakshatraMgr {
  public:
    std::string Char(std::int32_t number) const;
    std::string Abbr(std::int32_t number) const;
    std::string Name(std::int32_t number) const;
    std::int32_t Color(std::int32_t number) const;
    std::int32_t FillColor(std::int32_t number) const;
    const std::string& Font() const { return font_; }

    // Reads NakGlyphs.dat of the Points & Colors folder (restored from the
    // template when missing; still missing: reported, the set stays empty).
    void Initialize();
    // Applies the lines of a nakshatra data file.
    void ReadDataFile(const std::string& path);
    // The nakshatra font at `size` points (as 96 pixels per inch gives it).
    FontRequest CreateFontResource(float size, float expansion, bool bold, bool italic) const;
    // A ".cnk" file: 27 four-byte colours. The file is only read; a missing
    // or short file sets `failed` and changes no colour.
    void ReadColorFile(const std::string& colorFile, bool fillColors, bool& failed);
    // Writes the 27 colours through a temporary file.
    void SaveColorFile(const std::string& colorFile, bool fillColors, bool& failed) const;
    // Every nakshatra's colour blended from the two sign colours around its
    // middle (the first 12 colours of a sign colour file).
    void InterpolateSignColors(const std::string& signColorFile, bool fillColors, bool& failed);

  private:
    void ApplyLine(std::string line);
    std::array<std::uint8_t, 28> glyph_{};
    std::array<std::string, 28> abbr_{};
    std::array<std::string, 28> name_{};
    std::array<std::int32_t, 28> colour_{};
    std::array<std::int32_t, 28> fill_{};
    std::string font_;
};

extern std::unique_ptr<NakshatraMgr> TheNakshatraMgr;
void CreateNakshatraSet();
// A colour scheme's ".cnk" file into the nakshatra set's colours or fill
// colours; nothing without a set. A missing file is reported as it is read.
void ReadNakshatraColourFile(const std::string& path, bool fill);
void ResetNakshatraSet();

} // namespace zn
