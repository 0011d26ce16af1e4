#include "ui/entry/file_selection_model.h"

#include <algorithm>
#include <dirent.h>
#include <sys/stat.h>

namespace zn {

std::vector<std::string> SelectedChartFiles;
bool FileSelectCancelled = false;

bool IsChartFileName(const std::string& name)
{
    const size_t dot = name.find('.');
    if (dot == std::string::npos || name.size() < dot + 4)
        return false;
    std::string tail = name.substr(name.size() - 3);
    for (char& c : tail)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return tail == "cht";
}

void FileSelectionModel::Form_Load(const std::string& chartsFolder)
{
    FileSelectCancelled = false;
    answered_ = false;
    Items.clear();
    if (DIR* dir = ::opendir(chartsFolder.c_str())) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string name = entry->d_name;
            struct stat st {};
            if (IsChartFileName(name) && ::stat((chartsFolder + name).c_str(), &st) == 0 &&
                S_ISREG(st.st_mode))
                Items.push_back({name, false});
        }
        ::closedir(dir);
    }
    std::sort(
        Items.begin(), Items.end(),
        [](const FileSelectionItem& a, const FileSelectionItem& b) { return a.Name < b.Name; });
    Current = Items.empty() ? -1 : 0;
}

void FileSelectionModel::btnOK_Click()
{
    SelectedChartFiles.clear();
    for (const FileSelectionItem& item : Items)
        if (item.Ticked)
            SelectedChartFiles.push_back(item.Name);
    FileSelectCancelled = false;
    answered_ = true;
}

void FileSelectionModel::btnCancel_Click()
{
    FileSelectCancelled = true;
    answered_ = true;
}

void FileSelectionModel::Form_Unload()
{
    // A close that neither OK nor Cancel answered must not let the caller
    // go on as if the user had chosen.
    if (!answered_)
        FileSelectCancelled = true;
}

} // namespace zn
