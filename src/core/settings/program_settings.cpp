// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/settings/program_settings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <variant>

#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "core/files/settings_names.h"
#include "core/messages/messages.h"
#include "core/text/path_text.h"
#include "core/text/text_cleaning.h"
#include "core/text/trim.h"
#include "core/time/zone_text.h"
#include "core/values/angle_text.h"
#include "core/values/value_text_settings.h"
#include "core/values/zodiac_text.h"
#include "platform/clock.h"
#include "platform/paths.h"
#include "platform/profile.h"
#include "platform/program_state.h"

namespace zn {

// Keeps the program's settings in memory and moves them between the global ProgramSettings and the
// settings files through a table of rows. BuildTable ties a key to its field, type, default, range
// and file; Loader fills the fields in table order, and SaveSettings writes the saved rows back
// through FieldText. After the table, LoadSettings runs AfterTableLoad for rules that span keys,
// then passes values on to other subsystems and sets derived flags. ResetProgramSettings uses the
// same table to get the defaults. The e-mail options have a small table of their own in the main
// settings file.
ProgramSettingsData ProgramSettings{};

// AfterTableLoad copies these into the first four of the six compliment lines. The empty third
// entry keeps a gap before the fourth.
const std::array<const char*, 4> kDefaultComplimentLines = {
    "Chart prepared with Zenthra", "Astrology Workstation", "", "www.zenthra-astrology.com"};

namespace {

std::string FixedText20(const std::string& text);
void ParseDefaultPlace(ProgramSettingsData& d);

// How a value outside [low, high] is brought back.
enum class Clamp { None, Low, Near, Max };
// Where a key lives: the chosen file, always the main file, or read from the
// main file and written to the chosen one.
enum Where { Chosen = 0, MainFile = 1, ReadMainWriteChosen = 2 };

using FieldPtr = std::variant<std::string*, bool*, int16_t*, int32_t*, uint8_t*, double*, float*>;

// One key of the table. The row points into the settings object it was built for and must not
// outlive it. The same pointer serves loading and saving; rows built over a scratch object are
// used only for their declarations.
struct Row {
    // A bare pointer, so it has to name text that lives at least as long as the row; the builders
    // use literals and kMainSection.
    const char* section;
    std::string key;
    SettingType type;
    std::string defaultText; // "=Key": the loaded value of an earlier key
    double low = 0, high = 0;
    Clamp clamp = Clamp::None;
    // False for keys that SaveSettings passes over. They are still loaded, and WriteLoadedSetting
    // can still write them one at a time.
    bool saved = true;
    Where where = Chosen;
    FieldPtr field;
    // Off is written " 0", as the runtime's Str() writes a number: a blank
    // where the sign would go.
    bool blankBeforeZero = false;
};

// Collects rows and stamps each with the current section, so a change of section holds for the
// rows added after it until it is changed again.
struct TableBuilder {
    std::vector<Row> rows;
    const char* section = kMainSection;

