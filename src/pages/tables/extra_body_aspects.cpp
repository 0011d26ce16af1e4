// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/extra_body_aspects.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "calc/aspects/aspect_finding.h"
#include "calc/aspects/aspect_manager.h"
#include "calc/aspects/aspect_matrix.h"
#include "calc/aspects/aspect_set.h"
#include "calc/chart/extra_bodies.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/extra_points.h"
#include "calc/ephemeris/planet_library.h"
#include "core/basic/numeric.h"
#include "core/files/folder_paths.h"
#include "core/tables/colour_files.h"
#include "core/tables/planet_order.h"
#include "core/tables/rulers.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "core/values/zodiac_text.h"
#include "data/selections/asteroid_selection.h"
#include "pages/fonts/font_manager.h"
#include "pages/fonts/glyph_set.h"
#include "pages/model/page_object.h"
#include "pages/model/page_object_class.h"
#include "pages/tables/object_points.h"
#include "pages/tables/page_tables.h"
#include "pages/tables/table_parts.h"
#include "platform/paths.h"
#include "reports/text/arabic_part_calc.h"
#include "reports/text/arabic_parts_file.h"
#include "reports/text/fixed_star_files.h"
#include "reports/text/report_points.h"

namespace zn {

namespace {

// Upper limit on the aspects gathered for one table. FindExtraBodyAspects tests it before each
// body and once more before a star's second entry, so the list never grows past 500.
constexpr std::size_t kMaxEntries = 500;
constexpr double kDegToRad = 3.14159265358979323846 / 180.0;

// What sets one kind of table apart: its heading, the extension added to its body file, and the
// two names used when the object names no body file or aspect set of its own.
struct KindFacts {
    std::string title, extension, currentFile, aspectSet;
};

// Any kind other than 34, 35 and 36 falls to the default and is treated as extra bodies. Kinds 36
// and the default take the same fallback aspect set.
KindFacts FactsOf(int kind, const PageSettings& settings)
{
    switch (kind) {
    case 34:
        return {"Fixed Stars", ".fst", settings.StarFileName, TheAspectManager.StarFile()};
    case 35:
        return {"Arabic Parts", ".arp", settings.PartsFileName, TheAspectManager.PartFile()};
    case 36:
        return {"Asteroids", ".ast", settings.AstFileName, TheAspectManager.AsteroidFile()};
    default:
        return {"Extra Bodies", ".dat", settings.ElemFileName, TheAspectManager.AsteroidFile()};
    }
}

// The body file: the object's, in the points folder when it names none,
// else the current file of the kind; the kind's extension appended.
std::string BodyFilePath(const PageObject& object, const KindFacts& facts)
{
    // Only a name without a folder is put in the points folder; one with a folder is kept as
    // given. A fixed star object naming "Royal" thus gets the points folder + "Royal.fst".
    std::string name = TrimBlanks(object.GenericFile);
    if (name.empty())
        name = FolderPaths[fpPointsColors] + facts.currentFile;
    else if (FolderOf(name).empty())
        name = FolderPaths[fpPointsColors] + name;
    // The extension is added without looking for one already there, so names must come without it:
    // "Royal.fst" would end as "Royal.fst.fst".
    return name + facts.extension;
}

// Makes the table's aspect set current for its life when it is not, and
// the standard set current again at its end: a reset only after a switch,
// also when the switch could not load the file.
class TableAspectSet {
  public:
    explicit TableAspectSet(const std::string& name)
        : switched_(!name.empty() && name != TheAspectManager.AspectFile())
    {
        if (switched_)
            TheAspectManager.SetTempAspects(name, true);
    }
    ~TableAspectSet()
    {
        if (switched_)
            TheAspectManager.ResetAspectFile(true);
    }
    // A copy would carry the same switched_ flag and reset the aspect set a second time, so
    // copying is ruled out.
    TableAspectSet(const TableAspectSet&) = delete;
    TableAspectSet& operator=(const TableAspectSet&) = delete;

