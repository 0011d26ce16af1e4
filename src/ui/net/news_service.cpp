#include "ui/net/news_service.h"

#include <QApplication>
#include <QPointer>

#include "core/files/folder_paths.h"
#include "core/files/settings_access.h"
#include "ui/net/links_window.h"

namespace zn {

LumoraService ProgramLumoraService(QWidget* parent)
{
    LumoraService service;
    service.server = ReadSetting(kNewsServerKey);
    service.transfer.progress = [](std::int64_t, std::int64_t) {
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return true;
    };
    // The parent may close while a download yields.
    service.displayLinks = [owner = QPointer<QWidget>(parent)] {
        DisplayLumoraLinks(FolderPaths[fpSettings], "kvzn", owner.data());
    };
    return service;
}

} // namespace zn
