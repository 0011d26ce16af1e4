// check_layers <src folder>: prints every include that breaks the layer rules
// (layer_check.h) and every include loop; exit status 1 when there is any.

#include "layer_check/layer_check.h"

#include <iostream>

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::cerr << "usage: check_layers <src folder>\n";
        return 2;
    }
    const std::filesystem::path root = argv[1];
    if (!std::filesystem::is_directory(root)) {
        std::cerr << "check_layers: not a folder: " << root.string() << "\n";
        return 2;
    }
    const auto violations = zn::layers::CheckSourceTree(root);
    for (const auto& v : violations)
        std::cout << zn::layers::FormatViolation(v) << "\n";
    if (!violations.empty())
        std::cout << violations.size() << " include rule violation(s) under " << root.string()
                  << "\n";
    return violations.empty() ? 0 : 1;
}
