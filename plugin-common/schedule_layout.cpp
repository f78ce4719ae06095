/*
 * Lays out the schedule view as columns over the visible stretch and rows of resources or tasks,
 * each row's bookings turned into bars and packed into lines. LayoutRows builds the columns and
 * row list, fetches every row's filtered bookings into one array split by row offsets, and packs
 * each row through LayOutRowBars, so each row's first line is the sum of the line counts above it.
 * A row whose bars are not laid out gets them on demand through EnsureRowBars, which reuses the
 * filter LayoutRows stored. RowFromLine, BarsOfLine and FindBookingEntry map view lines and
 * bookings back to rows and bars, and ClearLayout resets all of this state.
 */
#include <algorithm>
#include <cassert>
#include <unordered_set>

#include "line_packing.h"
#include "schedule_bars.h"
#include "schedule_model.h"

// A bar before packing, with what orders it in its row.
struct PendingBar {
    ScheduleBar bar;
    // Minute keys of the booking's start and end; they break ties between bars with the same left
    // edge.
    long long startKey = 0;
    long long endKey = 0;
    std::size_t order = 0;   // as the data store returned it, for equal bars
};

// Buffers one layout reuses from row to row.
struct RowPacking {
    std::vector<PendingBar> pending;
    std::vector<BarSpan> spans;
    std::vector<int> lines;
    // While bars are scattered into their lines, the next free slot of each line in the row's bar
    // array.
    std::vector<std::size_t> perLine;
    FirstFitPacker packer;
};

namespace {

// Copies date and moves the copy to the last day of its own month; used for month columns.
CDate LastDayOfMonth(const CDate& date) {
    CDate last = date;
    last.SetEndOfMonth(date.GetMonth(), date.GetYear());
    return last;
}

// A missing record compares by an empty name.
const char* NameOf(const CResource* r) { return r != nullptr ? r->name : ""; }
const char* NameOf(const CTask* t) { return t != nullptr ? t->name : ""; }

// Left edge, then start, then the later end first, then resource and task
// name, then the order the data store gave.
bool CompareRowBookings(const PendingBar& x, const PendingBar& y) {
    if (x.bar.left != y.bar.left) return x.bar.left < y.bar.left;
    if (x.startKey != y.startKey) return x.startKey < y.startKey;
    if (x.endKey != y.endKey) return x.endKey > y.endKey;
    const CBooking& a = *x.bar.booking;
    const CBooking& b = *y.bar.booking;
    if (a.resource != b.resource) {
        const int byResource = CompareNames(NameOf(a.resource), NameOf(b.resource));
        if (byResource != 0) return byResource < 0;
    }
    if (a.task != b.task) {
        const int byTask = CompareNames(NameOf(a.task), NameOf(b.task));
        if (byTask != 0) return byTask < 0;
    }
    return x.order < y.order;
}

// Sizes the buffer from GetCount, with a negative count taken as 0, and trims it to what GetAll
// reports, clamped to that size, so no unfilled slot remains; a null collection gives an empty
// list.
template <class Record, class Collection>
std::vector<Record*> AllOf(Collection* collection) {
    std::vector<Record*> records;
    if (collection == nullptr) return records;
    records.resize(static_cast<std::size_t>(std::max(0, collection->GetCount())));
    records.resize(static_cast<std::size_t>(std::clamp(collection->GetAll(records.data()), 0,
                                                       static_cast<int>(records.size()))));
    return records;
}

}  // namespace

// Also drops the shown-record cache, so ShownRecords gathers the records anew after the next
// layout.
void CScheduleModel::ClearLayout() {
    columns_.clear();
    rows_.clear();
    rowBars_.clear();
    totalLines_ = 0;
    shownRecords_.clear();
    shownRecordsValid_ = false;
    shownCandidate_.clear();
    lazy_ = false;
    ForgetCounts();
}

