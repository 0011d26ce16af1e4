// SPDX-License-Identifier: AGPL-3.0-or-later
#include "core/text/path_text.h"

#include <cctype>
#include <filesystem>
#include <sys/stat.h>

#include "platform/helper_libs.h"
#include "platform/paths.h"

namespace zn {

namespace {

// Position of the dot that starts the extension, or npos.
size_t ExtensionDot(const std::string& path)
{
    size_t slash = path.find_last_of("/\\");
    size_t dot = path.rfind('.');
    // A dot before the last separator belongs to a folder: in "/a.b/file" the dot is at 2 and the
    // slash at 4, so there is no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::string::npos;
    return dot;
}

bool IsLetter(unsigned char c)
{
    return std::isalpha(c) != 0;
}

} // namespace

std::string NameWithoutExtension(const std::string& path)
{
    size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? path : path.substr(0, dot);
}

std::string ExtensionOf(const std::string& path)
{
    size_t dot = ExtensionDot(path);
    return dot == std::string::npos ? std::string() : path.substr(dot + 1);
}

std::string ShortPathOf(const std::string& path)
{
    // Only the separators change; the file system is not consulted.
    return ToSlashes(path);
}

bool SamePath(const std::string& path1, const std::string& path2)
{
    std::string a = ToSlashes(path1), b = ToSlashes(path2);
    // The text comparison comes first, so two spellings of one path match even when no such file
    // exists.
    if (a.size() == b.size()) {
        bool same = true;
        for (size_t i = 0; i < a.size() && same; ++i)
            same = std::tolower(static_cast<unsigned char>(a[i])) ==
                   std::tolower(static_cast<unsigned char>(b[i]));
        if (same)
            return true;
    }
    // With the error code a failed lookup, such as a missing file, gives false instead of an
    // exception.
    std::error_code ec;
    return std::filesystem::equivalent(a, b, ec);
}

std::string NormaliseChartFileNameCase(const std::string& path)
{
    // Only the file name: folder names on a case-sensitive file system must
    // stay as they are spelled.
    const size_t slash = path.find_last_of("/\\");
    // The folder part keeps its closing separator, so joining it to the new name restores the
    // path; without a separator it is empty.
    const std::string folder =
        slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    const std::string name = path.substr(folder.size());
    std::string ext = ExtensionOf(name);
    std::string stem = ExtensionDot(name) == std::string::npos ? name : NameWithoutExtension(name);
    // Lower case first, so the two special extensions below are recognised in whatever case they
    // were given.
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == "zncht")
        ext = "ZNcht";
    else if (ext == "zncri")
        ext = "ZNcri";
    if (!ext.empty())
        ext = "." + ext;

    // Digits and signs set neither flag, so a stem without letters also goes on to the loop below,
    // which leaves it unchanged.
    bool hasUpper = false, hasLower = false;
    for (unsigned char c : stem) {
        hasUpper = hasUpper || std::isupper(c);
        hasLower = hasLower || std::islower(c);
    }
    if (hasUpper && hasLower)
        return folder + stem + ext;

    // Only '_' and blank ask for a new capital; other signs and digits leave the flag as it is.
    // "MY_FILE" gives "My_File", "2ND" gives "2Nd" and "A-B" gives "A-b".
    bool capitalNext = true;
    for (char& ch : stem) {
        unsigned char c = static_cast<unsigned char>(ch);
        if (IsLetter(c)) {
            ch = static_cast<char>(capitalNext ? std::toupper(c) : std::tolower(c));
            capitalNext = false;
        } else if (ch == '_' || ch == ' ') {
            capitalNext = true;
        }
    }
    return folder + stem + ext;
}

} // namespace zn
