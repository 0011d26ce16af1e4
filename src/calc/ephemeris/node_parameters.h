// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

#include "calc/ephemeris/planet_nodes.h"

namespace zn {

// The planetary node parameters file ("planparm.fil" in the system data
// folder): records of 104 bytes, record n for chart point n, thirteen
// little-endian doubles in the order of PlanetNodeSeries. No header.
constexpr int kNodeParameterRecordBytes = 104;
inline constexpr const char* kNodeParameterFileName = "planparm.fil";

// The file opened once for a list of points and closed with the object.
class NodeParameterFile {
  public:
    NodeParameterFile() = default;
    ~NodeParameterFile();
    NodeParameterFile(const NodeParameterFile&) = delete;
    NodeParameterFile& operator=(const NodeParameterFile&) = delete;

    // Opens the file for random reading; a failure is reported by the file
    // services and leaves the file closed.
    bool Open(const std::string& path);
    bool IsOpen() const { return file_ != 0; }
    void Close();
    // The record of a point; a record past the end, or a read that fails,
    // gives all zeros (a = 0: no parameters).
    PlanetNodeSeries Read(int point) const;

  private:
    std::int16_t file_ = 0;
};

// The record form of a series (104 bytes) and back; missing bytes read as 0.
std::string EncodeNodeParameters(const PlanetNodeSeries& series);
PlanetNodeSeries DecodeNodeParameters(const std::string& bytes);

} // namespace zn
