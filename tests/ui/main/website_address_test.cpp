// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDesktopServices>
#include <QLabel>
#include <QMouseEvent>
#include <QObject>
#include <QUrl>

#include "ui/main/about_window.h"

namespace zn {
namespace {

// Takes the addresses the about box hands to the desktop.
class UrlCatcher : public QObject {
    Q_OBJECT
  public:
    // Addresses are kept in the order they arrive, so the count shows how often the picture asked
    // for a page.
    QList<QUrl> opened;
  public Q_SLOTS:
    // QDesktopServices calls this by the name "open" through the meta-object, so it has to stay a
    // slot taking one QUrl.
    void open(const QUrl& url) { opened.append(url); }
};

TEST(WebsiteAddress, PictureOpensThePlainAddress)
{
    EXPECT_EQ(DefaultWebsiteAddress(), "https://www.kelvane.example/");
    UrlCatcher catcher;
    // The handler receives https addresses in place of a browser, and it is unset again before the
    // catcher goes out of scope.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    AboutScreen about;
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(about.Image1, &release);
    QDesktopServices::unsetUrlHandler("https");
    ASSERT_EQ(catcher.opened.size(), 1);
    EXPECT_EQ(catcher.opened[0].toString().toStdString(), "https://www.kelvane.example/");
}

} // namespace
} // namespace zn

#include "website_address_test.moc"
