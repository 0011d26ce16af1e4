// SPDX-License-Identifier: AGPL-3.0-or-later
#include "pages/model/int_table.h"

#include "core/basic/vb.h"

namespace zn {

// Keeps a 1-based list whose count may be smaller than its storage, so reads and writes are
// checked against the allocation while deletion and search stop at the count. Growth runs through
// SetCount, which enlarges the storage before it raises the count; Append and Insert rely on that
// order to have a place to write.
void IntTable::SetCount(int16_t pVal)
{
    if (pVal > Allocation()) {
        int16_t n = pVal;
        SetAllocation(n);
    }
    count_ = pVal;
}

int16_t IntTable::Value(int16_t idx) const
{
    if (idx < 1 || idx > Allocation())
        throw VbError(VbError::SubscriptOutOfRange);
    return values_[idx - 1];
}

void IntTable::SetValue(int16_t idx, int16_t pVal)
{
    if (idx < 1 || idx > Allocation())
        throw VbError(VbError::SubscriptOutOfRange);
    values_[idx - 1] = pVal;
}

void IntTable::Append(int16_t pVal)
{
    // Checked first, as 32767 + 1 does not fit the 16-bit count.
    if (count_ == INT16_MAX)
        throw VbError(VbError::Overflow);
    SetCount(static_cast<int16_t>(count_ + 1));
    SetValue(count_, pVal);
}

void IntTable::Insert(int16_t at, int16_t pVal)
{
    if (at > count_) {
        Append(pVal);
        return;
    }
    if (at < 1)
        throw VbError(VbError::SubscriptOutOfRange);
    SetCount(static_cast<int16_t>(count_ + 1));
    // Runs from the end down so that no value is overwritten before it has moved: inserting 9 at 2
    // in 5, 6, 7 gives 5, 9, 6, 7.
    for (int i = count_; i > at; --i)
        values_[i - 1] = values_[i - 2];
    values_[at - 1] = pVal;
}

void IntTable::Delete(int16_t at)
{
    if (at < 1 || at > count_)
        throw VbError(VbError::SubscriptOutOfRange);
    for (int i = at + 1; i <= count_; ++i)
        values_[i - 2] = values_[i - 1];
    --count_;
}

int16_t IntTable::Lookup(int16_t pVal) const
{
    for (int i = 1; i <= count_; ++i)
        if (values_[i - 1] == pVal)
            return static_cast<int16_t>(i);
    return 0;
}

void IntTable::DeleteValue(int16_t pVal, bool deleteAllInstances)
{
    if (!deleteAllInstances) {
        const int16_t p = Lookup(pVal);
        if (p > 0)
            Delete(p);
        return;
    }
    int j = 0;
    for (int i = 1; i <= count_; ++i) {
        if (values_[i - 1] == pVal)
            continue;
        ++j;
        // Kept values close up in order: removing 4 from 4, 7, 4, 9 leaves 7, 9 and a count of 2.
        if (j < i)
            values_[j - 1] = values_[i - 1];
    }
    count_ = static_cast<int16_t>(j);
}

void IntTable::SetAllocation(int16_t& pVal)
{
    if (pVal < 1)
        pVal = 1;
    values_.resize(static_cast<size_t>(pVal), 0);
    // A count beyond the storage would claim places that no longer exist.
    if (count_ > pVal)
        count_ = pVal;
}

} // namespace zn
