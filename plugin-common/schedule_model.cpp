/*
 * Holds the schedule's view settings and turns them, with the plan's period and working time, into
 * a time axis of shown days, a visible part of each day and cells. SetDefaults sets the fields and
 * LoadSettings overlays stored values. Neither rebuilds the axis; BuildDayTable derives it, and
 * StepUnits, GetUnitCount and the working-time tests read what it derived. Collapsing or pruning
 * groups changes the collapsed id sets and calls ForgetCounts only when a set really changed. Row
 * labels and FindRange read the rows_ and ShownRecords of the last layout.
 */
#include "schedule_model.h"

#include <algorithm>


namespace {

// Minutes per cell for baseUnit 0 to 3; BuildDayTable uses 1 for baseUnit 4 and above.
constexpr int kCellMinutes[4] = {1, 5, 15, 60};
constexpr int kMinutesPerDay = CTimeOfDay::kMinutesPerDay;
// Index i holds the key for weekdayColors[i], Monday first.
constexpr const char* kWeekdayColorKeys[7] = {
    "ViewBkColorMonday", "ViewBkColorTuesday", "ViewBkColorWednesday", "ViewBkColorThursday",
    "ViewBkColorFriday", "ViewBkColorSaturday", "ViewBkColorSunday"};

// CDate takes day, month, year in that order.
CDate FirstOfMonth(const CDate& date) { return CDate(1, date.GetMonth(), date.GetYear()); }

}  // namespace

// Only defaults apply here; LoadSettings and BuildDayTable must follow before the axis reflects
// settings or plan.
CScheduleModel::CScheduleModel(PlanContext context) : context_(std::move(context)) { SetDefaults(); }

CScheduleModel::~CScheduleModel() = default;

// Besides the settings, resets the visible day to all 1440 minutes and the period to today alone.
void CScheduleModel::SetDefaults() {
    resourceMode = true;
    columnWidth = 20;
    baseUnit = 4;
    GetDefaultUnitsOnScreen(unitsOnScreen);
    hideNonWorkingTime = false;
    nonWorkingColor = 0xD4D4D4;
    GetDefaultTimeBarFormats(majorLabelCodes, minorLabelCodes);
    durationStyle = 4;
    weekdayColors.fill(0xFFFFFF);
    majorGridColor = 0;
    minorGridColor = 0x808080;
    horzGridColor = 0;
    notesOnBookings = false;
    groupRows = true;
    minimumBarWidth = 0;
    markToday = true;
    todayColor = 0x80C0FF;
    dayStart_ = 0;
    dayEnd_ = kMinutesPerDay;
    firstDay_ = lastDay_ = CDate::Today();
}

void CScheduleModel::LoadSettings() {
    const SettingGetter& get = context_.settings;
    // With no getter every field keeps its current value.
    if (!get) return;
    baseUnit = GetIntSetting(get, "ViewScheduleBaseUnit", baseUnit);
    // A stored unit outside 0..7 would index past kCellMinutes and the label tables, so it falls
    // back to 4.
    if (baseUnit < 0 || baseUnit > 7) baseUnit = 4;
    LoadUnitsOnScreen(get, unitsOnScreen);
    LoadTimeBarFormats(get, majorLabelCodes, minorLabelCodes);
    hideNonWorkingTime = GetBoolSetting(get, "ViewScheduleNonWorkingTimeHide", hideNonWorkingTime);
    nonWorkingColor = GetColorSetting(get, "ViewScheduleNonWorkingTimeColor", nonWorkingColor);
    durationStyle = GetIntSetting(get, "ViewFormatDuration", durationStyle);
    for (int i = 0; i < 7; ++i) weekdayColors[i] = GetColorSetting(get, kWeekdayColorKeys[i], weekdayColors[i]);
    majorGridColor = GetColorSetting(get, "ViewScheduleColorMajorGrid", majorGridColor);
    minorGridColor = GetColorSetting(get, "ViewScheduleColorMinorGrid", minorGridColor);
    horzGridColor = GetColorSetting(get, "ViewScheduleColorHorzGrid", horzGridColor);
    notesOnBookings = GetBoolSetting(get, "ViewShowNotesOnBookings", notesOnBookings);
    groupRows = GetBoolSetting(get, "ViewScheduleGroup", groupRows);
}

bool CScheduleModel::IsShownWeekday(const CDate& date) const {
    // The day of week minus 1 indexes the 7 flags; an invalid date is never shown.
    return date.IsValid() && shownWeekdays_[static_cast<std::size_t>(date.GetDayOfWeek() - 1)];
}

