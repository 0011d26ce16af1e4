// SPDX-License-Identifier: AGPL-3.0-or-later
#include <gtest/gtest.h>

#include <QPrinter>

#include <string>

#include "core/files/folder_paths.h"
#include "pages/drawing/page_device.h"
#include "pages/fonts/font_manager.h"
#include "pages/model/page_file.h"
#include "pages/model/page_object_classes.h"
#include "pages/render/page_renderer.h"
#include "platform/message_service.h"
#include "support/program_state.h"
#include "support/temp_home.h"
#include "support/test_env.h"
#include "ui/views/printer_page_target.h"

namespace zn::test {
namespace {

// What a page command draws with: the settings as they stand.
RenderOptions PrinterSettingsFor()
{
    // The settings are read at the moment of the call, so the test below calls this only once its
    // program state is set up. The other options keep their defaults.
    RenderOptions options;
    options.Settings = PageSettingsNow();
    return options;
}

TEST(PrinterPageTargetTest, APagePrintsThroughTheChosenPrinter)
{
    // State is reset at both ends of the test. An ASSERT that fails returns before the last line,
    // so the next test can't count on that final reset.
    ResetProgramState();
    ScopedRecordingMessages messages;
    PageObjectKinds = std::make_unique<PageObjectClasses>();
    PageObjectKinds->CreateTypes(kStandardKindNameLengths);
    CreateFontManager();
    TempHome home;
    // File names are joined to this text with no separator added, so the folder has to end in one.
    const std::string folder = FolderPaths[fpTemporary];
    PageClass page;
    page.InitNewPage();
    page.NumCharts = 0;
    page.Description = "Printed through the printer";
    PageFormat& f = *page.GetFormat(1);
    f.ForPrinter = true;
    f.XPixels = 850;
    f.YPixels = 1100;
    f.LogPixels = 100;
    f.SetNumObjects(0, false);
    auto description = std::make_shared<PageObject>();
    description->ObjectClassID = 48; // the page description line
    description->SetOrigin(1, 0.1f);
    description->SetOrigin(2, 0.1f);
    description->SetLength(1, 0.8f);
    description->SetLength(2, 0.05f);
    f.AddObject(description);
    const std::string file = folder + "printed.pag";
    // The renderer gets the path and not the page object, so a failed write has to stop the test
    // here.
    ASSERT_TRUE(WritePageFile(file, page));

    const std::string pdf = folder + "printed.pdf";
    QPrinter printer(QPrinter::HighResolution);
    // With PDF output the printer path runs without a physical printer and leaves a file that can
    // be checked.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(QString::fromStdString(pdf));
    PageTarget target = PrinterPageTarget(printer);
    ASSERT_TRUE(target.AbortJob);
    bool selected = false, failed = true;
    failed =
        RenderPage({pdkPrinter, target, 0, file, 0, {0}, selected, false, 0, PrinterSettingsFor()})
            .Failed;
    EXPECT_FALSE(failed);
    EXPECT_TRUE(messages->shown.empty());
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    const std::string bytes = ReadFileBytes(pdf);
    // Only the PDF signature is compared, not what is drawn. An empty file gives an empty substr
    // and fails here without throwing.
    EXPECT_EQ(bytes.substr(0, 5), "%PDF-");
    ResetProgramState();
}

} // namespace
} // namespace zn::test
