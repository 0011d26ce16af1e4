// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/records/calc_chart_image.h"
#include "core/records/chart_record.h"

namespace zn {

// Retained charts: images of calculated chart slots kept on disk.
//
// The retain file ("retain7.cha" in the roaming application-data folder)
// holds the charts the user retained, one 14,867-byte record each; the own
// file of a chart id ("~S7" + the id as five digits + ".CH~" in the local
// application-data folder) holds the chart's latest image as record 1. Every
// image is also written in the smaller version-5 layout (files with "5" in
// place of "7"), which is never read back. Each file has two companions named
// by replacing the next-to-last character of the name: "M" holds the comment
// texts appended one after another, "E" the life events (an Int32 count m,
// then m event lists, list i for record i).

constexpr int RetainedSlotImageBytes = CalcChartImageBytes; // 14,867
constexpr int RetainedSlotImageV5Bytes = 3171;
// The version-5 layout keeps points 1..36.
constexpr int RetainedV5Points = 36;

// The sequence number of the last chart appended to the retain file since
// the program started; 0 after ClearRetainedCharts.
extern int RetainedChartCount;

// mode 0: the retain file; mode 1: the chart's own file. With v5 the file of
// the version-5 layout.
std::string RetainedChartFileName(int chartId, int mode, bool v5);
// The companion of a retained-chart file: letter 'M' (comments) or 'E' (events).
std::string RetainedCompanionName(const std::string& path, char letter);

// The packed images, field by field.
std::string EncodeRetainedSlotImage(const CalcChartImage& image);
bool DecodeRetainedSlotImage(std::string_view bytes, CalcChartImage& image);
std::string ConvertSlotToV5(const CalcChartImage& image);

// Writes the image as the given record (1-based), its comment appended to the
// M companion (CR LF stored as two characters of code 1) and its events into
// the E companion, which is rewritten every time so that a chart whose events
// were removed does not get the old ones back. Failures are ignored, as for
// a cache. The image's comment fields are set to where the comment went.
void WriteRetainedChartFile(const std::string& path, CalcChartImage& image,
                            const std::string& comment, const EventList& events,
                            std::int32_t record);
void WriteRetainedChartFileV5(const std::string& path, CalcChartImage& image,
                              const std::string& comment, const EventList& events,
                              std::int32_t record);

// Reads record `record` into the image with its comment and events. False,
// with the image, comment and events unchanged, when the record cannot be
// read; a comment or event list that the companions cannot hold reads empty.
bool ReadRetainedChartFile(const std::string& path, CalcChartImage& image, std::string& comment,
                           EventList& events, std::int32_t record);

// Writes the image to the file of its chart id by mode, as that record, in
// both layouts.
void RetainChart(CalcChartImage& image, const std::string& comment, const EventList& events,
                 int mode, std::int32_t record);
// Reads record 1 of the chart's own file.
bool LoadRetainedChart(int chartId, CalcChartImage& image, std::string& comment, EventList& events);

// Appends a chart to the retain file as the next record and marks it retained.
void AppendRetainedChart(CalcChartImage& image, const std::string& comment,
                         const EventList& events);

// Gives the chart of an id as the calculated chart list holds it; false when
// the id has no chart.
using RetainedChartSource = std::function<bool(int chartId, CalcChartImage& image,
                                               std::string& comment, EventList& events)>;
// Rebuilds the retain file from the charts 1..lastChartId whose retained mark
// is set, numbered 1, 2, ... in chart id order.
void SaveRetainedCharts(int lastChartId, const RetainedChartSource& source);
// Deletes the retain file set and sets RetainedChartCount to 0; the caller
// clears the retained marks of its slots.
void ClearRetainedCharts();
// Deletes every "retain*" file of the roaming application-data folder.
void DeleteRetainFiles();

} // namespace zn
