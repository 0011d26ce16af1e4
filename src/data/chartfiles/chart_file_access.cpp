// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_file_access.h"
#include "core/messages/event_pump.h"
#include "core/tables/resource_strings.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <list>
#include <map>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "core/basic/error_text.h"
#include "core/messages/messages.h"
#include "core/records/chart_ranges.h"
#include "core/text/path_text.h"
#include "core/text/text_case.h"
#include "core/text/trim.h"
#include "data/chartfiles/chart_comment_chain.h"
#include "data/chartfiles/chart_record_codec.h"
#include "data/chartfiles/ostrel_record.h"
#include "platform/codepage.h"
#include "platform/file_journal.h"
#include "platform/message_service.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

std::list<HeldChartFile> HeldChartFiles;
std::int16_t CurrentChartFileKind = 0;

namespace fs = std::filesystem;

namespace {

// Runtime error numbers of the messages.
constexpr int kErrNoPermission = 70;
constexpr int kErrPathAccess = 75;
constexpr int kErrPastEnd = 62;
constexpr int ErrBadFileFormat = 321;

// A chart file of kinds 0, 1, 2 or -1, reached record by record.
struct RecordFile {
    std::string path;
    int kind = 0;
    bool writable = false;
};

std::map<int, RecordFile> RecordFiles;
int LastFileNumber = 0;

int NextFileNumber()
{
    return ++LastFileNumber;
}

int RecordLengthOf(int kind)
{
    switch (kind) {
    case ChartFileV12:
        return LegacyChartRecord0Bytes;
    case ChartFileV34:
        return LegacyChartRecord1Bytes;
    case ChartFileV5:
        return ChartRecordBytes;
    default:
        return OstrelRecordBytes;
    }
}

// Byte offset of record n of a record file.
std::int64_t RecordOffset(int kind, std::int64_t n)
{
    switch (kind) {
    case ChartFileV12:
        return (n - 1) * LegacyChartRecord0Bytes;
    case ChartFileV34:
        return n * LegacyChartRecord1Bytes;
    case ChartFileV5:
        return n * ChartRecordBytes;
    default:
        return OstrelHeaderBytes + (n - 1) * OstrelRecordBytes;
    }
}

std::int32_t ChartCountOfSize(int kind, std::int64_t size)
{
    std::int64_t count;
    switch (kind) {
    case ChartFileV12:
        count = size / LegacyChartRecord0Bytes;
        break;
    case ChartFileV34:
        count = size / LegacyChartRecord1Bytes - 1;
        break;
    case ChartFileV5:
        count = size / ChartRecordBytes - 1;
        break;
    default:
        count = (size / OstrelHeaderBytes - 1) / 3;
        break;
    }
    return static_cast<std::int32_t>(std::max<std::int64_t>(count, 0));
}

// The owner's write bit decides as well as access(), so that a read-only file
// stays read-only for a program running with rights that ignore it.
bool IsWritable(const std::string& path)
{
    struct stat st {};
    return ::access(path.c_str(), W_OK) == 0 && ::stat(path.c_str(), &st) == 0 &&
           (st.st_mode & S_IWUSR) != 0;
}

std::int64_t FileSize(const std::string& path)
{
    std::error_code ec;
    auto size = fs::file_size(path, ec);
    return ec ? -1 : static_cast<std::int64_t>(size);
}

bool ReadBytesAt(const std::string& path, std::int64_t offset, size_t count, std::string& bytes)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(offset);
    bytes.assign(count, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(count));
    return in.gcount() == static_cast<std::streamsize>(count);
}

// Writes the bytes at the offset of an existing file. A write that fails
// leaves no partial record behind: the file is cut back to its old length
// (bytes within the old length may have been overwritten, a record at a time).
bool WriteBytesAt(const std::string& path, std::int64_t offset, std::string_view bytes)
{
    int fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const off_t oldSize = st.st_size;
    size_t done = 0;
    if (ok)
        BeforeFileChange();
    while (ok && done < bytes.size()) {
        ssize_t n = ::pwrite(fd, bytes.data() + done, bytes.size() - done,
                             static_cast<off_t>(offset + static_cast<std::int64_t>(done)));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ok = false;
        else
            done += static_cast<size_t>(n);
    }
    if (ok && ::fdatasync(fd) != 0)
        ok = false;
    if (!ok && offset + static_cast<std::int64_t>(bytes.size()) > oldSize && S_ISREG(st.st_mode))
        (void)::ftruncate(fd, oldSize);
    if (::close(fd) != 0)
        ok = false;
    return ok;
}

