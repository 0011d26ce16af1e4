// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/tables/rulers.h"

#include "core/basic/file_open.h"
#include "core/files/file_utils.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/tables/weights_rays.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "platform/codepage.h"
#include "platform/paths.h"
#include "platform/program_state.h"

namespace zn {

// Loads the point weights, the rulership systems and the degree table into shared tables. Each
// fixed-length record is decoded into a RulerSystem, and StoreSystems replaces the shared vectors
// only after the whole file has been read, so a failure halfway leaves no mixture. The read result
// tells whether the built-in modern system had to step in; in that case the degree file is not
// read.
int16_t RulershipSystemCount = 0;
std::vector<std::string> RulershipSystemNames;
std::vector<std::string> RulershipSystemAbbrevs;
std::vector<std::array<int16_t, 13>> SignRulers;
std::vector<std::array<int16_t, 13>> SignExaltations;
std::vector<std::array<int16_t, 13>> SignFalls;
std::vector<std::array<int16_t, 37>> DecanRulers;
std::array<std::array<uint8_t, 5>, 360> DegreeDignities{};

namespace {

// The point tables end at element 100, so a larger number from a file would index past them.
constexpr int kHighestPoint = 100;

struct RulerSystem {
    std::string name, abbrev;
    std::array<int16_t, 13> rulers{}, exaltations{}, falls{};
    std::array<int16_t, 37> decans{};
};

// A Windows-1252 field of the file as trimmed UTF-8 text.
std::string FieldText(const std::string& bytes)
{
    return Cp1252ToUtf8(TrimBlanks(bytes));
}

// One record; false when a byte names no point the tables can hold (0 is a
// valid value: no point).
bool DecodeSystem(const std::string& record, RulerSystem& system)
{
    // The names are decoded before any check, so that the caller can still use them when the
    // record is refused.
    system.name = FieldText(record.substr(0, 40));
    system.abbrev = FieldText(record.substr(40, 15));
    for (int s = 1; s <= 12; ++s) {
        // Nine bytes per sign follow the 55 bytes of names. Sign 12 starts at 55 + 99 = 154 and
        // ends at 162, the last byte of a 163-byte record, so the caller must pass a full record.
        const size_t group = 55 + 9 * static_cast<size_t>(s - 1);
        auto byte = [&](size_t offset) {
            // The cast to uint8_t comes first so that byte 200 is read as 200; a signed char would
            // give -56 and slip under the upper limit.
            return static_cast<int16_t>(static_cast<uint8_t>(record[group + offset]));
        };
        system.rulers[s] = byte(0);
        system.exaltations[s] = byte(2);
        system.falls[s] = byte(5);
        // Sign 2 fills decans 4, 5 and 6.
        for (int k = 0; k < 3; ++k)
            system.decans[3 * s - 2 + k] = byte(6 + k);
        // Only the bytes that are stored get checked; offsets 1, 3 and 4 of a group are not read.
        for (size_t offset : {0u, 2u, 5u, 6u, 7u, 8u})
            if (byte(offset) > kHighestPoint)
                return false;
    }
    return true;
}

// Sizes are n + 1 because element 0 stays empty. The count is stored as 16 bits, so n must not
// exceed 32767; the file reader checks that.
void StoreSystems(const std::vector<RulerSystem>& systems)
{
    const size_t n = systems.size();
    RulershipSystemNames.assign(n + 1, {});
    RulershipSystemAbbrevs.assign(n + 1, {});
    SignRulers.assign(n + 1, {});
    SignExaltations.assign(n + 1, {});
    SignFalls.assign(n + 1, {});
    DecanRulers.assign(n + 1, {});
    for (size_t k = 1; k <= n; ++k) {
        const RulerSystem& system = systems[k - 1];
        RulershipSystemNames[k] = system.name;
        RulershipSystemAbbrevs[k] = system.abbrev;
        SignRulers[k] = system.rulers;
        SignExaltations[k] = system.exaltations;
        SignFalls[k] = system.falls;
        DecanRulers[k] = system.decans;
    }
    RulershipSystemCount = static_cast<int16_t>(n);
}

void ShowFallBackMessage(const std::string& path)
{
    ShowMessage("Error attempting to read rulerships file: \r\n" + path +
                    "\r\n\r\nProgram will continue normally, but only be able to use modern "
                    "rulerships.",
                48, "Non-Fatal File Error");
}

void FallBack(const std::string& path)
{
    ShowFallBackMessage(path);
    UseBuiltinRulerships();
}

// The built-in modern rulers, exaltations, falls and decan rulers.
RulerSystem ModernSystem()
{
    RulerSystem modern;
    modern.name = modern.abbrev = "Modern";
    const int16_t rulers[12] = {7, 6, 5, 1, 3, 5, 6, 12, 8, 9, 10, 11};
    const int16_t exaltations[12] = {3, 1, 0, 8, 0, 5, 9, 10, 0, 7, 0, 6};
    // A fall is the exaltation of the opposite sign, six places on: sign 1 has 9 here, and 9 is
    // exalted in sign 7.
    const int16_t falls[12] = {9, 10, 0, 7, 0, 6, 3, 1, 0, 8, 0, 5};
    for (int s = 1; s <= 12; ++s) {
        modern.rulers[s] = rulers[s - 1];
        modern.exaltations[s] = exaltations[s - 1];
        modern.falls[s] = falls[s - 1];
    }
    // By triplicity: the sign itself, then the next two signs of its element.
    for (int j = 1; j <= 36; ++j) {
        // For j = 35, s is 12 and k is 1, so the index is (11 + 4) mod 12 = 3 and the ruler is 1,
        // that of sign 4.
        int s = (j - 1) / 3 + 1, k = (j - 1) % 3;
        modern.decans[j] = rulers[((s - 1) + 4 * k) % 12];
    }
    return modern;
}

void SetBuiltinWeights()
{
    // Zeros go in first, since the loops below give weights only to the listed points.
    for (int p = 1; p <= PointCount && p <= 100; ++p)
        PointWeights[p] = 0;
    for (int p : {1, 2, 3, 22, 23}) // Moon, Earth, Sun, Ascendant, Midheaven
        PointWeights[p] = 3;
    for (int p : {5, 6, 7}) // Mercury, Venus, Mars
        PointWeights[p] = 2;
    for (int p : {8, 9, 10, 11, 12}) // Jupiter to Pluto
        PointWeights[p] = 1;
}

// Read: the file's systems are in the tables. Kept: the file was unusable and the vectors of an
// earlier load stay. FellBack: the built-in system was stored.
enum class RulersRead { Read, Kept, FellBack };

RulersRead ReadRulershipFile()
{
    std::string path = FolderPaths[fpSettings] + "rulers2.fil";
    // StoreSystems leaves at least two elements when it stores a system, so a size of 0 or 1 means
    // that none is loaded.
    bool firstCall = RulershipSystemNames.size() <= 1; // no system loaded yet
    if (!EnsureUserFile("rulers2.fil", fpSettings)) {
        FallBack(path);
        return RulersRead::FellBack;
    }
    // The name is resolved only after the step that makes sure the user's file exists, as it may
    // not have been there before.
    path = ResolveCaseInsensitive(path);
    int16_t file = OpenDataFile(path, dfRandom, kRulerRecordLength);
    if (file == 0) {
        if (!firstCall)
            return RulersRead::Kept;
        FallBack(path);
        return RulersRead::FellBack;
    }
    DataFile* data = DataFileOf(file);
    // Whole records only: 400 bytes give 2 records, and the last 74 bytes are ignored.
    const int64_t count = data->Length() / kRulerRecordLength;
    if (count == 0 || count > 32767) {
        CloseDataFile(file);
        RulershipSystemCount = 0;
        if (!firstCall)
            return RulersRead::Kept;
        FallBack(path);
        return RulersRead::FellBack;
    }
    std::vector<RulerSystem> systems(static_cast<size_t>(count));
    bool refused = false;
    for (int64_t k = 1; k <= count; ++k) {
        std::string record;
        // One unreadable record gives up the whole file. The systems decoded so far are local and
        // are simply dropped.
        if (!data->GetRecord(k, record) || record.size() < kRulerRecordLength) {
            CloseDataFile(file);
            FallBack(path);
            return RulersRead::FellBack;
        }
        RulerSystem& system = systems[static_cast<size_t>(k - 1)];
        if (!DecodeSystem(record, system)) {
            // Only this system is refused: it keeps its place and names, so
            // the other systems keep their numbers, and uses the modern values.
            RulerSystem modern = ModernSystem();
            modern.name = system.name;
            modern.abbrev = system.abbrev;
            system = modern;
            // Only noted here, so that several refused systems give one message after the file is
            // closed.
            refused = true;
        }
    }
    CloseDataFile(file);
    if (refused)
        ShowFallBackMessage(path);
    StoreSystems(systems);
    return RulersRead::Read;
}

void ReadDegreeFile()
{
    // Cleared before the file is opened, so degrees from an earlier load do not survive a failed
    // one.
    DegreeDignities = {};
    const char* kBadFile = "Bad file found 'degdig2.fil' in Zenthra system folder";
    std::string path = ResolveCaseInsensitive(FolderPaths[fpProgram] + "degdig2.fil");
    int16_t file = OpenDataFile(path, dfRandom, kDegreeRecordLength);
    if (file == 0) {
        ShowMessage(kBadFile, 16, "Zenthra");
        return;
    }
    DataFile* data = DataFileOf(file);
    for (int d = 0; d < 360; ++d) {
        std::string record;
        bool read = data->GetRecord(d + 1, record);
        // Bytes that a short record lacks stay 0.
        for (size_t b = 0; read && b < kDegreeRecordLength && b < record.size(); ++b)
            DegreeDignities[d][b] = static_cast<uint8_t>(record[b]);
        // The first two bytes are drawn as point numbers; a byte beyond the
        // points is as faulty as a missing one, and is not kept.
        const bool beyondPoints =
            DegreeDignities[d][0] > kHighestPoint || DegreeDignities[d][1] > kHighestPoint;
        if (beyondPoints)
            DegreeDignities[d] = {};
        // A record cleared above has a first byte of 0 and so fails here too. A second byte of
        // 120, for example, ends the reading at that degree.
        if (!read || DegreeDignities[d][0] == 0) {
            CloseDataFile(file);
            ShowMessage(kBadFile, 16, "Zenthra");
            return;
        }
    }
    CloseDataFile(file);
}

} // namespace

void UseBuiltinRulerships()
{
    StoreSystems({ModernSystem()});
}

void LoadRulershipTables()
{
    // The built-in weights go first so that the user's file can replace them.
    SetBuiltinWeights();
    LoadPointWeights();
    RulersRead read = ReadRulershipFile();
    if (read != RulersRead::FellBack)
        ReadDegreeFile();
}

int16_t RulershipLevelWithin(int16_t level)
{
    // With two systems loaded, level 3 becomes 1. Zero and negative levels pass unchanged.
    return level > RulershipSystemCount ? int16_t{1} : level;
}

// The point weights are not touched here.
void ResetRulershipTables()
{
    RulershipSystemCount = 0;
    RulershipSystemNames.clear();
    RulershipSystemAbbrevs.clear();
    SignRulers.clear();
    SignExaltations.clear();
    SignFalls.clear();
    DecanRulers.clear();
    DegreeDignities = {};
}

ZN_PROGRAM_STATE_RESET(kResetCore + 12, RulershipTables, ResetRulershipTables);

} // namespace zn
