// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace zn {

// What the preferences reach outside their own values: the atlas library,
// the Swiss Ephemeris folder test and the main window's teacher commands.
// The program's own services are DefaultPrefsServices(); tests hand in
// recording stand-ins.
struct PrefsServices {
    // Initialises the atlas (true asks for the built-in data); true when the
    // library accepted its folders.
    std::function<bool(bool builtIn)> initAtlas;
    std::function<bool()> atlasTimeTablesExist; // the built-in ACS tables are there
    std::function<bool()> atlasPathSet;         // a separate atlas folder is configured
    std::function<int()> atlasVersion;          // in tenths; 0 when the library tells none
    std::function<std::string()> atlasRevision; // the data's revision text
    std::function<void()> rebuildCountryIndex;
    // Hands the folder (with its trailing '/') to the Swiss Ephemeris and
    // runs its test calculation; true when the folder's files were used.
    std::function<bool(const std::string& folder)> setSwissEphPath;
    // Hands a folder back to the library without a test (the previous one
    // after a refused choice).
    std::function<void(const std::string& folder)> restoreSwissEphPath;
    std::function<void(bool)> updateTeacherMenu;
    std::function<void()> reloadRays;
    // Whether the Baker ray table ships with the program.
    std::function<bool()> bakerRaysAvailable;
};
PrefsServices DefaultPrefsServices();

// The tab strip: captions, tool tips and frame captions by tab position
// (0..16), and the frame each tab shows.
constexpr int kPrefsTabCount = 17;
extern const std::array<const char*, kPrefsTabCount> kPrefsTabCaptions;
extern const std::array<const char*, kPrefsTabCount> kPrefsTabTips;
extern const std::array<const char*, kPrefsTabCount> kPrefsFrameCaptions; // by frame index
extern const std::array<std::int16_t, kPrefsTabCount> TabFrameMap;

// The page styles of the View menu: label and how many charts each page
// shows.
struct ViewMenuStyle {
    const char* label;
    std::int16_t charts;
};
extern const std::array<ViewMenuStyle, 10> kViewMenuStyles;

struct CalcTab {
    int node = 0;      // 0 true, 1 mean
    int blackMoon = 0; // 0 true apogee, 1 mean
    int pof = 0;       // 0 different day/night, 1 fixed formula
    bool geoLat = false, parallax = false;
    int vulcan = 0;    // 0 Weston, 1 Baker
    int mcPolar = 1;   // 0 towards the equator, 1 above the horizon
    int rayWeight = 0; // 0 equal, 1 Baker
    bool bakerAvailable = true;
    int voc = 0; // 0 modern, 1 traditional, 2 Lilly
};

struct HousesTab {
    int tropical = 4, sidereal = 25; // list positions, house system code less 1
    int application = 0;             // 1: also for opened charts
    int baseMP = 10;                 // 0, 1 or 10
    bool showAsc = false, showMC = false;
};

struct ZodiacTab {
    int zodType = 0;                // 0 tropical, 1 sidereal, 2 draconic
    std::vector<int> codes;         // the ayanamsa list's codes, the user's last
    std::vector<std::string> names; // and their names
    int selected = 0;
    int userEntry = 0;  // position of code 10
    double userSVP = 0; // degrees
    std::string svpText;
    bool svpEnabled = false;
    std::vector<double> recentSVP; // 10 entries, -999 empty
    int application = 0;
    bool vedicWarn = true;
};

struct ProgsTab {
    int dayType = 0;     // 0 standard, 1 Bija
    int angProgs = 0;    // method less 1
    int primaryRate = 0; // display position, 0..6
    int converse = 0;    // method less 1
    std::string progRateText, dirRateText;
    std::vector<double> recentProg, recentDir;
    bool relocate = false;
};

struct DatesTab {
    std::string centuryText, centuryEndText;
    int century = 0;  // the up-down's value, 0..2900
    int calendar = 1; // 0 never show the flags, 1 show them between the years
    std::string year0Text, year1Text;
    bool showOverride = true;
};

struct StationsTab {
    int method = 0;
    int days = 1, hours = 0; // up-downs 0..10 and 0..23
    std::string degsText, speedText;
    int ratio = 3; // percent, 0..100
    bool wheel = true;
    int eclipse = 0; // 0 exact lunar phase, 1 maximum eclipse
};

struct GlyphsTab {
    // Pluto, Uranus, Capricorn, Eris, Neptune, Part of Spirit.
    std::array<int, 6> which{1, 1, 1, 1, 1, 1};
    std::array<std::vector<std::string>, 6> alternates; // glyph bytes
};

struct PointsTab {
    std::vector<int> order; // point numbers by display position
    int selected = 0;
};

struct PlacesTab {
    std::vector<std::string> favourites;
    int selected = -1;
    std::string defaultPlace;
    int atlas = 0; // 0 own place files, 1 ACS built-in, 2 ACS standalone
    bool builtInEnabled = false, standaloneEnabled = false;
    bool useACS = false, builtIn = false;
    std::string atlasInfo;
    bool refreshEnabled = true;
    bool tzLookup = true;
};

