// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes the page designs that ship with the program from their text forms,
// the page catalogue of the user-files template and the definition files of
// the page object kinds:
//   gen_page_files <designs folder> <resources folder>
// Each "<name>.txt" of the designs folder (format: pages/model/
// page_design_text.h) becomes "<name>.pag" in the program folder (folder 0)
// or in "User Files/Pages/" (folder 10). "User Files/Pages/PageCatalog.txt"
// lists them by category, categories in the order first met, files by name.
// The definition files go to "definitions/". The test suite checks the
// shipped files against this output.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "pages/model/kind_definition_files.h"
#include "pages/model/page_design_text.h"
#include "pages/model/page_file.h"
#include "pages/model/page_object_classes.h"
#include "platform/record_io.h"

namespace fs = std::filesystem;

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: gen_page_files <designs folder> <resources folder>\n");
        return 2;
    }
    const fs::path designs = argv[1];
    const std::string resources = std::string(argv[2]) + "/";
    const std::string userPages = resources + "User Files/Pages/";
    zn::PageObjectKinds = std::make_unique<zn::PageObjectClasses>();
    zn::PageObjectKinds->CreateTypes(zn::kStandardKindNameLengths);

    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(designs))
        if (entry.path().extension() == ".txt")
            files.push_back(entry.path());
    std::sort(files.begin(), files.end());

    int failures = 0;
    std::vector<std::string> categories;
    std::map<std::string, std::string> catalogLines;
    for (const fs::path& file : files) {
        std::string text, error;
        zn::PageDesignText design;
        if (!zn::ReadWholeFile(file.string(), text) ||
            !zn::ParsePageDesignText(text, design, error)) {
            std::fprintf(stderr, "%s: %s\n", file.c_str(), error.c_str());
            ++failures;
            continue;
        }
        const std::string name = file.stem().string();
        const std::string folder = design.folder == 10 ? userPages : resources;
        if (!zn::WritePageFile(folder + name + ".pag", *design.page)) {
            ++failures;
            continue;
        }
        if (std::find(categories.begin(), categories.end(), design.category) == categories.end())
            categories.push_back(design.category);
        catalogLines[design.category] += name + "," + std::to_string(design.folder) + "\r\n";
    }

    std::string catalog;
    for (const std::string& c : categories)
        catalog += "[" + c + "]\r\n" + catalogLines[c];
    std::string error;
    if (!zn::WriteFileAtomically(userPages + "PageCatalog.txt", catalog, &error)) {
        std::fprintf(stderr, "PageCatalog.txt: %s\n", error.c_str());
        ++failures;
    }

    fs::create_directories(resources + "definitions");
    zn::WriteObjectClassDefinitions(resources + "definitions/", {}, {});
    return failures == 0 ? 0 : 1;
}