// The column that begins at position. With hidden non-working time the start first moves to a
// shown day, and the call fails when there is none. Units below 4 last cellMinutes_ from the
// start; larger units start at 0:00 and end at 0:00 after their last day. Example: a 30-day month
// with a column width of 300 gets 10 pixels per day, by integer division.
bool CScheduleModel::ColumnAt(const CDateTime& position, ScheduleColumn& column) const {
    column = {};
    column.start = position;
    if (hideNonWorkingTime && !MoveToShownDay(column.start.date, true)) return false;
    if (baseUnit >= 4) column.start.time = CTimeOfDay(0);
    if (baseUnit < 4) {
        column.end = column.start;
        column.end.AddMinutes(cellMinutes_);
    } else {
        // For a day column, baseUnit 4, the last day stays the start day.
        CDate last = column.start.date;
        switch (baseUnit) {
        case 5:
            last.MoveToWeekday(context_.LastDayOfWeek() - 1, true);
            column.days = 7;
            break;
        case 6:
            last = LastDayOfMonth(last);
            column.days = last.GetDaysInMonth();
            break;
        case 7:
            last = CDate(31, 12, last.GetYear());
            break;
        default:
            break;
        }
        // The last day moves back to a shown day, so the column ends after a day that is shown.
        if (hideNonWorkingTime) MoveToShownDay(last, false);
        // The end is exclusive: 0:00 of the day after last.
        column.end = CDateTime(AddDays(last, 1));
        if (column.days > 0) column.pixelsPerDay = ColumnWidth() / column.days;
    }
    return column.start.date.IsValid() && column.end.date.IsValid();
}

// May give fewer than columnCount columns, since building stops at the first column ColumnAt
// cannot make; it gives none for an empty axis, a count of zero or below, or an invalid start.
void CScheduleModel::BuildColumns(const CDateTime& firstVisible, int columnCount) {
    columns_.clear();
    if (emptyAxis_ || columnCount <= 0 || !firstVisible.date.IsValid()) return;
    columns_.reserve(static_cast<std::size_t>(columnCount));
    CDateTime position = firstVisible;
    for (int i = 0; i < columnCount; ++i) {
        ScheduleColumn column;
        if (!ColumnAt(position, column)) break;
        columns_.push_back(column);
        // Step on from the column's own day, so that a start on a hidden
        // day does not give the next shown day twice.
        position.date = column.start.date;
        position = StepUnits(position, 1);
    }
}

// Without a settings getter every flag reads false, and the public filter is used only while the
// view filter setting is on.
CScheduleModel::LayoutInputs CScheduleModel::ReadInputs() const {
    const SettingGetter& get = context_.settings;
    LayoutInputs inputs;
    inputs.plan = context_.plan;
    inputs.filter = get && GetBoolSetting(get, "ViewFilterActive", false) ? context_.publicFilter : nullptr;
    inputs.resourceMode = resourceMode;
    inputs.hideGroups = get && GetBoolSetting(get, "ViewScheduleHideAllGroups", false);
    inputs.hideUnused = get && GetBoolSetting(get, "ViewScheduleHideUnusedObjects", false);
    inputs.columnWidth = ColumnWidth();
    inputs.minimumBarWidth = minimumBarWidth;
    return inputs;
}

// Lays out every row at once. Rows are appended in list order and totalLines_ grows by each row's
// count, so rows_ stays sorted by firstLine, which RowFromLine's binary search needs.
void CScheduleModel::LayoutRows(const CDateTime& firstVisible, int requestedColumns) {
    ClearLayout();
    BuildColumns(firstVisible, requestedColumns);

    std::vector<ScheduleRowItem> rows = RowList();
    BuildRows(rows);

    const LayoutInputs inputs = ReadInputs();
    // Kept so that rows laid out later through LayOutRow pass the same filter.
    activeFilter_ = const_cast<CFilter*>(inputs.filter);

    // First every row's bookings of the stretch, then the bars: a booking's
    // record is far from the last one read, so it is fetched from memory
    // a few bookings ahead of its use.
    std::vector<CBooking*> bookings;
    std::vector<std::size_t> rowStarts;
    FetchRowBookings(rows, activeFilter_, bookings, rowStarts);

    const StretchGeometry geometry(columns_, ColumnWidth(), baseUnit == 5 || baseUnit == 6);
    // One set of buffers serves every row, so a row allocates only when it outgrows the rows
    // before it.
    RowPacking packing;
    for (std::size_t rowIndex = 0; rowIndex < rows.size(); ++rowIndex) {
        const ScheduleRowItem& item = rows[rowIndex];
        const std::size_t begin = rowStarts[rowIndex], end = rowStarts[rowIndex + 1];
        // An unused resource or task row is dropped only when that is set; group rows stay even
        // with no bookings.
        if (inputs.hideUnused && !item.IsGroup() && begin == end) continue;
        RowBars laid;
        ScheduleRow row;
        row.item = item;
        row.firstLine = totalLines_;
        laid.firstLine = totalLines_;
        // Every row takes at least one line, even with no bars.
        row.lineCount = LayOutRowBars(bookings.data() + begin, end - begin, geometry, packing, laid);
        totalLines_ += row.lineCount;
        rows_.push_back(row);
        rowBars_.push_back(std::move(laid));
    }
}

