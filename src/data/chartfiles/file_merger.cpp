// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/file_merger.h"

#include <cmath>
#include <vector>

#include "core/basic/file_open.h"
#include "core/basic/numeric.h"
#include "core/basic/vb.h"
#include "core/files/file_copy.h"
#include "core/messages/messages.h"
#include "core/time/julian_day.h"
#include "data/chartfiles/chart_file_access.h"
#include "data/chartfiles/record_comments.h"
#include "platform/codepage.h"
#include "platform/message_service.h"

namespace zn {

namespace {

// A text field as its fixed field holds it: Windows-1252, cut or padded with
// blanks to the width.
std::string FieldBytes(const std::string& text, size_t width)
{
    // Converting first makes the width count single-byte characters, so an accented letter takes
    // one place and a cut never splits one. Two names that differ only past the width, or only in
    // trailing blanks, come out equal.
    std::string bytes = Utf8ToCp1252(text);
    bytes.resize(width, ' ');
    return bytes;
}

// 25 x exp(-d2) with the exponential held as a Single, rounded half to even.
int Closeness(double squaredDistance)
{
    // Distances of 0.1 and 0.2 show where full marks end: 0.1 gives exp(-0.01) = 0.99005, times 25
    // is 24.75, rounded to 25; 0.2 gives exp(-0.04) = 0.96079, times 25 is 24.02, rounded to 24.
    const auto e = static_cast<float>(std::exp(-squaredDistance));
    return RoundEven(25.0 * static_cast<double>(e));
}

// An open chart file, closed with its own kind when done.
struct OpenedChartFile {
    explicit OpenedChartFile(const std::string& path)
    {
        // The kind is copied from the global right after opening, because source and destination
        // are open together and each must be closed and read by its own kind.
        number = OpenChartFile(path, count);
        kind = CurrentChartFileKind;
    }
    ~OpenedChartFile() { Close(); }
    // Not copyable, because two objects would then own one file number.
    OpenedChartFile(const OpenedChartFile&) = delete;
    OpenedChartFile& operator=(const OpenedChartFile&) = delete;
    void Close()
    {
        if (number != 0)
            CloseChartFile(kind, number);
    }
    int number = 0;
    int kind = 0;
    std::int32_t count = 0;
};

} // namespace

std::string MergeOutcomeText(MergeOutcome outcome)
{
    // Merged has to give an empty text: MergeFolderFiles takes an empty error as success and
    // leaves its retry loop on it.
    switch (outcome) {
    case MergeOutcome::Merged:
        return {};
    case MergeOutcome::NotOpened:
        return "The file could not be opened.";
    case MergeOutcome::SourceUnreadable:
        return "A chart of the file could not be read; nothing was merged.";
    case MergeOutcome::DestinationNotHeld:
        return "The destination is not a chart file of the current kind; nothing was merged.";
    case MergeOutcome::TooManyCharts:
        return "The destination would hold more than " + std::to_string(kMaxChartFileRecords) +
               " charts; nothing was merged.";
    case MergeOutcome::WriteFailed:
        return "The destination could not be written.";
    }
    return {};
}

int ChartMergeScore(const ChartRecord& a, const ChartRecord& b)
{
    // The difference is in days and is squared, so which chart comes first does not matter.
    const double t = ChartRecordJulianDay(a.Details) - ChartRecordJulianDay(b.Details);
    int s = Closeness(t * t);
    // Norm180 keeps two places on either side of the 180 degree line close together: 179.9 and
    // -179.9 differ by 359.8 degrees, which counts as 0.2. Degrees of longitude weigh the same at
    // every latitude.
    const auto dLon =
        static_cast<float>(Norm180(static_cast<double>(a.Details.Longitude - b.Details.Longitude)));
    const float dLat = a.Details.Latitude - b.Details.Latitude;
    s += Closeness(static_cast<double>(dLon * dLon + dLat * dLat));
    const bool sameSource =
        FieldBytes(a.Source, ChartSourceChars) == FieldBytes(b.Source, ChartSourceChars);
    // The two reserved fields of the file record are always written 0, so
    // they always agree.
    constexpr int kReservedFieldsEqual = 2;
    // Full marks add up as 25 + 25 for moment and place, 9 x 4 for these fields, 2 x 4 for the
    // reserved ones and 3 + 3 for source and SVP, which is 100. One differing field here leaves at
    // most 96, enough to make MergeCharts treat the chart as new.
    const bool equal[] = {a.HouseSystem == b.HouseSystem, sameSource,
                          a.EventType == b.EventType,     a.Zodiac == b.Zodiac,
                          a.Coordinates == b.Coordinates, a.OptionBits == b.OptionBits,
                          a.ChartType == b.ChartType,     a.ChartClass == b.ChartClass,
                          a.TypeValue == b.TypeValue};
    for (bool e : equal)
        s += e ? 4 : 0;
    s += 4 * kReservedFieldsEqual;
    s += sameSource ? 3 : 0;
    s += a.UserSVP == b.UserSVP ? 3 : 0;
    return s;
}

void FileMerger::MergeChartFiles(const std::string& fromPath, const std::string& toPath,
                                 std::int32_t& numFilesMerged, std::int32_t& numChartsMerged)
{
    MergeFolderFiles(fromPath, toPath, "*.ZNcht", numFilesMerged, numChartsMerged);
}

void FileMerger::MergeFolderFiles(const std::string& fromPath, const std::string& toPath,
                                  const std::string& pattern, std::int32_t& numFilesMerged,
                                  std::int32_t& numChartsMerged)
{
    // Each file is settled before the next begins, so an Abort keeps the files already merged and
    // the counts reached so far. A file that is copied whole adds nothing to numChartsMerged.
    for (const std::string& name : ListMatchingFiles(fromPath, pattern)) {
        const std::string source = fromPath + name;
        const std::string target = toPath + name;
        for (;;) {
            std::string error;
            // Tested anew on each try, so a target that has appeared since the last one is merged
            // into and not copied over.
            if (DataFileExists(target)) {
                const MergeOutcome outcome = MergeCharts(source, target, numChartsMerged);
                error = MergeOutcomeText(outcome);
            } else if (!CopyFileWithCompanion(source, target, &error) && error.empty()) {
                // A failed copy may leave no reason, and an empty error would pass for success
                // below.
                error = "The file could not be copied.";
            }
            if (error.empty())
                break;
            const int answer =
                ShowMessage("Error occurred whilst merging file.\r\nFrom: " + source +
                                "\r\nTo: " + target + "\r\n\r\n" + error,
                            msg::AbortRetryIgnore + msg::Information, "Zenthra");
            if (answer == msg::Abort)
                return;
            // Retry goes round again with the same file; any answer other than Abort or Retry
            // moves on to the next one.
            if (answer != msg::Retry)
                break;
        }
        ++numFilesMerged;
    }
}

MergeOutcome FileMerger::MergeCharts(const std::string& fromFile, const std::string& toFile,
                                     std::int32_t& numChartsMerged)
{
    OpenedChartFile source(fromFile);
    if (source.number < 1)
        return MergeOutcome::NotOpened;
    // The source is read whole first: its own records, whatever its kind.
    std::vector<ChartRecord> charts(static_cast<size_t>(source.count));
    std::vector<EventList> events(static_cast<size_t>(source.count));
    std::vector<std::string> comments(static_cast<size_t>(source.count));
    // Record numbers start at 1, the vectors at 0. A failed read returns before the destination is
    // even opened.
    for (std::int32_t i = 1; i <= source.count; ++i) {
        const auto k = static_cast<size_t>(i - 1);
        if (!ReadChartFileRecord(source.kind, source.number, i, charts[k]))
            return MergeOutcome::SourceUnreadable;
        ReadChartEvents(source.kind, source.number, i, events[k]);
        // The link names the comment in the source file only: the text goes
        // across, and the destination gives it a link of its own.
        if (charts[k].CommentLink != 0)
            comments[k] =
                RecordComment(source.kind, source.number, fromFile, i, charts[k].CommentLink);
    }
    OpenedChartFile destination(toFile);
    if (destination.number < 1)
        return MergeOutcome::NotOpened;
    // The held entries are the destination's records in memory. They are only read for the
    // comparison, before the first record is written.
    const HeldChartFile* held = HeldChartFileOf(destination.number);
    if (destination.kind != ChartFileV67 || !held)
        return MergeOutcome::DestinationNotHeld;

    // Decided for every source chart against the destination as it was.
    const std::int32_t nD = destination.count;
    // Source charts are not compared with each other, so two identical ones that the destination
    // lacks are both appended.
    std::vector<bool> present(charts.size(), false);
    std::int32_t appended = 0;
    for (size_t i = 0; i < charts.size(); ++i) {
        // Names are compared as the file would hold them, and a chart with another name is never
        // scored. The inner loop stops at 100, since no score can be higher.
        const std::string name = FieldBytes(charts[i].Details.Name, ChartNameChars);
        int best = 0;
        for (std::int32_t j = 1; j <= nD && best < 100; ++j) {
            const ChartRecord& other = held->Entries[static_cast<size_t>(j - 1)].Chart;
            if (FieldBytes(other.Details.Name, ChartNameChars) != name)
                continue;
            best = std::max(best, ChartMergeScore(charts[i], other));
        }
        present[i] = best == 100;
        appended += present[i] ? 0 : 1;
    }
    // With nothing new the destination is not written to at all.
    if (appended == 0)
        return MergeOutcome::Merged;
    // Checked before the first write, so a refusal leaves the destination as it was. With 32760
    // charts held, 7 more are accepted and 8 are refused.
    if (nD + appended > kMaxChartFileRecords)
        return MergeOutcome::TooManyCharts;

    std::int32_t next = nD + 1;
    for (size_t i = 0; i < charts.size(); ++i) {
        if (present[i])
            continue;
        // A failure here returns without adding to numChartsMerged, even if earlier charts of this
        // run were written.
        if (!WriteRecordWithComment(destination.kind, destination.number, toFile, next, 0,
                                    charts[i], comments[i]))
            return MergeOutcome::WriteFailed;
        // Events are filed under the chart's new record number, not the one it had in the source.
        StoreChartEvents(destination.kind, destination.number, next, events[i]);
        ++next;
    }
    // Closed before the end of the scope because the test below needs the result of the
    // write-back: a file still held and marked Changed did not reach the disk.
    destination.Close();
    if (int still = HeldChartFileIndex(toFile); still != 0 && HeldChartFileOf(still)->Changed) {
        // The file on disk is as it was; no later close may write the
        // half-reported merge behind the user's back.
        if (HeldChartFileOf(still)->OpenCount <= 0)
            HeldChartFiles.remove_if(
                [still](const HeldChartFile& h) { return h.FileNumber == still; });
        return MergeOutcome::WriteFailed;
    }
    // The caller's count grows only once the destination has been closed without unsaved changes.
    numChartsMerged += appended;
    return MergeOutcome::Merged;
}

} // namespace zn
