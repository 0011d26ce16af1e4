// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/colour_scheme_model.h"

#include <algorithm>
#include <functional>

#include "calc/aspects/aspect_set.h"
#include "core/files/settings_access.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/vocabulary.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/fonts/nakshatra_set.h"
#include "platform/message_service.h"
#include "ui/common/colour_scheme_settings.h"

namespace zn {

namespace {

// The scheme field and the settings' current file of each colour file
// sub-kind 0..5.
template <typename Scheme> auto& SchemeFileOf(Scheme& scheme, int subkind)
{
    // The template keeps the constness of its argument: LabelText reads through a const record,
    // while lblFile_Click gets a reference it can assign to. Everything outside 0..4 lands in the
    // default, so callers must turn away -1 first.
    switch (subkind) {
    case 0:
        return scheme.Signs;
    case 1:
        return scheme.SignFill;
    case 2:
        return scheme.Points;
    case 3:
        return scheme.Aspects;
    case 4:
        return scheme.Nakshatra;
    default:
        return scheme.NakshatraFill;
    }
}

const std::string& CurrentFileOf(int subkind)
{
    // The case order has to match SchemeFileOf, because lblFile_Click uses both with one sub-kind.
    // The reference points into ProgramSettings itself, so it shows later changes to the setting.
    const ProgramSettingsData& s = ProgramSettings;
    switch (subkind) {
    case 0:
        return s.ColSgnFileName;
    case 1:
        return s.ColSgnFillFileName;
    case 2:
        return s.ColPntFileName;
    case 3:
        return s.ColAspFileName;
    case 4:
        return s.ColNakFileName;
    default:
        return s.ColNakFillFileName;
    }
}

} // namespace

// Labels and sub-kinds are numbered differently: label 0 gives sub-kind 3, the aspects file, and
// label 2 gives 0, the signs file. Labels outside 0..7 give -1 as well.
int ColourLabelSubkind(int label)
{
    static constexpr int kSubkinds[8] = {3, 2, 0, 1, -1, -1, 4, 5};
    return label >= 0 && label < 8 ? kSubkinds[label] : -1;
}

// Fills Working and Saved with the same records, so that neither device starts out as edited. This
// has to come before optDevice_Click, which already applies the working scheme, and ArtNames must
// be set before FillArtSchemeLists looks for those names.
void ColourSchemeModel::Form_Load()
{
    for (int d = 0; d < 2; ++d)
        Working[static_cast<size_t>(d)] = Saved[static_cast<size_t>(d)] = ColourSchemeTable[d];
    ArtNames = {ColourSchemeTable[2].Name, ColourSchemeTable[3].Name};
    optDevice_Click(ThisDev == 1 ? 1 : 0);
    // A palette setting outside 0..2 is passed as 0. The call writes into the working scheme of
    // ThisDev, so it follows the choice of device.
    optPalette_Click(
        ProgramSettings.Palette >= 0 && ProgramSettings.Palette <= 2 ? ProgramSettings.Palette : 0);
    FillArtSchemeLists();
}

std::string ColourSchemeModel::LabelText(int label) const
{
    const ColourSchemeRecord& scheme = Working[static_cast<size_t>(ThisDev)];
    if (label == 5)
        return ThisDev == 0 ? scheme.BackGraphic : std::string();
    const int subkind = ColourLabelSubkind(label);
    if (subkind < 0)
        return {};
    return SchemeFileOf(scheme, subkind);
}

std::int32_t ColourSchemeModel::SampleBackColour() const
{
    return ThisDev == 0 ? Working[0].BackColor : 0xFFFFFF;
}

// ThisDev is set first because everything after it depends on the device; a value other than 1
// means the screen, which keeps the index at 0 or 1.
void ColourSchemeModel::optDevice_Click(int device)
{
    ThisDev = device == 1 ? 1 : 0;
    DisplayScheme();
    SchemeList = ListColourSchemes(ThisDev);
    // Taken after DisplayScheme, which may have emptied the name: the scheme box is then blank for
    // an edited scheme.
    SchemeText = TrimBlanks(Working[static_cast<size_t>(ThisDev)].Name);
}

void ColourSchemeModel::cmbScheme_Click(const std::string& name)
{
    ColourSchemeRecord& working = Working[static_cast<size_t>(ThisDev)];
    ReadColourScheme(working, ThisDev, name);
    // The saved copy must be renewed before DisplayScheme. Against the previous scheme's copy, the
    // one just read would count as edited and lose its name.
    Saved[static_cast<size_t>(ThisDev)] = working;
    SchemeText = name;
    DisplayScheme();
}

void ColourSchemeModel::DisplayScheme()
{
    ColourSchemeRecord& working = Working[static_cast<size_t>(ThisDev)];
    // The empty name also matters to btnOK_Click, which reads named schemes again from storage but
    // leaves a nameless one with its edited values.
    if (!ColourSchemesEqual(working, Saved[static_cast<size_t>(ThisDev)])) {
        SchemeText.clear();
        working.Name.clear();
    }
    LoadColourScheme(working, ThisDev, ReadNakshatraColourFile);
    TakeSchemeAspectColours(AspectColours);
}

void ColourSchemeModel::lblFile_Click(int label)
{
    const int subkind = ColourLabelSubkind(label);
    if (subkind < 0)
        return;
    std::string& field = SchemeFileOf(Working[static_cast<size_t>(ThisDev)], subkind);
    OpenFileManagerFor(fkColours, CurrentFileOf(subkind), static_cast<int16_t>(subkind));
    // The choice comes back through the program's settings, not as a result, so the field takes
    // whatever file is current once the call returns. DisplayScheme then compares and applies the
    // changed scheme.
    field = CurrentFileOf(subkind);
    DisplayScheme();
}

void ColourSchemeModel::SetBackColour(std::int32_t colour)
{
    // The printer's sample is fixed to white, so a background colour is taken for the screen
    // alone. The mask below keeps the low 24 bits: 0x01FF8000 is stored as 0xFF8000.
    if (ThisDev != 0)
        return;
    // Every colour of a true-colour screen is one it can show.
    Working[0].BackColor = colour & 0xFFFFFF;
    DisplayScheme();
}

void ColourSchemeModel::SetBackGraphic(const std::string& path)
{
    if (ThisDev != 0 || path.empty())
        return;
    Working[0].BackGraphic = path;
    DisplayScheme();
}

void ColourSchemeModel::optGraphic_Click(int index)
{
    if (ThisDev == 0)
        Working[0].TileGraphic = index == 0;
}

void ColourSchemeModel::optPalette_Click(int index)
{
    // Expects 0..2, as Form_Load ensures for its own call; the number is stored in one byte
    // without a check here.
    Working[static_cast<size_t>(ThisDev)].Palette = static_cast<uint8_t>(index);
    DisplayScheme();
}

void ColourSchemeModel::btnClear_Click()
{
    if (ThisDev == 0)
        Working[0].BackGraphic.clear();
}

void ColourSchemeModel::cmbArtScheme_Click(int list, int entry)
{
    const auto& names = ArtLists[static_cast<size_t>(list)];
    // An entry of -1, which a combo box reports when nothing is selected, leaves the earlier
    // choice as it was. A valid one changes only the model; btnOK_Click carries it to the
    // settings.
    if (entry < 0 || entry >= static_cast<int>(names.size()))
        return;
    ArtSelected[static_cast<size_t>(list)] = entry;
    ArtNames[static_cast<size_t>(list)] = names[static_cast<size_t>(entry)];
}

// Both lists hold the screen's schemes. Each keeps its chosen name while that is still stored and
// otherwise picks a replacement, which is why saving and deleting run this again.
void ColourSchemeModel::FillArtSchemeLists()
{
    for (size_t i = 0; i < 2; ++i) {
        ArtLists[i] = ListColourSchemes(0);
        const auto& names = ArtLists[i];
        int selected = -1;
        for (size_t k = 0; k < names.size(); ++k)
            if (names[k] == ArtNames[i])
                selected = static_cast<int>(k);
        if (selected < 0 && !names.empty()) {
            // The first scheme whose background suits the list: brightest
            // component above 128 for light, 128 or less for dark.
            ColourSchemeRecord probe;
            for (size_t k = 0; k < names.size() && selected < 0; ++k) {
                ReadColourScheme(probe, 0, names[k]);
                const bool light = MaxColourComponent(probe.BackColor) > 128;
                // List 0 wants light and list 1 dark. A brightest component of 129 suits list 0,
                // while 128 suits list 1. If no scheme suits, the first entry is taken.
                if (light == (i == 0))
                    selected = static_cast<int>(k);
            }
            if (selected < 0)
                selected = 0;
        }
        // With no stored schemes the selection stays -1 and the name becomes empty, so btnOK_Click
        // reads nothing for that slot.
        ArtSelected[i] = selected;
        ArtNames[i] = selected >= 0 ? names[static_cast<size_t>(selected)] : std::string();
    }
}

void ColourSchemeModel::btnSave_Click()
{
    ColourSchemeRecord& working = Working[static_cast<size_t>(ThisDev)];
    bool saved = false;
    SaveColourScheme(working, ThisDev, working.Name, saved);
    // Only a completed save renews the comparison copy and the art lists; after a save that did
    // not happen, the scheme still counts as edited.
    if (saved) {
        Saved[static_cast<size_t>(ThisDev)] = working;
        FillArtSchemeLists();
    }
    // Choosing the same device again refreshes the scheme list and the box text, whether or not
    // anything was saved.
    optDevice_Click(ThisDev);
}

void ColourSchemeModel::btnDelete_Click()
{
    // The box is empty for an edited scheme, so there is no stored name to delete.
    if (SchemeText.empty())
        return;
    if (ShowMessage("Delete the stored color scheme \"" + SchemeText + "\"?",
                    msg::YesNo | msg::Question, "Delete Color Scheme") != msg::Yes)
        return;
    DeleteColourScheme(ThisDev, SchemeText);
    DisplayScheme();
    SchemeList = ListColourSchemes(ThisDev);
    SchemeText.clear();
    // Loads the first scheme left, which also sets the box text: after deleting A from A and B, B
    // is shown. With none left the box stays empty.
    if (!SchemeList.empty())
        cmbScheme_Click(SchemeList.front());
    FillArtSchemeLists();
}

void ApplyCurrentScreenScheme()
{
    // Works from the table and not from Working. After Cancel this replaces the colours that
    // DisplayScheme applied while editing; after OK the table already holds the new schemes.
    LoadColourSchemeIntoSettings(ColourSchemeTable[0], 0, ReadNakshatraColourFile);
    TakeSchemeAspectColours(AspectColours);
}

// Copies the working schemes and art names into the table and settings first, then fills the slots
// from storage by name. Slots 2 and 3 get only a name beforehand, so the loop must come after
// those assignments.
void ColourSchemeModel::btnOK_Click()
{
    ColourSchemeTable[0] = Working[0];
    ColourSchemeTable[1] = Working[1];
    ProgramSettings.ColSchemeScreen = Working[0].Name;
    ProgramSettings.ColSchemePrinter = Working[1].Name;
    ProgramSettings.ColSchemeLight = ArtNames[0];
    ProgramSettings.ColSchemeDark = ArtNames[1];
    ColourSchemeTable[2].Name = ArtNames[0];
    ColourSchemeTable[3].Name = ArtNames[1];
    WriteArtSchemeEntry(2, ArtNames[0]);
    WriteArtSchemeEntry(3, ArtNames[1]);
    for (int slot = 0; slot < 4; ++slot) {
        // A copy of the name, since the call below overwrites the record that holds it.
        const std::string name = ColourSchemeTable[slot].Name;
        if (!name.empty())
            ReadColourScheme(ColourSchemeTable[slot], slot, name);
    }
    ApplyCurrentScreenScheme();
}

void ColourSchemeModel::btnCancel_Click()
{
    ApplyCurrentScreenScheme();
}

std::vector<ColourSampleRow> ColourSampleRows()
{
    std::vector<ColourSampleRow> rows;
    auto glyphRow = [&rows](int label, int count, const std::function<std::string(int)>& glyph,
                            const std::function<std::int32_t(int)>& colour,
                            const std::string* font) {
        ColourSampleRow& row = rows.emplace_back();
        row.label = label;
        row.ownFont = font != nullptr;
        if (font != nullptr)
            row.font = *font;
        // Glyph and colour sources are asked from 1 upwards; fillRow does the same by passing i +
        // 1.
        for (int i = 1; i <= count; ++i) {
            row.glyphs.push_back(glyph(i));
            row.colours.push_back(colour(i));
        }
    };
    auto fillRow = [&rows](int label, int count, const std::function<std::int32_t(int)>& colour) {
        ColourSampleRow& row = rows.emplace_back();
        row.label = label;
        row.squares = true;
        for (int i = 0; i < count; ++i)
            row.colours.push_back(colour(i + 1));
    };
    // The last two entries of the aspect set get no sample. A set of 1 would give -1, which the
    // lower limit turns into an empty row.
    const int aspects = std::max(0, CurrentAspectSet.Count - 2);
    glyphRow(
        0, aspects, [](int i) { return CurrentAspectSet.Record(i).Glyph; },
        [](int i) { return CurrentAspectSet.Record(i).Colour; }, nullptr);
    // These two rows need glyphs to draw. The sign fills after them need only colours and so
    // appear without a glyph set.
    if (TheGlyphSet) {
        glyphRow(
            1, std::min<int>(PointCount, 100),
            [](int i) { return TheGlyphSet->Point(static_cast<std::int16_t>(i)); },
            [](int i) { return PointColours[static_cast<size_t>(i)]; }, nullptr);
        glyphRow(
            2, 13, [](int i) { return TheGlyphSet->Sign(static_cast<std::int16_t>(i)); },
            [](int i) { return SignColours[static_cast<size_t>(i)]; }, nullptr);
    }
    fillRow(3, 12, [](int i) { return SignFillColours[static_cast<size_t>(i)]; });
    if (TheNakshatraMgr) {
        // Passing a font marks the row as having its own; glyphRow copies the string, so the local
        // may go out of scope.
        const std::string font = TheNakshatraMgr->Font();
        glyphRow(
            6, 27, [](int i) { return TheNakshatraMgr->Char(i); },
            [](int i) { return TheNakshatraMgr->Color(i); }, &font);
        fillRow(7, 27, [](int i) { return TheNakshatraMgr->FillColor(i); });
    }
    return rows;
}

ColourSampleFont ColourSampleFontNow()
{
    ColourSampleFont font;
    // Without a font manager the family is kStdTTFont and the size 9.
    font.family = TheFontManager && TheFontManager->ForceTruetype() ? FontManager::kStdScreenFont
                                                                    : FontManager::kStdTTFont;
    font.points = TheFontManager ? TheFontManager->StdFontSize() : 9;
    return font;
}

} // namespace zn
