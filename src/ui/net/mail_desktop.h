// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>

#include "net/mail/send_email.h"
#include "net/sysinfo/system_description.h"

namespace zn {

// The desktop's side of the program's e-mail: the settings that choose the
// way, the opening of "mailto:" links, and what the window system knows of
// the computer for the support e-mail.

// What opens a "mailto:" link (QDesktopServices::openUrl unless replaced;
// tests record the links).
extern MailLinkOpener DesktopMailLinkOpener;
// How long xdg-email may take before the user is offered the mail's text.
extern int MailProgramPatienceMs;

// The program's one way to send an e-mail, as the ForceWebEmail setting
// chooses. Recipients and attachments are ";"-separated lists.
void SendEmail(const std::string& subject, const std::string& body, const std::string& attachments,
               const std::string& recipients);

// The operating system's facts with the primary screen, the default printer
// and the libraries' versions added.
SystemSources DesktopSystemSources();

} // namespace zn
