// SPDX-License-Identifier: AGPL-3.0-or-later
#include "data/selections/asteroid_selection.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "core/basic/file_open.h"
#include "core/basic/vb.h"
#include "core/files/folder_paths.h"
#include "core/messages/messages.h"
#include "core/text/entry_text.h"
#include "core/text/text_case.h"
#include "core/text/text_compare.h"
#include "core/text/trim.h"
#include "core/values/chart_points.h"
#include "platform/codepage.h"
#include "platform/file_finder.h"
#include "platform/message_service.h"
#include "platform/paths.h"
#include "platform/program_state.h"
#include "platform/record_io.h"

namespace zn {

std::int16_t AsteroidSource = asOwnElementFiles;
AsteroidSelection LoadedAsteroidSelection;
std::vector<std::string> SwissEphAsteroidNames;

const char* const kAllAsteroidsTitle = "All Available Asteroids - Do Not Edit";
const char* const kNewAsteroidSelectionTitle = "New Asteroid Selection";

namespace {

constexpr const char* kOwnFilesWord = "ZENTHRA";
constexpr const char* kSwissEphWord = "SWISSEPH";

std::string AsFolder(std::string text)
{
    std::replace(text.begin(), text.end(), '\\', '/');
    while (text.size() > 1 && text.back() == '/')
        text.pop_back();
    return text + "/";
}

bool ReadLines(const std::string& path, std::vector<std::string>& lines)
{
    int16_t file = OpenDataFile(path, dfInput);
    if (file == 0)
        return false;
    std::string line;
    while (DataFileOf(file)->ReadLine(line))
        lines.push_back(line);
    CloseDataFile(file);
    return true;
}

// The identifier of an asteroid file's name without extension, "" for a name
// that is not an asteroid file of ours or the library's.
std::string IdentifierOfFile(const std::string& base)
{
    const std::string upper = UpperCaseAscii(base);
    auto numberAfter = [&](size_t skip) {
        std::string digits = upper.substr(skip);
        if (!digits.empty() && digits.back() == 'S')
            digits.pop_back();
        if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) {
                return std::isdigit(static_cast<unsigned char>(c));
            }))
            return std::string();
        return std::to_string(std::stoll(digits));
    };
    if (upper.rfind("SE", 0) == 0)
        return numberAfter(2);
    if (!base.empty() && base[0] == 'U')
        return base.substr(0, 8);
    if (upper.rfind("S", 0) == 0)
        return numberAfter(1);
    if (upper.size() >= 6 && upper[0] == 'N') {
        const std::string digits = upper.substr(1, 5);
        if (std::all_of(digits.begin(), digits.end(),
                        [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            return std::to_string(std::stoll(digits));
    }
    return {};
}

std::string BaseName(const std::string& path)
{
    std::string name = FileNameOf(path);
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? name : name.substr(0, dot);
}

bool IsSwissEphAsteroidFile(const std::string& base)
{
    const std::string upper = UpperCaseAscii(base);
    auto digitAt = [&](size_t i) {
        return upper.size() > i && std::isdigit(static_cast<unsigned char>(upper[i]));
    };
    return (upper.rfind("SE", 0) == 0 && digitAt(2)) || (upper.rfind("S", 0) == 0 && digitAt(1));
}

} // namespace

size_t ReadAsteroidFileHeader(const std::vector<std::string>& lines, std::string& title)
{
    title = lines.empty() ? std::string() : lines[0];
    AsteroidSource = asOwnElementFiles;
    if (lines.size() < 2)
        return lines.size();
    const std::string& second = lines[1];
    std::string folder = second;
    if (!folder.empty() && (folder.back() == '\\' || folder.back() == '/'))
        folder.pop_back();
    std::replace(folder.begin(), folder.end(), '\\', '/');
    if (!TrimBlanks(second).empty() && !folder.empty() && FolderExists(folder) &&
        !FileExists(folder)) {
        AsteroidSource = asNamedFolder;
        FolderPaths[fpAsteroids] = AsFolder(second);
        return 2;
    }
    if (second == kOwnFilesWord)
        return 2;
    if (second == kSwissEphWord) {
        AsteroidSource = asSwissEphemeris;
        FolderPaths[fpAsteroids] = FolderPaths[fpSwissEph];
        return 2;
    }
    return 1;
}

void LoadAsteroidSelection(const std::string& fileName, std::string& title, int& count, int& status)
{
    AsteroidSelection& loaded = LoadedAsteroidSelection;
    if (count >= 1 && count == loaded.count && CompareTextNoCase(fileName, loaded.fileName) == 0) {
        title = loaded.title;
        return;
    }
    status = -1;
    std::vector<std::string> lines;
    if (!ReadLines(fileName, lines))
        return;
    AsteroidSelection selection;
    size_t line = ReadAsteroidFileHeader(lines, selection.title);
    selection.identifiers.assign(1, std::string());
    selection.names.assign(1, std::string());
    for (; line < lines.size(); ++line) {
        const std::string& text = lines[line];
        const size_t blank = text.find(' ');
        if (blank == std::string::npos) {
            ShowMessage("Invalid procedure call or argument", msg::Exclamation,
                        "Asteroid File Error");
            return;
        }
        selection.identifiers.push_back(text.substr(0, blank));
        selection.names.push_back(TrimTrailing(text.substr(blank + 1), " \t"));
    }
    selection.count = static_cast<int>(selection.identifiers.size()) - 1;
    selection.fileName = fileName;
    loaded = selection;
    title = loaded.title;
    count = loaded.count;
    status = 0;
}

bool NewAsteroidSelectionFile(const std::string& path)
{
    return WriteFileAtomically(path, std::string(kNewAsteroidSelectionTitle) + "\r\n");
}

void LoadAsteroidNames()
{
    SwissEphAsteroidNames.assign(12601, std::string());
    const std::string path = ResolveCaseInsensitive(FolderPaths[fpSwissEph] + "seasnam.txt");
    if (!DataFileExists(path))
        return;
    std::vector<std::string> lines;
    if (!ReadLines(path, lines))
        return;
    for (const std::string& line : lines) {
        if (line.empty() || line[0] == '#' || line.size() < 7)
            continue;
        const double value = ValOr(line.substr(0, 6), 0);
        if (!(value >= 1) || value > 10000000)
            continue;
        const size_t n = static_cast<size_t>(value);
        if (n >= SwissEphAsteroidNames.size())
            SwissEphAsteroidNames.resize(n + 100);
        SwissEphAsteroidNames[n] = TrimBlanks(line.substr(6));
    }
}

void FreeAsteroidNames()
{
    SwissEphAsteroidNames.clear();
}

bool LibraryAsteroidFileExists(int number)
{
    const std::string folder = FolderPaths[fpSwissEph];
    if (folder.empty() || number < 1)
        return false;
    char name[32];
    const std::string sub = "ast" + std::to_string(number / 1000) + "/";
    for (const char* form : {"se%05d.se1", "se%05ds.se1"}) {
        std::snprintf(name, sizeof name, form, number);
        for (const std::string& at : {folder + name, folder + sub + name})
            if (FileExists(at))
                return true;
    }
    return false;
}

bool BuildAllAsteroidsFile(const std::string& path, const AsteroidNameOfFile& nameOf,
                           const AsteroidPointName& pointName)
{
    const std::string folder = FolderPaths[fpAsteroids];
    const std::string temporary = FolderPaths[fpTemporary];
    const std::string elementList = temporary + "astelm.tmp";
    const std::string swissList = temporary + "astse1.tmp";
    std::vector<std::string> paths, swissPaths;
    if (!folder.empty()) {
        RunFileFinder(folder, "*.elm", elementList);
        RunFileFinder(folder, "s*.se1", swissList);
        ReadLines(elementList, paths);
        ReadLines(swissList, swissPaths);
    }
    std::string ignored;
    RemoveFile(elementList, ignored);
    RemoveFile(swissList, ignored);
    for (const std::string& p : swissPaths)
        if (IsSwissEphAsteroidFile(BaseName(p)))
            paths.push_back(p);
    // The chart-point asteroids: Ceres, Pallas, Juno, Vesta and Chiron come
    // with the library's main asteroid files; Astraea and Hygeia only with
    // files of their own, so they are offered only when those are there.
    for (const char* own :
         {"N0000119.ELM", "N0000219.ELM", "N0000319.ELM", "N0000419.ELM", "N0206019.ELM"})
        paths.push_back(own);
    if (LibraryAsteroidFileExists(5))
        paths.push_back("N0000519.ELM");
    if (LibraryAsteroidFileExists(10))
        paths.push_back("N0001019.ELM");

    struct Entry {
        std::string identifier, name;
        size_t order;
    };
    std::vector<Entry> entries;
    for (const std::string& p : paths) {
        const std::string identifier = IdentifierOfFile(BaseName(p));
        if (identifier.empty())
            continue;
        const double value = identifier[0] == 'U' ? 0 : ValOr(identifier, 0);
        const int number = value >= 0 && value <= 1e9 ? static_cast<int>(value) : 0;
        const int point = AsteroidPointNumber(number);
        const std::string name = point > 0 ? pointName(point) : nameOf(p, number);
        entries.push_back({identifier, name, entries.size()});
    }
    std::vector<Entry> sorted = entries;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Entry& a, const Entry& b) { return a.identifier < b.identifier; });
    std::vector<bool> keep(entries.size(), false);
    for (size_t k = 0; k < sorted.size(); ++k)
        if (k == 0 || sorted[k].identifier != sorted[k - 1].identifier)
            keep[sorted[k].order] = true;

    std::string text = std::string(kAllAsteroidsTitle) + "\r\n";
    if (AsteroidSource == asNamedFolder)
        text += folder + "\r\n";
    else if (AsteroidSource == asSwissEphemeris)
        text += std::string(kSwissEphWord) + "\r\n";
    else
        text += std::string(kOwnFilesWord) + "\r\n";
    for (const Entry& e : entries)
        if (keep[e.order])
            text += e.identifier + " " + e.name + "\r\n";
    return WriteFileAtomically(path, Utf8ToCp1252(text));
}

void ResetAsteroidSelections()
{
    LoadedAsteroidSelection = AsteroidSelection{};
    SwissEphAsteroidNames.clear();
    AsteroidSource = asOwnElementFiles;
}

ZN_PROGRAM_STATE_RESET(kResetData + 9, AsteroidSelections, ResetAsteroidSelections);

} // namespace zn