// A write to a record file; a read-only file refuses it with the message.
bool WriteRecordBytes(const RecordFile& file, std::int64_t offset, std::string_view bytes)
{
    if (!file.writable || !IsWritable(file.path)) {
        ShowChartFileError(file.path, kErrNoPermission);
        return false;
    }
    std::string target;
    if (!ResolveWriteTarget(file.path, target)) {
        ShowChartFileError(file.path, kErrNoPermission);
        return false;
    }
    if (!WriteBytesAt(target, offset, bytes)) {
        ShowChartFileError(file.path, kErrPathAccess);
        return false;
    }
    return true;
}

RecordFile* RecordFileOf(int fileNumber)
{
    auto it = RecordFiles.find(fileNumber);
    return it == RecordFiles.end() ? nullptr : &it->second;
}

std::string LowerExtension(const std::string& path)
{
    std::string ext = fs::path(path).extension().string();
    if (!ext.empty())
        ext.erase(0, 1);
    return LowerCaseAscii(ext);
}

// The first 16-bit word of a file, 0 when it has fewer than two bytes.
std::int16_t FirstWord(const std::string& bytes)
{
    if (bytes.size() < 2)
        return 0;
    return RecordReader(bytes).Int16();
}

// A first word that cannot begin the name of an oldest-kind record (a control
// character followed by NUL) belongs to a chart file version this program does
// not know.
// "File Open Error", or the loaded language's text for it.
std::string FileOpenErrorTitle()
{
    return GetResourceText(90, 1);
}

bool IsUnknownVersionWord(std::int16_t word)
{
    return word >= 4 && word < 32;
}

} // namespace

void ShowChartFileError(const std::string& path, int errorNumber)
{
    ShowMessage(path + "\r\n\r\nError " + std::to_string(errorNumber) + ": " +
                    RuntimeErrorDescription(errorNumber),
                msg::OKOnly, FileOpenErrorTitle());
}

HeldChartFile* HeldChartFileOf(int fileNumber)
{
    if (fileNumber <= 0)
        return nullptr;
    for (HeldChartFile& held : HeldChartFiles)
        if (held.FileNumber == fileNumber)
            return &held;
    return nullptr;
}

int HeldChartFileIndex(const std::string& path)
{
    for (const HeldChartFile& held : HeldChartFiles)
        if (!held.Path.empty() && held.Path == path)
            return held.FileNumber;
    return 0;
}

bool LoadHeldChartFile(const std::string& path, HeldChartFile& entry)
{
    std::string bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    entry.Path = path;
    entry.Changed = false;
    entry.Entries.clear();
    std::int16_t word = FirstWord(bytes);
    entry.Kind = (word >= 1 && word <= 3) ? word : std::int16_t{0};
    if (entry.Kind != ChartFileV67)
        return true;
    try {
        RecordReader in(bytes);
        entry.Header.Kind = in.Int16();
        entry.Header.Title = Cp1252ToUtf8(in.RawBytes(ChartFileTitleChars));
        std::int32_t count = in.Int32();
        // Each chart takes its record and two Int32 counts at the least.
        constexpr size_t MinChartBytes = ChartRecordBytes + 8;
        if (count < 0 || static_cast<size_t>(count) > in.Remaining() / MinChartBytes)
            throw ShortRecordError("chart count beyond the end of the file");
        entry.Header.Count = count;
        entry.Entries.resize(static_cast<size_t>(count));
        for (std::int32_t n = 1; n <= count; ++n) {
            HeldChartEntry& e = entry.Entries[static_cast<size_t>(n - 1)];
            ReadChartRecordBytes(in, e.Chart);
            e.Chart.CommentLink = n;
            ReadEventList(in, e.Events);
            e.Comment = ReadVariableText(in);
        }
    } catch (const ShortRecordError&) {
        return false;
    }
    return true;
}

