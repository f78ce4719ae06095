/*
 * Extends the calendar model with the report's settings, a period widened to whole weeks and
 * capped, column captions and fills, and the list of bookings that do not fit their day cells. As
 * weeks are laid out, CollectAdditional gathers the overflowing segments across calls.
 * TakeAdditional then empties that list and returns it sorted, with repeats removed. The free
 * functions format the additional-bookings table's days, moments and notes.
 */
#include "reports/calendar_report_model.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "plat/resource_strings.h"
#include "reports/calendar_report_pages.h"
#include "reports/report_period.h"
#include "reports/report_strings.h"
#include "support/time_bar_labels.h"
#include "support/working_time.h"

CCalendarReport::CCalendarReport(PlanContext context) : CCalendarModel(std::move(context)) {
    LoadSettings();
    UpdateVisibleWeekdays();
}

std::string CCalendarReport::GetTitle(const SettingGetter& get) {
    if (GetBoolSetting(get, "ReportsCalendarTitleEmpty", false)) return {};
    std::string title = GetStringSetting(get, "ReportsCalendarTitle", "");
    return title.empty() ? plat::LoadResString(kStrCalendarTitle) : title;
}

void CCalendarReport::LoadSettings() {
    CCalendarModel::LoadSettings();
    const SettingGetter& get = Context().settings;
    // Without a setting getter, the period and the flags keep their defaults after the model's own
    // settings are loaded.
    if (!get) return;
    ReadReportPeriod(get, "ReportsCalendarDateRange", firstDate, lastDate);
    showAdditional = GetBoolSetting(get, "ReportsCalendarShowAdditionalBookings", true);
    groupByDay = GetBoolSetting(get, "ReportsCalendarGroupBookingsByDay", false);
}

int CCalendarReport::WidenPeriod(CDate& first, CDate& last) {
    first = firstDate;
    last = lastDate;
    periodCut = false;
    // An invalid or reversed period gives no weeks and leaves periodCut false.
    if (!first.IsValid() || !last.IsValid() || last < first) return 0;
    GetWeekBounds(first, last);
    // Counted in 64 bits so that a very long span cannot overflow. Example: after widening, first
    // on day J and last on J+69 give 69/7+1 = 10 weeks; if CalendarWeekCount gives 8, last becomes
    // J+55 and periodCut is set.
    const std::int64_t fullWeeks =
        (static_cast<std::int64_t>(last.GetJulianDay()) - first.GetJulianDay()) / 7 + 1;
    const int weeks = CalendarWeekCount(first.GetJulianDay(), last.GetJulianDay());
    if (fullWeeks > weeks) {
        periodCut = true;
        last = AddDays(first, 7 * weeks - 1);
    }
    return weeks;
}

std::string CCalendarReport::RangeCaption() const {
    // An empty layout has no caption.
    if (Cells().empty()) return {};
    return FormatRangeCaption(Cells().front().start.date, Cells().back().start.date);
}

std::vector<std::string> CCalendarReport::ColumnNames() const {
    std::vector<int> weekdays;
    GetVisibleWeekdays(weekdays);
    // Falls back to the global locale names when the context carries none.
    const CLocaleNames& names = Context().localeNames != nullptr ? *Context().localeNames : g_localeNames;
    std::vector<std::string> result;
    for (int weekday : weekdays) result.push_back(names.DayNames()[static_cast<std::size_t>(weekday)]);
    return result;
}

bool CCalendarReport::IsWorkingWeekday(int weekday) const {
    const CPlanData* plan = Context().plan;
    // Without a plan or its properties, the default working time decides.
    const WorkingTime workingTime =
        plan != nullptr && plan->properties != nullptr ? WorkingTimeOf(*plan->properties) : WorkingTime{};
    return workingTime.workingDays[static_cast<std::size_t>(weekday)] != 0;
}

