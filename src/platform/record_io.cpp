// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/record_io.h"

#include <bit>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "platform/codepage.h"

// Reads and writes packed binary records in memory, and moves whole files to and from disk. Reader
// and writer each keep a buffer and a byte position; a read checks the remaining length before it
// copies, and a write goes through Put, which grows the buffer. A file write resolves links,
// refuses a read-only target, sweeps old temporaries, fills a new one beside the target and
// renames it into place, in that order.
static_assert(std::endian::native == std::endian::little,
              "record fields are copied as little-endian bytes");

namespace zn {

// Subtracts instead of adding pos_ and count, so a huge count cannot wrap round and pass. The
// position is compared first because a reader may start beyond its buffer. With 10 bytes and
// position 8, a count of 2 passes and 3 throws.
void RecordReader::Need(size_t count) const
{
    if (pos_ > data_.size() || data_.size() - pos_ < count)
        throw ShortRecordError("read of " + std::to_string(count) + " bytes at offset " +
                               std::to_string(pos_) + " past the end (" +
                               std::to_string(data_.size()) + " bytes)");
}

// Checks nothing itself, so the caller must first call Need with the size of T. memcpy is used
// because a packed field may start at an address not aligned for T.
template <typename T> static T ReadRaw(std::string_view data, size_t& pos)
{
    T v;
    std::memcpy(&v, data.data() + pos, sizeof(T));
    pos += sizeof(T);
    return v;
}

int8_t RecordReader::Int8()
{
    Need(1);
    return ReadRaw<int8_t>(data_, pos_);
}
uint8_t RecordReader::Byte()
{
    Need(1);
    return ReadRaw<uint8_t>(data_, pos_);
}
int16_t RecordReader::Int16()
{
    Need(2);
    return ReadRaw<int16_t>(data_, pos_);
}
uint16_t RecordReader::UInt16()
{
    Need(2);
    return ReadRaw<uint16_t>(data_, pos_);
}
int32_t RecordReader::Int32()
{
    Need(4);
    return ReadRaw<int32_t>(data_, pos_);
}
uint32_t RecordReader::UInt32()
{
    Need(4);
    return ReadRaw<uint32_t>(data_, pos_);
}
float RecordReader::Single()
{
    Need(4);
    return ReadRaw<float>(data_, pos_);
}
double RecordReader::Double()
{
    Need(8);
    return ReadRaw<double>(data_, pos_);
}

std::string RecordReader::RawBytes(size_t count)
{
    Need(count);
    std::string out(data_.substr(pos_, count));
    pos_ += count;
    return out;
}

// Takes the full width first, so the next field starts in the right place however short the text
// is. Conversion comes last because the width counts Windows-1252 bytes, while the UTF-8 result
// may be longer.
std::string RecordReader::FixedText(size_t width)
{
    std::string raw = RawBytes(width);
    size_t nul = raw.find('\0');
    if (nul != std::string::npos)
        raw.resize(nul);
    size_t end = raw.find_last_not_of(' ');
    raw.resize(end == std::string::npos ? 0 : end + 1);
    return Cp1252ToUtf8(raw);
}

void RecordReader::Seek(size_t pos)
{
    if (pos > data_.size())
        throw ShortRecordError("seek to offset " + std::to_string(pos) + " past the end (" +
                               std::to_string(data_.size()) + " bytes)");
    pos_ = pos;
}

void RecordReader::Skip(size_t count)
{
    Need(count);
    pos_ += count;
}

// Overwrites in place and extends only by what is lacking, so a caller can seek back and patch a
// field. With 10 bytes and position 8, writing four makes the size 12.
void RecordWriter::Put(const void* p, size_t n)
{
    if (data_.size() < pos_ + n)
        data_.resize(pos_ + n, '\0');
    std::memcpy(data_.data() + pos_, p, n);
    pos_ += n;
}

void RecordWriter::Int8(int8_t v)
{
    Put(&v, 1);
}
void RecordWriter::Byte(uint8_t v)
{
    Put(&v, 1);
}
void RecordWriter::Int16(int16_t v)
{
    Put(&v, 2);
}
void RecordWriter::UInt16(uint16_t v)
{
    Put(&v, 2);
}
void RecordWriter::Int32(int32_t v)
{
    Put(&v, 4);
}
void RecordWriter::UInt32(uint32_t v)
{
    Put(&v, 4);
}
void RecordWriter::Single(float v)
{
    Put(&v, 4);
}
void RecordWriter::Double(double v)
{
    Put(&v, 8);
}

void RecordWriter::FixedText(std::string_view utf8, size_t width, char pad)
{
    std::string bytes = Utf8ToCp1252(utf8);
    // One resize both cuts and pads: at width 5, three bytes gain two pad characters and seven
    // lose their last two.
    bytes.resize(width, pad);
    Put(bytes.data(), width);
}

void RecordWriter::RawBytes(std::string_view bytes)
{
    Put(bytes.data(), bytes.size());
}

void RecordWriter::Seek(size_t pos)
{
    if (data_.size() < pos)
        data_.resize(pos, '\0');
    pos_ = pos;
}

bool ReadWholeFile(const std::string& path, std::string& bytes)
{
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return false;
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    in.seekg(0, std::ios::end);
    std::streamoff size = in.tellg();
    if (size < 0)
        return false;
    in.seekg(0, std::ios::beg);
    bytes.resize(static_cast<size_t>(size));
    in.read(bytes.data(), size);
    return static_cast<bool>(in) || in.gcount() == size;
}

bool IsReadOnlyFile(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0;
}

namespace {

bool Fail(std::string* error, const std::string& why)
{
    if (error)
        *error = why;
    return false;
}

std::string FolderOfPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash + 1);
}

} // namespace