  private:
    // Kept from construction because the comparison cannot be repeated at the end, when the
    // current file may be the table's own.
    bool switched_;
};

// A body ready to be tested: its name as listed and its position.
struct Body {
    // Angles are in degrees. A negative longitude marks a listed body that got no position; stars
    // leave both speeds at 0.
    std::string name;
    double longitude = -1, latitude = 0, declination = 0, rightAscension = 0;
    double longitudeSpeed = 0, latitudeSpeed = 0;
};

// Loads the star file into the shared FixedStars and positions each record for the chart's
// ephemeris moment. Returns false, with nothing added to bodies, when the loader reports failure.
bool StarBodies(const std::string& path, const CalcChartSlot& chart, std::vector<Body>& bodies)
{
    std::string loaded = FixedStars.LoadedStarFile;
    std::int16_t count = FixedStars.StarCount;
    bool failed = false;
    LoadFixedStarFile(path, loaded, count, failed);
    if (failed)
        return false;
    // Records count from 1, so element 0 is passed over. The second test keeps the index inside
    // the vector should the count exceed it.
    for (int i = 1; i <= FixedStars.StarCount && i < static_cast<int>(FixedStars.StarRecord.size());
         ++i) {
        const FixedStarRecord& r = FixedStars.StarRecord[At(i)];
        const StarCatalogueValues& s = r.StarData;
        Body b;
        b.name = r.StarName;
        CalcStarPos(s.rightAscension, s.declination, s.properMotionRA, s.properMotionDeclination,
                    s.parallax, chart.EphemerisJulianDay, chart.Longitude[ptSun], b.rightAscension,
                    b.declination, b.longitude, b.latitude);
        // For any zodiac but 1 the offset is added and the sum wrapped: 355 with an offset of 10
        // gives 365, stored as 5. Declination and right ascension do not depend on the zodiac and
        // stay as calculated.
        if (chart.Chart.Zodiac != 1)
            b.longitude = ModReal(b.longitude + chart.ZodiacOffset, 360);
        bodies.push_back(b);
    }
    return true;
}

// Declination and right ascension of an ecliptic position (tropical λ).
void Equatorial(double lambda, double beta, double epsilon, Body& b)
{
    // The usual rotation by the obliquity, with all angles in degrees. With lambda 90, beta 0 and
    // epsilon 23.44, the declination comes out as 23.44 and the right ascension as 90. Lambda must
    // be free of any zodiac offset, since the rotation starts from the equinox.
    const double l = lambda * kDegToRad, be = beta * kDegToRad, e = epsilon * kDegToRad;
    const double sinDec = std::cos(be) * std::sin(e) * std::sin(l) + std::sin(be) * std::cos(e);
    // Rounding can carry the sum just beyond 1 or -1, where asin would return NaN; hence the
    // clamp.
    b.declination = std::asin(std::clamp(sinDec, -1.0, 1.0)) / kDegToRad;
    const double ra =
        std::atan2(std::sin(l) * std::cos(e) - std::tan(be) * std::sin(e), std::cos(l)) / kDegToRad;
    // atan2 yields -180 to 180, so -90 has to become 270.
    b.rightAscension = ModReal(ra, 360);
}

// Parts, asteroids and bodies: their entries positioned for the chart.
bool ListedBodies(int kind, const std::string& path, int slot, const PageObject& object,
                  const PageSettings& settings, std::vector<Body>& bodies)
{
    // Both lists open with an empty element, so the first real entry has index 1 and names and
    // codes run in parallel.
    std::vector<std::string> names{std::string()}, codes{std::string()};
    int entryKind = epArabicPart;
    std::string prefix = "p";
    if (kind == 35) {
        LoadArabicPartsFile(path);
        for (int i = 1; i <= ArabicParts.count && i < static_cast<int>(ArabicParts.parts.size());
             ++i) {
            names.push_back(ArabicParts.parts[At(i)].name);
            codes.push_back(ArabicParts.parts[At(i)].code);
        }
    } else if (kind == 36) {
        std::string title;
        int count = LoadedAsteroidSelection.count;
        int status = 0;
        LoadAsteroidSelection(path, title, count, status);
        if (status != 0)
            return false;
        entryKind = epAsteroid;
        prefix = "a";
        for (int i = 1; i <= LoadedAsteroidSelection.count &&
                        i < static_cast<int>(LoadedAsteroidSelection.names.size());
             ++i) {
            names.push_back(LoadedAsteroidSelection.names[At(i)]);
            codes.push_back(LoadedAsteroidSelection.identifiers[At(i)]);
        }
    } else {
        int status = 0;
        LoadBodiesFile(path, status);
        if (status != 0)
            return false;
        entryKind = epExtraBody;
        prefix = "x";
        names.insert(names.end(), LoadedBodiesFile.names.begin(), LoadedBodiesFile.names.end());
        codes.insert(codes.end(), LoadedBodiesFile.abbreviations.begin(),
                     LoadedBodiesFile.abbreviations.end());
        // Fewer abbreviations than names are filled up with empty codes and surplus ones dropped,
        // keeping the two lists equally long.
        codes.resize(names.size());
    }
    // Less one for the empty element at the front.
    const int count = static_cast<int>(names.size()) - 1;
    std::vector<ExtraPointEntry> entries;
    BuildExtraPointEntries(entryKind, prefix, NameWithoutExtension(FileNameOf(path)), count, names,
                           codes, entries);
    // The parts take the object's rulership scheme, passed to the part
    // calculation alone: no program-wide scheme is changed.
    std::int16_t rulerships = object.Rulerships;
    // A scheme number outside the known range, such as 0, falls back to scheme 1.
    if (rulerships < 1 || rulerships > RulershipSystemCount)
        rulerships = 1;
    ArabicPartSources sources(rulerships, settings.calc);
    const CalcChartSlot& chart = ChartSlot(slot);
    // Subtracted from the longitude below to get back the tropical value that Equatorial needs; it
    // is 0 for zodiac 1, where nothing was added.
    const double offset = chart.Chart.Zodiac == 1 ? 0.0 : chart.ZodiacOffset;
    for (int i = 1; i <= count && i < static_cast<int>(entries.size()); ++i) {
        ExtraPointEntry& e = entries[At(i)];
        PointRecord r;
        // Set before the calculation, so an entry it leaves unpositioned stays negative and is
        // skipped by FindExtraBodyAspects.
        r.longitude = -1;
        r.distance = 1;
        CalcExtraPoints(slot, e, r, settings.calc, &sources);
        Body b;
        // The label is cut to 24 characters before a part's name is shortened, so a leading "Part
        // of " counts towards the 24.
        b.name = TrimBlanks(e.label.substr(0, 24));
        if (kind == 35)
            b.name = ShortPartName(b.name);
        b.longitude = r.longitude;
        b.latitude = r.latitude;
        b.longitudeSpeed = r.longitudeSpeed;
        b.latitudeSpeed = r.latitudeSpeed;
        // Bodies without a position, and charts whose Coordinates is not 1, keep declination and
        // right ascension at 0. FindExtraBodyAspects passes the same Coordinates test to its
        // second aspect call.
        if (b.longitude >= 0 && chart.Chart.Coordinates == 1)
            Equatorial(b.longitude - offset, b.latitude, chart.Obliquity, b);
        bodies.push_back(b);
    }
    return true;
}

// Writes the body as point 1 of the temporary chart, so one slot serves all bodies in turn. Every
// value is set each time; one left out would carry over from the body before.
void LoadBodyInto(CalcChartSlot& temp, const Body& b)
{
    temp.Longitude[1] = b.longitude;
    temp.Latitude[1] = b.latitude;
    temp.LongitudeSpeed[1] = b.longitudeSpeed;
    temp.LatitudeSpeed[1] = b.latitudeSpeed;
    temp.Declination[1] = b.declination;
    temp.RightAscension[1] = b.rightAscension;
    temp.Distance[1] = 1;
    temp.DistanceSpeed[1] = 0;
}

} // namespace

// "Part of Fortune (Day)" loses its first eight characters and then the "(Day)". Case is ignored
// in both comparisons, but the remaining text keeps its own.
std::string ShortPartName(const std::string& name)
{
    std::string s = name;
    if (StartsWithAscii(UpperCaseAscii(s), "PART OF "))
        s = s.substr(8);
    for (const char* tail : {"(DAY)", "(NIGHT)"}) {
        const std::string t = tail;
        // The length test comes first because the unsigned subtraction would wrap on a shorter
        // name and make substr throw.
        if (s.size() >= t.size() && UpperCaseAscii(s.substr(s.size() - t.size())) == t)
            s = s.substr(0, s.size() - t.size());
    }
    return s;
}

// Compares each body with the chart's selected points by placing it in a temporary chart slot. An
// empty result has two meanings: with loaded false the slot was out of range or the file failed,
// with loaded true there was simply nothing to list.
std::vector<ExtraBodyAspect> FindExtraBodyAspects(int slot, const PageObject& object,
                                                  const PageSettings& settings, bool& loaded)
{
    loaded = false;
    std::vector<ExtraBodyAspect> found;
    if (slot < 1 || slot > kChartSlots)
        return found;
    const int kind = ObjectTypeOf(object);
    const KindFacts facts = FactsOf(kind, settings);
    const std::string path = BodyFilePath(object, facts);
    std::string setName = TrimBlanks(object.AspectsFile);
    if (setName.empty())
        setName = facts.aspectSet;

    std::vector<Body> bodies;
    const CalcChartSlot& chart = ChartSlot(slot);
    if (kind == 34 ? !StarBodies(path, chart, bodies)
                   : !ListedBodies(kind, path, slot, object, settings, bodies))
        return found;
    loaded = true;

    // Must precede the reading of TrueBody and the aspect calls, which are to work with the
    // table's own set.
    const TableAspectSet aspects(setName);
    const TempChartSlot temp("Extra body aspects");
    if (temp.number() < 1)
        return found;
    CalcChartSlot& t = ChartSlot(temp.number());
    // The temporary chart takes over the chart's settings and obliquity, so both sides of each
    // comparison share the same basis.
    t.Chart = chart.Chart;
    t.Obliquity = chart.Obliquity;
    const int column = OrbColumnByChartClass(chart.Chart.ChartClass);
    const bool geocentric = chart.Chart.Coordinates == 1;
    const bool trueBody = CurrentAspectSet.TrueBody;
    // Points form the outer loop, so all aspects of one point stand together; the drawing relies
    // on this to show its glyph just once.
    for (int n = 1; n <= 50; ++n) {
        const int p = PointInPlanetOrder(n);
        if (p < 1 || p > kMaxPoints || !ReportPointSelection.Selected(p, 1))
            continue;
        for (const Body& b : bodies) {
            if (found.size() >= kMaxEntries)
                return found;
            if (kind != 34 && b.longitude < 0)
                continue;
            LoadBodyInto(t, b);
            std::int16_t aspect = 0;
            float orb = 0;
            bool applying = false;
            GetChartAspect(temp.number(), slot, 1, p, aspect, column, kind == 34, orb, applying);
            // A star can give two entries for one point, the second only when the set's TrueBody
            // is off. Other bodies give at most one, as their second call is made only when the
            // first finds nothing.
            if (kind == 34) {
                if (aspect != 0)
                    found.push_back({I16(p), aspect, b.name, orb});
                if (!trueBody && found.size() < kMaxEntries) {
                    std::int16_t parallel = 0;
                    float distance = 0;
                    GetAspectByOrbMode(temp.number(), slot, 1, p, parallel, column, kind == 34,
                                       distance, applying, true, false);
                    if (parallel != 0)
                        found.push_back({I16(p), parallel, b.name, distance});
                }
                continue;
            }
            if (aspect == 0)
                GetAspectByOrbMode(temp.number(), slot, 1, p, aspect, column, false, orb, applying,
                                   geocentric, false);
            if (aspect != 0)
                found.push_back({I16(p), aspect, b.name, orb});
        }
    }
    return found;
}

// Finds the aspects, then fills a heading table and a four-column body table. rows stays 0 when
// the file fails or nothing is found; countOnly still creates the tables and heading but stops
// before the data cells.
void DrawExtraBodyAspectsTable(int slot, int chartsOnPage, const PageObject& object,
                               const PageSettings& settings, std::int16_t& rows, bool countOnly)
{
    rows = 0;
    if (!TheFontManager)
        CreateFontManager();
    if (!TheGlyphSet)
        CreateGlyphSet();
    // The heading's two columns repeat the settings of the body's third and fourth, which puts
    // "Orb" over the orbs.
    const std::int16_t heading = AddPageTable(2);
    SetTableColumn(heading, 1, 0.8f, 0, 1);
    SetTableColumn(heading, 2, 1.0f, 2, 0);
    const std::int16_t body = AddPageTable(4);
    SetTableColumn(body, 1, 0.1f, 2, 0);
    SetTableColumn(body, 2, 0.2f, 2, 0);
    SetTableColumn(body, 3, 0.8f, 0, 1);
    SetTableColumn(body, 4, 1.0f, 2, 0);
    const std::int16_t text = TheFontManager->CatalogFont("", kTableFontSize, false, false);
    const std::int16_t glyph =
        TheFontManager->CatalogFont(TheFontManager->StdTTFont(), kTableFontSize, false, false);

    // The aspect set stays in force while the rows take its glyphs.
    const int kind = ObjectTypeOf(object);
    const KindFacts facts = FactsOf(kind, settings);
    std::string setName = TrimBlanks(object.AspectsFile);
    if (setName.empty())
        setName = facts.aspectSet;
    // FindExtraBodyAspects makes a guard for the same name. Once this one has made the set
    // current, the inner guard switches nothing and so resets nothing on return; otherwise the
    // aspect numbers below would be looked up in another set.
    const TableAspectSet aspects(setName);
    bool loaded = false;
    const std::vector<ExtraBodyAspect> found = FindExtraBodyAspects(slot, object, settings, loaded);
    if (!loaded)
        return;
    AddTableCell(heading, 1, 1,
                 ChartNumberedHeading(facts.title, "", slot, 0, chartsOnPage, object), text, 0,
                 false);
    AddTableCell(heading, 1, 2, "Orb", text, 0, false);
    if (found.empty())
        return;
    // With TextLines 21 the limit is 36, from 36.75 rounded down.
    const int limit = static_cast<int>(std::floor(object.TextLines * 1.75));
    const int count = static_cast<int>(found.size());
    const bool cut = count > limit;
    rows = I16(std::min(count, limit));
    if (countOnly)
        return;
    int previousPoint = 0;
    for (int i = 0; i < rows; ++i) {
        const auto row = I16(i + 2);
        // When the list is cut, the last permitted row holds marks instead of an aspect: 50 found
        // with a limit of 36 shows 35 aspects and one row of marks.
        if (cut && i == rows - 1) {
            for (std::int16_t c = 1; c <= 4; ++c)
                AddTableCell(body, row, c, " v ", text, 0, false);
            break;
        }
        const ExtraBodyAspect& e = found[At(i)];
        if (e.point != previousPoint)
            AddTableCell(body, row, 1, TheGlyphSet->Point(e.point), glyph,
                         PointColours[At(std::clamp<int>(e.point, 0, 100))], false);
        previousPoint = e.point;
        // An aspect number outside the current set gets a blank glyph and colour 0 rather than a
        // lookup beyond the records.
        const bool known = e.aspect >= 1 && e.aspect <= CurrentAspectSet.Count;
        const AspectRecord* record = known ? &CurrentAspectSet.Record(e.aspect) : nullptr;
        std::string aspectGlyph = record ? record->Glyph : " ";
        // The set's own glyph has priority; the general glyph set steps in only when that one is
        // empty or blank.
        if (record && (aspectGlyph.empty() || aspectGlyph == " "))
            aspectGlyph = TheGlyphSet->Aspect(e.aspect);
        AddTableCell(body, row, 2, aspectGlyph, glyph, record ? record->Colour : 0, false);
        AddTableCell(body, row, 3, e.name, text, 0, false);
        // The sign is dropped, so orbs of -1.5 and 1.5 read the same.
        AddTableCell(body, row, 4, DegMinText(std::fabs(e.orb)), text, 0, false);
    }
}

// Runs the drawing itself in counting mode, so the result obeys the same line limit as the
// finished table. The scratch model, its scope and the point selection must all outlive the call,
// which builds its tables without being handed a model. The heading is not counted.
int ExtraBodyAspectRows(int slot, const PageObject& object, const PageSettings& settings)
{
    if (slot < 1 || slot > kChartSlots)
        return 0;
    PageTableModel scratch;
    const PageTableModelScope model(scratch);
    const ObjectPointSelection points(slot, slot, settings.reports);
    std::int16_t rows = 0;
    DrawExtraBodyAspectsTable(slot, 1, object, settings, rows, true);
    return rows;
}

} // namespace zn