// Checks the date itself and then up to six neighbours; e.g. a Saturday with weekends hidden,
// moving forward, stops on Monday after two steps. When no weekday is shown it returns false with
// date moved seven days.
bool CScheduleModel::MoveToShownDay(CDate& date, bool forward) const {
    for (int i = 0; i < 7; ++i) {
        if (IsShownWeekday(date)) return true;
        date = AddDays(date, forward ? 1 : -1);
    }
    return false;
}

void CScheduleModel::BuildDayTable() {
    if (baseUnit < 0 || baseUnit > 7) baseUnit = 4;
    // Week, month and year columns cannot hide non-working time, so the flag is cleared for them.
    if (baseUnit >= 5) hideNonWorkingTime = false;
    CPlanProperties* properties =
        context_.plan != nullptr ? context_.plan->properties : nullptr;
    workingTime_ = properties != nullptr ? WorkingTimeOf(*properties) : WorkingTime{};
    // Without plan properties the axis has a default working time and is marked empty.
    emptyAxis_ = properties == nullptr;
    for (int i = 0; i < 7; ++i)
        shownWeekdays_[i] = !hideNonWorkingTime || workingTime_.workingDays[i] != 0;

    cellMinutes_ = baseUnit < 4 ? kCellMinutes[baseUnit] : 1;
    dayStart_ = 0;
    dayEnd_ = kMinutesPerDay;
    // Only units finer than a day trim the visible day.
    if (hideNonWorkingTime && baseUnit < 4) {
        const int start = std::clamp<int>(workingTime_.dayStart, 0, kMinutesPerDay);
        const int end = std::clamp(workingTime_.End(), 0, kMinutesPerDay);
        // The start rounds down and the end rounds up to whole cells: with 15-minute cells and
        // working time 490 to 1025, the day shows 480 to 1035, i.e. 555 minutes in 37 cells.
        dayStart_ = start / cellMinutes_ * cellMinutes_;
        dayEnd_ = std::min(kMinutesPerDay, (end + cellMinutes_ - 1) / cellMinutes_ * cellMinutes_);
        // A working day without working time shows nothing.
        if (dayEnd_ - dayStart_ < cellMinutes_) emptyAxis_ = true;
    }

    firstDay_ = properties != nullptr ? CDate::FromJulianDay(properties->periodStart) : CDate::Today();
    lastDay_ = properties != nullptr ? CDate::FromJulianDay(properties->periodEnd) : firstDay_;
    // An invalid period start falls back to today, and an end before the start collapses onto the
    // start.
    if (!firstDay_.IsValid()) firstDay_ = CDate::Today();
    if (!lastDay_.IsValid() || lastDay_ < firstDay_) lastDay_ = firstDay_;
    switch (baseUnit) {
    case 5:
        // Week units widen the period to week boundaries set by the context's first day of week.
        firstDay_.MoveToWeekday(context_.FirstDayOfWeek() - 1, false);
        lastDay_.MoveToWeekday(context_.FirstDayOfWeek() - 1, true);
        break;
    case 6:
        firstDay_ = FirstOfMonth(firstDay_);
        lastDay_ = FirstOfMonth(lastDay_);
        // For month units lastDay_ becomes the first of the month after the last one: 10 January
        // to 5 March gives 1 January and 1 April.
        lastDay_.AddMonths(1);
        break;
    case 7:
        firstDay_ = CDate(1, 1, firstDay_.GetYear());
        lastDay_ = CDate(1, 1, lastDay_.GetYear());
        lastDay_.AddYears(1);
        break;
    default:
        // Day and finer units trim the period inward to shown days; an empty result marks the axis
        // empty.
        if (!MoveToShownDay(firstDay_, true) || !MoveToShownDay(lastDay_, false)) emptyAxis_ = true;
        break;
    }
    if (!firstDay_.IsValid() || !lastDay_.IsValid()) emptyAxis_ = true;

    majorUnit_ = MajorUnitOf(baseUnit);
    majorLabelCode_ = majorLabelCodes[static_cast<std::size_t>(majorUnit_)];
    minorLabelCode_ = minorLabelCodes[static_cast<std::size_t>(baseUnit)];
    visibleMinutes_ = dayEnd_ - dayStart_;
    // At least one cell per day, so later divisions by cellsPerDay_ are defined.
    cellsPerDay_ = std::max(1, visibleMinutes_ / cellMinutes_);
    unitClass_ = baseUnit >= 4 ? 3 : 1;
    if (emptyAxis_) {
        dayCount_ = 0;
    } else if (hideNonWorkingTime) {
        dayCount_ = CountWorkingDays(ShownWeek(), firstDay_, lastDay_);
    } else {
        // Inclusive day span: 1 March to 7 March gives 7.
        dayCount_ = lastDay_.GetJulianDay() - firstDay_.GetJulianDay() + 1;
    }
    // Any path that leaves no days ends with an empty axis and a zero day count.
    if (dayCount_ <= 0) {
        dayCount_ = 0;
        emptyAxis_ = true;
    }
    ClearLayout();
}

