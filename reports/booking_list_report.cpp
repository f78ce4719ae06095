/*
 * Builds the booking list's data: for each resource or task in list order that passes the active
 * filter, the bookings inside the report range, each with a formatted working duration, plus a
 * formatted total per item. LoadSettings must run before ListGroups, because ListGroups reads the
 * range, the grouping and the duration flags that LoadSettings sets. ListGroups refills one reused
 * group per item and hands it to a visitor. BuildModel's visitor moves each group into groups,
 * while a streaming caller can write each group and drop it. FormatStart and FormatEnd share one
 * label cache, which is cleared whenever the date format code changes.
 */
#include "reports/booking_list_report.h"

#include <algorithm>
#include <utility>

#include "plat/checked_format.h"
#include "plat/resource_strings.h"
#include "reports/report_item_lists.h"
#include "reports/report_period.h"
#include "reports/report_strings.h"
#include "schedule_rows.h"
#include "string_ids.h"
#include "support/time_bar_labels.h"

namespace {

// 24:00 counts as 0:00 of the next day when measuring.
CDateTime MomentForDuration(std::int32_t day, std::int16_t minutes) {
    // Any value of kMinutesPerDay or more is treated this way, so day 100 at 1440 minutes gives
    // day 101 at 0:00; smaller values keep their own day.
    if (minutes >= CTimeOfDay::kMinutesPerDay) return CDateTime(CDate::FromJulianDay(day + 1));
    return CDateTime(CDate::FromJulianDay(day), CTimeOfDay(minutes));
}

}  // namespace

const char* BookingListGroup::Name() const {
    // The resource takes precedence, and a group with neither gives an empty name rather than
    // null.
    if (resource != nullptr) return resource->name;
    return task != nullptr ? task->name : "";
}

void CBookingListReport::ReadRange(const SettingGetter& get, CDate& first, CDate& last) {
    ReadReportPeriod(get, "ReportsBookingListDateRange", first, last);
}

std::string CBookingListReport::ReportTitle(const SettingGetter& get) {
    // The switch that hides the title wins over any title text; an empty title text falls back to
    // the resource string.
    if (GetBoolSetting(get, "ReportsBookingListTitleEmpty", false)) return {};
    std::string title = GetStringSetting(get, "ReportsBookingListTitle", "");
    return title.empty() ? plat::LoadResString(kStrBookingListTitle) : title;
}

void CBookingListReport::ReadSettings(const SettingGetter& get) {
    groupByResources = GetBoolSetting(get, "ReportsBookingListGroupByResources", true);
    dateFormat = GetIntSetting(get, "ReportsBookingListDateFormat", 2);
    dateAlignmentRight = GetBoolSetting(get, "ReportsBookingListDateAlignment", true);
    showNotes = GetBoolSetting(get, "ReportsBookingListDateShowNotes", false);
    showDuration = GetBoolSetting(get, "ReportsBookingListDateShowDuration", true);
    // The total is forced off whenever durations are hidden, whatever its own setting says.
    showDurationTotal = showDuration && GetBoolSetting(get, "ReportsBookingListDateShowDurationTotal", true);
    durationRealTime = GetBoolSetting(get, "DurationRealTime", false);
    durationFormat = GetIntSetting(get, "ViewFormatDuration", 4);
}

int CBookingListReport::BuildModel(const PlanContext& context) {
    // Cleared first, so a second build replaces the groups instead of appending to them.
    groups.clear();
    LoadSettings(context.settings);
    // The visitor moves each group out; FillGroup resets every field of the moved-from group on
    // the next item, so it can be reused.
    return ListGroups(context, [this](BookingListGroup& group) { groups.push_back(std::move(group)); });
}

void CBookingListReport::LoadSettings(const SettingGetter& get) {
    // The range must be read before the subtitle, because the subtitle formats rangeStart and
    // rangeEnd.
    ReadRange(get, rangeStart, rangeEnd);
    ReadSettings(get);
    subtitle = plat::FormatChecked(plat::LoadResString(ids::REPORT_BOOKING_LIST_SUBTITLE),
                                   {FormatTimeBarLabel(CDateTime(rangeStart), 3, false),
                                    FormatTimeBarLabel(CDateTime(rangeEnd), 3, false)});
}

int CBookingListReport::ListGroups(const PlanContext& context, const std::function<void(BookingListGroup&)>& visit) {
    CPlanData* plan = context.plan;
    // Without a plan no group is made and visit is never called.
    if (plan == nullptr) return 0;

    // Without plan properties the default working time is used for measuring.
    const WorkingTime wt = plan->properties != nullptr ? WorkingTimeOf(*plan->properties) : WorkingTime{};
    // The view's public filter applies only while the filter setting is on.
    CFilter* filter = GetBoolSetting(context.settings, "ViewFilterActive", false) ? context.publicFilter : nullptr;
    std::vector<ReportItemRow> rows;
    if (groupByResources)
        BuildResourceItemList(plan, rows);
    else
        BuildTaskItemList(plan, rows);
    std::vector<CBooking*> found, passed;
    BookingListGroup group;
    int count = 0;
    for (const ReportItemRow& row : rows) {
        if (row.item == nullptr) continue;
        // Exactly one of resource and task is set, matching the kind of list built above;
        // FillGroup relies on this to decide whose bookings to query.
        CResource* resource = groupByResources ? static_cast<CResource*>(row.item) : nullptr;
        CTask* task = groupByResources ? nullptr : static_cast<CTask*>(row.item);
        if (IsExcludedByFilter(ScheduleRowItem{nullptr, resource, nullptr, task}, filter)) continue;
        // found and passed live across iterations, so their storage is reused from item to item.
        FillGroup(group, filter, wt, resource, task, found, passed);
        visit(group);
        ++count;
    }
    return count;
}