    // Returns a reference into rows, which the next Add may invalidate when the vector grows.
    // Finish the row at once, as the calls wrapped in Range, NotSaved or InMain do, and do not
    // keep the reference.
    Row& Add(std::string key, SettingType type, std::string def, FieldPtr field)
    {
        rows.push_back(Row{section, std::move(key), type, std::move(def), 0, 0, Clamp::None, true,
                           Chosen, field});
        return rows.back();
    }
    Row& Text(std::string key, std::string def, std::string* f)
    {
        return Add(std::move(key), SettingType::Text, std::move(def), f);
    }
    // The defaults are spelled -1 and 0 as FieldText spells them, so declared and stored values
    // are read the same way. A default that refers to another key cannot pass through the bool
    // parameter; such a row uses Add directly, as ACSAtlas does.
    Row& Bool(std::string key, bool def, bool* f)
    {
        return Add(std::move(key), SettingType::Bool, def ? "-1" : "0", f);
    }
    Row& I16(std::string key, int def, int16_t* f)
    {
        return Add(std::move(key), SettingType::Int16, std::to_string(def), f);
    }
    Row& I32(std::string key, long def, int32_t* f)
    {
        return Add(std::move(key), SettingType::Int32, std::to_string(def), f);
    }
    Row& Byte(std::string key, int def, uint8_t* f)
    {
        return Add(std::move(key), SettingType::Byte, std::to_string(def), f);
    }
    Row& Dbl(std::string key, std::string def, double* f)
    {
        return Add(std::move(key), SettingType::Double, std::move(def), f);
    }
    Row& Sgl(std::string key, std::string def, float* f)
    {
        return Add(std::move(key), SettingType::Single, std::move(def), f);
    }
};

// Only records the limits; ApplyClamp enforces them while loading. Saving writes the field as it
// stands, without testing it against the range.
Row& Range(Row& r, double low, double high, Clamp how)
{
    r.low = low;
    r.high = high;
    r.clamp = how;
    return r;
}
Row& NotSaved(Row& r)
{
    r.saved = false;
    return r;
}
Row& InMain(Row& r)
{
    r.where = MainFile;
    return r;
}
// The rows marked this way are also NotSaved, so the blank turns up when WriteLoadedSetting writes
// one of them, not in SaveSettings.
Row& BlankBeforeZero(Row& r)
{
    r.blankBeforeZero = true;
    return r;
}

int PresentYear()
{
    return CurrentClock().Now().year;
}

// Takes i from 0 to 9. Folder and name are joined without a separator, so the FolderPaths entries
// must already end in one. Page 2 comes from the pages folder, the others from the program folder.
std::string StandardViewPage(int i)
{
    static const char* pages[10] = {"uni.pag",  "whlgrid.pag", "uniudp.pag", "grid.pag",
                                    "dual.pag", "bi.pag",      "tri.pag",    "quad.pag",
                                    "quin.pag", "syngrid.pag"};
    return (i == 2 ? FolderPaths[fpPages] : FolderPaths[fpProgram]) + pages[i];
}

// The order of the rows counts: PatternPointsFileName and ColSgnFillFileName take their defaults
// from rows that must be loaded before them. If the file has "fire" for ColSgnFileName and no
// ColSgnFillFileName, both fields become "fire".
void FilesRows(TableBuilder& t, ProgramSettingsData& d)
{
    t.Text("ChartDataPath", "", &d.ChartDataPath);
    t.Text("SavedImagePath", "", &d.SavedImagePath);
    t.Text("ChartFileName", "My Family", &d.ChartFileName);
    t.Text("ChartFileExt", ".ZNcht", &d.ChartFileExt);
    t.Bool("IsOstrelFile", false, &d.IsOstrelFile);
    t.Text("PlaceFileName", "australi", &d.PlaceFileName);
    t.Text("PointFileName", "plan&ch", &d.PointFileName);
    t.Text("WheelTransitFileName", "allpoint", &d.WheelTransitFileName);
    t.Text("PatternPointsFileName", "=PointFileName", &d.PatternPointsFileName);
    t.Text("AspPntFileName", "all", &d.AspPntFileName);
    t.Text("AspectFileName", "standard", &d.AspectFileName);
    t.Text("AspectStarName", "stars", &d.AspectStarName);
    t.Text("AspectAstName", "asteroid", &d.AspectAstName);
    t.Text("AspectPartName", "parts", &d.AspectPartName);
    t.Text("ColSgnFileName", "elements", &d.ColSgnFileName);
    t.Text("ColSgnFillFileName", "=ColSgnFileName", &d.ColSgnFillFileName);
    t.Text("ColNakFileName", "Nakshatra", &d.ColNakFileName);
    t.Text("ColNakFillFileName", "Rainbow", &d.ColNakFillFileName);
    t.Text("ColPntFileName", "tradit", &d.ColPntFileName);
    t.Text("ColAspFileName", "standard", &d.ColAspFileName);
    t.Text("AstFileName", "standard", &d.AstFileName);
    t.Text("ElemFileName", "extras", &d.ElemFileName);
    t.Text("ExtraFileName", "standard", &d.ExtraFileName);
    t.Text("UDPFileName", "none", &d.UDPFileName);
    // The array counts from 0 and the keys from 1, so interp[5], "synastry", is the default of
    // InterpFile6.
    static const char* interp[12] = {"standard", "progress", "SolReturn", "standard",
                                     "standard", "synastry", "transits",  "progress",
                                     "progress", "calendar", "firdaria",  "midpoints"};
    for (int i = 0; i < 12; ++i)
        t.Text("InterpFile" + std::to_string(i + 1), interp[i], &d.InterpFile[i]);
    t.Text("StarFileName", "brady", &d.StarFileName);
    t.Text("PartsFileName", "allparts", &d.PartsFileName);
    // In the first five entries the digit of the extension matches the key, as in "quad1.wh4" for
    // WheelFile4. Entries 6 and 7 repeat the first default, and the dials follow the same scheme.
    static const char* wheels[7] = {"uni2.wh1",  "bi2.wh2",  "tri2.wh3", "quad1.wh4",
                                    "quin1.wh5", "uni2.wh1", "uni2.wh1"};
    static const char* dials[7] = {"dial90b.di1", "dial90.di2",  "dial90.di3", "dial90.di4",
                                   "dial90.di5",  "dial90b.di1", "dial90b.di1"};
    for (int i = 0; i < 7; ++i) {
        t.Text("WheelFile" + std::to_string(i + 1), wheels[i], &d.WheelFile[i]);
        t.Text("DialFile" + std::to_string(i + 1), dials[i], &d.DialFile[i]);
    }
    NotSaved(t.Text("ChineseMansions", "ChLunMan.fst", &d.ChineseMansions));
    NotSaved(t.I16("SkipPointsListHeader", 0, &d.SkipPointsListHeader));
    NotSaved(t.Text("BirthdayCharts", "Birthday.ZNCht", &d.BirthdayCharts));
    NotSaved(t.Text("WordProcessor", "", &d.WordProcessor));
    NotSaved(t.Bool("UseDefaultWP", true, &d.UseDefaultWP));
    NotSaved(t.Bool("RTFOn", true, &d.RTFOn));
    // This default is put together whenever the table is built, so the program folder must be set
    // before settings are loaded or reset.
    t.Text("MainBackGraphicFile", FolderPaths[fpProgram] + "ZN9Back.svg", &d.MainBackGraphicFile);
    t.Text("BackGraphic", "", &d.BackGraphic);
    NotSaved(t.Text("Place", "Adelaide", &d.Place));
    NotSaved(t.Text("Country", "Australia", &d.Country));
    NotSaved(t.Text("TimeZone", "ACST -9:30", &d.TimeZone));
    NotSaved(t.Text("Latitude", "34S55", &d.Latitude));
    NotSaved(t.Text("Longitude", "138E35", &d.Longitude));
}

void CalculationRows(TableBuilder& t, ProgramSettingsData& d)
{
    // House systems are one lower in the file than in memory. The range 0 to 31 applies to the
    // file's number and Loader adds 1 afterwards: the default "4" becomes 5 in HouseSystem, and
    // FieldText writes it as 4 again.
    Range(t.Add("HouseSystem", SettingType::HouseNumber, "4", &d.HouseSystem), 0, 31, Clamp::Low);
    Range(t.Add("HouseSystemSid", SettingType::HouseNumber, "25", &d.HouseSystemSid), 0, 31,
          Clamp::Low);
    NotSaved(t.I16("Coords", 1, &d.Coords));
    Range(t.I16("Ayanamsa", 1, &d.Ayanamsa), 1, 17, Clamp::Low);
    t.I16("SidAyanamsa", 3, &d.SidAyanamsa);
    t.Add("UserSVP", SettingType::TextDouble, "0.0", &d.UserSVP);
    t.Add("UserGeodeticOff", SettingType::TextDouble, "0", &d.UserGeodeticOff);
    t.Bool("Geocentric", false, &d.Geocentric);
    NotSaved(t.Bool("DeltaT", true, &d.DeltaT));
    t.Bool("TrueNode", true, &d.TrueNode);
    t.Bool("TrueBlackMoon", false, &d.TrueBlackMoon);
    t.Bool("Parallax", false, &d.Parallax);
    Range(t.I16("VulcanCalc", 1, &d.VulcanCalc), 1, 2, Clamp::Low);
    NotSaved(t.Bool("UseTrueObliquity", false, &d.UseTrueObliquity));
    t.Bool("OverrideHouses", false, &d.OverrideHouses);
    t.Bool("OverrideZodiac", false, &d.OverrideZodiac);
    t.Bool("OverrideCoords", false, &d.OverrideCoords);
    t.Bool("RelocateLatOnly", false, &d.RelocateLatOnly);
    // The default follows the clock: in the year 2000 it would be 1908. A stored value outside 1
    // to 9999 becomes 1, not this default.
    NotSaved(Range(t.I16("DefCentury", PresentYear() - 92, &d.DefCentury), 1, 9999, Clamp::Low));
    NotSaved(t.Bool("AutoTimezone", true, &d.AutoTimezone));
    t.Bool("ACSEmbedded", true, &d.ACSEmbedded);
    // Without a key of its own it takes the loaded ACSEmbedded, handed over as "-1" or "0", so
    // this row has to stay after that one.
    t.Add("ACSAtlas", SettingType::Bool, "=ACSEmbedded", &d.ACSAtlas);
    t.I32("ConversionStatus", 1, &d.ConversionStatus);
    Range(t.I16("RulershipLevel", 1, &d.RulershipLevel), 1, 99, Clamp::Low);
    t.Bool("UseRaysBaker", false, &d.UseRaysBaker);
}

void TechniqueRows(TableBuilder& t, ProgramSettingsData& d)
{
    Range(t.I16("ProgAngles", 1, &d.ProgAngles), 1, 5, Clamp::Low);
    t.I32("PrimRateMethod", 1, &d.PrimRateMethod);
    NotSaved(t.I32("PrimRateConverse", 1, &d.PrimRateConverse));
    Range(t.I32("ProgDay", 0, &d.ProgDay), 0, 1, Clamp::Low);
    t.Add("UserProgRate", SettingType::TextDouble, "0.002737909", &d.UserProgRate);
    t.Add("UserDirRate", SettingType::TextDouble, "1.0", &d.UserDirRate);
    NotSaved(t.Add("UserDirArc", SettingType::TextDouble, "0", &d.UserDirArc));
    t.I16("PhaseReturnsToFind", 14, &d.PhaseReturnsToFind);
    t.I16("ProgPhaseReturnsToFind", 5, &d.ProgPhaseReturnsToFind);
    t.I16("TranPhaseReturnsToFind", 5, &d.TranPhaseReturnsToFind);
    t.I16("EclipsesToFind", 5, &d.EclipsesToFind);
    Range(t.I32("StationMethod", 0, &d.StationMethod), 0, 3, Clamp::Low);
    Range(t.Dbl("StationTimeOrbDays", "1", &d.StationTimeOrbDays), 0, 30, Clamp::Max);
    Range(t.Dbl("StationAngleOrbDegs", "0.033334", &d.StationAngleOrbDegs), 0, 10, Clamp::Max);
    Range(t.Dbl("StationMinAbsDailyRate", "0.016667", &d.StationMinAbsDailyRate), 0, 5, Clamp::Max);
    Range(t.Dbl("StationRatioOfAvgSpeed", "0.03", &d.StationRatioOfAvgSpeed), 0, 1, Clamp::Max);
    t.Bool("ShowInWheels", true, &d.ShowInWheels);
    Range(t.I32("VoidOfCourseType", 0, &d.VoidOfCourseType), 0, 2, Clamp::Low);
    t.Bool("FirdariaVariant", false, &d.FirdariaVariant);
    t.I16("ParanFlag", 15, &d.ParanFlag);
    t.Bool("ParansAsLST", false, &d.ParansAsLST);
    t.Bool("ParansLSTAsTime", false, &d.ParansLSTAsTime);
    t.Bool("AllowOwnTreeMPs", false, &d.AllowOwnTreeMPs);
    t.Bool("TreeMPOrderUseSign", false, &d.TreeMPOrderUseSign);
    // The value 2 lies within the range but does not survive a load: AfterTableLoad turns it into
    // 10.
    Range(t.I16("BaseMPHouse", 10, &d.BaseMPHouse), 0, 10, Clamp::Low);
    NotSaved(Range(t.I32("RADecMPMethod", 0, &d.RADecMPMethod), 0, 3, Clamp::Low));
    NotSaved(t.Add("DialOrb", SettingType::TextDouble, "1.0", &d.DialOrb));
    NotSaved(t.Dbl("Cazimi", "0.28333333", &d.Cazimi));
    NotSaved(t.Dbl("Combust", "8.5", &d.Combust));
    NotSaved(t.Dbl("UnderSunsBeams", "17", &d.UnderSunsBeams));
    NotSaved(t.I32("PartileType", 0, &d.PartileType));
    NotSaved(t.Dbl("PartileOrb", "1", &d.PartileOrb));
    NotSaved(t.Bool("UseTranOrbsForTranCharts", true, &d.UseTranOrbsForTranCharts));
    t.Bool("VedicWarnTropical", true, &d.VedicWarnTropical);
}

// interpFontDefault serves the InterpFont row alone. Tables built elsewhere than in LoadSettings
// give that row an empty default, which does not affect SaveSettings because the row is not saved.
void ReportRows(TableBuilder& t, ProgramSettingsData& d, const std::string& interpFontDefault)
{
    for (int i = 0; i < 6; ++i)
        NotSaved(t.Text("Compliments" + std::to_string(i + 1), "", &d.Compliments[i]));
    NotSaved(t.Bool("DoCompliments", true, &d.DoCompliments));
    BlankBeforeZero(NotSaved(t.Bool("RepGlyphsOn", true, &d.RepGlyphsOn)));
    BlankBeforeZero(NotSaved(t.Bool("RepColorsOn", true, &d.RepColorsOn)));
    BlankBeforeZero(NotSaved(t.Bool("RepBoldOn", true, &d.RepBoldOn)));
    BlankBeforeZero(NotSaved(t.Bool("RepHeaderOn", false, &d.RepHeaderOn)));
    NotSaved(t.Add("RepModulus", SettingType::TextSingle, "90", &d.RepModulus));
    NotSaved(t.Add("RepOrb", SettingType::TextDouble, "1.0", &d.RepOrb));
    NotSaved(t.Add("RepFontSize", SettingType::TextSingle, "10", &d.RepFontSize));
    NotSaved(t.Add("InterpLeft", SettingType::ValSingle, "1605", &d.InterpLeft));
    NotSaved(t.Add("InterpTop", SettingType::ValSingle, "900", &d.InterpTop));
    NotSaved(t.Add("InterpHeight", SettingType::ValSingle, "3390", &d.InterpHeight));
    NotSaved(t.Add("InterpWidth", SettingType::ValSingle, "4590", &d.InterpWidth));
    NotSaved(t.Text("InterpFont", interpFontDefault, &d.InterpFont));
    NotSaved(t.Add("InterpFontCol", SettingType::ValInt32, "8388736", &d.InterpFontCol));
    NotSaved(t.Add("InterpFontSize", SettingType::TextSingle, "9", &d.InterpFontSize));
    NotSaved(t.Bool("InterpFontBold", false, &d.InterpFontBold));
    NotSaved(t.Bool("InterpFontItalic", false, &d.InterpFontItalic));
    NotSaved(t.Bool("InterpAutoSpeak", false, &d.InterpAutoSpeak));
    NotSaved(t.Bool("DynGlyphsOn", true, &d.DynGlyphsOn));
    NotSaved(t.Bool("DynColorsOn", true, &d.DynColorsOn));
    NotSaved(t.Bool("DynBoldOn", true, &d.DynBoldOn));
    NotSaved(Range(t.I32("DynSort", 0, &d.DynSort), 0, 8, Clamp::Low));
    NotSaved(t.I16("DynSelection", 14, &d.DynSelection));
    NotSaved(t.I16("EphSelection", 7, &d.EphSelection));
    NotSaved(t.Bool("OmitEmptyDynText", false, &d.OmitEmptyDynText));
    NotSaved(t.Bool("OmitEmptyDynEntry", false, &d.OmitEmptyDynEntry));
    NotSaved(t.I16("TextCats", 255, &d.TextCats));
    NotSaved(t.I16("IgnoreElementFile", 0, &d.IgnoreElementFile));
    t.Bool("DynFullAccuracyOn", false, &d.DynFullAccuracyOn);
    t.Bool("DynFullHeaderOn", false, &d.DynFullHeaderOn);
    t.Bool("EclipsePhaseTimes", true, &d.EclipsePhaseTimes);
}

void PictureRows(TableBuilder& t, ProgramSettingsData& d)
{
    Range(t.I16("CopyDest", 2, &d.CopyDest), 1, 6, Clamp::Low);
    t.Bool("MFCaptions", true, &d.MFCaptions);
    t.Bool("MFMonochrome", false, &d.MFMonochrome);
    Range(t.I16("JPEGQuality", 100, &d.JPEGQuality), 1, 100, Clamp::Low);
    Range(t.I16("Palette", 0, &d.Palette), 0, 2, Clamp::Low);
    // The margins go to the nearer limit: 0.5 becomes 0.4 and -0.1 becomes 0. With Clamp::Low a
    // margin slightly too large would drop to 0 instead.
    Range(t.Add("LMargin", SettingType::TextSingle, "0.01", &d.LMargin), 0, 0.4, Clamp::Near);
    Range(t.Add("TMargin", SettingType::TextSingle, "0.01", &d.TMargin), 0, 0.4, Clamp::Near);
    Range(t.Add("RMargin", SettingType::TextSingle, "0.01", &d.RMargin), 0, 0.4, Clamp::Near);
    Range(t.Add("BMargin", SettingType::TextSingle, "0.01", &d.BMargin), 0, 0.4, Clamp::Near);
    t.Bool("DayPartOnly", false, &d.DayPartOnly);
    t.Bool("MCAlwaysAbove", true, &d.MCAlwaysAbove);
    t.Add("BackColor", SettingType::ValInt32, "16777215", &d.BackColor);
    t.I16("TileMainBackGraphic", 0, &d.TileMainBackGraphic);
    t.I16("TileBackGraphic", -1, &d.TileBackGraphic);
    t.I32("MainBackColor", 16777215, &d.MainBackColor);
    InMain(t.Text("ColSchemeScreen", "Light Background", &d.ColSchemeScreen));
    InMain(t.Text("ColSchemePrinter", "Std", &d.ColSchemePrinter));
    InMain(t.Text("ColSchemeLight", "Light Background", &d.ColSchemeLight));
    InMain(t.Text("ColSchemeDark", "Dark Background", &d.ColSchemeDark));
    // The printer chosen in the print dialog; the system's default printer is
    // never changed.
    t.Text("PrinterName", "", &d.PrinterName);
    InMain(t.Bool("AlwaysShowAsc", false, &d.AlwaysShowAsc));
    InMain(t.Bool("AlwaysShowMC", false, &d.AlwaysShowMC));
    NotSaved(t.Bool("LastPageAsDefault", false, &d.LastPageAsDefault));
    // These keys count from 0, unlike InterpFile and WheelFile: they run from ViewMenu0 to
    // ViewMenu9.
    for (int i = 0; i < 10; ++i)
        t.Text("ViewMenu" + std::to_string(i), StandardViewPage(i), &d.ViewMenu[i]);
    t.Text("PlanetOrder", "", &d.PlanetOrder);
    NotSaved(t.Text("AspectOrder", "", &d.AspectOrder));
    t.Bool("NowButtonGiveSecs", false, &d.NowButtonGiveSecs);
    NotSaved(t.Bool("ViewChartAutoRedraw", true, &d.ViewChartAutoRedraw));
    t.I32("PreviewOption", 0, &d.PreviewOption);
    NotSaved(t.Dbl("PreviewCaptionFontSize", "12.75", &d.PreviewCaptionFontSize));
    NotSaved(t.Text("CaptionDateFormat", "D MMM Y, W", &d.CaptionDateFormat));
    t.Bool("HighlightOOBPoints", true, &d.HighlightOOBPoints);
    t.I32("HighlightOOBColor", 16711935, &d.HighlightOOBColor);
    BlankBeforeZero(NotSaved(t.Bool("ShowAnglesInGrid", false, &d.ShowAnglesInGrid)));
    BlankBeforeZero(NotSaved(t.Bool("AngleInDMS", true, &d.AngleInDMS)));
    BlankBeforeZero(NotSaved(t.Bool("AngleBaseTo180", true, &d.AngleBaseTo180)));
    t.Bool("SaveOnExit", true, &d.SaveOnExit);
    t.Bool("Rounding", false, &d.Rounding);
    t.Bool("IsTeacher", false, &d.IsTeacher);
    t.Bool("Sound", true, &d.Sound);
    t.Bool("AutoSave", false, &d.AutoSave);
    NotSaved(t.Bool("PopupSabianOracle", false, &d.PopupSabianOracle));
    NotSaved(InMain(t.I16("ForceWebEmail", 0, &d.ForceWebEmail)));
}

// Keys such as Algorithm and Point occur in more than one section, so a row is identified by
// section and key together. Each block sets t.section before adding its rows, and the last line
// puts the main section back for whatever is added next.
void SectionRows(TableBuilder& t, ProgramSettingsData& d)
{
    t.section = "AspectHighlight";
    InMain(t.I32("Algorithm", 0, &d.HighlightAlgorithm));
    InMain(t.Byte("Multiplier", 7, &d.HighlightMultiplier));
    // "NumAbsOrbs", "MaxOrb" + n and "Multiplier" + n are a list (LoadSettings).
    InMain(t.Bool("DrawConjunction", false, &d.HighlightDrawConjunction));
    InMain(t.Bool("UseAppSepLineStyle", false, &d.HighlightUseAppSepLineStyle));

    t.section = "AspectFilter";
    InMain(t.I32("Algorithm", 0, &d.FilterAlgorithm));
    InMain(t.Byte("Percent", 50, &d.FilterPercent));
    InMain(t.Sgl("MaxOrb", "3", &d.FilterMaxOrb));
    InMain(t.Byte("Harmonic", 2, &d.FilterHarmonic));
    InMain(t.Byte("Aspect", 2, &d.FilterAspect));
    NotSaved(InMain(t.Byte("AspectPattern", 1, &d.FilterAspectPattern)));
    InMain(t.Byte("Point", 3, &d.FilterPoint));
    InMain(t.Byte("AppSep", 0, &d.FilterAppSep));
    InMain(t.Bool("AutoApply", true, &d.FilterAutoApply));
    InMain(t.Bool("AutoReset", true, &d.FilterAutoReset));

    t.section = "CalendarStyle";
    // Loading any settings file takes these four keys from the main file, so the calendar style is
    // the same whichever file is chosen; saving puts them into the chosen file.
    t.Bool("UseDefault", false, &d.CalendarUseDefault).where = ReadMainWriteChosen;
    t.I16("YearRange0", 1500, &d.CalendarYearRange0).where = ReadMainWriteChosen;
    t.I16("YearRange1", 1900, &d.CalendarYearRange1).where = ReadMainWriteChosen;
    t.Bool("ShowOverride", true, &d.CalendarShowOverride).where = ReadMainWriteChosen;

    t.section = "SuperImposition";
    Range(t.I32("Type", 0, &d.SuperType), 0, 2, Clamp::Low);
    t.I16("Point", 22, &d.SuperPoint);
    // The reference is looked up within this section, so it means the Point just above, with
    // default 22, and not the Point of AspectFilter, whose default is 3.
    t.Add("Point2", SettingType::Int16, "=Point", &d.SuperPoint2);
    t.Bool("ShowImposed", false, &d.SuperShowImposed);
    t.Bool("UseRadixPoint", false, &d.SuperUseRadixPoint);
    NotSaved(t.Bool("NoAutoReset", false, &d.SuperNoAutoReset));

    // The animated chart window writes its own keys: the first three when
    // it closes, "AnimateAutoDST" at each click of its box.
    t.section = "Animation";
    NotSaved(InMain(Range(t.I16("Speed", 100, &d.AnimationSpeed), 0, 1000, Clamp::Low)));
    NotSaved(InMain(Range(t.I16("StepBy", 3, &d.AnimationStepBy), 0, 6, Clamp::Low)));
    // The lower limit keeps the interval above zero: a stored 0 becomes 0.001.
    NotSaved(InMain(Range(t.Add("Interval", SettingType::TextSingle, "1", &d.AnimationInterval),
                          0.001, 1000, Clamp::Near)));
    NotSaved(InMain(t.Bool("AnimateAutoDST", true, &d.AnimateAutoDST)));
    t.section = kMainSection;
}

// Kept apart from BuildTable so that LoadEmailOptions and SaveEmailOptions can handle these
// options without the rest. Of the two EmailAs keys, the one numbered 0 defaults to true and the
// other to false.
void EmailRows(TableBuilder& t, EmailOptions& e)
{
    t.section = "Email";
    for (int i = 0; i < 2; ++i) {
        InMain(t.Bool("EmailAs" + std::to_string(i), i == 0, &e.EmailAs[i]));
        InMain(t.Bool("Comments" + std::to_string(i), false, &e.Comments[i]));
        InMain(t.Bool("Events" + std::to_string(i), false, &e.Events[i]));
    }
    InMain(Range(t.I32("FileVer2", -1, &e.FileVer), -1, 3, Clamp::Low));
    InMain(t.Bool("PromptEachTime2", true, &e.PromptEachTime));
    t.section = kMainSection;
}

// The whole table in load order, pointing into `d`.
// interpFontDefault: the default of "InterpFont", which the caller of loading
// hands in; "" elsewhere.
std::vector<Row> BuildTable(ProgramSettingsData& d, const std::string& interpFontDefault = {})
{
    // The e-mail rows are not part of this table; code that needs them calls EmailRows as well.
    // The rows are moved out, but their field pointers still lead into d.
    TableBuilder t;
    FilesRows(t, d);
    CalculationRows(t, d);
    TechniqueRows(t, d);
    ReportRows(t, d, interpFontDefault);
    PictureRows(t, d);
    SectionRows(t, d);
    return std::move(t.rows);
}

// The value of a row's field as it is written to the file.
std::string FieldText(const Row& row)
{
    return std::visit(
        [&](auto* p) -> std::string {
            using T = std::remove_pointer_t<decltype(p)>;
            // The type of the field picks the branch when compiling. The 1 that Loader adds to a
            // house number is taken off only for int16_t, so a HouseNumber row needs a field of
            // that type.
            if constexpr (std::is_same_v<T, std::string>)
                return *p;
            else if constexpr (std::is_same_v<T, bool>)
                return *p ? "-1" : row.blankBeforeZero ? " 0" : "0";
            else if constexpr (std::is_same_v<T, int16_t>)
                return std::to_string(row.type == SettingType::HouseNumber ? *p - 1 : *p);
            else if constexpr (std::is_same_v<T, float> || std::is_same_v<T, double>)
                return IniNumberText(*p);
            else
                return std::to_string(static_cast<long long>(*p));
        },
        row.field);
}

// A whole number for an integer field: banker's rounding; a value the type
// cannot hold counts as outside every range.
bool ToWhole(double value, double lowest, double highest, long long& out)
{
    // NaN and infinity are refused first, and rounding comes before the test of the limits: for an
    // int16_t, 32767.4 gives 32767 and fits, while 32767.5 rounds to 32768 and is refused.
    if (!std::isfinite(value))
        return false;
    double r = RoundHalfEven(value);
    if (r < lowest || r > highest)
        return false;
    out = static_cast<long long>(r);
    return true;
}

// With the range 1 to 100, the value 150 becomes 1 under Low and 100 under Near or Max. The value
// 0 becomes 1 under Low and Near, while Max tests the upper limit alone.
double ApplyClamp(const Row& row, double v)
{
    switch (row.clamp) {
    case Clamp::Low:
        return (v >= row.low && v <= row.high) ? v : row.low;
    case Clamp::Near:
        return ClampDouble(v, row.low, row.high);
    case Clamp::Max:
        return v > row.high ? row.high : v;
    case Clamp::None:
        return v;
    }
    return v;
}

// The cast to T is reached only with a number that fits. For instance 40000 does not fit an
// int16_t: JPEGQuality, with Clamp::Low and the range 1 to 100, becomes 1, just as it would for
// 200, while TileBackGraphic, which has no range, takes its default -1.
template <typename T> void StoreWhole(const Row& row, double value, double fallback, T* field)
{
    long long whole = 0;
    if (!ToWhole(value, std::numeric_limits<T>::lowest(), std::numeric_limits<T>::max(), whole)) {
        // Too large for the field: out of any range, or the default.
        whole = row.clamp == Clamp::Low ? static_cast<long long>(row.low)
                                        : static_cast<long long>(fallback);
    }
    *field = static_cast<T>(ApplyClamp(row, static_cast<double>(whole)));
}

// Reads rows from the chosen or the main file into the fields they point at, opening the files
// once for a whole table. Load must be called in table order, because a default can depend on a
// field filled by an earlier row.
class Loader {
  public:
    // When both names are equal, main_ stays an empty ProfileFile and For sends the rows to
    // chosen_, so the same file is not opened twice.
    Loader(const std::string& chosen, const std::string& main)
        : chosen_(chosen), main_(chosen == main ? ProfileFile() : ProfileFile(main)),
          sameFile_(chosen == main)
    {
    }

