/*
 * Keeps a sorted index beside a list of booking pointers, so the bookings overlapping a period are
 * found without scanning them all. Each slot copies one booking's start key, sequence and end key,
 * at the same place as the booking in the list, ordered by start, then sequence. A tree over fixed
 * blocks of slots holds the latest end in each block and subtree, which lets a query find earlier
 * bookings still running. Apply edits small batches in place and merges larger ones; the tree is
 * patched after in-place edits and rebuilt by the next query after a merge.
 */
#include "booking_order.h"

#include <algorithm>
#include <climits>

#include "records.h"

namespace {

// Booking by booking, each change costs a search of the order (a few dozen
// reads far apart) and a shift; past this many, merging is as quick.
constexpr std::size_t kFewChanges = 64;

// Moves the element at from to to; those between move up or down by one.
template <class Vector>
void Shift(Vector& elements, std::size_t from, std::size_t to) {
    auto at = [&](std::size_t i) { return elements.begin() + static_cast<std::ptrdiff_t>(i); };
    // Example: over a b c d, moving from 0 to 2 gives b c a d, and from 2 to 0 gives c a b d.
    if (to > from)
        std::rotate(at(from), at(from + 1), at(to + 1));
    else
        std::rotate(at(to), at(from), at(from + 1));
}

}  // namespace

int64_t StartKeyOf(const CBooking& booking) {
    return PeriodKey(booking.startDay, booking.startMinutes);
}

int64_t EndKeyOf(const CBooking& booking) { return PeriodKey(booking.endDay, booking.endMinutes); }

bool BookingOrder::Before(const BookingRecord* a, const BookingRecord* b) {
    // Records with the same start keep the order of their sequences, which Rekey hands out rising,
    // so a booking rekeyed later sorts after earlier ones.
    if (a->sortKey != b->sortKey) return a->sortKey < b->sortKey;
    return a->sequence < b->sequence;
}

void BookingOrder::Rekey(BookingRecord& booking) {
    booking.sortKey = StartKeyOf(booking);
    booking.sequence = nextSequence_++;
}

std::size_t BookingOrder::Position(const BookingRecord& booking) const {
    // Searches by the stored keys, not the booking's current times, so a moved booking that is not
    // yet rekeyed is found at its old place.
    auto found = std::lower_bound(slots_.begin(), slots_.end(), booking, [](const Slot& slot, const BookingRecord& b) {
        return slot.start != b.sortKey ? slot.start < b.sortKey : slot.sequence < b.sequence;
    });
    return static_cast<std::size_t>(found - slots_.begin());
}

std::size_t BookingOrder::PlaceFor(int64_t start) const {
    // Searches on start alone and returns the place after every slot with this start, where a
    // freshly rekeyed booking belongs because its sequence is the newest.
    auto found = std::upper_bound(slots_.begin(), slots_.end(), start,
                                  [](int64_t key, const Slot& slot) { return key < slot.start; });
    return static_cast<std::size_t>(found - slots_.begin());
}

int64_t BookingOrder::BlockEnd(std::size_t block) const {
    int64_t end = LLONG_MIN;
    for (std::size_t i = block * kBlock; i < std::min(slots_.size(), (block + 1) * kBlock); ++i)
        end = std::max(end, slots_[i].end);
    return end;
}

void BookingOrder::Build() {
    // The leaf count is the smallest power of two not below the block count: 5 blocks give 8
    // leaves and 16 entries, with the root at 1 and node k's children at 2k and 2k+1.
    leaves_ = 1;
    while (leaves_ < Blocks()) leaves_ *= 2;
    maxEnd_.assign(2 * leaves_, LLONG_MIN);
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        int64_t& leaf = maxEnd_[leaves_ + i / kBlock];
        leaf = std::max(leaf, slots_[i].end);
    }
    for (std::size_t node = leaves_ - 1; node >= 1; --node)
        maxEnd_[node] = std::max(maxEnd_[2 * node], maxEnd_[2 * node + 1]);
    treeValid_ = true;
}

void BookingOrder::Refresh(std::size_t first, std::size_t last) {
    // An invalid tree is rebuilt whole by the next query, so patching it would be wasted; once
    // added slots need more blocks than there are leaves, the tree is dropped for that rebuild.
    if (!treeValid_ || first >= last) return;
    if (Blocks() > leaves_) {
        treeValid_ = false;
        return;
    }
    const std::size_t firstBlock = first / kBlock, lastBlock = (last - 1) / kBlock;
    // Recomputes the leaves of the touched blocks, then each level's parents between the two ends,
    // halving the range until the root.
    for (std::size_t block = firstBlock; block <= lastBlock; ++block) maxEnd_[leaves_ + block] = BlockEnd(block);
    for (std::size_t lo = (leaves_ + firstBlock) / 2, hi = (leaves_ + lastBlock) / 2; lo >= 1; lo /= 2, hi /= 2)
        for (std::size_t node = lo; node <= hi; ++node)
            maxEnd_[node] = std::max(maxEnd_[2 * node], maxEnd_[2 * node + 1]);
}

