// SPDX-License-Identifier: AGPL-3.0-or-later
// check_layers <src folder> [layout page]: prints every include that breaks the
// layer rules (layer_check.h), every include loop, every seam missing from the
// seam list (seam_list.h) and, given the page that describes the tree, where it
// disagrees with the tree; exit status 1 when there is any.

#include "layer_check/layer_check.h"
#include "layer_check/seam_list.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 3) {
        std::cerr << "usage: check_layers <src folder> [layout page]\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "check_layers: not a folder: " << root.string() << "\n";
        return 2;
    }
    auto violations = zn::layers::CheckSourceTree(root);
    for (auto& v : zn::layers::CheckSeams(root))
        violations.push_back(std::move(v));
    if (argc == 3)
        for (auto& v : zn::layers::CheckLayoutPage(root, argv[2]))
            violations.push_back(std::move(v));
    for (const auto& v : violations)
        std::cout << zn::layers::FormatViolation(v) << "\n";
    if (!violations.empty())
        std::cout << violations.size() << " include rule violation(s) under " << root.string()
                  << "\n";
    return violations.empty() ? 0 : 1;
}
