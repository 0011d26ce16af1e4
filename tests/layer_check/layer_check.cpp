// SPDX-License-Identifier: AGPL-3.0-or-later
#include "layer_check/layer_check.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>

namespace zn::layers {

namespace {

namespace fs = std::filesystem;

// The order is the rule itself: GroupRank returns the position here, from 0 for basic to 9 for
// shell, and a group may include its own and lower positions. Moving a name changes what its files
// may include.
const std::vector<std::string> kCoreGroups = {"basic", "text",  "records",  "messages", "values",
                                              "time",  "files", "settings", "tables",   "shell"};

// The layers each layer may include besides itself.
const std::map<std::string, std::set<std::string>> kAllowed = {
    {"platform", {}},
    {"core", {"platform"}},
    {"calc", {"platform", "core"}},
    {"data", {"platform", "core"}},
    {"reports", {"platform", "core", "calc", "data"}},
    {"pages", {"platform", "core", "calc", "data", "reports"}},
    // The windows start the internet services (the news check at start-up, the
    // links command); the services never reach a window.
    {"ui", {"platform", "core", "calc", "data", "reports", "pages", "net"}},
    {"net", {"platform", "core", "calc", "data", "reports", "pages"}},
    {"app", {"platform", "core", "calc", "data", "reports", "pages", "ui", "net"}},
};

// The subfolders of calc, pages and ui stack by rank: a subfolder includes
// only subfolders of a lower rank, never one of its own rank. "*" stands for
// every subfolder that the table does not name (ui's windows). Files straight
// in the layer folder, and subfolders of no rank, are not held to an order.
const std::map<std::string, std::vector<std::vector<std::string>>> kSubfolderRanks = {
    {"calc",
     {{"ephemeris"},
      {"chartlist"},
      {"chart"},
      {"aspects"},
      {"search", "eclipses"},
      {"directions", "dignities"},
      {"derived"},
      {"dynamic"},
      {"ephemerides"}}},
    {"pages",
     {{"drawing"},
      {"model"},
      {"fonts"},
      {"output"},
      {"bitmap", "ephemerides", "pictures", "tables", "wheel"},
      {"grid", "text"},
      {"preview", "render"},
      {"print"}}},
    {"ui",
     {{"common"}, {"shell"}, {"print"}, {"database", "places"}, {"designer"}, {"*"}, {"main"}}},
};

// Layers that stay free of Qt.
const std::set<std::string> kQtFree = {"platform", "core", "calc", "data", "reports"};

struct Include {
    int line;
    std::string target; // as written
    bool angled;
};

// Reads the file as plain text, line by line, and does not evaluate #if, so an include in an
// inactive branch counts too. A line that starts with // does not match, because nothing but
// blanks may stand before the #. A file that cannot be opened gives an empty list.
std::vector<Include> IncludesOf(const fs::path& file)
{
    // Static, so that the pattern is compiled once and not again for each file of the tree.
    static const std::regex pattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<Include> out;
    std::ifstream in(file);
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::smatch m;
        if (std::regex_search(text, m, pattern))
            out.push_back({number, m[2].str(), m[1].str() == "<"});
    }
    return out;
}

std::string FirstPart(const std::string& path)
{
    // Without a slash, find returns npos and the whole path comes back: "main.cpp" stays
    // "main.cpp", which is no layer name and so matches no layer rule.
    return path.substr(0, path.find('/'));
}

// The core group of "core/<group>/..." or "" outside core.
std::string CoreGroup(const std::string& path)
{
    if (FirstPart(path) != "core")
        return {};
    // Skips the five characters of "core/", so the path must continue after the layer name. A file
    // straight in core, such as "core/x.h", has no further slash and gets "", which BrokenRule
    // reports.
    std::string rest = path.substr(5);
    auto slash = rest.find('/');
    return slash == std::string::npos ? std::string() : rest.substr(0, slash);
}

int GroupRank(const std::string& group)
{
    // A linear search is enough for ten names. An unknown group and the empty one both give -1,
    // below each real rank.
    auto it = std::find(kCoreGroups.begin(), kCoreGroups.end(), group);
    return it == kCoreGroups.end() ? -1 : static_cast<int>(it - kCoreGroups.begin());
}

bool IsQtHeader(const Include& include)
{
    const std::string& t = include.target;
    // QString passes by its capital second letter and QtCore by the prefix "Qt", while <queue>
    // fails on the small q. The size test has to come before t[1] is read, and the cast is needed
    // because isupper is undefined for negative values.
    return include.angled && t.size() > 1 && t[0] == 'Q' &&
           (std::isupper(static_cast<unsigned char>(t[1])) || t.rfind("Qt", 0) == 0);
}

std::string ModuleOf(const std::string& path)
{
    // Cuts at the last dot, so "core/basic/vb.h" and "core/basic/vb.cpp" become the one module
    // "core/basic/vb". This makes a header and its source a single node in the include graph.
    return path.substr(0, path.rfind('.'));
}

// The subfolder of "<layer>/<subfolder>/..." or "" for a file straight in its
// layer folder.
std::string Subfolder(const std::string& path)
{
    const auto first = path.find('/');
    // For "ui/shell/x.h" the slashes are at 2 and 8, which gives "shell". Deeper folders are
    // ignored. In a path without a slash, first + 1 wraps around to 0 and the second search fails
    // as well, so the result is "".
    const auto second = path.find('/', first + 1);
    return second == std::string::npos ? std::string() : path.substr(first + 1, second - first - 1);
}

// The rank of a subfolder of `layer` in kSubfolderRanks, -1 when it has none.
int SubfolderRank(const std::string& layer, const std::string& subfolder)
{
    auto ranks = kSubfolderRanks.find(layer);
    if (ranks == kSubfolderRanks.end() || subfolder.empty())
        return -1;
    // The rank of "*" is only remembered, since an exact name may still follow it: in ui, main
    // stands after "*" and must get its own rank 6, not 5. Layers without a "*" end with -1 for an
    // unknown folder.
    int wildcard = -1;
    for (size_t rank = 0; rank < ranks->second.size(); ++rank)
        for (const std::string& name : ranks->second[rank]) {
            if (name == subfolder)
                return static_cast<int>(rank);
            if (name == "*")
                wildcard = static_cast<int>(rank);
        }
    return wildcard;
}

// The subfolder order an include inside one of calc, pages and ui breaks, or
// "" when it keeps it.
std::string BrokenSubfolderOrder(const std::string& from, const std::string& to)
{
    // The layer is taken from `from` alone, so both paths must lie in the same layer; BrokenRule
    // makes sure of that before it calls.
    const std::string layer = FirstPart(from);
    const std::string fromFolder = Subfolder(from);
    const std::string toFolder = Subfolder(to);
    if (fromFolder == toFolder)
        return {};
    const int fromRank = SubfolderRank(layer, fromFolder);
    const int toRank = SubfolderRank(layer, toFolder);
    // Equal ranks fall through to the message. In calc, search and eclipses both have rank 4, so
    // neither may include the other, and the same holds for two ui windows that both fall under
    // "*". A folder without a rank is held to nothing, in either direction.
    if (fromRank < 0 || toRank < 0 || toRank < fromRank)
        return {};
    return layer + " folder " + fromFolder + " may not include folder " + toFolder;
}

// The rule an include from `from` to `to` (both relative to the root) breaks,
// or "" when it keeps them all.
std::string BrokenRule(const std::string& from, const std::string& to)
{
    const std::string fromLayer = FirstPart(from);
    const std::string toLayer = FirstPart(to);
    if (fromLayer != toLayer) {
        auto allowed = kAllowed.find(fromLayer);
        // Both layers have to be in the table for a rule to apply. A file straight in the root, or
        // a top folder that the table does not list, breaks no layer rule.
        if (allowed != kAllowed.end() && kAllowed.count(toLayer) != 0 &&
            allowed->second.count(toLayer) == 0)
            return "layer " + fromLayer + " may not include layer " + toLayer;
        // Folder and group order are compared within one layer only, so an allowed step to another
        // layer ends the check here.
        return {};
    }
    // Core has no entry in the subfolder table, so core paths always pass this step and are judged
    // by their groups below.
    if (std::string broken = BrokenSubfolderOrder(from, to); !broken.empty())
        return broken;
    const std::string fromGroup = CoreGroup(from);
    const std::string toGroup = CoreGroup(to);
    const int fromRank = GroupRank(fromGroup);
    const int toRank = GroupRank(toGroup);
    // This must come before the comparison of ranks: a file outside the groups has rank -1 and
    // would otherwise seem to be below them all.
    if (fromLayer == "core" && (fromRank < 0 || toRank < 0))
        return "core files live in one of the groups basic .. shell";
    // The same group is allowed here, unlike two different subfolders of one rank. files (6) may
    // include values (4), but values may not include files. Outside core both ranks are -1, so the
    // test is false.
    if (toRank > fromRank)
        return "core group " + fromGroup + " may not include group " + toGroup;
    return {};
}

// Modules that reach themselves again, one sorted list per loop (Tarjan's
// strongly connected components; a component of two or more modules is a loop).
std::vector<std::vector<std::string>>
FindLoops(const std::map<std::string, std::set<std::string>>& graph)
{
    // index holds the order in which modules are first visited, and low the smallest index known
    // to be reachable among modules still on the stack. onStack mirrors stack, to make the
    // membership test cheap.
    std::map<std::string, int> index, low;
    std::set<std::string> onStack;
    std::vector<std::string> stack;
    std::vector<std::vector<std::string>> loops;
    int counter = 0;
    // A std::function, because the lambda has to call itself by name. The parameter v refers to a
    // string inside graph, not to one in stack, so it stays valid while the stack grows and
    // shrinks during the recursion.
    std::function<void(const std::string&)> visit = [&](const std::string& v) {
        index[v] = low[v] = counter++;
        stack.push_back(v);
        onStack.insert(v);
        auto edges = graph.find(v);
        if (edges != graph.end())
            for (const std::string& w : edges->second) {
                if (index.count(w) == 0) {
                    visit(w);
                    low[v] = std::min(low[v], low[w]);
                } else if (onStack.count(w) != 0) {
                    // Only modules still on the stack count. One that has left it belongs to a
                    // finished component and cannot lead back to v.
                    low[v] = std::min(low[v], index[w]);
                }
            }
        // v is the first visited module of its component when nothing below it reached further
        // back. For a -> b -> c -> a the indexes are 0, 1 and 2; c sees a on the stack, so low
        // becomes 0 for all three. Only a has low equal to index, and c, b and a are popped
        // together.
        if (low[v] == index[v]) {
            std::vector<std::string> component;
            std::string w;
            do {
                w = stack.back();
                stack.pop_back();
                onStack.erase(w);
                component.push_back(w);
            } while (w != v);
            if (component.size() > 1) {
                std::sort(component.begin(), component.end());
                loops.push_back(component);
            }
        }
    };
    // One start does not reach the whole graph, so each module not yet visited starts a search of
    // its own.
    for (const auto& [module, edges] : graph)
        if (index.count(module) == 0)
            visit(module);
    // Sorted so that the report depends on the module names and not on the order of the search.
    std::sort(loops.begin(), loops.end());
    return loops;
}

} // namespace