void BookingOrder::Collect(std::size_t node, std::size_t lo, std::size_t hi, std::size_t limit,
                           int64_t start, const Bookings& items, std::vector<BookingRecord*>& out) const {
    // Skips a subtree whose blocks all start at or past the limit, or whose latest end does not
    // pass start, since no booking in it can overlap.
    if (lo * kBlock >= limit || maxEnd_[node] <= start) return;
    if (hi - lo == 1) {
        for (std::size_t i = lo * kBlock; i < std::min(limit, (lo + 1) * kBlock); ++i)
            if (slots_[i].end > start) out.push_back(items[i]);
        return;
    }
    std::size_t mid = lo + (hi - lo) / 2;
    Collect(2 * node, lo, mid, limit, start, items, out);
    Collect(2 * node + 1, mid, hi, limit, start, items, out);
}

void BookingOrder::Query(const Bookings& items, int64_t start, int64_t end,
                         std::vector<BookingRecord*>& out) {
    // Appends to out without clearing it: first the earlier bookings still running at start, in
    // order, then those starting from start up to but not at end. Starts 8, 9, 10, 12 with ends 9,
    // 11, 11, 13 and the period 10 to 12 give the bookings starting at 9 and 10.
    const auto [first, last] = Split(items, start, end, out);
    out.insert(out.end(), items.begin() + static_cast<std::ptrdiff_t>(first),
               items.begin() + static_cast<std::ptrdiff_t>(last));
}

std::pair<std::size_t, std::size_t> BookingOrder::Split(const Bookings& items, int64_t start, int64_t end,
                                                        std::vector<BookingRecord*>& before) {
    // An empty or reversed order or period adds nothing; a period whose end equals its start still
    // collects the bookings running across it.
    if (end < start || slots_.empty()) return {0, 0};
    if (!treeValid_) Build();
    auto startBelow = [](const Slot& slot, int64_t key) { return slot.start < key; };
    auto first = std::lower_bound(slots_.begin(), slots_.end(), start, startBelow);
    auto last = std::lower_bound(first, slots_.end(), end, startBelow);
    auto split = static_cast<std::size_t>(first - slots_.begin());
    Collect(1, 0, leaves_, split, start, items, before);
    return {split, static_cast<std::size_t>(last - slots_.begin())};
}

void BookingOrder::Apply(Bookings& items, Change change) {
    // A resized booking keeps its slot, found by its stored keys; only the slot's end key and the
    // tree above it change.
    for (const BookingRecord* booking : change.resized) {
        const std::size_t at = Position(*booking);
        slots_[at].end = EndKeyOf(*booking);
        Refresh(at, at + 1);
    }
    if (change.removed.empty() && change.added.empty() && change.moved.empty()) return;
    // The local path is taken while the slots it shifts add up to no more than the whole order,
    // which a merge rewrites; one removal at 990 of 1000 costs 10.
    if (LocalCost(change) <= slots_.size())
        ApplyLocally(items, change);
    else
        Merge(items, std::move(change));
}

std::size_t BookingOrder::LocalCost(const Change& change) const {
    const std::size_t n = slots_.size();
    if (change.removed.size() + change.added.size() + change.moved.size() > kFewChanges) return SIZE_MAX;
    std::size_t cost = 0;
    for (const BookingRecord* booking : change.removed) cost += n - Position(*booking);
    for (const BookingRecord* booking : change.added) cost += n - PlaceFor(StartKeyOf(*booking));
    for (const BookingRecord* booking : change.moved) {
        // from is found by the old keys and to by the new start, since the booking is not yet
        // rekeyed.
        const std::size_t from = Position(*booking), to = PlaceFor(StartKeyOf(*booking));
        cost += from < to ? to - from : from - to;
    }
    return cost;
}

