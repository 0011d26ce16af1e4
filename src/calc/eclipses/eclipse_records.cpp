// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/eclipses/eclipse_records.h"

#include "platform/record_io.h"

namespace zn {

namespace {

// Turns whole eclipse catalogues into bytes and back, one fixed-length slot per record behind a
// header slot. Fields carry no tags, so each decoder must read them in the order and width its
// encoder writes them. Encoding stores header.count as given, so it must equal the number of
// records or the decoder will refuse the result. Decoding checks the total length through
// ReadHeader before it touches a record.
void WriteHeader(RecordWriter& w, const EclipseCatalogueHeader& header, int length)
{
    w.Int32(header.count);
    w.Int32(header.firstDay);
    w.Int32(header.lastDay);
    // The rest of slot 0 is zero.
    w.Seek(static_cast<size_t>(length) - 1);
    w.Byte(0);
}

// The header when the bytes are a whole catalogue of `length`-byte slots.
bool ReadHeader(const std::string& bytes, int length, EclipseCatalogueHeader& header)
{
    // Checked first so that the three reads below stay inside the bytes.
    if (bytes.size() < static_cast<size_t>(length))
        return false;
    RecordReader r(bytes);
    header.count = r.Int32();
    header.firstDay = r.Int32();
    header.lastDay = r.Int32();
    // A negative count must fail before the cast to size_t, which would make it huge. With count 2
    // a solar file has to be (2 + 1) * 27 = 81 bytes. The header is already filled in when this
    // test fails.
    return header.count >= 0 &&
           bytes.size() == (static_cast<size_t>(header.count) + 1) * static_cast<size_t>(length);
}

} // namespace

// Partial needs no case of its own: it shares 0 with Penumbral, which therefore comes back from
// SolarTypeOfByte as Partial.
std::uint8_t SolarTypeByte(EclipseType type)
{
    switch (type) {
    case EclipseType::Annular:
        return 1;
    case EclipseType::Total:
        return 2;
    case EclipseType::Hybrid:
        return 3;
    default:
        return 0;
    }
}

// Penumbral takes the default; Annular and Hybrid also become 0 and would read back as Penumbral.
std::uint8_t LunarTypeByte(EclipseType type)
{
    switch (type) {
    case EclipseType::Partial:
        return 1;
    case EclipseType::Total:
        return 2;
    default:
        return 0;
    }
}

// An unknown byte is not kept: 7 reads as Partial and is written again as 0.
EclipseType SolarTypeOfByte(std::uint8_t byte)
{
    switch (byte) {
    case 1:
        return EclipseType::Annular;
    case 2:
        return EclipseType::Total;
    case 3:
        return EclipseType::Hybrid;
    default:
        return EclipseType::Partial;
    }
}

EclipseType LunarTypeOfByte(std::uint8_t byte)
{
    switch (byte) {
    case 1:
        return EclipseType::Partial;
    case 2:
        return EclipseType::Total;
    default:
        return EclipseType::Penumbral;
    }
}

// Adding 0.5 undoes the half day taken off the stored day. Day 2451544 at 12:00 gives 2451544 +
// 0.50001 + 0.5 = 2451545.00001.
double SolarRecordMaximum(const SolarEclipseRecord& record)
{
    return record.day + 0.50001 + record.hour / 24.0 + record.minute / 1440.0;
}

double LunarRecordMaximum(const LunarEclipseRecord& record)
{
    return record.day + 0.50001 + record.hour / 24.0 + record.minute / 1440.0;
}

std::string EncodeSolarCatalogue(const EclipseCatalogueHeader& header,
                                 const std::vector<SolarEclipseRecord>& records)
{
    RecordWriter w;
    WriteHeader(w, header, kSolarEclipseRecordLength);
    for (const SolarEclipseRecord& e : records) {
        // The writes of one pass must total kSolarEclipseRecordLength: 4 + 1 + 1 + 1 + 1 + 2 + 4 +
        // 4 + 7 + 2 = 27.
        w.Int32(e.day);
        w.Byte(e.hour);
        w.Byte(e.minute);
        w.Byte(SolarTypeByte(e.type));
        w.Byte(e.unread7);
        w.Int16(e.series);
        w.Single(e.gamma);
        w.Single(e.magnitude);
        for (std::uint8_t b : e.unread18)
            w.Byte(b);
        w.Int16(e.duration);
    }
    return w.Take();
}

std::string EncodeLunarCatalogue(const EclipseCatalogueHeader& header,
                                 const std::vector<LunarEclipseRecord>& records)
{
    RecordWriter w;
    WriteHeader(w, header, kLunarEclipseRecordLength);
    // One pass writes 4 + 1 + 1 + 1 + 1 + 2 + 4 + 4 + 4 + 2 + 2 = 26 bytes, the slot length.
    for (const LunarEclipseRecord& e : records) {
        w.Int32(e.day);
        w.Byte(e.hour);
        w.Byte(e.minute);
        w.Byte(LunarTypeByte(e.type));
        w.Byte(e.unread7);
        w.Int16(e.series);
        w.Single(e.gamma);
        // On file the penumbral magnitude precedes the umbral one, and the partial semi-duration
        // the total one.
        w.Single(e.penumbralMagnitude);
        w.Single(e.umbralMagnitude);
        w.Int16(e.partialSemiDuration);
        w.Int16(e.totalSemiDuration);
    }
    return w.Take();
}

bool DecodeSolarCatalogue(const std::string& bytes, EclipseCatalogueHeader& header,
                          std::vector<SolarEclipseRecord>& records)
{
    // Cleared before the check, so a refused file leaves no records of an earlier call behind.
    records.clear();
    if (!ReadHeader(bytes, kSolarEclipseRecordLength, header))
        return false;
    // A fresh reader starts one slot in, at record 1, since ReadHeader consumed only the first 12
    // bytes of slot 0.
    RecordReader r(bytes, kSolarEclipseRecordLength);
    records.resize(static_cast<size_t>(header.count));
    for (SolarEclipseRecord& e : records) {
        e.day = r.Int32();
        e.hour = r.Byte();
        e.minute = r.Byte();
        e.type = SolarTypeOfByte(r.Byte());
        e.unread7 = r.Byte();
        e.series = r.Int16();
        e.gamma = r.Single();
        e.magnitude = r.Single();
        for (std::uint8_t& b : e.unread18)
            b = r.Byte();
        e.duration = r.Int16();
    }
    return true;
}

bool DecodeLunarCatalogue(const std::string& bytes, EclipseCatalogueHeader& header,
                          std::vector<LunarEclipseRecord>& records)
{
    records.clear();
    if (!ReadHeader(bytes, kLunarEclipseRecordLength, header))
        return false;
    RecordReader r(bytes, kLunarEclipseRecordLength);
    // The count is known to be non-negative and to match the length, so the loop ends exactly at
    // the last byte.
    records.resize(static_cast<size_t>(header.count));
    for (LunarEclipseRecord& e : records) {
        e.day = r.Int32();
        e.hour = r.Byte();
        e.minute = r.Byte();
        e.type = LunarTypeOfByte(r.Byte());
        e.unread7 = r.Byte();
        e.series = r.Int16();
        e.gamma = r.Single();
        e.penumbralMagnitude = r.Single();
        e.umbralMagnitude = r.Single();
        e.partialSemiDuration = r.Int16();
        e.totalSemiDuration = r.Int16();
    }
    return true;
}

} // namespace zn
