// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "core/tables/colour_files.h"

namespace zn {

// The colour scheme dialog ("Chart/Report Color Scheme Selection") without
// the window: a working scheme per device (0 screen, 1 printer) edited
// against the copy last loaded or saved by name, the stored schemes of the
// device, and the two chart art schemes. Every display applies the scheme
// shown to the program's current colours; OK makes the working schemes
// current, and OK and Cancel end by applying the current screen scheme.
// Save As and Delete change colschem.ini at once.

// The row of each colour file label 0..7 (4 the background colour, 5 the
// background picture): its colour file sub-kind, -1 for 4 and 5.
int ColourLabelSubkind(int label);

// Applies current scheme 0 to the screen's colours and settings.
void ApplyCurrentScreenScheme();

class ColourSchemeModel {
  public:
    // Set by the opener before Form_Load: 0 screen, 1 printer.
    int ThisDev = 0;

    void Form_Load();

    std::array<ColourSchemeRecord, 2> Working, Saved;
    // Index 0 light backgrounds, 1 dark backgrounds.
    std::array<std::string, 2> ArtNames;
    std::array<std::vector<std::string>, 2> ArtLists;
    std::array<int, 2> ArtSelected{-1, -1};
    // The stored schemes of ThisDev and the text of the scheme box.
    std::vector<std::string> SchemeList;
    std::string SchemeText;
    // No screen here shows exactly 256 colours: the palette options stay
    // disabled, the number is still kept with the scheme.
    bool PaletteEnabled = false;

    // The text of label k: a file name (0-3, 6, 7), the picture (5), "" (4).
    std::string LabelText(int label) const;
    // The background controls (colour, picture, tile mode, Clear): the
    // screen only.
    bool BackgroundEnabled() const { return ThisDev == 0; }
    // The sample's background: BackColor on the screen, white for the
    // printer.
    std::int32_t SampleBackColour() const;

    void optDevice_Click(int device);
    void cmbScheme_Click(const std::string& name);
    // A file label 0-3, 6, 7: the file manager for that colour file
    // sub-kind, then the program's current file of the sub-kind into the
    // working scheme.
    void lblFile_Click(int label);
    // The colour dialog's choice for the background, and the picture file
    // chosen (empty: no change).
    void SetBackColour(std::int32_t colour);
    void SetBackGraphic(const std::string& path);
    void optGraphic_Click(int index);
    void optPalette_Click(int index);
    void btnClear_Click();
    void cmbArtScheme_Click(int list, int entry);
    // Asks the name and stores the working scheme under it.
    void btnSave_Click();
    // Asks, then deletes the stored scheme named in the scheme box.
    void btnDelete_Click();
    void btnOK_Click();
    void btnCancel_Click();

    // Shows the working scheme of ThisDev: a scheme that differs from its
    // saved copy loses its name; the scheme is applied to the current
    // colours.
    void DisplayScheme();
    void FillArtSchemeLists();
};

// One row of the scheme's sample, level with the label of colour file
// `label`: glyphs side by side in their colours, or squares filled with
// the colours.
struct ColourSampleRow {
    int label = 0;
    bool squares = false;
    // The glyphs' own font, in place of the sample's.
    bool ownFont = false;
    std::string font;
    std::vector<std::string> glyphs;
    std::vector<std::int32_t> colours;
};
// The rows of the sample in the colours in force: the aspects, then with a
// glyph set the points and signs, the sign fills, then with the nakshatras
// their glyphs and fills.
std::vector<ColourSampleRow> ColourSampleRows();

// The sample's bold font: the screen font where TrueType is forced, else
// the standard glyph font, at the standard size.
struct ColourSampleFont {
    std::string family;
    double points = 9;
};
ColourSampleFont ColourSampleFontNow();

} // namespace zn
