// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

namespace zn {

// The open modes of OpenDataFile.
enum DataFileMode : int16_t {
    dfOutput = 1, // sequential text writing; the file is emptied (created when missing)
    dfInput = 2,  // sequential text reading; a missing file fails with error 53
    dfAppend = 3, // sequential text writing at the end (created when missing)
    dfRandom = 4, // fixed-length records by number, the first record being 1
    dfBinary = 5, // bytes by position, the first byte being 1
};

// The runtime error numbers the file services rely on.
constexpr int kErrFileNotFound = 53;
constexpr int kErrFileAlreadyOpen = 55;
constexpr int kErrFileAlreadyExists = 58;

// One open file of the program's file table. Text lines are Windows-1252 in
// the file and UTF-8 here; lines are written with CR LF, read with CR LF or LF.
// Random and binary files open for reading and writing; a missing file is
// created by the first write, never by a read.
class DataFile {
  public:
    DataFile() = default;
    ~DataFile();
    DataFile(const DataFile&) = delete;
    DataFile& operator=(const DataFile&) = delete;

    int16_t Mode() const { return mode_; }
    const std::string& Path() const { return path_; }
    int RecordLength() const { return recordLength_; }

    // Sequential text (modes 1 to 3). ReadLine returns false at the end.
    bool ReadLine(std::string& line);      // converted to UTF-8
    bool ReadRawLine(std::string& bytes);  // the bytes as they stand
    bool WriteLine(std::string_view text); // converted, then CR LF
    bool WriteText(std::string_view text); // converted, no line end
    bool WriteRaw(std::string_view bytes);
    bool AtEnd(); // EOF: nothing more to read

    // Random access (mode 4): record n covers bytes (n-1)*length .. n*length-1.
    // GetRecord of a record beyond the end gives false; a short last record
    // is filled with zero bytes. PutRecord pads with zeros or cuts to length.
    bool GetRecord(int64_t recordNumber, std::string& bytes);
    bool PutRecord(int64_t recordNumber, std::string_view bytes);
    int64_t RecordCount(); // whole and partial records in the file

    // Binary access (mode 5), positions from 1. GetBytes gives false when
    // fewer than `count` bytes are there (the bytes read are kept).
    bool GetBytes(int64_t position, size_t count, std::string& bytes);
    bool PutBytes(int64_t position, std::string_view bytes);
    // Reads or writes at the current position (after the last access).
    bool GetBytes(size_t count, std::string& bytes);
    bool PutBytes(std::string_view bytes);
    int64_t Position() const; // Seek(): next byte, from 1
    void SetPosition(int64_t position);

    int64_t Length(); // LOF: bytes in the file

    // The last failure of a read or write: error number and description.
    int ErrorNumber() const { return errorNumber_; }
    const std::string& ErrorText() const { return errorText_; }

  private:
    friend int16_t OpenDataFile(const std::string&, int16_t, int16_t, bool, bool);
    bool EnsureCreated();
    bool Fail(int number, const std::string& text);
    bool Fail();

    std::FILE* handle_ = nullptr;
    std::string path_;
    int16_t mode_ = 0;
    int recordLength_ = 128;
    int64_t position_ = 0; // zero-based offset of the next access
    bool writable_ = true;
    int errorNumber_ = 0;
    std::string errorText_;
};

// Opens `path` in `mode` under a free file number (1 to 511) and returns it, or
// 0 on failure. recordLength is read in mode 4 only. With clearReadOnly the
// file's read-only state is cleared first. With reportErrors a failure shows
// path, an empty line and "Error <n>: <description>" titled "File Open Error".
// A mode outside 1 to 5 returns 0 and shows nothing.
int16_t OpenDataFile(const std::string& path, int16_t mode, int16_t recordLength = 0,
                     bool clearReadOnly = false, bool reportErrors = true);

// How a failed open is told (OpenDataFile with reportErrors): the path, the
// runtime error number and its description. The message layer installs the
// program's report (the one message box, its title from the string table);
// without one (nullptr) the box "File Open Error" goes to the message sink.
using FileOpenErrorReport = void (*)(const std::string& path, int number,
                                     const std::string& description);
void SetFileOpenErrorReport(FileOpenErrorReport report);
// The report's text: path, an empty line and "Error <n>: <description>".
std::string FileOpenErrorText(const std::string& path, int number, const std::string& description);

// The open file of a number, or nullptr.
DataFile* DataFileOf(int16_t fileNumber);

// Closes the file and sets the number to 0 (nothing happens for 0 or a number
// that is not open).
void CloseDataFile(int16_t& fileNumber);

// Closes every open file (program end, and tests).
void CloseAllDataFiles();

// The runtime's error number for a failure of the C library (errno).
int FileErrorNumberOf(int errnoValue);

// The runtime's description of a file error number ("File not found" for 53).
std::string FileErrorDescription(int number);

// True when the file can be opened for reading, or this program holds it open;
// false for an empty path, a folder, a missing or unreadable file.
bool DataFileExists(const std::string& path);

// Deletes the file when it exists. True also when there was nothing to delete;
// false with the error description in `errorText` when deletion fails.
bool RemoveFile(const std::string& path, std::string& errorText);

// The read-only state of a file is the absence of the owner's write
// permission (IsReadOnlyFile, platform/record_io.h); a missing file is not
// read-only. ClearReadOnly gives the owner write permission back when it is
// missing.
void ClearReadOnly(const std::string& path);

// Copies a file over `destination`, keeping the source's modification time.
// False with the error description when it fails (the old destination stays).
bool CopyFileKeepingTime(const std::string& source, const std::string& destination,
                         std::string* errorText = nullptr);

} // namespace zn
