// SPDX-License-Identifier: AGPL-3.0-or-later
#include "calc/ephemeris/node_parameters.h"

#include "core/basic/file_open.h"
#include "platform/record_io.h"

namespace zn {

// Reads a point's node series by record number from a random-access file, and converts between the
// series and its bytes. The handle file_ is 0 while nothing is open; Open closes an earlier file
// before replacing the handle, and the destructor closes the last one.
NodeParameterFile::~NodeParameterFile()
{
    Close();
}

bool NodeParameterFile::Open(const std::string& path)
{
    Close();
    file_ = OpenDataFile(path, dfRandom, kNodeParameterRecordBytes);
    return file_ != 0;
}

void NodeParameterFile::Close()
{
    CloseDataFile(file_);
}

PlanetNodeSeries NodeParameterFile::Read(int point) const
{
    DataFile* data = DataFileOf(file_);
    std::string bytes;
    // Records count from 1, so point 0 or below has none.
    if (data == nullptr || point < 1 || !data->GetRecord(point, bytes))
        return PlanetNodeSeries{};
    return DecodeNodeParameters(bytes);
}

std::string EncodeNodeParameters(const PlanetNodeSeries& series)
{
    RecordWriter writer;
    for (double value : series)
        writer.Double(value);
    return writer.Bytes();
}

PlanetNodeSeries DecodeNodeParameters(const std::string& bytes)
{
    std::string padded = bytes;
    // Thirteen doubles need 104 bytes; padding a short record keeps the reader from running out.
    padded.resize(kNodeParameterRecordBytes, '\0');
    RecordReader reader(padded);
    PlanetNodeSeries series{};
    for (double& value : series)
        value = reader.Double();
    return series;
}

} // namespace zn
