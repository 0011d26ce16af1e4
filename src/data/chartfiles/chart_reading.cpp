// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_reading.h"

#include "core/basic/error_text.h"
#include "core/messages/messages.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/record_comments.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// Loads one chart for use: open the file, read the record, read its events, copy the record out,
// override its settings, fetch its comment, close. Both paths after a successful open end in
// CloseChartFile.
constexpr int kErrReadPastEnd = 62;

void ApplyOverrides(ChartRecord& record, const ChartReadOverrides& overrides)
{
    if (overrides.zodiac)
        record.Zodiac = static_cast<std::uint8_t>(overrides.zodiacCode);
    if (overrides.coords)
        record.Coordinates = static_cast<std::uint8_t>(overrides.coordsCode);
    // Reads record.Zodiac after the override above, so the house system follows the zodiac in use;
    // an empty houseSystemFor leaves it alone.
    if (overrides.houses && overrides.houseSystemFor)
        record.HouseSystem = static_cast<std::uint8_t>(overrides.houseSystemFor(record.Zodiac));
}

} // namespace

void ReadChartRecord(const std::string& path, std::int32_t recordNumber, ChartRecord& record,
                     std::string& comment, EventList& events, std::int16_t& status,
                     const ChartReadOverrides& overrides)
{
    // Failure is assumed first, so the early returns need not set it.
    status = -1;
    std::int32_t count = 0;
    int file = OpenChartFile(path, count);
    if (file < 1)
        return;
    const int kind = CurrentChartFileKind;
    // A local copy keeps the caller's record untouched when the read fails.
    ChartRecord read;
    if (!ReadChartFileRecord(kind, file, recordNumber, read, overrides.userSVP)) {
        CloseChartFile(kind, file);
        ShowMessage("Error whilst attempting to read chart file: \r\n" + path + "\r\n\r\n" +
                        RuntimeErrorDescription(kErrReadPastEnd),
                    msg::OKOnly + msg::Critical, "Zenthra");
        return;
    }
    ReadChartEvents(kind, file, recordNumber, events);
    record = read;
    ApplyOverrides(record, overrides);
    // Must precede CloseChartFile, since the lookup takes the open file; a link of 0 or less gives
    // an empty comment.
    comment = read.CommentLink > 0 ? RecordComment(kind, file, path, recordNumber, read.CommentLink)
                                   : std::string();
    status = 0;
    CloseChartFile(kind, file);
}

} // namespace zn