void CBookingListReport::FillGroup(BookingListGroup& group, CFilter* filter, const WorkingTime& wt,
                                   CResource* resource, CTask* task, std::vector<CBooking*>& found,
                                   std::vector<CBooking*>& passed) const {
    // The query is half-open in Julian days: from rangeStart at 0:00 up to the day after rangeEnd,
    // so a range of days 10 to 12 asks for days 10 up to 13.
    const std::int32_t first = rangeStart.GetJulianDay();
    const std::int32_t end = AddDays(rangeEnd, 1).GetJulianDay();
    const int count = resource != nullptr ? resource->GetBookingCount(first, 0, end, 0)
                                          : task->GetBookingCount(first, 0, end, 0);
    // A negative count is taken as zero, and the buffer is sized before GetBookings fills it.
    found.resize(static_cast<std::size_t>(std::max(0, count)));
    const int got = resource != nullptr ? resource->GetBookings(found.data(), first, 0, end, 0)
                                        : task->GetBookings(found.data(), first, 0, end, 0);
    passed.clear();
    // The number returned is clamped to the buffer's size before filtering, so at most count
    // entries are read.
    FilterObjects(found.data(), std::clamp(got, 0, count), passed, filter);

    group.resource = resource;
    group.task = task;
    group.bookings.clear();
    group.bookings.reserve(passed.size());
    // The same half-open bounds as the query, expressed as moments, for clipping.
    const CDateTime from(rangeStart), to(AddDays(rangeEnd, 1));
    double total = 0;
    for (std::size_t i = 0; i < passed.size(); ++i) {
        // Bookings lie all over memory; asking for a few ahead hides the wait.
        if (i + 8 < passed.size()) __builtin_prefetch(passed[i + 8]);
        CBooking* booking = passed[i];
        CDateTime start = MomentForDuration(booking->startDay, booking->startMinutes);
        CDateTime stop = MomentForDuration(booking->endDay, booking->endMinutes);
        // With clipping on, a booking from day 9 at 12:00 to day 10 at 12:00, in a range starting
        // on day 10, is measured only from day 10 at 0:00 to 12:00.
        if (restrictDurations) {
            start = std::max(start, from);
            stop = std::min(stop, to);
        }
        // Minutes are summed unformatted, so the total is formatted once from the exact sum and
        // not from rounded texts.
        const double minutes = BookingWorkingMinutes(wt, start, stop, kUnitMinutes, durationRealTime);
        total += minutes;
        group.bookings.push_back({booking, FormatDuration(wt, minutes, durationFormat, kUnitMinutes)});
    }
    group.total = FormatDuration(wt, total, durationFormat, kUnitMinutes);
}

const char* CBookingListReport::OtherName(const CBooking& booking) const {
    // Picks the side the list is not grouped by; an empty name stands for a missing record.
    const CNamedRecord* other = groupByResources ? static_cast<const CNamedRecord*>(booking.task)
                                                 : static_cast<const CNamedRecord*>(booking.resource);
    return other != nullptr ? other->name : "";
}

const std::string& CBookingListReport::MomentLabels::Of(std::int32_t day, std::int16_t minutes, int code, bool end) {
    // Enough for every moment of years of bookings; a list past it starts again.
    constexpr std::size_t kMost = 1 << 18;
    // The cache is dropped when the format code changes, because every label depends on it, and
    // when it reaches 262144 entries, which bounds its memory.
    if (code != code_ || labels_.size() >= kMost) {
        labels_.clear();
        code_ = code;
    }
    // The end flag goes in bit 0, the minutes as 16 bits in bits 1 to 16, and the day from bit 17
    // up, so a start label and an end label of the same moment are cached apart, since the label
    // call takes the end flag.
    const std::uint64_t key = std::uint64_t(std::uint32_t(day)) << 17 | std::uint64_t(std::uint16_t(minutes)) << 1 | end;
    auto [it, added] = labels_.try_emplace(key);
    // The label is formatted only the first time its key is seen.
    if (added) it->second = FormatTimeBarLabel(BookingMoment(day, minutes), code, end);
    return it->second;
}

std::string CBookingListReport::FormatStart(const CBooking& booking) const {
    // Returns a copy, so a later clearing of the cache cannot leave the caller holding a dangling
    // reference.
    return labels_.Of(booking.startDay, booking.startMinutes, dateFormat, false);
}

std::string CBookingListReport::FormatEnd(const CBooking& booking) const {
    return labels_.Of(booking.endDay, booking.endMinutes, dateFormat, true);
}

bool CBookingListReport::ShowsTotal(const BookingListGroup& group) const {
    // A group with a single booking already shows that booking's duration in its own row.
    return showDuration && showDurationTotal && group.bookings.size() >= 2;
}