std::vector<Violation> CheckSourceTree(const fs::path& sourceRoot)
{
    std::vector<std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot)) {
        const std::string ext = entry.path().extension().string();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
            files.push_back(fs::relative(entry.path(), sourceRoot).generic_string());
    }
    // The directory iterator gives no fixed order; sorting puts the violations in file order and
    // makes two runs comparable.
    std::sort(files.begin(), files.end());
    const std::set<std::string> known(files.begin(), files.end());

    std::vector<Violation> out;
    std::map<std::string, std::set<std::string>> graph;
    for (const std::string& file : files) {
        const std::string layer = FirstPart(file);
        // Indexing alone creates the node, so a module that includes nothing from the tree is in
        // the graph too.
        graph[ModuleOf(file)];
        for (const Include& include : IncludesOf(sourceRoot / file)) {
            // Has to come before the next test, which drops angled includes.
            if (IsQtHeader(include) && kQtFree.count(layer) != 0) {
                out.push_back(
                    {file, include.line, "Qt header <" + include.target + "> below pages"});
                continue;
            }
            // Quoted targets are looked up as written, from the root. One that is not found there
            // is taken for a generated or outside file and is neither judged nor added to the
            // graph.
            if (include.angled || known.count(include.target) == 0)
                continue;
            std::string rule = BrokenRule(file, include.target);
            if (!rule.empty())
                out.push_back({file, include.line, "includes " + include.target + ": " + rule});
            // The edge is added even when the include broke a rule, so a loop through it is still
            // reported. A source that includes its own header would be an edge from the module to
            // itself and is left out.
            if (ModuleOf(include.target) != ModuleOf(file))
                graph[ModuleOf(file)].insert(ModuleOf(include.target));
        }
    }
    for (const auto& loop : FindLoops(graph)) {
        std::string text = "include loop of " + std::to_string(loop.size()) + " modules:";
        for (const std::string& module : loop)
            text += " " + module;
        out.push_back({loop.front(), 0, text});
    }
    return out;
}

