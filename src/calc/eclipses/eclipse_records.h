// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// The two eclipse catalogues, SEclipse.bin and LEclipse.bin: fixed-length
// little-endian slots, slot 0 the header and slot n record n, records in
// ascending time order, the file (N + 1) slots long.

// Type codes of a record. On file a solar type is 0 partial, 1 annular, 2
// total, 3 hybrid; a lunar type 0 appulse (penumbral), 1 partial, 2 total.
enum class EclipseType { Partial, Annular, Total, Hybrid, Penumbral };

constexpr int kSolarEclipseRecordLength = 27;
constexpr int kLunarEclipseRecordLength = 26;

struct EclipseCatalogueHeader {
    std::int32_t count = 0;    // N, the records after slot 0
    std::int32_t firstDay = 0; // day numbers on the records' scale
    std::int32_t lastDay = 0;
};

// One solar eclipse. day is the Julian day of 0h UT of the date less 0.5;
// hour and minute are those of greatest eclipse (UT); series is the van den
// Bergh Saros number times 10; duration is the central phase in seconds at
// the point of greatest eclipse. The bytes the program does not read are kept
// so that a record passes on whole.
struct SolarEclipseRecord {
    std::int32_t day = 0;
    std::uint8_t hour = 0, minute = 0;
    EclipseType type = EclipseType::Partial;
    std::uint8_t unread7 = 0;
    std::int16_t series = 0;
    float gamma = 0, magnitude = 0;
    std::array<std::uint8_t, 7> unread18{};
    std::int16_t duration = 0;
};

// One lunar eclipse; the semi-durations are in minutes.
struct LunarEclipseRecord {
    std::int32_t day = 0;
    std::uint8_t hour = 0, minute = 0;
    EclipseType type = EclipseType::Penumbral;
    std::uint8_t unread7 = 0;
    std::int16_t series = 0;
    float gamma = 0, penumbralMagnitude = 0, umbralMagnitude = 0;
    std::int16_t partialSemiDuration = 0, totalSemiDuration = 0;
};

// The type byte of a record and back; a byte out of range reads as the
// first type (partial, appulse).
std::uint8_t SolarTypeByte(EclipseType type);
std::uint8_t LunarTypeByte(EclipseType type);
EclipseType SolarTypeOfByte(std::uint8_t byte);
EclipseType LunarTypeOfByte(std::uint8_t byte);

// The moment of greatest eclipse a record holds, Julian day UT (the 0.00001
// is part of the format).
double SolarRecordMaximum(const SolarEclipseRecord& record);
double LunarRecordMaximum(const LunarEclipseRecord& record);

// Whole files, header included.
std::string EncodeSolarCatalogue(const EclipseCatalogueHeader& header,
                                 const std::vector<SolarEclipseRecord>& records);
std::string EncodeLunarCatalogue(const EclipseCatalogueHeader& header,
                                 const std::vector<LunarEclipseRecord>& records);

// The records of a file's bytes. False, with nothing read, when the file is
// shorter than its header or its length is not (N + 1) slots.
bool DecodeSolarCatalogue(const std::string& bytes, EclipseCatalogueHeader& header,
                          std::vector<SolarEclipseRecord>& records);
bool DecodeLunarCatalogue(const std::string& bytes, EclipseCatalogueHeader& header,
                          std::vector<LunarEclipseRecord>& records);

// Eclipse kinds and the lookups' directions; what a catalogue answers.
constexpr int kEclipseSolar = 1;
constexpr int kEclipseLunar = 2;

// Directions of the searches: the last eclipse at or before the day, or the
// first at or after it.
constexpr int kEclipseBefore = -1;
constexpr int kEclipseAfter = 0;

// What a catalogue answers. failed is set when it holds no eclipse in that
// direction (or cannot be read); the record is then empty, jd and number 0.
// number counts the records from 1.
struct SolarEclipseFound {
    double jd = 0;
    SolarEclipseRecord record;
    long number = 0;
    bool failed = true;
};
struct LunarEclipseFound {
    double jd = 0;
    LunarEclipseRecord record;
    long number = 0;
    bool failed = true;
};
struct EclipseFound {
    double jd = 0;
    int kind = 0; // kEclipseSolar or kEclipseLunar
    SolarEclipseRecord solar;
    LunarEclipseRecord lunar;
    long number = 0;
    bool failed = true;
};

// The lookups answer with the moment of greatest eclipse the record holds;
// the eclipse's own time (which may be the New or Full Moon) is
// SolarEclipseTime and LunarEclipseTime.
class EclipseCatalogue {
  public:
    virtual ~EclipseCatalogue() = default;
    virtual SolarEclipseFound FindSolar(double jd, int direction) = 0;
    virtual LunarEclipseFound FindLunar(double jd, int direction) = 0;
    // Record `number` (1 to the count); false when there is none.
    virtual bool ReadSolar(long /*number*/, SolarEclipseRecord& /*record*/) { return false; }
    virtual bool ReadLunar(long /*number*/, LunarEclipseRecord& /*record*/) { return false; }
    // The moments (Julian days UT, from first to before last) in which the
    // catalogue holds every eclipse of the kind; false when it holds none it
    // can vouch for.
    virtual bool Span(int /*kind*/, double& /*first*/, double& /*last*/) { return false; }
};

} // namespace zn
