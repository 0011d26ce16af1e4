// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/prefs/extras_model.h"

#include <algorithm>

#include "calc/chart/extra_bodies.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/file_kinds.h"
#include "core/settings/program_settings.h"
#include "core/tables/colour_files.h"
#include "core/tables/resource_strings.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "data/selections/asteroid_selection.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/tables/points_list.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "reports/text/arabic_parts_file.h"
#include "reports/text/fixed_star_files.h"

namespace zn {

namespace {

// Edits a file of extra chart points in memory. Records holds the file's points, and Available the
// entries of one kind that can be added; the dialog reads both, along with Look, after each
// command. LoadFileForEdit must run before Form_Load, and formMode must be set before either.
// Selecting a point may switch the kind and the source file and refill Available. When the edited
// file is the one the settings name, the program-wide point count follows each addition and
// deletion, and Cancel puts it back. Text fields have fixed widths, cut or filled with blanks by
// Pad.
std::string Pad(std::string text, std::size_t width)
{
    text.resize(width, ' ');
    return text;
}

// Fields read from a file may end in a zero byte with leftovers behind it. Without a zero byte
// `find` gives npos and the whole text is kept.
std::string StripAtNull(const std::string& text)
{
    return TrimBlanks(text.substr(0, text.find('\0')));
}

// Changes A to Z only; bytes above 127 stay as they are, whatever the locale.
std::string LowerAscii(std::string text)
{
    for (char& c : text)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// FillAvailableList asks for an extension for kinds without a source file too; they get ".dat",
// but the path built from it is not used.
std::string SourceExtension(int kind)
{
    switch (kind) {
    case 3:
        return ".fst";
    case 4:
        return ".arp";
    case 5:
        return ".ast";
    default:
        return ".dat";
    }
}

bool IsSourceKind(int kind)
{
    return kind >= 3 && kind <= 6;
}

std::string StandardGlyphFont()
{
    return TheFontManager ? TheFontManager->StdTTFont() : FontManager::kStdTTFont;
}

std::string StandardAsteroidFont()
{
    return TheFontManager ? TheFontManager->StdAstFont() : FontManager::kStdAstFont;
}

// DescribeExtraPoint, with the name of an Arabic part from the loaded parts
// file, which it does not give.
void Describe(const ExtraPointRecord& r, std::string& name, std::string& shortName,
              std::string& glyph, const ExtraPointGlyphs& glyphs)
{
    DescribeExtraPoint(r, name, shortName, glyph, glyphs);
    // Part numbers start at 1. A number beyond the loaded file leaves the name empty, which
    // lstSelected_Click then treats as a part that has moved or gone.
    if (r.kind == 4 && name.empty() && r.firstNumber >= 1 && r.firstNumber <= ArabicParts.count)
        name = ArabicParts.parts[static_cast<std::size_t>(r.firstNumber)].name;
}

} // namespace

std::string StandardGlyphFontName()
{
    return TheFontManager ? TheFontManager->StdTTFont() : FontManager::kStdTTFont;
}

// A name "Vega" and a short name "Veg", both padded in the record, give "Vega; Veg".
std::string PointListText(const ExtraPointRecord& record)
{
    return TrimTrailingBlanks(record.name) + "; " + TrimTrailingBlanks(record.shortName);
}

bool ExtrasModel::IsCurrentUserPointsFile() const
{
    if (formMode != 1)
        return false;
    const std::string& current = ProgramSettings.UDPFileName;
    // Compares the path as text without regard to case, so the same file reached by another
    // spelling of its folder does not count as the current one.
    return !current.empty() &&
           LowerAscii(FilePath) == LowerAscii(FolderPaths[fpPointsColors] + current + ".ptu");
}

void ExtrasModel::FollowPointCount()
{
    // Any other file can be edited without touching the count that the rest of the program uses.
    if (IsCurrentUserPointsFile())
        SetExtraPointCount(static_cast<int>(Records.size()));
}

void ExtrasModel::LoadFileForEdit(const std::string& path)
{
    FilePath = path;
    std::vector<ExtraPointRecord> points;
    std::int32_t count = 0;
    ReadExtraPointsFile(path, points, count, GlyphsOfTheGlyphSet());
    // Entry 0 of the list is not a point: a count of 3 copies entries 1 to 3. A negative count
    // gives no records.
    Records.assign(points.begin() + 1, points.begin() + 1 + std::max(0, count));
    if (formMode == 1 && Records.size() > kMaxUserPoints) {
        ShowMessage("The file " + path + " holds " + std::to_string(Records.size()) +
                        " points; a chart takes at most " + std::to_string(kMaxUserPoints) +
                        " user-defined points, so only the first " +
                        std::to_string(kMaxUserPoints) + " are read.",
                    msg::Exclamation, "Zenthra");
        // The cut is made in memory; the file changes only when SavePointFile writes it.
        Records.resize(kMaxUserPoints);
    }
    FollowPointCount();
    // Taken after the count has followed the file, so Cancel goes back to the points as loaded.
    loadedPointCount_ = PointCount;
}

void ExtrasModel::Form_Load()
{
    FillExtraPointNameTables();
    FixedText = ZodiacDegMinSecText(0);
    const ProgramSettingsData& s = ProgramSettings;
    // Copies of the settings' names, used until a selected point or the user brings another file.
    // Changing them here leaves the settings alone.
    SourceFile[3] = s.StarFileName;
    SourceFile[4] = s.PartsFileName;
    SourceFile[5] = s.AstFileName;
    SourceFile[6] = s.ElemFileName;
    FillAvailableList(0);
    // A path without a slash is kept whole, because npos + 1 is 0.
    const std::string name = FilePath.substr(FilePath.find_last_of('/') + 1);
    Caption = formMode == 1 ? "User-Defined Points Selection - " + name
                            : GetResourceText(1500, 1) + " - " + name;
    // Comes last: it compares the first point's kind and file with the list filled above and
    // refills it if they differ.
    lstSelected_Click(Records.empty() ? -1 : 0);
}

std::vector<std::string> ExtrasModel::SelectedLines() const
{
    std::vector<std::string> lines;
    for (const ExtraPointRecord& r : Records)
        lines.push_back(PointListText(r));
    return lines;
}

void ExtrasModel::FillAvailableList(int kind)
{
    CurrentKind = kind;
    Available.clear();
    AvailableSelection.clear();
    AvailableCurrent = -1;
    AvailableTop = 0;
    AvailableEnabled = kind != 2;
    FixedEnabled = kind == 2;
    FileEnabled = IsSourceKind(kind);
    FileLabel = FileEnabled ? SourceFile[static_cast<std::size_t>(kind)] : std::string();
    const ExtraPointGlyphs glyphs = GlyphsOfTheGlyphSet();
    // One record is reused for the whole list. `add` changes its two numbers and has Describe make
    // the texts, so rows and stored points are named by the same code.
    ExtraPointRecord probe;
    probe.kind = static_cast<std::int16_t>(kind);
    if (IsSourceKind(kind))
        probe.fileName = Pad(SourceFile[static_cast<std::size_t>(kind)], 80);
    auto add = [&](int first, int second, int data, int style) {
        probe.firstNumber = static_cast<std::int16_t>(first);
        probe.secondNumber = static_cast<std::int16_t>(second);
        AvailablePointRow row;
        Describe(probe, row.name, row.shortName, row.glyph, glyphs);
        row.data = data;
        switch (style) {
        case 0:
            row.text = row.glyph + " " + row.name;
            break;
        case 1:
            row.text = row.glyph + "  " + row.name;
            break;
        case 2:
            row.text = row.name + "  " + row.shortName;
            break;
        default:
            row.text = row.name;
        }
        Available.push_back(row);
    };
    const std::string source = FolderPaths[fpPointsColors] +
                               SourceFile[static_cast<std::size_t>(kind)] + SourceExtension(kind);
    switch (kind) {
    case 0:
        for (int n = 1; n <= 50; ++n)
            add(n, 0, n, 0);
        break;
    case 1:
        for (int i = 1; i <= 49; ++i)
            for (int k = i + 1; k <= 50; ++k)
                add(i, k, k * 100 + i, 1);
        break;
    case 3: {
        std::string loaded;
        std::int16_t count = FixedStars.StarCount;
        bool failed = false;
        LoadFixedStarFile(source, loaded, count, failed);
        for (int n = 1; n <= FixedStars.StarCount; ++n)
            add(n, 0, n, 3);
        break;
    }
    case 4:
        LoadArabicPartsFile(source);
        for (int n = 1; n <= ArabicParts.count; ++n)
            add(n, 0, n, 3);
        break;
    case 5: {
        std::string title;
        int count = LoadedAsteroidSelection.count;
        int status = 0;
        LoadAsteroidSelection(source, title, count, status);
        // Leaves before listedFile_ is set, so the file is not recorded as the one on show.
        if (status != 0)
            return;
        for (int n = 1; n <= LoadedAsteroidSelection.count; ++n)
            add(n, 0, n, 2);
        break;
    }
    case 6: {
        int status = 0;
        LoadBodiesFile(source, status);
        if (status != 0)
            return;
        for (int n = 1; n <= static_cast<int>(LoadedBodiesFile.names.size()); ++n)
            add(n, 0, n, 2);
        break;
    }
    case 7:
        for (int n = 1; n <= 6; ++n)
            add(n, 0, n, 3);
        break;
    case 8:
        for (int n = 1; n <= 4; ++n)
            add(n, 0, n, 3);
        break;
    case 9:
        // Runs over 4 to 19, 27 and 28, two rows each. For 4 the data are 4 and 104, which split
        // into first number 4 and second number 0 or 1.
        for (int p = 4; p <= 28; ++p) {
            if (p > 19 && p < 27)
                continue;
            add(p, 0, p, 3);
            add(p, 1, 100 + p, 3);
        }
        break;
    default:
        break;
    }
    // Recorded once the list is complete; lstSelected_Click compares it with a point's file to
    // decide whether to refill.
    listedFile_[static_cast<std::size_t>(kind)] = SourceFile[static_cast<std::size_t>(kind)];
    // A fixed position has no list but can be added from its box.
    AddEnabled = !Available.empty() || kind == 2;
}

void ExtrasModel::txtFixed_LostFocus(const std::string& text)
{
    double value = 0;
    VbBool error = VbFalse;
    ParseAngle(text, value, error);
    // The text is written anew from the parsed value, so different spellings of an angle end up
    // the same; unreadable text becomes 0.
    FixedText = ZodiacDegMinSecText(error ? 0.0 : value);
}

void ExtrasModel::AddSelectedPoints()
{
    if (CurrentKind == 2) {
        double value = 0;
        VbBool error = VbFalse;
        // Parsed again because the caller may put raw box text into FixedText just before adding.
        ParseAngle(FixedText, value, error);
        ExtraPointRecord r;
        r.kind = 2;
        r.longitude = error ? 0.0 : value;
        std::string name, shortName, glyph;
        DescribeExtraPoint(r, name, shortName, glyph, GlyphsOfTheGlyphSet());
        r.name = Pad(name.substr(0, 24), 24);
        r.shortName = Pad(shortName.substr(0, 7), 7);
        r.glyph = Pad(glyph.substr(0, 3), 3);
        // A blank font field stands for the standard glyph font, see ShowLook.
        r.glyphFont = Pad("", 40);
        // The source field of a fixed position holds zero bytes on file.
        r.fileName = std::string(80, '\0');
        if (AddPointRecord(r))
            lstSelected_Click(static_cast<int>(Records.size()) - 1);
    } else {
        std::vector<int> rows = AvailableSelection;
        // Adds the points in list order, whatever order they were selected in.
        std::sort(rows.begin(), rows.end());
        bool added = false;
        for (int i : rows) {
            if (i < 0 || i >= static_cast<int>(Available.size()))
                continue;
            const AvailablePointRow& row = Available[static_cast<std::size_t>(i)];
            ExtraPointRecord r;
            r.kind = static_cast<std::int16_t>(CurrentKind);
            // These two kinds pack two numbers into the row's data; for the others it is the first
            // number alone.
            if (CurrentKind == 1 || CurrentKind == 9) {
                r.firstNumber = static_cast<std::int16_t>(row.data % 100);
                r.secondNumber = static_cast<std::int16_t>(row.data / 100);
            } else {
                r.firstNumber = static_cast<std::int16_t>(row.data);
            }
            r.fileName =
                Pad(IsSourceKind(CurrentKind) ? SourceFile[static_cast<std::size_t>(CurrentKind)]
                                              : std::string(),
                    80);
            r.name = Pad(row.name.substr(0, std::min<std::size_t>(24, row.name.size())), 24);
            r.shortName =
                Pad(row.shortName.substr(0, std::min<std::size_t>(7, row.shortName.size())), 7);
            r.glyph = Pad(row.glyph.substr(0, std::min<std::size_t>(3, row.glyph.size())), 3);
            // Points from this file keep the glyph they were described with and take the asteroid
            // font directly; the others look for a glyph in AssignExtraGlyph.
            const bool astGlyphs = TrimTrailingBlanks(r.fileName) == "AstGlyphs";
            r.glyphFont = Pad(astGlyphs ? StandardAsteroidFont() : std::string(), 40);
            // AddPointRecord also returns true for a duplicate, so only a longer list shows that a
            // point was really added.
            const std::size_t before = Records.size();
            // False means the limit is reached. The remaining rows are dropped after a single
            // message, and the points already added stay.
            if (!AddPointRecord(r))
                break;
            if (Records.size() > before) {
                added = true;
                if (!astGlyphs)
                    AssignExtraGlyph(static_cast<int>(Records.size()) - 1);
            }
        }
        if (added)
            lstSelected_Click(static_cast<int>(Records.size()) - 1);
    }
    FollowPointCount();
}

bool ExtrasModel::AddPointRecord(ExtraPointRecord record)
{
    const std::size_t count = Records.size();
    if (formMode == 1 && count >= kMaxUserPoints) {
        ShowMessage("The maximum of " + std::to_string(kMaxUserPoints) +
                        " User-Defined chart points has been reached.\r\n\r\nYou must delete "
                        "some existing points before you can add any more.",
                    msg::Critical, "Zenthra");
        return false;
    }
    if (formMode == 0 && count >= kMaxRingPoints) {
        std::string text = GetResourceText(1500, 19);
        const std::size_t at = text.find("%1");
        if (at != std::string::npos)
            text.replace(at, 2, std::to_string(kMaxRingPoints));
        ShowMessage(text + "\n\nYou must delete some existing points before you can add any more.",
                    msg::Critical, "Zenthra");
        return false;
    }
    int sameKind = 0;
    bool glyphInUse = false;
    for (const ExtraPointRecord& r : Records) {
        // Only points of the same kind can be duplicates or clash over a glyph.
        if (r.kind != record.kind)
            continue;
        ++sameKind;
        if (r.glyph == record.glyph)
            glyphInUse = true;
        // A duplicate has the same numbers, longitude and source file; name, glyph, font and
        // colour don't count. It is skipped silently, and true lets the caller go on with its
        // other rows.
        if (r.firstNumber == record.firstNumber && r.secondNumber == record.secondNumber &&
            r.longitude == record.longitude && r.fileName == record.fileName)
            return true;
    }
    // Tells apart points that would share a glyph by adding a number: with two of the kind
    // present, "F" becomes "F3". The result is cut to three characters, so a glyph of three stays
    // unchanged.
    if (record.kind >= 2 && record.kind <= 8 && glyphInUse)
        record.glyph =
            Pad((TrimTrailingBlanks(record.glyph) + std::to_string(sameKind + 1)).substr(0, 3), 3);
    Records.push_back(record);
    return true;
}

void ExtrasModel::lstSelected_Click(int row)
{
    // A row outside the list becomes -1, which ShowLook turns into an empty, disabled look.
    Selected = row >= 0 && row < static_cast<int>(Records.size()) ? row : -1;
    ShowLook();
    if (Selected < 0)
        return;
    ExtraPointRecord& r = Records[static_cast<std::size_t>(Selected)];
    const int kind = r.kind;
    // A kind read from a file may be anything, and it indexes the per-kind arrays below.
    if (kind < 0 || kind > 9)
        return;
    if (IsSourceKind(kind))
        SourceFile[static_cast<std::size_t>(kind)] = TrimBlanks(r.fileName);
    // The list must show the entries of the point's own file: refilled when
    // the kind or the file differs from what it shows.
    if (kind != CurrentKind ||
        (IsSourceKind(kind) &&
         listedFile_[static_cast<std::size_t>(kind)] != SourceFile[static_cast<std::size_t>(kind)]))
        FillAvailableList(kind);
    AvailableSelection.clear();
    int current = -1;
    if (kind == 1 || kind == 9) {
        for (std::size_t i = 0; i < Available.size(); ++i)
            if (Available[i].data % 100 == r.firstNumber &&
                Available[i].data / 100 == r.secondNumber) {
                current = static_cast<int>(i);
                break;
            }
    } else if (kind != 2) {
        // These lists run from 1 without gaps, so number n stands in row n - 1.
        current = r.firstNumber - 1;
    }
    if (kind != 2) {
        std::string name, shortName, glyph;
        const ExtraPointGlyphs glyphs = GlyphsOfTheGlyphSet();
        Describe(r, name, shortName, glyph, glyphs);
        const std::string label = StripAtNull(r.name);
        // The number alone is not trusted, since the source file may have been edited after the
        // point was saved. The stored name was cut to 24 characters, so only that much of the
        // described name is compared, without regard to case.
        if (LowerAscii(name.substr(0, label.size())) != LowerAscii(label)) {
            bool found = false;
            for (int n = 1; n <= static_cast<int>(Available.size()); ++n) {
                ExtraPointRecord copy = r;
                // Tries each number in the list on a copy. A match changes the record itself, in
                // memory, which is why the message asks for a new save. With several matches the
                // last one wins.
                copy.firstNumber = static_cast<std::int16_t>(n);
                Describe(copy, name, shortName, glyph, glyphs);
                if (name == label) {
                    r.firstNumber = static_cast<std::int16_t>(n);
                    current = n - 1;
                    found = true;
                }
            }
            if (kind != 5)
                ShowMessage(found
                                ? label + " has been found at a new location in the selected "
                                          "file.\r\n\r\nPlease remember to re-save before exiting."
                                : label + " no longer exists in the selected file.\r\n\r\nPlease "
                                          "delete this selected point before re-saving.",
                            msg::Exclamation, label);
        }
    }
    if (current >= 0 && current < static_cast<int>(Available.size())) {
        AvailableCurrent = current;
        AvailableSelection = {current};
        // Leaves ten rows visible above the current one: row 25 puts row 15 at the top, and row 10
        // or less starts the list at 0.
        AvailableTop = current > 10 ? current - 10 : 0;
    } else {
        AvailableCurrent = -1;
    }
}

void ExtrasModel::btnDel_Click()
{
    if (Selected < 0)
        return;
    Records.erase(Records.begin() + Selected);
    // The next point moves up into the deleted place and is selected. Of five points, deleting row
    // 2 selects row 2 again; deleting row 4 leaves four and selects row 3. Deleting the only point
    // gives -1.
    const int p = std::min<int>(Selected + 1, static_cast<int>(Records.size()));
    lstSelected_Click(p - 1);
    FollowPointCount();
}

void ExtrasModel::SourceFileChosen(int kind, const std::string& name)
{
    if (!IsSourceKind(kind))
        return;
    // Changes the editor's own name for this kind. Points already added keep the file stored in
    // their records.
    SourceFile[static_cast<std::size_t>(kind)] = name;
    FillAvailableList(kind);
}

bool ExtrasModel::SavePointFile()
{
    std::string bytes;
    for (const ExtraPointRecord& r : Records) {
        std::string record = EncodeExtraPointRecord(r);
        // Bytes 14 to 93 are the 80-byte source field. It is zeroed after encoding, so a fixed
        // position is written the same way whatever its field held in memory.
        if (r.kind == 2)
            std::fill(record.begin() + 14, record.begin() + 94, '\0');
        bytes += record;
    }
    std::string error;
    // On failure the records stay as they are and false keeps the dialog open.
    if (!WriteFileAtomically(FilePath, bytes, &error)) {
        ShowMessage("The points could not be saved in " + FilePath + ": " + error, msg::Critical,
                    "Zenthra");
        return false;
    }
    // The next reader of this path reads the new file.
    ResetExtraPointFiles();
    FillExtraPointNameTables();
    return true;
}

void ExtrasModel::Cancel()
{
    if (IsCurrentUserPointsFile())
        SetExtraPointCount(loadedPointCount_ - kFixedPoints);
}

void ExtrasModel::ShowLook()
{
    Look = ExtraPointLook{};
    if (Selected < 0)
        return;
    const ExtraPointRecord& r = Records[static_cast<std::size_t>(Selected)];
    Look.enabled = true;
    // Kind 0 shows the program's own colour for that point, so its colour can't be chosen here.
    Look.colourEnabled = r.kind != 0;
    Look.abbreviation = TrimBlanks(r.shortName);
    std::string font = StripAtNull(r.glyphFont);
    if (font.empty())
        font = StandardGlyphFont();
    Look.font = font;
    // Without a lookup set by the owner, no font counts as missing.
    Look.fontMissing = fontInstalled && !fontInstalled(font);
    const std::int32_t colour = r.kind == 0 && r.firstNumber >= 0 && r.firstNumber <= kMaxPoints
                                    ? PointColours[static_cast<std::size_t>(r.firstNumber)]
                                    : r.glyphColour;
    Look.colour = colour;
    Look.glyph = TrimBlanks(r.glyph);
}

void ExtrasModel::txtAbbr_Change(const std::string& text)
{
    if (Selected < 0)
        return;
    // The record takes seven characters at most, filled with blanks, while Look keeps the trimmed
    // text whole.
    Records[static_cast<std::size_t>(Selected)].shortName = Pad(TrimBlanks(text).substr(0, 7), 7);
    Look.abbreviation = TrimBlanks(text);
}

void ExtrasModel::txtGlyph_Change(const std::string& bytes)
{
    if (Selected < 0)
        return;
    // Blanks around the glyph are not kept: they can't be told from the field's filling when it is
    // read back.
    Records[static_cast<std::size_t>(Selected)].glyph = Pad(TrimBlanks(bytes).substr(0, 3), 3);
    Look.glyph = TrimBlanks(bytes);
}

void ExtrasModel::FontChosen(const std::string& font)
{
    if (Selected < 0)
        return;
    const std::string name = StripAtNull(font);
    // The standard font is stored as blanks, so such a point goes on using the standard font if
    // that is changed later.
    Records[static_cast<std::size_t>(Selected)].glyphFont =
        Pad(name == StandardGlyphFont() ? std::string() : name, 40);
    Look.font = name;
    Look.fontMissing = false;
}

void ExtrasModel::ColourChosen(std::int32_t colour)
{
    if (Selected < 0)
        return;
    Records[static_cast<std::size_t>(Selected)].glyphColour = colour;
    Look.colour = colour;
}

void ExtrasModel::AssignExtraGlyph(int index)
{
    if (!TheGlyphSet || index < 0 || index >= static_cast<int>(Records.size()))
        return;
    ExtraPointRecord& r = Records[static_cast<std::size_t>(index)];
    const std::string abbreviation = TrimBlanks(r.shortName);
    const GlyphSet& set = *TheGlyphSet;
    int found = 0;
    if (!abbreviation.empty() && IsDigitsOnly(abbreviation)) {
        // Nine digits fit a 32-bit long, so the conversion can't overflow.
        const long number = std::stol(abbreviation.substr(0, 9));
        for (int i = 1; i <= set.NumExtraPoints() && !found; ++i)
            if (set.ExtraIndex(static_cast<std::int16_t>(i)) == number)
                found = i;
    } else {
        // An abbreviation that isn't a number is matched by its text without regard to case. In
        // both searches the first match ends the loop.
        const std::string wanted = LowerAscii(TrimTrailingBlanks(r.shortName));
        for (int i = 1; i <= set.NumExtraPoints() && !found; ++i)
            if (LowerAscii(set.ExtraAbbr(static_cast<std::int16_t>(i))) == wanted)
                found = i;
    }
    // Without a match the point keeps the glyph and font it was added with.
    if (!found)
        return;
    // Glyph and font change together, because the character found belongs to the asteroid font.
    r.glyph = Pad(set.ExtraChar(static_cast<std::int16_t>(found)).substr(0, 3), 3);
    r.glyphFont = Pad(StandardAsteroidFont(), 40);
}

// Gives a reference into the program settings, so assigning to the result changes the setting
// itself. Any kind other than 3, 4 or 5 gives the name used for kind 6.
std::string& ExtrasSourceFileSetting(int kind)
{
    ProgramSettingsData& s = ProgramSettings;
    switch (kind) {
    case 3:
        return s.StarFileName;
    case 4:
        return s.PartsFileName;
    case 5:
        return s.AstFileName;
    default:
        return s.ElemFileName;
    }
}

std::int16_t ExtrasSourceFileKind(int kind)
{
    static constexpr std::int16_t kKinds[] = {fkFixedStars, fkArabicParts, fkAsteroids,
                                              fkExtraBodies};
    // The table starts at kind 3, so the caller must pass a kind from 3 to 6: kind 5 reads entry
    // 2, fkAsteroids.
    return kKinds[kind - 3];
}

} // namespace zn
