/*
 * Connects the program's replaceable services to Qt in one call, InstallWindowServices. It
 * installs the file dialogs, the selection effects and a chart file creator, then hooks that
 * answer questions about the printer and screen.
 */
#include "ui/window_services.h"

#include <QGuiApplication>
#include <QPrinterInfo>
#include <QScreen>

#include <memory>

#include "core/file_kinds.h"
#include "core/file_utils.h"
#include "core/vocabulary.h"
#include "data/chart_file_access.h"
#include "ui/file_dialogs.h"
#include "ui/file_selection_effects.h"

namespace zn {

bool DefaultPrinterAnswers()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    return !printer.isNull() && !printer.printerName().isEmpty();
}

float ScreenDotsPerInch()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Without a primary screen the answer is 96.
    return screen ? static_cast<float>(screen->logicalDotsPerInchX()) : 96.0f;
}

void InstallWindowServices()
{
    InstallFileServicesUi(std::make_shared<QtFileServicesUi>());
    InstallFileChooserUi(std::make_shared<QtFileChooserUi>());
    InstallFileSelectionEffects(std::make_shared<UiFileSelectionEffects>());
    // The file version is the chart file kind of the same number.
    InstallChartFileCreator([](const std::string& path, const std::string& title, int version) {
        // Starts at -1, so a call that leaves it untouched counts as a failure.
        int status = -1;
        CreateChartFile(path, version, title, status);
        return status == 0;
    });
    VocabularyHooks hooks;
    hooks.printerAvailable = DefaultPrinterAnswers;
    hooks.screenDotsPerInch = ScreenDotsPerInch;
    InstallVocabularyHooks(hooks);
}

} // namespace zn