namespace {

bool HasCommentFile(int kind)
{
    return kind == ChartFileV34 || kind == ChartFileV5;
}

// The companion ".chm" file of a chart file with comment chains.
std::string CommentFileOf(const std::string& path)
{
    return fs::path(path).replace_extension(".chm").string();
}

std::string JournalOf(const std::string& target)
{
    return FileJournalOf(target);
}

// Temporary files that writes of the chart file, its comment file, their
// journal and the ".bak" copies a restore keeps left behind when they were cut
// short.
void RemoveStaleChartTemporaries(const std::string& path)
{
    std::string target;
    if (ResolveWriteTarget(path, target)) {
        RemoveStaleTemporaries(target);
        RemoveStaleTemporaries(JournalOf(target));
        RemoveStaleTemporaries(target + ".bak");
    }
    if (ResolveWriteTarget(CommentFileOf(path), target)) {
        RemoveStaleTemporaries(target);
        RemoveStaleTemporaries(target + ".bak");
    }
}

// A save writes a new comment chain, then the record, then frees the old
// chain; cut short between those steps it leaves a chain no record links to.
// Such records go back to the free list, but only when every chain is whole:
// a damaged file is left as it is for the save to report.
void FreeUnreferencedComments(int kind, int fileNumber, const std::string& path)
{
    const std::string commentFile = CommentFileOf(path);
    std::string chains;
    std::vector<std::int32_t> links;
    if (!IsWritable(commentFile) || !ReadWholeFile(commentFile, chains) ||
        !ReadChartCommentLinks(kind, fileNumber, links))
        return;
    const CommentChainSurvey survey = SurveyCommentChains(chains, links);
    if (survey.Damaged || survey.Unreferenced.empty())
        return;
    FreeCommentRecords(chains, survey.Unreferenced);
    WriteFileAtomically(commentFile, chains);
}

} // namespace

int OpenChartFile(const std::string& path, std::int32_t& chartCount, bool forceOstrel,
                  bool skipEvents)
{
    if (!skipEvents)
        LetEventsRun();
    chartCount = 0;
    if (int held = HeldChartFileIndex(path)) {
        HeldChartFile* file = HeldChartFileOf(held);
        ++file->OpenCount;
        chartCount = file->Header.Count;
        CurrentChartFileKind = ChartFileV67;
        return held;
    }
    if (path.empty())
        return 0;
    // A change of the file and its comment file cut short by a crash is
    // finished first, so the pair read is whole; a delete that was cut short
    // has left no chart file, only its journal and comments.
    RecoverChartFileJournal(path);
    RemoveStaleChartTemporaries(path);
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return 0;
    if (::access(path.c_str(), R_OK) != 0) {
        ShowChartFileError(path, kErrNoPermission);
        return 0;
    }
    std::int64_t size = FileSize(path);
    int kind;
    if (forceOstrel || LowerExtension(path) == "ost") {
        kind = ChartFileOstrel;
    } else {
        std::string head;
        std::int16_t word = ReadBytesAt(path, 0, 2, head) ? FirstWord(head) : std::int16_t{0};
        if (IsUnknownVersionWord(word)) {
            ShowChartFileError(path, ErrBadFileFormat);
            return 0;
        }
        kind = (word >= 1 && word <= 3) ? word : static_cast<int>(ChartFileV12);
    }
    if (kind == ChartFileV67) {
        HeldChartFile entry;
        if (!LoadHeldChartFile(path, entry)) {
            ShowChartFileError(path, kErrPastEnd);
            return 0;
        }
        entry.FileNumber = NextFileNumber();
        entry.OpenCount = 1;
        chartCount = entry.Header.Count;
        HeldChartFiles.push_back(std::move(entry));
        CurrentChartFileKind = ChartFileV67;
        return HeldChartFiles.back().FileNumber;
    }
    int number = NextFileNumber();
    RecordFiles[number] = RecordFile{path, kind, IsWritable(path)};
    chartCount = ChartCountOfSize(kind, size);
    CurrentChartFileKind = static_cast<std::int16_t>(kind);
    if (HasCommentFile(kind) && RecordFiles[number].writable)
        FreeUnreferencedComments(kind, number, path);
    return number;
}

