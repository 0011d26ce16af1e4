// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/mail/send_email.h"

#include <memory>

#include "core/messages/messages.h"
#include "net/mail/mail_link.h"
#include "platform/clipboard.h"
#include "platform/message_service.h"
#include "platform/word_processor.h"

namespace zn {

namespace {

void ForEachAttachment(const std::string& attachments,
                       const std::function<void(const std::string&)>& visit)
{
    std::size_t from = 0;
    while (from <= attachments.size()) {
        const std::size_t end = std::min(attachments.find(';', from), attachments.size());
        std::string path = attachments.substr(from, end - from);
        from = end + 1;
        const auto first = path.find_first_not_of(' ');
        if (first == std::string::npos)
            continue;
        visit(path.substr(first, path.find_last_not_of(' ') - first + 1));
    }
}

} // namespace

bool IsMapiAvailable(bool forceWebEmail)
{
    return !forceWebEmail && !FindExecutable(kMailProgram).empty();
}

ProcessRequest MapiMailRequest(const std::string& subject, const std::string& body,
                               const std::string& attachments, const std::string& recipients)
{
    ProcessRequest request;
    request.program = kMailProgram;
    std::vector<std::string>& a = request.arguments;
    a.push_back("--utf8");
    if (!subject.empty())
        a.insert(a.end(), {"--subject", subject});
    if (!body.empty()) {
        // xdg-email escapes each line break it is given: a CR LF pair
        // arrives as two breaks. The mail program wants plain LF lines.
        std::string lines;
        lines.reserve(body.size());
        for (size_t i = 0; i < body.size(); ++i) {
            if (body[i] == '\r') {
                lines += '\n';
                if (i + 1 < body.size() && body[i + 1] == '\n')
                    ++i;
            } else {
                lines += body[i];
            }
        }
        a.insert(a.end(), {"--body", lines});
    }
    const RecipientEntries entries = SortRecipients(recipients);
    for (const std::string& address : entries.copy)
        a.insert(a.end(), {"--cc", address});
    for (const std::string& address : entries.blindCopy)
        a.insert(a.end(), {"--bcc", address});
    ForEachAttachment(attachments, [&](const std::string& path) {
        a.insert(a.end(), {"--attach", path});
    });
    for (const std::string& address : entries.to)
        a.insert(a.end(), {"--to", address});
    return request;
}

int SendMAPIMail3(int, const std::string& subject, const std::string& body,
                  const std::string& attachments, const std::string& recipients,
                  std::function<void(bool handedOver)> done)
{
    std::string error;
    const bool started = CurrentProcessRunner().Start(
        MapiMailRequest(subject, body, attachments, recipients),
        [done = std::move(done)](int exitCode) {
            if (done)
                done(exitCode == 0);
        },
        error);
    return started ? 0 : -1;
}

std::string MailAsText(const std::string& subject, const std::string& body,
                       const std::string& recipients)
{
    std::string text;
    if (!recipients.empty())
        text += "To: " + recipients + "\r\n";
    if (!subject.empty())
        text += "Subject: " + subject + "\r\n";
    if (!text.empty())
        text += "\r\n";
    return text + body;
}

bool SendEmailByMailto(const std::string& subject, const std::string& body,
                       const std::string& attachments, const std::string& recipients,
                       const MailDelivery& delivery)
{
    const MailtoMail mail =
        ComposeMailtoMail(subject, body, attachments, recipients, delivery.userName);
    if (!mail.clipboardText.empty())
        CurrentClipboard().SetText(mail.clipboardText);
    if (delivery.openLink && delivery.openLink(mail.link))
        return true;
    std::string text = "No mail program could be opened for this e-mail.";
    if (!recipients.empty())
        text += "\r\n\r\nPlease write to: " + recipients;
    // The user can still paste the mail into a message of their own.
    if (mail.clipboardText.empty())
        CurrentClipboard().SetText(MailAsText(subject, body, recipients));
    text += "\r\n\r\nThe text of the e-mail is on the clipboard.";
    ShowMessage(text, msg::Exclamation, "Zenthra");
    return false;
}

void SendEmail(const std::string& subject, const std::string& body, const std::string& attachments,
               const std::string& recipients, const MailDelivery& delivery)
{
    if (IsMapiAvailable(delivery.forceWebEmail)) {
        const auto ended = std::make_shared<bool>(false);
        const int result =
            SendMAPIMail3(0, subject, body, attachments, recipients, [=](bool handedOver) {
                *ended = true;
                if (!handedOver)
                    SendEmailByMailto(subject, body, attachments, recipients, delivery);
            });
        if (result != 0) {
            SendEmailByMailto(subject, body, attachments, recipients, delivery);
            return;
        }
        // A mail program that hangs (no desktop session, a broken handler)
        // must not leave the user waiting for a window that never comes.
        if (!*ended && delivery.later)
            delivery.later(delivery.patienceMs, [=] {
                if (*ended)
                    return;
                const std::string seconds = std::to_string((delivery.patienceMs + 999) / 1000);
                if (ShowMessage("The mail program has not opened the e-mail after " + seconds +
                                    " seconds.\r\n\r\nPut the text of the e-mail on the "
                                    "clipboard, to paste into a new message?",
                                msg::YesNo | msg::Question, "Zenthra") == msg::Yes)
                    CurrentClipboard().SetText(MailAsText(subject, body, recipients));
            });
        return;
    }
    SendEmailByMailto(subject, body, attachments, recipients, delivery);
}

} // namespace zn