ui::COLORREF CCalendarReport::ColumnColor(int weekday, ui::COLORREF workingColor) const {
    const ui::COLORREF own = weekdayColors[static_cast<std::size_t>(weekday)];
    // White (0xFFFFFF) means the weekday has no colour of its own; any other value wins over the
    // working or non-working fill.
    if (own != 0xFFFFFF) return own;
    return IsWorkingWeekday(weekday) ? workingColor : nonWorkingColor;
}

bool CCalendarReport::CellOverflows(const CalendarDayCell& cell, int bookingsPerDay) {
    // With 3 bookings per day, a highest line of 3 overflows and a highest line of 2 does not.
    return cell.highestLine >= bookingsPerDay;
}

void CCalendarReport::CollectAdditional(const CalendarWeek& week, int bookingsPerDay) {
    if (!showAdditional) return;
    for (const CalendarSegment& segment : week.segments) {
        if (segment.line < bookingsPerDay) continue;
        // The entry is dated by the cell of the segment's first day within the week row.
        const CalendarDayCell& cell = Cells()[static_cast<std::size_t>(week.firstCell + segment.firstDay)];
        additional_.push_back({cell.start.date, segment.booking});
    }
}

std::vector<CalendarAdditionalBooking> CCalendarReport::TakeAdditional() {
    // std::exchange leaves additional_ empty, so later collecting starts a new list.
    std::vector<CalendarAdditionalBooking> list = std::exchange(additional_, {});
    bookings_.clear();
    // bookings_ mirrors list index by index, so keys_[i] belongs to list[i].
    for (const CalendarAdditionalBooking& entry : list) bookings_.push_back(entry.booking);
    // One key per entry, made before sorting: a comparison collates no name.
    MakeBookingKeys(bookings_, keys_);
    struct Entry {
        std::int32_t group;   // the day when grouping by day
        CalendarBookingKey key;
        const CBooking* booking;
        std::int32_t day;
        std::size_t index;
    };
    std::vector<Entry> entries;
    entries.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::int32_t day = list[i].day.GetJulianDay();
        // Without grouping every group value is 0, so entries are ordered by key alone.
        entries.push_back({groupByDay ? day : 0, keys_[i], list[i].booking, day, i});
    }
    // Equal keys keep one order (by booking, then day), so that a booking
    // listed in several weeks stands in one run and is listed once (once
    // per day when grouping by day).
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.group, a.key, a.booking, a.day) < std::tie(b.group, b.key, b.booking, b.day);
    });
    std::vector<CalendarAdditionalBooking> sorted;
    sorted.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // After sorting, entries with the same booking and group sit together, and only the first
        // one, with the earliest day, is kept. Example: a booking collected for weeks starting on
        // days 10 and 17 is kept once, under day 10, without grouping; when grouping by day, both
        // entries stay.
        if (i > 0 && entries[i].booking == entries[i - 1].booking && entries[i].group == entries[i - 1].group)
            continue;
        // The original entry is copied by its index, keeping its day.
        sorted.push_back(list[entries[i].index]);
    }
    return sorted;
}

std::string FormatAdditionalStart(const CBooking& booking) {
    return FormatTimeBarLabel(BookingMoment(booking.startDay, booking.startMinutes), 2, false);
}

std::string FormatAdditionalEnd(const CBooking& booking) {
    return FormatTimeBarLabel(BookingMoment(booking.endDay, booking.endMinutes), 2, true);
}

std::string FormatAdditionalDay(const CDate& day) { return FormatTimeBarLabel(CDateTime(day), 4, false); }

std::string NotesOnOneLine(const char* text) {
    // A null text gives an empty line.
    std::string line = text != nullptr ? text : "";
    std::replace(line.begin(), line.end(), '\n', ' ');
    // Carriage returns are dropped, so a CR LF pair becomes a single blank.
    line.erase(std::remove(line.begin(), line.end(), '\r'), line.end());
    return line;
}
