/*
 * Gives the public record classes their behaviour. Counts and lists go to the collections, and
 * edits go through BeginChange on the undo manager. Delete first handles the cases that need no
 * transaction. Inside one, deleting a resource or task deletes its live bookings and drops it from
 * every filter before it is marked deleted, and deleting a group first clears the group of each of
 * its members. Bookings are allocated from a single shared RecordPool, filters keep four pointer
 * sets of excluded records, and the properties record starts with the current calendar year as its
 * period.
 */
#include "records.h"

#include <cstring>

#include "plan_root.h"
#include "record_pool.h"
#include "support/calendar_values.h"

namespace {

// The cases of Delete that touch no transaction: a record never added is
// the caller's and is freed at once, a deleted one stays deleted, and
// outside a transaction nothing changes.
template <class Rec>
bool DeleteOutsideTransaction(Rec& record, int32_t& status) {
    status = kDataOk;
    if (record.id == 0) {
        DestroyRecord(&record);
        return true;
    }
    if (record.deleted) return true;
    // Only this case, an added and not yet deleted record inside an open transaction, lets the
    // caller go on to change anything.
    if (record.Root().Undo().IsOpen()) return false;
    // Outside a transaction a delete is refused.
    status = kDataRefused;
    return true;
}

// A resource's or task's bookings in a period, through the booking collection's cache.
// The cache is keyed by the public pointer the bookings hold.
template <class Owner>
int32_t OwnerBookings(PlanRoot& root, const Owner* owner, bool byResource, CBooking** buffer,
                      int32_t startDay, int16_t startMinutes, int32_t endDay, int16_t endMinutes) {
    // The collection answers from its cache, keyed by the owner and the period's start and end
    // keys.
    const auto& found = root.BookingList().OwnerBookings(
        owner, byResource, PeriodKey(startDay, startMinutes), PeriodKey(endDay, endMinutes));
    // With a null buffer nothing is copied and only the count is returned, which is how the
    // GetBookingCount methods work. Otherwise buffer must hold that many pointers.
    if (buffer) std::copy(found.begin(), found.end(), buffer);
    return static_cast<int32_t>(found.size());
}

// The owner's bookings over all time (deletion cascades).
template <class Owner>
std::vector<BookingRecord*> BookingsOf(PlanRoot& root, const Owner* owner) {
    std::vector<BookingRecord*> result;
    // A pass over every booking in the collection. The result is collected before any booking is
    // deleted, so no deletion runs while Items() is being walked.
    for (BookingRecord* booking : root.BookingList().Items()) {
        const void* bookingOwner;
        if constexpr (std::is_same_v<Owner, CResource>)
            bookingOwner = booking->resource;
        else
            bookingOwner = booking->task;
        // Bookings already deleted are left out, so a second cascade does not touch them again.
        if (bookingOwner == owner && !booking->deleted) result.push_back(booking);
    }
    return result;
}

template <class Rec, class Owner>
int32_t DeleteOwner(Rec& record, const Owner* owner) {
    int32_t status = kDataOk;
    if (DeleteOutsideTransaction(record, status)) return status;
    PlanRoot& root = record.Root();
    for (BookingRecord* booking : BookingsOf(root, owner)) {
        int32_t result = booking->Delete();
        // Every booking is tried, and the first failure is the one kept.
        if (result != kDataOk && status == kDataOk) status = result;
    }
    root.ForgetInFilters(owner);
    int32_t result = root.Undo().MarkDeleted(record);
    // The owner is marked deleted even when a booking failed, and that first booking failure is
    // returned ahead of MarkDeleted's result.
    return status != kDataOk ? status : result;
}

template <class Rec, class Members, class Group>
int32_t DeleteGroup(Rec& record, Members& members, const Group* group) {
    int32_t status = kDataOk;
    if (DeleteOutsideTransaction(record, status)) return status;
    for (auto* member : members.Items()) {
        if (member->group != group || member->deleted) continue;
        // BeginChange comes before the group is cleared so that the member's former group is
        // recorded. Deleted members are skipped, and BeginChange's result is not checked.
        member->BeginChange();
        member->group = nullptr;
    }
    record.Root().ForgetInFilters(group);
    return record.Root().Undo().MarkDeleted(record);
}

}  // namespace

