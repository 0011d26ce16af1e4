// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/records/chart_codes.h"
#include "core/records/date_time_record.h"

namespace zn {

// Widths of the fixed-length text fields of chart records, in Windows-1252
// characters (one byte each on file).
constexpr int ChartNameChars = 50;
constexpr int ChartPlaceChars = 20;
constexpr int ChartCountryChars = 20;
constexpr int ChartRatingChars = 2;
constexpr int ChartSourceChars = 30;

// Bytes on file of the packed records (core/records/chart_record_bytes.h).
constexpr int ChartDetailsBytes = 115;
constexpr int ChartRecordBytes = 292;

// The birth or event data of one chart.
//
// Text fields hold the text of their fixed-length field. Records read from a
// file keep the whole field as it stood (blank padding, and NULs when a file
// has them), so a record written back gives the same bytes; records built in
// memory may hold the bare text, the writer pads it with blanks and cuts it to
// the field width. Users of the text cut it at its first NUL and trim it.
struct ChartDetails {
    std::string Name;    // 50 characters; for a life event its description line
    std::string Place;   // 20
    std::string Country; // 20: country or state
    float Longitude = 0; // degrees, west positive, east negative
    float Latitude = 0;  // degrees, north positive
    // Local clock time; only year..second are kept on file (the reserved byte
    // of DateTimeRecord is not).
    DateTimeRecord DateTime;
    // Universal time = clock time + Zone.hours.
    ZoneRecord Zone;
    // 0 none given (Julian before 15 October 1582, Gregorian from then),
    // 1 "N.S." (Gregorian), 2 "O.S." (Julian).
    std::uint8_t CalendarStyle = 0;
};

// One chart as the user defines it and as chart files hold it; the same
// record heads every calculated chart slot. Fields in the order of the file
// record; the two reserved fields of the file are always written 0 and are
// not kept here.
struct ChartRecord {
    std::uint8_t ChartClass = ChartClassNatal; // a ChartClassCode
    std::uint8_t ChartType = ChartTypeChart;   // a ChartTypeCode, 1..80: the type within the class
    ChartDetails Details;
    std::uint8_t EventType = EventTypeUnspecified; // an EventTypeCode
    std::string Rating;           // 2 characters: "AA", "A", "B", "C", "DD", "X", "XX" or blank
    std::string Source;           // 30 characters
    std::uint8_t HouseSystem = 1; // 1..32
    std::uint8_t Zodiac = 1;      // 1 tropical, 9 draconic, the others sidereal
    float UserSVP = 0;            // user SVP in force when the chart was made
    std::uint8_t Coordinates = 1; // 1 geocentric, 2 heliocentric
    // Files with a ".chm" comment file: first record of the comment chain,
    // 0 = no comment. Files holding comments inline: the chart's record number.
    std::int32_t CommentLink = 0;
    // The chart this one was derived from, or the second chart of a combined one.
    ChartDetails BaseDetails;
    std::uint8_t TypeVariant = 0; // progression method variant
    std::uint8_t TypeParam1 = 0;  // e.g. the point number 1..100 of a return
    std::uint8_t TypeParam2 = 0;  // a second point number
    std::uint8_t OptionBits = 0;  // value 1 precession corrected, value 2 converse
    std::uint8_t TypeParam3 = 0;  // harmonic factor of returns; 0 and 1 mean none
    double TypeValue = 0;         // harmonic, rate per year, arc or locality longitude
};

constexpr std::uint8_t OptionPrecessionCorrected = 1;
constexpr std::uint8_t OptionConverse = 2;

// ChartRecord::Coordinates.
constexpr std::uint8_t CoordinatesGeocentric = 1;
constexpr std::uint8_t CoordinatesHeliocentric = 2;

// One life event: its details (Name is the event's description line) and a
// free text of any length.
struct EventRecord {
    ChartDetails Details;
    std::string Text;
};

// The life events of one chart. Count() is the event count; events are
// numbered 1..Count() by At().
struct EventList {
    std::vector<EventRecord> Events;

    int Count() const { return static_cast<int>(Events.size()); }
    EventRecord& At(int number) { return Events.at(static_cast<size_t>(number - 1)); }
    const EventRecord& At(int number) const { return Events.at(static_cast<size_t>(number - 1)); }
};

// The kind of a chart file, told by its first 16-bit word (or by the ".ost"
// extension for the other chart-wheel program's files).
enum ChartFileKind : std::int16_t {
    ChartFileOstrel = -1, // 384-byte records after a 128-byte header
    ChartFileV12 = 0,     // 115-byte records, read only
    ChartFileV34 = 1,     // 110-byte records, comments in a ".chm" file
    ChartFileV5 = 2,      // 292-byte records, comments in a ".chm" file
    ChartFileV67 = 3,     // header, then records with events and comments inline
};

} // namespace zn
