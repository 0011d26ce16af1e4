// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/about_texts.h"

#include "core/shell/startup_command_line.h"
#include "net/mail/support_addresses.h"
#include "platform/system_version.h"

namespace zn {

std::string DefaultWebsiteAddress()
{
    return StoredWebsiteAddress();
}

AboutTexts AboutTextsWith(const std::string& programFileDate)
{
    AboutTexts t;
    t.product = "     Zenthra v" + std::to_string(ProgramVersion().major);
    t.version = DisplayVersionText(ProgramVersion());
    t.created = "Created:  " + programFileDate;
    t.rights = "Copyright \xC2\xA9 Kelvane.";
    t.licence = "Free software under the GNU AGPL, version 3 or later.";
    t.credits = "Place data: GeoNames (geonames.org), CC BY 4.0";
    t.system = WindowsVersionText();
    return t;
}

} // namespace zn
