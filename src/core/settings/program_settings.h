// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace zn {

// The chart e-mail options, section "Email" of the main settings file.
struct EmailOptions {
    std::array<bool, 2> EmailAs{};
    std::array<bool, 2> Comments{};
    std::array<bool, 2> Events{};
    int32_t FileVer{}; // -1..3
    bool PromptEachTime{};
};

// The program-wide settings. The defaults, ranges and storage of every key are
// declared once, in the settings table of program_settings.cpp; ResetProgramSettings
// puts every field back to its table default (a plain ProgramSettingsData{} is
// all zeros and empty texts, not the defaults).
struct ProgramSettingsData {
    // Files and folders (file names without folder or extension unless noted).
    std::string ChartDataPath, SavedImagePath; // as read; the folder table holds the folders
    std::string ChartFileName, ChartFileExt;
    bool IsOstrelFile;
    std::string PlaceFileName;
    std::string PointFileName;       // the current point selection
    std::string SecondPointFileName; // the same key read again; other features change it
    std::string WheelTransitFileName, PatternPointsFileName, AspPntFileName;
    // Aspect set files (no folder, no ".asp") of the aspect manager.
    std::string AspectFileName, AspectStarName, AspectAstName, AspectPartName;
    std::string ColSgnFileName, ColSgnFillFileName, ColNakFileName, ColNakFillFileName;
    std::string ColPntFileName, ColAspFileName;
    std::string AstFileName, ElemFileName, ExtraFileName, UDPFileName;
    std::array<std::string, 12> InterpFile; // types 1..12 at index 0..11
    std::string StarFileName, PartsFileName;
    std::array<std::string, 7> WheelFile, DialFile; // file names with extension
    std::string ChineseMansions, BirthdayCharts;
    int16_t SkipPointsListHeader; // the points list of a page shows no title
    std::string WordProcessor;
    bool UseDefaultWP, RTFOn;
    std::string MainBackGraphicFile, BackGraphic;

    // Default place of new charts (texts as stored; the parsed forms below).
    std::string Place, Country; // 20 characters, blank-padded
    std::string TimeZone, Latitude, Longitude;
    double DefaultZoneHours;                 // west positive
    std::string DefaultZoneAbbrev;           // 5 characters
    float DefaultLatitude, DefaultLongitude; // degrees, north and west positive

    // Chart calculation.
    int16_t HouseSystem, HouseSystemSid; // 1..32 (stored one below)
    int16_t Coords, Ayanamsa, SidAyanamsa;
    double UserSVP, UserGeodeticOff;
    bool Geocentric, DeltaT, TrueNode, TrueBlackMoon;
    bool Parallax;
    int16_t VulcanCalc;
    bool UseTrueObliquity;
    bool OverrideHouses, OverrideZodiac, OverrideCoords;
    bool RelocateLatOnly;
    int16_t DefCentury;
    bool AutoTimezone, ACSEmbedded, ACSAtlas;
    int32_t ConversionStatus;
    int16_t RulershipLevel;
    bool UseRaysBaker;

    // Time techniques.
    int16_t ProgAngles;
    int32_t PrimRateMethod, PrimRateConverse, ProgDay;
    double UserProgRate, UserDirRate;
    double UserDirArc; // degrees; the last arc typed, not saved
    int16_t PhaseReturnsToFind, ProgPhaseReturnsToFind, TranPhaseReturnsToFind;
    int16_t EclipsesToFind;
    int32_t StationMethod;
    double StationTimeOrbDays, StationAngleOrbDegs;
    double StationMinAbsDailyRate, StationRatioOfAvgSpeed;
    bool ShowInWheels;
    int32_t VoidOfCourseType;
    bool FirdariaVariant;
    int16_t ParanFlag; // bits: 1 rising, 2 upper, 4 setting, 8 lower culmination
    bool ParansAsLST, ParansLSTAsTime;
    bool AllowOwnTreeMPs, TreeMPOrderUseSign;
    int16_t BaseMPHouse;
    int32_t RADecMPMethod;
    double DialOrb;
    double Cazimi, Combust, UnderSunsBeams;
    int32_t PartileType;
    double PartileOrb;
    bool UseTranOrbsForTranCharts, VedicWarnTropical;

