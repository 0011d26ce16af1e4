// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/settings/page_settings.h"
#include "pages/drawing/draw_context.h"

namespace zn {

class PageClass;
class PageFormat;
class PageObject;

// What a table filler gets: the object's charts (slots 1..114, 0 when the
// page has none), the page's chart count, the page and the object (a copy
// the filler may change), the page file, and the variant argument some
// routines take (the object type, or 0 / -1).
struct TableFillRequest {
    int FirstSlot = 0;
    int SecondSlot = 0;
    int Charts = 0;
    const PageClass* Page = nullptr;
    PageObject* Object = nullptr;
    std::string PageFile;
    DrawContext* Dc = nullptr; // its traits tell what the device does differently
    int Variant = 0;
    // The settings the page is drawn with, taken once by the command that
    // draws it; never null while a page is drawn.
    const PageSettings* Settings = nullptr;
};
using TableFiller = std::function<void(const TableFillRequest&)>;

// What a diagram painter gets: it draws straight into the frame box.
struct DiagramRequest {
    DrawContext* Dc = nullptr; // its traits tell what the device does differently
    int FirstSlot = 0;
    const PageObject* Object = nullptr;
    const PageFormat* Format = nullptr;
    DeviceBox Box;
    int ObjectType = 0;
    // The settings the page is drawn with, as for the table fillers.
    const PageSettings* Settings = nullptr;
};
using DiagramPainter = std::function<void(const DiagramRequest&)>;

// The routine that fills the page tables of an object type ("" when the
// type has no table) and the variant it is called with.
struct TableRoute {
    std::string Routine;
    int Variant = 0;
};
TableRoute TableFillerFor(int objectType);
// The diagram painter that draws an object type instead of tables ("" when
// the type draws its tables).
std::string DiagramPainterFor(int objectType);

// The table routines and diagram painters are installed by the parts that
// own them, under their routine names. A routine that is not installed
// fills or draws nothing, and says so in the debug log.
void InstallTableFiller(const std::string& routine, TableFiller filler);
void InstallDiagramPainter(const std::string& routine, DiagramPainter painter);
void RemoveTableFillersAndPainters();
// The routine that draws an object type's contents (its table filler or
// its diagram painter), and whether it is installed; "" and false for a type
// that draws through neither.
std::string TableObjectRoutine(int objectType);
bool TableObjectRoutineInstalled(int objectType);
// Runs the object type's filler; false when none ran.
bool FillTable(int objectType, const TableFillRequest& request);
// Runs the object type's diagram painter; false when the type has none or
// it is not installed.
bool PaintDiagram(const DiagramRequest& request);

} // namespace zn
