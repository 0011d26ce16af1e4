// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <memory>
#include <utility>

namespace zn {

// One installable interface: a window or an outside service that a lower
// layer reaches. The layer that owns the window installs its implementation
// at start-up; tests install a recording stand-in. Installing nullptr puts
// back the do-nothing stand-in `Null`, so Current() always answers.
//
// A Seam held at namespace scope is constant-initialised (no start-up order
// to worry about); the stand-in is made on first use.
template <class Interface, class Null> class Seam {
  public:
    constexpr Seam() = default;
    Seam(const Seam&) = delete;
    Seam& operator=(const Seam&) = delete;

    void Install(std::shared_ptr<Interface> implementation)
    {
        installed_ = implementation ? std::move(implementation) : std::make_shared<Null>();
    }

    Interface& Current()
    {
        if (!installed_)
            installed_ = std::make_shared<Null>();
        return *installed_;
    }

    // What is installed now, for a scoped stand-in that puts it back.
    std::shared_ptr<Interface> Shared()
    {
        Current();
        return installed_;
    }

  private:
    std::shared_ptr<Interface> installed_;
};

} // namespace zn