// Copies the working time but replaces its working days by the shown weekdays, so CountWorkingDays
// counts exactly the days on the axis.
WorkingTime CScheduleModel::ShownWeek() const {
    WorkingTime shown = workingTime_;
    for (int i = 0; i < 7; ++i) shown.workingDays[i] = shownWeekdays_[i] ? 1 : 0;
    return shown;
}

long long CScheduleModel::ShownDaysBetween(const CDate& a, const CDate& b) const {
    const long long days = static_cast<long long>(b.GetJulianDay()) - a.GetJulianDay();
    if (!hideNonWorkingTime || days == 0) return days;
    // Counts shown days in [a, b-1], or negated in [b, a-1]; from a Friday to the next Monday with
    // weekends hidden this gives 1, not 3.
    return days > 0 ? CountWorkingDays(ShownWeek(), a, AddDays(b, -1)) : -CountWorkingDays(ShownWeek(), b, AddDays(a, -1));
}

CDate CScheduleModel::AddWorkingDays(const CDate& date, int n) const {
    if (!hideNonWorkingTime || n == 0) return AddDays(date, n);
    const int shown = static_cast<int>(std::count(shownWeekdays_.begin(), shownWeekdays_.end(), true));
    // No shown weekday or an invalid date leaves the date unchanged.
    if (shown == 0 || !date.IsValid()) return date;
    // The k-th shown day after a date is the r-th one after it plus q whole
    // weeks, with k = q * shown + r and r in 1..shown.
    const int direction = n > 0 ? 1 : -1;
    const long long k = n > 0 ? static_cast<long long>(n) : -static_cast<long long>(n);
    // For n = 12 and five shown weekdays: weeks = 2 and rest = 2, so the walk finds the second
    // shown day and then jumps 14 days. Keeping rest at least 1 makes the walk land on a shown day
    // before the whole-week jump.
    const long long weeks = (k - 1) / shown;
    int rest = static_cast<int>(k - weeks * shown);
    CDate moved = date;
    while (rest > 0) {
        moved = AddDays(moved, direction);
        if (!moved.IsValid()) return moved;
        if (IsShownWeekday(moved)) --rest;
    }
    // The week jump is clamped so it fits the int AddDays takes.
    const long long days = std::clamp(weeks * 7, 0LL, static_cast<long long>(CDate::kLastDay));
    return AddDays(moved, static_cast<int>(direction * days));
}

CDateTime CScheduleModel::StepUnits(const CDateTime& dateTime, int n) const {
    CDateTime moved = dateTime;
    switch (baseUnit) {
    case 4:
        moved.date = AddWorkingDays(dateTime.date, n);
        break;
    case 5:
        // Weeks move by seven plain days, clamped to the calendar's range before narrowing to int.
        moved.date = AddDays(dateTime.date, static_cast<int>(std::clamp(7LL * n, -1LL * CDate::kLastDay,
                                                                         1LL * CDate::kLastDay)));
        break;
    case 6:
        moved.date.AddMonths(n);
        break;
    case 7:
        moved.date.AddYears(n);
        break;
    default: {
        // A non-empty axis has at least one cell of visible minutes, so returning here keeps the
        // division by visibleMinutes_ away from an empty day.
        if (emptyAxis_) return dateTime;
        const int wholeDays = n / cellsPerDay_;
        const long long rest = static_cast<long long>(n % cellsPerDay_) * cellMinutes_;
        // Minutes are measured from dayStart_; overflow past the visible part carries into extra
        // days. With 60-minute cells over 480..1020, 16:00 plus 2 cells gives m = 600, one extra
        // day and 9:00.
        long long m = rest + dateTime.time.GetMinutes() - dayStart_;
        long long extraDays = m / visibleMinutes_;
        m %= visibleMinutes_;
        // A negative remainder borrows a day and counts back from dayEnd_: 9:00 minus 2 cells
        // gives m = -60, so 16:00 of the previous shown day.
        if (m < 0) {
            moved.time = CTimeOfDay(static_cast<int>(m + dayEnd_));
            --extraDays;
        } else {
            moved.time = CTimeOfDay(static_cast<int>(m + dayStart_));
        }
        moved.date = AddWorkingDays(dateTime.date, wholeDays + static_cast<int>(extraDays));
        break;
    }
    }
    return moved;
}

