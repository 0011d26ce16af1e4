#pragma once

#include <array>
#include <cstdint>
#include <memory>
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

// What the higher layers do around loading and saving: display options and
// fonts read and write their own keys in the same file, the primary
// directions and the planet order table take their keys and give them back,
// and the menus show the loaded switches. Without installed services loading
// and saving touch only the settings' own keys.
class ProgramSettingsServices {
  public:
    virtual ~ProgramSettingsServices() = default;
    // Display options and fonts read `file` (just before "InterpLeft", since
    // the default of "InterpFont" comes from the fonts) and write theirs.
    virtual void ReadDisplayAndFonts(const std::string& file) = 0;
    virtual void SaveDisplayOptions(const std::string& file) = 0;
    // The standard screen font: the default of "InterpFont".
    virtual std::string DefaultInterpFont() = 0;
    // The screen and printer fonts written on save; false leaves both keys
    // as the file holds them.
    virtual bool FontNames(std::string& screen, std::string& printer) = 0;
    // How many rate and converse methods the primary directions know (0: the
    // loaded values are not checked).
    virtual int PrimaryRateMethodCount() = 0;
    virtual int PrimaryConverseMethodCount() = 0;
    // The primary directions take the loaded rate key and converse method,
    // and give their rate key back for saving.
    virtual void SetPrimaryRates(int32_t rateKey, int32_t converseMethod) = 0;
    virtual int32_t PrimaryRateKey() = 0;
    // The planet order table reads "PlanetOrder" and gives its text back.
    virtual void ParsePlanetOrder(const std::string& text) = 0;
    virtual std::string PlanetOrderText() = 0;
    // The window part of ApplySettingsToMenus.
    virtual void ApplyToMenus() = 0;
};
// nullptr puts back the services that leave everything to the settings.
void InstallProgramSettingsServices(std::shared_ptr<ProgramSettingsServices> services);
ProgramSettingsServices& CurrentProgramSettingsServices();

// Records what loading and saving ask of the layers above; answers with the
// canned values below (tests).
class RecordingProgramSettingsServices : public ProgramSettingsServices {
  public:
    void ReadDisplayAndFonts(const std::string& file) override;
    void SaveDisplayOptions(const std::string& file) override;
    std::string DefaultInterpFont() override { return interpFont; }
    bool FontNames(std::string& screen, std::string& printer) override;
    int PrimaryRateMethodCount() override { return rateMethods; }
    int PrimaryConverseMethodCount() override { return converseMethods; }
    void SetPrimaryRates(int32_t rateKey, int32_t converseMethod) override;
    int32_t PrimaryRateKey() override { return rateKey; }
    void ParsePlanetOrder(const std::string& text) override;
    std::string PlanetOrderText() override { return planetOrder; }
    void ApplyToMenus() override { calls.push_back("ApplyToMenus"); }

    // Each call with its argument: "ReadDisplayAndFonts <file>", ...
    std::vector<std::string> calls;
    std::string interpFont = "Arial";
    std::string screenFont, printerFont;
    bool hasFonts = false;
    int rateMethods = 0, converseMethods = 0;
    int32_t rateKey = 0;
    std::string planetOrder;
};

// The default compliments footer, used when all six lines are empty.
extern const std::array<const char*, 4> kDefaultComplimentLines;

// Loads every setting; "" means the main settings file, any other name that
// file in the Settings folder. Missing keys give defaults, values out of range
// are brought back by the declared clamps; nothing is reported.
void LoadSettings(const std::string& fileName = {});
// Writes every saved setting to the chosen file (the keys marked for the main
// file always to the main settings file). False when a file cannot be written.
bool SaveSettings(const std::string& fileName = {});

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
// 1 and the dark-background flag follows BackColor; then the installed hook.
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
