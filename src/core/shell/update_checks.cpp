#include "core/shell/update_checks.h"

#include <cstdio>

#include "core/files/settings_access.h"
#include "core/text/text_case.h"
#include "platform/build_info.h"

namespace zn {

std::int32_t VersionNumber(int major, int minor, int revision)
{
    return static_cast<std::int16_t>(major) * 1000000 + static_cast<std::int16_t>(minor) * 1000 +
           static_cast<std::int16_t>(revision);
}

std::int32_t OwnVersionNumber()
{
    int major = 0, minor = 0, revision = 0;
    std::sscanf(BuiltVersionText(), "%d.%d.%d", &major, &minor, &revision);
    return VersionNumber(major, minor, revision);
}

namespace {

int Key(const std::string& section, const char* key, double fallback, const std::string& file)
{
    return static_cast<int>(ReadIniValue(section, key, fallback, file));
}

} // namespace

bool ReadUpdateVersions(const std::string& section, const std::string& file, std::int32_t& required,
                        std::int32_t& offered)
{
    const int majorRequired = Key(section, "MajorRequired", -1, file);
    required = VersionNumber(majorRequired, Key(section, "MinorRequired", 0, file),
                             Key(section, "RevisionRequired", 0, file));
    offered = VersionNumber(Key(section, "Major", 0, file), Key(section, "Minor", 0, file),
                            Key(section, "Revision", 0, file));
    return majorRequired >= 0;
}

bool FindProgramUpdate(const std::string& file, std::int32_t ownVersion, std::string& url)
{
    for (int n = 1;; ++n) {
        const std::string section = "Program Update" + std::to_string(n);
        std::int32_t required = 0, offered = 0;
        if (!ReadUpdateVersions(section, file, required, offered))
            return false;
        if (required <= ownVersion && ownVersion < offered) {
            url = ReadIniString(section, "URL", "", file);
            return true;
        }
    }
}

bool FindAtlasUpdate(const std::string& file, std::int32_t atlasDate, std::string& url)
{
    for (int n = 1;; ++n) {
        const std::string section = "ACS Atlas Update" + std::to_string(n);
        const double required = ReadIniValue(section, "DateRequired", -1, file);
        if (required == -1)
            return false;
        const double date = ReadIniValue(section, "Date", 0, file);
        if (required <= atlasDate && atlasDate < date) {
            url = ReadIniString(section, "URL", "", file);
            return true;
        }
    }
}

bool IsWebAddress(const std::string& address)
{
    const std::string lower = LowerCaseAscii(address);
    for (const char* scheme : {"https://", "http://"}) {
        const std::string s = scheme;
        if (lower.rfind(s, 0) == 0 && lower.size() > s.size() &&
            address.find_first_of(" \t\r\n") == std::string::npos)
            return true;
    }
    return false;
}

} // namespace zn
