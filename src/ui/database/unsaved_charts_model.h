// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace zn {

// The unsaved charts dialog ("Unsaved Charts") without its widgets: the
// charts of the main chart list that were neither saved nor retained, and
// the chart file they are saved into (the current chart file at first).
struct UnsavedChartRow {
    std::string Type;
    int ChartId = 0;
    std::string Name, Date, Time;
};

class UnsavedChartsModel {
  public:
    // Lists the charts needing a save, in the order of the main chart list;
    // a chart in no slot is read from its retained file into a temporary slot.
    void Load();
    // " Save Location ", with " - n Chart(s) Selected " when n > 0.
    static std::string FrameCaption(int selected);
    // "&Discard All", or "E&xit" once nothing is left to save.
    std::string DiscardCaption() const;

    // Saves the charts of the selected rows (0-based) into the target file;
    // rows whose chart was saved go. A missing target runs ChooseFile
    // instead. A chart that could not be written keeps its row and says so.
    void Save(const std::vector<int>& selected);
    // File...: another target file through the file manager; a missing
    // "My Family" target is created as "My Family.ZNcht" and becomes the
    // target, and the selected charts are saved into it.
    void ChooseFile(const std::vector<int>& selected);

    std::string TargetPath() const { return Folder + Name; }

    std::vector<UnsavedChartRow> Rows;
    std::string Name;      // file name with extension
    std::string Extension; // with its dot
    std::string Folder;    // ends in '/'

  private:
    bool SaveOne(int chartId);
};

} // namespace zn
