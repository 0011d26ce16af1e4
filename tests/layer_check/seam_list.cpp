// SPDX-License-Identifier: AGPL-3.0-or-later
#include "layer_check/seam_list.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>
#include <set>

namespace zn::layers {

namespace {

namespace fs = std::filesystem;

// Layers lowest first; a seam is implemented at or above where it is declared.
const std::map<std::string, int> kLayerRank = {
    {"platform", 0}, {"core", 1}, {"calc", 2}, {"data", 2}, {"reports", 3},
    {"pages", 4},    {"ui", 5},   {"net", 5},  {"app", 6},
};

// Layers whose headers may declare installers freely: the windows themselves.
bool AboveTheSeams(const std::string& layer)
{
    return layer == "ui" || layer == "app";
}

std::string FolderOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

std::vector<std::string> LinesOf(const fs::path& file)
{
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string text; std::getline(in, text);)
        lines.push_back(text);
    return lines;
}

bool IsFunctionType(const std::string& type)
{
    static const std::regex function(R"(std::function\s*<|\(\s*\*)");
    return std::regex_search(type, function);
}

// What a header declares that can be called back: `using Name =
// std::function<...>` or a function pointer and structs that hold
// std::function members (callables), and classes with virtual functions
// (interfaces).
struct CallbackTypes {
    std::set<std::string> callables;
    std::set<std::string> interfaces;
};

CallbackTypes CallbackTypesOf(const std::vector<std::string>& lines)
{
    static const std::regex alias(R"(^\s*using\s+(\w+)\s*=\s*(.*)$)");
    static const std::regex record(R"(^\s*(?:struct|class)\s+(\w+)\s*(?::[^{]*)?\{?\s*$)");
    static const std::regex virtualFunction(R"(^\s*virtual\s)");
    CallbackTypes types;
    std::string open; // the struct whose body is being read
    for (const std::string& text : lines) {
        std::smatch m;
        if (std::regex_search(text, m, alias) && IsFunctionType(m[2].str()))
            types.callables.insert(m[1].str());
        else if (std::regex_search(text, m, record))
            open = m[1].str();
        else if (text.rfind("};", 0) == 0)
            open.clear();
        else if (!open.empty() && text.find("std::function<") != std::string::npos)
            types.callables.insert(open);
        else if (!open.empty() && std::regex_search(text, virtualFunction))
            types.interfaces.insert(open);
    }
    return types;
}

// A free function `void Set<Name>(` at the start of a line whose first
// parameter is a callable handed over (by value, const reference or
// pointer), or a pointer to an interface of its header: a registered
// function or window, which is a seam of its own shape. A callable passed by
// plain reference is filled in, not kept. `name` is the whole function name.
bool IsCallbackSetter(const std::string& text, const CallbackTypes& types, std::string& name)
{
    static const std::regex setter(R"(^void\s+(Set[A-Z]\w*)\s*\(\s*(const\s+)?([^,)]*\)?))");
    std::smatch m;
    if (!std::regex_search(text, m, setter))
        return false;
    const std::string type = m[3].str();
    if (!m[2].matched && type.find('&') != std::string::npos)
        return false;
    static const std::regex leadingName(R"(^(\w+))");
    std::smatch t;
    const std::string leading = std::regex_search(type, t, leadingName) ? t[1].str() : "";
    const bool callable = types.callables.count(leading) != 0 || IsFunctionType(type);
    const bool window = types.interfaces.count(leading) != 0 && type.find('*') != std::string::npos;
    if (!callable && !window)
        return false;
    name = m[1].str();
    return true;
}

// The files of `folder` under the root, with the given extensions.
std::vector<fs::path> SourcesUnder(const fs::path& root, const std::string& folder,
                                   std::initializer_list<const char*> extensions)
{
    std::vector<fs::path> files;
    const fs::path dir = root / folder;
    if (!fs::is_directory(dir))
        return files;
    for (const auto& entry : fs::recursive_directory_iterator(dir)) {
        if (!entry.is_regular_file())
            continue;
        const std::string ext = entry.path().extension().string();
        for (const char* wanted : extensions)
            if (ext == wanted)
                files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// For a seam whose interface its folder defines (a class with virtual
// functions), why no class of the implementing layer derives from it; "" when
// one does, and for registered functions and interfaces defined elsewhere.
std::string MissingImplementation(const fs::path& root, const Seam& seam)
{
    if (seam.name.rfind("Set", 0) == 0)
        return {};
    bool defined = false;
    for (const fs::path& header : SourcesUnder(root, seam.declaredIn, {".h"})) {
        const auto relative = fs::relative(header, root / seam.declaredIn);
        if (relative.has_parent_path())
            continue; // a subfolder of its own is another folder
        if (CallbackTypesOf(LinesOf(header)).interfaces.count(seam.name) != 0)
            defined = true;
    }
    if (!defined)
        return {};
    const std::regex derived("public\\s+(zn::)?" + seam.name + "\\b");
    for (const fs::path& file : SourcesUnder(root, seam.implementer, {".h", ".cpp"}))
        for (const std::string& text : LinesOf(file))
            if (std::regex_search(text, derived))
                return {};
    return "seam " + seam.name + " has no class deriving from it in layer " + seam.implementer;
}

} // namespace

const std::vector<Seam>& AllowedSeams()
{
    static const std::vector<Seam> seams = {
        // The message box, the clock and the helper libraries' services.
        {"MessageSink", "platform", "ui"},
        {"Clock", "platform", "platform"}, // the system clock; tests install a fixed one
        {"SpeechService", "platform", "ui"},
        {"DownloadService", "platform", "net"},
        // Outside programs, started with argument lists.
        {"ProcessRunner", "platform", "ui"},
        // The system clipboard in text form.
        {"Clipboard", "platform", "ui"},
        // The value input box, the user-files wait window, the event pump.
        {"TextInput", "core/messages", "ui"},
        {"UserFilesWait", "core/messages", "ui"},
        {"EventPump", "core/messages", "ui"},
        // The folder browser and monitor count, the file choosers and what
        // choosing a file does to the windows.
        {"FileServicesUi", "core/files", "ui"},
        {"FileChooserUi", "core/settings", "ui"},
        {"FileSelectionEffects", "core/settings", "ui"},
        // OpenDataFile's report through the one message box.
        {"FileOpenErrorReport", "core/tables", "core"},
        // The windows the calculation asks: the partner's gender, the user's
        // own points, the ephemeris files notice.
        {"PartnerGenderAsker", "calc/aspects", "ui"},
        {"UserPointCalculator", "calc/aspects", "reports"},
        {"SwissEphNoticeMemory", "calc/chart", "ui"},
        // The eclipse catalogue: the files, or a stand-in a test installs.
        {"EclipseCatalogue", "calc/eclipses", "calc"},
        // The atlas and its look-up dialog.
        {"AtlasLibrary", "data/places", "data"},
        {"AtlasPlaceLookup", "data/places", "ui"},
        // The page tables' fillers and painters, registered by the pages that
        // own them; the page view, the recent page menu and the display
        // refresh of the open windows.
        {"TableFiller", "pages/tables", "pages"},
        {"DiagramPainter", "pages/tables", "pages"},
        {"ChartPagePainters", "pages/render", "pages"},
        {"PageViewHost", "pages/output", "ui"},
        {"RecentPageMenu", "pages/output", "ui"},
        {"DisplayRefreshServices", "pages/wheel", "ui"},
        // The task recorder's steps of report commands.
        {"ReportTaskRecorder", "reports/text", "ui"},
        // The chart database window's wheel preview window, and the windows
        // and engines its commands hand over to.
        {"ChartWheelPreview", "ui/database", "ui"},
        {"ChartDbServices", "ui/database", "ui"},
        // The shared print dialog, installed by the program at start-up.
        {"PrintWait", "ui/print", "ui"},
        // The search commands' windows that ask which moment a stored derived
        // chart takes (ui/entry), reached from the chart commands.
        {"StoredChartDoor", "ui/database", "ui"},

        // Windows handed over by pointer, by their setters' whole names: the
        // main window's chart list and the lists that mirror it, and the
        // main window's menus and buttons that the chart commands switch.
        {"SetChartCommandHost", "core/shell", "ui"},

        // Registered functions, by their whole names.
        // Where a test stops the program before a file changes, as a crash
        // would; the program sets none.
        {"SetBeforeFileChangeHook", "platform", "platform"},
        // OpenDataFile's report through the one message box (the report that
        // InstallFileOpenErrorReport sets).
        {"SetFileOpenErrorReport", "core/basic", "core"},
    };
    return seams;
}

std::vector<Violation> CheckSeams(const fs::path& sourceRoot, const std::vector<Seam>& allowed)
{
    std::vector<Violation> out;
    std::map<std::string, const Seam*> byName;
    for (const Seam& seam : allowed) {
        byName[seam.name] = &seam;
        const std::string declaring = seam.declaredIn.substr(0, seam.declaredIn.find('/'));
        const auto from = kLayerRank.find(seam.implementer);
        const auto to = kLayerRank.find(declaring);
        if (from == kLayerRank.end() || to == kLayerRank.end() || from->second < to->second)
            out.push_back({seam.declaredIn, 0,
                           "seam " + seam.name + " is implemented in layer " + seam.implementer +
                               ", below where it is declared"});
    }

    for (const Seam& seam : allowed) {
        const std::string missing = MissingImplementation(sourceRoot, seam);
        if (!missing.empty())
            out.push_back({seam.declaredIn, 0, missing});
    }

    std::vector<std::string> headers;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot))
        if (entry.is_regular_file() && entry.path().extension() == ".h")
            headers.push_back(fs::relative(entry.path(), sourceRoot).generic_string());
    std::sort(headers.begin(), headers.end());

    static const std::regex declaration(R"(^\s*void\s+Install([A-Z]\w*)\s*\()");
    for (const std::string& header : headers) {
        if (AboveTheSeams(header.substr(0, header.find('/'))))
            continue;
        const std::vector<std::string> lines = LinesOf(sourceRoot / header);
        const CallbackTypes types = CallbackTypesOf(lines);
        for (size_t i = 0; i < lines.size(); ++i) {
            const int number = static_cast<int>(i) + 1;
            std::smatch m;
            std::string name, shown;
            if (std::regex_search(lines[i], m, declaration)) {
                name = m[1].str();
                shown = "Install" + name;
            } else if (IsCallbackSetter(lines[i], types, name)) {
                shown = name;
            } else {
                continue;
            }
            const auto listed = byName.find(name);
            if (listed == byName.end())
                out.push_back(
                    {header, number, shown + " declares a seam that the seam list does not hold"});
            else if (listed->second->declaredIn != FolderOf(header))
                out.push_back({header, number,
                               shown + " is listed as declared in " + listed->second->declaredIn});
        }
    }
    return out;
}

} // namespace zn::layers