// Follows links one at a time, so that the owner of each link is checked before it is followed.
// The target is set only on success.
bool ResolveWriteTarget(const std::string& path, std::string& target, std::string* error)
{
    constexpr int MaxLinks = 40;
    std::string current = path;
    // The bound ends a cycle such as a to b to a, which would never reach anything but a link.
    for (int hop = 0; hop < MaxLinks; ++hop) {
        struct stat st {};
        // A name that does not exist ends the walk too, so a new file can be written there.
        if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) {
            target = current;
            return true;
        }
        if (st.st_uid != ::geteuid() && st.st_uid != 0)
            return Fail(error, current + " is a link that belongs to another user");
        std::string dest(PATH_MAX, '\0');
        const ssize_t n = ::readlink(current.c_str(), dest.data(), dest.size());
        // readlink does not report truncation, so a result that fills the buffer counts as a
        // failure.
        if (n < 0 || static_cast<size_t>(n) >= dest.size())
            return Fail(error, "cannot read the link " + current);
        dest.resize(static_cast<size_t>(n));
        current = !dest.empty() && dest[0] == '/' ? dest : FolderOfPath(current) + dest;
    }
    return Fail(error, path + ": too many levels of links");
}

bool WriteTemporaryBeside(const std::string& target, std::string_view bytes, std::string& temporary,
                          std::string* error)
{
    // The writer's process number in the name tells a later run whether the
    // file is still being written (RemoveStaleTemporaries).
    std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-XXXXXX";
    BeforeFileChange();
    // mkstemp creates with O_EXCL: an existing name, link or not, is never used.
    int fd = ::mkstemp(temp.data());
    if (fd < 0)
        return Fail(error, "cannot create a temporary file beside " + target + ": " +
                               std::strerror(errno));
    struct stat st {};
    // mkstemp gives the file owner-only rights, so wider ones must be set here: those of the
    // existing target, or, for a new file under umask 022, 0644.
    if (::stat(target.c_str(), &st) == 0 && S_ISREG(st.st_mode)) {
        ::fchmod(fd, st.st_mode & 07777);
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        ::fchmod(fd, 0666 & ~mask);
    }
    size_t done = 0;
    std::string why;
    if (!bytes.empty())
        BeforeFileChange();
    // write may take only part of the bytes, so the loop goes on from done. Zero counts as a
    // failure, or the loop could repeat for ever.
    while (done < bytes.size()) {
        ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            why = n < 0 ? std::strerror(errno) : "nothing written";
            break;
        }
        done += static_cast<size_t>(n);
    }
    // Synced before any rename, or a crash could leave the new name on a file whose data never
    // reached the disk.
    if (why.empty() && ::fsync(fd) != 0)
        why = std::strerror(errno);
    if (::close(fd) != 0 && why.empty())
        why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(temp.c_str());
        return Fail(error, "cannot write " + target + ": " + why);
    }
    temporary = temp;
    return true;
}