// rowStarts gets one entry more than rows: row i's passing bookings are bookings[rowStarts[i],
// rowStarts[i + 1]), since each row's filtered bookings are appended before its end offset is
// pushed.
void CScheduleModel::FetchRowBookings(const std::vector<ScheduleRowItem>& rows, CFilter* filter,
                                      std::vector<CBooking*>& bookings, std::vector<std::size_t>& rowStarts) const {
    rowStarts.assign(1, 0);
    rowStarts.reserve(rows.size() + 1);
    std::vector<CBooking*> buffer;
    for (const ScheduleRowItem& item : rows) {
        FetchItemBookings(item, buffer);
        FilterObjects(buffer.data(), static_cast<int>(buffer.size()), bookings, filter);
        rowStarts.push_back(bookings.size());
    }
}

// Fetches from the earliest column start to the latest column end; with no columns the row has no
// bookings.
void CScheduleModel::FetchItemBookings(const ScheduleRowItem& item, std::vector<CBooking*>& out) const {
    out.clear();
    if (columns_.empty()) return;
    // From the earliest column start to the latest column end.
    CDateTime first = columns_.front().start, last = columns_.back().end;
    for (const ScheduleColumn& column : columns_) {
        first = std::min(first, column.start);
        last = std::max(last, column.end);
    }
    FetchItemBookingsIn(item, first, last, out);
}

// The range is passed to the record as julian days and minutes of day. The count is asked first
// and the fetch is trimmed to what it returns, clamped to that count. Only the resource is asked
// in resource mode and only the task otherwise; a null record gives none.
void CScheduleModel::FetchItemBookingsIn(const ScheduleRowItem& item, const CDateTime& from, const CDateTime& to,
                                         std::vector<CBooking*>& out) const {
    out.clear();
    const std::int32_t startDay = from.date.GetJulianDay();
    const auto startMinutes = static_cast<int16_t>(from.time.GetMinutes());
    const std::int32_t endDay = to.date.GetJulianDay();
    const auto endMinutes = static_cast<int16_t>(to.time.GetMinutes());
    const auto fetch = [&](auto* record) {
        if (record == nullptr) return;
        const int count = record->GetBookingCount(startDay, startMinutes, endDay, endMinutes);
        if (count <= 0) return;
        out.resize(static_cast<std::size_t>(count));
        const int got = record->GetBookings(out.data(), startDay, startMinutes, endDay, endMinutes);
        out.resize(static_cast<std::size_t>(std::clamp(got, 0, count)));
    };
    if (resourceMode) fetch(item.resource);
    else fetch(item.task);
}

// Builds one bar per booking that meets a column, sorts them, packs them first fit and groups them
// by line into out. Each booking's record is prefetched 24 bookings ahead of its use. Returns the
// row's line count, at least 1.
int CScheduleModel::LayOutRowBars(const CBooking* const* bookings, std::size_t count, const StretchGeometry& geometry,
                                  RowPacking& packing, RowBars& out) const {
    constexpr std::size_t kPrefetchAhead = 24;
    std::vector<PendingBar>& pending = packing.pending;
    pending.clear();
    for (std::size_t k = 0; k < count; ++k) {
        if (k + kPrefetchAhead < count && bookings[k + kPrefetchAhead] != nullptr)
            __builtin_prefetch(&bookings[k + kPrefetchAhead]->startDay);
        CBooking* booking = const_cast<CBooking*>(bookings[k]);
        if (booking == nullptr) continue;
        PendingBar p;
        // A booking that overlaps no column (on a hidden day) has no bar.
        if (!geometry.BarOf(*booking, minimumBarWidth, p.bar.left, p.bar.right)) continue;
        p.bar.booking = booking;
        p.startKey = MinuteKey(booking->startDay, booking->startMinutes);
        p.endKey = MinuteKey(booking->endDay, booking->endMinutes);
        p.order = k;
        // A grip is marked only when that end lies within the stretch and IsNonWorkingTime holds
        // at it.
        p.bar.startGrip = p.startKey >= geometry.Start() && IsNonWorkingTime(DateTimeOfKey(p.startKey), false);
        p.bar.endGrip = p.endKey <= geometry.End() && IsNonWorkingTime(DateTimeOfKey(p.endKey), true);
        pending.push_back(p);
    }
    // The packer receives the spans in this order, so this order decides which line each bar
    // takes.
    std::sort(pending.begin(), pending.end(), CompareRowBookings);

    packing.spans.resize(pending.size());
    for (std::size_t i = 0; i < pending.size(); ++i) packing.spans[i] = {pending[i].bar.left, pending[i].bar.right};
    const std::vector<int>& lines = packing.lines;
    // lines gives one line per span; a negative line leaves that bar out of the row's bars below.
    const int lineCount = std::max(1, packing.packer.Pack(packing.spans, packing.lines));

    // The row's bars grouped by line, each line in packing order.
    std::vector<std::uint32_t>& starts = out.lineStarts;
    // A counting sort by line. Example: lines {0, 1, 0} count into [0, 2, 1], and prefix sums make
    // lineStarts [0, 2, 3]; bars 0 and 2 fill slots 0 and 1 and bar 1 fills slot 2, each line
    // keeping packing order.
    starts.assign(static_cast<std::size_t>(lineCount) + 1, 0);
    for (int line : lines)
        if (line >= 0) ++starts[static_cast<std::size_t>(line) + 1];
    for (std::size_t l = 1; l < starts.size(); ++l) starts[l] += starts[l - 1];
    out.bars.resize(starts.back());
    std::vector<std::size_t>& next = packing.perLine;
    next.assign(starts.begin(), starts.end() - 1);
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (lines[i] < 0) continue;
        ScheduleBar bar = pending[i].bar;
        // Bars carry view lines: the row's first line plus the line within the row.
        bar.line = out.firstLine + lines[i];
        out.bars[next[static_cast<std::size_t>(lines[i])]++] = bar;
    }
    out.laidOut = true;
    return lineCount;
}

