// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/extra_points_selection_model.h"

#include <algorithm>
#include <filesystem>

#include "core/basic/vb.h"
#include "core/settings/file_kinds.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "pages/fonts/glyph_set.h"

namespace zn {

// Holds an extra-point selection while it is edited, from the decoded file bytes in Load to the
// encoded ones in SaveBytes. Each midpoint is one switch at [a][b] with a < b, so a pair has a
// single place whichever way round it is given. The full mode set by Load decides whether
// positions, the second file and the cusps can be changed. The free functions give the window its
// glyphs, parsed positions and file chooser.
void ExtraPointsSelectionModel::Load(int kind, std::string_view bytes)
{
    full_ = kind == 7;
    on_ = {};
    positions_.clear();
    files_ = {};
    const ExtraPointSelection s = DecodeExtraPointSelection(bytes);
    files_[1] = TrimBlanks(s.header.File1);
    if (full_)
        files_[2] = TrimBlanks(s.header.File2);
    files_[3] = TrimBlanks(s.header.File3);
    files_[4] = TrimBlanks(s.header.File4);
    // Goes through SetMidpoint, so reversed pairs are turned round, repeats fall together, and
    // pairs out of range or of equal points are dropped.
    for (const auto& [a, b] : s.midpoints)
        SetMidpoint(a, b, true);
    if (full_)
        positions_ = s.positions;
    // The first flag stands for all twelve cusps. It is read in each mode, so outside full mode
    // SaveBytes still writes back what was loaded.
    cusps_ = s.header.Flags[1] != 0;
}

std::vector<std::pair<int, int>> ExtraPointsSelectionModel::Midpoints() const
{
    std::vector<std::pair<int, int>> out;
    for (int a = 1; a <= kPoints; ++a)
        for (int b = a + 1; b <= kPoints; ++b)
            if (on_.at(static_cast<std::size_t>(a)).at(static_cast<std::size_t>(b)))
                out.emplace_back(a, b);
    return out;
}

bool ExtraPointsSelectionModel::Midpoint(int a, int b) const
{
    if (a > b)
        std::swap(a, b);
    // With a the smaller and b the larger, these two limits cover both numbers. They are tested
    // before the array is touched, so a bad pair gives false and not an exception.
    return a >= 1 && b <= kPoints && a < b &&
           on_.at(static_cast<std::size_t>(a)).at(static_cast<std::size_t>(b));
}

void ExtraPointsSelectionModel::SetMidpoint(int a, int b, bool on)
{
    if (a > b)
        std::swap(a, b);
    if (a >= 1 && b <= kPoints && a < b)
        on_.at(static_cast<std::size_t>(a)).at(static_cast<std::size_t>(b)) = on;
}

// Left {1, 3} with right {3, 5} switches 1/3, 1/5 and 3/5, and skips 3 with 3. When both sides are
// empty each pair comes up twice, which does no harm because the same value is set again.
void ExtraPointsSelectionModel::Switch(const std::vector<int>& left, const std::vector<int>& right,
                                       const std::vector<int>& points, bool on)
{
    const std::vector<int>& l = left.empty() ? points : left;
    const std::vector<int>& r = right.empty() ? points : right;
    for (int a : l)
        for (int b : r)
            if (a != b)
                SetMidpoint(a, b, on);
}

void ExtraPointsSelectionModel::Clear()
{
    on_ = {};
}

std::vector<std::string> ExtraPointsSelectionModel::PositionTexts() const
{
    std::vector<std::string> out;
    for (double p : positions_)
        out.push_back(ZodiacDegMinSecText(p));
    return out;
}

bool ExtraPointsSelectionModel::AddPosition(double longitude)
{
    if (!full_)
        return false;
    // Positions are compared as shown, so two longitudes that differ by less than the text can
    // tell count as the same.
    const std::string text = ZodiacDegMinSecText(longitude);
    for (double p : positions_)
        if (ZodiacDegMinSecText(p) == text)
            return false;
    positions_.push_back(longitude);
    return true;
}

void ExtraPointsSelectionModel::DeletePosition(int index)
{
    if (index >= 0 && index < static_cast<int>(positions_.size()))
        positions_.erase(positions_.begin() + index);
}

void ExtraPointsSelectionModel::SetFile(int box, const std::string& name)
{
    if (box >= 1 && box <= kFiles && (box != 2 || full_))
        files_.at(static_cast<std::size_t>(box)) = TrimBlanks(name);
}

void ExtraPointsSelectionModel::SetCusps(bool on)
{
    if (full_)
        cusps_ = on;
}

std::string ExtraPointsSelectionModel::SaveBytes() const
{
    ExtraPointSelection s;
    s.header.Version = 2;
    s.header.File1 = files_[1];
    s.header.File2 = files_[2];
    s.header.File3 = files_[3];
    s.header.File4 = files_[4];
    s.midpoints = Midpoints();
    if (full_)
        s.positions = positions_;
    // True is written as -1, the Visual Basic form, in entries 1 to 12.
    for (int c = 1; c <= 12; ++c)
        s.header.Flags.at(static_cast<std::size_t>(c)) = cusps_ ? -1 : 0;
    return EncodeExtraPointSelection(s);
}

const std::array<ExtraPointFileBox, 5>& ExtraPointFileBoxes()
{
    // The place in the array is the box number. Entry 0 only fills the gap, and its null setting
    // must not be dereferenced.
    static const std::array<ExtraPointFileBox, 5> boxes = {{
        {"", 0, nullptr},
        {"Fixed Stars", fkFixedStars, &ProgramSettingsData::StarFileName},
        {"Arabic Parts", fkArabicParts, &ProgramSettingsData::PartsFileName},
        {"Asteroids", fkAsteroids, &ProgramSettingsData::AstFileName},
        {"Extra Bodies", fkExtraBodies, &ProgramSettingsData::ElemFileName},
    }};
    return boxes;
}

double TypedFixedPosition(const std::string& typed)
{
    double value = 0;
    VbBool error = 0;
    ParseAngle(typed, value, error);
    return error != 0 ? 0 : value;
}

std::string MidpointGlyphs(int a, int b)
{
    return TheGlyphSet
               ? TheGlyphSet->Midpoint(static_cast<std::int16_t>(a), static_cast<std::int16_t>(b))
               : PointGlyphOrBlank(a) + "/" + PointGlyphOrBlank(b);
}

std::string AskExtraPointFile(int box, const std::string& current)
{
    const ExtraPointFileBox& b = ExtraPointFileBoxes().at(static_cast<std::size_t>(box));
    std::string& setting = ProgramSettings.*(b.setting);
    // The chooser works through the program's own setting: keep the old value, lend it `current`,
    // read the result, then put the old value back. Reading must come before restoring, or the
    // choice is lost.
    const std::string remembered = setting;
    setting = current;
    // Emptied first, so that a choice left from an earlier call is not taken for this one.
    FileManagerChoice.clear();
    ShowFileSelectForm("FileSelect", b.kind, current, 0);
    std::string chosen = setting;
    if (!FileManagerChoice.empty())
        chosen = std::filesystem::path(FileManagerChoice).stem().string();
    ProgramSettings.*(b.setting) = remembered;
    return chosen;
}

} // namespace zn
