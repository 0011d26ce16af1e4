// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_catalogue_file.h"

#include <algorithm>
#include <cmath>

#include "core/files/folder_paths.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Serves eclipse lookups by time and by record number from two binary files held in memory. Each
// public lookup goes through Solar or Lunar, which build the path and call Load when that path has
// not been tried yet. Load fills two parallel vectors, so times[i] is the maximum of records[i],
// and rejects data that is not in ascending order. After a failed load both vectors are empty, and
// that alone makes every later search find nothing.
template <class Record, class Decode, class Time>
void Load(const std::string& path, Record*, Decode decode, Time time, std::vector<Record>& records,
          std::vector<double>& times, bool& readable, double& first, double& last)
{
    records.clear();
    times.clear();
    std::string bytes;
    EclipseCatalogueHeader header;
    // The short circuit keeps decode away from a file that could not be read; header then still
    // holds its initial values.
    readable = ReadWholeFile(path, bytes) && decode(bytes, header, records);
    // Day numbers on the records' scale are the Julian day of 0h UT less 0.5.
    first = header.firstDay + 0.5;
    last = header.lastDay + 0.5;
    // A decode that gave up may have left some records behind, and RecordOfNumber tests only the
    // size of the vector, so they have to go.
    if (!readable) {
        records.clear();
        return;
    }
    times.reserve(records.size());
    for (const Record& r : records)
        times.push_back(time(r));
    // The lookups rely on the order; a file out of order is not a catalogue.
    if (!std::is_sorted(times.begin(), times.end())) {
        readable = false;
        records.clear();
        times.clear();
    }
}

} // namespace

long EclipseIndexOf(const std::vector<double>& times, double jd, int direction)
{
    // NaN compares false with everything, which would break the ordering the binary searches need.
    if (!std::isfinite(jd))
        return -1;
    // An exact hit counts in both directions. With times 10, 20, 30 and jd 20, upper_bound stops
    // at index 2 and one less gives 1, while lower_bound gives 1 directly. With jd 5 nothing lies
    // before, so the answer is -1.
    if (direction == kEclipseBefore) {
        const auto it = std::upper_bound(times.begin(), times.end(), jd);
        return it == times.begin() ? -1 : static_cast<long>(it - times.begin()) - 1;
    }
    const auto it = std::lower_bound(times.begin(), times.end(), jd);
    return it == times.end() ? -1 : static_cast<long>(it - times.begin());
}

EclipseCatalogueFiles::EclipseCatalogueFiles(std::string folder) : folder_(std::move(folder)) {}

std::string EclipseCatalogueFiles::Folder() const
{
    if (!folder_.empty())
        return folder_;
    return FolderPaths[fpProgram].empty() ? ProgramFolder() : FolderPaths[fpProgram];
}

EclipseCatalogueFiles::File<SolarEclipseRecord>& EclipseCatalogueFiles::Solar()
{
    const std::string path = Folder() + "SEclipse.bin";
    // The flag is set even when Load fails, so a missing file is tried once and not again until
    // the path changes.
    if (!solar_.loaded || solar_.path != path) {
        solar_.path = path;
        solar_.loaded = true;
        Load(path, static_cast<SolarEclipseRecord*>(nullptr), DecodeSolarCatalogue,
             SolarRecordMaximum, solar_.records, solar_.times, solar_.readable, solar_.first,
             solar_.last);
    }
    return solar_;
}

EclipseCatalogueFiles::File<LunarEclipseRecord>& EclipseCatalogueFiles::Lunar()
{
    const std::string path = Folder() + "LEclipse.bin";
    if (!lunar_.loaded || lunar_.path != path) {
        lunar_.path = path;
        lunar_.loaded = true;
        Load(path, static_cast<LunarEclipseRecord*>(nullptr), DecodeLunarCatalogue,
             LunarRecordMaximum, lunar_.records, lunar_.times, lunar_.readable, lunar_.first,
             lunar_.last);
    }
    return lunar_;
}

namespace {

// The solar and lunar catalogues are looked up alike; only their records differ.
template <class Found, class File> Found FoundIn(const File& file, double jd, int direction)
{
    Found found;
    // Written as a negated range so that a NaN jd is turned away too. The last day itself is
    // already outside.
    if (!(jd >= file.first && jd < file.last))
        return found;
    const auto& records = file.records;
    const auto& times = file.times;
    const long i = EclipseIndexOf(times, jd, direction);
    if (i < 0)
        return found;
    found.record = records[static_cast<size_t>(i)];
    found.jd = times[static_cast<size_t>(i)];
    // Numbers are 1-based positions in the file; RecordOfNumber subtracts the 1 again.
    found.number = i + 1;
    found.failed = false;
    return found;
}

template <class Record>
bool RecordOfNumber(const std::vector<Record>& records, long number, Record& record)
{
    if (number < 1 || number > static_cast<long>(records.size()))
        return false;
    record = records[static_cast<size_t>(number - 1)];
    return true;
}

} // namespace

SolarEclipseFound EclipseCatalogueFiles::FindSolar(double jd, int direction)
{
    return FoundIn<SolarEclipseFound>(Solar(), jd, direction);
}

LunarEclipseFound EclipseCatalogueFiles::FindLunar(double jd, int direction)
{
    return FoundIn<LunarEclipseFound>(Lunar(), jd, direction);
}

bool EclipseCatalogueFiles::ReadSolar(long number, SolarEclipseRecord& record)
{
    return RecordOfNumber(Solar().records, number, record);
}

bool EclipseCatalogueFiles::ReadLunar(long number, LunarEclipseRecord& record)
{
    return RecordOfNumber(Lunar().records, number, record);
}

bool EclipseCatalogueFiles::Span(int kind, double& first, double& last)
{
    // An unknown kind leaves first and last as the caller had them.
    if (kind != kEclipseSolar && kind != kEclipseLunar)
        return false;
    bool readable = false;
    if (kind == kEclipseSolar) {
        const File<SolarEclipseRecord>& f = Solar();
        readable = f.readable, first = f.first, last = f.last;
    } else {
        const File<LunarEclipseRecord>& f = Lunar();
        readable = f.readable, first = f.first, last = f.last;
    }
    return readable && last > first;
}

} // namespace zn
