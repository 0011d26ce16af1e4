// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/files/settings_names.h"

namespace zn {

struct AspectRecord;

// Glyphs are one-byte strings whose byte (127..255) names a glyph of the
// program's own glyph code set; the glyph map (glyph_map.h) turns a code into
// what is drawn. Codes are not text: they never pass the code-page
// conversion.
extern std::int16_t FirstSignCode;   // 127 once InitAll ran
extern std::int16_t FirstAspectCode; // 141
extern std::int16_t FirstPointCode;  // 181

class GlyphSet;
struct UserPointGlyph;

// The alternative glyphs of one point or sign and the user's choice, kept in
// the main settings file as the chosen option's code ("250").
class GlyphOptions {
  public:
    explicit GlyphOptions(GlyphSet& owner) : owner_(&owner) {}
    void Initialize(std::int16_t pointIndex, std::int16_t numOptions, const SettingKey& settingsKey,
                    bool isSign = false);
    // Sets option n (1-based) to a code and registers the code's plain text.
    void SetOption(std::int16_t optionIndex, std::int16_t glyphIndex);
    // Reads the choice; a stored code matching no option 2.. leaves option 1.
    void ReadFromIni();
    std::string Glyph() const;
    std::int16_t which() const { return which_; }
    std::string Alternate(std::int16_t whichGlyph) const;
    // An unchanged choice writes and applies nothing.
    void which(std::int16_t whichGlyph);

  private:
    void Apply();
    GlyphSet* owner_;
    std::int16_t which_ = 1;
    std::int16_t pointIndex_ = 0;
    std::vector<std::int16_t> options_; // 1-based: element 0 unused
    const SettingKey* key_ = nullptr;
    bool isSign_ = false;
};

// The program's one table of glyphs of signs, aspects, points and marks, and
// the plain text of every glyph code. Indexes outside a table throw
// std::out_of_range and leave the tables as they were.
class GlyphSet {
  public:
    GlyphSet();

    std::string Degree() const { return degree_; }
    std::string Minute() const { return minute_; }
    std::string Second() const { return second_; }
    std::string Direct() const { return direct_; }
    std::string Retrograde() const { return retrograde_; }
    std::string LittleD() const { return Code(170); }
    std::string LittleN() const { return Code(171); }
    std::string LittleR() const { return Code(173); }
    std::string LittleP() const { return Code(172); }
    std::string LittleT() const { return Code(174); }
    std::string Station() const { return station_; }
    std::string SolarEclipse() const { return solarEclipse_; }
    std::string LunarEclipse() const { return lunarEclipse_; }
    std::string SpiritGlyph() const;
    std::string QuindecileGlyph() const { return Code(243); }

    // The Spirit and quindecile glyphs exist only in the outline form of the
    // glyph font: true when the whole text is one of them.
    bool ForceTrueTypeForGlyph(const std::string& glyph) const;

    // Fills every table from the sign and point abbreviations, the current
    // aspect set, the glyph choices of the main settings file and the user's
    // AstGlyphs2.dat (restored from the template when missing; still missing:
    // reported, no extra glyphs).
    void InitAll();

    std::int16_t NumExtraPoints() const { return extraCount_; }
    std::string ExtraAbbr(std::int16_t extra) const;
    std::string ExtraChar(std::int16_t extra) const;
    std::int16_t ExtraIndex(std::int16_t extra) const;
    // Replaces an older extra-body glyph code by its current one.
    bool ExtraCharUpdate(std::string& extraChar) const;
    // Reads an AstGlyphs2.dat file (lines "abbr|index|code[|old code]").
    void ReadExtraGlyphs(const std::string& path);

    void SetSymbolToText(std::int16_t symbolAscii, const std::string& symbolText);
    // The plain text of the glyph code of the first byte of `glyph`.
    std::string GlyphToText(const std::string& glyph) const;
    // Every byte of 128 or above replaced by its plain text.
    std::string GlyphsToText(const std::string& text) const;

    std::string Point(std::int16_t planetIndex) const;
    std::string Aspect(std::int16_t aspectIndex) const;
    std::string Sign(std::int16_t signIndex) const;
    std::string Midpoint(std::int16_t planet1, std::int16_t planet2) const;
    std::string PointOrPoint(std::int16_t planet1, std::int16_t planet2) const;
    void SetPoint(std::int16_t planetIndex, const std::string& glyphStr);
    void SetSign(std::int16_t signIndex, const std::string& glyphStr);

    GlyphOptions& PlutoOptions() { return *pluto_; }
    GlyphOptions& UranusOptions() { return *uranus_; }
    GlyphOptions& NeptuneOptions() { return *neptune_; }
    GlyphOptions& CapricornOptions() { return *capricorn_; }
    GlyphOptions& ErisOptions() { return *eris_; }
    GlyphOptions& SpiritOptions() { return *spirit_; }
    const GlyphOptions& SpiritOptions() const { return *spirit_; }

    static std::string Code(int code) { return std::string(1, static_cast<char>(code)); }

  private:
    void FillSigns();
    void FillAspects();
    void FillPoints();
    std::unique_ptr<GlyphOptions> MakeOptions(std::int16_t point, std::int16_t count,
                                              const SettingKey& key, bool sign,
                                              std::vector<std::int16_t> codes);

    std::array<std::string, 14> signs_{};   // 1..13
    std::array<std::string, 27> aspects_{}; // 1..26
    std::array<std::string, 101> points_{}; // 0..100
    std::array<std::string, 129> texts_{};  // codes 127..255
    std::array<std::int16_t, 256> extraCharMap_{};
    std::vector<std::string> extraAbbr_, extraChar_;
    std::vector<std::int16_t> extraIndex_;
    std::int16_t extraCount_ = 0;
    std::string degree_, minute_, second_, direct_, retrograde_, station_, solarEclipse_,
        lunarEclipse_;
    std::unique_ptr<GlyphOptions> pluto_, uranus_, neptune_, capricorn_, eris_, spirit_;
};

// The program's one glyph set (null until start-up creates it).
extern std::unique_ptr<GlyphSet> TheGlyphSet;

// Creates the glyph set and runs InitAll.
void CreateGlyphSet();
// The glyph of a point 0..100 from TheGlyphSet; a blank without the glyph
// set or outside the table. What the calculation's point lists are handed.
std::string PointGlyphOrBlank(int point);
// The aspect's glyph: the record's own, or the glyph set's for the aspect
// when the record has none (empty or a blank).
std::string AspectGlyphOf(const AspectRecord& record, int aspect);
// Takes on the glyphs of the user-defined points just calculated; a stored
// older glyph code is brought up to date first.
void TakeUserPointGlyphs(const std::vector<UserPointGlyph>& glyphs);
void ResetGlyphSet();

} // namespace zn
