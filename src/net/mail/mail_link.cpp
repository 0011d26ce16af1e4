// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/mail/mail_link.h"

#include <algorithm>

#include "core/text/text_case.h"
#include "core/text/trim.h"

namespace zn {

namespace {

// Builds a mailto link from a subject, a body, an attachment list and a semicolon-separated
// recipient text. ComposeMailtoMail has the recipients sorted into To, Cc and Bcc lists, then
// appends each part percent-encoded by EncodeMailtoText. A body that is too long goes to
// `clipboardText`, and the link carries a note asking the user to paste it.
bool TravelsPlain(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '@';
}

// Code points of UTF-8 text: every byte that does not continue a sequence.
std::size_t CharacterCount(const std::string& text)
{
    std::size_t count = 0;
    for (unsigned char c : text)
        if ((c & 0xC0) != 0x80)
            ++count;
    return count;
}

std::string JoinedEncoded(const std::vector<std::string>& addresses)
{
    std::string list;
    // The comma between addresses stays bare, while one inside an address becomes %2C, so the two
    // can't be confused.
    for (const std::string& address : addresses)
        list += (list.empty() ? "" : ",") + EncodeMailtoText(address);
    return list;
}

} // namespace

// Works byte by byte, so a UTF-8 "é" (C3 A9) becomes "%C3%A9" and a space "%20". The unsigned loop
// variable keeps the index into kHex within 0 to 15.
std::string EncodeMailtoText(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        if (TravelsPlain(c)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

RecipientEntries SortRecipients(const std::string& recipients)
{
    RecipientEntries entries;
    std::size_t from = 0;
    // A missing ';' is clamped to the text's length, so the last entry sets `from` to size + 1 and
    // ends the loop. `from` equal to the size, as after a trailing ';', gives an empty entry that
    // is skipped.
    while (from <= recipients.size()) {
        const std::size_t end = std::min(recipients.find(';', from), recipients.size());
        const std::string entry = TrimBlanks(recipients.substr(from, end - from));
        from = end + 1;
        if (entry.empty())
            continue;
        // A blank after the prefix would end up as %20 in front of the
        // address, which no mail program reads as part of it.
        if (StartsWithAscii(entry, "BCC:")) {
            // A prefix with no address behind it is dropped.
            if (std::string address = TrimBlanks(entry.substr(4)); !address.empty())
                entries.blindCopy.push_back(std::move(address));
        } else if (StartsWithAscii(entry, "CC:")) {
            if (std::string address = TrimBlanks(entry.substr(3)); !address.empty())
                entries.copy.push_back(std::move(address));
        } else {
            entries.to.push_back(entry);
        }
    }
    return entries;
}

void SplitRecipients(const std::string& recipients, std::string& toList, std::string& copyList,
                     std::string& blindCopyList)
{
    const RecipientEntries entries = SortRecipients(recipients);
    toList = JoinedEncoded(entries.to);
    copyList = JoinedEncoded(entries.copy);
    blindCopyList = JoinedEncoded(entries.blindCopy);
}

MailtoMail ComposeMailtoMail(const std::string& subject, const std::string& body,
                             const std::string& attachments, const std::string& recipients,
                             const std::string& userName)
{
    MailtoMail mail;
    std::string to, cc, bcc;
    SplitRecipients(recipients, to, cc, bcc);
    const bool hasAttachments = attachments.size() > 1;
    std::string text;
    // Counts code points of the body alone, before encoding and without the attachment text; a
    // body of exactly the limit already goes to the clipboard.
    if (CharacterCount(body) >= kMailtoBodyLimit) {
        mail.clipboardText = body;
        text = "Email body too big for automatic email generation.\r\n"
               "Please select this text and press ctrl-V to Paste the information in.";
        if (hasAttachments)
            text +=
                "\r\n\r\nAlso include the following attachments:\r\n\r\n" + attachments + "\r\n";
    } else {
        text = body;
        // The attachment request is put ahead of the body, above a dashed line.
        if (hasAttachments)
            text = (userName.empty() ? std::string() : userName + " - ") +
                   "Please include the following attachments:\r\n" + attachments +
                   "\r\n\r\n-------------------\r\n" + body;
    }
    // Subject is written even when empty, so its '?' is always there and each later field can
    // start with '&'.
    mail.link = "mailto:" + to + "?Subject=" + EncodeMailtoText(subject);
    if (!cc.empty())
        mail.link += "&Cc=" + cc;
    if (!bcc.empty())
        mail.link += "&Bcc=" + bcc;
    if (!text.empty())
        mail.link += "&Body=" + EncodeMailtoText(text);
    return mail;
}

} // namespace zn