bool ReadChartCommentLinks(int kind, int fileNumber, std::vector<std::int32_t>& links)
{
    links.clear();
    RecordFile* file = RecordFileOf(fileNumber);
    std::string bytes;
    if (!HasCommentFile(kind) || !file || file->kind != kind || !ReadWholeFile(file->path, bytes))
        return false;
    const std::int32_t count = ChartCountOfSize(kind, static_cast<std::int64_t>(bytes.size()));
    for (std::int32_t n = 1; n <= count; ++n) {
        RecordReader in(std::string_view(bytes).substr(static_cast<size_t>(RecordOffset(kind, n)),
                                                       static_cast<size_t>(RecordLengthOf(kind))));
        ChartRecord chart;
        if (kind == ChartFileV34) {
            LegacyChartRecord1 r;
            ReadLegacyChartRecord1(in, r);
            links.push_back(r.CommentLink);
        } else {
            ReadChartRecordBytes(in, chart);
            links.push_back(chart.CommentLink);
        }
    }
    return true;
}

namespace {

std::string PaddedTitle(const std::string& title)
{
    RecordWriter out;
    out.FixedText(title, ChartFileTitleChars);
    return out.Take();
}

// The bytes of an empty file of the kind; false for a kind that has none.
bool EmptyFileBytes(int kind, const std::string& title, std::string& bytes)
{
    RecordWriter out;
    switch (kind) {
    case ChartFileV34:
    case ChartFileV5:
        out.Int16(static_cast<std::int16_t>(kind));
        out.FixedText(title, ChartFileTitleChars);
        break;
    case ChartFileV67:
        out.Int16(ChartFileV67);
        out.FixedText(title, ChartFileTitleChars);
        out.Int32(0);
        break;
    case ChartFileOstrel:
        out.FixedText(title, ChartFileTitleChars);
        break;
    default:
        return false;
    }
    bytes = out.Take();
    return true;
}

} // namespace

void CreateChartFile(const std::string& path, int kind, const std::string& title, int& status)
{
    status = -1;
    std::string bytes;
    EmptyFileBytes(kind, title, bytes);
    std::string error;
    if (fs::exists(path) && !IsWritable(path)) {
        ShowChartFileError(path, kErrNoPermission);
        return;
    }
    if (HeldChartFileIndex(path) != 0) {
        // Another opener holds the old content; it must not be written back over the new file.
        ShowChartFileError(path, kErrNoPermission);
        return;
    }
    if (!WriteFileAtomically(path, bytes, &error)) {
        ShowChartFileError(path, kErrPathAccess);
        return;
    }
    CurrentChartFileKind = static_cast<std::int16_t>(kind);
    status = 0;
}

bool CreateNewChartFile(const std::string& path, const std::string& extension)
{
    // The file version is the chart file kind of the same number.
    int status = -1;
    if (extension == ".cht")
        CreateChartFile(NameWithoutExtension(path) + ".ZNcht", 3, "New Chart File", status);
    else
        CreateChartFile(path, 0, "New Chart File", status);
    return status == 0;
}

bool ReadChartFileRecord(int kind, int fileNumber, std::int32_t n, ChartRecord& chart,
                         float legacyUserSVP)
{
    bool read = false;
    try {
        if (kind == ChartFileV67) {
            HeldChartFile* held = HeldChartFileOf(fileNumber);
            if (held && n >= 1 && n <= held->Header.Count) {
                chart = held->Entries[static_cast<size_t>(n - 1)].Chart;
                read = true;
            }
        } else if (RecordFile* file = RecordFileOf(fileNumber);
                   file && file->kind == kind && n >= 1) {
            std::string bytes;
            if (ReadBytesAt(file->path, RecordOffset(kind, n), RecordLengthOf(kind), bytes)) {
                RecordReader in(bytes);
                if (kind == ChartFileV12) {
                    LegacyChartRecord0 r;
                    ReadLegacyChartRecord0(in, r);
                    ConvertLegacyChartRecord0(r, chart, legacyUserSVP);
                } else if (kind == ChartFileV34) {
                    LegacyChartRecord1 r;
                    ReadLegacyChartRecord1(in, r);
                    ConvertLegacyChartRecord1(r, chart);
                } else if (kind == ChartFileV5) {
                    ReadChartRecordBytes(in, chart);
                } else {
                    LegacyChartRecord1 r;
                    ReadOstrelRecord(bytes, r);
                    ConvertLegacyChartRecord1(r, chart);
                }
                read = true;
            }
        }
    } catch (const ShortRecordError&) {
        read = false;
    }
    // Zone, latitude or longitude out of range (NaN, infinite, far off): the
    // record is damaged and is never calculated.
    if (read && !ChartRecordInRange(chart))
        read = false;
    ClampChartClassAndType(chart);
    return read;
}

