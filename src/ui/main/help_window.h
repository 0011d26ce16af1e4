// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <QWidget>

#include <string>

#include "ui/main/help_pages.h"

class QTextBrowser;

namespace zn {

// The help pages in a window of their own: the user guide, the encyclopedia
// and the page of a help context. Links between the pages are followed in
// the window; a web link goes to the desktop's browser.
class HelpWindow : public QWidget {
  public:
    explicit HelpWindow(QWidget* parent = nullptr);
    // Shows a page of the help folder ("guide.html#timepanel"); false (and a
    // message) when the page is missing.
    bool ShowPage(const std::string& page);
    QTextBrowser* Browser = nullptr;
};

// The one help window, made on first use.
HelpWindow& TheHelpWindow();
void ShowHelpContext(int context);

} // namespace zn
