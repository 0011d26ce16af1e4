// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/chartfiles/chart_file_conversion.h"

#include <filesystem>

#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/path_text.h"
#include "data/chartfiles/chart_comments.h"
#include "data/chartfiles/chart_file_access.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/record_io.h"

namespace zn {

namespace fs = std::filesystem;

namespace {

constexpr const char* kConversionTitle = "Old Chart File Format";

struct BackupNames {
    const char* chart;
    const char* comments; // nullptr: the kind has no comment file
};

// Each kind gets its own extensions, so old files of one name but different kinds keep separate
// copies in the backup folder. A kind not listed here counts as having no comment file.
BackupNames BackupNamesOf(int oldKind)
{
    switch (oldKind) {
    case ChartFileV34:
        return {".ch4", ".chm"};
    case ChartFileV5:
        return {".ch5", ".cm5"};
    default:
        return {".ch2", nullptr};
    }
}

void ReportFailure(const std::string& path, const std::string& why)
{
    ShowMessage("The old chart file could not be converted:\r\n" + path + "\r\n\r\n" + why,
                msg::OKOnly + msg::Exclamation, kConversionTitle);
}

// Replaces any earlier copy of the same name.
bool CopyReplacing(const std::string& from, const std::string& to)
{
    std::error_code ec;
    BeforeFileChange();
    // An error here is ignored: the copy below resets ec, and its outcome alone decides the
    // result.
    fs::remove(to, ec);
    BeforeFileChange();
    return fs::copy_file(from, to, fs::copy_options::overwrite_existing, ec) && !ec;
}

// Reads every chart of the old file, with the comment its link names in the
// backup of the comment file, into the image of the new file.
bool ReadOldCharts(int oldKind, const std::string& path, const std::string& commentBackup,
                   float legacyUserSVP, HeldChartFile& image)
{
    std::int32_t count = 0;
    // Opening may tidy the file and its comments, so the caller makes its backups before this
    // point.
    int file = OpenChartFile(path, count, false, true);
    if (file == 0)
        return false;
    image.Header.Title = ChartFileTitle(oldKind, file);
    image.Header.Count = count;
    image.Entries.assign(static_cast<size_t>(count), HeldChartEntry{});
    bool read = true;
    for (std::int32_t i = 1; i <= count && read; ++i) {
        HeldChartEntry& entry = image.Entries[static_cast<size_t>(i - 1)];
        read = ReadChartFileRecord(oldKind, file, i, entry.Chart, legacyUserSVP);
        // A link of 0 or less means no comment; an empty commentBackup means there was no comment
        // file, and every comment stays empty.
        if (read && entry.Chart.CommentLink > 0 && !commentBackup.empty())
            entry.Comment = ReadChartComment(oldKind, commentBackup, entry.Chart.CommentLink);
        // The old link pointed into the old comment file. In the new image, chart i simply links
        // to i, matching Entries[i - 1].
        entry.Chart.CommentLink = i;
    }
    // Reached after a failed read too, so the caller never renames or deletes the old file while
    // this number is open.
    CloseChartFile(oldKind, file);
    return read;
}

} // namespace

// Works in the order backup, read, write to a temporary file, rename, delete the old files, so the
// old chart file stays in place until its replacement is complete. For "a.cht" the steps give
// "a.ch6", then "a.ZNcht". On every early return failed is -1, newExtension is empty and path is
// unchanged.
void ConvertOldChartFile(int oldKind, std::string& path, std::string& newExtension,
                         std::int16_t& failed, float legacyUserSVP)
{
    failed = -1;
    newExtension.clear();
    std::error_code ec;
    const std::string stem = NameWithoutExtension(path);
    const std::string newPath = stem + ".ZNcht";
    // A file already named like the result belongs to the user: it is never
    // written over. The old file itself may carry that name.
    const bool samePath = newPath == path;
    // The held list is checked as well, since a file can be held under that path without being on
    // disk.
    if (!samePath && (fs::exists(newPath, ec) || HeldChartFileIndex(newPath) != 0)) {
        ShowMessage("A chart file of the same name already exists:\r\n" + newPath +
                        "\r\n\r\nThe old chart file has not been converted.",
                    msg::OKOnly + msg::Exclamation, kConversionTitle);
        return;
    }

    const std::string backupFolder = FolderPaths[fpCharts] + "OldChart/";
    fs::create_directories(backupFolder, ec);
    const std::string bareName = NameWithoutExtension(FileNameOf(path));
    const BackupNames backup = BackupNamesOf(oldKind);
    if (!CopyReplacing(path, backupFolder + bareName + backup.chart)) {
        ReportFailure(path, "The copy in " + backupFolder + " could not be written.");
        return;
    }
    const std::string commentFile = stem + ".chm";
    std::string commentBackup;
    if (backup.comments && fs::exists(commentFile, ec)) {
        commentBackup = backupFolder + bareName + backup.comments;
        if (!CopyReplacing(commentFile, commentBackup)) {
            ReportFailure(path, "The copy in " + backupFolder + " could not be written.");
            return;
        }
    }

    HeldChartFile image;
    if (!ReadOldCharts(oldKind, path, commentBackup, legacyUserSVP, image)) {
        ReportFailure(path, "Its charts could not be read.");
        return;
    }
    const std::string tempPath = stem + ".ch6";
    // Must be asked before the write, after which the file exists in any case.
    const bool tempWasThere = fs::exists(tempPath, ec);
    if (!WriteChartFileImage(tempPath, ChartFileV67, image))
        return; // the writer has told why
    // The writer kept the earlier ".ch6" file as ".bak"; that copy is dropped. Without an earlier
    // file, a ".bak" found there is not from this write and is left alone.
    if (tempWasThere)
        fs::remove(tempPath + ".bak", ec);

    bool renamed;
    if (samePath) {
        // The old content is safe in "OldChart"; one rename puts the new file
        // in its place.
        BeforeFileChange();
        fs::rename(tempPath, newPath, ec);
        renamed = !ec;
    } else {
        // Refuses a path taken by another file, which also covers one that appeared after the
        // check at the top.
        renamed = RenameChartFile(ChartFileV67, tempPath, newPath);
    }
    if (!renamed) {
        fs::remove(tempPath, ec);
        ReportFailure(path, "The new file " + newPath + " could not be made.");
        return;
    }
    // With samePath the path already names the new file, and removing it would destroy the result.
    if (!samePath) {
        BeforeFileChange();
        fs::remove(path, ec);
    }
    if (backup.comments) {
        BeforeFileChange();
        fs::remove(commentFile, ec);
    }
    // Set only now, so the caller sees the new name only together with failed = 0. An error while
    // removing the old files does not undo the conversion.
    path = newPath;
    newExtension = ".ZNcht";
    failed = 0;
}

} // namespace zn
