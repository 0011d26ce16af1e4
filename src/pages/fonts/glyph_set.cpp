// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/fonts/glyph_set.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <stdexcept>

#include "calc/aspects/aspect_set.h"
#include "calc/aspects/point_selection.h"
#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/tables/resource_strings.h"
#include "core/tables/vocabulary.h"
#include "platform/program_state.h"
#include "platform/text_lines.h"

namespace zn {

// Base codes, set by the Fill steps of InitAll and put back to 0 by ResetGlyphSet. Base plus
// number gives the regular code, so sign 3 is 127 + 3 = 130. Some signs and points are drawn with
// other codes, so ask the tables for the glyph.
std::int16_t FirstSignCode = 0;
std::int16_t FirstAspectCode = 0;
std::int16_t FirstPointCode = 0;
std::unique_ptr<GlyphSet> TheGlyphSet;

namespace {

// Both ends count: the 129 slots of texts_ are 255 - 127 + 1, and a change here must change that
// array too.
constexpr int kFirstGlyphCode = 127;
constexpr int kLastGlyphCode = 255;

[[noreturn]] void SubscriptError()
{
    throw std::out_of_range("Subscript out of range");
}

// Takes plain ints so that a negative index is caught before the callers cast it to size_t, where
// it would become huge.
void CheckRange(int index, int low, int high)
{
    if (index < low || index > high)
        SubscriptError();
}

// The leading number of a text as the runtime's Val reads it: 0 when none.
double LeadingNumber(const std::string& text)
{
    double v = 0;
    ReadNumber(text, v);
    return v;
}

// Int16 conversion of a field: banker's rounding, nullopt when not a number
// or out of the Int16 range.
bool FieldToInt16(const std::string& text, std::int16_t& out)
{
    // Only blanks are trimmed. The output is written on success alone, so a caller's preset value
    // survives a bad field. Halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
    std::string t = text;
    while (!t.empty() && t.front() == ' ')
        t.erase(t.begin());
    while (!t.empty() && t.back() == ' ')
        t.pop_back();
    if (t.empty())
        return false;
    double v = 0;
    if (!ParseNumber(t, v))
        return false;
    const double r = std::nearbyint(v);
    // Tested after rounding, because 32767.5 becomes 32768 and no longer fits; casting such a
    // value would be undefined.
    if (!(r >= -32768 && r <= 32767)) // NaN too
        return false;
    out = static_cast<std::int16_t>(r);
    return true;
}

std::vector<std::string> SplitBar(const std::string& line)
{
    std::vector<std::string> fields;
    std::string current;
    for (char c : line) {
        if (c == '|') {
            fields.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    // The last field is added even when empty: "a|b|" gives three fields, and a line without a bar
    // gives one.
    fields.push_back(current);
    return fields;
}

std::string PadRight(std::string text, size_t width)
{
    if (text.size() < width)
        text.append(width - text.size(), ' ');
    return text;
}

} // namespace

void GlyphOptions::Initialize(std::int16_t pointIndex, std::int16_t numOptions,
                              const SettingKey& settingsKey, bool isSign)
{
    // One slot more than the options, so that option n sits at index n. The codes are 0 until
    // SetOption fills them.
    options_.assign(static_cast<size_t>(numOptions) + 1, 0);
    which_ = 1;
    pointIndex_ = pointIndex;
    // Only the address is kept, so the key must outlive these options.
    key_ = &settingsKey;
    isSign_ = isSign;
}

void GlyphOptions::SetOption(std::int16_t optionIndex, std::int16_t glyphIndex)
{
    CheckRange(optionIndex, 1, static_cast<int>(options_.size()) - 1);
    options_[static_cast<size_t>(optionIndex)] = glyphIndex;
    // Each alternative gets the same plain text, so a glyph converts to text whichever option is
    // chosen. Point 53 takes a fixed text instead of one from the abbreviation table.
    std::string text;
    if (isSign_)
        text = SignAbbreviations.at(static_cast<size_t>(pointIndex_));
    else if (pointIndex_ == 53)
        text = "Spirit";
    else
        text = PointAbbreviations.at(static_cast<size_t>(pointIndex_));
    owner_->SetSymbolToText(glyphIndex, text);
}

void GlyphOptions::ReadFromIni()
{
    which_ = 1;
    // The setting holds a code, not an option number: with options 137 and 250 a stored 250 picks
    // option 2. A missing or unreadable number reads as 0 and leaves option 1. The options must be
    // set before this runs.
    const double stored = LeadingNumber(ReadSetting(*key_));
    for (size_t i = 2; i < options_.size(); ++i)
        if (stored == options_[i])
            which_ = static_cast<std::int16_t>(i);
    Apply();
}

std::string GlyphOptions::Glyph() const
{
    return Alternate(which_);
}

std::string GlyphOptions::Alternate(std::int16_t whichGlyph) const
{
    CheckRange(whichGlyph, 1, static_cast<int>(options_.size()) - 1);
    return GlyphSet::Code(options_[static_cast<size_t>(whichGlyph)]);
}

void GlyphOptions::which(std::int16_t whichGlyph)
{
    if (whichGlyph == which_)
        return;
    // Checked before anything changes, so a bad option number leaves the choice, the setting and
    // the glyph tables alone.
    CheckRange(whichGlyph, 1, static_cast<int>(options_.size()) - 1);
    which_ = whichGlyph;
    WriteSettingValue(*key_, options_[static_cast<size_t>(which_)]);
    Apply();
}

void GlyphOptions::Apply()
{
    // Copies the chosen glyph into the owner's table. A point above 50, such as 53, has no entry
    // written, since those places belong to the user-defined points; SpiritGlyph asks its options
    // directly.
    if (isSign_)
        owner_->SetSign(pointIndex_, Glyph());
    else if (pointIndex_ <= 50)
        owner_->SetPoint(pointIndex_, Glyph());
}

GlyphSet::GlyphSet() = default;

std::string GlyphSet::SpiritGlyph() const
{
    // Code 218 is also the first option made in FillPoints, so the answer before that step equals
    // the default choice.
    return spirit_ ? spirit_->Glyph() : Code(218);
}

bool GlyphSet::ForceTrueTypeForGlyph(const std::string& glyph) const
{
    return glyph == SpiritGlyph() || glyph == QuindecileGlyph();
}

std::unique_ptr<GlyphOptions> GlyphSet::MakeOptions(std::int16_t point, std::int16_t count,
                                                    const SettingKey& key, bool sign,
                                                    std::vector<std::int16_t> codes)
{
    // The options keep a pointer to this set and write their choice into its tables. The first
    // code becomes option 1, the default; more codes than count would make SetOption throw.
    auto options = std::make_unique<GlyphOptions>(*this);
    options->Initialize(point, count, key, sign);
    for (size_t i = 0; i < codes.size(); ++i)
        options->SetOption(static_cast<std::int16_t>(i + 1), codes[i]);
    return options;
}

void GlyphSet::FillSigns()
{
    FirstSignCode = 127;
    for (int n = 1; n <= 12; ++n) {
        signs_[static_cast<size_t>(n)] = Code(FirstSignCode + n);
        SetSymbolToText(static_cast<std::int16_t>(FirstSignCode + n), SignAbbreviations[n]);
    }
    // Signs 1 and 2 are drawn with codes 220 and 221, but 128 and 129 keep the texts the loop gave
    // them, so both forms convert to text.
    signs_[1] = Code(220);
    SetSymbolToText(220, SignAbbreviations[1]);
    signs_[2] = Code(221);
    SetSymbolToText(221, SignAbbreviations[2]);
    // Index 13 is the retrograde mark, which InitAll must therefore set before calling this.
    signs_[13] = retrograde_;
    capricorn_ = MakeOptions(10, 2, kCapricornGlyphKey, true, {137, 250});
    // Runs after the loop, which would otherwise overwrite the user's choice for sign 10. Option
    // 1, 137, is the loop's own 127 + 10.
    capricorn_->ReadFromIni();
}

void GlyphSet::FillAspects()
{
    FirstAspectCode = 141;
    auto abbreviation = [](int n) {
        const AspectSet& set = CurrentAspectSet;
        // Numbers beyond the current set's count get four blanks. Shorter abbreviations are filled
        // up to four characters, longer ones stay whole.
        const std::string a = n <= set.Count ? set.Record(n).Abbreviation : std::string();
        return PadRight(a, 4);
    };
    // Every code of the run 142..167 names its aspect in plain text, also
    // where the aspect is drawn with a glyph of its own.
    for (int n = 1; n <= 26; ++n) {
        SetSymbolToText(static_cast<std::int16_t>(FirstAspectCode + n), abbreviation(n));
        aspects_[static_cast<size_t>(n)] = StandardAspectGlyph(n);
        // The cast to unsigned char matters where char is signed: byte 243 would otherwise arrive
        // as -13 and fail the range check.
        SetSymbolToText(static_cast<unsigned char>(aspects_[static_cast<size_t>(n)][0]),
                        abbreviation(n));
    }
}

void GlyphSet::FillPoints()
{
    FirstPointCode = 181;
    // Points 0 to 36 take codes 181 to 217 and points 37 to 50 take 229 to 242. The gap between
    // holds codes used elsewhere, such as 218, 220, 221 and 222.
    for (int n = 0; n <= 36; ++n) {
        points_[static_cast<size_t>(n)] = Code(FirstPointCode + n);
        SetSymbolToText(static_cast<std::int16_t>(FirstPointCode + n), PointAbbreviations[n]);
    }
    for (int n = 37; n <= 50; ++n) {
        points_[static_cast<size_t>(n)] = Code(n + 192);
        SetSymbolToText(static_cast<std::int16_t>(n + 192), PointAbbreviations[n]);
    }
    // The choices come after both loops, so that they replace the regular glyphs. For these points
    // option 1 is the code the loop gave: 181 + 12 = 193 for point 12, 50 + 192 = 242 for point
    // 50.
    pluto_ = MakeOptions(12, 3, kPlutoGlyphKey, false, {193, 254, 255});
    pluto_->ReadFromIni();
    uranus_ = MakeOptions(10, 2, kUranusGlyphKey, false, {191, 251});
    uranus_->ReadFromIni();
    neptune_ = MakeOptions(11, 2, kNeptuneGlyphKey, false, {192, 245});
    neptune_->ReadFromIni();
    eris_ = MakeOptions(50, 2, kErisGlyphKey, false, {242, 246});
    eris_->ReadFromIni();
    // 53 serves here to select the text and to keep Apply away from the point table.
    spirit_ = MakeOptions(53, 2, kPartOfSpiritGlyphKey, false, {218, 175});
    spirit_->ReadFromIni();
}

void GlyphSet::InitAll()
{
    // Set first because FillSigns copies it into the sign table.
    retrograde_ = Code(140);
    station_ = "S";
    SetSymbolToText(140, "R");
    FillSigns();
    FillAspects();
    FillPoints();

    const std::string fileName = "AstGlyphs2.dat";
    const std::string path = FolderPaths[fpPointsColors] + fileName;
    if (!EnsureUserFile(fileName, fpPointsColors))
        ShowMessage(path + "\r\n\r\nError - file not found", 0, GetResourceText(90, 1));
    else
        ReadExtraGlyphs(path);

    degree_ = Code(176);
    // The code stands for itself, so GlyphsToText leaves a degree mark as it is.
    SetSymbolToText(176, Code(176));
    minute_ = "'";
    second_ = minute_ + minute_;
    direct_ = Code(222);
    SetSymbolToText(222, "D");
    solarEclipse_ = Code(168);
    SetSymbolToText(168, "SEcl");
    lunarEclipse_ = Code(169);
    SetSymbolToText(169, "LEcl");
}

void GlyphSet::ReadExtraGlyphs(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        OpenDataFile(path, 2); // reports the failure the program's way
        return;
    }
    // Cleared only once the file is open, so a failed open keeps the entries read before. Element
    // 0 is unused, which leaves room for 25 entries at first.
    extraCount_ = 0;
    extraAbbr_.assign(26, {});
    extraChar_.assign(26, {});
    extraIndex_.assign(26, 0);
    extraCharMap_.fill(0);
    std::string line;
    while (ReadTextLine(in, line)) {
        if (line.size() < 2 || line[0] == '#')
            continue;
        const std::vector<std::string> f = SplitBar(line);
        if (f.size() < 3)
            continue;
        // The count is an Int16: past its last value further entries
        // replace the last one instead of wrapping the count.
        if (extraCount_ < std::numeric_limits<std::int16_t>::max())
            ++extraCount_;
        const size_t n = static_cast<size_t>(extraCount_);
        if (n >= extraAbbr_.size()) {
            // Grows all three tables together, 25 elements at a time: entry 26 makes the size 51,
            // with room up to entry 50.
            const size_t size = n + 24 + 1;
            extraAbbr_.resize(size);
            extraChar_.resize(size);
            extraIndex_.resize(size, 0);
        }
        extraAbbr_[n] = f[0];
        // A bad number does not drop the entry: an unusable index or code is just not stored, and
        // the abbreviation still counts.
        std::int16_t value = 0;
        if (FieldToInt16(f[1], value))
            extraIndex_[n] = value;
        std::int16_t code = 0;
        const bool codeOk = FieldToInt16(f[2], code) && code >= 0 && code <= 255;
        if (codeOk)
            extraChar_[n] = Code(code);
        std::int16_t older = 0;
        // An old code is mapped only to a usable current one. A line "X|5|200|150" makes
        // ExtraCharUpdate turn byte 150 into byte 200.
        if (f.size() >= 4 && codeOk && FieldToInt16(f[3], older) && older >= 128 && older <= 255)
            extraCharMap_[static_cast<size_t>(older)] = code;
    }
}

std::string GlyphSet::ExtraAbbr(std::int16_t extra) const
{
    // The limit is the table's size, not NumExtraPoints: with three entries read, index 20 still
    // answers, with an empty text. Before a file is read the table is empty and every index
    // throws.
    CheckRange(extra, 1, static_cast<int>(extraAbbr_.size()) - 1);
    return extraAbbr_[static_cast<size_t>(extra)];
}

std::string GlyphSet::ExtraChar(std::int16_t extra) const
{
    CheckRange(extra, 1, static_cast<int>(extraChar_.size()) - 1);
    return extraChar_[static_cast<size_t>(extra)];
}

std::int16_t GlyphSet::ExtraIndex(std::int16_t extra) const
{
    CheckRange(extra, 1, static_cast<int>(extraIndex_.size()) - 1);
    return extraIndex_[static_cast<size_t>(extra)];
}

bool GlyphSet::ExtraCharUpdate(std::string& extraChar) const
{
    if (extraChar.empty())
        return false;
    const auto code = static_cast<unsigned char>(extraChar[0]);
    // A map value of 0 means no replacement, and the text then stays unchanged. Only the first
    // byte is looked up, but a replacement takes the place of the whole text.
    if (code < 128 || extraCharMap_[code] < 1)
        return false;
    extraChar = Code(extraCharMap_[code]);
    return true;
}

void GlyphSet::SetSymbolToText(std::int16_t symbolAscii, const std::string& symbolText)
{
    CheckRange(symbolAscii, kFirstGlyphCode, kLastGlyphCode);
    texts_[static_cast<size_t>(symbolAscii - kFirstGlyphCode)] = symbolText;
}

std::string GlyphSet::GlyphToText(const std::string& glyph) const
{
    // Checked first because the lookup needs a first byte. Plain characters below 127 throw as
    // well, while a code with no registered text gives an empty one.
    if (glyph.empty())
        throw std::invalid_argument("Invalid procedure call or argument");
    const int code = static_cast<unsigned char>(glyph[0]);
    CheckRange(code, kFirstGlyphCode, kLastGlyphCode);
    return texts_[static_cast<size_t>(code - kFirstGlyphCode)];
}

std::string GlyphSet::GlyphsToText(const std::string& text) const
{
    std::string out;
    for (char c : text) {
        // Plain characters pass through, so digits and punctuation may be mixed with glyphs. The
        // result can be longer than the input, as one glyph byte may become a whole abbreviation.
        if (static_cast<unsigned char>(c) >= 128)
            out += GlyphToText(std::string(1, c));
        else
            out += c;
    }
    return out;
}

std::string GlyphSet::Point(std::int16_t planetIndex) const
{
    // InitAll fills 0 to 50; the entries above are empty until SetPoint stores a glyph there.
    CheckRange(planetIndex, 0, 100);
    return points_[static_cast<size_t>(planetIndex)];
}

std::string GlyphSet::Aspect(std::int16_t aspectIndex) const
{
    CheckRange(aspectIndex, 1, 26);
    return aspects_[static_cast<size_t>(aspectIndex)];
}

std::string GlyphSet::Sign(std::int16_t signIndex) const
{
    CheckRange(signIndex, 1, 13);
    return signs_[static_cast<size_t>(signIndex)];
}

std::string GlyphSet::Midpoint(std::int16_t planet1, std::int16_t planet2) const
{
    return Point(planet1) + "/" + Point(planet2);
}

std::string GlyphSet::PointOrPoint(std::int16_t planet1, std::int16_t planet2) const
{
    return Point(planet1) + "|" + Point(planet2);
}

void GlyphSet::SetPoint(std::int16_t planetIndex, const std::string& glyphStr)
{
    CheckRange(planetIndex, 0, 100);
    // Keeps entries to one byte: a longer text is cut to its first byte and an empty one becomes a
    // blank.
    points_[static_cast<size_t>(planetIndex)] = glyphStr.empty() ? " " : glyphStr.substr(0, 1);
}

void GlyphSet::SetSign(std::int16_t signIndex, const std::string& glyphStr)
{
    CheckRange(signIndex, 1, 13);
    signs_[static_cast<size_t>(signIndex)] = glyphStr.empty() ? " " : glyphStr.substr(0, 1);
}

void CreateGlyphSet()
{
    // An earlier set is destroyed here, and references to its options end with it.
    TheGlyphSet = std::make_unique<GlyphSet>();
    TheGlyphSet->InitAll();
}

std::string PointGlyphOrBlank(int point)
{
    // Tested as int before the cast to Int16, in which 65536 could turn into a valid 0.
    if (!TheGlyphSet || point < 0 || point > 100)
        return " ";
    return TheGlyphSet->Point(static_cast<std::int16_t>(point));
}

std::string AspectGlyphOf(const AspectRecord& record, int aspect)
{
    // The aspect number matters only when the record has no glyph; it must then be 1 to 26, or
    // Aspect throws. Without a glyph set the record's empty or blank glyph is returned.
    if (!record.Glyph.empty() && record.Glyph != " ")
        return record.Glyph;
    if (TheGlyphSet)
        return TheGlyphSet->Aspect(static_cast<std::int16_t>(aspect));
    return record.Glyph;
}

void TakeUserPointGlyphs(const std::vector<UserPointGlyph>& glyphs)
{
    if (!TheGlyphSet)
        return;
    for (const UserPointGlyph& user : glyphs) {
        if (user.point < 0 || user.point > 100)
            continue;
        std::string glyph = user.glyph;
        // Works on a copy, as the update changes its argument. The result can be ignored: a glyph
        // with no newer code stays as it was and is stored like that.
        TheGlyphSet->ExtraCharUpdate(glyph);
        TheGlyphSet->SetPoint(static_cast<std::int16_t>(user.point), glyph);
    }
}

void ResetGlyphSet()
{
    TheGlyphSet.reset();
    // The base codes go back to their start values together with the set whose filling gave them.
    FirstSignCode = FirstAspectCode = FirstPointCode = 0;
}

ZN_PROGRAM_STATE_RESET(kResetPages + 8, GlyphSet, ResetGlyphSet);

} // namespace zn
