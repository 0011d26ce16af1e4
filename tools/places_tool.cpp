// SPDX-License-Identifier: AGPL-3.0-or-later
// Generator steps of the place data shipped in the user files template,
// run by tools/gen_places.py.
//
//   zn_places_tool zones OUTPUT_FOLDER LAST_YEAR ZONE_NAMES_FILE
//     converts zones of the IANA time zone database (the system's tzdata)
//     into tztable.ndx, tztable.bin and tztable.lst; table n is the zone named
//     on line n of ZONE_NAMES_FILE ("Europe/London").
//   zn_places_tool index PLACES_FOLDER
//     writes the country index Country.INI of the place files of the folder,
//     as the program builds it.
//
// The output depends only on the arguments and the tzdata version.

#include "data/places/country_index.h"
#include "data/places/zone_table_builder.h"
#include "platform/message_service.h"

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <memory>

namespace {

std::string Folder(std::string folder)
{
    if (folder.empty() || folder.back() != '/')
        folder += '/';
    return folder;
}

int Zones(const std::string& folder, int lastYear, const char* namesFile)
{
    std::ifstream list(namesFile);
    if (!list) {
        std::cerr << "cannot read " << namesFile << "\n";
        return 1;
    }
    std::vector<std::string> names;
    for (std::string line; std::getline(list, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
            line.pop_back();
        if (!line.empty())
            names.push_back(line);
    }
    std::vector<zn::ZoneTable> tables;
    std::vector<zn::ZoneListEntry> zones;
    std::string error;
    if (!zn::BuildZoneTablesFromTzdb(names, lastYear, tables, zones, error) ||
        !zn::WriteZoneTableFiles(folder, tables, zones, &error)) {
        std::cerr << error << "\n";
        return 1;
    }
    std::cout << tables.size() << " tables, " << zones.size() << " zones\n";
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    zn::InstallMessageSink(std::make_shared<zn::ConsoleMessageSink>());
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "zones" && argc == 5)
        return Zones(Folder(argv[2]), std::atoi(argv[3]), argv[4]);
    if (command == "index" && argc == 3)
        return zn::RebuildCountryIndex(true, Folder(argv[2])) ? 0 : 1;
    std::cerr << "usage: zn_places_tool zones OUTPUT_FOLDER LAST_YEAR ZONE_NAMES_FILE\n"
                 "       zn_places_tool index PLACES_FOLDER\n";
    return 2;
}