// Resource groups and task groups

int32_t ResourceGroupRecord::GetResourceCount() { return GetResources(nullptr); }
// A null buffer only counts.
int32_t ResourceGroupRecord::GetResources(CResource** buffer) {
    return Root().ResourceList().GetByGroup(this, buffer);
}
int32_t ResourceGroupRecord::BeginChange() { return Root().Undo().BeginChange(*this); }
int32_t ResourceGroupRecord::Delete() { return DeleteGroup(*this, Root().ResourceList(), this); }

int32_t TaskGroupRecord::GetTaskCount() { return GetTasks(nullptr); }
int32_t TaskGroupRecord::GetTasks(CTask** buffer) { return Root().TaskList().GetByGroup(this, buffer); }
int32_t TaskGroupRecord::BeginChange() { return Root().Undo().BeginChange(*this); }
int32_t TaskGroupRecord::Delete() { return DeleteGroup(*this, Root().TaskList(), this); }

// Resources and tasks

int32_t ResourceRecord::GetBookingCount(int32_t startDay, int16_t startMinutes, int32_t endDay,
                                        int16_t endMinutes) {
    return GetBookings(nullptr, startDay, startMinutes, endDay, endMinutes);
}
int32_t ResourceRecord::GetBookings(CBooking** buffer, int32_t startDay, int16_t startMinutes,
                                    int32_t endDay, int16_t endMinutes) {
    // true selects the resource side of the booking collection's cache, where the task methods
    // pass false.
    return OwnerBookings<CResource>(Root(), this, true, buffer, startDay, startMinutes, endDay, endMinutes);
}
int32_t ResourceRecord::BeginChange() { return Root().Undo().BeginChange(*this); }
int32_t ResourceRecord::Delete() { return DeleteOwner<ResourceRecord, CResource>(*this, this); }

int32_t TaskRecord::GetBookingCount(int32_t startDay, int16_t startMinutes, int32_t endDay,
                                    int16_t endMinutes) {
    return GetBookings(nullptr, startDay, startMinutes, endDay, endMinutes);
}
int32_t TaskRecord::GetBookings(CBooking** buffer, int32_t startDay, int16_t startMinutes,
                                int32_t endDay, int16_t endMinutes) {
    return OwnerBookings<CTask>(Root(), this, false, buffer, startDay, startMinutes, endDay, endMinutes);
}
int32_t TaskRecord::BeginChange() { return Root().Undo().BeginChange(*this); }
int32_t TaskRecord::Delete() { return DeleteOwner<TaskRecord, CTask>(*this, this); }

// Bookings

namespace {
RecordPool& BookingPool() {
    // The pool is created on first use and never destroyed.
    static RecordPool* const pool = new RecordPool(sizeof(BookingRecord));
    return *pool;
}
}  // namespace

// A request larger than the pool's slot throws std::bad_alloc.
void* BookingRecord::operator new(std::size_t bytes) { return BookingPool().Allocate(bytes); }
bool BookingRecord::IsLive(const void* pointer) { return BookingPool().HoldsLive(pointer); }

// The pool is found from the chunk that holds the slot, and a null pointer is ignored.
void BookingRecord::operator delete(void* booking) { RecordPool::Free(booking); }

// Copies only the public fields. id and the collection's sortKey, sequence and indexed owners are
// left as they were, and a null or self source changes nothing.
int32_t BookingRecord::CopyFrom(const CBooking* other) {
    if (!other || other == this) return kDataOk;
    startDay = other->startDay;
    endDay = other->endDay;
    startMinutes = other->startMinutes;
    endMinutes = other->endMinutes;
    resource = other->resource;
    task = other->task;
    color1 = other->color1;
    color2 = other->color2;
    flag = other->flag;
    std::memcpy(text, other->text, sizeof text);
    std::memcpy(reserved, other->reserved, sizeof reserved);
    return kDataOk;
}
int32_t BookingRecord::BeginChange() { return Root().Undo().BeginChange(*this); }
int32_t BookingRecord::Delete() {
    int32_t status = kDataOk;
    if (DeleteOutsideTransaction(*this, status)) return status;
    return Root().Undo().MarkDeleted(*this);
}

// Filters

