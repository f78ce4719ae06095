#pragma once

// The record of the last commit that called the listeners (CommitRecord in
// plan_data.h). A commit that changed bookings alone gathers them, with
// their places before and after, while its transaction closes; the record
// takes them, the mask and a new serial just before the listeners are
// called, and keeps them until the next call.

#include <cstdint>
#include <vector>

#include "plan_data.h"
#include "record_core.h"

class CommitLog {
public:
    // At each commit, with its mask. Only a mask of bookings alone gathers:
    // added, the bookings that join; changed, the bookings changed in place
    // (their backups hold the state before); deleted, the bookings that
    // leave, holding the state they had before the commit.
    void Gather(uint32_t mask, const RecordPointers& added, const RecordPointers& changed,
                const RecordPointers& deleted);
    // The listeners are about to be called with mask; the bookings gathered
    // since the last call are theirs.
    void Announce(uint32_t mask);

    const CommitRecord& Last() const { return record_; }

private:
    std::vector<BookingChange> gathered_, published_;
    CommitRecord record_;
};
