// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace zn {

// The "mailto:" form of an e-mail (RFC 6068), for a desktop without a mail
// program that takes a mail whole.
//
// Recipient list: entries separated by ";", blanks around an entry dropped,
// empty entries skipped; an entry led by "BCC:" (any case) is a blind copy,
// one led by "CC:" a copy, any other a "To" recipient. Attachment list: file
// paths separated by ";".

// Bodies of this many characters (code points) or more do not travel in the
// link: mail programs and desktops cut long links, so the body goes to the
// clipboard and the link's body asks the user to paste it.
inline constexpr std::size_t kMailtoBodyLimit = 1500;

// Percent-encoding of UTF-8 text for any part of a mailto link: every byte
// but the unreserved A-Z a-z 0-9 - . _ ~ and "@" becomes %XX (upper-case
// hex), so "%" is %25, "&" %26, "?" %3F, "=" %3D, a blank %20, "#" %23,
// CR LF %0D%0A and "ü" %C3%BC. An empty text stays empty.
std::string EncodeMailtoText(const std::string& text);

// The recipients sorted by kind, as written (prefixes and the blanks after
// them dropped).
struct RecipientEntries {
    std::vector<std::string> to, copy, blindCopy;
};
RecipientEntries SortRecipients(const std::string& recipients);

// The recipients sorted into the three lists, each address encoded, a list's
// addresses joined by ",". The prefixes are dropped with the blanks after them.
void SplitRecipients(const std::string& recipients, std::string& toList, std::string& copyList,
                     std::string& blindCopyList);

struct MailtoMail {
    std::string link;
    // The body to put on the clipboard; empty when the body is in the link.
    std::string clipboardText;
};

// The link "mailto:" + To + "?Subject=" + subject, then "&Cc=", "&Bcc=" and
// "&Body=" for those that are not empty. A short body with attachments is led
// by a note naming them (with the user's name in front when there is one); a
// long one is replaced by a request to paste it, naming the attachments.
MailtoMail ComposeMailtoMail(const std::string& subject, const std::string& body,
                             const std::string& attachments, const std::string& recipients,
                             const std::string& userName);

} // namespace zn
