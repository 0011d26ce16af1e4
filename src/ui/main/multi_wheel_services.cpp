#include "ui/main/multi_wheel_services.h"

#include <QApplication>

#include <cstdint>
#include <vector>

#include "calc/aspects/ashtkoot.h"
#include "core/messages/messages.h"
#include "pages/render/page_renderer.h"
#include "platform/message_service.h"
#include "ui/views/chart_view.h"
#include "ui/views/interp_commands.h"

namespace zn {

namespace {

void NotYet(const std::string& feature, const std::string& window)
{
    ShowMessage("\"" + feature + "\" is not available yet: " + window +
                    " comes in a later version.",
                msg::Information, "Zenthra");
}

} // namespace

void MainMultiWheelServices::ViewPage(const std::string& pageFile)
{
    std::vector<std::int16_t> charts{0};
    for (int w = 1; w <= MultiWheelChartCount; ++w)
        charts.push_back(MultiWheelCharts[static_cast<size_t>(w)]);
    TheChartView().OpenPage(pageFile, charts);
}

void MainMultiWheelServices::Interpret(int slot1, int slot2)
{
    ShowSynastryInterps(QApplication::activeWindow(), slot1, slot2);
}

void MainMultiWheelServices::RunTaskList()
{
    NotYet("Run", "the task list run");
}

void MainMultiWheelServices::ShowReports(int, int, bool)
{
    NotYet("Reports", "the report window");
}

void MainMultiWheelServices::Print()
{
    NotYet("Print", "the print dialog");
}

void MainMultiWheelServices::SetAshtkootPartner(int slot, bool male)
{
    zn::SetAshtkootPartner(slot, true, male ? "Male" : "Female");
}

} // namespace zn