int CScheduleModel::CellsFromMinutes(int minutes, bool roundDown) const {
    if (cellMinutes_ <= 0) return 0;
    // With 15-minute cells, 50 minutes is 3 cells rounded down and 4 rounded up.
    return roundDown ? minutes / cellMinutes_ : (minutes + cellMinutes_ - 1) / cellMinutes_;
}

int CScheduleModel::GetUnitCount() const {
    if (emptyAxis_) return 0;
    switch (baseUnit) {
    case 4:
        return dayCount_;
    case 5:
        // Whole weeks between the aligned first and last days, plus one.
        return (lastDay_.GetJulianDay() - firstDay_.GetJulianDay()) / 7 + 1;
    case 6:
        return (lastDay_.GetYear() - firstDay_.GetYear()) * 12 + lastDay_.GetMonth() - firstDay_.GetMonth() + 1;
    case 7:
        return lastDay_.GetYear() - firstDay_.GetYear() + 1;
    default: {
        const long long count = static_cast<long long>(dayCount_) * cellsPerDay_;
        // Day count times cells per day, capped so the int result cannot overflow: 30 days of 96
        // cells give 2880.
        return static_cast<int>(std::min<long long>(count, INT32_MAX));
    }
    }
}

bool CScheduleModel::IsNonWorkingCell(const CDateTime& dateTime) const {
    // Week and coarser columns are never shaded as non-working.
    if (baseUnit >= 5) return false;
    if (!workingTime_.IsWorkingDay(dateTime.date)) return true;
    if (baseUnit == 4) return false;
    const int t = dateTime.time.GetMinutes();
    // A cell counts as non-working only when it ends by the working start or begins at or after
    // the working end; with start 480 and 15-minute cells the 7:45 cell is non-working.
    return t + cellMinutes_ <= workingTime_.dayStart || t >= workingTime_.End();
}

bool CScheduleModel::IsNonWorkingTime(const CDateTime& dateTime, bool isEnd) const {
    if (!hideNonWorkingTime) return true;
    CDate date = dateTime.date;
    int time = dateTime.time.GetMinutes();
    // An end at midnight is treated as 24:00 of the previous day, so a bar ending Tuesday 0:00
    // tests Monday at 1440.
    if (isEnd && time == 0) {
        date = AddDays(date, -1);
        time = kMinutesPerDay;
    }
    // True only for a shown weekday with time inside [dayStart_, dayEnd_], both ends included.
    return IsShownWeekday(date) && dayStart_ <= time && time <= dayEnd_;
}

CDateTime CScheduleModel::AdjustToWorkingDay(const CDateTime& dateTime, int unit, bool toWorkingDay,
                                             bool atMidnight) const {
    CDateTime adjusted = dateTime;
    if (toWorkingDay) {
        // At most seven forward steps; with no working day in the week the date ends a week later.
        for (int i = 0; i < 7 && !workingTime_.IsWorkingDay(adjusted.date); ++i)
            adjusted.date = AddDays(adjusted.date, 1);
    }
    // The working start is clamped into 0..1439 so the time stays within one day.
    if (unit >= 4) adjusted.time = CTimeOfDay(atMidnight ? 0 : std::clamp<int>(workingTime_.dayStart, 0, 1439));
    return adjusted;
}

void CScheduleModel::SetResourceGroupCollapsed(const CResourceGroup* group, bool collapsed) {
    if (group == nullptr) return;
    // The layout counts are forgotten only when the set really changed; collapsing an already
    // collapsed group changes nothing.
    const bool changed = collapsed ? collapsedResourceGroups_.insert(group->id).second
                                   : collapsedResourceGroups_.erase(group->id) != 0;
    if (changed) ForgetCounts();
}

void CScheduleModel::SetTaskGroupCollapsed(const CTaskGroup* group, bool collapsed) {
    if (group == nullptr) return;
    const bool changed =
        collapsed ? collapsedTaskGroups_.insert(group->id).second : collapsedTaskGroups_.erase(group->id) != 0;
    if (changed) ForgetCounts();
}

bool CScheduleModel::IsResourceGroupCollapsed(const CResourceGroup* group) const {
    return group != nullptr && collapsedResourceGroups_.count(group->id) != 0;
}

