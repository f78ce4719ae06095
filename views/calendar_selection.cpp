/*
 * Reports the calendar's selection to the host: the selected days as Julian days with an exclusive
 * end, and the bookings chosen. A selected booking is reported alone; otherwise the bookings in
 * the selected days come from a cache that keeps its list until dropped.
 */
#include "calendar_selection.h"

#include <algorithm>

#include "schedule_rows.h"

const std::vector<CBooking*>& CalendarSelectionCache::BookingsOf(const CalendarDaySelection& days,
                                                                 CBookingCollection* bookings) {
    if (valid_) return bookings_;
    bookings_.clear();
    valid_ = true;
    if (!days.exists || bookings == nullptr) return bookings_;
    // The end is the day after Upper, so the last selected day is fetched whole.
    FetchBookingsInPeriod(bookings, CDateTime(days.Lower()), CDateTime(CDate::FromJulianDay(days.Upper().GetJulianDay() + 1)), bookings_);
    return bookings_;
}

void FillCalendarSelection(SelectionRecord& record, CBooking* selected, const CalendarDaySelection& days,
                           CBookingCollection* bookings, CalendarSelectionCache& cache) {
    record.resourceGroupCount = record.resourceCount = record.taskGroupCount = record.taskCount = 0;
    record.startDate = record.endDate = 0;
    record.startTime = record.endTime = 0;
    if (days.exists) {
        record.startDate = days.Lower().GetJulianDay();
        record.endDate = days.Upper().GetJulianDay() + 1;
    }
    std::vector<CBooking*> one;
    if (selected != nullptr) one.push_back(selected);
    const std::vector<CBooking*>& chosen = selected != nullptr ? one : cache.BookingsOf(days, bookings);
    record.bookingCount = static_cast<std::int32_t>(chosen.size());
    if (record.bookings == nullptr) return;
    const std::size_t room = static_cast<std::size_t>(std::max(0, record.bookingCapacity));
    // At most bookingCapacity pointers are copied, and none for a negative capacity, while
    // bookingCount still gives the full count.
    std::copy_n(chosen.begin(), std::min(room, chosen.size()), record.bookings);
}