    const ProfileFile& For(const Row& row) const
    {
        return row.where == Chosen || sameFile_ ? chosen_ : main_;
    }

    // A key that is present but blank still counts as present, so a text field becomes empty
    // instead of taking its default. That is what makes the empty values written by Put last until
    // the next load.
    void Load(const Row& row, const std::vector<Row>& table)
    {
        const ProfileFile& file = For(row);
        std::string def = DefaultOf(row, table);
        bool present = file.Has(row.section, row.key);
        std::string text =
            present ? TrimBlanksAndTabs(file.Get(row.section, row.key)) : TrimBlanksAndTabs(def);
        // The pointer type held by the row picks the overload of Store: one for text, one for bool
        // and a template for the numbers.
        std::visit([&](auto* p) { Store(row, present, text, def, p); }, row.field);
    }

  private:
    // A reference gives what the other field holds at this moment, not its declared default, so
    // that row must already be loaded. The sections are compared as pointers, which works because
    // rows added under one section share the same pointer. A name that matches no row gives an
    // empty default.
    static std::string DefaultOf(const Row& row, const std::vector<Row>& table)
    {
        if (row.defaultText.empty() || row.defaultText[0] != '=')
            return row.defaultText;
        for (const Row& other : table)
            if (other.key == row.defaultText.substr(1) && other.section == row.section)
                return FieldText(other);
        return {};
    }