bool WriteChartFileRecord(int kind, int fileNumber, std::int32_t n, const ChartRecord& chart,
                          OstrelCalculation* ostrelPositions)
{
    if (n < 1)
        return false;
    if (kind == ChartFileV67) {
        HeldChartFile* held = HeldChartFileOf(fileNumber);
        if (!held)
            return false;
        if (n > held->Header.Count) {
            held->Header.Count = n;
            held->Entries.resize(static_cast<size_t>(n));
        }
        HeldChartEntry& entry = held->Entries[static_cast<size_t>(n - 1)];
        entry.Chart = chart;
        entry.Chart.CommentLink = n;
        held->Changed = true;
        return true;
    }
    RecordFile* file = RecordFileOf(fileNumber);
    if (!file || file->kind != kind || kind == ChartFileV12)
        return false;
    RecordWriter out;
    if (kind == ChartFileV34) {
        WriteLegacyChartRecord1(out, ConvertChartRecordToV34(chart));
    } else if (kind == ChartFileV5) {
        WriteChartRecordBytes(out, chart);
    } else {
        std::string record;
        if (!WriteOstrelRecord(chart, ostrelPositions, record))
            return false;
        out.RawBytes(record);
    }
    return WriteRecordBytes(*file, RecordOffset(kind, n), out.Bytes());
}

void ReadChartEvents(int kind, int fileNumber, std::int32_t n, EventList& events)
{
    events.Events.clear();
    if (kind != ChartFileV67)
        return;
    if (HeldChartFile* held = HeldChartFileOf(fileNumber);
        held && n >= 1 && n <= held->Header.Count)
        events = held->Entries[static_cast<size_t>(n - 1)].Events;
}

void StoreChartEvents(int kind, int fileNumber, std::int32_t n, const EventList& events)
{
    if (kind != ChartFileV67)
        return;
    if (HeldChartFile* held = HeldChartFileOf(fileNumber);
        held && n >= 1 && n <= held->Header.Count) {
        held->Entries[static_cast<size_t>(n - 1)].Events = events;
        held->Changed = true;
    }
}

namespace {

// Where the title of a record file lies: after the kind word, except in the
// other program's files, which hold it from their first byte (where this
// program has always created it).
std::int64_t TitleOffset(int kind)
{
    return kind == ChartFileOstrel ? 0 : 2;
}

} // namespace

std::string ChartFileTitle(int kind, int fileNumber)
{
    if (kind == ChartFileV12)
        return ChartFileVersionName(ChartFileV12);
    if (kind == ChartFileV67) {
        HeldChartFile* held = HeldChartFileOf(fileNumber);
        return held ? TrimTrailingBlanks(held->Header.Title) : std::string();
    }
    RecordFile* file = RecordFileOf(fileNumber);
    std::string bytes;
    if (!file || !ReadBytesAt(file->path, TitleOffset(kind), ChartFileTitleChars, bytes))
        return {};
    return TrimTrailingBlanks(Cp1252ToUtf8(bytes));
}

void SetChartFileTitle(int kind, int fileNumber, const std::string& title)
{
    if (kind == ChartFileV67) {
        if (HeldChartFile* held = HeldChartFileOf(fileNumber)) {
            held->Header.Title = Cp1252ToUtf8(PaddedTitle(title));
            held->Changed = true;
        }
        return;
    }
    if (kind != ChartFileV34 && kind != ChartFileV5 && kind != ChartFileOstrel)
        return;
    if (RecordFile* file = RecordFileOf(fileNumber))
        WriteRecordBytes(*file, TitleOffset(kind), PaddedTitle(title));
}

