// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/designer/object_properties_model.h"

#include <algorithm>

#include "calc/aspects/aspect_manager.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/tables/rulers.h"
#include "core/text/path_text.h"
#include "core/text/trim.h"
#include "core/values/angle_text.h"
#include "core/values/zodiac_text.h"
#include "pages/model/page_object_classes.h"
#include "pages/output/object_properties.h"
#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/paths.h"

namespace zn {

namespace {

// The data file rows that share the object's one further file, in the order
// the first present one is offered: its bit, row name, dialog title, default
// folder, filter and the setting whose file is the default.
struct GenericFileRow {
    // Tested as a flag of the object's class, and kept as the code of the property row made from
    // it.
    std::int32_t code;
    const char* name;
    const char* title;
    // An index into FolderPaths.
    int folder;
    const char* filter;
};
// The order decides which property is offered: FillPropertyList stops at the first row the
// object's class has, since all of them would edit the same GenericFile field.
constexpr GenericFileRow kGenericRows[] = {
    {OCU_GraphicFile, "Graphic File", "Graphic File", fpReportsGraphics,
     "All Graphics Files|*.bmp;*.rle;*.wmf;*.emf;*.jpg;*.jpeg;*.ico|Bitmaps (*.bmp)|*.bmp|"
     "Metafiles (*.wmf)|*.wmf|JPEG (*.jpg;*.jpeg)|*.jpg;*.jpeg"},
    {OCU_DignityFile, "Dignity/Almuten File", "Dignity/Almuten File", fpAlmutens,
     "Dignity/Almuten Files|*.alm"},
    {OCU_StarFile, "Star File", "Star File", fpPointsColors, "Fixed Star Files|*.fst"},
    {OCU_PartsFile, "Parts File", "Arabic Parts File", fpPointsColors, "Arabic Part Files|*.arp"},
    {OCU_AsteroidFile, "Asteroid File", "Asteroid Set", fpPointsColors, "Asteroid Files|*.ast"},
    {OCU_ExtraBodiesFile, "Extra Bodies File", "Body Elements File", fpPointsColors,
     "Body Element Files|*.dat"},
    {OCU_ExtraRingFile, "Extra Ring File", "Extra Ring Points", fpPointsColors,
     "Extra Ring Files|*.pte"},
};

// Null for a code outside the table, which FileDialogFor takes as a property without a file
// dialog.
const GenericFileRow* GenericRowOf(std::int32_t code)
{
    for (const GenericFileRow& row : kGenericRows)
        if (row.code == code)
            return &row;
    return nullptr;
}

// A row of kGenericRows needs its bit in this mask; without it FileField finds no field and an
// edited name is not stored.
constexpr std::int32_t kGenericCodes = OCU_GenericFileMask;

// These properties are set through ChooseEntry by list position; CommitText ignores typed text for
// them.
bool IsListCode(std::int32_t code)
{
    return code == OCU_FrameType || code == OCU_Rulerships || code == OCU_Weighted ||
           code == OCU_Zodiac;
}

std::string Default(const std::string& name)
{
    return "Default (" + name + ")";
}

std::string GenericDefault(std::int32_t code)
{
    const ProgramSettingsData& s = ProgramSettings;
    switch (code) {
    case OCU_DignityFile:
        return "Default";
    case OCU_StarFile:
        return Default(s.StarFileName);
    case OCU_PartsFile:
        return Default(s.PartsFileName);
    case OCU_AsteroidFile:
        return Default(s.AstFileName);
    case OCU_ExtraBodiesFile:
        return Default(s.ElemFileName);
    case OCU_ExtraRingFile:
        return Default(s.ExtraFileName);
    // A graphic file has no default, so its row stays blank until one is chosen.
    default:
        return {};
    }
}

// The aspect set a page object of this drawing kind uses by default.
const std::string& DefaultAspectFile(int objectType)
{
    switch (objectType) {
    case 34:
        return TheAspectManager.StarFile();
    case 35:
        return TheAspectManager.PartFile();
    case 36:
        return TheAspectManager.AsteroidFile();
    default:
        return TheAspectManager.AspectFile();
    }
}

// The wheel design of a chart count (settings WheelFile1..7); a single
// wheel covering at most 0.55 of the page either way takes the small-wheels
// design (entry 6). Shown without folder and extension.
std::string DefaultWheelName(int chartCount, const DrawnWheelRecord& e)
{
    int entry = std::clamp(chartCount, 1, 7);
    // One chart with lengths 0.5 and 0.9 takes entry 6, which is WheelFile[5]; with 0.6 and 0.9 it
    // keeps entry 1. Counts above 7 were already brought down to 7.
    if (chartCount == 1 && (e.Length1 <= 0.55f || e.Length2 <= 0.55f))
        entry = 6;
    return NameWithoutExtension(
        FileNameOf(ProgramSettings.WheelFile[static_cast<size_t>(entry - 1)]));
}

// The text made here also goes into the edit box, and CommitText reads it back with ParseAngle.
std::string Degrees(float value)
{
    return FormatSignedDMS(value, 0, 1, -1, -1, 0, 0, 0, -1);
}

// Gets the value back out of a row's text: "2 - Sidereal" gives 2, blank text gives 0. It reads
// one digit only, so it does not suit rulership levels of 10 and more.
int FirstDigit(const std::string& text)
{
    return !text.empty() && text[0] >= '0' && text[0] <= '9' ? text[0] - '0' : 0;
}

} // namespace

// Each text begins with its number, which SelectRow reads back through FirstDigit, so the leading
// digits must stay. A frame, weighting or zodiac value out of range gives blank text.
std::string ChoiceText(std::int32_t code, int value)
{
    switch (code) {
    case OCU_FrameType: {
        static const char* frames[] = {"0 - No Frame", "1 - Single Line", "2 - Double Lines"};
        return value >= 0 && value <= 2 ? frames[value] : "";
    }
    case OCU_Rulerships: {
        // Entry 0 of the names is not used. A level without a name still shows its number, as in
        // "9 - ".
        const std::string name = value >= 1 && value < static_cast<int>(RulershipSystemNames.size())
                                     ? TrimBlanks(RulershipSystemNames[static_cast<size_t>(value)])
                                     : std::string();
        return std::to_string(value) + " - " + name;
    }
    case OCU_Weighted:
        // The record holds -1 for weighted, while the user sees 1.
        return value == -1 ? "1 - Weighted" : value == 0 ? "0 - Unweighted" : "";
    case OCU_Zodiac: {
        static const char* zodiacs[] = {"0 - Use Default", "1 - Tropical", "2 - Sidereal"};
        return value >= 0 && value <= 2 ? zodiacs[value] : "";
    }
    default:
        return {};
    }
}

void ObjectPropertiesModel::AddRow(const std::string& name, const std::string& value,
                                   std::int32_t code, int pointsIndex)
{
    rows_.push_back({name, value, code, pointsIndex});
}

// Rebuilds all rows from EditedObjectRecord and then selects the given 1-based row again. Which
// rows appear depends on the object's class and not on the values, so a row keeps its number after
// an edit and the editing methods can pass it back in. A row of 0 leaves nothing selected.
void ObjectPropertiesModel::FillPropertyList(int row)
{
    rows_.clear();
    editor_ = {};
    currentRow_ = 0;
    const DrawnWheelRecord& e = EditedObjectRecord;
    const PageObjectClassPtr& kind = PageObjectKindOf(e.ObjectClassID);
    objectName_ = kind ? TrimBlanks(kind->FullName) : std::string();
    // An unknown class answers no to every property, which leaves the list empty.
    auto has = [&kind](std::int32_t bit) { return kind && kind->OCUFlag(bit); };
    if (has(OCU_FrameType))
        AddRow("Frame Type", ChoiceText(OCU_FrameType, e.FrameType), OCU_FrameType);
    if (has(OCU_PointsFile)) {
        // The record holds four points files: charts past 4 have none.
        const int charts = std::clamp<int>(kind->NumCharts, 1, 4);
        // A class of 6 charts gets "Points File 1" to "Points File 4"; a class of one chart gets a
        // single "Points File" without a number. An empty field means the default file, whose name
        // is shown in brackets.
        for (int c = 1; c <= charts; ++c) {
            const std::string file = TrimBlanks(e.PointsFile[static_cast<size_t>(c - 1)]);
            AddRow(kind->NumCharts > 1 ? "Points File " + std::to_string(c) : "Points File",
                   file.empty() ? Default(ProgramSettings.PointFileName) : file, OCU_PointsFile, c);
        }
    }
    if (has(OCU_AspectsFile)) {
        const std::string file = TrimBlanks(e.AspectsFile);
        AddRow("Aspect File", file.empty() ? Default(DefaultAspectFile(kind->ObjectType)) : file,
               OCU_AspectsFile);
    }
    // The level is limited for display only; the record keeps its value. The upper limit is at
    // least 1, so the range stays valid when no rulership systems are counted.
    if (has(OCU_Rulerships))
        AddRow(
            "Rulership Level",
            ChoiceText(OCU_Rulerships,
                       ClampInt(e.Rulerships, 1, std::max<std::int16_t>(1, RulershipSystemCount))),
            OCU_Rulerships);
    // Any value other than 0 is shown as weighted, because ChoiceText knows only 0 and -1.
    if (has(OCU_Weighted))
        AddRow("Weighted Scores", ChoiceText(OCU_Weighted, e.Weighted != 0 ? -1 : 0), OCU_Weighted);
    if (has(OCU_Zodiac))
        AddRow("Zodiac Type", ChoiceText(OCU_Zodiac, e.Zodiac), OCU_Zodiac);
    if (has(OCU_Modulus))
        AddRow("Modulus", Degrees(e.Modulus), OCU_Modulus);
    if (has(OCU_Orb))
        AddRow("Maximum Orb", Degrees(e.Orb), OCU_Orb);
    for (const GenericFileRow& generic : kGenericRows)
        if (has(generic.code)) {
            const std::string file = TrimBlanks(e.GenericFile);
            AddRow(generic.name, file.empty() ? GenericDefault(generic.code) : file, generic.code);
            break;
        }
    if (kind && kind->ObjectType == potWheel) {
        // Kept for FileDialogFor, whose wheel file pattern depends on it. A stored "MyWheel" on a
        // wheel of 2 charts is shown as "MyWheel.wh2".
        chartCount_ = kind->NumCharts;
        const std::string file = TrimBlanks(e.WheelFile);
        AddRow("Wheel File",
               file.empty() ? Default(DefaultWheelName(chartCount_, e))
                            : file + ".wh" + std::to_string(chartCount_),
               kWheelFileProperty);
    }
    if (row >= 1 && row <= static_cast<int>(rows_.size()))
        SelectRow(row);
}

// Prepares the editor for one row: a list with its selected entry, or a text. A row out of range
// changes nothing; otherwise currentRow_ is set at the end, and from then on ChooseEntry,
// CommitText and FileDialogFor work on that row.
void ObjectPropertiesModel::SelectRow(int row)
{
    if (row < 1 || row > static_cast<int>(rows_.size()))
        return;
    const PropertyRow& r = rows_[static_cast<size_t>(row - 1)];
    const DrawnWheelRecord& e = EditedObjectRecord;
    editor_ = {};
    editor_.label = "Select " + r.name;
    switch (r.code) {
    case OCU_FrameType:
    case OCU_Zodiac:
        for (int v = 0; v <= 2; ++v)
            editor_.entries.push_back(ChoiceText(r.code, v));
        // The entries start at value 0, so the digit is also the position in the list.
        editor_.selected = std::clamp(FirstDigit(r.value), 0, 2);
        break;
    case OCU_Rulerships: {
        const int count = std::max<int>(1, RulershipSystemCount);
        for (int level = 1; level <= count; ++level)
            editor_.entries.push_back(ChoiceText(r.code, level));
        // By the level's value: levels of two digits are found too.
        editor_.selected = ClampInt(e.Rulerships, 1, static_cast<std::int16_t>(count)) - 1;
        break;
    }
    case OCU_Weighted:
        // Listed in this order, the position equals the shown digit: 0 is unweighted and 1 is
        // weighted.
        editor_.entries = {ChoiceText(r.code, 0), ChoiceText(r.code, -1)};
        editor_.selected = std::clamp(FirstDigit(r.value), 0, 1);
        break;
    case OCU_Modulus:
    case OCU_Orb:
        editor_.text = r.value;
        break;
    default: {
        // The text comes from the record and not from the row, whose value may read "Default
        // (...)" or carry an added wheel extension. A property on its default therefore starts
        // with an empty box.
        size_t width = 0;
        if (const std::string* field = FileField(r, width))
            editor_.text = TrimBlanks(*field);
        break;
    }
    }
    editor_.isList = IsListCode(r.code);
    // The same properties for which FileDialogFor can describe a dialog.
    editor_.moreEnabled = r.code == kWheelFileProperty || r.code == OCU_PointsFile ||
                          r.code == OCU_AspectsFile || (r.code & kGenericCodes) != 0;
    currentRow_ = row;
}

// Points into the global EditedObjectRecord, so a const method can still hand out a field to write
// to. Rows that hold no file give null. width is the longest name the field takes: 80, or 255 for
// the shared further file.
std::string* ObjectPropertiesModel::FileField(const PropertyRow& row, size_t& width) const
{
    DrawnWheelRecord& e = EditedObjectRecord;
    width = 80;
    if (row.code == kWheelFileProperty)
        return &e.WheelFile;
    if (row.code == OCU_PointsFile && row.pointsIndex >= 1 && row.pointsIndex <= 4)
        return &e.PointsFile[static_cast<size_t>(row.pointsIndex - 1)];
    if (row.code == OCU_AspectsFile)
        return &e.AspectsFile;
    if ((row.code & kGenericCodes) != 0) {
        width = 255;
        return &e.GenericFile;
    }
    return nullptr;
}

// Stores the name only if it fits; a name that is too long is reported and the old one stays. An
// empty name is accepted and puts the property back on its default.
bool ObjectPropertiesModel::StoreFileName(const PropertyRow& row, const std::string& name)
{
    size_t width = 0;
    std::string* field = FileField(row, width);
    if (!field)
        return false;
    // Length is counted in Windows-1252, where "é" is one byte, and not in UTF-8, where it is two.
    // A name of 81 such characters is refused for a points file but fits the further file.
    if (Utf8ToCp1252(name).size() > width) {
        ShowMessage("This name is too long: at most " + std::to_string(width) +
                        " characters fit.\r\n\r\n" + name,
                    msg::Exclamation, "Object Properties");
        return false;
    }
    *field = name;
    return true;
}

// Stores the chosen list position as the record's value, reversing the mapping of SelectRow.
// Nothing happens without a selected row or with a negative index; an index past the end is not
// checked here, so it has to come from the entries shown.
void ObjectPropertiesModel::ChooseEntry(int index)
{
    if (currentRow_ < 1 || index < 0)
        return;
    const int row = currentRow_;
    DrawnWheelRecord& e = EditedObjectRecord;
    switch (rows_[static_cast<size_t>(row - 1)].code) {
    case OCU_FrameType:
        e.FrameType = static_cast<std::int16_t>(index);
        break;
    case OCU_Rulerships:
        // The levels start at 1: position 0 is stored as level 1.
        e.Rulerships = static_cast<std::int16_t>(index + 1);
        break;
    case OCU_Weighted:
        // Position 1 becomes -1, the value ChoiceText shows as weighted.
        e.Weighted = static_cast<std::int16_t>(-index);
        break;
    case OCU_Zodiac:
        e.Zodiac = static_cast<std::int16_t>(index);
        break;
    default:
        return;
    }
    FillPropertyList(row);
}

// Stores what was typed for an angle or a file name, then refills the rows so that they show what
// the record now holds.
void ObjectPropertiesModel::CommitText(const std::string& text)
{
    if (currentRow_ < 1)
        return;
    const int row = currentRow_;
    const PropertyRow r = rows_[static_cast<size_t>(row - 1)];
    DrawnWheelRecord& e = EditedObjectRecord;
    if (IsListCode(r.code))
        return;
    if (r.code == OCU_Modulus || r.code == OCU_Orb) {
        double value = 0;
        VbBool error = 0;
        ParseAngle(text, value, error);
        // Text that cannot be read as an angle leaves the record and the rows untouched.
        if (error)
            return;
        if (r.code == OCU_Modulus) {
            // A modulus divides the circle: 0 or less would divide by nothing.
            if (value <= 0) {
                ShowMessage("The modulus must be more than 0 degrees.", msg::Exclamation,
                            "Error in Angle");
                // Brings the previous modulus back into the row and the editor.
                FillPropertyList(row);
                return;
            }
            e.Modulus = static_cast<float>(value);
        } else {
            // Held to at most 30 degrees: 45 is stored as 30.
            e.Orb = static_cast<float>(std::min(value, 30.0));
        }
    } else {
        // The result is not needed: the refill shows the new name, or the old one if it was
        // refused.
        StoreFileName(r, TrimBlanks(text));
    }
    FillPropertyList(row);
}

// Describes the file dialog for the selected row; false, with dialog left unchanged, when no row
// is selected or the property has no file.
bool ObjectPropertiesModel::FileDialogFor(PropertyFileDialog& dialog) const
{
    if (currentRow_ < 1)
        return false;
    const PropertyRow& r = rows_[static_cast<size_t>(currentRow_ - 1)];
    std::string pattern;
    int folder = 0;
    std::string title;
    if (r.code == kWheelFileProperty) {
        // The extension carries the chart count, so a wheel of 2 charts is offered only "*.wh2"
        // files.
        pattern = "*.wh" + std::to_string(chartCount_);
        folder = fpWheelsDials;
        title = "Wheel File";
        dialog.filter = "Wheel Files (" + pattern + ")|" + pattern;
    } else if (r.code == OCU_PointsFile) {
        folder = fpPointsColors;
        title = "Points File";
        dialog.filter = "Points Files (*.pts)|*.pts";
    } else if (r.code == OCU_AspectsFile) {
        folder = fpAspects;
        title = "Aspect Set";
        dialog.filter = "Aspect Files (*.asp)|*.asp";
    } else if (const GenericFileRow* generic = GenericRowOf(r.code)) {
        folder = generic->folder;
        title = generic->title;
        dialog.filter = generic->filter;
    } else {
        return false;
    }
    size_t width = 0;
    const std::string* field = FileField(r, width);
    const std::string current = field ? TrimBlanks(*field) : std::string();
    dialog.title = "Select " + title;
    dialog.defaultFolder = FolderPaths[static_cast<size_t>(folder)];
    const std::string own = FolderOf(current);
    // A stored name with a folder opens the dialog there; a bare name lies in the property's
    // default folder.
    std::string start = own.empty() ? dialog.defaultFolder : own;
    // Trailing slashes are removed, but a lone "/" stays, since without it the root folder would
    // become an empty path.
    while (start.size() > 1 && start.back() == '/')
        start.pop_back();
    dialog.startFolder = start;
    dialog.fileName = FileNameOf(current);
    return true;
}

// Takes the path picked in the dialog; an empty one changes nothing. FileDialogFor is run again
// for its default folder, so the row the dialog was opened for must still be selected.
void ObjectPropertiesModel::TakeChosenFile(const std::string& path)
{
    PropertyFileDialog dialog;
    if (path.empty() || !FileDialogFor(dialog))
        return;
    const int row = currentRow_;
    const PropertyRow r = rows_[static_cast<size_t>(row - 1)];
    StoreFileName(r, StoredFileName(r.code, path, dialog.defaultFolder));
    FillPropertyList(row);
}

// Shortens a path to the form kept in the record. With "/d/points" as the default folder,
// "/d/points/Basic.pts" becomes "Basic", while "/other/Basic.pts" becomes "/other/Basic" and keeps
// its folder.
std::string StoredFileName(std::int32_t code, const std::string& chosenPath,
                           const std::string& defaultFolder)
{
    std::string name = TrimBlanks(chosenPath);
    if (SamePath(FolderPathOf(name), defaultFolder))
        name = FileNameOf(name);
    // A graphic file may be of several types, so its extension has to be kept to tell which one is
    // meant.
    if (code != OCU_GraphicFile)
        name = NameWithoutExtension(name);
    return name;
}

} // namespace zn
