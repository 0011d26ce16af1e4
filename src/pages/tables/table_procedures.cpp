#include "pages/tables/table_procedures.h"

#include "pages/model/page_class.h"
#include "pages/model/page_object.h"
#include "pages/tables/astrodynes_tables.h"
#include "pages/tables/chart_data_tables.h"
#include "pages/tables/table_fillers.h"

namespace zn {

void RegisterPageTableProcedures()
{
    InstallTableFiller("DrawChartDataTable", [](const TableFillRequest& r) {
        if (r.Page && r.Object)
            DrawChartDataTable(r.FirstSlot, *r.Page, *r.Object);
    });
    InstallTableFiller("DrawSignLegendTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawSignLegendTable(r.FirstSlot, *r.Object);
    });
    InstallTableFiller("DrawConsiderationsTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawConsiderationsTable(r.FirstSlot, r.Charts, *r.Object);
    });
    InstallTableFiller("DrawAstrodynesTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawAstrodynesTable(r.FirstSlot, r.Charts, *r.Object);
    });
    InstallTableFiller("DrawTemperamentsTable", [](const TableFillRequest& r) {
        if (r.Object)
            DrawTemperamentsTable(r.FirstSlot, r.Charts, *r.Object);
    });
    InstallDiagramPainter("DrawChartCommentObject", [](const DiagramRequest& r) {
        if (r.Dc && r.Object)
            DrawChartCommentObject(r.FirstSlot, *r.Dc, r.Kind, *r.Object, r.Box);
    });
}

} // namespace zn