void CloseChartFile(int kind, int& fileNumber)
{
    if (fileNumber == 0)
        return;
    if (kind != ChartFileV67 || RecordFiles.count(fileNumber)) {
        RecordFiles.erase(fileNumber);
        fileNumber = 0;
        return;
    }
    auto it = std::find_if(HeldChartFiles.begin(), HeldChartFiles.end(),
                           [&](const HeldChartFile& h) { return h.FileNumber == fileNumber; });
    if (it == HeldChartFiles.end()) {
        fileNumber = 0;
        return;
    }
    bool keep = it->Changed && !WriteChartFileImage(it->Path, ChartFileV67, *it);
    // A failed write-back keeps the file held and changed: the next open gets
    // the unsaved charts and its close tries again.
    if (--it->OpenCount <= 0 && !keep)
        HeldChartFiles.erase(it);
    fileNumber = 0;
}

bool RenameChartFile(int kind, const std::string& oldPath, const std::string& newPath)
{
    std::error_code ec;
    // A rename never replaces another file: on this system it would do so
    // silently, and the charts of that file would be lost.
    if (oldPath == newPath)
        return fs::exists(oldPath, ec);
    if (fs::exists(newPath, ec) || HeldChartFileIndex(newPath) != 0)
        return false;
    BeforeFileChange();
    fs::rename(oldPath, newPath, ec);
    if (ec)
        return false;
    // The comment chains go with their charts.
    if (HasCommentFile(kind)) {
        const std::string oldComments = CommentFileOf(oldPath);
        const std::string newComments = CommentFileOf(newPath);
        if (oldComments != newComments && fs::exists(oldComments, ec)) {
            BeforeFileChange();
            fs::rename(oldComments, newComments, ec);
            if (ec) {
                std::error_code undo;
                fs::rename(newPath, oldPath, undo);
                return false;
            }
        }
    }
    if (kind == ChartFileV67)
        for (HeldChartFile& held : HeldChartFiles)
            if (held.Path == oldPath)
                held.Path = newPath;
    return true;
}

bool DeleteChartFile(int kind, const std::string& path)
{
    std::error_code ec;
    // A read-only file is kept, as every writer keeps it.
    if (fs::exists(fs::symlink_status(path, ec)) && !IsWritable(path)) {
        ShowChartFileError(path, kErrNoPermission);
        return false;
    }
    BeforeFileChange();
    fs::remove(path, ec);
    if (kind == ChartFileV67)
        std::erase_if(HeldChartFiles, [&](const HeldChartFile& h) { return h.Path == path; });
    return true;
}

void ResetChartFiles()
{
    HeldChartFiles.clear();
    RecordFiles.clear();
    CurrentChartFileKind = 0;
}

