// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/zip_archive.h"

#include <zip.h>

#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

namespace zn {

namespace fs = std::filesystem;

namespace {

// Packs a folder into a zip archive, lists an archive's entries and unpacks one within limits, all
// through libzip. Packing writes to a ".part" file and renames it at the end, so zipPath is not
// replaced by a half-written archive. Unpacking goes over the entries twice: the first pass only
// checks them, the second creates the destination and writes. Failures come back as false with a
// text in error.
std::string ZipErrorText(int code)
{
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

// A name safe to unpack: relative, no empty or ".." part (a trailing '/'
// marks a folder).
bool SafeEntryName(const std::string& name)
{
    if (name.empty() || name.front() == '/' || name.find('\\') != std::string::npos ||
        name.find(':') != std::string::npos)
        return false;
    // One trailing '/' is dropped so that a folder entry does not end in an empty part. "a/b/" is
    // checked as "a" and "b", while "a//b" still shows an empty part and is refused.
    const std::string body = name.back() == '/' ? name.substr(0, name.size() - 1) : name;
    size_t start = 0;
    for (;;) {
        const size_t slash = body.find('/', start);
        const std::string part = body.substr(start, slash - start);
        if (part.empty() || part == "." || part == "..")
            return false;
        if (slash == std::string::npos)
            return true;
        start = slash + 1;
    }
}

// Closes an archive opened for reading on every way out of a function. zip_discard fits because
// there are no changes to write back.
struct ZipCloser {
    zip_t* archive;
    ~ZipCloser()
    {
        if (archive)
            zip_discard(archive);
    }
};

} // namespace

bool ZipFolder(const std::string& folder, const std::string& zipPath, std::string& error,
               const std::function<bool(const std::string& relativeName)>& include)
{
    const std::string partial = zipPath + ".part";
    std::error_code ec;
    // Clears away what an interrupted earlier run may have left under the temporary name.
    fs::remove(partial, ec);
    int code = 0;
    zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) {
        error = ZipErrorText(code);
        return false;
    }
    // Ends a failed packing while the archive is still open. The text is already a string of its
    // own here, which matters because zip_strerror points into the archive that is discarded next.
    // It must not be called once zip_close has succeeded, as the archive is freed by then.
    auto fail = [&](const std::string& text) {
        error = text;
        zip_discard(archive);
        fs::remove(partial, ec);
        return false;
    };
    const fs::path root(folder);
    for (auto it = fs::recursive_directory_iterator(root, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        const std::string name = fs::relative(entry.path(), root, ec).generic_string();
        // Has to come before the tests for folder and regular file, since those follow a link and
        // would report its target.
        if (entry.is_symlink(ec))
            continue;
        if (include && !include(name)) {
            // Skipping the entry alone would still lead the iterator into the refused folder and
            // offer its contents one by one.
            if (entry.is_directory(ec))
                it.disable_recursion_pending();
            continue;
        }
        if (entry.is_directory(ec)) {
            if (zip_dir_add(archive, name.c_str(), ZIP_FL_ENC_UTF_8) < 0)
                return fail(zip_strerror(archive));
        } else if (entry.is_regular_file(ec)) {
            // Only the path is noted here, with -1 meaning up to the end of the file. libzip reads
            // the contents during zip_close, so the files must stay in place until then.
            zip_source_t* source = zip_source_file(archive, entry.path().c_str(), 0, -1);
            if (!source)
                return fail(zip_strerror(archive));
            const zip_int64_t index =
                zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (index < 0) {
                // A successful zip_file_add takes over the source. After a failure it still
                // belongs to this function and has to be freed here.
                zip_source_free(source);
                return fail(zip_strerror(archive));
            }
            zip_set_file_compression(archive, static_cast<zip_uint64_t>(index), ZIP_CM_DEFLATE, 9);
        }
    }
    if (ec)
        return fail(ec.message());
    // This is where the archive is really written, so unreadable files and a full disk show up
    // here. A failed zip_close leaves the archive open, which is why fail may still discard it.
    if (zip_close(archive) < 0)
        return fail(zip_strerror(archive));
    // An archive of no entries is not written by libzip: make it so.
    if (!fs::exists(partial)) {
        std::ofstream empty(partial, std::ios::binary);
        // Only four of the 22 bytes are given; the initialiser sets the rest to zero, which makes
        // a record that counts no entries.
        static const char endRecord[22] = {'P', 'K', 5, 6};
        empty.write(endRecord, sizeof endRecord);
    }
    fs::rename(partial, zipPath, ec);
    if (ec) {
        // The text is taken before the removal below, which overwrites ec.
        error = ec.message();
        fs::remove(partial, ec);
        return false;
    }
    return true;
}

bool ListZipEntries(const std::string& zipPath, std::string& error, std::vector<std::string>& names)
{
    int code = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        error = ZipErrorText(code);
        return false;
    }
    ZipCloser closer{archive};
    // Cleared only after the archive has opened, so a failed call leaves the caller's list as it
    // was.
    names.clear();
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0))
            names.emplace_back(name);
    return true;
}

