// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/basic/file_open.h"

#include "core/basic/error_text.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/codepage.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace {

// Keeps a process-wide table of open files addressed by small numbers and gives them line, record
// and byte access on top of C streams, along with services such as deleting and copying files.
// OpenDataFile checks the request, opens the stream and puts the object in a free slot; callers
// then reach it through DataFileOf until the slot is emptied. Record and byte access keep their
// own zero-based offset and seek before a transfer, while line access follows the stream's
// position. Failures of the C library are turned from errno into runtime error numbers with a
// description.
constexpr int kMaxFileNumber = 511;
// The table owns the files, so emptying a slot closes its stream through the destructor. Slot 0
// stays unused, because the number 0 means no file.
std::array<std::unique_ptr<DataFile>, kMaxFileNumber + 1> g_files;

struct OpenError {
    int number = 0;
    std::string text;
};

// The runtime's error numbers for the failures of the C library.
int ErrorNumberOf(int err)
{
    // Several causes share one number: EPERM and EROFS both give 70. A value without a case, such
    // as EISDIR, gives 75.
    switch (err) {
    case ENOENT:
        return kErrFileNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
        return 70;
    case ENOSPC:
    case EDQUOT:
        return 61;
    case EMFILE:
    case ENFILE:
        return 67;
    case ENAMETOOLONG:
    case EINVAL:
        return 52;
    case EIO:
        return 57;
    case ENOTDIR:
        return 76;
    default:
        return 75;
    }
}

OpenError ErrorOf(int err)
{
    return {ErrorNumberOf(err), FileErrorDescription(ErrorNumberOf(err))};
}

bool IsFolder(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool Exists(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0;
}

std::string Canonical(const std::string& path)
{
    // weakly_canonical resolves links and dots in the part of the path that exists and keeps the
    // rest, so two spellings of a file compare equal even before it is created. On an error the
    // path is compared as given.
    std::error_code ec;
    auto p = std::filesystem::weakly_canonical(std::filesystem::absolute(path, ec), ec);
    return ec ? path : p.string();
}

bool IsSequentialWrite(int16_t mode)
{
    return mode == dfOutput || mode == dfAppend;
}

// Output and append files may be open only once; any mode meeting one of them
// on the same file fails with "File already open".
bool ConflictsWithOpenFile(const std::string& canonical, int16_t mode)
{
    // One sequential writer on either side is enough for a conflict: dfInput on a file open in
    // dfAppend is refused, while dfInput on one open in dfBinary passes.
    for (const auto& f : g_files)
        if (f && Canonical(f->Path()) == canonical &&
            (IsSequentialWrite(mode) || IsSequentialWrite(f->Mode())))
            return true;
    return false;
}

bool IsHeldOpen(const std::string& path)
{
    std::string canonical = Canonical(path);
    for (const auto& f : g_files)
        if (f && Canonical(f->Path()) == canonical)
            return true;
    return false;
}

int FreeFileNumber()
{
    // The lowest free number is taken, so a closed number is soon given out again and a kept copy
    // of it may then mean another file.
    for (int i = 1; i <= kMaxFileNumber; ++i)
        if (!g_files[i])
            return i;
    return 0;
}

FileOpenErrorReport g_report = nullptr;

void ShowOpenError(const std::string& path, const OpenError& e)
{
    if (g_report != nullptr) {
        g_report(path, e.number, e.text);
        return;
    }
    MessageRequest request;
    request.text = FileOpenErrorText(path, e.number, e.text);
    request.title = "File Open Error";
    request.style = msg::OKOnly;
    CurrentMessageSink().Show(request);
}

} // namespace

void SetFileOpenErrorReport(FileOpenErrorReport report)
{
    g_report = report;
}

std::string FileOpenErrorText(const std::string& path, int number, const std::string& description)
{
    return path + "\r\n\r\nError " + std::to_string(number) + ": " + description;
}

void ClearReadOnly(const std::string& path)
{
    struct stat st {};
    // A missing file, or one the owner may already write, is left alone. Otherwise only the
    // owner's write bit is added, so mode 0444 becomes 0644.
    if (::stat(path.c_str(), &st) != 0 || (st.st_mode & S_IWUSR) != 0)
        return;
    ::chmod(path.c_str(), (st.st_mode & 07777) | S_IWUSR);
}

int FileErrorNumberOf(int errnoValue)
{
    return ErrorNumberOf(errnoValue);
}

std::string FileErrorDescription(int number)
{
    return RuntimeErrorDescription(number);
}

