#include "calc/aspects/aspect_set.h"
#include "ui/shell/window_services.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>

#include <memory>

#include "core/settings/file_kinds.h"
#include "core/files/file_utils.h"
#include "core/tables/vocabulary.h"
#include "data/chartfiles/chart_file_access.h"
#include "ui/common/file_dialogs.h"
#include "ui/common/file_selection_effects.h"

namespace zn {

bool DefaultPrinterAnswers()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return !printer.isNull() && !printer.printerName().isEmpty();
}

float ScreenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? static_cast<float>(screen->logicalDotsPerInchX()) : 96.0f;
}

void InstallWindowServices()
{
    InstallFileServicesUi(std::make_shared<QtFileServicesUi>());
    InstallFileChooserUi(std::make_shared<QtFileChooserUi>());
    InstallFileSelectionEffects(std::make_shared<UiFileSelectionEffects>());
    // The file version is the chart file kind of the same number.
    InstallChartFileCreator([](const std::string& path, const std::string& title, int version) {
        int status = -1;
        CreateChartFile(path, version, title, status);
        return status == 0;
    });
    VocabularyHooks hooks;
    hooks.printerAvailable = DefaultPrinterAnswers;
    hooks.screenDotsPerInch = ScreenDotsPerInch;
    hooks.makeStandardAspectSets = [] {
        MakeStandardAspectSet(CurrentAspectSet);
        MakeStandardAspectSet(BaseAspectSet);
        BuildAspectTables();
    };
    hooks.initPointOrderTable = InitPointOrderTable;
    InstallVocabularyHooks(hooks);
}

} // namespace zn
