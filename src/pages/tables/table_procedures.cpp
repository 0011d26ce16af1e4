// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/table_procedures.h"

#include "pages/model/page_class.h"
#include "pages/model/page_object.h"
#include "pages/tables/aspect_tables.h"
#include "pages/tables/astrodynes_tables.h"
#include "pages/tables/balance_tables.h"
#include "pages/tables/chart_data_tables.h"
#include "pages/tables/dignity_tables.h"
#include "pages/tables/extra_body_aspects.h"
#include "pages/tables/extra_point_tables.h"
#include "pages/tables/lunation_tables.h"
#include "pages/tables/midpoint_tree_tables.h"
#include "pages/tables/object_points.h"
#include "pages/tables/points_list.h"
#include "pages/tables/quadrants_object.h"
#include "pages/tables/releasing_table.h"
#include "pages/tables/strip_diagrams.h"
#include "pages/tables/table_fillers.h"
#include "pages/tables/time_lord_tables.h"

namespace zn {

// Ties routine names to the functions that fill page tables or paint diagrams. Each lambda tests
// the pointers it is about to dereference, passes on the parts of the request its function takes,
// and does nothing when a test fails. RenderTableObject reaches them through FillTable and
// PaintDiagram, which go by the routine name of the object type, so a name changed here must
// change in that routing too. Registration draws nothing itself, but it has to run before the
// first page is drawn, or the objects find no routine.
void RegisterPageTableProcedures()
{
    InstallTableFiller("DrawChartDataTable", [](const TableFillRequest& r) {
        // The only filler here that reads the page itself, hence the extra test.
        if (r.Page && r.Object && r.Settings)
            DrawChartDataTable(r.FirstSlot, *r.Page, *r.Object, *r.Settings);
    });
    InstallTableFiller("DrawSignLegendTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawSignLegendTable(r.FirstSlot, *r.Object);
    });
    InstallTableFiller("DrawConsiderationsTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawConsiderationsTable(r.FirstSlot, r.Charts, *r.Object, *r.Settings);
    });
    InstallTableFiller("DrawAstrodynesTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawAstrodynesTable(r.FirstSlot, r.Charts, *r.Object);
    });
    InstallTableFiller("DrawTemperamentsTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawTemperamentsTable(r.FirstSlot, r.Charts, *r.Object);
    });
    InstallTableFiller("DrawDignityScoresTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings) {
            // The function takes a row counter, but its value is dropped here: RenderTableObject
            // reads the row count from the page tables when it fits the object.
            std::int16_t rows = 0;
            DrawDignityScoresTable(r.FirstSlot, r.Charts, *r.Object, r.Settings->calc, rows, false);
        }
    });
    InstallTableFiller("DrawEssentialDignitiesTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawEssentialDignitiesTable(r.FirstSlot, r.Charts, *r.Object, r.Settings->calc);
    });
    InstallTableFiller("DrawMutualReceptionsTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawMutualReceptionsTable(r.FirstSlot, r.Charts, *r.Object, r.Settings->calc);
    });
    InstallTableFiller("DrawHouseCuspsTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawHouseCuspsTable(r.FirstSlot, *r.Object, r.Settings->calc);
    });
    InstallTableFiller("DrawHylegTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawHylegTable(r.FirstSlot, r.Charts, *r.Object, r.Settings->reports);
    });
    InstallTableFiller("DrawTimeLordPeriodsTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawTimeLordPeriodsTable(r.FirstSlot, r.Charts, *r.Object, r.Settings->calc);
    });
    InstallTableFiller("DrawPlanetarySectTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawPlanetarySectTable(r.FirstSlot, r.Charts, *r.Object);
    });
    InstallTableFiller("DrawPlanetaryPeriodsTable", [](const TableFillRequest& r) {
        // The only routine here that uses the variant. Any non-zero number, -1 included, turns the
        // flag on.
        if (r.Object)
            DrawPlanetaryPeriodsTable(r.FirstSlot, *r.Object, r.Variant != 0);
    });
    InstallTableFiller("DrawPlanetHoursTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawPlanetHoursTable(r.FirstSlot, r.Charts, *r.Object);
    });
    InstallTableFiller("DrawChineseYearTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawChineseYearTable(r.FirstSlot, r.Charts, *r.Object, r.Settings->calc);
    });
    InstallTableFiller("DrawPointsList", [](const TableFillRequest& r) {
        // FirstSlot is 0 when the object has no valid chart, and the table then stays empty.
        // Fillers without this test are called with the 0 and have to cope with it themselves.
        if (r.Object && r.Settings && r.FirstSlot >= 1)
            FillPointsListObject(r.FirstSlot, *r.Object, r.Settings->reports);
    });
    InstallTableFiller("DrawAspectsTable", [](const TableFillRequest& r) {
        // SecondSlot is passed on untested: it repeats FirstSlot on a page with one chart and can
        // be 0 when the second placement has no chart.
        if (r.Object && r.Settings && r.FirstSlot >= 1)
            FillAspectsTableObject(r.FirstSlot, r.SecondSlot, r.Charts, *r.Object,
                                   r.Settings->reports, AspectFilterOf(*r.Settings));
    });
    InstallTableFiller("DrawAspectsFlexibleTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings && r.FirstSlot >= 1)
            FillAspectsFlexibleObject(r.FirstSlot, r.SecondSlot, *r.Object, r.Settings->reports);
    });
    InstallTableFiller("DrawNearestEclipsesTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawNearestEclipsesTable(r.FirstSlot, r.Charts, *r.Object, *r.Settings);
    });
    InstallTableFiller("DrawNearestLunarPhasesTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawNearestLunarPhasesTable(r.FirstSlot, r.Charts, *r.Object, *r.Settings);
    });
    InstallTableFiller("DrawLunarMansionsTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawLunarMansionsTable(r.FirstSlot, r.Charts, *r.Object, *r.Settings);
    });
    InstallTableFiller("DrawExtraRingPointsTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawExtraRingPointsTable(r.FirstSlot, r.Charts, *r.Object, *r.Settings);
    });
    InstallTableFiller("DrawUserPointsTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings)
            DrawUserPointsTable(r.FirstSlot, r.Charts, *r.Object, *r.Settings);
    });
    InstallDiagramPainter("DrawQuadrantsObject", [](const DiagramRequest& r) {
        // Painters draw into the finished frame box at once, so they need a drawing context,
        // whereas the fillers here are not given one. Slot 0 is passed on too.
        if (r.Dc && r.Object && r.Settings)
            DrawQuadrantsObjectFor(*r.Dc, r.FirstSlot, *r.Object, r.Box, r.Settings->reports);
    });
    InstallTableFiller("DrawReleasingTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawZodiacalReleasingTable(r.FirstSlot, r.Charts, *r.Object);
    });
    InstallTableFiller("DrawElementsModesTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings && r.FirstSlot >= 1) {
            // The selection works by its lifetime, so it needs a name: an unnamed temporary would
            // end before the table is drawn. Both places take the first slot, whatever second
            // chart the renderer chose. It nests inside the renderer's own selection and ends
            // before it.
            const ObjectPointSelection points(r.FirstSlot, r.FirstSlot, r.Settings->reports);
            DrawElementsModesTable(r.FirstSlot, r.Charts, *r.Object);
        }
    });
    InstallTableFiller("DrawMidpointTreesTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings && r.FirstSlot >= 1) {
            const ObjectPointSelection points(r.FirstSlot, r.FirstSlot, r.Settings->reports);
            DrawMidpointTreesTable(r.FirstSlot, r.Charts, *r.Object, r.Settings->reports);
        }
    });
    InstallTableFiller("DrawExtraBodyAspectsTable", [](const TableFillRequest& r) {
        if (r.Object && r.Settings && r.FirstSlot >= 1) {
            const ObjectPointSelection points(r.FirstSlot, r.FirstSlot, r.Settings->reports);
            // As with the dignity scores, the counter is only there to satisfy the call and is
            // dropped afterwards.
            std::int16_t rows = 0;
            DrawExtraBodyAspectsTable(r.FirstSlot, r.Charts, *r.Object, *r.Settings, rows, false);
        }
    });
    InstallDiagramPainter("DrawDeclinationLatitudeStrip", [](const DiagramRequest& r) {
        if (r.Dc && r.Object && r.Settings && r.FirstSlot >= 1) {
            // The renderer's selection ends once the filler has run, before PaintDiagram is
            // called. A painter that depends on the point selection therefore sets up its own, or
            // it would work with whatever an earlier object left behind.
            const ObjectPointSelection points(r.FirstSlot, r.FirstSlot, r.Settings->reports);
            DrawDeclinationLatitudeStrip(*r.Dc, r.FirstSlot, *r.Object, r.Box, r.ObjectType);
        }
    });
    InstallDiagramPainter("DrawModulusStripObject", [](const DiagramRequest& r) {
        if (r.Dc && r.Object && r.Settings && r.FirstSlot >= 1) {
            // Needed for the same reason as in the strip above; it must stay declared ahead of the
            // drawing call.
            const ObjectPointSelection points(r.FirstSlot, r.FirstSlot, r.Settings->reports);
            DrawModulusStripObject(*r.Dc, r.FirstSlot, *r.Object, r.Box);
        }
    });
    InstallDiagramPainter("DrawChartCommentObject", [](const DiagramRequest& r) {
        // Needs neither settings nor a valid slot, so it also runs with slot 0. The slot comes
        // before the context in this call, the reverse of the other painters. The box it gets was
        // fitted from the object's line count, not from table rows.
        if (r.Dc && r.Object)
            DrawChartCommentObject(r.FirstSlot, *r.Dc, *r.Object, r.Box);
    });
}

} // namespace zn
