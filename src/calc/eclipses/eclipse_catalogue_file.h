// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

#include "calc/eclipses/eclipse_records.h"

namespace zn {

// The catalogue of the two files SEclipse.bin and LEclipse.bin, the one the
// program uses unless another is installed. Each file is read whole on first
// use (and again when the folder changes) and looked up by binary search on
// the records' times. A file that is missing, or whose length is not the
// (N + 1) slots its header promises, answers no lookup; the other file still
// does. Outside a file's span a lookup fails: before the first day nothing
// says which eclipse comes next, after the last day which came before.
class EclipseCatalogueFiles : public EclipseCatalogue {
  public:
    // The files of the program folder (FolderPaths[fpProgram], else
    // ProgramFolder()), as it stands at each call.
    EclipseCatalogueFiles() = default;
    // The files of one folder (ends in '/').
    explicit EclipseCatalogueFiles(std::string folder);

    SolarEclipseFound FindSolar(double jd, int direction) override;
    LunarEclipseFound FindLunar(double jd, int direction) override;
    bool ReadSolar(long number, SolarEclipseRecord& record) override;
    bool ReadLunar(long number, LunarEclipseRecord& record) override;
    // The header's days: from 0h UT of its first day to 0h UT of its last.
    bool Span(int kind, double& first, double& last) override;

  private:
    template <class Record> struct File {
        std::string path;
        bool loaded = false, readable = false;
        std::vector<Record> records;
        std::vector<double> times;  // maximum of each record, ascending
        double first = 0, last = 0; // the span of the header, Julian days UT
    };
    std::string Folder() const;
    File<SolarEclipseRecord>& Solar();
    File<LunarEclipseRecord>& Lunar();

    std::string folder_;
    File<SolarEclipseRecord> solar_;
    File<LunarEclipseRecord> lunar_;
};

// The index (0-based) of the answer among ascending times: the first time at
// or after jd, or the last at or before it; -1 when there is none.
long EclipseIndexOf(const std::vector<double>& times, double jd, int direction);

} // namespace zn
