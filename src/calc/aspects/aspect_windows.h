#pragma once

#include <memory>
#include <string>
#include <vector>

namespace zn {

// What the aspect and point-selection code needs of the glyph set, which
// lives in a higher layer. The user interface installs the real one; tests
// install a recording stand-in. Until then glyphs are blank. The editors of
// new aspect and point files are opened by the commands that create them,
// with what CreateAspectFile, WritePointFile and PointEditorLists give back.
class AspectWindows {
  public:
    virtual ~AspectWindows() = default;
    // The glyph byte of an aspect number 1..26 and of a point 1..100.
    virtual std::string AspectGlyph(int number) = 0;
    virtual std::string PointGlyph(int point) = 0;
    // Registers the glyph of a user-defined point and returns the glyph the
    // glyph set settled on (it may adjust it).
    virtual std::string SetPointGlyph(int point, const std::string& glyph) = 0;
};

void InstallAspectWindows(std::shared_ptr<AspectWindows> windows);
AspectWindows& CurrentAspectWindows();

} // namespace zn
