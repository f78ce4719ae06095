/*
 * Defines the plan's record collections. One template serves resource groups, task groups,
 * filters, resources and tasks from a RecordStore; the booking collection adds a start order and
 * owner indexes. Each collection answers its public interface and, as a CRecordList, assigns ids
 * at add time and takes each commit's added, changed and removed records through ApplyCommit. Adds
 * go through AddRecord into the open transaction, and membership changes only in ApplyCommit and
 * FreeAll. Bookings also keep query memos, which DocumentChanged invalidates.
 */
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "booking_order.h"
#include "owner_index.h"
#include "plan_collections.h"
#include "record_store.h"
#include "records.h"

class PlanRoot;

// Add of any kind: inside the open transaction, refused with 2 (and the
// transaction cancelled) when the record is not valid.
int32_t AddRecord(PlanRoot& root, CRecordList& list, RecordCore* record);

// What every collection of named records does.
template <class Rec, class Pub, class PubCollection>
class CollectionBase : public PubCollection, public CRecordList {
public:
    CollectionBase(CPlanData* root, RecordKind kind) : root_(root), kind_(kind) {}

    // The record is owned by this collection from creation on, but becomes a member only once it
    // is added and a commit applies it.
    Pub* Create() override { return new Rec(root_, this); }
    int32_t Add(Pub* record) override {
        // Only a record whose owner is this collection is accepted; Rec::From turns the public
        // pointer into the record type.
        if (!record || record->owner != this) return kDataInvalidRecord;
        return AddRecord(RootOf(root_), *this, Rec::From(record));
    }
    int32_t GetCount() override { return static_cast<int32_t>(store_.Items().size()); }
    // The buffer must hold GetCount() pointers; a null buffer only counts.
    int32_t GetAll(Pub** buffer) override {
        if (buffer) std::copy(store_.Items().begin(), store_.Items().end(), buffer);
        return GetCount();
    }
    // The index is unsigned, so only the upper bound needs checking.
    Pub* GetAt(uint32_t index) override {
        return index < store_.Items().size() ? store_.Items()[index] : nullptr;
    }
    bool Contains(const Pub* record) override { return store_.Contains(record); }

    RecordKind Kind() const override { return kind_; }
    // Changed records are ignored: the store is told only which records join and leave.
    void ApplyCommit(const RecordPointers& added, const RecordPointers&,
                     const RecordPointers& removed) override {
        store_.Apply(added, removed);
    }
    RecordCore* FindById(int32_t id) override { return store_.FindById(id); }
    // Nothing is cached here, so a document change has nothing to drop.
    void DocumentChanged() override {}
    void FreeAll() override { store_.FreeAll(); }
    void AssignId(RecordCore& record) override { store_.AssignId(static_cast<Rec&>(record).id); }

    const LargeVector<Rec*>& Items() const { return store_.Items(); }

protected:
    // Protected, so outside code cannot delete a collection through a CollectionBase pointer.
    ~CollectionBase() override = default;

private:
    CPlanData* root_;
    RecordKind kind_;
    RecordStore<Rec> store_;
};

// Resource groups, task groups and filters.
template <class Rec, class Pub, class PubCollection>
class SimpleCollection final : public CollectionBase<Rec, Pub, PubCollection> {
public:
    using CollectionBase<Rec, Pub, PubCollection>::CollectionBase;
};

// Resources and tasks.
template <class Rec, class Pub, class Group, class PubCollection>
class GroupedCollection final : public CollectionBase<Rec, Pub, PubCollection> {
public:
    using CollectionBase<Rec, Pub, PubCollection>::CollectionBase;

    // Counting is GetByGroup with no buffer.
    int32_t GetGroupMemberCount(const Group* group) override { return GetByGroup(group, nullptr); }
    // Each call scans every record and compares group pointers, so it costs O(n); members come out
    // in store order, and the buffer must hold the count.
    int32_t GetByGroup(const Group* group, Pub** buffer) override {
        int32_t count = 0;
        for (Rec* record : this->Items()) {
            if (record->group != group) continue;
            if (buffer) buffer[count] = record;
            ++count;
        }
        return count;
    }
};