DataFile::~DataFile()
{
    if (handle_)
        std::fclose(handle_);
}

bool DataFile::Fail(int number, const std::string& text)
{
    // Returns false so that callers can return its result directly. A later success does not clear
    // the stored error, and a plain end of file returns false without setting one.
    errorNumber_ = number;
    errorText_ = text;
    return false;
}

bool DataFile::Fail()
{
    return Fail(ErrorNumberOf(errno), FileErrorDescription(ErrorNumberOf(errno)));
}

// A random or binary file that did not exist at open time comes into being
// with its first write.
bool DataFile::EnsureCreated()
{
    if (handle_)
        return true;
    // "w+b" creates the file and lets the same stream read it back. It also empties an existing
    // file, so the early return above must stay ahead of it.
    handle_ = std::fopen(path_.c_str(), "w+b");
    return handle_ ? true : Fail();
}

bool DataFile::ReadRawLine(std::string& bytes)
{
    bytes.clear();
    if (!handle_ || mode_ != dfInput)
        return Fail(54, FileErrorDescription(54));
    // The first byte is read apart to tell the end of the file from an empty line: with nothing
    // left the result is false, while a bare CR LF gives true and an empty text. A last line
    // without a line end still gives true.
    int c = std::fgetc(handle_);
    if (c == EOF)
        return false;
    while (c != EOF && c != '\n' && c != '\r') {
        bytes += static_cast<char>(c);
        c = std::fgetc(handle_);
    }
    // A CR alone ends a line too. The byte after it is put back unless it is LF, so "a", CR, "b"
    // reads as two lines.
    if (c == '\r') {
        int next = std::fgetc(handle_);
        if (next != '\n' && next != EOF)
            std::ungetc(next, handle_);
    }
    return true;
}

bool DataFile::ReadLine(std::string& line)
{
    std::string bytes;
    bool ok = ReadRawLine(bytes);
    line = Cp1252ToUtf8(bytes);
    return ok;
}

bool DataFile::WriteRaw(std::string_view bytes)
{
    if (!handle_ || !IsSequentialWrite(mode_))
        return Fail(54, FileErrorDescription(54));
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), handle_) != bytes.size())
        return Fail();
    return true;
}

bool DataFile::WriteText(std::string_view text)
{
    return WriteRaw(Utf8ToCp1252(text));
}

bool DataFile::WriteLine(std::string_view text)
{
    return WriteRaw(Utf8ToCp1252(text) + "\r\n");
}

bool DataFile::AtEnd()
{
    if (!handle_)
        return true;
    if (mode_ == dfInput) {
        // The stream reports its end only after a read has failed, so one byte is read ahead and
        // put back for the next read.
        int c = std::fgetc(handle_);
        if (c == EOF)
            return true;
        std::ungetc(c, handle_);
        return false;
    }
    return position_ >= Length();
}

int64_t DataFile::Length()
{
    if (!handle_)
        return 0;
    // fstat sees only what has reached the file, so bytes still in the stream's buffer are flushed
    // first.
    std::fflush(handle_);
    struct stat st {};
    if (::fstat(::fileno(handle_), &st) != 0)
        return 0;
    return static_cast<int64_t>(st.st_size);
}

int64_t DataFile::Position() const
{
    return position_ + 1;
}

void DataFile::SetPosition(int64_t position)
{
    // Positions count from 1 outside and from 0 inside: 1 becomes offset 0, and zero or less also
    // goes to the start.
    position_ = position > 0 ? position - 1 : 0;
}

bool DataFile::GetBytes(int64_t position, size_t count, std::string& bytes)
{
    SetPosition(position);
    return GetBytes(count, bytes);
}

bool DataFile::GetBytes(size_t count, std::string& bytes)
{
    bytes.clear();
    if (mode_ != dfBinary && mode_ != dfRandom)
        return Fail(54, FileErrorDescription(54));
    if (!handle_)
        return false; // not yet created: nothing to read
    // Besides placing the access, the seek meets the C rule that an update stream needs a
    // positioning call when it changes between writing and reading.
    if (::fseeko(handle_, position_, SEEK_SET) != 0)
        return Fail();
    bytes.resize(count);
    size_t got = std::fread(bytes.data(), 1, count, handle_);
    bytes.resize(got);
    // The offset moves by the bytes actually read, even when that is too few. A caller that wants
    // to try again has to restore the position, as GetCountedString does.
    position_ += static_cast<int64_t>(got);
    return got == count;
}

