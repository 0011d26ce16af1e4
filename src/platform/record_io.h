// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace zn {

// A read past the end of a record or file. The caller sees it and reports the
// file as damaged; nothing is ever filled with silent zeros.
class ShortRecordError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// Reads a packed little-endian record field by field. Offsets are bytes from
// the start of the buffer; reads advance the position. The reader views the
// bytes: they must outlive it, so a temporary string is refused at compile time.
class RecordReader {
  public:
    explicit RecordReader(std::string_view bytes, size_t start = 0) : data_(bytes), pos_(start) {}
    explicit RecordReader(std::string&& bytes, size_t start = 0) = delete;

    int8_t Int8();
    uint8_t Byte();
    int16_t Int16();
    uint16_t UInt16();
    int32_t Int32();
    uint32_t UInt32();
    float Single();
    double Double();
    // Fixed-width Windows-1252 text field: cut at the first NUL, trailing
    // blanks trimmed, returned as UTF-8.
    std::string FixedText(size_t width);
    // The same bytes without trimming or conversion.
    std::string RawBytes(size_t count);
    // A 16-bit Boolean: any non-zero value is true.
    bool Bool16() { return Int16() != 0; }

    void Seek(size_t pos);
    void Skip(size_t count);
    size_t Position() const { return pos_; }
    size_t Size() const { return data_.size(); }
    size_t Remaining() const { return pos_ <= data_.size() ? data_.size() - pos_ : 0; }

  private:
    void Need(size_t count) const;
    std::string_view data_;
    size_t pos_;
};

// Writes a packed little-endian record. Writing at a position beyond the end
// grows the buffer with zero bytes.
class RecordWriter {
  public:
    RecordWriter() = default;
    explicit RecordWriter(std::string initial) : data_(std::move(initial)) {}

    void Int8(int8_t v);
    void Byte(uint8_t v);
    void Int16(int16_t v);
    void UInt16(uint16_t v);
    void Int32(int32_t v);
    void UInt32(uint32_t v);
    void Single(float v);
    void Double(double v);
    // Fixed-width Windows-1252 text: converted from UTF-8, cut to width,
    // padded with `pad` (a blank unless the format says otherwise).
    void FixedText(std::string_view utf8, size_t width, char pad = ' ');
    void RawBytes(std::string_view bytes);
    // 16-bit Boolean: -1 for true, 0 for false.
    void Bool16(bool v) { Int16(v ? -1 : 0); }

    void Seek(size_t pos);
    size_t Position() const { return pos_; }
    const std::string& Bytes() const { return data_; }
    std::string Take() { return std::move(data_); }

  private:
    void Put(const void* p, size_t n);
    std::string data_;
    size_t pos_ = 0;
};

// Whole-file helpers. ReadWholeFile returns false when the file cannot be read.
// WriteFileAtomically writes a temporary file beside the target and renames it
// over the target only when every byte is written and synced; on failure the
// old file is untouched and the temporary file removed. Permissions of an
// existing target are kept; a read-only target is refused, and so is a link
// that ResolveWriteTarget refuses. Temporary files that killed writes of the
// same target left (RemoveStaleTemporaries) are removed first.
// A regular file whose owner may not write it (the read-only attribute).
bool IsReadOnlyFile(const std::string& path);
bool ReadWholeFile(const std::string& path, std::string& bytes);
bool WriteFileAtomically(const std::string& path, std::string_view bytes,
                         std::string* error = nullptr);

// Where a write to `path` goes: the path itself, or, when it is a symbolic
// link that belongs to the user running the program (or to root), the file it
// names (a chain of links followed the same way, at most 40). A link that
// belongs to another user is never followed: false, with the reason. Every
// writer of the program asks here first, so all agree on links.
bool ResolveWriteTarget(const std::string& path, std::string& target, std::string* error = nullptr);

// The one temporary-file routine of the program: a new file beside `target`,
// created exclusively under a fresh name (never an existing file, never
// through a link), with the permissions of the existing target (else 0666 less
// the umask); the bytes are written and synced. `temporary` names it. On
// failure nothing is left behind.
bool WriteTemporaryBeside(const std::string& target, std::string_view bytes, std::string& temporary,
                          std::string* error = nullptr);

// Renames the temporary over the target and syncs their folder, so the new
// name survives a crash.
bool ReplaceWithTemporary(const std::string& temporary, const std::string& target,
                          std::string* error = nullptr);

// Syncs the folder of a path (after renames in it).
void SyncFolderOf(const std::string& path);

// Removes the temporary files that writes to `target` left beside it when
// they were cut short: "<name>.tmp-<pid>-XXXXXX" of a process that is no
// longer running, and "<name>.tmp-XXXXXX" (the names older writers gave)
// last changed more than StaleTemporarySeconds ago. Only regular files of the
// user's own are removed, never a link. Returns how many went.
constexpr int StaleTemporarySeconds = 60;
int RemoveStaleTemporaries(const std::string& target);

// Every call of ours that changes a file on disk (creating, writing,
// renaming, linking or removing it) calls BeforeFileChange() first. A test
// that stops the program there, as a crash would, installs a hook; nullptr
// removes it.
void BeforeFileChange();
void SetBeforeFileChangeHook(void (*hook)());

} // namespace zn
