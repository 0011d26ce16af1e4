// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/page_design_text.h"

#include <sstream>
#include <stdexcept>

#include "core/basic/vb.h"
#include "pages/model/page_object_classes.h"
#include "platform/text_lines.h"

namespace zn {

namespace {

// Carries only the reason. ParsePageDesignText catches it and puts the line number in front, so
// the helpers need not know where they are.
struct BadLine : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Takes the next blank-separated word and leaves the stream behind it, so successive calls read
// successive values. Both a missing word and an unreadable one raise BadLine.
double Number(std::istringstream& in)
{
    std::string word;
    if (!(in >> word))
        throw BadLine("a number is missing");
    double v = 0;
    if (!ParseNumber(word, v))
        throw BadLine("\"" + word + "\" is not a number");
    return v;
}

// Accepts whatever Number accepts and leaves the conversion to CInt. A VbError raised on the way
// is reported with its line like a BadLine.
int16_t Whole(std::istringstream& in)
{
    return CInt(Number(in));
}

// Skips the blanks before the text but keeps those inside and at its end. When nothing follows the
// key the result is empty, which is not an error.
std::string Rest(std::istringstream& in)
{
    std::string rest;
    std::getline(in >> std::ws, rest);
    return rest;
}

// Fills in the kind's defaults before any statement is read, so a design needs to state only what
// differs from them.
PageObjectPtr NewObject(int16_t classId)
{
    const PageObjectClass& kind = *PageObjectKindOf(classId);
    auto obj = std::make_shared<PageObject>();
    obj->ObjectClassID = classId;
    obj->NumCharts = kind.NumCharts;
    obj->TextLines = kind.DefaultTextLines;
    obj->HorzBlocks = kind.DefaultHorizontalBlocks;
    obj->YRatio = kind.DefaultYRatio;
    obj->FrameType = CInt(kind.DefaultFrameType);
    // Slot i starts on placement i: a kind with 2 charts gets 1 and 2. A "charts" statement can
    // change this later.
    for (int16_t i = 1; i <= kind.NumCharts && i <= kPageObjectCharts; ++i)
        obj->SetChartNum(i, i);
    return obj;
}

// Applies one statement to the open object. A repeated statement overwrites the earlier value, and
// words beyond the numbers a statement needs are not looked at.
void ObjectStatement(const std::string& key, std::istringstream& in, PageObject& obj)
{
    if (key == "origin") {
        // Two separate statements fix the reading order, x before y; as arguments of a single call
        // the order would not be certain.
        obj.SetOrigin(1, static_cast<float>(Number(in)));
        obj.SetOrigin(2, static_cast<float>(Number(in)));
    } else if (key == "length") {
        obj.SetLength(1, static_cast<float>(Number(in)));
        obj.SetLength(2, static_cast<float>(Number(in)));
    } else if (key == "charts") {
        int16_t n = 0;
        std::string word;
        // Each word gets a stream of its own so that Whole can check it. "charts 2 1" puts
        // placement 2 in slot 1 and placement 1 in slot 2, and sets NumCharts to 2; without any
        // words NumCharts becomes 0.
        while (in >> word) {
            std::istringstream one(word);
            if (++n > kPageObjectCharts)
                throw BadLine("more than five charts");
            obj.SetChartNum(n, Whole(one));
        }
        obj.NumCharts = n;
    } else if (key == "lines") {
        obj.TextLines = Whole(in);
    } else if (key == "blocks") {
        obj.HorzBlocks = Whole(in);
    } else if (key == "ratio") {
        obj.YRatio = static_cast<float>(Number(in));
    } else if (key == "frame") {
        obj.FrameType = Whole(in);
    } else if (key == "font") {
        obj.FontSize = static_cast<float>(Number(in));
    } else if (key == "orb") {
        obj.Orb = static_cast<float>(Number(in));
    } else if (key == "modulus") {
        obj.Modulus = static_cast<float>(Number(in));
    } else if (key == "justify") {
        obj.TextJustify = Whole(in);
    } else if (key == "bottomup") {
        obj.TextBottomUp = Whole(in);
    } else if (key == "columns") {
        int16_t i = 0;
        std::string word;
        // Columns are filled from the first on; those beyond the last code given keep their value.
        while (in >> word) {
            std::istringstream one(word);
            if (++i > kPageObjectColumns)
                throw BadLine("more than 64 columns");
            obj.SetPL_Columns(i, static_cast<uint8_t>(Whole(one)));
        }
    } else if (key == "caption") {
        obj.UserCaption = Rest(in);
    } else if (key == "wheel") {
        obj.WheelFile = Rest(in);
    } else if (key == "aspects") {
        obj.AspectsFile = Rest(in);
    } else if (key == "generic") {
        obj.GenericFile = Rest(in);
    } else if (key == "points") {
        // The slot is checked against the five an object can have, not against NumCharts, so
        // "points" may stand before "charts".
        const int16_t slot = Whole(in);
        if (slot < 1 || slot > kPageObjectCharts)
            throw BadLine("no chart slot " + std::to_string(slot));
        obj.SetPointsFile(slot, Rest(in));
    } else if (key == "title") {
        // Only the exact word "off" hides the title; other text, or none, turns it on.
        obj.TitleOn = Rest(in) != "off";
    } else {
        throw BadLine("unknown object statement \"" + key + "\"");
    }
}

} // namespace

// Goes through the text once, keeping the open format and the open object; these two pointers
// decide whom a statement belongs to. The design is reset first and filled as lines are read, so
// after false it may be partly filled.
bool ParsePageDesignText(const std::string& text, PageDesignText& design, std::string& error)
{
    design = {};
    design.page = std::make_shared<PageClass>();
    PageClass& page = *design.page;
    // Supplies the description, abbreviation and placement texts for designs that leave them out.
    // Its ready-made format is dropped again, so that only formats from the text remain and the
    // test for none at the end works.
    page.InitNewPage();
    page.ClearFormats();
    PageFormatPtr format;
    PageObjectPtr object;
    std::istringstream lines(text);
    std::string line;
    int number = 0;
    try {
        while (ReadTextLine(lines, line)) {
            // Counted before blank and comment lines are skipped, so error messages give the
            // line's place in the whole text.
            ++number;
            const size_t hash = line.find('#');
            // Cuts at the first '#' wherever it stands, so no caption, title or name can contain
            // that sign.
            if (hash != std::string::npos)
                line.erase(hash);
            std::istringstream in(line);
            std::string key;
            if (!(in >> key))
                continue;
            // "format" and "object" are tested before the open object gets its turn, which is how
            // they close it.
            if (key == "format") {
                format = std::make_shared<PageFormat>();
                format->InitNewFormat();
                format->XPixels = Whole(in);
                format->YPixels = Whole(in);
                format->LogPixels = Whole(in);
                // Both sides are floating point, so 800 x 600 gives 0.75 where whole-number
                // division would give 0. A later "ratio" line of the format replaces it.
                format->YRatio =
                    static_cast<float>(format->YPixels) / static_cast<float>(format->XPixels);
                format->ForPrinter = Rest(in) == "printer";
                page.AddFormat(format);
                // Closes the previous format's object; otherwise "margins" and "ratio" lines after
                // this would go to that object.
                object.reset();
            } else if (key == "object") {
                if (!format)
                    throw BadLine("an object before the first format");
                object = NewObject(Whole(in));
                format->AddObject(object);
            } else if (object) {
                // Must come before the format and page branches, because "ratio", "charts" and
                // "title" exist on more than one level. After an object, "charts 1 2" sets its
                // slots; before the first format, "charts 2" sets the page's number of charts.
                ObjectStatement(key, in, *object);
            } else if (format && key == "margins") {
                for (int16_t m = 1; m <= 4; ++m)
                    format->SetNewMargin(m, static_cast<float>(Number(in)));
            } else if (format && key == "ratio") {
                format->YRatio = static_cast<float>(Number(in));
            } else if (format) {
                // Page statements such as "category" also end here once a format has begun.
                throw BadLine("unknown format statement \"" + key + "\"");
            } else if (key == "description") {
                page.Description = Rest(in);
            } else if (key == "title") {
                page.Title = Rest(in);
            } else if (key == "abbreviation") {
                page.ListAbbreviation = Rest(in);
            } else if (key == "charts") {
                page.NumCharts = Whole(in);
            } else if (key == "placement") {
                const int16_t i = Whole(in);
                // A number outside 1 to 12 raises the subscript error, which is caught below and
                // reported with its line.
                page.SetChartPlacementDesc(i, Rest(in));
            } else if (key == "category") {
                design.category = Rest(in);
            } else if (key == "folder") {
                design.folder = Whole(in);
            } else {
                throw BadLine("unknown page statement \"" + key + "\"");
            }
        }
    } catch (const BadLine& e) {
        error = "line " + std::to_string(number) + ": " + e.what();
        return false;
    } catch (const VbError& e) {
        error = "line " + std::to_string(number) + ": " + e.what();
        return false;
    }
    // Belongs to the text as a whole, so the message names no line.
    if (page.NumFormats() == 0) {
        error = "no format";
        return false;
    }
    return true;
}

} // namespace zn