namespace {

// The comment file whose chains the image's links point into: that of the
// chain-kind file the image was read from, or, for an image without a source
// written as a chain kind, the target's own. None when the links are record
// numbers (kind 3).
std::string SourceCommentFile(const HeldChartFile& image, const std::string& path, int kind)
{
    if (image.Path.empty())
        return HasCommentFile(kind) ? CommentFileOf(path) : std::string();
    return HasCommentFile(image.Kind) ? CommentFileOf(image.Path) : std::string();
}

// Every entry without loaded text takes the comment its link points to, so a
// rewrite never loses a comment the caller did not load.
void CarryLinkedComments(HeldChartFile& image, const std::string& path, int kind)
{
    const std::string source = SourceCommentFile(image, path, kind);
    std::string chains;
    if (source.empty() || !ReadWholeFile(source, chains))
        return;
    for (HeldChartEntry& entry : image.Entries)
        if (entry.Comment.empty() && entry.Chart.CommentLink >= 2)
            entry.Comment = ReadCommentChain(chains, entry.Chart.CommentLink);
}

bool BuildRecordFileImage(int kind, HeldChartFile& image, std::string& bytes, std::string& comments,
                          OstrelCalculation* ostrelPositions)
{
    if (!EmptyFileBytes(kind, image.Header.Title, bytes))
        return false;
    if (kind == ChartFileOstrel)
        bytes.resize(OstrelHeaderBytes, '\0');
    RecordWriter out(std::move(bytes));
    for (std::int32_t n = 1; n <= image.Header.Count; ++n) {
        HeldChartEntry& entry = image.Entries[static_cast<size_t>(n - 1)];
        out.Seek(static_cast<size_t>(RecordOffset(kind, n)));
        if (kind == ChartFileOstrel) {
            std::string record;
            if (!WriteOstrelRecord(entry.Chart, ostrelPositions, record))
                return false;
            out.RawBytes(record);
            continue;
        }
        // The chains are rebuilt, so each comment stays with its chart.
        entry.Chart.CommentLink =
            entry.Comment.empty() ? 0 : WriteCommentChain(comments, entry.Comment);
        if (kind == ChartFileV34)
            WriteLegacyChartRecord1(out, ConvertChartRecordToV34(entry.Chart));
        else
            WriteChartRecordBytes(out, entry.Chart);
    }
    bytes = out.Take();
    return true;
}

std::string BuildHeldFileImage(const HeldChartFile& image)
{
    RecordWriter out;
    out.Int16(ChartFileV67);
    out.RawBytes(PaddedTitle(image.Header.Title));
    out.Int32(image.Header.Count);
    for (std::int32_t n = 1; n <= image.Header.Count; ++n) {
        const HeldChartEntry& entry = image.Entries[static_cast<size_t>(n - 1)];
        WriteChartRecordBytes(out, entry.Chart);
        WriteEventList(out, entry.Events);
        WriteVariableText(out, entry.Comment);
    }
    return out.Take();
}

// The previous file kept as path + ".bak" (a second name of the same file
// where the file system allows, else a copy). Nothing to keep is success.
bool KeepBackup(const std::string& path)
{
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path, ec)))
        return true;
    const std::string backup = path + ".bak";
    BeforeFileChange();
    fs::remove(backup, ec);
    BeforeFileChange();
    fs::create_hard_link(path, backup, ec);
    if (ec)
        fs::copy_file(path, backup, fs::copy_options::overwrite_existing, ec);
    return !ec;
}

int CrashStep = 0; // fault injection: the step after which a write stops dead
int StepsDone = 0;

// True when the write is to stop here, as a crash at this point would.
bool CrashesAfterStep()
{
    return CrashStep != 0 && ++StepsDone >= CrashStep;
}

// A chart file and its comment file are replaced through a journal
// (platform/file_journal.h), so the pair on disk is always the old one or the
// new one, never a mix.
bool Stopped()
{
    return CrashesAfterStep();
}

// The chart file's resolved name and its comment file's, as the writer uses them.
std::vector<std::string> PairTargets(const std::string& path)
{
    std::vector<std::string> targets;
    std::string target;
    if (ResolveWriteTarget(path, target))
        targets.push_back(target);
    if (ResolveWriteTarget(CommentFileOf(path), target))
        targets.push_back(target);
    return targets;
}

} // namespace

void RecoverChartFileJournal(const std::string& path)
{
    const std::vector<std::string> targets = PairTargets(path);
    if (targets.empty())
        return;
    RecoverFileJournal(JournalOf(targets[0]), targets, &Stopped);
    // A rename or copy of the pair by the file manager journals beside its
    // new name: it is finished from whichever name is opened.
    RecoverFolderJournals(fs::path(targets[0]).parent_path().string());
}

void SetChartWriteCrashStep(int step)
{
    CrashStep = step;
    StepsDone = 0;
}

namespace {

// Another opener's held copy of the file must show what is now on disk: its
// reads would give the old charts, and its next write-back would put them
// back. A copy of a file that is no longer of the held kind is released; its
// file numbers then do nothing.
void RefreshHeldCopies(const std::string& path, int kind, const HeldChartFile& image)
{
    for (auto it = HeldChartFiles.begin(); it != HeldChartFiles.end();) {
        if (&*it == &image || it->Path != path) {
            ++it;
            continue;
        }
        if (kind != ChartFileV67) {
            it = HeldChartFiles.erase(it);
            continue;
        }
        it->Kind = ChartFileV67;
        it->Header.Kind = ChartFileV67;
        it->Header.Title = Cp1252ToUtf8(PaddedTitle(image.Header.Title));
        it->Header.Count = image.Header.Count;
        it->Entries = image.Entries;
        for (std::int32_t n = 1; n <= it->Header.Count; ++n)
            it->Entries[static_cast<size_t>(n - 1)].Chart.CommentLink = n;
        it->Changed = false;
        ++it;
    }
}

bool FailImageWrite(const std::string& path, int errorNumber)
{
    ShowMessage("Unable to save chart file: " + path + "\r\n\r\nError " +
                    std::to_string(errorNumber) + ": " + RuntimeErrorDescription(errorNumber),
                msg::OKOnly, FileOpenErrorTitle());
    return false;
}

} // namespace

