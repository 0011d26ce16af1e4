// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/net/news_service.h"

#include <QApplication>
#include <QPointer>
#include <QProgressDialog>

#include <algorithm>
#include <memory>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "ui/net/links_window.h"

namespace zn {

namespace {

// While a news download runs: the busy pointer and a window whose Stop
// ends the download, both gone when the service that ran it is.
class NewsDownloadBusy {
  public:
    explicit NewsDownloadBusy(QWidget* parent) : parent_(parent) {}
    ~NewsDownloadBusy()
    {
        if (busy_)
            QApplication::restoreOverrideCursor();
        delete window_.data();
    }
    NewsDownloadBusy(const NewsDownloadBusy&) = delete;
    NewsDownloadBusy& operator=(const NewsDownloadBusy&) = delete;

    // False once the user has stopped the download.
    bool Progress(std::int64_t done, std::int64_t total)
    {
        if (!busy_) {
            busy_ = true;
            QApplication::setOverrideCursor(Qt::BusyCursor);
            window_ = new QProgressDialog("Downloading the latest news...", "&Stop", 0, 0,
                                          parent_.data());
            window_->setObjectName("NewsDownload");
            window_->setWindowTitle("Zenthra");
            window_->setWindowModality(Qt::ApplicationModal);
            window_->setMinimumDuration(0);
            window_->setAutoClose(false);
            window_->setAutoReset(false);
            window_->show();
        }
        if (window_ && total > 0) {
            window_->setMaximum(100);
            window_->setValue(static_cast<int>(std::min<std::int64_t>(100, done * 100 / total)));
        }
        // The window is modal: of the user's input only its Stop is taken.
        QApplication::processEvents();
        return !window_ || !window_->wasCanceled();
    }

  private:
    QPointer<QWidget> parent_;
    QPointer<QProgressDialog> window_;
    bool busy_ = false;
};

} // namespace

LumoraService ProgramLumoraService(QWidget* parent)
{
    LumoraService service;
    service.server = ReadSetting(kNewsServerKey);
    auto busy = std::make_shared<NewsDownloadBusy>(parent);
    service.transfer.progress = [busy](std::int64_t done, std::int64_t total) {
        return busy->Progress(done, total);
    };
    // The parent may close while a download yields.
    service.displayLinks = [owner = QPointer<QWidget>(parent)] {
        DisplayLumoraLinks(FolderPaths[fpSettings], "kvzn", owner.data());
    };
    return service;
}

} // namespace zn