bool CScheduleModel::IsTaskGroupCollapsed(const CTaskGroup* group) const {
    return group != nullptr && collapsedTaskGroups_.count(group->id) != 0;
}

void CScheduleModel::ClearCollapsedGroups(bool forResources) {
    std::set<std::int32_t>& groups = forResources ? collapsedResourceGroups_ : collapsedTaskGroups_;
    // Clearing an already empty set keeps the counts.
    if (!groups.empty()) ForgetCounts();
    groups.clear();
}

namespace {

template <class Collection, class Record>
std::set<std::int32_t> IdsOf(Collection* collection) {
    std::set<std::int32_t> ids;
    if (collection == nullptr) return ids;
    // The buffer is sized by GetCount, then trimmed to what GetAll returned; negative counts are
    // treated as 0. A missing collection yields no ids, so KeepOnly then drops every collapsed id
    // of that kind.
    std::vector<Record*> records(static_cast<std::size_t>(std::max(0, collection->GetCount())));
    records.resize(static_cast<std::size_t>(std::max(0, collection->GetAll(records.data()))));
    for (Record* record : records) ids.insert(record->id);
    return ids;
}

template <class Set>
void KeepOnly(Set& set, const Set& existing) {
    // Drops each collapsed id that is not in existing.
    std::erase_if(set, [&](std::int32_t id) { return existing.count(id) == 0; });
}

std::string JoinIds(const std::set<std::int32_t>& ids) {
    std::string text;
    // The set iterates in ascending order: {3, 7, 12} gives "3 7 12"; an empty set gives an empty
    // string.
    for (std::int32_t id : ids) {
        if (!text.empty()) text += ' ';
        text += std::to_string(id);
    }
    return text;
}

}  // namespace

void CScheduleModel::PruneCollapsedGroups() {
    CPlanData* plan = context_.plan;
    if (plan == nullptr) return;
    const std::size_t before = collapsedResourceGroups_.size() + collapsedTaskGroups_.size();
    KeepOnly(collapsedResourceGroups_, IdsOf<CResourceGroupCollection, CResourceGroup>(plan->resourceGroups));
    KeepOnly(collapsedTaskGroups_, IdsOf<CTaskGroupCollection, CTaskGroup>(plan->taskGroups));
    // Pruning can only remove ids, so a size change means something was dropped and the counts
    // must be redone.
    if (collapsedResourceGroups_.size() + collapsedTaskGroups_.size() != before) ForgetCounts();
}

void CScheduleModel::FormatCollapsedGroups(std::string& resourceText, std::string& taskText) const {
    resourceText = JoinIds(collapsedResourceGroups_);
    taskText = JoinIds(collapsedTaskGroups_);
}

int CScheduleModel::GetRowLabel(int row, std::string& text, bool& isGroup, bool& indented) const {
    isGroup = indented = false;
    text.clear();
    if (row < 0 || row >= static_cast<int>(rows_.size())) return -1;
    const ScheduleRowItem& item = rows_[static_cast<std::size_t>(row)].item;
    // A group row takes precedence over an item, and a resource group over a task group.
    if (item.resourceGroup != nullptr || item.taskGroup != nullptr) {
        isGroup = true;
        text = item.resourceGroup != nullptr ? item.resourceGroup->name : item.taskGroup->name;
        const bool collapsed = item.resourceGroup != nullptr ? IsResourceGroupCollapsed(item.resourceGroup)
                                                             : IsTaskGroupCollapsed(item.taskGroup);
        return collapsed ? 2 : 1;
    }
    const void* group = nullptr;
    if (item.resource != nullptr) {
        text = item.resource->name;
        group = item.resource->group;
    } else if (item.task != nullptr) {
        text = item.task->name;
        group = item.task->group;
    }
    // The group pointer is looked up among the records that have a row, so an item is indented
    // only while its group row is shown.
    indented = groupRows && group != nullptr && ShownRecords().count(group) != 0;
    return 0;
}

bool CScheduleModel::FindRange(const ScheduleRowItem& item) const {
    // Picks the first record present in the order resource group, resource, task group, task; true
    // when that record has a row in the last layout.
    const void* record = item.resourceGroup != nullptr ? static_cast<const void*>(item.resourceGroup)
                         : item.resource != nullptr    ? static_cast<const void*>(item.resource)
                         : item.taskGroup != nullptr   ? static_cast<const void*>(item.taskGroup)
                                                       : static_cast<const void*>(item.task);
    return record != nullptr && ShownRecords().count(record) != 0;
}
