/*
 * Sets up the schedule report's parameters and counts the columns of its period. The constructor
 * starts from today and loads all settings: label, model and time-bar settings first, then the
 * fixed or visible period, page limits, label column, kind of rows and collapsed groups.
 * PeriodStart moves a start in non-working time to where shown time begins. StepColumns walks base
 * units one at a time; CountColumns caps that walk for layout, and CountAllColumns finishes it
 * with large strides and a binary search to report the full count.
 */
#include "reports/schedule_report.h"

#include <algorithm>
#include <climits>
#include <unordered_map>
#include <vector>

#include "date_setting.h"
#include "plat/resource_strings.h"
#include "reports/report_strings.h"
#include "support/setting_ranges.h"

namespace {

// The ids listed in the setting that name a group of the collection.
template <class Group, class Collection, class Mark>
void MarkListedGroups(const SettingGetter& get, std::string_view key, Collection* collection, Mark mark) {
    // Ids are separated by spaces; a null collection or an empty list marks nothing.
    std::vector<std::string> ids;
    if (collection == nullptr || GetListSetting(get, key, ids, " ") == 0) return;
    // A negative count gives an empty buffer; GetAll's result is clamped to the buffer's size so
    // no slot past what was filled is read.
    std::vector<Group*> groups(static_cast<std::size_t>(std::max(0, collection->GetCount())));
    groups.resize(static_cast<std::size_t>(
        std::clamp(collection->GetAll(groups.data()), 0, static_cast<int>(groups.size()))));
    // With duplicate ids the first group is kept (emplace does not overwrite); null entries are
    // skipped.
    std::unordered_map<std::int32_t, Group*> byId;
    for (Group* group : groups)
        if (group != nullptr) byId.emplace(group->id, group);
    for (const std::string& text : ids) {
        // Text that does not parse reads as 0 and so matches only a group whose id is 0; an id
        // listed twice is marked twice.
        const auto found = byId.find(ParseInt(text, 0));
        if (found != byId.end()) mark(found->second);
    }
}

}  // namespace

CScheduleReport::CScheduleReport(PlanContext context) : CScheduleModel(std::move(context)) {
    // Both dates default to today, so with no settings the period is the single day of today.
    firstDate = lastDate = CDate::Today();
    markToday = false;
    LoadParameters();
}

void CScheduleReport::LoadParameters() {
    const SettingGetter& get = Context().settings;
    // Without a getter only these defaults remain.
    if (!get) return;
    CScheduleLabelSettings::LoadSettings(get);
    CScheduleModel::LoadSettings();
    CScheduleTimeBarSettings::LoadSettings(get);

    // Each Get falls back to the current value, so a missing key keeps today's date or time 0.
    if (GetBoolSetting(get, "ReportsScheduleDateRangeFixed", false)) {
        firstDate = GetDateSetting(get, "ReportsScheduleDateRangeFixedStartDate", firstDate);
        lastDate = GetDateSetting(get, "ReportsScheduleDateRangeFixedEndDate", lastDate);
        firstTime = GetIntSetting(get, "ReportsScheduleTimeRangeFixedStartTime", firstTime.GetMinutes());
        lastTime = GetIntSetting(get, "ReportsScheduleTimeRangeFixedEndTime", lastTime.GetMinutes());
    } else {
        firstDate = GetDateSetting(get, "ViewVisibleDateFirst", firstDate);
        firstTime = GetIntSetting(get, "ViewVisibleTimeFirst", firstTime.GetMinutes());
        lastDate = GetDateSetting(get, "ViewVisibleDateLast", lastDate);
        lastTime = GetIntSetting(get, "ViewVisibleTimeLast", lastTime.GetMinutes());
    }
    // For example, PageMax 5 with Pages 8 gives 5 pages across, and a PageMax of 0 becomes 1,
    // forcing a single page.
    const int pageMax = std::clamp(GetIntSetting(get, "ReportsSchedulePageMax", 100), 1, kMaxPagesAcross);
    pagesAcross = std::clamp(GetIntSetting(get, "ReportsSchedulePages", 1), 1, pageMax);
    // 400 hundredths of a centimetre, that is 4 cm, kept within 0 to kMaxPrintedWidthSetting.
    labelColumnWidth = GetIntSettingIn(get, "ReportsSchedulePrinterWidthLabelColumn", 400, 0, kMaxPrintedWidthSetting);
    // A missing ViewActive reads 0, so the rows are resources; only 1 gives a task schedule.
    resourceMode = GetIntSetting(get, "ViewActive", 0) != 1;
    LoadCollapsedGroups();
}

