#pragma once

// The period index of the booking collection. Bookings stay in start order;
// beside them lies a slot per booking with its start, its place among equal
// starts and its end, so that commits and queries work on contiguous keys
// instead of visiting every record. A tree of the largest end over blocks of
// that order finds the bookings that start before a period and reach into
// it without looking at the others: a query costs O((k + 1) log n) for k
// bookings returned. The tree is built by the first query after a large
// commit, and kept by the small ones.

#include <cstdint>
#include <utility>
#include <vector>

#include "large_memory.h"

class BookingRecord;
class CBooking;

// (day, minutes) as one ordered key.
inline int64_t PeriodKey(int32_t day, int16_t minutes) {
    return static_cast<int64_t>(day) * 65536 + (static_cast<int32_t>(minutes) + 32768);
}
int64_t StartKeyOf(const CBooking& booking);
int64_t EndKeyOf(const CBooking& booking);

class BookingOrder {
public:
    using Bookings = LargeVector<BookingRecord*>;

    // What one commit does to the order.
    struct Change {
        Bookings removed;   // leave
        Bookings added;     // join after the bookings of equal start
        Bookings moved;     // a new start: leave, and join after the bookings of that start
        Bookings resized;   // the same start, perhaps a new end
    };

    // Appends to out the bookings of items that overlap [start, end), by the
    // keys of their last commit: first those starting before start and
    // ending after it, then those starting in [start, end). Nothing when
    // end < start.
    void Query(const Bookings& items, int64_t start, int64_t end, std::vector<BookingRecord*>& out);
    // The same bookings without copying most of them: those starting before
    // start and ending after it are appended to before; those starting in
    // [start, end) are items[first, last) of the returned pair.
    std::pair<std::size_t, std::size_t> Split(const Bookings& items, int64_t start, int64_t end,
                                              std::vector<BookingRecord*>& before);

    // Applies a commit to items and gives the joining bookings their keys,
    // added ones first. A few changes shift only the stretch of the order
    // between each booking's old and new place; many are merged in one pass
    // over the whole order.
    void Apply(Bookings& items, Change change);

    void Clear();

    // The keys at a position of the order.
    int64_t StartAt(std::size_t position) const { return slots_[position].start; }
    int64_t EndAt(std::size_t position) const { return slots_[position].end; }

    // True when the slots are those of items, in strict (start, sequence)
    // order, and every node of a built tree holds the largest end below it.
    // The tests check it after every commit.
    bool Holds(const Bookings& items) const;

    // The collection's order: start, then the place among equal starts.
    static bool Before(const BookingRecord* a, const BookingRecord* b);

private:
    struct Slot {
        int64_t start;
        uint64_t sequence;
        int64_t end;
    };

    void Rekey(BookingRecord& booking);
    std::size_t Position(const BookingRecord& booking) const;
    // Where a booking of this start joins: after every booking of that start.
    std::size_t PlaceFor(int64_t start) const;
    // The elements the change would shift, applied booking by booking.
    std::size_t LocalCost(const Change& change) const;
    void ApplyLocally(Bookings& items, const Change& change);
    void Merge(Bookings& items, Change change);

    static constexpr std::size_t kBlock = 8;   // slots under one leaf of the tree
    std::size_t Blocks() const { return (slots_.size() + kBlock - 1) / kBlock; }
    int64_t BlockEnd(std::size_t block) const;
    void Build();
    // The leaves over slots [first, last) (past the end: none), and the
    // nodes above them.
    void Refresh(std::size_t first, std::size_t last);
    // Leaves are blocks [lo, hi); limit is a slot.
    void Collect(std::size_t node, std::size_t lo, std::size_t hi, std::size_t limit, int64_t start,
                 const Bookings& items, std::vector<BookingRecord*>& out) const;

    LargeVector<Slot> slots_;   // beside the items, in the same order
    uint64_t nextSequence_ = 1;
    bool treeValid_ = false;
    std::size_t leaves_ = 0;    // a power of two, at least the blocks
    LargeVector<int64_t> maxEnd_;
};