    // The row's type, not the type of its field, decides how the text is read: BackColor and
    // MainBackColor are both int32_t, yet the first goes through Val and the second through
    // IniNumberFromText.
    static double NumberOf(const Row& row, const std::string& text)
    {
        switch (row.type) {
        case SettingType::ValSingle:
        case SettingType::ValInt32:
            return Val(text);
        default:
            return IniNumberFromText(text);
        }
    }

    void Store(const Row&, bool, const std::string& text, const std::string&, std::string* p)
    {
        *p = text;
    }
    void Store(const Row&, bool, const std::string& text, const std::string&, bool* p)
    {
        *p = IniNumberFromText(text) != 0;
    }
    template <typename T>
    void Store(const Row& row, bool, const std::string& text, const std::string& def, T* p)
    {
        // An error while reading the number becomes infinity, so it takes the same path as other
        // unusable values: floating-point fields fall back to the default, whole-number fields go
        // to StoreWhole.
        double value = 0;
        try {
            value = NumberOf(row, text);
        } catch (const VbError&) {
            value = std::numeric_limits<double>::infinity(); // beyond any field
        }
        if constexpr (std::is_floating_point_v<T>) {
            if (!std::isfinite(value))
                value = NumberOf(row, def);
            *p = static_cast<T>(ApplyClamp(row, value));
        } else {
            // If the default text cannot be read either, the fallback stays 0.
            double fallback = 0;
            try {
                fallback = NumberOf(row, def);
            } catch (const VbError&) {
            }
            StoreWhole(row, value, fallback, p);
            // This has to follow StoreWhole, because the range of the row is meant for the number
            // as it stands in the file.
            if (row.type == SettingType::HouseNumber)
                *p = static_cast<T>(*p + 1);
        }
    }