void CScheduleReport::LoadCollapsedGroups() {
    const PlanContext& context = Context();
    if (context.plan == nullptr) return;
    MarkListedGroups<CResourceGroup>(context.settings, "ViewGroupsCollapsedResources", context.plan->resourceGroups,
                                     [this](CResourceGroup* group) { SetResourceGroupCollapsed(group, true); });
    MarkListedGroups<CTaskGroup>(context.settings, "ViewGroupsCollapsedTasks", context.plan->taskGroups,
                                 [this](CTaskGroup* group) { SetTaskGroupCollapsed(group, true); });
}

std::string CScheduleReport::GetTitle(const SettingGetter& get) {
    // TitleEmpty wins over any title text; an empty title setting falls back to the resource
    // string.
    if (GetBoolSetting(get, "ReportsScheduleTitleEmpty", false)) return {};
    std::string title = GetStringSetting(get, "ReportsScheduleTitle", "");
    return title.empty() ? plat::LoadResString(kStrScheduleTitle) : title;
}

CDateTime CScheduleReport::PeriodStart() const {
    CDateTime start(firstDate, firstTime);
    // No shift with non-working time shown, with baseUnit 4 or above, or on an empty axis.
    if (!hideNonWorkingTime || baseUnit >= 4 || IsEmptyAxis()) return start;
    const int time = start.time.GetMinutes();
    // For example, with shown time 8:00 to 17:00 (480 to 1020), a start of 18:00 moves to 8:00 of
    // the next day and a start of 6:00 to 8:00 of the same day.
    if (time >= DayEnd()) start.date = AddDays(start.date, 1);
    if (time < DayStart() || time >= DayEnd()) start.time = CTimeOfDay(DayStart() % CTimeOfDay::kMinutesPerDay);
    // A start on a day that is not shown moves to the next working day at the day's start.
    if (!IsShownWeekday(start.date)) start = CDateTime(AddWorkingDays(start.date, 1), CTimeOfDay(DayStart() % CTimeOfDay::kMinutesPerDay));
    return start;
}

int CScheduleReport::StepColumns(CDateTime& position, int limit) const {
    const CDateTime end = PeriodEnd();
    int count = 0;
    while (position < end && count < limit) {
        const CDateTime next = StepUnits(position, 1);
        // A step that does not advance ends the walk with -1, so a stuck step cannot loop forever.
        if (!(position < next)) return -1;
        position = next;
        ++count;
    }
    return count;
}

int CScheduleReport::CountColumns() const {
    if (IsEmptyAxis()) return 0;
    CDateTime position = PeriodStart();
    return std::max(StepColumns(position, kMaxColumns), 0);
}

long long CScheduleReport::CountAllColumns(int stepped) const {
    if (IsEmptyAxis()) return 0;
    const CDateTime end = PeriodEnd();
    CDateTime position = PeriodStart();
    // With baseUnit 6 or above every column is stepped singly, whatever stepped says; a stuck step
    // gives 0.
    const int counted = StepColumns(position, baseUnit >= 6 ? INT_MAX : std::max(stepped, 0));
    if (counted < 0) return 0;
    long long total = counted;
    // Column n from here starts n units on; strides stay far below the int
    // range of the step arithmetic.
    const auto inside = [&](int n) {
        // A step landing on an invalid date counts as outside, the same as one at or past the end.
        const CDateTime start = StepUnits(position, n);
        return start.date.IsValid() && start < end;
    };
    constexpr int kStride = 1 << 29;
    while (position < end) {
        if (inside(kStride)) {
            total += kStride;
            position = StepUnits(position, kStride);
            continue;
        }
        int in = 0, out = 1;
        // Doubling finds in, the last offset inside, and out, the first outside; if out reaches
        // kStride, the check above has already found kStride outside.
        while (out < kStride && inside(out)) {
            in = out;
            out *= 2;
        }
        while (out - in > 1) {
            // For example, inside(2) true and inside(4) false give in 2 and out 4; if 3 is
            // outside, the offsets 0, 1 and 2 remain, so out (3) columns are added.
            const int middle = in + (out - in) / 2;
            (inside(middle) ? in : out) = middle;
        }
        return total + out;
    }
    return total;
}

std::string CScheduleReport::HeaderText() const {
    return plat::LoadResString(resourceMode ? kStrScheduleHeaderResources : kStrScheduleHeaderTasks);
}

const char* CScheduleReport::BarName(const CBooking& booking) const {
    // A booking without that task or resource shows an empty name.
    if (resourceMode) return booking.task != nullptr ? booking.task->name : "";
    return booking.resource != nullptr ? booking.resource->name : "";
}