using ResourceGroupCollection =
    SimpleCollection<ResourceGroupRecord, CResourceGroup, CResourceGroupCollection>;
using TaskGroupCollection = SimpleCollection<TaskGroupRecord, CTaskGroup, CTaskGroupCollection>;
using FilterCollection = SimpleCollection<FilterRecord, CFilter, CFilterCollection>;
using ResourceCollection =
    GroupedCollection<ResourceRecord, CResource, CResourceGroup, CResourceCollection>;
using TaskCollection = GroupedCollection<TaskRecord, CTask, CTaskGroup, CTaskCollection>;

// Bookings in start order, with the period queries.
class BookingCollection final : public CBookingCollection, public CRecordList {
public:
    explicit BookingCollection(CPlanData* root) : root_(root) {}
    ~BookingCollection() override = default;

    CBooking* Create() override { return new BookingRecord(root_, this); }
    int32_t Add(CBooking* booking) override;
    int32_t GetCountInPeriod(int32_t startDay, int16_t startMinutes, int32_t endDay,
                             int16_t endMinutes) override;
    int32_t GetCount() override { return static_cast<int32_t>(store_.Items().size()); }
    int32_t GetInPeriod(CBooking** buffer, int32_t startDay, int16_t startMinutes, int32_t endDay,
                        int16_t endMinutes) override;
    int32_t GetAll(CBooking** buffer) override;
    CBooking* GetAt(int32_t index) override;
    // Asks no set built from a million records: the record pool says whether
    // the pointer is a live booking before anything of it is read.
    bool Contains(const CBooking* booking) override {
        if (!BookingRecord::IsLive(booking)) return false;
        const BookingRecord* record = BookingRecord::From(booking);
        // owner is this collection from Create onward, so inCollection must also be set for the
        // booking to count as a member.
        return record->owner == this && record->inCollection;
    }

    RecordKind Kind() const override { return kKindBooking; }
    void ApplyCommit(const RecordPointers& added, const RecordPointers& changed,
                     const RecordPointers& removed) override;
    RecordCore* FindById(int32_t id) override { return store_.FindById(id); }
    void DocumentChanged() override;
    void FreeAll() override;
    void AssignId(RecordCore& record) override {
        store_.AssignId(static_cast<BookingRecord&>(record).id);
    }

    const LargeVector<BookingRecord*>& Items() const { return store_.Items(); }
    const BookingOrder& Order() const { return order_; }

    // The bookings of one resource or task in a period, by the owner indexes.
    const std::vector<CBooking*>& OwnerBookings(const void* owner, bool byResource, int64_t start,
                                                int64_t end);

private:
    // While an open transaction holds bookings, they are grouped by the
    // owners they have now, over the period's bookings.
    const std::vector<CBooking*>& PendingOwnerBookings(const void* owner, bool byResource, int64_t start,
                                                       int64_t end);

    CPlanData* root_;
    RecordStore<BookingRecord> store_;
    BookingOrder order_;

    // The flag picks which owner each index files bookings under: the resource for byResource_,
    // the task for byTask_.
    OwnerIndex byResource_{true}, byTask_{false};
    // Scratch for every query, emptied at the start of each.
    std::vector<BookingRecord*> found_;
    // Memo of the last OwnerBookings arguments and answer, cleared by DocumentChanged.
    bool lastValid_ = false;
    const void* lastOwner_ = nullptr;
    bool lastByResource_ = false;
    int64_t lastStart_ = 0, lastEnd_ = 0;
    std::vector<CBooking*> last_;

    // The pending grouping covers one period, [cacheStart_, cacheEnd_), for both owner kinds;
    // DocumentChanged clears it.
    bool cacheValid_ = false;
    int64_t cacheStart_ = 0, cacheEnd_ = 0;
    std::unordered_map<const void*, std::vector<CBooking*>> pendingByResource_, pendingByTask_;
};