    // Reports and interpretations.
    std::array<std::string, 6> Compliments;
    bool DoCompliments;
    bool RepGlyphsOn, RepColorsOn, RepBoldOn, RepHeaderOn;
    float RepModulus;
    double RepOrb;
    float RepFontSize;
    float InterpLeft, InterpTop, InterpHeight, InterpWidth; // twips
    std::string InterpFont;
    int32_t InterpFontCol;
    float InterpFontSize;
    bool InterpFontBold, InterpFontItalic, InterpAutoSpeak;
    bool DynGlyphsOn, DynColorsOn, DynBoldOn;
    int32_t DynSort;
    int16_t DynSelection, EphSelection;
    bool OmitEmptyDynText, OmitEmptyDynEntry;
    int16_t TextCats, IgnoreElementFile;
    bool DynFullAccuracyOn, DynFullHeaderOn, EclipsePhaseTimes;

    // Pictures, pages and windows.
    int16_t CopyDest;
    bool MFCaptions, MFMonochrome;
    int16_t JPEGQuality, Palette;
    float LMargin, TMargin, RMargin, BMargin; // 0..0.4 of the page
    bool DayPartOnly, MCAlwaysAbove;
    int32_t BackColor;
    int16_t TileMainBackGraphic, TileBackGraphic;
    int32_t MainBackColor;
    std::string ColSchemeScreen, ColSchemePrinter, ColSchemeLight, ColSchemeDark;
    std::string PrinterName; // empty: the system's default printer
    bool AlwaysShowAsc, AlwaysShowMC, LastPageAsDefault;
    std::array<std::string, 10> ViewMenu;
    std::string PlanetOrder, AspectOrder;
    bool NowButtonGiveSecs, ViewChartAutoRedraw;
    int32_t PreviewOption; // 0 wheel, 1 details, 2 details and comments
    double PreviewCaptionFontSize;
    std::string CaptionDateFormat;
    bool HighlightOOBPoints;
    int32_t HighlightOOBColor;
    bool ShowAnglesInGrid, AngleInDMS, AngleBaseTo180;

    // General.
    bool SaveOnExit, Rounding, IsTeacher, Sound, AutoSave;
    bool PopupSabianOracle;
    int16_t ForceWebEmail;
    bool VernalPointOff; // not stored; off after every load
    bool Reverse;        // dark background: no colour component of BackColor above 128

    // Section "AspectHighlight".
    int32_t HighlightAlgorithm;
    uint8_t HighlightMultiplier;
    std::vector<float> HighlightMaxOrb;        // NumAbsOrbs entries
    std::vector<uint8_t> HighlightMultipliers; // NumAbsOrbs entries
    bool HighlightDrawConjunction, HighlightUseAppSepLineStyle;

    // Section "AspectFilter".
    int32_t FilterAlgorithm;
    uint8_t FilterPercent;
    float FilterMaxOrb;
    uint8_t FilterHarmonic, FilterAspect, FilterAspectPattern, FilterPoint;
    uint8_t FilterAppSep;
    bool FilterAutoApply, FilterAutoReset;

    // Section "CalendarStyle".
    bool CalendarUseDefault;
    int16_t CalendarYearRange0, CalendarYearRange1;
    bool CalendarShowOverride;

    // Section "SuperImposition".
    int32_t SuperType;
    int16_t SuperPoint, SuperPoint2;
    bool SuperShowImposed, SuperUseRadixPoint, SuperNoAutoReset;

    // Section "Animation": the animated chart window's speed slider (0..1000),
    // step unit (0 seconds .. 6 years), step count and daylight-saving box.
    int16_t AnimationSpeed, AnimationStepBy;
    float AnimationInterval;
    bool AnimateAutoDST;

    EmailOptions Email;

    // Sections "ChartsMRU" and "FoldersMRU" (up to kMostRecentListEntries
    // each; the main window writes them when it closes).
    std::vector<std::string> ChartsMRU, FoldersMRU;
};

// The most entries of the recent chart files and folders lists.
inline constexpr int kMostRecentListEntries = 10;

extern ProgramSettingsData ProgramSettings;

// Every field back to its declared default (the present year minus 92 for
// DefCentury).
void ResetProgramSettings();

