// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/dynamic/extra_point_groups.h"

#include <cmath>
#include <memory>
#include <vector>

#include "calc/chart/coordinates.h"
#include "calc/chart/extra_bodies.h"
#include "calc/chartlist/calc_chart_list.h"
#include "calc/derived/extra_points.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/text/name_text.h"

namespace zn {

namespace {

// Appends groups of extra points (asteroids, orbital-element bodies, Arabic parts, house cusps,
// fixed stars) to the radix or dynamic list of the target's set, each with ecliptic and equatorial
// positions for the slot's chart. Asteroids, bodies and parts load their names, build entries and
// pass through AddEntries; cusps come straight from the slot, and stars have a loop of their own.
// For the dynamic list the file groups also leave their tables in the set's shared
// DynamicExtraSources. The slot must already be calculated, and the target's set and calc must not
// be null.
std::string TrimRight(std::string text)
{
    while (!text.empty() && (text.back() == ' ' || text.back() == '\0'))
        text.pop_back();
    return text;
}

// The file's name without its folder and extension.
std::string BaseName(const std::string& path)
{
    std::string name = path;
    const std::size_t slash = name.find_last_of("/\\");
    if (slash != std::string::npos)
        name = name.substr(slash + 1);
    // The folder is cut off first, so a dot in a folder name is not taken for the extension. Only
    // the last dot counts: "my.stars.dat" gives "my.stars".
    const std::size_t dot = name.find_last_of('.');
    if (dot != std::string::npos)
        name = name.substr(0, dot);
    return name;
}

// Counts from firstIndex to the end of the list, so earlier groups of the same request are
// included: 14 points with firstIndex 11 give 4.
int Result(const ExtraGroupTarget& target, int& count)
{
    count = target.set->PointCount(target.isRadix) + 1 - target.firstIndex;
    return count;
}

// The obliquity of the slot's moment, as its sine and cosine.
struct Obliquity {
    double sine = 0, cosine = 1, zodiacOffset = 0;
};
// The slot's zodiac offset travels with the sine and cosine because the longitudes include it, and
// it must be subtracted before each equatorial conversion.
Obliquity ObliquityOf(const ExtraGroupTarget& target)
{
    const CalcChartSlot& slot = ChartSlot(target.slot);
    const double eps = ObliquityAt(slot.Centuries, *target.calc) * Pi / 180;
    return {std::sin(eps), std::cos(eps), slot.ZodiacOffset};
}

// The sources of the dynamic list, made when its first extra group comes;
// nothing for the radix list, whose points stand still.
DynamicExtraSources* SourcesOf(const ExtraGroupTarget& target)
{
    if (target.isRadix)
        return nullptr;
    // Made once and then shared, so a later group adds its tables beside those of an earlier one
    // instead of replacing them.
    if (!target.set->ExtraSources())
        target.set->SetExtraSources(std::make_shared<DynamicExtraSources>());
    DynamicExtraSources* sources = target.set->ExtraSources();
    // A borrowed pointer, set again for each group; the file tables must outlive the use of these
    // sources.
    sources->files = target.files;
    return sources;
}

enum class Group { Asteroids, Bodies, Parts };

// Positions each entry of a file group and appends the ones that have one.
void AddEntries(Group group, std::vector<ExtraPointEntry>& entries,
                const std::vector<std::string>& names, const std::vector<std::string>& second,
                const ExtraGroupTarget& target)
{
    const Obliquity ob = ObliquityOf(target);
    const int kind = group == Group::Asteroids ? dpkAsteroid
                     : group == Group::Bodies  ? dpkBody
                                               : dpkArabicPart;
    const char* symbol = group == Group::Asteroids ? "a" : group == Group::Bodies ? "e" : "p";
    // Element 0 is a placeholder. The index d becomes the point's P1 and glyph number even after a
    // skipped entry: if entry 2 has no position, the asteroids are a1 and a3.
    for (std::size_t d = 1; d < entries.size(); ++d) {
        PointRecord p;
        p.longitude = -1;
        p.distance = 1;
        CalcExtraPoints(target.slot, entries[d], p, *target.calc, target.files);
        // The longitude was preset to -1, so an entry left without a position is dropped here; the
        // negated test also drops a NaN.
        if (!(p.longitude >= 0))
            continue;
        const std::string name = d < names.size() ? TrimRight(names[d]) : std::string();
        const std::string other = d < second.size() ? TrimRight(second[d]) : std::string();
        double longitude = p.longitude;
        double latitude = p.latitude;
        std::string fullName = name;
        std::string abbr = other;
        if (group == Group::Parts) {
            // A part is placed on the ecliptic, so its right ascension and declination are worked
            // out with latitude 0.
            latitude = 0;
            abbr = other.substr(0, 6);
        } else if (group == Group::Asteroids) {
            // For asteroids the second list holds the identifiers: "1" and "Ceres" give the full
            // name "1 Ceres" and the abbreviation "Ceres".
            fullName = other + " " + name;
            abbr = name.substr(0, 6);
        }
        double ra = 0, decl = 0;
        EclipticToEquatorial(Norm360(longitude - ob.zodiacOffset), latitude, ob.sine, ob.cosine, ra,
                             decl);
        // A negative longitude marks retrograde motion: 123.4 is stored as -123.4. This must
        // follow the equatorial conversion, which needs the true longitude.
        if (group != Group::Parts && p.longitudeSpeed < 0)
            longitude = -longitude;
        target.set->AddUserPoint(kind, static_cast<int>(d), 0, longitude, latitude, ra, decl,
                                 fullName, abbr, symbol + std::to_string(d), target.isRadix);
    }
}

} // namespace

int AddAsteroidPoints(const std::string& path, const ExtraGroupTarget& target, int& count)
{
    std::vector<std::string> identifiers, names;
    if (!target.files || !target.files->AsteroidSelection(path, identifiers, names)) {
        // A failed load reports 0 directly, without Result, even when earlier groups have already
        // put points in the list.
        count = 0;
        return 0;
    }
    const int n = static_cast<int>(identifiers.size()) - 1;
    std::vector<ExtraPointEntry> entries;
    BuildExtraPointEntries(epAsteroid, "a", BaseName(path), n, names, identifiers, entries);
    if (DynamicExtraSources* sources = SourcesOf(target)) {
        sources->asteroidIds = identifiers;
        sources->asteroidNames = names;
        // Sized like the identifiers, including the unused element 0, so that P1 indexes all three
        // asteroid tables directly.
        sources->asteroidPositions.assign(identifiers.size(), PointRecord{});
    }
    AddEntries(Group::Asteroids, entries, names, identifiers, target);
    return Result(target, count);
}

int AddBodyPoints(const std::string& path, const ExtraGroupTarget& target, int& count)
{
    int status = 0;
    LoadBodiesFile(path, status);
    if (status != 0) {
        count = 0;
        return 0;
    }
    // The loaded lists start at 0, so a blank is put in front to make names and abbreviations
    // match the entries numbered from 1.
    std::vector<std::string> names{std::string()}, abbreviations{std::string()};
    names.insert(names.end(), LoadedBodiesFile.names.begin(), LoadedBodiesFile.names.end());
    abbreviations.insert(abbreviations.end(), LoadedBodiesFile.abbreviations.begin(),
                         LoadedBodiesFile.abbreviations.end());
    const int n = static_cast<int>(LoadedBodiesFile.bodies.size());
    if (DynamicExtraSources* sources = SourcesOf(target)) {
        // Copied from the shared LoadedBodiesFile, so a later load cannot change them. They stay
        // numbered from 0: the point with P1 1 uses bodies[0].
        sources->bodies = LoadedBodiesFile.bodies;
        sources->bodyPositions.assign(LoadedBodiesFile.bodies.size(), PointRecord{});
    }
    std::vector<ExtraPointEntry> entries;
    BuildExtraPointEntries(epExtraBody, "x", BaseName(path), n, names, abbreviations, entries);
    AddEntries(Group::Bodies, entries, names, abbreviations, target);
    return Result(target, count);
}

int AddArabicPartPoints(const std::string& path, const ExtraGroupTarget& target, int& count)
{
    std::vector<std::string> names, second;
    if (!target.files || !target.files->ArabicPartNames(path, names, second)) {
        count = 0;
        return 0;
    }
    const int n = static_cast<int>(names.size()) - 1;
    if (DynamicExtraSources* sources = SourcesOf(target))
        sources->partsPath = path;
    std::vector<ExtraPointEntry> entries;
    BuildExtraPointEntries(epArabicPart, "p", BaseName(path), n, names, second, entries);
    AddEntries(Group::Parts, entries, names, second, target);
    return Result(target, count);
}

int AddHouseCuspPoints(const std::array<std::int16_t, 13>& flags, const ExtraGroupTarget& target,
                       int& count)
{
    const Obliquity ob = ObliquityOf(target);
    const CalcChartSlot& slot = ChartSlot(target.slot);
    // Element 0 of flags is ignored. A cusp keeps its house number as P1, whichever others are
    // chosen: flags for 1 and 10 alone give H1 and H10.
    for (int n = 1; n <= 12; ++n) {
        if (flags[static_cast<std::size_t>(n)] == 0)
            continue;
        const double cusp = slot.Cusps[static_cast<std::size_t>(n)];
        double ra = 0, decl = 0;
        EclipticToEquatorial(Norm360(cusp - ob.zodiacOffset), 0, ob.sine, ob.cosine, ra, decl);
        target.set->AddUserPoint(dpkHouseCusp, n, 0, cusp, 0, ra, decl,
                                 OrdinalText(n) + " House Cusp", "H" + std::to_string(n),
                                 std::to_string(n), target.isRadix);
    }
    return Result(target, count);
}

int AddFixedStarPoints(const std::string& path, const ExtraGroupTarget& target, int& count)
{
    std::vector<std::string> names;
    if (!target.files || !target.files->FixedStarNames(path, names)) {
        count = 0;
        return 0;
    }
    const Obliquity ob = ObliquityOf(target);
    const std::string base = BaseName(path);
    DynamicExtraSources* sources = SourcesOf(target);
    // Only the dynamic list needs the catalogue values; they are read once here, under the same
    // index the star points carry as P1.
    if (sources) {
        sources->stars.assign(names.size(), StarCatalogueValues{});
        sources->starFound.assign(names.size(), false);
        for (std::size_t b = 1; b < names.size(); ++b)
            sources->starFound[b] =
                target.files->FixedStar(path, static_cast<int>(b), sources->stars[b]);
    }
    for (std::size_t b = 1; b < names.size(); ++b) {
        ExtraPointEntry entry;
        entry.kind = epFixedStar;
        entry.number = static_cast<std::int16_t>(b);
        entry.fileName = base;
        PointRecord p;
        p.longitude = -1;
        CalcExtraPoints(target.slot, entry, p, *target.calc, target.files);
        const double longitude = Norm360(p.longitude);
        double ra = 0, decl = 0;
        EclipticToEquatorial(Norm360(longitude - ob.zodiacOffset), p.latitude, ob.sine, ob.cosine,
                             ra, decl);
        // The full name is cut to 24 characters and then trimmed; the abbreviation is the first
        // six characters: "Aldebaran" gives "Aldeba".
        const std::string name = names[b].substr(0, 24);
        target.set->AddUserPoint(dpkFixedStar, static_cast<int>(b), 0, longitude, p.latitude, ra,
                                 decl, TrimRight(name), name.substr(0, 6), "s" + std::to_string(b),
                                 target.isRadix);
    }
    return Result(target, count);
}

} // namespace zn
