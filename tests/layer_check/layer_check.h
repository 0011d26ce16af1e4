// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

// The include rules of the source tree, checked by reading #include lines.
//
// Layers, lowest first: platform <- core <- calc, data, reports <- pages <- ui,
// with net beside ui; calc and data do not include each other, reports may use
// both, app may use every layer. Inside core the groups basic, text, records,
// messages, values, time, files, settings, tables and shell each include only
// the groups before them; inside calc, pages and ui the subfolders stack the
// same way (kSubfolderRanks in layer_check.cpp), and subfolders of one rank do
// not include each other. No Qt header is included below pages. A module (a
// .h/.cpp pair) never reaches itself again through the modules it includes.

#include <filesystem>
#include <string>
#include <vector>

namespace zn::layers {

struct Violation {
    std::string file; // relative to the scanned root, e.g. "core/basic/vb.cpp"
    int line = 0;     // 1-based; 0 for a loop
    std::string text; // what is wrong
};

// Every violation under `sourceRoot` (the src/ folder): the include rules in
// file and line order first, then one entry per include loop. Includes are
// written by path from the root ("core/basic/vb.h"); an include that names no
// file of the tree (a system header, a generated file) only counts for the Qt
// rule.
std::vector<Violation> CheckSourceTree(const std::filesystem::path& sourceRoot);

// Where the page that describes the tree (docs/layout.md) disagrees with
// `sourceRoot`: a folder of the tree the page does not name, a folder it names
// that is not there, and, for core's groups and the ranked subfolders of calc,
// pages and ui, a folder named before one it may include, or folders of
// different ranks on one line. The page lists each layer as "    src/<layer>/"
// and its folders below it as "      <name>/ <name>/  description". The
// violations carry the page's file name and line.
std::vector<Violation> CheckLayoutPage(const std::filesystem::path& sourceRoot,
                                       const std::filesystem::path& page);

// "core/basic/vb.cpp:12: <text>", or "core/basic/vb: <text>" for a loop.
std::string FormatViolation(const Violation& violation);

} // namespace zn::layers