// Each step leaves the order sorted, so the next one finds its places by
// binary search. A joining booking goes after every booking of its start,
// so the bookings join in the order of their new sequences, added ones
// first: the merge's result.
void BookingOrder::ApplyLocally(Bookings& items, const Change& change) {
    for (const BookingRecord* booking : change.removed) {
        const std::size_t at = Position(*booking);
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(at));
        slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(at));
        // Every slot from at to the old last one moved down, so the refresh runs one past the new
        // size to redo the block that lost its last slot.
        Refresh(at, slots_.size() + 1);
    }
    for (BookingRecord* booking : change.added) {
        Rekey(*booking);
        const std::size_t at = PlaceFor(booking->sortKey);
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), booking);
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(at),
                      {booking->sortKey, booking->sequence, EndKeyOf(*booking)});
        Refresh(at, slots_.size());
    }
    for (BookingRecord* booking : change.moved) {
        const std::size_t from = Position(*booking);
        Rekey(*booking);
        std::size_t to = PlaceFor(booking->sortKey);
        // Example: from 2 with PlaceFor giving 6 lands at 5, because 6 was counted with the
        // booking still at 2.
        if (to > from) --to;   // its old place, before the new one, is left
        Shift(items, from, to);
        Shift(slots_, from, to);
        slots_[to] = {booking->sortKey, booking->sequence, EndKeyOf(*booking)};
        Refresh(std::min(from, to), std::max(from, to) + 1);
    }
}

void BookingOrder::Merge(Bookings& items, Change change) {
    if (!change.removed.empty() || !change.moved.empty()) {
        std::vector<std::size_t> gone;
        gone.reserve(change.removed.size() + change.moved.size());
        for (const BookingRecord* booking : change.removed) gone.push_back(Position(*booking));
        for (const BookingRecord* booking : change.moved) gone.push_back(Position(*booking));
        std::sort(gone.begin(), gone.end());
        std::size_t kept = 0, next = 0;
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (next < gone.size() && gone[next] == i) {
                ++next;
                continue;
            }
            items[kept] = items[i];
            slots_[kept] = slots_[i];
            ++kept;
        }
        items.resize(kept);
        slots_.resize(kept);
    }
    Bookings& incoming = change.added;
    for (BookingRecord* booking : incoming) Rekey(*booking);
    // Moved bookings are rekeyed after the added ones, so at an equal start the added ones come
    // first, as in ApplyLocally.
    for (BookingRecord* booking : change.moved) {
        Rekey(*booking);
        incoming.push_back(booking);
    }

    // A load brings its bookings in start order already.
    if (!std::is_sorted(incoming.begin(), incoming.end(), Before))
        std::sort(incoming.begin(), incoming.end(), Before);
    // Merged from the back, in place: only the bookings after the first
    // incoming one move, and no second copy of the order is made.
    std::size_t kept = items.size();
    items.resize(kept + incoming.size());
    slots_.resize(kept + incoming.size());
    std::size_t write = items.size();
    std::size_t next = incoming.size();
    // Each step writes the later of the last kept slot and the last incoming booking at the back;
    // once the incoming run out, the kept prefix already sits in place.
    while (next > 0) {
        BookingRecord* booking = incoming[next - 1];
        // Reads slot 0 when nothing is kept, only to avoid index -1; keptGoesAfter is then false.
        const Slot& last = slots_[kept - (kept > 0 ? 1 : 0)];
        bool keptGoesAfter = kept > 0 && (last.start != booking->sortKey ? last.start > booking->sortKey
                                                                         : last.sequence > booking->sequence);
        --write;
        if (keptGoesAfter) {
            items[write] = items[kept - 1];
            slots_[write] = slots_[kept - 1];
            --kept;
        } else {
            items[write] = booking;
            slots_[write] = {booking->sortKey, booking->sequence, EndKeyOf(*booking)};
            --next;
        }
    }
    treeValid_ = false;
}

bool BookingOrder::Holds(const Bookings& items) const {
    // Checks every rule the order keeps: equal sizes, each slot matching its booking's keys and
    // current end, strictly rising keys, and, when the tree is valid, its shape and every maximum.
    if (slots_.size() != items.size()) return false;
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        const Slot& slot = slots_[i];
        if (slot.start != items[i]->sortKey || slot.sequence != items[i]->sequence || slot.end != EndKeyOf(*items[i]))
            return false;
        if (i > 0 && !(slots_[i - 1].start != slot.start ? slots_[i - 1].start < slot.start
                                                         : slots_[i - 1].sequence < slot.sequence))
            return false;
    }
    if (!treeValid_) return true;
    if (leaves_ < Blocks() || (leaves_ & (leaves_ - 1)) != 0 || maxEnd_.size() != 2 * leaves_) return false;
    for (std::size_t block = 0; block < leaves_; ++block)
        if (maxEnd_[leaves_ + block] != BlockEnd(block)) return false;
    for (std::size_t node = 1; node < leaves_; ++node)
        if (maxEnd_[node] != std::max(maxEnd_[2 * node], maxEnd_[2 * node + 1])) return false;
    return true;
}

void BookingOrder::Clear() {
    slots_.clear();
    maxEnd_.clear();
    treeValid_ = false;
}
