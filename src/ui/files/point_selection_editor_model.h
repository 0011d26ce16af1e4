// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace zn {

// The point selection editor: points 1..50 in a selected and an unselected
// list, each kept in point order, moved one at a time or by group.

// Quick Select groups: 0 planets, 1 asteroids, 2 the Uranian points and
// Transpluto, 3 the others. Every point 1..50 is in exactly one.
enum PointEditGroup : int { pegPlanets = 0, pegAsteroids = 1, pegTransNeps = 2, pegOther = 3 };
int PointEditGroupOf(int point);

struct PointEditItem {
    int point = 0;
    std::string text; // glyph, a blank, the point's name
};

class PointSelectionEditModel {
  public:
    // The lists from the bytes of a point file (22-byte records, flag -1
    // selected); a record the bytes do not hold reads as not selected.
    // glyphOf gives each point's glyph bytes.
    void Load(const std::string& bytes, const std::function<std::string(int point)>& glyphOf);

    const std::vector<PointEditItem>& On() const { return on_; }
    const std::vector<PointEditItem>& Off() const { return off_; }
    bool Changed() const { return changed_; }
    void MarkSaved() { changed_ = false; }

    // Moves item `index` of one list into the other at its place in point
    // order; returns its index there, -1 (and no change) for no such item.
    int Move(bool fromOn, int index);
    // "On" moves the group's unselected points in, "Off" its selected ones
    // out; the window counts as changed even when nothing moved.
    void QuickSelect(bool on, int group);

    // The file's new bytes: records 1..pointCount written from the lists
    // (points above 50 never selected), the records of `old` beyond
    // pointCount kept as they were.
    std::string SaveBytes(const std::string& old, int pointCount) const;

  private:
    static int Insert(std::vector<PointEditItem>& list, PointEditItem item);
    std::vector<PointEditItem> on_, off_;
    bool changed_ = false;
};

// Writes the lists over the point file at path, for the program's point
// count, keeping the file's records beyond it; false, with the reason shown,
// when it cannot be written. Saved, the model has no changes left.
bool SavePointSelection(PointSelectionEditModel& model, const std::string& path);
// The question asked when the editor closes with changes not saved.
std::string PointFileSaveQuestion(const std::string& name);
// Whether the editor may close: with changes, the question is asked; Yes
// closes once the file is saved, No closes, Cancel stays.
bool MayClosePointSelection(PointSelectionEditModel& model, const std::string& path,
                            const std::string& name);

} // namespace zn
