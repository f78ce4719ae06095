/*
 * Turns a plan's groups and items into flat, tree-ordered row pairs, tests a schedule row against
 * a filter, and gathers the bookings of a period. One template does the row work for both
 * resources and tasks. FetchBookingsInPeriod asks the collection for a count before it fills the
 * vector. FilterObjects appends only what the filter passes, after whatever the list already held.
 */
#include "schedule_rows.h"

#include <algorithm>
#include <unordered_set>

namespace {

template <class Group, class Item>
void BuildRowList(const std::vector<Group*>& groups, const std::vector<Item*>& items,
                  std::vector<std::pair<Group*, Item*>>& pairs) {
    // Clearing first means pairs holds only this call's rows. The reserve covers the case where
    // every group and item is kept.
    pairs.clear();
    pairs.reserve(groups.size() + items.size());
    // Items whose group is not among the given groups are dropped, so no item row appears without
    // its group's row.
    const std::unordered_set<const Group*> listed(groups.begin(), groups.end());
    for (Group* group : groups)
        if (group != nullptr) pairs.emplace_back(group, nullptr);
    for (Item* item : items)
        if (item != nullptr && (item->group == nullptr || listed.count(item->group) != 0))
            pairs.emplace_back(nullptr, item);
    // The tree order's key puts a group's members right after the group.
    std::stable_sort(pairs.begin(), pairs.end(), [](const auto& x, const auto& y) {
        // The sort is stable, so pairs whose keys compare equal keep the order they were added in:
        // groups before items, each in input order.
        return TreeOrderLess(MakeTreeOrderKey(x.first, x.second), MakeTreeOrderKey(y.first, y.second));
    });
}

}  // namespace

void BuildResourceRowList(const std::vector<CResourceGroup*>& groups,
                          const std::vector<CResource*>& resources,
                          std::vector<ResourceTreePair>& pairs) {
    BuildRowList(groups, resources, pairs);
}

void BuildTaskRowList(const std::vector<CTaskGroup*>& groups, const std::vector<CTask*>& tasks,
                      std::vector<TaskTreePair>& pairs) {
    BuildRowList(groups, tasks, pairs);
}

bool IsExcludedByFilter(const ScheduleRowItem& row, CFilter* filter) {
    // A null filter excludes nothing.
    if (filter == nullptr) return false;
    // Each non-null reference is tested in turn and the first excluded one decides, so a row
    // holding both a resource and a task is out if either is.
    if (row.resourceGroup != nullptr && filter->IsResourceGroupExcluded(row.resourceGroup)) return true;
    if (row.resource != nullptr && filter->IsResourceExcluded(row.resource)) return true;
    if (row.taskGroup != nullptr && filter->IsTaskGroupExcluded(row.taskGroup)) return true;
    return row.task != nullptr && filter->IsTaskExcluded(row.task);
}

void FetchBookingsInPeriod(CBookingCollection* collection, const CDateTime& from, const CDateTime& to,
                           std::vector<CBooking*>& out) {
    out.clear();
    if (collection == nullptr) return;
    // The period query takes each end as a Julian day plus minutes of the day.
    const std::int32_t startDay = from.date.GetJulianDay(), endDay = to.date.GetJulianDay();
    const auto startMinutes = static_cast<std::int16_t>(from.time.GetMinutes());
    const auto endMinutes = static_cast<std::int16_t>(to.time.GetMinutes());
    const int count = collection->GetCountInPeriod(startDay, startMinutes, endDay, endMinutes);
    // A zero or negative count leaves out empty and skips the second query.
    if (count <= 0) return;
    out.resize(static_cast<std::size_t>(count));
    // The fill may report fewer than it counted. Clamping to [0, count] keeps unfilled slots out
    // of out: got 3 of count 5 leaves 3 entries.
    const int got = collection->GetInPeriod(out.data(), startDay, startMinutes, endDay, endMinutes);
    out.resize(static_cast<std::size_t>(std::clamp(got, 0, count)));
}

int FilterObjects(CBooking* const* bookings, int count, std::vector<CBooking*>& list, CFilter* filter) {
    // Null or empty input appends nothing but still returns the list's current length.
    if (bookings == nullptr || count <= 0) return static_cast<int>(list.size());
    const std::size_t before = list.size();
    if (filter == nullptr) {
        list.insert(list.end(), bookings, bookings + count);
    } else {
        // The list grows by count so the filter writes straight into its tail. It is then cut to
        // the clamped number the filter reports passing.
        list.resize(before + static_cast<std::size_t>(count));
        const int passed = filter->FilterBookings(const_cast<CBooking**>(bookings), count, list.data() + before);
        list.resize(before + static_cast<std::size_t>(std::clamp(passed, 0, count)));
    }
    return static_cast<int>(list.size());
}
