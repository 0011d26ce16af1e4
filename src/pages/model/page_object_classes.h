#pragma once

#include <memory>

namespace zn {

// The catalogue of page object kinds. Start-up creates the one instance and
// runs CreateTypes, which builds the kinds from the object-kind files; the
// kinds and their files come with the page model, and until then the
// catalogue holds none.
class PageObjectClasses {
  public:
    void CreateTypes() { created_ = true; }
    bool TypesCreated() const { return created_; }
    int TypeCount() const { return 0; }

  private:
    bool created_ = false;
};

extern std::unique_ptr<PageObjectClasses> PageObjectKinds;

} // namespace zn