    ProfileFile chosen_;
    ProfileFile main_;
    bool sameFile_;
};

} // namespace

// An empty name stands for the main file, which makes chosen and main the same file for Loader and
// SaveSettings. Folder and name are joined as they are, so the folder must end in a separator.
std::string SettingsFileOf(const std::string& fileName)
{
    return fileName.empty() ? MainSettingsFile : FolderPaths[fpSettings] + fileName;
}

// AfterTableLoad is not run here, so FolderPaths is left alone and the compliment lines stay
// blank. The few rules that must hold after a reset are repeated below the two tables; a new rule
// in AfterTableLoad may be needed here too.
void ResetProgramSettings()
{
    ProgramSettings = ProgramSettingsData{};
    std::vector<Row> table = BuildTable(ProgramSettings);
    // The two names are equal, so the rows look into a single ProfileFile, and a key it lacks
    // takes the default of its row.
    Loader loader({}, {});
    for (const Row& row : table)
        loader.Load(row, table);
    TableBuilder email;
    EmailRows(email, ProgramSettings.Email);
    for (const Row& row : email.rows)
        loader.Load(row, email.rows);
    ProgramSettings.SecondPointFileName = ProgramSettings.PointFileName;
    ProgramSettings.UseDefaultWP = true;
    ProgramSettings.Place = FixedText20(ProgramSettings.Place);
    ProgramSettings.Country = FixedText20(ProgramSettings.Country);
    // Has to come before ApplySettingsSnapshots, which hands on the DefaultZoneHours worked out
    // here.
    ParseDefaultPlace(ProgramSettings);
    ApplySettingsSnapshots();
}

// Lists declarations, not current values: a default that refers to another key is given as
// written, such as "=PointFileName". The table is built over a scratch object, so ProgramSettings
// is not touched, and no field pointer gets into the result. The last flag is true for MainFile
// rows but not for ReadMainWriteChosen ones.
std::vector<SettingInfo> ProgramSettingsTable()
{
    ProgramSettingsData scratch{};
    std::vector<Row> rows = BuildTable(scratch);
    TableBuilder email;
    EmailRows(email, scratch.Email);
    rows.insert(rows.end(), email.rows.begin(), email.rows.end());
    std::vector<SettingInfo> out;
    for (const Row& r : rows)
        out.push_back(
            {r.section, r.key, r.type, r.defaultText, r.low, r.high, r.saved, r.where == MainFile});
    // These keys have no row in the table, so they are listed as text without a range and as not
    // saved.
    for (const SettingKey* k : kSingleSettingKeys)
        out.push_back(
            {k->section, k->key, SettingType::Text, SettingDefault(*k), 0, 0, false, false});
    return out;
}

namespace {

// Compares the section by its text, so an Algorithm or Point of another section is not found. The
// result points into rows and is valid only while that vector is unchanged; nullptr means no such
// key.
const Row* MainSectionRow(const std::vector<Row>& rows, std::string_view key)
{
    const auto row = std::find_if(rows.begin(), rows.end(), [&](const Row& r) {
        return std::string_view(r.section) == kMainSection && r.key == key;
    });
    return row == rows.end() ? nullptr : &*row;
}

// The declared default of a key of the main section, spelled as the table
// spells it; a default naming another key is that key's default.
std::string MainSettingDefault(std::string_view key)
{
    ProgramSettingsData scratch{};
    const std::vector<Row> rows = BuildTable(scratch);
    std::string wanted(key);
    // PatternPointsFileName, for example, leads to PointFileName and gives "plan&ch" in two
    // rounds. The number of rounds is limited by the size of the table, so rows that referred to
    // each other in a circle would end in an empty text instead of an endless loop.
    for (size_t hops = 0; hops <= rows.size(); ++hops) {
        const Row* row = MainSectionRow(rows, wanted);
        if (!row)
            return {};
        if (row->defaultText.empty() || row->defaultText[0] != '=')
            return row->defaultText;
        wanted = row->defaultText.substr(1);
    }
    return {};
}

} // namespace

} // namespace zn