// The default compliments footer, used when all six lines are empty.
extern const std::array<const char*, 4> kDefaultComplimentLines;

// What loading takes from the layers above, handed in by its caller: the
// default of "InterpFont" (the standard screen font) and how many rate and
// converse methods the primary directions know (0: the loaded values are not
// checked). The display options, fonts, primary directions, planet order and
// menus take what they need from the loaded settings afterwards, in the caller.
struct SettingsLoadInput {
    std::string defaultInterpFont;
    int primaryRateMethods = 0;
    int primaryConverseMethods = 0;
};

// What saving takes from the layers above, handed in by its caller: the
// screen and printer font names (without them both keys stay as the file
// holds them), and what writes the display options' own keys into the chosen
// file once the settings' keys are saved. The primary rate key and the planet
// order are saved from ProgramSettings, where the caller puts them first.
struct SettingsSaveInput {
    bool writeFonts = false;
    std::string screenFont, printerFont;
    std::function<void(const std::string& file)> saveDisplayOptions;
};

// The file that LoadSettings and SaveSettings use for a name: "" the main
// settings file, any other name that file in the Settings folder.
std::string SettingsFileOf(const std::string& fileName);

// Loads every setting from SettingsFileOf(fileName). Missing keys give
// defaults, values out of range are brought back by the declared clamps;
// nothing is reported.
void LoadSettings(const std::string& fileName = {}, const SettingsLoadInput& input = {});
// Writes every saved setting to the chosen file (the keys marked for the main
// file always to the main settings file). False when a file cannot be written.
bool SaveSettings(const std::string& fileName = {}, const SettingsSaveInput& input = {});

// One loaded key of the main section of `file` ("" = main settings file) with
// its default from the settings table (a key of ProgramSettings read before
// the settings are loaded).
std::string ReadDeclaredMainSetting(std::string_view key, const std::string& file = {});
// Writes the table's default of one key of the main section into the main
// settings file.
bool WriteMainSettingDefault(std::string_view key);
// Writes one loaded key of the main section into the main settings file, as
// SaveSettings writes it: the present value of its ProgramSettings field, or
// the caller's text for a key whose stored form is not its field's (an empty
// text deletes the key). False when the key is not in the settings table or
// the file cannot be written.
bool WriteLoadedSetting(std::string_view key);
bool WriteLoadedSetting(std::string_view key, std::string_view text);

// The data part of putting the settings into the menus: "ParanFlag" 0 becomes
// 1 and the dark-background flag follows BackColor. Loading does it; the
// windows' part is the caller's.
void ApplySettingsToMenus();

// The options the value texts take from the settings.
struct ValueTextOptions;
ValueTextOptions ValueTextOptionsOf(const ProgramSettingsData& d);
// Hands the current settings to the layers below that keep a snapshot of
// them: the value texts' options and the sounds option. Loading and resetting
// do it; code that changes ProgramSettings directly calls it afterwards.
void ApplySettingsSnapshots();

// The caption of an on/off menu item for a switch value: a trimmed caption
// ending in "Off" gets "On" when the value is on; one ending in " On" gets
// " Off" when it is off; any other caption is returned unchanged.
std::string ToggledMenuCaption(std::string_view caption, bool on);

void LoadEmailOptions(EmailOptions& options);
bool SaveEmailOptions(const EmailOptions& options);

// One row of the settings table, for the preferences dialog and the tests.
// The table lists the keys loaded into ProgramSettings and, not saved with
// them, the single keys of core/files/settings_names.h.
// TextDouble/TextSingle: a number kept as text, read with NumberFromText;
// ValSingle/ValInt32: the same read with Val (stops at the first character
// that is not part of a number); HouseNumber: stored one below the held value.
enum class SettingType {
    Text,
    Bool,
    Int16,
    Int32,
    Byte,
    Double,
    Single,
    TextDouble,
    TextSingle,
    ValSingle,
    ValInt32,
    HouseNumber
};
struct SettingInfo {
    std::string section, key;
    SettingType type;
    std::string defaultText; // "=Key" when the default is another key's loaded value
    double low, high;        // both 0: no range
    bool saved;
    bool mainFileOnly;
};
std::vector<SettingInfo> ProgramSettingsTable();

} // namespace zn
