#include "calc/aspects/aspect_windows.h"

namespace zn {

namespace {

class NoAspectWindows final : public AspectWindows {
  public:
    std::string AspectGlyph(int) override { return " "; }
    std::string PointGlyph(int) override { return " "; }
    std::string SetPointGlyph(int, const std::string& glyph) override { return glyph; }
    void HideNewFileDialog() override {}
    void ShowAspectEditor() override {}
    void ShowPointEditor(const std::string&, const std::vector<PointItem>&,
                         const std::vector<PointItem>&) override
    {
    }
    void ShowExtraPointsEditor(const std::string&) override {}
};

std::shared_ptr<AspectWindows>& Installed()
{
    static std::shared_ptr<AspectWindows> windows = std::make_shared<NoAspectWindows>();
    return windows;
}

} // namespace

void InstallAspectWindows(std::shared_ptr<AspectWindows> windows)
{
    Installed() = windows ? std::move(windows) : std::make_shared<NoAspectWindows>();
}

AspectWindows& CurrentAspectWindows()
{
    return *Installed();
}

} // namespace zn
