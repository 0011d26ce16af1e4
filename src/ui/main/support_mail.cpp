// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/support_mail.h"

#include <algorithm>
#include <cctype>
#include <sstream>

namespace zn {

namespace {

// Builds the texts of the support and suggestion mails. The support text passes the settings
// through a line-by-line filter that blanks the values of keys with a telling word in their name,
// then joins four tagged blocks. Keys are compared in lower case and by substring, so
// "MailPassword" matches "password".
bool NamesSecret(std::string key)
{
    std::transform(key.begin(), key.end(), key.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    for (const char* word :
         {"password", "passwd", "pwd", "passphrase", "secret", "token", "credential", "apikey"})
        if (key.find(word) != std::string::npos)
            return true;
    return false;
}

} // namespace

std::string HiddenSecretsText(const std::string& settingsText)
{
    std::string out;
    std::istringstream lines(settingsText);
    std::string line;
    bool first = true;
    while (std::getline(lines, line)) {
        // getline removes only the "\n", so the "\r" of a CRLF file is set aside here and put back
        // below: "MailPwd=abc\r" becomes "MailPwd=(hidden)\r".
        const bool cr = !line.empty() && line.back() == '\r';
        if (cr)
            line.pop_back();
        const auto equals = line.find('=');
        // Only the part before the first "=" is tested, so "Note=token" keeps its value.
        if (equals != std::string::npos && !line.empty() && line[0] != ';' && line[0] != '[' &&
            NamesSecret(line.substr(0, equals)))
            line = line.substr(0, equals + 1) + "(hidden)";
        if (!first)
            out += "\n";
        out += line + (cr ? "\r" : "");
        first = false;
    }
    // getline yields no extra empty line after a final newline, so that newline is restored here.
    if (!settingsText.empty() && settingsText.back() == '\n')
        out += "\n";
    return out;
}

std::string SupportMailText(const std::string& folders, const std::string& system,
                            const std::string& settings, const std::string& install)
{
    const std::string bar(36, '=');
    // A named local, because the pairs below hold references to the block texts.
    const std::string hidden = HiddenSecretsText(settings);
    std::string text =
        "Dear Zenthra Technical Support,\r\n\r\nMy support query is...\r\n\r\n\r\n\r\n"
        "To help us with our enquiries, please leave all of the following data "
        "unchanged.";
    for (const auto& [tag, block] : {std::pair<const char*, const std::string&>{"=DIR", folders},
                                     std::pair<const char*, const std::string&>{"=SYS", system},
                                     std::pair<const char*, const std::string&>{"=INI", hidden},
                                     std::pair<const char*, const std::string&>{"=OTH", install}})
        text += "\r\n" + std::string(tag) + bar + "\r\n" + block;
    return text + "\r\n";
}

std::string SuggestionMailText()
{
    return "Dear Zenthra Team,\r\n\r\nMy suggestion is...\r\n\r\n\r\n\r\n";
}

} // namespace zn
