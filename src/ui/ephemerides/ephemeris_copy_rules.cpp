// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/ephemerides/ephemeris_copy_rules.h"

namespace zn {

int TaskDestinationOfCopy(int code)
{
    switch (code) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
        return code;
    case 7:
        return 9;
    case 9:
        return 10;
    default:
        return 0;
    }
}

std::string EphemerisAttachmentEnding(int fileCode)
{
    return fileCode == 5 ? ".jpg" : fileCode == 7 ? ".gif" : ".pdf";
}

std::string EphemerisCopyFailedText(const std::string& error)
{
    return "Unable to copy the graphic ephemeris: " + error;
}

} // namespace zn
