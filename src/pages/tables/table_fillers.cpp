// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/tables/table_fillers.h"

#include <QDebug>

#include <map>

namespace zn {

namespace {

// Links page object type numbers to the routines that draw them in two steps: a fixed mapping from
// type to routine name, and a registry from name to installed function. Tables and diagrams have a
// mapping and a registry each. A routine must be installed under exactly the name its mapping
// gives, or the lookup misses it and drawing logs a message. The queries about an object try the
// diagrams first and then the tables.
std::map<std::string, TableFiller>& Fillers()
{
    static std::map<std::string, TableFiller> fillers;
    return fillers;
}

// Built on the first call, so a routine installed during static initialisation finds the map ready
// whatever the order of the source files.
std::map<std::string, DiagramPainter>& Painters()
{
    static std::map<std::string, DiagramPainter> painters;
    return painters;
}

// Both ends belong to the range.
bool Within(int t, int from, int to)
{
    return t >= from && t <= to;
}

} // namespace

TableRoute TableFillerFor(int t)
{
    // Type 0 is a real type with a route of its own, so it can't be used to mean no object.
    if (t == 0 || Within(t, 41, 45) || t == 65)
        return {"DrawPageFooter", 0};
    if (t == 9)
        return {"DrawPlanetarySectTable", 0};
    if (t == 10 || Within(t, 60, 64))
        return {"DrawPointsList", 0};
    if (Within(t, 11, 13))
        return {"DrawChartDataTable", 0};
    if (t == 14 || t == 15)
        return {"DrawHouseCuspsTable", 0};
    if (t == 16)
        return {"DrawEssentialDignitiesTable", 0};
    if (t == 17)
        return {"DrawSignLegendTable", 0};
    if (t == 19 || t == 32)
        return {"DrawAspectsTable", 0};
    if (Within(t, 21, 26))
        return {"DrawElementsModesTable", 0};
    if (t == 27)
        return {"DrawAspectsFlexibleTable", 0};
    if (t == 29)
        return {"DrawMidpointTreesTable", 0};
    if (t == 30)
        return {"DrawDignityScoresTable", 0};
    if (t == 31)
        return {"DrawPlanetaryPeriodsTable", 0};
    if (t == 33)
        return {"DrawMutualReceptionsTable", 0};
    if (Within(t, 34, 36) || t == 59)
        return {"DrawExtraBodyAspectsTable", 0};
    if (t == 37)
        return {"DrawConsiderationsTable", 0};
    if (t == 39 || t == 40 || t == 53 || t == 58)
        return {"DrawTimeLordPeriodsTable", 0};
    if (t == 47)
        return {"DrawNearestEclipsesTable", 0};
    if (t == 48)
        return {"DrawNearestLunarPhasesTable", 0};
    // Shares its routine with type 31; the variant of -1 is what tells the filler which of the two
    // is wanted.
    if (t == 54)
        return {"DrawPlanetaryPeriodsTable", -1};
    if (t == 56 || t == 71 || t == 72)
        return {"DrawLunarMansionsTable", 0};
    if (t == 57)
        return {"DrawExtraRingPointsTable", 0};
    if (t == 66)
        return {"DrawHylegTable", 0};
    if (t == 70)
        return {"DrawPlanetHoursTable", 0};
    if (t == 73)
        return {"DrawChineseYearTable", 0};
    if (Within(t, 74, 81))
        return {"DrawAstrodynesTable", 0};
    if (t == 82)
        return {"DrawTemperamentsTable", 0};
    if (t == 83)
        return {"DrawUserPointsTable", 0};
    if (t == 85)
        return {"DrawReleasingTable", 0};
    // An empty routine name marks a type that draws no table, and callers test for it.
    return {};
}

// Gives an empty name for a type that is no diagram. No type appears both here and in
// TableFillerFor, so a type added to one must stay out of the other, where the diagram would hide
// the table.
std::string DiagramPainterFor(int t)
{
    if (t == 18)
        return "DrawImageFile";
    if (t == 20)
        return "DrawQuadrantsObject";
    if (t == 28)
        return "DrawModulusStripObject";
    if (Within(t, 49, 52))
        return "DrawSquareChartObject";
    if (t == 55)
        return "DrawChartCommentObject";
    if (t == 68 || t == 69)
        return "DrawDeclinationLatitudeStrip";
    return {};
}

void InstallTableFiller(const std::string& routine, TableFiller filler)
{
    // Installing under a name already in use replaces the earlier filler.
    Fillers()[routine] = std::move(filler);
}

void InstallDiagramPainter(const std::string& routine, DiagramPainter painter)
{
    Painters()[routine] = std::move(painter);
}

// Empties the registries alone. The mappings are fixed, so TableObjectRoutine still gives names
// afterwards while TableObjectRoutineInstalled answers false.
void RemoveTableFillersAndPainters()
{
    Fillers().clear();
    Painters().clear();
}

std::string TableObjectRoutine(int objectType)
{
    const std::string diagram = DiagramPainterFor(objectType);
    return diagram.empty() ? TableFillerFor(objectType).Routine : diagram;
}

bool TableObjectRoutineInstalled(int objectType)
{
    const std::string diagram = DiagramPainterFor(objectType);
    if (!diagram.empty()) {
        const auto it = Painters().find(diagram);
        // An entry may hold an empty function, which counts as not installed; calling one would
        // throw.
        return it != Painters().end() && it->second;
    }
    const TableRoute route = TableFillerFor(objectType);
    const auto it = Fillers().find(route.Routine);
    return !route.Routine.empty() && it != Fillers().end() && it->second;
}

bool FillTable(int objectType, const TableFillRequest& request)
{
    const TableRoute route = TableFillerFor(objectType);
    if (route.Routine.empty())
        return false;
    const auto it = Fillers().find(route.Routine);
    if (it == Fillers().end() || !it->second) {
        qDebug().noquote() << "page tables:" << QString::fromStdString(route.Routine)
                           << "is not built; object type" << objectType << "draws no table";
        return false;
    }
    // The request is const, so the variant goes into a copy. It comes from the route and replaces
    // whatever the caller had set.
    TableFillRequest r = request;
    r.Variant = route.Variant;
    it->second(r);
    return true;
}

bool PaintDiagram(const DiagramRequest& request)
{
    const std::string routine = DiagramPainterFor(request.ObjectType);
    if (routine.empty())
        return false;
    const auto it = Painters().find(routine);
    if (it == Painters().end() || !it->second) {
        qDebug().noquote() << "page tables:" << QString::fromStdString(routine)
                           << "is not built; object type" << request.ObjectType << "draws nothing";
        // True here means that the type is a diagram, even though nothing was painted. FillTable
        // differs: it returns false when its routine is not installed.
        return true;
    }
    it->second(request);
    return true;
}

} // namespace zn
