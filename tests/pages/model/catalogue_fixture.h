#pragma once

#include "pages/model/page_object_classes.h"

namespace zn::test {

// Lengths of the standard longest names: "Earth"/"Water", "Cardinal", "1st Ray".
inline constexpr KindNameLengths kStandardNameLengths{5, 8, 7};

// A fresh program-wide catalogue of the 91 kinds with the standard names.
inline void MakeStandardCatalogue()
{
    PageObjectKinds = std::make_unique<PageObjectClasses>();
    PageObjectKinds->CreateTypes(kStandardNameLengths);
}

} // namespace zn::test
