// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

namespace zn {

// A window the program makes once, when it is first asked for, and deletes
// when the program state is reset (register Reset with
// ZN_PROGRAM_STATE_RESET beside the window). A window deleted in another way
// calls Forget from its destructor, so that the next Get makes a new one.
template <class Window> class SingleWindow {
  public:
    static Window& Get()
    {
        if (!window_)
            window_ = new Window;
        return *window_;
    }
    // The same for a window that `make` makes.
    template <class Make> static Window& Get(Make make)
    {
        if (!window_)
            window_ = make();
        return *window_;
    }
    static Window* IfMade() { return window_; }
    // The window when it is made and on the screen, else nullptr.
    static Window* IfShown() { return window_ && window_->isVisible() ? window_ : nullptr; }
    static void Forget(const Window* window)
    {
        if (window_ == window)
            window_ = nullptr;
    }
    static void Reset()
    {
        delete window_;
        window_ = nullptr;
    }

  private:
    static inline Window* window_ = nullptr;
};

} // namespace zn