bool DataFile::PutBytes(int64_t position, std::string_view bytes)
{
    SetPosition(position);
    return PutBytes(bytes);
}

bool DataFile::PutBytes(std::string_view bytes)
{
    if (mode_ != dfBinary && mode_ != dfRandom)
        return Fail(54, FileErrorDescription(54));
    // OpenDataFile clears this flag when it could open an existing file for reading only.
    if (!writable_)
        return Fail(70, FileErrorDescription(70));
    if (!EnsureCreated())
        return false;
    if (::fseeko(handle_, position_, SEEK_SET) != 0)
        return Fail();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), handle_) != bytes.size())
        return Fail();
    // fwrite may only fill the buffer; flushing here brings a failure such as a full disk to light
    // before the offset moves on.
    if (std::fflush(handle_) != 0)
        return Fail();
    position_ += static_cast<int64_t>(bytes.size());
    return true;
}

bool DataFile::GetRecord(int64_t recordNumber, std::string& bytes)
{
    bytes.clear();
    if (mode_ != dfRandom)
        return Fail(54, FileErrorDescription(54));
    if (recordNumber < 1)
        return Fail(63, FileErrorDescription(63));
    position_ = (recordNumber - 1) * recordLength_;
    if (position_ >= Length())
        return false;
    // A record counts as found when it starts inside the file, so a short read does not end the
    // call. In a file of 300 bytes with length 128, record 3 starts at offset 256 and gives 44
    // bytes and 84 zeros.
    GetBytes(static_cast<size_t>(recordLength_), bytes);
    bytes.resize(static_cast<size_t>(recordLength_), '\0');
    return true;
}

bool DataFile::PutRecord(int64_t recordNumber, std::string_view bytes)
{
    if (mode_ != dfRandom)
        return Fail(54, FileErrorDescription(54));
    if (recordNumber < 1)
        return Fail(63, FileErrorDescription(63));
    std::string record(bytes.substr(0, static_cast<size_t>(recordLength_)));
    record.resize(static_cast<size_t>(recordLength_), '\0');
    position_ = (recordNumber - 1) * recordLength_;
    // The record may lie past the end: writing record 3 of an empty file leaves a gap that POSIX
    // reads as zero bytes, so records 1 and 2 then exist as zeros.
    return PutBytes(record);
}

int64_t DataFile::RecordCount()
{
    int64_t length = Length();
    // Rounds up so that a partial record counts: 300 bytes at length 128 give (300 + 127) / 128 =
    // 3.
    return recordLength_ > 0 ? (length + recordLength_ - 1) / recordLength_ : 0;
}

int16_t OpenDataFile(const std::string& path, int16_t mode, int16_t recordLength,
                     bool clearReadOnly, bool reportErrors)
{
    if (mode < dfOutput || mode > dfBinary)
        return 0;
    if (clearReadOnly && IsReadOnlyFile(path))
        ClearReadOnly(path);

    // The file enters the table only after every check has passed; on a failure this pointer
    // deletes it and the slot stays free.
    auto file = std::make_unique<DataFile>();
    file->path_ = path;
    file->mode_ = mode;
    if (mode == dfRandom)
        file->recordLength_ = recordLength > 0 ? recordLength : 128;

    // The first check that applies sets the error. The conflict check has to come before fopen,
    // because "wb" would empty a file that another number holds open.
    OpenError error;
    int number = FreeFileNumber();
    if (path.empty())
        error = {52, FileErrorDescription(52)};
    else if (number == 0)
        error = {67, FileErrorDescription(67)};
    else if (IsFolder(path))
        error = {75, FileErrorDescription(75)};
    else if (ConflictsWithOpenFile(Canonical(path), mode))
        error = {kErrFileAlreadyOpen, FileErrorDescription(kErrFileAlreadyOpen)};
    else if (mode != dfInput && mode != dfRandom && mode != dfBinary && IsReadOnlyFile(path))
        // The owner's write bit decides, not access(): root may write anything,
        // yet a read-only file must stay unchanged for it too.
        error = {70, FileErrorDescription(70)};
    else if (mode == dfOutput || mode == dfAppend || mode == dfInput) {
        const char* how = mode == dfOutput ? "wb" : mode == dfAppend ? "ab" : "rb";
        file->handle_ = std::fopen(path.c_str(), how);
        if (!file->handle_) {
            int err = errno;
            // Writing modes create a missing file, so ENOENT there points to the folder and gives
            // 76; for dfInput it keeps its plain meaning, 53.
            bool folderMissing = err == ENOENT && mode != dfInput;
            error = folderMissing ? OpenError{76, FileErrorDescription(76)} : ErrorOf(err);
        }
    } else if (Exists(path)) {
        // Read and write; a file the user may not write is still readable.
        const bool readOnly = IsReadOnlyFile(path);
        file->handle_ = readOnly ? nullptr : std::fopen(path.c_str(), "r+b");
        // errno is looked at only when the "r+b" attempt was made and failed. In either case the
        // file falls back to reading, and PutBytes then refuses with 70.
        if (readOnly || (!file->handle_ && (errno == EACCES || errno == EROFS))) {
            file->handle_ = std::fopen(path.c_str(), "rb");
            file->writable_ = false;
        }
        if (!file->handle_)
            error = ErrorOf(errno);
    } else {
        // Created by the first write; the folder must be there and writable.
        std::string folder = FolderPathOf(path);
        if (folder.empty())
            folder = "./";
        if (!IsFolder(folder))
            error = {76, FileErrorDescription(76)};
        else if (::access(folder.c_str(), W_OK) != 0)
            error = ErrorOf(errno);
    }

    if (error.number != 0) {
        if (reportErrors)
            ShowOpenError(path, error);
        return 0;
    }
    // handle_ may still be null here, for a random or binary file that does not exist yet;
    // EnsureCreated fills it at the first write.
    g_files[number] = std::move(file);
    return static_cast<int16_t>(number);
}

