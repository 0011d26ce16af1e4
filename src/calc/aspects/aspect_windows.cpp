/*
 * Keeps one program-wide glyph provider in a Seam: InstallAspectWindows hands over a shared
 * implementation, CurrentAspectWindows returns the one in force, and NoAspectWindows answers with
 * blanks until one is installed.
 */
#include "calc/aspects/aspect_windows.h"
#include "platform/seam.h"

namespace zn {

namespace {

class NoAspectWindows final : public AspectWindows {
  public:
    std::string AspectGlyph(int) override { return " "; }
    std::string PointGlyph(int) override { return " "; }
    std::string SetPointGlyph(int, const std::string& glyph) override { return glyph; }
};

Seam<AspectWindows, NoAspectWindows> g_installed;

} // namespace

void InstallAspectWindows(std::shared_ptr<AspectWindows> windows)
{
    g_installed.Install(std::move(windows));
}

AspectWindows& CurrentAspectWindows()
{
    return g_installed.Current();
}

} // namespace zn