struct MiscTab {
    bool autoSave = false;
    int conversion = 1;
    std::string swissEphFolder; // as shown
    int wp = 0;                 // 0 default, 1 the named program
    std::string wpPath;
    bool rtf = true;
    std::array<std::string, 6> compliments;
    bool hideCompliments = false;
    int email = 0; // 0 MAPI, 1 mailto
    bool teacher = false;
    int nowPrecision = 0;
    int paran = 0; // 0 clock times, 1 LST angles, 2 LST times
    bool rounding = false, treeSign = false, treeOwn = false, sound = true;
};

struct AutoRunTab {
    std::string path; // full path; "" for none
    std::string fileName, description;
};

struct ViewMenuTab {
    std::array<std::string, 10> paths;
    int selected = 0;
};

// A list line's two columns: the text before the first `mark`, and the
// text after it ("" when there is no mark).
std::pair<std::string, std::string> LineColumns(const std::string& line, char mark);

// The preferences dialog without the window: every tab's values, filled
// from the program settings at each showing (so an OK never puts back a
// setting changed elsewhere meanwhile), their rules as the boxes are left,
// and OK, which sets the settings, writes the keys kept at once and hands
// the new settings to the snapshots below. Cancel drops the values; only
// the actions that act at once (favourite and recent places, ephemeris
// folder) stay done. The atlas choice takes effect with OK: a Cancel opens
// the stored atlas again if the tab opened another.
class PrefsModel {
  public:
    explicit PrefsModel(PrefsServices services = DefaultPrefsServices());

    // Fills every tab from the present settings (Form_Activate).
    void Load();
    // Selects the tab named by the tag text ("" is 0); a tag that names no
    // tab keeps the current one.
    void SelectTag(const std::string& tag);
    void SelectTab(int position);
    void NextTab(); // Ctrl+Tab, wrapping from the last tab
    int tab() const { return tab_; }
    std::string Tag() const { return std::to_string(tab_); }
    int Frame() const { return TabFrameMap[static_cast<size_t>(tab_)]; }

    // The OK sequence.
    void Ok();
    // Cancel: the program's stored atlas choice opened again when the
    // Places tab initialised another.
    void Cancel();

    CalcTab calc;
    HousesTab houses;
    ZodiacTab zodiac;
    ProgsTab progs;
    DatesTab dates;
    StationsTab stations;
    GlyphsTab glyphs;
    PointsTab points;
    PlacesTab places;
    MiscTab misc;
    AutoRunTab autoRun;
    ViewMenuTab viewMenu;

    // Zodiac tab.
    void SetZodType(int type);
    void SelectAyanamsa(int position);
    void UserSVPLeft(const std::string& text);
    std::vector<std::string> RecentSVPTexts() const;

    // Progs/Dirns tab.
    static std::vector<std::string> AngleProgressionNames();
    static std::vector<std::string> PrimaryRateNames();
    static std::vector<std::string> ConverseNames();
    void ProgRateLeft(const std::string& text);
    void DirRateLeft(const std::string& text);
    // The list entries; an empty list shows the current rate.
    std::vector<std::string> RecentProgTexts() const;
    std::vector<std::string> RecentDirTexts() const;

    // Dates tab.
    void CenturyChanged(const std::string& text);
    void CenturyStep(int value);
    void YearLeft(int box, const std::string& text);

    // Stations tab.
    void StationDegsLeft(const std::string& text);
    void StationSpeedLeft(const std::string& text);
    void StationRatioLeft(const std::string& text);

    // Points tab: the line of a position ("glyph name").
    std::string PointLine(int position) const;
    void MovePoint(bool down);
    void ResetPoints();

    // Places tab: the atlas choice is kept until OK; the list buttons act at
    // once.
    void ChooseAtlas(int index);
    void RefreshIndex();
    void RefillFavourites();
    // False (message shown) for the default place.
    bool DeleteFavourite();
    void SetDefaultFavourite();
    void ClearRecent();

    // Ephemerides tab: the chosen folder; false when its test failed and
    // the previous folder stays.
    bool ChooseSwissEphFolder(const std::string& folder);
    // Interps tab: the chosen program, its case kept.
    void ChooseWordProcessor(const std::string& path);

    // AutoRun tab.
    void SelectTaskFile(const std::string& path);
    void ClearTaskFile();

    // View Menu tab: the line of a style ("style<tab>page file").
    std::string ViewMenuLine(int index) const;
    void SetViewPage(int index, const std::string& path);
    void ResetViewMenu();
    static std::array<std::string, 10> DefaultViewMenuPages();

  private:
    void LoadCalcHousesZodiac();
    void LoadProgs();
    void LoadDatesStations();
    void LoadGlyphsPoints();
    void LoadPlaces();
    void LoadMisc();
    void LoadAutoRun();
    void ShowAyanamsa();
    void OkCalcHousesZodiac();
    void OkProgs();
    void OkDatesStations();
    void OkGlyphsPoints();
    void OkMisc();
    void OkPlacesAutoRun();

    PrefsServices services_;
    int tab_ = 0;
    // An atlas other than the stored one was initialised by ChooseAtlas.
    bool atlasReopened_ = false;
};

} // namespace zn
