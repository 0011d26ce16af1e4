// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/vocabulary.h"

#include <initializer_list>
#include <vector>

#include "core/files/folder_paths.h"
#include "core/files/swiss_eph_folder.h"
#include "core/settings/program_settings.h"
#include "core/tables/resource_strings.h"
#include "core/text/split.h"
#include "core/values/value_text_settings.h"
#include "core/values/zodiac_text.h"
#include "platform/program_state.h"

namespace zn {

// Fills the shared names, columns, colours and flags used for display and search. InitVocabulary
// sets the screen scale, checks the ephemeris and may stop there, then takes the locale flags and
// fills the tables, partly from the string table and partly from fixed lists. Language texts and
// folder paths must therefore be in place before it runs. Sign and month names are also copied to
// the value texts, so a change to them has to be handed over again. ApplySettingsToVocabulary adds
// the one zodiac name that depends on the user's settings.
const char* const QuoteChar = "\"";
// Screen scale relative to 96 dots per inch; 0 until InitVocabulary has run.
float DpiScaleX = 0, DpiScaleY = 0;
bool PrinterAvailable = false;
bool MonthFirstDates = false;
bool Clock24Hour = false;
int32_t ContrastForeColour = 0;
int32_t ChartBackColour = 0;
bool EnhancedMetafiles = false;
// Follows EnhancedMetafiles; change both through SetMetafileKind so that they agree.
std::string MetafileExtension;
bool NoZoneTableWarning = false;

std::array<std::string, 13> MonthShortNames, MonthLongNames;
// Elements 1 to 12 are the signs. Element 13 is an extra entry with a blank abbreviation, a name
// of its own and the value 255.
std::array<std::string, 14> SignAbbreviations, SignNames;
std::array<int16_t, 14> SignValues{};
std::array<int32_t, 15> SignColours{};
// The start-up code fills elements 0 to 50; those above stay empty unless something else sets
// them.
std::array<std::string, 101> PointAbbreviations, PointNames, PointLongNames;
std::array<std::string, 9> LunarPhaseNames;
std::array<std::string, 5> HemisphereNames, QuadrantNames, ElementNames;
std::array<std::string, 4> ModeNames;
std::array<std::string, 8> RayNames;
std::array<std::string, 4> HouseKindNames, StrengthNames;
std::array<std::string, 3> CoordinateSystemNames;
std::array<std::string, 5> TemperamentNames;
std::array<std::string, 9> QualityNames;
std::array<std::string, 5> SeasonNames;
std::array<std::string, 3> PolarityNames, HorizonHalfNames;
// Element 10 is filled separately, by ApplySettingsToVocabulary.
std::array<std::string, 18> ZodiacNames;
std::array<std::string, 4> SearchLogicWords;
std::array<std::string, 11> SearchPositionKinds;
std::array<std::string, 22> SearchPointConditions;
std::array<std::string, 8> SearchChartConditions;
std::array<std::string, 5> SearchAspectModifiers;
std::array<std::string, 6> SearchComparisons;
std::array<std::string, 4> SearchTextMatches;
// As in the name tables, element 0 of both column tables stays at its default, and the columns
// count from 1.
std::array<ChartListColumn, 20> ChartListColumns;
std::array<DynamicReportColumn, 25> DynamicReportColumns;
std::array<int16_t, 27> DynamicPointKindRanks{};
std::array<std::string, 10> StandardViewPages;
std::array<double, 13> ConstellationBoundaries{};

namespace {

template <size_t N>
void Fill(std::array<std::string, N>& names, size_t first,
          std::initializer_list<const char*> values)
{
    // Values that would fall past the end of the array are ignored.
    for (const char* value : values)
        if (first < N)
            names[first++] = value;
}

// Elements first .. first + count - 1 from strings group + 1 ... .
template <size_t N>
void FillFromStrings(std::array<std::string, N>& names, size_t first, int id, int count)
{
    // The id passed in is that of the first text itself: id 386 with count 8 puts strings 386 to
    // 393 into elements 1 to 8. There is no bounds check, so first + count must not exceed N.
    for (int i = 0; i < count; ++i)
        names[first + i] = GetResourceText(id + i, 0);
}

// The "|"-separated fields of a string, index 1 up; missing fields are empty.
std::vector<std::string> FieldsOf(int id, int wanted, int16_t& count)
{
    // One element more than wanted, because the fields are read from index 1.
    std::vector<std::string> fields(static_cast<size_t>(wanted) + 1);
    SplitAtDelimiter(GetResourceText(id, 0), fields, count, '|');
    return fields;
}

// The value texts' copy of the sign and month names.
void HandNamesToValueTexts()
{
    // The value texts work from this copy, so assigning to the tables alone does not reach them.
    ValueTextNames names;
    for (size_t i = 1; i <= 12; ++i) {
        names.signAbbreviations[i] = SignAbbreviations[i];
        names.signNames[i] = SignNames[i];
        names.monthLongNames[i] = MonthLongNames[i];
        names.monthShortNames[i] = MonthShortNames[i];
    }
    SetValueTextNames(std::move(names));
}

std::string FixedWidth(std::string text, size_t width)
{
    // resize cuts as well as pads: "May" gets six blanks at width 9, and a longer text loses its
    // end.
    text.resize(width, ' ');
    return text;
}

void InitNameTables()
{
    int16_t count = 0;
    for (int m = 1; m <= 12; ++m) {
        // Strings 441 to 452 hold the months as short name, then long name.
        std::vector<std::string> f = FieldsOf(440 + m, 2, count);
        MonthShortNames[m] = f[1];
        // Long month names are padded to 9, the length of "September", so they line up in columns.
        MonthLongNames[m] = FixedWidth(f[2], 9);
    }
    for (int s = 1; s <= 12; ++s) {
        // Strings 331 to 342 hold the signs as abbreviation, then name.
        std::vector<std::string> f = FieldsOf(330 + s, 2, count);
        SignAbbreviations[s] = FixedWidth(f[1], 2);
        SignNames[s] = f[2];
        SignValues[s] = 0;
        SignColours[s] = 16777215;
    }
    SignAbbreviations[13] = FixedWidth({}, 2);
    SignNames[13] = GetResourceText(160, 0);
    SignValues[13] = 255;
    // Must come after both loops above, since it copies what they have just filled.
    HandNamesToValueTexts();
    // Points start at 0, unlike months and signs: point 0 is string 760 and point 50 is string
    // 810.
    for (int p = 0; p <= 50; ++p) {
        std::vector<std::string> f = FieldsOf(760 + p, 3, count);
        PointAbbreviations[p] = f[1];
        PointNames[p] = f[2];
        // An entry with only two fields uses its name as the long name too.
        PointLongNames[p] = count > 2 ? f[3] : f[2];
    }
}

void InitColumns()
{
    const ChartListColumn chartColumns[19] = {
        {"Type", 42, 0},          {"Name", 130, 0},     {"Date", 73, 2},       {"Time", 42, 3},
        {"Zone", 73, 1},          {"Place", 50, 0},     {"Country", 50, 0},    {"Lat", 42, 4},
        {"Long", 42, 5},          {"Coords", 20, 0},    {"Zodiac", 40, 0},     {"Houses", 40, 0},
        {"Rating", 20, 0},        {"File", 100, 0},     {"Folder", 200, 0},    {"#", 25, 1},
        {"Days to B'day", 25, 1}, {"Comments", 200, 0}, {"Day of Week", 40, 0}};
    // The list counts from 0 and the table from 1, so "Type" becomes column 1 and "Day of Week"
    // column 19.
    for (int i = 0; i < 19; ++i)
        ChartListColumns[i + 1] = chartColumns[i];

    const DynamicReportColumn dynamicColumns[24] = {{"Point 1", "P1", 3, 25},
                                                    {"House 1", "H1", 4, 25},
                                                    {"Point 1 (House)", "P1 (H)", 8, 48},
                                                    {"Aspect", "Asp", 3, 30},
                                                    {"Point 2", "P2", 3, 25},
                                                    {"House 2", "H2", 4, 25},
                                                    {"Point 2 (House)", "P2 (H)", 8, 48},
                                                    {"E/X/L", "EXL", 3, 33},
                                                    {"Type 1", "Ty1", 8, 30},
                                                    {"Type 2", "Ty2", 8, 30},
                                                    {"Type1-Type2", "Type", 8, 50},
                                                    {"Date", "Date", 14, 80},
                                                    {"Time (hh:mm:ss)", "Time", 11, 80},
                                                    {"Time (hh:mm)", "Time", 5, 40},
                                                    {"Zone", "Zone", 5, 40},
                                                    {"Age Yrs", "Age", 7, 50},
                                                    {"Pos 1", "Pos1", 8, 60},
                                                    {"D/R 1", "D/R", 1, 25},
                                                    {"Pos1 D/R", "Pos1", 10, 70},
                                                    {"Pos 2", "Pos2", 8, 60},
                                                    {"D/R 2", "D/R", 1, 25},
                                                    {"Pos2 D/R", "Pos2", 10, 70},
                                                    {"Dyn. Rad. Chart", "Ch1", 30, 200},
                                                    {"Alt. Rad. Posns Chart", "Ch2", 30, 200}};
    for (int i = 0; i < 24; ++i)
        DynamicReportColumns[i + 1] = dynamicColumns[i];
}

void InitDynamicKindRanks()
{
    // Kinds and ranks run in different orders: kind 1 has rank 10, while kind 22 has rank 1.
    const int16_t ranks[26] = {10,   12,   11,   13,  16,  15,  14,  1011, 1020,
                               1030, 1040, 1050, 101, 102, 103, 104, 105,  106,
                               107,  1015, 1016, 1,   2,   3,   4,   5};
    for (int k = 1; k <= 26; ++k)
        DynamicPointKindRanks[k] = ranks[k - 1];
}

// These words are fixed in the code, so a language file does not change them. A word's place in
// its list is its index: "Is Peregine" is condition 13, and a word inserted before it would shift
// it and the ones after it.
void InitSearchVocabulary()
{
    Fill(SearchLogicWords, 1, {"And", "Or", "Xor"});
    Fill(SearchPositionKinds, 1,
         {"Longitude", "Long. Speed", "Latitude", "Lat. Speed", "R.A.", "R.A. Speed", "Declination",
          "Decl. Speed", "Azimuth", "Altitude"});
    Fill(SearchPointConditions, 1,
         {"In Rulership",
          "In Exaltation",
          "In Triplicity (Ptolemy/In Sect)",
          "In Triplicity (Ptolemy/Extra)",
          "In Triplicity (Lilly/In Sect)",
          "In Triplicity (Dorothean/In Sect)",
          "In Triplicity (Dorothean/Extra)",
          "In Term (Ptolemy)",
          "In Term (Egyptian)",
          "In Face",
          "In Detriment",
          "In Fall",
          "Is Peregine",
          "Is Planet of Hour",
          "Is Planet of Day",
          "Is Cazimi",
          "Is Combust",
          "Is Under Sun's Beams",
          "Is Oriental",
          "In Accidental Dignity (by House)",
          "Is Unaspected"});
    Fill(SearchChartConditions, 1,
         {"Moon is Void of Course", "Moon is VOC (Lilly method)", "Moon is Waxing", "Moon is Fast",
          "Moon is in via Combusta", "Asc is near sign boundary", "Sun is Above Horizon"});
    Fill(SearchAspectModifiers, 1,
         {"[No Modifier]", "Applying Only", "Separating Only", "Applying or Partile"});
    Fill(SearchComparisons, 1, {"<", "<=", "=", ">=", ">"});
    Fill(SearchTextMatches, 1, {"contains", "starts with", "contains word"});
}

void InitAnalysisWords()
{
    // The last two arguments are the first string id and the number of texts; each count is one
    // less than the size of its array, or smaller.
    FillFromStrings(LunarPhaseNames, 1, 386, 8);
    FillFromStrings(HemisphereNames, 1, 396, 4);
    FillFromStrings(QuadrantNames, 1, 401, 4);
    FillFromStrings(ElementNames, 1, 406, 4);
    FillFromStrings(ModeNames, 1, 411, 3);
    FillFromStrings(RayNames, 1, 416, 7);
    FillFromStrings(HouseKindNames, 1, 426, 3);
    FillFromStrings(StrengthNames, 1, 431, 3);
    FillFromStrings(CoordinateSystemNames, 1, 436, 2);
    FillFromStrings(TemperamentNames, 1, 901, 4);
    FillFromStrings(QualityNames, 1, 906, 4);
    // Continues the same table: elements 1 to 4 come from strings 906 to 909, elements 5 to 8 are
    // these fixed texts.
    Fill(QualityNames, 5, {"Hot and Dry", "Cold and Dry", "Hot and Wet", "Cold and Wet"});
    FillFromStrings(SeasonNames, 1, 911, 4);
    Fill(PolarityNames, 1, {"Masculine", "Feminine"});
    Fill(HorizonHalfNames, 1, {"Below Horizon", "Above Horizon"});
}

void InitZodiacNamesAndPages()
{
    // The table is put together from pieces: 1 and 9 come from the string table, 2 to 8 and 11 to
    // 17 are fixed. Element 10 is left alone, so a name already set there survives.
    ZodiacNames[1] = GetResourceText(439, 0);
    Fill(
        ZodiacNames, 2,
        {"Fagan-Allen", "Lahiri", "DeLuce", "Raman", "Usha-Shashi", "Krishnamurti", "Djwhal Khul"});
    ZodiacNames[9] = GetResourceText(440, 0);
    Fill(ZodiacNames, 11,
         {"Sri Yukteswar", "JN Bhasin", "Larry Ely", "Takra I", "Takra II", "Sundara Rajan",
          "Shill Pond"});

    const char* pages[10] = {"uni.pag", "whlgrid.pag", "uniudp.pag", "grid.pag", "dual.pag",
                             "bi.pag",  "tri.pag",     "quad.pag",   "quin.pag", "syngrid.pag"};
    // Only "uniudp.pag" (index 2) is looked for in the pages folder; the others belong to the
    // program folder. The paths are joined now, so a later change of FolderPaths does not reach
    // them.
    for (int i = 0; i < 10; ++i)
        StandardViewPages[i] = (i == 2 ? FolderPaths[fpPages] : FolderPaths[fpProgram]) + pages[i];

    // Thirteen rising values below 360, in use from element 0, unlike the name tables.
    ConstellationBoundaries = {28.39722,  53.12805,  89.85194,  117.70083, 137.75194,
                               173.56583, 217.52694, 240.43361, 247.35556, 265.95583,
                               299.36278, 327.19528, 351.65694};
}

} // namespace

void CheckPrinterAvailable(const std::function<bool()>& defaultPrinterAnswers)
{
    // Set first, so that a caller without a printer test gets false.
    PrinterAvailable = false;
    if (!defaultPrinterAnswers)
        return;
    try {
        PrinterAvailable = defaultPrinterAnswers();
    } catch (...) {
        // A printer test that throws counts as no printer, and start-up goes on.
        PrinterAvailable = false;
    }
}

void SetMetafileKind(bool enhanced)
{
    EnhancedMetafiles = enhanced;
    MetafileExtension = enhanced ? ".emf" : ".wmf";
}

void InitVocabulary(const VocabularyDevices& devices)
{
    // The scale is 1 at 96 dots per inch, where a pixel is 1440 / 96 = 15 twips. At 144 a pixel is
    // 10 twips and the scale is 15 / 10 = 1.5.
    float dpi = devices.screenDotsPerInch;
    // Written as a negation so that NaN also gets the default, along with 0 and negative values.
    if (!(dpi > 0))
        dpi = 96.0f;
    // A twip is 1/1440 inch, so twips per pixel = 1440 / dpi.
    DpiScaleX = DpiScaleY = 15.0f / (1440.0f / dpi);

    GetSwissEphPath();
    // Without a usable ephemeris only the screen scale has been set, and the tables keep what they
    // held. The flag is raised in both cases, so the caller can tell from it alone that the set-up
    // stopped here.
    if (!SwissEphInUse || EphemerisFilesMissing) {
        EphemerisFilesMissing = true;
        return;
    }

    NoZoneTableWarning = true;
    CheckPrinterAvailable(devices.defaultPrinterAnswers);

    MonthFirstDates = GetLocaleText(LocaleShortDateOrder) == "0";
    // An answer other than "0" counts as a 24-hour clock, even an empty one, whereas the date
    // order above needs an exact "0" to be month first.
    Clock24Hour = GetLocaleText(LocaleTimeFormat) != "0";
    ContrastForeColour = 0;
    ChartBackColour = 16777215;
    SetMetafileKind(false);

    InitNameTables();
    InitDynamicKindRanks();
    InitColumns();
    InitSearchVocabulary();
    InitAnalysisWords();
    InitZodiacNamesAndPages();
}

// Needs the user's settings to be loaded, and can run again whenever UserSVP changes. The addition
// of 0.00001 degree is 0.036 second, too little to show in a value well inside a second.
void ApplySettingsToVocabulary()
{
    // Zodiac 10 is named after the user's own SVP; the small addition keeps a
    // value stored just below a whole second from showing one second short.
    ZodiacNames[10] = "SVP " + ZodiacDegMinSecText(ProgramSettings.UserSVP + 0.00001);
}

void ResetVocabulary()
{
    DpiScaleX = DpiScaleY = 0;
    PrinterAvailable = MonthFirstDates = Clock24Hour = false;
    ContrastForeColour = ChartBackColour = 0;
    EnhancedMetafiles = false;
    MetafileExtension.clear();
    NoZoneTableWarning = false;
    MonthShortNames = MonthLongNames = {};
    SignAbbreviations = SignNames = {};
    // Runs after the sign and month tables are emptied, so the value texts' copy is emptied with
    // them; placed earlier, it would hand over the old names again.
    HandNamesToValueTexts();
    SignValues = {};
    SignColours = {};
    PointAbbreviations = PointNames = PointLongNames = {};
    LunarPhaseNames = {};
    HemisphereNames = QuadrantNames = ElementNames = TemperamentNames = SeasonNames = {};
    ModeNames = HouseKindNames = StrengthNames = SearchLogicWords = SearchTextMatches = {};
    RayNames = {};
    CoordinateSystemNames = PolarityNames = HorizonHalfNames = {};
    QualityNames = {};
    ZodiacNames = {};
    SearchPositionKinds = {};
    SearchPointConditions = {};
    SearchChartConditions = {};
    SearchAspectModifiers = {};
    SearchComparisons = {};
    ChartListColumns = {};
    DynamicReportColumns = {};
    DynamicPointKindRanks = {};
    StandardViewPages = {};
    ConstellationBoundaries = {};
}

ZN_PROGRAM_STATE_RESET(kResetCore + 9, Vocabulary, ResetVocabulary);

} // namespace zn
