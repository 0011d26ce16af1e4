// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/about_texts.h"

#include "core/shell/startup_command_line.h"
#include "net/mail/support_addresses.h"
#include "platform/system_version.h"

namespace zn {

// Supplies the about box with its content: AboutTextsWith gathers the program, licence and system
// texts, and AboutLinesOf gives each a place, colour and style for painting. The default web
// address comes from the stored support addresses.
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

std::vector<AboutLine> AboutLinesOf(const AboutTexts& texts)
{
    // Entries that stop after the colour keep AboutLine's defaults: the box's own font, upright,
    // at size 1.
    return {
        {texts.product, 0.45, 0.01, true, 0xFF, 0xAA, 0x00, true, true, 2.5},
        {texts.version, 0.5, 0.115, false, 0, 0, 0, true, false, 1.5},
        {texts.created, 0.5, 0.19, false, 0, 0, 0xFF},
        {texts.rights, 0.5, 0.585, false, 0, 0, 0xFF},
        {texts.licence, 0.5, 0.655, false, 0, 0, 0xFF},
        {texts.credits, 0.5, 0.725, false, 0x40, 0x40, 0x40},
        {texts.system, 0.5, 0.81, false, 0xFF, 0, 0xFF},
    };
}

} // namespace zn
