// SPDX-License-Identifier: AGPL-3.0-or-later
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <vector>

namespace zn {

// The store of the client and appointment lists: records in list order at
// positions 1 to Count, each with a 32-bit ID of 1 or more, unique in the
// list, and the ID counter (the highest identifier handed out or read so far).
// Record needs a public `ID` field. Records are shared: a caller that holds a
// deleted record keeps a valid object that is no longer in the list.
template <class Record> class IdList {
  public:
    using Ptr = std::shared_ptr<Record>;

    int Count() const { return static_cast<int>(items_.size()); }
    // The record at a position from 1; null outside 1..Count.
    Ptr Item(int index) const
    {
        return index >= 1 && index <= Count() ? items_[static_cast<size_t>(index - 1)] : nullptr;
    }
    std::int32_t Counter() const { return counter_; }
    void RaiseCounter(std::int32_t id) { counter_ = std::max(counter_, id); }

    void Clear()
    {
        items_.clear();
        counter_ = 0;
    }
    // Appends a new record with the next identifier.
    Ptr NewItem()
    {
        auto record = std::make_shared<Record>();
        record->ID = ++counter_;
        items_.push_back(record);
        return record;
    }
    // Appends a record as it is (a record read from a file).
    void Append(Ptr record) { items_.push_back(std::move(record)); }
    Ptr ByID(std::int32_t id) const
    {
        for (const Ptr& record : items_)
            if (record->ID == id)
                return record;
        return nullptr;
    }
    // Removes the first record with that identifier; the counter stays.
    void Delete(std::int32_t id)
    {
        const auto it = std::find_if(items_.begin(), items_.end(),
                                     [id](const Ptr& record) { return record->ID == id; });
        if (it != items_.end())
            items_.erase(it);
    }
    // Keeps the records for which keep() holds, in their order.
    template <class Keep> void KeepOnly(Keep keep)
    {
        items_.erase(std::remove_if(items_.begin(), items_.end(),
                                    [&](const Ptr& record) { return !keep(*record); }),
                     items_.end());
    }

    // Makes identifiers unique: the first record with an identifier keeps
    // it, later ones (and any below 1) get the largest identifier so far plus
    // one, in list order. The counter is raised to the largest identifier.
    // True when no record changed. (1, 1, 1, 10 gives 1, 11, 12, 10.)
    bool CheckIDs()
    {
        std::int32_t largest = 0;
        for (const Ptr& record : items_)
            largest = std::max(largest, record->ID);
        std::set<std::int32_t> seen;
        bool unchanged = true;
        for (const Ptr& record : items_) {
            if (record->ID < 1 || !seen.insert(record->ID).second) {
                record->ID = ++largest;
                seen.insert(record->ID);
                unchanged = false;
            }
        }
        RaiseCounter(largest);
        return unchanged;
    }

    const std::vector<Ptr>& Items() const { return items_; }

  private:
    std::vector<Ptr> items_;
    std::int32_t counter_ = 0;
};

} // namespace zn
