// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/mail_desktop.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>
#include <QTimer>
#include <QUrl>

#include "calc/ephemeris/swiss_eph.h"
#include "core/settings/program_settings.h"

namespace zn {

namespace {

// The link is already percent-encoded throughout; strict parsing keeps it
// byte for byte instead of encoding it a second time.
bool OpenMailLink(const std::string& link)
{
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(link), QUrl::StrictMode);
    // True means the desktop accepted the link, not that a mail was sent.
    return url.isValid() && QDesktopServices::openUrl(url);
}

} // namespace

// Both variables are read when a mail is sent, so a replacement takes effect without further
// set-up.
MailLinkOpener DesktopMailLinkOpener = OpenMailLink;
int MailProgramPatienceMs = 5000;

void SendEmail(const std::string& subject, const std::string& body, const std::string& attachments,
               const std::string& recipients)
{
    MailDelivery delivery;
    delivery.forceWebEmail = ProgramSettings.ForceWebEmail != 0;
    delivery.openLink = [](const std::string& link) {
        // An empty opener answers false, just like a link the desktop does not take.
        return DesktopMailLinkOpener && DesktopMailLinkOpener(link);
    };
    delivery.later = [](int milliseconds, std::function<void()> check) {
        // With the application object as context, the check runs on its thread and is dropped if
        // the application ends first.
        QTimer::singleShot(milliseconds, qApp, std::move(check));
    };
    delivery.patienceMs = MailProgramPatienceMs;
    // Picks the overload that takes the delivery, so this is no recursion.
    SendEmail(subject, body, attachments, recipients, delivery);
}

SystemSources DesktopSystemSources()
{
    SystemSources sources = ReadSystemSources();
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // Qt gives the size in scaled units: 1280 x 720 at a ratio of 1.5 is reported as 1920 x
        // 1080 real pixels.
        const QSize size = screen->size() * screen->devicePixelRatio();
        sources.screen = ScreenFacts{size.width(), size.height(), screen->logicalDotsPerInchX(),
                                     screen->logicalDotsPerInchY()};
    }
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    // Without a default printer, the field stays as ReadSystemSources() left it.
    if (!printer.isNull())
        sources.printer =
            PrinterFacts{printer.printerName().toStdString(), printer.makeAndModel().toStdString()};
    sources.qtVersion = qVersion();
    sources.swissEphVersion = SwissEphVersion();
    return sources;
}

} // namespace zn
