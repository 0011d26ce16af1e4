// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

namespace zn {

// Icons beside a tip's title.
enum TipIcon : std::int32_t { tiNone = 0, tiInformation = 1, tiWarning = 2, tiError = 3 };
// Tip styles: 1 a balloon, any other value a rectangular tip.
inline constexpr std::int32_t kBalloonStyle = 1;

// The colours of the calendar's and main window's notes (0x00BBGGRR).
inline constexpr std::int32_t kNoteBackColour = 247 | (252 << 8) | (203 << 16);
// Black, marked palette-relative so that it is not taken for "no colour".
inline constexpr std::int32_t kNoteTextColour = 0x02000000;
inline constexpr std::int32_t kNoteVisibleTime = 30000; // milliseconds

// What a tip shows, and the rules of its properties, without a window. A
// colour of 0 leaves the system's tip colour. While a tip is live, a new
// title or icon is shown only when the title is not empty and the icon is
// not 0; the next Create shows whatever is stored.
class ToolTipModel {
  public:
    std::int32_t BackColor() const { return backColor_; }
    void SetBackColor(std::int32_t colour);
    const std::string& Title() const { return title_; }
    void SetTitle(const std::string& title);
    std::int32_t ForeColor() const { return foreColor_; }
    void SetForeColor(std::int32_t colour);
    std::int32_t Icon() const { return icon_; }
    void SetIcon(std::int32_t icon);
    bool Centered() const { return centered_; }
    void SetCentered(bool centred) { centered_ = centred; }
    std::int32_t Style() const { return style_; }
    void SetStyle(std::int32_t style) { style_ = style; }
    const std::string& TipText() const { return tipText_; }
    void SetTipText(const std::string& text);
    std::int32_t VisibleTime() const { return visibleTime_; }
    void SetVisibleTime(std::int32_t ms) { visibleTime_ = ms; }
    std::int32_t DelayTime() const { return delayTime_; }
    void SetDelayTime(std::int32_t ms) { delayTime_ = ms; }

    // A tip window made from the stored properties; replaces a live one.
    void Create();
    void Destroy();
    bool Live() const { return live_; }

    // What the live tip shows now (the stored values at Create, then as the
    // property rules let them through).
    struct Shown {
        bool Balloon = false;
        bool CentredBelowTool = false;
        std::string Title;
        std::int32_t Icon = tiNone;
        std::string Text;
        std::int32_t BackColour = 0; // 0: the system's
        std::int32_t TextColour = 0; // 0: the system's
        std::int32_t VisibleTime = 5000;
        std::int32_t DelayTime = 500;
    };
    const Shown& Showing() const { return shown_; }

  private:
    std::int32_t backColor_ = 0;
    std::string title_;
    std::int32_t foreColor_ = 0;
    std::int32_t icon_ = tiNone;
    bool centered_ = false;
    std::int32_t style_ = 0;
    std::string tipText_;
    std::int32_t visibleTime_ = 5000;
    std::int32_t delayTime_ = 500;
    bool live_ = false;
    Shown shown_;
};

// A note's tip: centred below its tool in the note colours for the note's
// time, as a balloon or a box, with its title and icon when it has a title.
void SetUpNoteTip(ToolTipModel& m, const std::string& title, std::int32_t icon,
                  const std::string& text, bool balloon);

} // namespace zn