bool UnzipSafely(const std::string& zipPath, const std::string& destination,
                 const UnzipLimits& limits, std::string& error)
{
    int code = 0;
    zip_t* archive = zip_open(zipPath.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        error = ZipErrorText(code);
        return false;
    }
    ZipCloser closer{archive};
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    if (count < 0 || count > limits.maxEntries) {
        error = "The archive holds too many entries.";
        return false;
    }
    // Every entry is checked before anything is written.
    std::int64_t declared = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        zip_stat_t st;
        if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME)) {
            error = "An entry of the archive cannot be read.";
            return false;
        }
        const std::string name = st.name;
        if (!SafeEntryName(name)) {
            error = "The archive holds an unsafe name: " + name;
            return false;
        }
        zip_uint8_t system = 0;
        zip_uint32_t attributes = 0;
        if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 &&
            system == ZIP_OPSYS_UNIX) {
            // For entries made on Unix the upper 16 bits of the attributes hold the file mode. A
            // mode of 0120777 masks to 0120000, a symbolic link, and is refused. A kind of 0 means
            // that no type was recorded, and it passes.
            const mode_t kind = static_cast<mode_t>(attributes >> 16) & S_IFMT;
            if (kind != 0 && kind != S_IFREG && kind != S_IFDIR) {
                error = "The archive holds a link or special file: " + name;
                return false;
            }
        }
        if (st.valid & ZIP_STAT_SIZE)
            declared += static_cast<std::int64_t>(st.size);
        if (declared > limits.maxTotalBytes) {
            error = "The archive is larger than allowed.";
            return false;
        }
    }
    std::error_code ec;
    // Insisting on a new folder also protects existing files: fail removes the whole destination,
    // which must therefore hold nothing but what this call wrote.
    if (fs::exists(destination, ec)) {
        error = "The folder exists already: " + destination;
        return false;
    }
    if (!fs::create_directories(destination, ec)) {
        // create_directories can return false without setting an error when it made nothing, hence
        // the second text.
        error = ec ? ec.message() : "The folder cannot be made: " + destination;
        return false;
    }
    auto fail = [&](const std::string& text) {
        error = text;
        fs::remove_all(destination, ec);
        return false;
    };
    std::int64_t written = 0;
    std::vector<char> buffer(std::size_t{64} * 1024);
    for (zip_int64_t i = 0; i < count; ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        // The first pass has already required a name for this index and checked its parts, so it
        // can be joined to the destination as it stands.
        const std::string name = zip_get_name(archive, index, 0);
        const fs::path target = fs::path(destination) / name;
        if (name.back() == '/') {
            fs::create_directories(target, ec);
            if (ec)
                return fail(ec.message());
            continue;
        }
        // An archive may list "a/b.txt" without an entry for "a/", so the parent folders are made
        // for each file.
        fs::create_directories(target.parent_path(), ec);
        if (ec)
            return fail(ec.message());
        zip_file_t* in = zip_fopen_index(archive, index, 0);
        if (!in)
            return fail(zip_strerror(archive));
        std::ofstream out(target, std::ios::binary | std::ios::trunc);
        bool ok = static_cast<bool>(out);
        zip_int64_t n = 0;
        // The loop ends at 0 for the end of the entry, below 0 for a read error, or when ok turns
        // false. The count is raised before the write, so the block that crosses the limit is not
        // written.
        while (ok && (n = zip_fread(in, buffer.data(), buffer.size())) > 0) {
            written += n;
            // The declared sizes may lie: the bytes themselves count too.
            if (written > limits.maxTotalBytes)
                ok = false;
            else
                ok = static_cast<bool>(out.write(buffer.data(), n));
        }
        zip_fclose(in);
        if (!ok || n < 0)
            return fail(written > limits.maxTotalBytes ? "The archive is larger than allowed."
                                                       : "An entry cannot be unpacked: " + name);
    }
    return true;
}

} // namespace zn
