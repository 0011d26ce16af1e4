// Backup and teacher archives: the input is a zip archive unpacked with the
// checks every restore and teacher load uses (no absolute names, ".." parts,
// links or special files), then restored as a chart backup into a folder of
// its own. Nothing may be written outside the scratch folder.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/chartfiles/chart_backup.h"
#include "fuzz_support.h"
#include "platform/message_service.h"
#include "platform/zip_archive.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScopedRecordingMessages messages;
    messages->Clear();
    namespace fs = std::filesystem;
    const std::string root = fuzz::ScratchFolder();
    std::error_code ec;
    fs::remove_all(root + "backup", ec);
    fs::remove_all(root + "unpacked", ec);
    fs::remove_all(root + "charts", ec);
    fs::create_directories(root + "backup", ec);
    fs::create_directories(root + "charts", ec);
    const std::string zip = fuzz::WriteScratchFile(std::string("backup/") + kChartFilesBackupName,
                                                   fuzz::Bytes(data, size));
    std::string error;
    UnzipLimits limits;
    limits.maxTotalBytes = 16 * 1024 * 1024;
    (void)UnzipSafely(zip, root + "unpacked/", limits, error);
    (void)RestoreChartFilesFrom(root + "backup/", root + "charts/");
    return 0;
}