namespace zn {

namespace {

// The result has exactly 20 bytes: longer text is cut and shorter text is filled up, so "Adelaide"
// gets 12 blanks. Trim it before comparing it with ordinary text.
std::string FixedText20(const std::string& text)
{
    std::string out = text.substr(0, std::min<size_t>(text.size(), 20));
    out.resize(20, ' ');
    return out;
}

// The default place's zone and coordinates; texts that do not parse are
// reported by the parsers and give 0.
void ParseDefaultPlace(ProgramSettingsData& d)
{
    // TimeZone, Latitude and Longitude must be loaded before this runs. The fields filled here
    // have no keys of their own and are worked out again at each load and reset.
    float hours = 0;
    VbBool zoneError = VbFalse;
    ParseTimeZone(d.TimeZone, hours, d.DefaultZoneAbbrev, zoneError, true);
    d.DefaultZoneHours = hours;
    d.DefaultZoneAbbrev = d.DefaultZoneAbbrev.substr(0, 5);
    double value = 0;
    VbBool error = VbFalse;
    ParseLatitude(d.Latitude, value, error);
    d.DefaultLatitude = static_cast<float>(value);
    ParseLongitude(d.Longitude, value, error);
    d.DefaultLongitude = static_cast<float>(value);
}

// The rules that tie keys together or reach beyond one key.
void AfterTableLoad(ProgramSettingsData& d, const ProfileFile& chosen, const ProfileFile& main,
                    const SettingsLoadInput& input)
{
    // A stored folder replaces the entry in FolderPaths only if it exists; otherwise the entry
    // keeps the value it had. SaveSettings copies in the other direction.
    for (auto [path, index] :
         {std::pair{&d.ChartDataPath, fpCharts}, std::pair{&d.SavedImagePath, fpReportsGraphics}})
        if (!path->empty() && FolderExists(*path))
            FolderPaths[index] = AppendPathPart(*path, "/");

    d.SecondPointFileName = d.PointFileName;
    // Wheel and dial entries are names without a folder, so a stored path is reduced to its last
    // part. This comes before the test of the extension below, which looks at the fifth wheel, at
    // index 4.
    for (std::string& f : d.WheelFile)
        f = FileNameOf(ToSlashes(f));
    for (std::string& f : d.DialFile)
        f = FileNameOf(ToSlashes(f));
    if (ExtensionOf(d.WheelFile[4]) != "wh5")
        d.WheelFile[4] = "quin1.wh5";
    if (d.WordProcessor.empty())
        d.UseDefaultWP = true;

    d.Place = FixedText20(d.Place);
    d.Country = FixedText20(d.Country);
    ParseDefaultPlace(d);

    // The row has no range, so single values are replaced here: 1 and 9 go back to the default 3
    // and the others pass.
    if (d.SidAyanamsa == 1 || d.SidAyanamsa == 9)
        d.SidAyanamsa = 3;
    if (d.BaseMPHouse == 2)
        d.BaseMPHouse = 10;
    // The fraction is dropped before the test, so 10.9 becomes 10 and 14.5 becomes 14. A size
    // outside 6 to 14 becomes 6 at either end: 20 gives 6, not 14.
    double wholeSize = Fix(d.RepFontSize);
    d.RepFontSize = (wholeSize >= 6 && wholeSize <= 14) ? static_cast<float>(wholeSize) : 6.0f;
    // A count of 0 or less from the caller switches the check off. With a count of 3, both 0 and 5
    // become 1.
    auto clampCount = [](int32_t value, int n) {
        return n > 0 && (value < 1 || value > n) ? 1 : value;
    };
    d.PrimRateMethod = clampCount(d.PrimRateMethod, input.primaryRateMethods);
    d.PrimRateConverse = clampCount(d.PrimRateConverse, input.primaryConverseMethods);
    // The user direction rate divides arcs into years: a rate of 0, below 0
    // or unreadable is refused.
    if (!(d.UserDirRate > 0 && d.UserDirRate < 1e300))
        d.UserDirRate = 1.0;

    bool allEmpty = true;
    for (const std::string& line : d.Compliments)
        allEmpty = allEmpty && line.empty();
    if (allEmpty)
        for (size_t i = 0; i < kDefaultComplimentLines.size(); ++i)
            d.Compliments[i] = kDefaultComplimentLines[i];
    d.InterpFont = TrimBlanksAndTabs(StripAtNull(d.InterpFont));
    // There is no key for this option; each load switches it off again.
    d.VernalPointOff = false;

    // The highlight orbs: a list of "NumAbsOrbs" entries.
    double count = main.Has("AspectHighlight", "NumAbsOrbs")
                       ? IniNumberFromText(main.Get("AspectHighlight", "NumAbsOrbs"))
                       : 0;
    // A count outside 0 to 255 gives empty lists. Both lists get the same length and are filled
    // with 1 beforehand, so an entry with a missing key keeps that value and the indexes still
    // match.
    int n = (count >= 0 && count <= 255) ? RoundEven(count) : 0;
    d.HighlightMaxOrb.assign(n, 1.0f);
    d.HighlightMultipliers.assign(n, 1);
    for (int i = 0; i < n; ++i) {
        std::string k = std::to_string(i + 1);
        if (main.Has("AspectHighlight", "MaxOrb" + k))
            d.HighlightMaxOrb[i] =
                static_cast<float>(IniNumberFromText(main.Get("AspectHighlight", "MaxOrb" + k)));
        if (main.Has("AspectHighlight", "Multiplier" + k)) {
            // The limits are tested before rounding: 2.5 becomes 2, while 300 or -1 gives 1.
            // Without the test the cast to uint8_t could not hold the value.
            double m = IniNumberFromText(main.Get("AspectHighlight", "Multiplier" + k));
            d.HighlightMultipliers[i] =
                m >= 0 && m <= 255 ? static_cast<uint8_t>(RoundHalfEven(m)) : 1;
        }
    }

    // The entries are numbered from 1 and the first blank one ends the list: if 1, 2 and 4 are
    // filled, only the first two are read.
    auto readList = [&](const SettingKeyList& keys, std::vector<std::string>& list) {
        list.clear();
        for (int i = 1; i <= kMostRecentListEntries; ++i) {
            std::string v = TrimBlanksAndTabs(main.Get(keys.section, SettingListKey(keys, i)));
            if (v.empty())
                break;
            list.push_back(v);
        }
    };
    readList(kChartsMRUList, d.ChartsMRU);
    readList(kFoldersMRUList, d.FoldersMRU);
    (void)chosen;
}

std::string LastUpdatedText()
{
    static const char* months[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    LocalTime t = CurrentClock().Now();
    char buf[64];
    // Adding 11 before the remainder turns month 1 into index 0 and month 12 into index 11. The
    // month names come from the fixed table above, so the text does not depend on the system's
    // language.
    std::snprintf(buf, sizeof buf, "%d %s %02d %02d:%02d:%02d", t.day, months[(t.month + 11) % 12],
                  t.year % 100, t.hour, t.minute, t.second);
    return buf;
}

// An empty value is written as such when the key has a default of its own:
// a missing key would bring that default back at the next start (an edited,
// unnamed colour scheme would come back as "Light Background").
void Put(ProfileFile& file, std::string_view section, std::string_view key,
         const std::string& value, bool hasDefault = false)
{
    // hasDefault looks at the declared default, and a reference such as "=ColSgnFileName" counts
    // as one. Where there is no default, the key can be deleted because a missing key loads as
    // empty text anyway.
    if (value.empty() && !hasDefault)
        file.DeleteKey(section, key);
    else
        file.Set(section, key, value);
}

} // namespace

// The order matters: AfterTableLoad corrects what the tables loaded, and the snapshots must see
// the corrected values. Fields are overwritten in place without a reset first, so a field with
// neither a row nor a rule keeps what it had.
void LoadSettings(const std::string& fileName, const SettingsLoadInput& input)
{
    std::string chosen = SettingsFileOf(fileName);
    ProfileFile chosenFile(chosen);
    ProfileFile mainFile(MainSettingsFile);

    const std::vector<Row> table = BuildTable(ProgramSettings, input.defaultInterpFont);
    Loader loader(chosen, MainSettingsFile);
    for (const Row& row : table)
        loader.Load(row, table);
    LoadEmailOptions(ProgramSettings.Email);
    AfterTableLoad(ProgramSettings, chosenFile, mainFile, input);
    ApplySettingsSnapshots();
    ApplySettingsToMenus();
}

// Returns false before anything is written if the name or one of the files is unusable. After that
// point a failed save does not stop the remaining steps; it only shows in the result.
bool SaveSettings(const std::string& fileName, const SettingsSaveInput& input)
{
    std::string chosenPath = SettingsFileOf(fileName);
    bool same = chosenPath == MainSettingsFile;
    ProfileFile chosen(chosenPath);
    ProfileFile mainOnly = same ? ProfileFile() : ProfileFile(MainSettingsFile);
    // A file that exists but cannot be read is never replaced by our keys alone.
    if (chosenPath.empty() || !chosen.Load() || (!same && !mainOnly.Load()))
        return false;
    // When one file plays both parts, main has to be the same object as chosen. Two objects for
    // one path would each hold only part of the changes, and the later save could undo the earlier
    // one.
    ProfileFile& main = same ? chosen : mainOnly;
    ProgramSettingsData& d = ProgramSettings;

    chosen.Set(kMainSection, "Last Updated", LastUpdatedText());
    chosen.Set(kVersionMarkKey.section, kVersionMarkKey.key, std::to_string(kVersionMark));
    // Takes over the folders now in use before the table is written; otherwise the paths from the
    // last load would be saved again.
    d.ChartDataPath = FolderPaths[fpCharts];
    d.SavedImagePath = FolderPaths[fpReportsGraphics];
    for (const Row& row : BuildTable(d)) {
        if (!row.saved)
            continue;
        // ReadMainWriteChosen rows go to the chosen file here, like ordinary ones.
        ProfileFile& target = row.where == MainFile ? main : chosen;
        Put(target, row.section, row.key, FieldText(row), !row.defaultText.empty());
    }
    // Reverse has no row, and LoadSettings does not read this key: ApplySettingsToMenus works the
    // flag out from BackColor.
    chosen.Set(kMainSection, "Reverse", d.Reverse ? "-1" : "0");
    if (input.writeFonts) {
        Put(chosen, kScreenFontKey.section, kScreenFontKey.key, input.screenFont);
        Put(chosen, kPrinterFontKey.section, kPrinterFontKey.key, input.printerFont);
    }
    // Loading reads only as many entries as this count says, so keys left in the file from a
    // longer list do no harm and are not removed here.
    main.Set("AspectHighlight", "NumAbsOrbs", std::to_string(d.HighlightMaxOrb.size()));
    for (size_t i = 0; i < d.HighlightMaxOrb.size(); ++i) {
        std::string k = std::to_string(i + 1);
        main.Set("AspectHighlight", "MaxOrb" + k, IniNumberText(d.HighlightMaxOrb[i]));
        // The two lists may differ in length by now. A missing multiplier is written as 1, the
        // value loading would assume for it.
        uint8_t m = i < d.HighlightMultipliers.size() ? d.HighlightMultipliers[i] : 1;
        main.Set("AspectHighlight", "Multiplier" + k, std::to_string(m));
    }

    bool ok = chosen.Save();
    // Save stands before ok in the expression, so the main file is written even if saving the
    // chosen one failed.
    if (!same)
        ok = mainOnly.Save() && ok;
    if (input.saveDisplayOptions)
        input.saveDisplayOptions(chosenPath);
    // SaveEmailOptions opens the main file anew, so it has to follow the saves above to build on
    // what they wrote. It stands first in the expression and therefore runs even when ok is
    // already false.
    return SaveEmailOptions(d.Email) && ok;
}

// Asks the file and not ProgramSettings, so the answer can differ from the loaded value, which may
// have been clamped or changed since.
std::string ReadDeclaredMainSetting(std::string_view key, const std::string& file)
{
    return ReadIniString(kMainSection, key, MainSettingDefault(key), file);
}

bool WriteMainSettingDefault(std::string_view key)
{
    return WriteIniString(kMainSection, key, MainSettingDefault(key));
}

// Writes one field as it is in memory, in the form FieldText gives it, such as a house system less
// 1. Rows marked as not saved can be written this way too. A key without a row in the main section
// gives false and nothing is written.
bool WriteLoadedSetting(std::string_view key)
{
    const std::vector<Row> rows = BuildTable(ProgramSettings);
    const Row* row = MainSectionRow(rows, key);
    return row && WriteIniString(kMainSection, key, FieldText(*row));
}

// The row serves only to confirm that the key is declared. The text is written as given, without
// conversion or range check, and the field in ProgramSettings keeps its value.
bool WriteLoadedSetting(std::string_view key, std::string_view text)
{
    ProgramSettingsData scratch{};
    const std::vector<Row> rows = BuildTable(scratch);
    return MainSectionRow(rows, key) && WriteIniString(kMainSection, key, text);
}

// Adjusts two fields of ProgramSettings: an empty ParanFlag becomes 1, and Reverse is worked out
// again. It must run after BackColor has been loaded or changed.
void ApplySettingsToMenus()
{
    ProgramSettingsData& d = ProgramSettings;
    if (d.ParanFlag == 0)
        d.ParanFlag = 1;
    // Reverse is set only if all three colour bytes are at most 128. White, 16777215, has 255 in
    // each and gives false; 8421504 has 128 in each and gives true; a single bright byte is enough
    // for false.
    d.Reverse = (d.BackColor & 0xFF) <= 128 && ((d.BackColor >> 8) & 0xFF) <= 128 &&
                ((d.BackColor >> 16) & 0xFF) <= 128;
}

// Works on the settings passed in and returns a separate value, so later changes to those settings
// do not reach it. DefaultZoneHours must already have been set by ParseDefaultPlace.
ValueTextOptions ValueTextOptionsOf(const ProgramSettingsData& d)
{
    ValueTextOptions options;
    options.rounding = d.Rounding;
    options.defaultCentury = d.DefCentury;
    options.defaultZoneHours = d.DefaultZoneHours;
    options.calendarUseDefault = d.CalendarUseDefault;
    options.calendarYearRange0 = d.CalendarYearRange0;
    options.calendarYearRange1 = d.CalendarYearRange1;
    options.calendarShowOverride = d.CalendarShowOverride;
    return options;
}

// Code that changes the sound option or one of the fields used by ValueTextOptionsOf has to call
// this again for the change to take effect there.
void ApplySettingsSnapshots()
{
    SetValueTextOptions(ValueTextOptionsOf(ProgramSettings));
    SetSoundsOn(ProgramSettings.Sound);
}

// "Sound Off" with on true loses its last three characters and becomes "Sound On"; "Sound On" with
// on false becomes "Sound Off". The blank in " On" keeps a caption that merely ends in those
// letters from matching. A caption that already fits, or has neither ending, comes back as it was,
// untrimmed.
std::string ToggledMenuCaption(std::string_view caption, bool on)
{
    std::string c = TrimBlanksAndTabs(caption);
    if (c.size() >= 3 && c.compare(c.size() - 3, 3, "Off") == 0 && on)
        return c.substr(0, c.size() - 3) + "On";
    if (c.size() >= 3 && c.compare(c.size() - 3, 3, " On") == 0 && !on)
        return c.substr(0, c.size() - 3) + " Off";
    return std::string(caption);
}

// Both names given to Loader are the main file, so it is opened once. The caller's object is
// filled directly through the row pointers, which need not be ProgramSettings.Email.
void LoadEmailOptions(EmailOptions& options)
{
    TableBuilder t;
    EmailRows(t, options);
    Loader loader(MainSettingsFile, MainSettingsFile);
    for (const Row& row : t.rows)
        loader.Load(row, t.rows);
}

// The rows need pointers to fields that can be changed, so the table is built over a copy of the
// const options. Returns false if there is no main file name or the save fails.
bool SaveEmailOptions(const EmailOptions& options)
{
    EmailOptions copy = options;
    TableBuilder t;
    EmailRows(t, copy);
    ProfileFile main(MainSettingsFile);
    for (const Row& row : t.rows)
        Put(main, row.section, row.key, FieldText(row), !row.defaultText.empty());
    return !MainSettingsFile.empty() && main.Save();
}

// Registers ResetProgramSettings as the reset of ProgramSettings. It takes defaults from
// FolderPaths and the clock, so both must be ready when it runs.
ZN_PROGRAM_STATE_RESET(kResetCore + 1, ProgramSettings, ResetProgramSettings);

} // namespace zn
