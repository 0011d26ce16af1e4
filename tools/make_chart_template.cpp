// SPDX-License-Identifier: AGPL-3.0-or-later
// Writes the empty chart file that the user files template ships, so that
// the chart database of a fresh installation lists an empty file.
// Usage: zn_make_chart_template <path> <title>

#include <cstdio>

#include "data/chartfiles/chart_file_access.h"

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: zn_make_chart_template <path> <title>\n");
        return 2;
    }
    int status = -1;
    zn::CreateChartFile(argv[1], zn::ChartFileV67, argv[2], status);
    if (status != 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