std::string FormatViolation(const Violation& violation)
{
    if (violation.line == 0)
        return violation.file + ": " + violation.text;
    return violation.file + ":" + std::to_string(violation.line) + ": " + violation.text;
}

namespace {

// The order of a folder of `layer` that the include rules hold it to: core's
// group number, the subfolder rank in calc, pages and ui, -1 elsewhere.
int OrderOf(const std::string& layer, const std::string& folder)
{
    if (layer == "core")
        return GroupRank(folder);
    return SubfolderRank(layer, folder);
}

struct NamedFolder {
    std::string name;
    int line;
};

} // namespace

// Works in two passes. The page is read first, collecting the named folders of each layer with
// their lines and reporting lines that mix ranks. The tree is then compared with that collection
// in both directions, along with the order in which the page names the folders.
std::vector<Violation> CheckLayoutPage(const fs::path& sourceRoot, const fs::path& page)
{
    static const std::regex layerLine(R"(^    src/([a-z]+)/(?:([a-z]+)/)?)");
    // Exactly six blanks must come before the first name. The match takes names that end in a
    // slash and stops at the description: "      search/ eclipses/  text" gives the two folders.
    static const std::regex folderLine(R"(^      ((?:[a-z]+/\s*)+))");
    static const std::regex folderName(R"(([a-z]+)/)");
    const std::string pageName = page.filename().string();
    std::vector<Violation> out;
    std::ifstream in(page);
    if (!in) {
        out.push_back({pageName, 0, "cannot be read"});
        return out;
    }
    std::map<std::string, std::vector<NamedFolder>> named;
    std::map<std::string, int> layerLines;
    std::string layer;
    std::string text;
    int number = 0;
    while (std::getline(in, text)) {
        ++number;
        std::smatch m;
        if (std::regex_search(text, m, layerLine)) {
            layer = m[1].str();
            // emplace keeps the first line when a layer is named more than once, and later
            // findings about the layer point there.
            layerLines.emplace(layer, number);
            if (m[2].matched)
                named[layer].push_back({m[2].str(), number});
            continue;
        }
        // This test has to follow the one for src/ lines, which have the same indent. Without
        // clearing the layer, the folders listed under resources/ or tests/ would be taken for
        // folders of the last layer.
        if (text.rfind("    ", 0) == 0 && text.size() > 4 && text[4] != ' ') {
            layer.clear(); // another top entry (resources/, tests/ ...)
            continue;
        }
        if (layer.empty() || !std::regex_search(text, m, folderLine))
            continue;
        // A named copy, because the regex iterator below keeps pointing into the string and a
        // temporary would be gone.
        const std::string list = m[1].str();
        std::set<int> orders;
        for (std::sregex_iterator it(list.begin(), list.end(), folderName), end; it != end; ++it) {
            const std::string folder = (*it)[1].str();
            named[layer].push_back({folder, number});
            // A set, so equal ranks collapse into one entry: search/ and eclipses/ in calc both
            // give 4 and pass, while aspects/ and search/ give 3 and 4 and are reported. A folder
            // without a rank adds -1 and counts as different from a ranked one.
            orders.insert(OrderOf(layer, folder));
        }
        if (orders.size() > 1)
            out.push_back(
                {pageName, number, "src/" + layer + "/: folders of different ranks share a line"});
    }

    std::vector<fs::path> layers;
    for (const auto& entry : fs::directory_iterator(sourceRoot))
        if (entry.is_directory())
            layers.push_back(entry.path());
    std::sort(layers.begin(), layers.end());
    for (const fs::path& dir : layers) {
        const std::string name = dir.filename().string();
        // One finding is enough for a layer the page leaves out; its folders are not reported one
        // by one.
        if (layerLines.count(name) == 0) {
            out.push_back({pageName, 0, "does not name src/" + name + "/"});
            continue;
        }
        const std::vector<NamedFolder>& folders = named[name];
        std::vector<fs::path> subfolders;
        for (const auto& entry : fs::directory_iterator(dir))
            if (entry.is_directory())
                subfolders.push_back(entry.path());
        std::sort(subfolders.begin(), subfolders.end());
        for (const fs::path& sub : subfolders) {
            const std::string folder = sub.filename().string();
            if (std::none_of(folders.begin(), folders.end(),
                             [&](const NamedFolder& f) { return f.name == folder; }))
                out.push_back(
                    {pageName, layerLines[name], "does not name src/" + name + "/" + folder + "/"});
        }
        // The highest rank met so far in page order, with the folder that had it. It starts at -1,
        // so the first ranked folder sets it.
        int highest = -1;
        std::string highestName;
        for (const NamedFolder& f : folders) {
            if (!fs::is_directory(dir / f.name)) {
                out.push_back({pageName, f.line,
                               "names src/" + name + "/" + f.name + "/, which is not there"});
                // A folder that is not in the tree takes no part in the order check, or a stale
                // name could make the folders after it look misplaced.
                continue;
            }
            const int order = OrderOf(name, f.name);
            if (order < 0)
                continue;
            // In calc, chart/ (2) named after aspects/ (3) is reported, because aspects may
            // include chart and so belongs below it on the page. Equal ranks pass, since folders
            // of one rank have no order among themselves.
            if (order < highest)
                out.push_back({pageName, f.line,
                               "names src/" + name + "/" + f.name + "/ after " + highestName +
                                   "/, which may include it"});
            if (order > highest) {
                highest = order;
                highestName = f.name;
            }
        }
    }
    // The loop above walks the folders of the tree, so a layer that exists only on the page has
    // not been looked at yet.
    for (const auto& [name, line] : layerLines)
        if (!fs::is_directory(sourceRoot / name))
            out.push_back({pageName, line, "names src/" + name + "/, which is not there"});
    return out;
}

} // namespace zn::layers
