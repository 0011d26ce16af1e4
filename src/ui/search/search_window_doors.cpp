// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/search/search_window_doors.h"

#include "core/messages/messages.h"
#include "platform/message_service.h"
#include "platform/seam.h"

namespace zn {

namespace {

class NotYetDoors : public SearchWindowDoors {
  public:
    bool OpenInChartDatabase(const std::string&, const std::string&, int) override
    {
        ShowNotAvailableYet("The chart database window");
        return false;
    }
    bool AddToChartList(const FoundChartEntry&) override
    {
        ShowNotAvailableYet("Adding charts to the chart list");
        return false;
    }
    // The preview calls do nothing and show no message, since the windows also make them as a side
    // effect, such as when the preview box is cleared.
    void PreviewChartFile(const std::string&, int, int) override {}
    void PreviewSlot(int, int, bool, int, int) override {}
    bool PreviewVisible() override { return false; }
    void ClosePreview() override {}
    int WheelType() override { return wheelType; }
    void SetWheelType(int type) override { wheelType = type; }
    // Remembers the type so that WheelType returns what SetWheelType stored; it starts at 0, the
    // wheel.
    int wheelType = 0;
    void AnimateChart(int) override { ShowNotAvailableYet("The animation window"); }
    bool ChooseColumns(std::vector<int>&, std::vector<int>&) override
    {
        ShowNotAvailableYet("The column chooser");
        return false;
    }
    void EmailCharts(const std::vector<FoundChartEntry>&) override
    {
        ShowNotAvailableYet("E-mail of charts");
    }
    void PrintListing(const std::string&, const std::vector<FoundChartEntry>&,
                      const std::vector<int>&, const std::string&) override
    {
        ShowNotAvailableYet("Printing of chart listings");
    }
    void ShowPatterns(int) override { ShowNotAvailableYet("The aspect pattern window"); }
};

Seam<SearchWindowDoors, NotYetDoors> g_doors;

} // namespace

void InstallSearchWindowDoors(std::shared_ptr<SearchWindowDoors> doors)
{
    g_doors.Install(std::move(doors));
}

SearchWindowDoors& CurrentSearchWindowDoors()
{
    return g_doors.Current();
}

void ShowNotAvailableYet(const std::string& what)
{
    // The argument begins the sentence, so it needs a capital letter and a singular subject.
    ShowMessage(what + " is not part of this version of Zenthra.", msg::Information, "Zenthra");
}

} // namespace zn
