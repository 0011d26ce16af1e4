// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

#include "platform/process_runner.h"

namespace zn {

// The program's one way to send an e-mail: handed whole to the desktop's
// mail program through xdg-email when there is one, else opened as a
// "mailto:" link. Subject and body are UTF-8; the recipient and attachment
// lists are those of net/mail/mail_link.h.

// Opens a "mailto:" link in the desktop's mail program; false when nothing
// could open it.
using MailLinkOpener = std::function<bool(const std::string& link)>;

struct MailDelivery {
    bool forceWebEmail = false; // the ForceWebEmail setting: links only
    std::string userName;       // leads the attachment note; may be empty
    MailLinkOpener openLink;
    // Runs `check` once after `milliseconds` on the program's event loop;
    // empty: the mail program is never waited for.
    std::function<void(int milliseconds, std::function<void()> check)> later;
    // How long the mail program may take before the user is told.
    int patienceMs = 5000;
};

// The mail as a text to paste into a new message: recipients, subject and
// body.
std::string MailAsText(const std::string& subject, const std::string& body,
                       const std::string& recipients);

// The program that takes a mail whole.
inline constexpr char kMailProgram[] = "xdg-email";

// False when links are forced; else true exactly when xdg-email is on PATH.
bool IsMapiAvailable(bool forceWebEmail);

// xdg-email's arguments for the mail: each text handed over as one argument,
// every recipient behind its option, so no text is ever read as an option or
// a link. Empty subjects and bodies are left out (xdg-email refuses them).
ProcessRequest MapiMailRequest(const std::string& subject, const std::string& body,
                               const std::string& attachments, const std::string& recipients);

// Starts xdg-email with the mail and returns 0, or -1 when it cannot start.
// `done` hears later whether the mail program took the mail (exit code 0).
// `window` is unused: the mail program owns its own window.
int SendMAPIMail3(int window, const std::string& subject, const std::string& body,
                  const std::string& attachments, const std::string& recipients,
                  std::function<void(bool handedOver)> done);

// Opens the mail as a link; a body too long for one goes to the clipboard.
// When nothing opens the link, says so and names the recipients.
bool SendEmailByMailto(const std::string& subject, const std::string& body,
                       const std::string& attachments, const std::string& recipients,
                       const MailDelivery& delivery);

// xdg-email when available; the link when it is not, cannot start, or ends
// with a non-zero exit code. When xdg-email has not ended within the
// delivery's patience the user is told and offered the mail's text on the
// clipboard; when the link cannot be opened either, the text is put there.
void SendEmail(const std::string& subject, const std::string& body, const std::string& attachments,
               const std::string& recipients, const MailDelivery& delivery);

} // namespace zn
