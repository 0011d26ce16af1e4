#include "ui/print/queue_print_host.h"

#include <QApplication>

#include "calc/chartlist/chart_list_management.h"
#include "core/messages/messages.h"
#include "core/settings/program_settings.h"
#include "core/settings/report_settings.h"
#include "pages/print/print_routines.h"
#include "pages/render/page_renderer.h"
#include "platform/message_service.h"
#include "reports/buffer/report_line_buffer.h"
#include "reports/text/report_points.h"
#include "reports/text/text_report_dispatch.h"
#include "ui/common/report_values_store.h"
#include "ui/print/print_options_now.h"
#include "ui/print/qprinter_port.h"

namespace zn {

namespace {

// The chart windows' wheel or dial choice, held by the window layer above.
std::function<int()> g_wheelTypeNow;
std::function<void(int)> g_setWheelType;

PageTarget PrinterTarget(QPrinter& printer)
{
    PageTarget target;
    target.Printer = &printer;
    target.AbortJob = [&printer]() { printer.abort(); };
    return target;
}

} // namespace

void InstallWheelTypeAccess(std::function<int()> now, std::function<void(int)> set)
{
    g_wheelTypeNow = std::move(now);
    g_setWheelType = std::move(set);
}

QueueSavedSettings QueueSettingsNow()
{
    const ProgramSettingsData& p = ProgramSettings;
    QueueSavedSettings s;
    s.RepModulus = p.RepModulus;
    s.RepOrb = p.RepOrb;
    s.RulershipLevel = p.RulershipLevel;
    s.WheelType = static_cast<std::int16_t>(g_wheelTypeNow ? g_wheelTypeNow() : 0);
    s.RepGlyphsOn = p.RepGlyphsOn;
    s.RepHeaderOn = p.RepHeaderOn;
    s.DynFullHeaderOn = p.DynFullHeaderOn;
    s.PointFileName = p.PointFileName;
    s.AspPntFileName = p.AspPntFileName;
    s.PartsFileName = p.PartsFileName;
    s.StarFileName = p.StarFileName;
    for (std::size_t i = 0; i < 5; ++i) {
        s.WheelFiles[i] = p.WheelFile[i + 1];
        s.DialFiles[i] = p.DialFile[i + 1];
    }
    return s;
}

QueueSavedSettings QueuePrintHost::CaptureSettings()
{
    return QueueSettingsNow();
}

void QueuePrintHost::RestoreSettings(const QueueSavedSettings& s)
{
    ProgramSettingsData& p = ProgramSettings;
    p.RepModulus = s.RepModulus;
    p.RepOrb = s.RepOrb;
    p.RulershipLevel = s.RulershipLevel;
    if (g_setWheelType)
        g_setWheelType(s.WheelType);
    p.RepGlyphsOn = s.RepGlyphsOn;
    p.RepHeaderOn = s.RepHeaderOn;
    p.DynFullHeaderOn = s.DynFullHeaderOn;
    p.PointFileName = s.PointFileName;
    p.AspPntFileName = s.AspPntFileName;
    p.PartsFileName = s.PartsFileName;
    p.StarFileName = s.StarFileName;
    for (std::size_t i = 0; i < 5; ++i) {
        p.WheelFile[i + 1] = s.WheelFiles[i];
        p.DialFile[i + 1] = s.DialFiles[i];
    }
    ApplySettingsSnapshots();
}

bool QueuePrintHost::PrintCopy(const QueueItem& job, std::string& error)
{
    if (printer_ == nullptr) {
        error = "no printer";
        return false;
    }
    if (job.IsReport()) {
        const int first = ChartSlotOfId(job.JobCharts[0]);
        const int second = job.JobCharts[1] != 0 ? ChartSlotOfId(job.JobCharts[1]) : 0;
        if (first < 1 || (job.JobCharts[1] != 0 && second < 1)) {
            error = "a chart of the report is no longer loaded";
            return false;
        }
        ReportChartSlot = static_cast<std::int16_t>(first);
        ReportSecondSlot = static_cast<std::int16_t>(second);
        if (!GenerateTextReport(std::stoi(job.JobName.substr(6)),
                                ReportSettingsOf(ProgramSettings))) {
            error = "no such report";
            return false;
        }
        QPrinterPort port(*printer_);
        const PrintResult printed =
            PrintTextReport(port, TheReportBuffer(), PrintOptionsNow(), "Zenthra Report");
        error = printed.Error;
        return printed.Ok;
    }
    if (job.IsPage()) {
        RenderRequest request;
        request.Kind = pdkPrinter;
        request.Target = PrinterTarget(*printer_);
        request.PageFile = job.JobName;
        request.ChartIds.assign(1, 0);
        for (std::int16_t id : job.JobCharts)
            if (id > 0)
                request.ChartIds.push_back(id);
        request.Options.Settings = PageSettingsNow();
        request.Options.Output = PageOutputOptionsFrom(request.Options.Settings);
        request.Options.DialStyle = job.Settings.WheelType == 1;
        const RenderResult result = RenderPage(request);
        StoreReportValuesLeftByPage();
        if (result.Failed)
            error = "the page could not be drawn";
        return !result.Failed;
    }
    // Dynamic reports and the graphic ephemeris are queued by the dynamic
    // entry form, which does not queue them yet: such a job prints nothing.
    return true;
}

bool QueuePrintHost::AskContinueAfterCorrupt(const std::string& text)
{
    return ShowMessage(text, msg::OKCancel | msg::Exclamation, "Corrupt Print Queue") == msg::OK;
}

void QueuePrintHost::RunStarted()
{
    Cancel = false;
}

void QueuePrintHost::ShowProgress(const std::string& /*prompt*/) {}

bool QueuePrintHost::CancelRequested()
{
    QApplication::processEvents();
    return Cancel;
}

void QueuePrintHost::Beep()
{
    if (ProgramSettings.Sound)
        QApplication::beep();
}

void QueuePrintHost::ShowHalted(const std::string& text)
{
    ShowMessage(text, msg::OKOnly | msg::Information, "Printing Halted");
}

void QueuePrintHost::ReportError(const std::string& text)
{
    ShowMessage("The print queue stopped: " + text, msg::OKOnly | msg::Exclamation, "Print Queue");
}

} // namespace zn
