// SPDX-License-Identifier: AGPL-3.0-or-later
// Contact files a user imports (vCard and comma-separated): the first byte
// of the input chooses the file name's extension, the rest is the file. No
// cell or heading holds a control character but a line break.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/clients/contact_file.h"
#include "fuzz_support.h"

using namespace zn;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const std::string name = data[0] & 1 ? "contacts.vcf" : "contacts.csv";
    const std::string path = fuzz::WriteScratchFile(name, fuzz::Bytes(data + 1, size - 1));
    ContactTable table;
    std::string error;
    if (!ReadContactFile(path, table, error))
        return 0;
    const auto clean = [](const std::string& text) {
        for (const char c : text)
            if ((static_cast<unsigned char>(c) < 32 && c != '\r' && c != '\n') || c == 127)
                std::abort();
    };
    for (int c = 1; c <= table.NumColumns(); ++c) {
        clean(table.ColumnHeader(c));
        for (int r = 1; r <= table.NumRows(); ++r)
            clean(table.CellString(c, r));
    }
    return 0;
}
