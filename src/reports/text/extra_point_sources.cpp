// SPDX-License-Identifier: AGPL-3.0-or-later
#include "reports/text/extra_point_sources.h"

#include <cctype>

#include "calc/ephemeris/swiss_eph.h"
#include "core/text/entry_text.h"
#include "core/text/text_case.h"
#include "data/selections/asteroid_selection.h"
#include "platform/codepage.h"
#include "platform/record_io.h"
#include "reports/text/fixed_star_files.h"

namespace zn {

namespace {

// Answers the extra points' requests for fixed stars and asteroid selections out of the program's
// loaded tables, and finds an asteroid's name from the file that holds it. The star and selection
// requests call the table's loader first and then copy from the global table, so a request can
// change which file is loaded for the whole program. A request that fails returns false; a name
// that cannot be found comes back empty.
class LoadedFiles : public ExtraPointFiles {
  public:
    bool FixedStar(const std::string& path, int number, StarCatalogueValues& star) override
    {
        std::string loaded;
        // Passing the loaded star count lets the loader skip the file when it is already in the
        // table, so asking star after star reads it once.
        std::int16_t count = FixedStars.StarCount;
        bool failed = true;
        LoadFixedStarFile(path, loaded, count, failed);
        if (failed)
            return false;
        if (number < 1 || number > FixedStars.StarCount)
            return false;
        star = FixedStars.StarRecord[static_cast<size_t>(number)].StarData;
        return true;
    }
    bool FixedStarNames(const std::string& path, std::vector<std::string>& names) override
    {
        std::string loaded;
        // A count of 0 rules out that shortcut: the names are read afresh from the file.
        std::int16_t count = 0;
        bool failed = true;
        LoadFixedStarFile(path, loaded, count, failed);
        if (failed)
            return false;
        // The blank entry 0 keeps each name at its star's number.
        names.assign(1, std::string());
        for (int b = 1; b <= FixedStars.StarCount; ++b)
            names.push_back(FixedStars.StarRecord[static_cast<size_t>(b)].StarName);
        return true;
    }
    int ArabicPartCount(const std::string&) override { return -1; }
    int ArabicPartDayNightFlag(int) override { return 0; }
    bool ArabicPart(int, int, PointRecord&) override { return false; }
    bool AsteroidSelection(const std::string& path, std::vector<std::string>& identifiers,
                           std::vector<std::string>& names) override
    {
        std::string title;
        int count = LoadedAsteroidSelection.count;
        int status = 0;
        LoadAsteroidSelection(path, title, count, status);
        if (status != 0 || LoadedAsteroidSelection.fileName.empty())
            return false;
        identifiers = LoadedAsteroidSelection.identifiers;
        names = LoadedAsteroidSelection.names;
        return true;
    }
};

} // namespace

ExtraPointFiles& LoadedExtraPointFiles()
{
    static LoadedFiles files;
    return files;
}

std::string AsteroidNameFromFile(const std::string& path, int number)
{
    // A path under three characters is taken whole, since size() - 3 would wrap round.
    const std::string tail = path.size() >= 3 ? path.substr(path.size() - 3) : path;
    if (SameTextAscii(tail, "SE1")) {
        if (number >= 1 && static_cast<size_t>(number) < SwissEphAsteroidNames.size() &&
            !SwissEphAsteroidNames[static_cast<size_t>(number)].empty())
            return TrimBlanks(SwissEphAsteroidNames[static_cast<size_t>(number)]);
        return number >= 1 ? TrimBlanks(SwissEphAsteroidName(number)) : std::string();
    }
    std::string bytes;
    // The name fills bytes 4 to 21, hence at least 22 bytes.
    if (!ReadWholeFile(path, bytes) || bytes.size() < 22)
        return {};
    return TrimBlanks(Cp1252ToUtf8(bytes.substr(4, 18)));
}

} // namespace zn
