#include "calendar_week_cache.h"

#include <algorithm>
#include <limits>

#include "data_status.h"

namespace {

constexpr std::int64_t kMinutesPerDay = 1440;

std::int64_t FloorDays(std::int64_t minutes) {
    return minutes >= 0 ? minutes / kMinutesPerDay : -((-minutes + kMinutesPerDay - 1) / kMinutesPerDay);
}

std::int32_t KeyOf(std::int64_t day) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(day, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

void CalendarWeekCache::Show(const CDate& first, const CDate& last) {
    TakeBack();
    const int count = CCalendarModel::LayoutWeekCount(first, last);
    const std::int32_t firstKey = count > 0 ? first.GetJulianDay() : 0;
    const auto keyOf = [&](int w) { return firstKey + 7 * w; };
    // Each run of weeks not kept is laid out by one Layout of the model.
    for (int w = 0; w < count;) {
        if (weeks_.contains(keyOf(w))) {
            ++w;
            continue;
        }
        int end = w + 1;
        while (end < count && !weeks_.contains(keyOf(end))) ++end;
        LayOut(keyOf(w), end - w);
        w = end;
    }
    std::vector<CalendarWeek>& weeks = model_.weeks_;
    std::vector<CalendarDayCell>& cells = model_.cells_;
    weeks.clear();
    cells.clear();
    weeks.resize(static_cast<std::size_t>(count));
    for (int w = 0; w < count; ++w) {
        Week& kept = weeks_[keyOf(w)];
        CalendarWeek& week = weeks[static_cast<std::size_t>(w)];
        week.firstCell = static_cast<int>(cells.size());
        week.cellCount = static_cast<int>(kept.cells.size());
        cells.insert(cells.end(), kept.cells.begin(), kept.cells.end());
        week.segments = std::move(kept.segments);
        kept.lent = true;
        shown_.push_back(keyOf(w));
    }
    shownLayout_ = model_.layoutCount_;
    if (count == 0) return;
    // A page either side is kept for scrolling back; what lies further goes.
    const std::int32_t keepFrom = keyOf(-count), keepTo = keyOf(2 * count - 1);
    weeks_.erase(weeks_.begin(), weeks_.lower_bound(keepFrom));
    weeks_.erase(weeks_.upper_bound(keepTo), weeks_.end());
}

void CalendarWeekCache::TakeBack() {
    if (model_.layoutCount_ == shownLayout_ && model_.weeks_.size() == shown_.size()) {
        for (std::size_t w = 0; w < shown_.size(); ++w) {
            const auto it = weeks_.find(shown_[w]);
            if (it == weeks_.end() || !it->second.lent) continue;
            it->second.segments = std::move(model_.weeks_[w].segments);
            it->second.lent = false;
        }
    }
    // What was lent and did not come back is gone.
    std::erase_if(weeks_, [](const auto& entry) { return entry.second.lent; });
    shown_.clear();
}

// The model's own layout of the weeks, taken apart into kept weeks.
void CalendarWeekCache::LayOut(std::int32_t firstKey, int count) {
    model_.Layout(CDate::FromJulianDay(firstKey), CDate::FromJulianDay(firstKey + 7 * (count - 1)));
    for (std::size_t w = 0; w < model_.weeks_.size(); ++w) {
        CalendarWeek& week = model_.weeks_[w];
        Week& kept = weeks_[firstKey + 7 * static_cast<std::int32_t>(w)];
        const auto cells = model_.cells_.begin() + week.firstCell;
        kept.cells.assign(cells, cells + week.cellCount);
        kept.segments = std::move(week.segments);
        kept.lent = false;
    }
    laidOut_ += static_cast<long long>(model_.weeks_.size());
}

void CalendarWeekCache::ApplyChange(std::uint32_t mask, const CommitRecord* record) {
    const bool follows = record != nullptr && knowsSerial_ && record->serial == serial_ + 1;
    Remember(record);
    const bool bookingsAlone = mask == kChangeBookings && follows && record->mask == kChangeBookings &&
                               (record->bookings != nullptr || record->bookingCount == 0);
    if (!bookingsAlone) {
        weeks_.clear();
        return;
    }
    for (std::size_t i = 0; i < record->bookingCount; ++i) {
        const BookingChange& change = record->bookings[i];
        if (change.existedBefore) DropTouched(change.before);
        if (change.existsAfter) DropTouched(change.after);
    }
}

void CalendarWeekCache::DropAll(const CommitRecord* current) {
    Remember(current);
    weeks_.clear();
}

void CalendarWeekCache::Remember(const CommitRecord* record) {
    knowsSerial_ = record != nullptr;
    serial_ = record != nullptr ? record->serial : 0;
}

// A week's cells are days of the seven from its key, and a booking lies
// in the days from the one its earlier end falls on to the one its later
// end falls on (minutes past a day carried, as the cells do): every week
// holding one of those days goes.
void CalendarWeekCache::DropTouched(const BookingPlace& place) {
    const std::int64_t start = place.startDay * kMinutesPerDay + place.startMinutes;
    const std::int64_t end = place.endDay * kMinutesPerDay + place.endMinutes;
    const std::int32_t from = KeyOf(FloorDays(std::min(start, end)) - 6);
    const std::int32_t to = KeyOf(FloorDays(std::max(start, end)));
    weeks_.erase(weeks_.lower_bound(from), weeks_.upper_bound(to));
}
