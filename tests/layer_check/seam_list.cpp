#include "layer_check/seam_list.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <regex>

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

} // namespace

const std::vector<Seam>& AllowedSeams()
{
    static const std::vector<Seam> seams = {
        // The message box, the clock and the helper libraries' services.
        {"MessageSink", "platform", "ui"},
        {"Clock", "platform", "platform"}, // the system clock; tests install a fixed one
        {"SpeechService", "platform", "ui"},
        {"DownloadService", "platform", "net"},
        {"MailService", "platform", "net"},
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
        // own points, the ephemeris files notice, the combined-chart task
        // list.
        {"PartnerGenderAsker", "calc/aspects", "ui"},
        {"UserPointCalculator", "calc/aspects", "ui"},
        {"SwissEphNoticeMemory", "calc/chart", "ui"},
        {"CombinedChartTaskRecorder", "calc/derived", "ui"},
        // The eclipse catalogue: an outside data source.
        {"EclipseCatalogue", "calc/eclipses", "ui"},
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
        // The report window's scroll range after a report ends, and the
        // task recorder's steps of report commands.
        {"ReportEndNotice", "reports/buffer", "ui"},
        {"ReportTaskRecorder", "reports/text", "ui"},
        // The dignity and almuten calculations, installed when they are
        // built; until then the stand-in says they are not available.
        {"DignityCalculator", "reports/text", "reports"},
        // The chart database window's wheel preview window, and the windows
        // and engines its commands hand over to.
        {"ChartWheelPreview", "ui/database", "ui"},
        {"ChartDbServices", "ui/database", "ui"},
        // The shared print dialog; until it is built, the Qt print preview.
        {"PrintWait", "ui/database", "ui"},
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

    std::vector<std::string> headers;
    for (const auto& entry : fs::recursive_directory_iterator(sourceRoot))
        if (entry.is_regular_file() && entry.path().extension() == ".h")
            headers.push_back(fs::relative(entry.path(), sourceRoot).generic_string());
    std::sort(headers.begin(), headers.end());

    static const std::regex declaration(R"(^\s*void\s+Install([A-Z]\w*)\s*\()");
    for (const std::string& header : headers) {
        if (AboveTheSeams(header.substr(0, header.find('/'))))
            continue;
        std::ifstream in(sourceRoot / header);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            std::smatch m;
            if (!std::regex_search(text, m, declaration))
                continue;
            const std::string name = m[1].str();
            const auto listed = byName.find(name);
            if (listed == byName.end())
                out.push_back({header, number,
                               "Install" + name +
                                   " declares a seam that the seam list does "
                                   "not hold"});
            else if (listed->second->declaredIn != FolderOf(header))
                out.push_back(
                    {header, number,
                     "Install" + name + " is listed as declared in " + listed->second->declaredIn});
        }
    }
    return out;
}

} // namespace zn::layers
