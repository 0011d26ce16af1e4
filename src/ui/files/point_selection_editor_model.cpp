// SPDX-License-Identifier: AGPL-3.0-or-later
#include "ui/files/point_selection_editor_model.h"

#include <algorithm>

#include "calc/aspects/point_selection.h"
#include "core/messages/messages.h"
#include "core/tables/vocabulary.h"
#include "core/values/chart_points.h"
#include "platform/message_service.h"
#include "platform/record_io.h"
#include "ui/files/editor_registry.h"

namespace zn {

// Turns a point file's bytes into a selected and an unselected list, moves points between them and
// turns them back into bytes. Load starts clean, Move and QuickSelect set the changed flag, and
// only a successful SavePointSelection or a new Load clears it. MayClosePointSelection relies on
// that flag to decide whether to ask. Both lists stay in ascending point order, which Insert needs
// to find a place.
int PointEditGroupOf(int point)
{
    if (point == 1 || point == 3 || (point >= 5 && point <= 12))
        return pegPlanets;
    if (point >= 13 && point <= 19)
        return pegAsteroids;
    if (point >= 27 && point <= 35)
        return pegTransNeps;
    return pegOther;
}

// Points are visited in ascending order, so appending is enough to keep both lists sorted. The
// flag follows 20 bytes of text: for point 3 it starts at 2 * 22 + 20 = 64, so at least 66 bytes
// are needed to read it.
void PointSelectionEditModel::Load(const std::string& bytes,
                                   const std::function<std::string(int point)>& glyphOf)
{
    on_.clear();
    off_.clear();
    changed_ = false;
    RecordReader in(bytes);
    for (int p = 1; p <= kFixedPoints; ++p) {
        const std::size_t at = static_cast<std::size_t>(p - 1) * kPointFileRecordSize + 20;
        bool selected = false;
        if (at + 2 <= bytes.size()) {
            in.Seek(at);
            selected = in.Int16() == -1;
        }
        const std::string glyph = glyphOf ? glyphOf(p) : std::string(" ");
        (selected ? on_ : off_).push_back({p, glyph + " " + PointNames[p]});
    }
}

// The item goes before the first higher point, or at the end when there is none: 7 put into 3, 5,
// 9 lands at index 2. The index is taken before the insertion, which may invalidate the iterator.
int PointSelectionEditModel::Insert(std::vector<PointEditItem>& list, PointEditItem item)
{
    const auto at = std::find_if(list.begin(), list.end(),
                                 [&](const PointEditItem& i) { return i.point > item.point; });
    const auto index = at - list.begin();
    list.insert(at, std::move(item));
    return static_cast<int>(index);
}

int PointSelectionEditModel::Move(bool fromOn, int index)
{
    std::vector<PointEditItem>& from = fromOn ? on_ : off_;
    // A list without a current row passes -1 and ends here, before the changed flag is set.
    if (index < 0 || index >= static_cast<int>(from.size()))
        return -1;
    changed_ = true;
    PointEditItem item = from[static_cast<std::size_t>(index)];
    from.erase(from.begin() + index);
    return Insert(fromOn ? off_ : on_, std::move(item));
}

void PointSelectionEditModel::QuickSelect(bool on, int group)
{
    changed_ = true;
    std::vector<PointEditItem>& from = on ? off_ : on_;
    std::vector<PointEditItem>& to = on ? on_ : off_;
    // Erasing shifts the next item into position i, so i advances only when nothing was moved.
    for (std::size_t i = 0; i < from.size();) {
        if (PointEditGroupOf(from[i].point) == group) {
            Insert(to, from[i]);
            from.erase(from.begin() + static_cast<std::ptrdiff_t>(i));
        } else {
            ++i;
        }
    }
}

std::string PointSelectionEditModel::SaveBytes(const std::string& old, int pointCount) const
{
    // The clamp keeps the index into PointNames within the point table; a negative count writes no
    // records.
    const int n = std::clamp(pointCount, 0, kMaxPoints);
    RecordWriter out;
    for (int p = 1; p <= n; ++p) {
        const bool selected = std::any_of(on_.begin(), on_.end(),
                                          [p](const PointEditItem& i) { return i.point == p; });
        out.FixedText(PointNames[static_cast<std::size_t>(p)], 20);
        out.Int16(selected ? -1 : 0);
    }
    std::string bytes = out.Take();
    // With 40 points, 880 bytes are written, and an old file of 1100 bytes keeps its last 220. A
    // shorter old file adds nothing.
    if (old.size() > bytes.size())
        bytes += old.substr(bytes.size());
    return bytes;
}

bool SavePointSelection(PointSelectionEditModel& model, const std::string& path)
{
    std::string old;
    // The file is read again just before writing, so the records kept beyond the point count are
    // its present ones, not those seen at Load.
    ReadWholeFile(path, old);
    if (!WriteEditedFile(path, model.SaveBytes(old, PointCount)))
        return false;
    model.MarkSaved();
    return true;
}

std::string PointFileSaveQuestion(const std::string& name)
{
    return "Do you wish to save the changes that you have made to the point file '" + name + "'?";
}

bool MayClosePointSelection(PointSelectionEditModel& model, const std::string& path,
                            const std::string& name)
{
    if (!model.Changed())
        return true;
    const int answer =
        ShowMessage(PointFileSaveQuestion(name), msg::YesNoCancel | msg::Question, "Save Changes?");
    // The save runs only on Yes, and if it fails the editor stays open with its edits.
    return !(answer == msg::Cancel || (answer == msg::Yes && !SavePointSelection(model, path)));
}

} // namespace zn
