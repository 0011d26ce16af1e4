#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zn {

// What the aspect and point-selection code needs of the glyph set and of the
// editor windows, which live in higher layers. The user interface installs
// the real one; tests install a recording stand-in. Until then glyphs are
// blank and the window calls do nothing.
class AspectWindows {
  public:
    virtual ~AspectWindows() = default;
    // The glyph byte of an aspect number 1..26 and of a point 1..100.
    virtual std::string AspectGlyph(int number) = 0;
    virtual std::string PointGlyph(int point) = 0;
    // Registers the glyph of a user-defined point and returns the glyph the
    // glyph set settled on (it may adjust it).
    virtual std::string SetPointGlyph(int point, const std::string& glyph) = 0;
    // The new-file dialog is hidden before an editor opens.
    virtual void HideNewFileDialog() = 0;
    // Opens the aspect set editor modally on the file just written.
    virtual void ShowAspectEditor() = 0;
    // Fills the point selection editor: its file-name box and the items of
    // its "on" and "off" lists (text, point number), then shows it modally.
    struct PointItem {
        std::string text;
        int point = 0;
    };
    virtual void ShowPointEditor(const std::string& editName, const std::vector<PointItem>& on,
                                 const std::vector<PointItem>& off) = 0;
    virtual void ShowExtraPointsEditor(const std::string& editName) = 0;
};

void InstallAspectWindows(std::shared_ptr<AspectWindows> windows);
AspectWindows& CurrentAspectWindows();

} // namespace zn
