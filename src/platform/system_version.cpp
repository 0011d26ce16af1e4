// SPDX-License-Identifier: AGPL-3.0-or-later
#include "platform/system_version.h"

#include <sys/utsname.h>

#include <fstream>

namespace zn {

namespace {

// Joins the distribution's name to what uname reports. Either source may fail without failing the
// whole: the name falls back to "Linux", and the kernel part is left out.
std::string OsPrettyName()
{
    std::ifstream in("/etc/os-release");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("PRETTY_NAME=", 0) != 0)
            continue;
        // 12 is the length of PRETTY_NAME=, so the value starts right behind the equals sign.
        std::string value = line.substr(12);
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\''))
            value = value.substr(1, value.size() - 2);
        return value;
    }
    return "Linux";
}

} // namespace

std::string WindowsVersionText()
{
    std::string text = OsPrettyName();
    struct utsname names {};
    if (::uname(&names) == 0)
        text +=
            std::string(", ") + names.sysname + " " + names.release + " (" + names.machine + ")";
    return text;
}

} // namespace zn