void SyncFolderOf(const std::string& path)
{
    int fd = ::open(FolderOfPath(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool ReplaceWithTemporary(const std::string& temporary, const std::string& target,
                          std::string* error)
{
    BeforeFileChange();
    // Both names lie in one folder, so rename replaces the target in one step and a reader opens
    // either the old file or the new.
    if (::rename(temporary.c_str(), target.c_str()) != 0) {
        // Copied before unlink, which may change errno.
        std::string why = std::strerror(errno);
        ::unlink(temporary.c_str());
        return Fail(error, "cannot replace " + target + ": " + why);
    }
    SyncFolderOf(target);
    return true;
}

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    std::string target;
    // Links are resolved first, so the later steps act on the file itself and the link stays a
    // link.
    if (!ResolveWriteTarget(path, target, error))
        return false;
    // Replacing a file by rename would slip past its read-only permission. The
    // owner's write bit decides (not access()), so that root honours it too.
    if (IsReadOnlyFile(target))
        return Fail(error, path + " is read-only");
    // What an earlier write of this file left when it was killed goes now.
    RemoveStaleTemporaries(target);
    std::string temp;
    return WriteTemporaryBeside(target, bytes, temp, error) &&
           ReplaceWithTemporary(temp, target, error);
}

namespace {

void (*FileChangeHook)() = nullptr;

bool AllDigits(std::string_view text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// The six characters mkstemp puts in place of its Xs.
bool IsUniqueSuffix(std::string_view text)
{
    return text.size() == 6 &&
           text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                  "0123456789") == std::string_view::npos;
}

// Whether a process of this number runs (one of another user's counts too).
bool ProcessRuns(std::string_view digits)
{
    if (digits.size() > 9)
        return false;
    const long pid = std::stol(std::string(digits));
    // Signal 0 sends nothing and only tests for the process. Zero is ruled out because kill would
    // take it as the caller's own process group.
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// Whether the rest of a name after "<name>.tmp-" marks a temporary file that
// no running writer will rename.
bool IsStaleTemporary(std::string_view rest, const struct stat& st)
{
    // This form carries no process number, so only its age can decide.
    if (IsUniqueSuffix(rest))
        return std::time(nullptr) - st.st_mtime > StaleTemporarySeconds;
    const size_t dash = rest.find('-');
    // The suffix alphabet has no dash, so the first dash is the divider: "1234-aB3dE9" splits into
    // process 1234 and its suffix. A name of another shape is not taken for a temporary and stays.
    if (dash == std::string_view::npos || !IsUniqueSuffix(rest.substr(dash + 1)) ||
        !AllDigits(rest.substr(0, dash)))
        return false;
    return !ProcessRuns(rest.substr(0, dash));
}

} // namespace

int RemoveStaleTemporaries(const std::string& target)
{
    const std::string folder = FolderOfPath(target);
    const std::string prefix =
        target.substr(target.rfind('/') == std::string::npos ? 0 : target.rfind('/') + 1) + ".tmp-";
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return 0;
    // Collected first and removed after the walk, so that our own removals do not change the
    // folder while readdir goes through it.
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name.size() <= prefix.size() || name.substr(0, prefix.size()) != prefix)
            continue;
        const std::string path = (folder == "." ? std::string() : folder) + std::string(name);
        struct stat st {};
        // lstat looks at the entry itself, so a link is skipped whatever it names.
        if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_uid != ::geteuid())
            continue;
        if (IsStaleTemporary(name.substr(prefix.size()), st))
            stale.push_back(path);
    }
    ::closedir(dir);
    int removed = 0;
    for (const std::string& path : stale) {
        BeforeFileChange();
        removed += ::unlink(path.c_str()) == 0 ? 1 : 0;
    }
    return removed;
}

void BeforeFileChange()
{
    if (FileChangeHook)
        FileChangeHook();
}

void SetBeforeFileChangeHook(void (*hook)())
{
    FileChangeHook = hook;
}

} // namespace zn
