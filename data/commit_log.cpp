/*
 * Turns a commit's booking records into BookingChange entries, each with the booking's resource,
 * task, start and end before and after. Gather fills gathered_ at the commit, and Announce swaps
 * it into the published record that listeners read, so Gather must precede Announce for the same
 * commit.
 */
#include "commit_log.h"

#include "records.h"

namespace {

BookingPlace PlaceOf(const CBooking& booking) {
    return {booking.resource, booking.task, booking.startDay, booking.startMinutes, booking.endDay,
            booking.endMinutes};
}

const BookingRecord& BookingOf(const RecordCore* record) { return *static_cast<const BookingRecord*>(record); }

}  // namespace

void CommitLog::Gather(uint32_t mask, const RecordPointers& added, const RecordPointers& changed,
                       const RecordPointers& deleted) {
    gathered_.clear();
    // Any other mask, even one that includes bookings alongside other kinds, gathers nothing.
    if (mask != kChangeBookings) return;
    gathered_.reserve(added.size() + changed.size() + deleted.size());
    for (const RecordCore* record : added) {
        const BookingRecord& booking = BookingOf(record);
        gathered_.push_back({&booking, booking.id, false, true, {}, PlaceOf(booking)});
    }
    for (const RecordCore* record : changed) {
        const BookingRecord& booking = BookingOf(record);
        // The place before comes from the backup; the place after comes from the record itself.
        gathered_.push_back({&booking, booking.id, true, true, PlaceOf(BookingOf(booking.backup.get())),
                             PlaceOf(booking)});
    }
    for (const RecordCore* record : deleted) {
        const BookingRecord& booking = BookingOf(record);
        // Deleted bookings carry only a place before, and added ones only a place after.
        gathered_.push_back({&booking, booking.id, true, false, PlaceOf(booking), {}});
    }
}

void CommitLog::Announce(uint32_t mask) {
    // The swap reuses the old published buffer for the next gathering; the serial rises on every
    // call, even with no bookings.
    published_.swap(gathered_);
    gathered_.clear();
    record_.mask = mask;
    ++record_.serial;
    record_.bookings = published_.empty() ? nullptr : published_.data();
    record_.bookingCount = published_.size();
}
