/*
 * Carries out record adds and the booking collection's queries and commits. Period queries ask the
 * BookingOrder. Owner queries go to two OwnerIndex tables that are built lazily; while an open
 * transaction holds bookings, they go instead to a grouping of the period's bookings by their
 * present owners. ApplyCommit keeps the store, the order and both owner indexes in step, then
 * DocumentChanged drops the memo of the last owner query and the pending grouping. The scratch
 * vector found_ is shared by every query, so each query copies what it keeps out of it before
 * returning.
 */
#include "collections.h"

#include <algorithm>

#include "plan_root.h"

int32_t AddRecord(PlanRoot& root, CRecordList& list, RecordCore* record) {
    // Without an open transaction nothing is registered, and a record already added, a member or
    // deleted is not registered again.
    if (!root.Undo().IsOpen()) return kDataRefused;
    if (record->added || record->inCollection || record->deleted) return kDataRefused;
    // An invalid record cancels the whole open transaction, not just this add, before the error is
    // returned.
    if (!record->IsValid()) {
        root.CancelTransaction();
        return kDataInvalidRecord;
    }
    // The id is assigned first, so the record already holds it when the undo log registers it.
    list.AssignId(*record);
    return root.Undo().RegisterAdded(*record);
}

int32_t BookingCollection::Add(CBooking* booking) {
    // A null booking, or one whose owner is another collection, is refused before anything else is
    // read.
    if (!booking || booking->owner != this) return kDataInvalidRecord;
    return AddRecord(RootOf(root_), *this, BookingRecord::From(booking));
}

int32_t BookingCollection::GetCountInPeriod(int32_t startDay, int16_t startMinutes, int32_t endDay,
                                            int16_t endMinutes) {
    // A null buffer makes GetInPeriod count without copying.
    return GetInPeriod(nullptr, startDay, startMinutes, endDay, endMinutes);
}

// Only the few bookings that reach in from before the period are gathered;
// the others are copied straight from the start order.
int32_t BookingCollection::GetInPeriod(CBooking** buffer, int32_t startDay, int16_t startMinutes,
                                       int32_t endDay, int16_t endMinutes) {
    found_.clear();
    const auto [first, last] =
        order_.Split(store_.Items(), PeriodKey(startDay, startMinutes), PeriodKey(endDay, endMinutes), found_);
    // The buffer must hold the whole count: the bookings reaching in come first, then the
    // contiguous run starting inside the period, e.g. 2 reaching in plus items[10, 15) give 7.
    if (buffer) {
        buffer = std::copy(found_.begin(), found_.end(), buffer);
        std::copy(store_.Items().begin() + static_cast<std::ptrdiff_t>(first),
                  store_.Items().begin() + static_cast<std::ptrdiff_t>(last), buffer);
    }
    return static_cast<int32_t>(found_.size() + (last - first));
}

int32_t BookingCollection::GetAll(CBooking** buffer) {
    if (buffer) std::copy(store_.Items().begin(), store_.Items().end(), buffer);
    return GetCount();
}

// A negative or past-the-end index gives null instead of reading out of range.
CBooking* BookingCollection::GetAt(int32_t index) {
    if (index < 0 || static_cast<std::size_t>(index) >= store_.Items().size()) return nullptr;
    return store_.Items()[static_cast<std::size_t>(index)];
}

