// SPDX-License-Identifier: AGPL-3.0-or-later
#include "net/mail/mail_link.h"

#include <gtest/gtest.h>

namespace zn {
namespace {

// Each character as RFC 6068 (RFC 3986 percent-encoding of UTF-8) wants it
// in a mailto link; "@" and the unreserved characters travel as they are.
TEST(MailtoEncoding, EncodesEveryCharacterThatCouldEndOrBendAField)
{
    // The "%41" row shows that input is taken as plain text: its percent sign becomes "%25",
    // giving "%2541", so decoding returns exactly what was typed. Letters outside ASCII are
    // encoded byte by byte, so one "ü" becomes "%C3%BC".
    struct Case {
        const char *text, *encoded;
    } cases[] = {
        {"", ""},
        {"100%", "100%25"},
        {"%41", "%2541"}, // an encoding already there is encoded again
        {"a&b", "a%26b"},
        {"a?b", "a%3Fb"},
        {"a=b", "a%3Db"},
        {"a b", "a%20b"},
        {"#1", "%231"},
        {"l1\r\nl2", "l1%0D%0Al2"},
        {"l1\nl2", "l1%0Al2"},
        {"M\xC3\xBCller", "M%C3%BCller"},
        {"a+b,c;d", "a%2Bb%2Cc%3Bd"},
        {"jo.e-x_y~z@host.example", "jo.e-x_y~z@host.example"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(EncodeMailtoText(c.text), c.encoded) << c.text;
}

TEST(MailtoEncoding, RecipientsAreSortedByPrefixAndEachEncoded)
{
    struct Case {
        const char *list, *to, *cc, *bcc;
    } cases[] = {
        {"", "", "", ""},
        {" ; ;", "", "", ""},
        {"a@x.example;CC:b@x.example;bcc:c@x.example", "a@x.example", "b@x.example", "c@x.example"},
        {"a@x.example ; d@x.example", "a@x.example,d@x.example", "", ""},
        {"Cc: b@x.example;BcC:  c@x.example;cc:", "", "b@x.example", "c@x.example"},
        {"o'neil&co@x.example", "o%27neil%26co@x.example", "", ""},
        {"a@x.example?cc=evil@y.example", "a@x.example%3Fcc%3Devil@y.example", "", ""},
        {"BCCX@x.example", "BCCX@x.example", "", ""},
    };
    for (const Case& c : cases) {
        // The outputs start with old text to show that they are overwritten, even where the list
        // yields nothing for them.
        std::string to = "stale", cc = "stale", bcc = "stale";
        SplitRecipients(c.list, to, cc, bcc);
        EXPECT_EQ(to, c.to) << c.list;
        EXPECT_EQ(cc, c.cc) << c.list;
        EXPECT_EQ(bcc, c.bcc) << c.list;
    }
}

TEST(MailtoEncoding, LinkCarriesTheFieldsThatAreNotEmpty)
{
    // The subject field is written even when it is empty, while the empty Cc, Bcc and Body are
    // left out.
    EXPECT_EQ(ComposeMailtoMail("", "", "", "", "").link, "mailto:?Subject=");
    const MailtoMail mail = ComposeMailtoMail("Q&A = 100%", "Hi,\r\nthere", "",
                                              "a@x.example;cc:b@x.example;bcc:c@x.example", "");
    EXPECT_EQ(mail.link, "mailto:a@x.example?Subject=Q%26A%20%3D%20100%25&Cc=b@x.example"
                         "&Bcc=c@x.example&Body=Hi%2C%0D%0Athere");
    EXPECT_TRUE(mail.clipboardText.empty());
}

TEST(MailtoEncoding, ShortBodyWithAttachmentsIsLedByANoteNamingThem)
{
    const std::string note = "Please include the following attachments:\r\n/tmp/a b.pdf\r\n\r\n"
                             "-------------------\r\nbody";
    EXPECT_EQ(ComposeMailtoMail("s", "body", "/tmp/a b.pdf", "a@x.example", "").link,
              "mailto:a@x.example?Subject=s&Body=" + EncodeMailtoText(note));
    // With a name as the last argument, the note begins with "Ann - "; without one, it begins
    // directly with the request.
    EXPECT_EQ(ComposeMailtoMail("s", "body", "/tmp/a b.pdf", "a@x.example", "Ann").link,
              "mailto:a@x.example?Subject=s&Body=" + EncodeMailtoText("Ann - " + note));
    // A one-character list is no attachment.
    EXPECT_EQ(ComposeMailtoMail("s", "body", ";", "", "").link, "mailto:?Subject=s&Body=body");
}

// The limit counts characters: 1499 two-byte letters still travel in the
// link, 1500 plain ones do not.
TEST(MailtoEncoding, BodiesFromTheLimitOnGoToTheClipboard)
{
    std::string below;
    // Each letter takes two bytes, so the body has 1499 characters but 2998 bytes. A limit that
    // counted bytes would send it to the clipboard.
    for (int i = 0; i < 1499; ++i)
        below += "\xC3\xBC";
    const MailtoMail inLink = ComposeMailtoMail("s", below, "", "a@x.example", "");
    EXPECT_TRUE(inLink.clipboardText.empty());
    EXPECT_EQ(inLink.link, "mailto:a@x.example?Subject=s&Body=" + EncodeMailtoText(below));

    // Exactly 1500 characters is the first length that no longer fits in the link.
    const std::string at(1500, 'x');
    const MailtoMail pasted =
        ComposeMailtoMail("s", at, "/tmp/a.pdf;/tmp/b.pdf", "a@x.example", "");
    // The clipboard gets the body alone. The attachment list goes into the link's replacement
    // text, where the user sees it before pasting.
    EXPECT_EQ(pasted.clipboardText, at);
    EXPECT_EQ(pasted.link, "mailto:a@x.example?Subject=s&Body=" +
                               EncodeMailtoText("Email body too big for automatic email "
                                                "generation.\r\nPlease select this text and press "
                                                "ctrl-V to Paste the information in.\r\n\r\nAlso "
                                                "include the following attachments:\r\n\r\n"
                                                "/tmp/a.pdf;/tmp/b.pdf\r\n"));
    // No run of the body's letters may remain in the link, since the body now travels by the
    // clipboard.
    EXPECT_EQ(pasted.link.find("xxx"), std::string::npos);
}

} // namespace
} // namespace zn