// Lays out one row on demand with its own buffers and the filter of the last LayoutRows; used
// tells whether any booking of the row passed that filter.
int CScheduleModel::LayOutRow(const ScheduleRowItem& item, RowBars& out, bool& used) const {
    std::vector<CBooking*> bookings, passed;
    FetchItemBookings(item, bookings);
    FilterObjects(bookings.data(), static_cast<int>(bookings.size()), passed, activeFilter_);
    used = !passed.empty();
    const StretchGeometry geometry(columns_, ColumnWidth(), baseUnit == 5 || baseUnit == 6);
    RowPacking packing;
    return LayOutRowBars(passed.data(), passed.size(), geometry, packing, out);
}

// Lays out the row's bars the first time they are asked for. Later, when rows above have changed
// size, it shifts the stored lines to the row's current first line instead of packing again. The
// reference points into rowBars_ and lasts until the layout is cleared.
const CScheduleModel::RowBars& CScheduleModel::EnsureRowBars(int row) const {
    RowBars& bars = rowBars_[static_cast<std::size_t>(row)];
    const int firstLine = rows_[static_cast<std::size_t>(row)].firstLine;
    if (!bars.laidOut) {
        bars.firstLine = firstLine;
        bool used = false;
        [[maybe_unused]] const int lines = LayOutRow(rows_[static_cast<std::size_t>(row)].item, bars, used);
        // Counted lines are packed lines, unless the plan changed since the
        // counts and the view has not heard of it yet.
        assert(lines == rows_[static_cast<std::size_t>(row)].lineCount || !lazy_ || PlanChangedSinceCounts());
    } else if (bars.firstLine != firstLine) {
        // Rows above it grew or shrank since.
        for (ScheduleBar& bar : bars.bars) bar.line += firstLine - bars.firstLine;
        bars.firstLine = firstLine;
    }
    return bars;
}

// Group and member pairs in the order the row-list builders give; resource mode lists resource
// groups and resources, the other mode task groups and tasks, and a null plan lists none.
std::vector<ScheduleRowItem> CScheduleModel::RowList() const {
    std::vector<ScheduleRowItem> rows;
    CPlanData* plan = context_.plan;
    if (plan == nullptr) return rows;
    if (resourceMode) {
        std::vector<ResourceTreePair> pairs;
        BuildResourceRowList(AllOf<CResourceGroup>(plan->resourceGroups), AllOf<CResource>(plan->resources), pairs);
        rows.reserve(pairs.size());
        for (const auto& [group, resource] : pairs) rows.push_back({group, resource, nullptr, nullptr});
    } else {
        std::vector<TaskTreePair> pairs;
        BuildTaskRowList(AllOf<CTaskGroup>(plan->taskGroups), AllOf<CTask>(plan->tasks), pairs);
        rows.reserve(pairs.size());
        for (const auto& [group, task] : pairs) rows.push_back({nullptr, nullptr, group, task});
    }
    return rows;
}