DataFile* DataFileOf(int16_t fileNumber)
{
    if (fileNumber < 1 || fileNumber > kMaxFileNumber)
        return nullptr;
    // The table keeps ownership: the pointer is valid only until the file is closed, and an empty
    // slot gives nullptr.
    return g_files[fileNumber].get();
}

void CloseDataFile(int16_t& fileNumber)
{
    if (fileNumber >= 1 && fileNumber <= kMaxFileNumber)
        g_files[fileNumber].reset();
    fileNumber = 0;
}

void CloseAllDataFiles()
{
    for (auto& f : g_files)
        f.reset();
}

bool DataFileExists(const std::string& path)
{
    if (path.empty() || IsFolder(path))
        return false;
    // This also covers a random or binary file that is open but not yet written, which fopen would
    // not find.
    if (IsHeldOpen(path))
        return true;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return false;
    std::fclose(f);
    return true;
}

bool RemoveFile(const std::string& path, std::string& errorText)
{
    errorText.clear();
    if (!DataFileExists(path))
        return true;
    if (std::remove(path.c_str()) != 0) {
        errorText = FileErrorDescription(ErrorNumberOf(errno));
        return false;
    }
    return true;
}

bool CopyFileKeepingTime(const std::string& source, const std::string& destination,
                         std::string* errorText)
{
    // Copied into a new temporary file beside the destination (the program's
    // one temporary-file routine), so a failed copy leaves it untouched and
    // no link planted at a fixed temporary name is ever written through.
    auto fail = [&](int err) {
        if (errorText)
            *errorText = FileErrorDescription(ErrorNumberOf(err));
        return false;
    };
    struct stat st {};
    if (::stat(source.c_str(), &st) != 0)
        return fail(errno);
    // A folder or device is turned away; EISDIR has no case in ErrorNumberOf and so is described
    // as error 75.
    if (!S_ISREG(st.st_mode))
        return fail(EISDIR);
    std::string bytes;
    if (!ReadWholeFile(source, bytes))
        return fail(EIO);
    std::string target, temporary;
    if (!ResolveWriteTarget(destination, target))
        return fail(EACCES);
    struct stat existing {};
    if (::stat(target.c_str(), &existing) == 0 && S_ISDIR(existing.st_mode))
        return fail(EISDIR);
    // When errno is 0 after a failure, EIO takes its place and the text is that of error 57.
    if (!WriteTemporaryBeside(target, bytes, temporary))
        return fail(errno != 0 ? errno : EIO);
    // The copy takes the source's permissions and modification time.
    ::chmod(temporary.c_str(), st.st_mode & 07777);
    // Permissions and times are set before the replacement, so the destination has them from the
    // moment the new content appears. The access time is the one stat gave before the source was
    // read.
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    ::utimensat(AT_FDCWD, temporary.c_str(), times, 0);
    if (!ReplaceWithTemporary(temporary, target))
        return fail(errno != 0 ? errno : EIO);
    return true;
}
} // namespace zn
