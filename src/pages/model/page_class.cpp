// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/page_class.h"

#include <algorithm>
#include <limits>

#include "core/basic/vb.h"
#include "core/text/entry_text.h"

namespace zn {

namespace {

// Compares names exactly, so two spellings that differ only in case are both listed. The first
// mention fixes a name's place in the list.
void AddName(std::vector<std::string>& list, const std::string& name)
{
    if (std::find(list.begin(), list.end(), name) == list.end())
        list.push_back(name);
}

// The extension of an object's further file by its kind's flags; the last
// matching flag wins, graphic files carry their own.
std::string GenericFileExtension(const PageObjectClass& kind)
{
    std::string ext;
    // Row order is the precedence, since each matching row overwrites the one before: a kind
    // flagged both OCU_DignityFile and OCU_ExtraRingFile gets ".pte". With no flag set the
    // extension stays empty.
    const std::pair<int32_t, const char*> byFlag[] = {
        {OCU_DignityFile, ".alm"},  {OCU_StarFile, ".fst"},        {OCU_PartsFile, ".arp"},
        {OCU_AsteroidFile, ".ast"}, {OCU_ExtraBodiesFile, ".dat"}, {OCU_ExtraRingFile, ".pte"}};
    for (const auto& [flag, e] : byFlag)
        if (kind.OCUFlag(flag))
            ext = e;
    return ext;
}

// The chart count is part of the extension: a wheel file "Basic" on an object with 2 charts
// becomes "Basic.wh2", so changing NumCharts points the object at another file.
std::string WheelName(const PageObject& obj)
{
    return obj.WheelFile.empty() ? "" : obj.WheelFile + ".wh" + std::to_string(obj.NumCharts);
}

std::string AspectsName(const PageObject& obj)
{
    // A name made only of blanks counts as none; otherwise the stored text is used as it is.
    return TrimBlanks(obj.AspectsFile).empty() ? "" : obj.AspectsFile + ".asp";
}

std::string GenericName(const PageObject& obj)
{
    if (obj.GenericFile.empty())
        return "";
    std::string ext;
    try {
        ext = GenericFileExtension(*obj.POClass());
    } catch (const VbError&) {
        // An unknown kind names its file as stored.
    }
    return obj.GenericFile + ext;
}

// The optional count grows only when the list did, so a file shared by several objects is counted
// once.
void AddIfNamed(std::vector<std::string>& list, const std::string& name, int16_t* count = nullptr)
{
    if (name.empty())
        return;
    const size_t before = list.size();
    AddName(list, name);
    if (count && list.size() > before)
        ++*count;
}

std::string ObjectEntry(const PageObject& obj)
{
    // POClass raises for a kind it does not know. Catching it here lets PageSummary carry on and
    // show the stored number instead.
    try {
        return obj.POClass()->FullName;
    } catch (const VbError&) {
        return "Unknown: " + std::to_string(obj.ObjectClassID);
    }
}

} // namespace

const std::string& PageClass::ChartPlacementDesc(int16_t index) const
{
    if (index < 1 || index > kPagePlacements)
        throw VbError(VbError::SubscriptOutOfRange);
    return placements_[index - 1];
}

void PageClass::SetChartPlacementDesc(int16_t index, const std::string& value)
{
    if (index < 1 || index > kPagePlacements)
        throw VbError(VbError::SubscriptOutOfRange);
    placements_[index - 1] = value;
}

bool PageClass::RightNumCharts(int16_t numPageCharts) const
{
    // A page design with 2 charts accepts 2, 0 and -1, but not 1 or 3.
    return numPageCharts <= 0 || numPageCharts == NumCharts;
}

// The reference is to the slot inside the vector, so adding, deleting or resizing formats can
// leave it dangling. Copy the pointer to keep the format across such calls.
const PageFormatPtr& PageClass::GetFormat(int16_t index) const
{
    if (index < 1 || index > NumFormats())
        throw VbError(VbError::SubscriptOutOfRange);
    return formats_[index - 1];
}

void PageClass::SetFormat(int16_t index, PageFormatPtr pgFormat)
{
    // Only an existing slot can be replaced; the list grows through SetNumFormats or AddFormat.
    if (index < 1 || index > NumFormats())
        throw VbError(VbError::SubscriptOutOfRange);
    formats_[index - 1] = std::move(pgFormat);
}

// Resizes the list at its end: shrinking drops the highest-numbered formats, growing keeps those
// already held. A negative count is taken as 0.
void PageClass::SetNumFormats(int16_t count, bool createNew)
{
    const int16_t n = std::max<int16_t>(count, 0);
    if (n == NumFormats())
        return;
    if (n < NumFormats()) {
        formats_.resize(static_cast<size_t>(n));
        return;
    }
    // Five spare places save a reallocation on each of the next few additions: growing a full list
    // from 1 to 2 formats makes room for at least 7.
    if (formats_.capacity() < static_cast<size_t>(n))
        formats_.reserve(static_cast<size_t>(n) + 5);
    // Without createNew the new slots hold null, which is why the loops over formats_ in this
    // class test each pointer.
    while (NumFormats() < n)
        formats_.push_back(createNew ? std::make_shared<PageFormat>() : nullptr);
}

void PageClass::AddFormat(PageFormatPtr pgFormat)
{
    // Format numbers are int16_t, so a list of 32767 is full. The test comes before the cast
    // below, which could not hold 32768.
    if (NumFormats() == std::numeric_limits<int16_t>::max())
        throw VbError(VbError::Overflow);
    SetNumFormats(static_cast<int16_t>(NumFormats() + 1), true);
    // The blank format that SetNumFormats made for the new slot is replaced at once by the
    // caller's.
    formats_.back() = std::move(pgFormat);
}

void PageClass::DeleteFormat(int16_t fidx)
{
    // A number out of range is ignored here, unlike in GetFormat and SetFormat, which raise the
    // subscript error.
    if (fidx < 1 || fidx > NumFormats() || NumFormats() == 1)
        return;
    formats_.erase(formats_.begin() + (fidx - 1));
}

void PageClass::ClearFormats()
{
    formats_.clear();
}

// Resets an existing page in place. Title and ReadVersion keep their values.
void PageClass::InitNewPage()
{
    Description = "New Page";
    ListAbbreviation = "New";
    NumCharts = 1;
    for (int16_t i = 1; i <= kPagePlacements; ++i)
        placements_[i - 1] = "Chart " + std::to_string(i);
    // Without clearing first, a page that already has one format would keep it, because
    // SetNumFormats returns early when the count is unchanged.
    ClearFormats();
    SetNumFormats(1, true);
    formats_[0]->InitNewFormat();
}

std::shared_ptr<PageClass> PageClass::Clone() const
{
    auto copy = std::make_shared<PageClass>();
    copy->Description = Description;
    copy->ListAbbreviation = ListAbbreviation;
    copy->NumCharts = NumCharts;
    copy->placements_ = placements_;
    // Null slots are copied as null so that format numbers stay the same in the copy.
    for (const PageFormatPtr& f : formats_)
        copy->formats_.push_back(f ? f->Clone(true) : nullptr);
    return copy;
}

bool PageClass::IsEqual(const PageClass* other) const
{
    if (other == nullptr)
        return false;
    if (Description != other->Description || ListAbbreviation != other->ListAbbreviation ||
        NumFormats() != other->NumFormats() || NumCharts != other->NumCharts ||
        placements_ != other->placements_)
        return false;
    // The format counts were found equal above, so the same index is valid in both lists.
    for (size_t i = 0; i < formats_.size(); ++i) {
        const PageFormatPtr& a = formats_[i];
        const PageFormatPtr& b = other->formats_[i];
        // A null format equals nothing, not even another null, so a page with an empty slot
        // differs from its own clone.
        if (!a || !b || !a->IsEqual(*b))
            return false;
    }
    return true;
}

// The result is 0 when there are no formats; null slots are passed over.
int16_t PageClass::MaxNumCharts() const
{
    int16_t most = 0;
    for (const PageFormatPtr& f : formats_)
        if (f)
            most = std::max(most, f->MaxNumCharts());
    return most;
}

bool PageClass::AllObjectsLoaded() const
{
    // A null format counts as not loaded, while a page without formats passes.
    return std::all_of(formats_.begin(), formats_.end(),
                       [](const PageFormatPtr& f) { return f && f->ObjectsLoaded(); });
}

// Adds to numRefFiles without resetting it, so one list and one count can be carried through
// several pages.
void PageClass::PageReferences(int16_t& numRefFiles, std::vector<std::string>& refFiles) const
{
    for (const PageFormatPtr& f : formats_) {
        if (!f)
            continue;
        for (int16_t i = 1; i <= f->NumObjects(); ++i) {
            const PageObjectPtr& obj = f->Object(i);
            // An object that was not loaded from its file is null and contributes no names.
            if (!obj)
                continue;
            AddIfNamed(refFiles, WheelName(*obj), &numRefFiles);
            AddIfNamed(refFiles, AspectsName(*obj), &numRefFiles);
            AddIfNamed(refFiles, GenericName(*obj), &numRefFiles);
            for (int16_t p = 1; p <= kPageObjectCharts; ++p)
                if (!obj->PointsFile(p).empty())
                    AddIfNamed(refFiles, obj->PointsFile(p) + ".pts", &numRefFiles);
        }
    }
}

void PageClass::PageSummary(const std::string& pageFile, std::string& textStr) const
{
    const std::string crlf = "\r\n";
    std::string t = "File   : " + pageFile + crlf;
    t += "Vers   : " + std::to_string(ReadVersion) + crlf;
    t += "Abbr   : " + ListAbbreviation + " - Desc : " + Description + crlf;
    t += "Charts : " + std::to_string(NumCharts) + " - ";
    // NumCharts is a public field and may hold any value; the clamp keeps the loop within the
    // twelve placements.
    const int16_t shown = std::clamp<int16_t>(NumCharts, 0, kPagePlacements);
    for (int16_t i = 1; i <= shown; ++i)
        t += (i == 1 ? " " : ", ") + placements_[i - 1];
    t += crlf;

    // Gathered over all formats and printed after the last one, so a file used in several formats
    // appears once.
    std::vector<std::string> files;
    for (const PageFormatPtr& f : formats_) {
        if (!f)
            continue;
        t += "  Pixels : " + std::to_string(f->XPixels) + "x" + std::to_string(f->YPixels) +
             "  LogPixs=" + std::to_string(f->LogPixels) +
             "  Printer=" + (f->ForPrinter ? "True" : "False") + crlf;
        t += "    Objects : " + std::to_string(f->NumObjects()) + " - ";
        bool first = true;
        for (int16_t i = 1; i <= f->NumObjects(); ++i) {
            const PageObjectPtr& obj = f->Object(i);
            if (!obj)
                continue; // not read from the file
            t += (first ? "  " : ", ") + ObjectEntry(*obj);
            first = false;
            AddIfNamed(files, WheelName(*obj));
            AddIfNamed(files, GenericName(*obj));
            for (int16_t p = 1; p <= 4; ++p) {
                const std::string points = TrimBlanks(obj->PointsFile(p));
                if (!points.empty())
                    AddIfNamed(files, points + ".pts");
            }
            AddIfNamed(files, AspectsName(*obj));
        }
        t += crlf;
    }
    for (const std::string& name : files)
        t += crlf + "File: " + name;
    textStr = t;
}

} // namespace zn