// Two passes. The first drops rows the filter excludes and, when groups are hidden, every group
// row, remembering the groups it dropped. The second drops members of collapsed groups only while
// their group row remains. Example: a collapsed group whose row was hidden still shows its
// members. Returns the rows left.
int CScheduleModel::BuildRows(std::vector<ScheduleRowItem>& rows) const {
    const SettingGetter& get = context_.settings;
    const bool filterActive = get && GetBoolSetting(get, "ViewFilterActive", false);
    const bool hideGroups = get && GetBoolSetting(get, "ViewScheduleHideAllGroups", false);
    std::unordered_set<const void*> removedGroups;
    if (filterActive || hideGroups) {
        std::erase_if(rows, [&](const ScheduleRowItem& row) {
            const bool remove = (filterActive && IsExcludedByFilter(row, context_.publicFilter)) ||
                                (hideGroups && row.IsGroup());
            if (remove && row.resourceGroup != nullptr) removedGroups.insert(row.resourceGroup);
            if (remove && row.taskGroup != nullptr) removedGroups.insert(row.taskGroup);
            return remove;
        });
    }
    // Members of a removed group row are shown without it; members of a
    // collapsed group that is shown are hidden.
    std::erase_if(rows, [&](const ScheduleRowItem& row) {
        if (row.resource != nullptr && row.resource->group != nullptr)
            return removedGroups.count(row.resource->group) == 0 && IsResourceGroupCollapsed(row.resource->group);
        if (row.task != nullptr && row.task->group != nullptr)
            return removedGroups.count(row.task->group) == 0 && IsTaskGroupCollapsed(row.task->group);
        return false;
    });
    return static_cast<int>(rows.size());
}

bool CScheduleModel::RowFromLine(int line, int& row, int& lineInRow, bool& isLast) const {
    if (line < 0 || line >= totalLines_ || rows_.empty()) return false;
    const auto it = std::upper_bound(rows_.begin(), rows_.end(), line,
                                     [](int l, const ScheduleRow& r) { return l < r.firstLine; });
    row = static_cast<int>(it - rows_.begin()) - 1;
    const ScheduleRow& found = rows_[static_cast<std::size_t>(row)];
    lineInRow = line - found.firstLine;
    isLast = lineInRow == found.lineCount - 1;
    return true;
}

// Empty when the line is outside the layout or its row packed fewer lines than it counts; the span
// points into the row's stored bars.
std::span<const ScheduleBar> CScheduleModel::BarsOfLine(int line) const {
    int row = 0, lineInRow = 0;
    bool isLast = false;
    if (!RowFromLine(line, row, lineInRow, isLast)) return {};
    const RowBars& bars = EnsureRowBars(row);
    if (static_cast<std::size_t>(lineInRow) + 1 >= bars.lineStarts.size()) return {};
    const std::size_t from = bars.lineStarts[static_cast<std::size_t>(lineInRow)];
    const std::size_t to = bars.lineStarts[static_cast<std::size_t>(lineInRow) + 1];
    return std::span<const ScheduleBar>(bars.bars.data() + from, to - from);
}

// Looks first among laid-out bars by address. When every row is laid out, a miss means no bar.
const ScheduleBar* CScheduleModel::FindBookingEntry(const CBooking* booking) const {
    if (booking == nullptr) return nullptr;
    // Laid out already: found by its address alone.
    const ScheduleBar* found = nullptr;
    ForEachLaidOutBar([&](const ScheduleBar& bar) {
        if (found == nullptr && bar.booking == booking) found = &bar;
    });
    if (found != nullptr || !lazy_) return found;
    // Else in its owner's row, when the plan still holds it.
    CPlanData* plan = context_.plan;
    // The plan is asked to hold the booking before its resource or task is read through it.
    if (plan == nullptr || plan->bookings == nullptr || !plan->bookings->Contains(booking)) return nullptr;
    const void* owner = OwnerOf(booking->resource, booking->task);
    for (std::size_t row = 0; row < rows_.size(); ++row) {
        const ScheduleRowItem& item = rows_[row].item;
        // Only the first row with the booking's owner is laid out and searched; a miss there gives
        // no bar.
        if (owner != OwnerOf(item.resource, item.task)) continue;
        for (const ScheduleBar& bar : EnsureRowBars(static_cast<int>(row)).bars)
            if (bar.booking == booking) return &bar;
        return nullptr;
    }
    return nullptr;
}

// Cached until ClearLayout: every non-null group, resource and task of the shown rows.
const std::unordered_set<const void*>& CScheduleModel::ShownRecords() const {
    if (shownRecordsValid_) return shownRecords_;
    shownRecords_.clear();
    for (const ScheduleRow& row : rows_) {
        const ScheduleRowItem& item = row.item;
        for (const void* record : {static_cast<const void*>(item.resourceGroup), static_cast<const void*>(item.resource),
                                   static_cast<const void*>(item.taskGroup), static_cast<const void*>(item.task)})
            if (record != nullptr) shownRecords_.insert(record);
    }
    shownRecordsValid_ = true;
    return shownRecords_;
}