bool WriteChartFileImage(const std::string& path, int kind, HeldChartFile& image,
                         OstrelCalculation* ostrelPositions)
{
    std::error_code ec;
    if (fs::exists(path, ec) && !IsWritable(path))
        return FailImageWrite(path, kErrNoPermission);
    RecoverChartFileJournal(path);
    RemoveStaleChartTemporaries(path);
    image.Entries.resize(static_cast<size_t>(std::max(image.Header.Count, 0)));
    CarryLinkedComments(image, path, kind);
    std::string bytes, comments;
    bool hasCommentFile = HasCommentFile(kind);
    if (kind == ChartFileV67) {
        bytes = BuildHeldFileImage(image);
    } else if (!BuildRecordFileImage(kind, image, bytes, comments, ostrelPositions)) {
        // The oldest kind has no record writer; a failed calculation leaves no record.
        return FailImageWrite(path, ErrBadFileFormat);
    }
    const std::string commentFile = hasCommentFile ? CommentFileOf(path) : std::string();
    if (hasCommentFile && fs::exists(commentFile, ec) && !IsWritable(commentFile))
        return FailImageWrite(commentFile, kErrNoPermission);
    // Links are followed only when they are the user's own, as by every writer.
    std::string target, commentTarget;
    if (!ResolveWriteTarget(path, target))
        return FailImageWrite(path, kErrNoPermission);
    if (hasCommentFile && !ResolveWriteTarget(commentFile, commentTarget))
        return FailImageWrite(commentFile, kErrNoPermission);

    // Both new files are complete and synced before either replaces its old one.
    StepsDone = 0;
    const bool removeComments = hasCommentFile && comments.empty();
    std::string tempChart, tempComments;
    if (!WriteTemporaryBeside(target, bytes, tempChart))
        return FailImageWrite(path, kErrPathAccess);
    if (CrashesAfterStep())
        return false;
    auto discard = [&] {
        ::unlink(tempChart.c_str());
        if (!tempComments.empty())
            ::unlink(tempComments.c_str());
    };
    if (hasCommentFile && !removeComments &&
        !WriteTemporaryBeside(commentTarget, comments, tempComments)) {
        discard();
        return FailImageWrite(commentFile, kErrPathAccess);
    }
    if (CrashesAfterStep())
        return false;
    if (!KeepBackup(target) || (hasCommentFile && !KeepBackup(commentTarget))) {
        discard();
        return FailImageWrite(path, kErrPathAccess);
    }
    if (CrashesAfterStep())
        return false;

    if (!hasCommentFile) {
        // One file: one rename replaces it whole.
        if (!ReplaceWithTemporary(tempChart, target))
            return FailImageWrite(path, kErrPathAccess);
    } else {
        const std::vector<FileJournalStep> steps = {
            {tempChart, target},
            {removeComments ? kFileJournalRemove : tempComments, commentTarget}};
        bool committed = false;
        if (!CommitFileJournal(JournalOf(target), steps, committed, &Stopped)) {
            if (CrashStep != 0 && StepsDone >= CrashStep)
                return false; // stopped dead, as by a crash
            if (!committed)
                discard();
            return FailImageWrite(path, kErrPathAccess);
        }
    }
    image.Path = path;
    image.Kind = static_cast<std::int16_t>(kind);
    image.Changed = false;
    RefreshHeldCopies(path, kind, image);
    return true;
}

// Open chart files first: closing them must not write into a reset table.
ZN_PROGRAM_STATE_RESET(kResetData + 0, ChartFiles, ResetChartFiles);
ZN_PROGRAM_STATE_RESET(kResetData + 1, ChartWriteCrashStep, [] { SetChartWriteCrashStep(0); });

} // namespace zn