void FilterRecord::AssignExtra(const FilterRecord& other) {
    // Pub::operator= has already copied the public part, so this copies the four sets, making a
    // Clone or an undo restore carry the exclusions.
    resourceGroups_ = other.resourceGroups_;
    resources_ = other.resources_;
    taskGroups_ = other.taskGroups_;
    tasks_ = other.tasks_;
}

void FilterRecord::RemoveMissing() {
    PlanRoot& planRoot = Root();
    // Each set keeps only the pointers still found in its collection.
    resourceGroups_.KeepIf([&](CResourceGroup* g) { return planRoot.ResourceGroupList().Contains(g); });
    resources_.KeepIf([&](CResource* r) { return planRoot.ResourceList().Contains(r); });
    taskGroups_.KeepIf([&](CTaskGroup* g) { return planRoot.TaskGroupList().Contains(g); });
    tasks_.KeepIf([&](CTask* t) { return planRoot.TaskList().Contains(t); });
}

void FilterRecord::Clear() {
    resourceGroups_.Clear();
    resources_.Clear();
    taskGroups_.Clear();
    tasks_.Clear();
}

int32_t FilterRecord::FilterBookings(CBooking** in, int32_t count, CBooking** out) {
    int32_t passed = 0;
    // A null in gives 0. Since passed never exceeds i, out may be the same array as in, and the
    // filtering then happens in place.
    for (int32_t i = 0; in && i < count; ++i) {
        CBooking* booking = in[i];
        if (!booking) continue;
        // A booking is dropped when either its resource or its task is excluded. The group sets
        // are not consulted here.
        if (resources_.Contains(booking->resource) || tasks_.Contains(booking->task)) continue;
        // kFilterFlagged keeps only nonzero flags, and kFilterUnflagged keeps only zero ones.
        if (mode == kFilterFlagged && booking->flag == 0) continue;
        if (mode == kFilterUnflagged && booking->flag != 0) continue;
        if (out) out[passed] = booking;
        ++passed;
    }
    return passed;
}

int32_t FilterRecord::BeginChange() { return Root().Undo().BeginChange(*this); }
int32_t FilterRecord::Delete() {
    int32_t status = kDataOk;
    if (DeleteOutsideTransaction(*this, status)) return status;
    return Root().Undo().MarkDeleted(*this);
}

namespace {
template <class Set, class Record>
void ForgetIn(FilterRecord& filter, Set& set, const Record* record) {
    // A filter that does not name the record is not touched, so it opens no change.
    if (!set.Contains(record)) return;
    // BeginChange comes before Erase so that the set is recorded with the record as it was. Its
    // result is not checked.
    filter.BeginChange();
    set.Erase(record);
}
}  // namespace

void FilterRecord::Forget(const CResourceGroup* group) { ForgetIn(*this, resourceGroups_, group); }
void FilterRecord::Forget(const CResource* resource) { ForgetIn(*this, resources_, resource); }
void FilterRecord::Forget(const CTaskGroup* group) { ForgetIn(*this, taskGroups_, group); }
void FilterRecord::Forget(const CTask* task) { ForgetIn(*this, tasks_, task); }

// Properties

PropertiesRecord::PropertiesRecord(CPlanData* planRoot) : RecordCore(kKindProperties) {
    root = planRoot;
    // The default period runs from 1 January to 31 December of the current year, stored as Julian
    // days.
    int year = CDate::Today().GetYear();
    periodStart = CDate(1, 1, year).GetJulianDay();
    periodEnd = CDate(31, 12, year).GetJulianDay();
}

std::unique_ptr<RecordCore> PropertiesRecord::Clone() const {
    auto copy = std::make_unique<PropertiesRecord>(root);
    copy->AssignFrom(*this);
    return copy;
}

// The plan is write-protected exactly when the file reports it was opened with the second
// password.
bool PropertiesRecord::IsWriteProtected() { return Root().File().IsSecondPassword(); }
int32_t PropertiesRecord::BeginChange() { return Root().Undo().BeginChange(*this); }

void PropertiesRecord::ClearProtection() {
    // Only the protection flag, both passwords and the reserved bytes are zeroed.
    passwordFlag = 0;
    std::memset(password1, 0, sizeof password1);
    std::memset(password2, 0, sizeof password2);
    std::memset(reserved, 0, sizeof reserved);
}
