// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/main/help_window.h"

#include <QDesktopServices>
#include <QPointer>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/program_state.h"
#include "ui/main/desktop_open.h"
#include "ui/main/help_pages.h"

namespace zn {

namespace {

// Shows the help pages in a single window that is made on first use and kept in this pointer.
// ShowHelpContext turns a number into a page name, ShowHelpPage has the window load it, and the
// window comes to the front only if the page was found. The pointer becomes null when the window
// is destroyed, so the next request makes a new one.
QPointer<HelpWindow> g_helpWindow;

} // namespace

ZN_PROGRAM_STATE_RESET(kResetUi, HelpWindow, [] { delete g_helpWindow; });

HelpWindow::HelpWindow(QWidget* parent) : QWidget(parent, Qt::Window)
{
    setObjectName("HelpWindow");
    setWindowTitle("Zenthra Help");
    // Closing the help alone never ends the program.
    setAttribute(Qt::WA_QuitOnClose, false);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    Browser = new QTextBrowser(this);
    Browser->setObjectName("Browser");
    // Stops the browser from following links itself, so the anchorClicked handler below decides.
    // Links that are neither web, relative nor local do nothing.
    Browser->setOpenLinks(false);
    column->addWidget(Browser);
    connect(Browser, &QTextBrowser::anchorClicked, this, [this](const QUrl& url) {
        if (url.scheme() == "http" || url.scheme() == "https")
            OpenWebPageInDesktop(url.toString().toStdString());
        else if (url.isRelative() || url.isLocalFile())
            Browser->setSource(Browser->source().resolved(url));
    });
    connect(Browser, &QTextBrowser::sourceChanged, this,
            [this] { setWindowTitle(Browser->documentTitle()); });
    resize(720, 640);
}

bool HelpWindow::ShowPage(const std::string& page)
{
    std::string file;
    std::optional<std::string> fragment;
    if (!FindHelpPage(page, file, fragment))
        return false;
    QUrl url = QUrl::fromLocalFile(QString::fromStdString(file));
    if (fragment)
        url.setFragment(QString::fromStdString(*fragment));
    // The address may carry a fragment, which takes the browser to that place in the page.
    Browser->setSource(url);
    return true;
}

HelpWindow& TheHelpWindow()
{
    if (!g_helpWindow)
        g_helpWindow = new HelpWindow();
    return *g_helpWindow;
}

void ShowHelpPage(const std::string& page)
{
    HelpWindow& window = TheHelpWindow();
    if (!window.ShowPage(page))
        return;
    window.show();
    window.raise();
    window.activateWindow();
}

void ShowHelpContext(int context)
{
    ShowHelpPage(HelpContextPage(context));
}

} // namespace zn