void BookingCollection::ApplyCommit(const RecordPointers& added, const RecordPointers& changed,
                                    const RecordPointers& removed) {
    // An empty commit leaves every cache valid.
    if (added.empty() && changed.empty() && removed.empty()) return;
    BookingOrder::Change change;
    // In the owner indexes every changed booking leaves and comes back: its
    // owner, its start or its length may have changed.
    BookingOrder::Bookings ownerLeaving, ownerIncoming;
    change.added.reserve(added.size());
    for (RecordCore* record : removed) {
        auto* booking = static_cast<BookingRecord*>(record);
        store_.Left(booking);
        change.removed.push_back(booking);
        ownerLeaving.push_back(booking);
    }
    for (RecordCore* record : added) {
        change.added.push_back(static_cast<BookingRecord*>(record));
        ownerIncoming.push_back(static_cast<BookingRecord*>(record));
    }
    // A booking whose start moved leaves its place and comes back after the
    // bookings of its new start; it stays a member throughout.
    for (RecordCore* record : changed) {
        auto* booking = static_cast<BookingRecord*>(record);
        (StartKeyOf(*booking) != booking->sortKey ? change.moved : change.resized).push_back(booking);
        ownerLeaving.push_back(booking);
        ownerIncoming.push_back(booking);
    }
    // The indexes drop bookings before the order is applied: Leave finds each entry by its old
    // sortKey and indexed owner, and Apply and the loop below overwrite both.
    for (OwnerIndex* index : {&byResource_, &byTask_}) index->Leave(ownerLeaving);
    order_.Apply(store_.MutableItems(), std::move(change));
    // The present owners are recorded only now, so Join files each booking under its new owner
    // with its new key.
    for (BookingRecord* booking : ownerIncoming) {
        booking->indexedResource = booking->resource;
        booking->indexedTask = booking->task;
    }
    for (OwnerIndex* index : {&byResource_, &byTask_}) index->Join(ownerIncoming);
    store_.Expect(added.size());
    for (RecordCore* record : added) store_.Joined(static_cast<BookingRecord*>(record));
    DocumentChanged();
}

void BookingCollection::DocumentChanged() {
    // The owner memo is dropped on every change; the pending grouping is cleared only when it
    // holds something.
    lastValid_ = false;
    if (!cacheValid_) return;
    cacheValid_ = false;
    pendingByResource_.clear();
    pendingByTask_.clear();
}

void BookingCollection::FreeAll() {
    // Caches go first, then the indexes and order that point at stored records, then the records
    // themselves.
    DocumentChanged();
    byResource_.Clear();
    byTask_.Clear();
    order_.Clear();
    store_.FreeAll();
}

const std::vector<CBooking*>& BookingCollection::OwnerBookings(const void* owner, bool byResource,
                                                               int64_t start, int64_t end) {
    // While bookings are pending, the indexes still hold the last commit's owners and keys, so the
    // answer comes from the pending grouping.
    if (RootOf(root_).Undo().HasPending(kKindBooking)) return PendingOwnerBookings(owner, byResource, start, end);
    // A count and then the bookings are asked one after the other.
    if (lastValid_ && lastOwner_ == owner && lastByResource_ == byResource && lastStart_ == start &&
        lastEnd_ == end)
        return last_;
    OwnerIndex& index = byResource ? byResource_ : byTask_;
    // Built on the first owner query after construction or FreeAll; after that, commits keep it
    // current through Leave and Join.
    index.BuildIfNeeded(store_.Items(), order_);
    found_.clear();
    index.Query(owner, start, end, found_);
    // last_ is a copy because the next query of any kind reuses found_; its contents hold until a
    // call that misses the memo.
    last_.assign(found_.begin(), found_.end());
    lastValid_ = true;
    lastOwner_ = owner;
    lastByResource_ = byResource;
    lastStart_ = start;
    lastEnd_ = end;
    return last_;
}

const std::vector<CBooking*>& BookingCollection::PendingOwnerBookings(const void* owner, bool byResource,
                                                                      int64_t start, int64_t end) {
    // One grouping serves every owner of both kinds for one period; a different period, or any
    // document change, regroups.
    if (!cacheValid_ || cacheStart_ != start || cacheEnd_ != end) {
        pendingByResource_.clear();
        pendingByTask_.clear();
        found_.clear();
        order_.Query(store_.Items(), start, end, found_);
        for (BookingRecord* booking : found_) {
            // Grouped by the present resource and task, not the indexed ones, so owners changed in
            // the open transaction are seen.
            pendingByResource_[booking->resource].push_back(booking);
            pendingByTask_[booking->task].push_back(booking);
        }
        cacheValid_ = true;
        cacheStart_ = start;
        cacheEnd_ = end;
    }
    // An owner with no booking in the period gets one shared empty vector, and no map entry is
    // made for it.
    static const std::vector<CBooking*> none;
    auto& map = byResource ? pendingByResource_ : pendingByTask_;
    auto found = map.find(owner);
    return found == map.end() ? none : found->second;
}
