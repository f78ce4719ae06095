// The schedule as the screen lays it out: the lines of every row from
// counts per column (row_depths), kept across scrolls and commits, and the
// bars of a row only when it is drawn or hit. Where the counts cannot give
// what packing gives, the full layout runs instead.

#include <algorithm>

#include "schedule_bars.h"
#include "schedule_model.h"

namespace {

// Minutes outside the day: the plan's period queries order such a booking
// by its day, the layout places it where its minutes carry it.
bool IsIrregular(const CBooking& booking) {
    constexpr int kDay = CTimeOfDay::kMinutesPerDay;
    return booking.startMinutes < 0 || booking.startMinutes >= kDay || booking.endMinutes < 0 ||
           booking.endMinutes >= kDay;
}

// (day, minutes) as one ordered key, as the plan's queries compare them.
long long PairKey(std::int32_t day, int minutes) { return static_cast<long long>(day) * 65536 + minutes + 32768; }
long long PairKey(long long minuteKey) {
    const std::int32_t day = DayOfKey(minuteKey);
    return PairKey(day, static_cast<int>(minuteKey - static_cast<long long>(day) * 1440));
}

// The plan's period rule for [from, to) (minute keys of whole times).
bool TakenByPeriod(const CBooking& booking, long long from, long long to) {
    if (from >= to) return false;
    const long long start = PairKey(booking.startDay, booking.startMinutes);
    const long long end = PairKey(booking.endDay, booking.endMinutes);
    const long long f = PairKey(from), t = PairKey(to);
    return (start < f && end > f) || (start >= f && start < t);
}

bool SameColumns(const std::vector<ScheduleColumn>& a, const std::vector<ScheduleColumn>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const ScheduleColumn& x, const ScheduleColumn& y) {
        return x.start == y.start && x.end == y.end && x.pixelsPerDay == y.pixelsPerDay;
    });
}

}  // namespace

void CScheduleModel::InvalidateLayout() { ForgetCounts(); }

void CScheduleModel::ForgetCounts() {
    countsValid_ = false;
    candidates_.clear();
    candidateOf_.clear();
    counted_.clear();
}

// Packing gives as many lines as the most bars over one pixel. Counting
// bookings per slot gives the same where each bar covers whole slots of at
// least two pixels (so bars sharing a slot overlap) and the least width
// never reaches past the bar's first slot (so bars sharing none do not).
bool CScheduleModel::DepthsHoldFor() const {
    for (std::size_t i = 1; i < columns_.size(); ++i)
        if (MinuteKey(columns_[i].start) < MinuteKey(columns_[i - 1].end)) return false;
    if (baseUnit == 5 || baseUnit == 6) {
        return std::all_of(columns_.begin(), columns_.end(), [&](const ScheduleColumn& column) {
            return column.pixelsPerDay >= 2 && minimumBarWidth <= column.pixelsPerDay;
        });
    }
    return ColumnWidth() >= 2 && minimumBarWidth <= ColumnWidth();
}

void CScheduleModel::LayoutStretch(const CDateTime& firstVisible, int columnCount) {
    const LayoutInputs inputs = ReadInputs();
    if (!(inputs == inputs_)) {
        ForgetCounts();
        inputs_ = inputs;
    }
    std::vector<int> touched;
    const bool followed = FollowCommits(touched);
    std::vector<ScheduleColumn> previous = std::move(columns_);
    BuildColumns(firstVisible, columnCount);
    if (!DepthsHoldFor()) {
        LayoutRows(firstVisible, columnCount);
        return;
    }
    const bool keepBars = lazy_ && countsValid_ && followed && SameColumns(previous, columns_);
    activeFilter_ = const_cast<CFilter*>(inputs.filter);
    if (!countsValid_) {
        candidates_ = RowList();
        BuildRows(candidates_);
        candidateOf_.clear();
        candidateOf_.reserve(candidates_.size());
        for (std::size_t i = 0; i < candidates_.size(); ++i) {
            const void* owner = OwnerOf(candidates_[i].resource, candidates_[i].task);
            if (owner != nullptr) candidateOf_.emplace(owner, static_cast<int>(i));
        }
        countsValid_ = true;
        shownRecordsValid_ = false;
    }
    CountMissingColumns();
    PlaceShownRows(keepBars, touched);
    lazy_ = true;
}

bool CScheduleModel::PlanChangedSinceCounts() const {
    CPlanData* plan = context_.plan;
    const CommitRecord* record = plan != nullptr ? plan->LastCommit() : nullptr;
    return record == nullptr || record->serial != serial_;
}

bool CScheduleModel::FollowCommits(std::vector<int>& touched) {
    CPlanData* plan = context_.plan;
    const CommitRecord* record = plan != nullptr ? plan->LastCommit() : nullptr;
    if (record == nullptr) {
        // No record to follow: nothing counted can be trusted.
        ForgetCounts();
        return false;
    }
    if (record->serial == serial_) return true;
    const bool next = record->serial == serial_ + 1;
    serial_ = record->serial;
    if (!countsValid_) return false;
    if (!next || record->mask != kChangeBookings || (record->bookingCount > 0 && record->bookings == nullptr)) {
        ForgetCounts();
        return false;
    }
    for (std::size_t i = 0; i < record->bookingCount; ++i) {
        const BookingChange& change = record->bookings[i];
        for (const auto& [exists, place] : {std::pair{change.existedBefore, change.before},
                                            std::pair{change.existsAfter, change.after}}) {
            if (!exists) continue;
            const auto found = candidateOf_.find(OwnerOf(place.resource, place.task));
            if (found != candidateOf_.end()) touched.push_back(found->second);
        }
    }
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    RecountRows(touched);
    return true;
}

std::vector<DepthColumn> CScheduleModel::DepthColumns(const std::vector<ScheduleColumn>& columns) const {
    std::vector<DepthColumn> result;
    result.reserve(columns.size());
    const bool daySlots = baseUnit == 5 || baseUnit == 6;
    for (std::size_t i = 0; i < columns.size(); ++i) {
        DepthColumn column;
        column.start = MinuteKey(columns[i].start);
        column.end = MinuteKey(columns[i].end);
        column.days = daySlots ? std::max(1, columns[i].days) : 1;
        column.gapStart = i > 0 ? MinuteKey(columns[i - 1].end) : GapStartBefore(columns[i]);
        result.push_back(column);
    }
    return result;
}

// Where the column before this one in the axis ends: only hidden time lies
// between them.
long long CScheduleModel::GapStartBefore(const ScheduleColumn& column) const {
    const long long start = MinuteKey(column.start);
    if (!hideNonWorkingTime || baseUnit > 4) return start;
    ScheduleColumn before;
    if (!ColumnAt(StepUnits(column.start, -1), before)) return start;
    return std::min(start, MinuteKey(before.end));
}

DepthRules CScheduleModel::CountRules() const {
    DepthRules rules;
    rules.daySlots = baseUnit == 5 || baseUnit == 6;
    rules.narrowBars = minimumBarWidth > 0;
    rules.presence = inputs_.hideUnused;
    return rules;
}

void CScheduleModel::SizeCounts(ColumnDepths& depths) const {
    depths.depth.assign(candidates_.size(), 0);
    if (inputs_.hideUnused) {
        depths.present.assign(candidates_.size(), 0);
        depths.gapPresent.assign(candidates_.size(), 0);
    }
}

void CScheduleModel::SortOutBooking(int candidate, const CBooking& booking, std::vector<RowBooking>& regular,
                                    std::span<CountedColumn* const> columns) const {
    if (!IsIrregular(booking)) {
        regular.push_back({candidate, MinuteKey(booking.startDay, booking.startMinutes),
                           MinuteKey(booking.endDay, booking.endMinutes)});
        return;
    }
    for (CountedColumn* counted : columns) {
        const DepthColumn& column = counted->column;
        if (TakenByPeriod(booking, column.start, column.end)) counted->irregular.push_back(candidate);
        if (TakenByPeriod(booking, column.gapStart, column.start)) counted->gapIrregular.push_back(candidate);
    }
}

// The columns of the stretch not counted yet, a run of neighbours at a time:
// one query of the plan's bookings for the run, each booking counted into
// the row of its resource or task.
void CScheduleModel::CountMissingColumns() {
    std::map<long long, CountedColumn> kept;
    for (const ScheduleColumn& column : columns_) {
        const auto found = counted_.find(MinuteKey(column.start));
        if (found != counted_.end() && found->second.column.end == MinuteKey(column.end))
            kept.emplace(found->first, std::move(found->second));
    }
    counted_ = std::move(kept);
    CBookingCollection* collection = context_.plan != nullptr ? context_.plan->bookings : nullptr;
    const std::vector<DepthColumn> all = DepthColumns(columns_);
    const DepthRules rules = CountRules();
    std::vector<CBooking*> found, passed;
    std::vector<RowBooking> bookings;
    for (std::size_t first = 0; first < columns_.size();) {
        if (counted_.count(all[first].start) != 0) {
            ++first;
            continue;
        }
        std::size_t last = first;
        while (last + 1 < columns_.size() && counted_.count(all[last + 1].start) == 0) ++last;
        std::vector<ColumnDepths*> out;
        std::vector<CountedColumn*> run;
        for (std::size_t i = first; i <= last; ++i) {
            CountedColumn& counted = counted_[all[i].start];
            counted.column = all[i];
            SizeCounts(counted.depths);
            out.push_back(&counted.depths);
            run.push_back(&counted);
        }
        bookings.clear();
        FetchBookingsInPeriod(collection, DateTimeOfKey(std::min(all[first].gapStart, all[first].start)),
                              DateTimeOfKey(all[last].end), found);
        passed.clear();
        FilterObjects(found.data(), static_cast<int>(found.size()), passed, activeFilter_);
        for (const CBooking* booking : passed) {
            const auto row = candidateOf_.find(OwnerOf(booking->resource, booking->task));
            if (row != candidateOf_.end()) SortOutBooking(row->second, *booking, bookings, run);
        }
        CountColumnDepths(std::span(all).subspan(first, last - first + 1), bookings, rules, out);
        first = last + 1;
    }
}

// The rows a commit touched, counted again in every counted column from
// their own bookings.
void CScheduleModel::RecountRows(const std::vector<int>& touched) {
    if (touched.empty() || counted_.empty()) return;
    std::vector<DepthColumn> all;
    std::vector<ColumnDepths*> out;
    std::vector<CountedColumn*> columns;
    for (auto& [start, counted] : counted_) {
        all.push_back(counted.column);
        out.push_back(&counted.depths);
        columns.push_back(&counted);
        for (std::vector<int>* list : {&counted.irregular, &counted.gapIrregular})
            std::erase_if(*list, [&](int c) { return std::binary_search(touched.begin(), touched.end(), c); });
    }
    std::vector<RowBooking> bookings;
    std::vector<CBooking*> found, passed;
    const CDateTime from = DateTimeOfKey(std::min(all.front().gapStart, all.front().start));
    const CDateTime to = DateTimeOfKey(all.back().end);
    for (int candidate : touched) {
        for (ColumnDepths* depths : out) {
            depths->depth[static_cast<std::size_t>(candidate)] = 0;
            if (!depths->present.empty()) depths->present[static_cast<std::size_t>(candidate)] = 0;
            if (!depths->gapPresent.empty()) depths->gapPresent[static_cast<std::size_t>(candidate)] = 0;
        }
        FetchItemBookingsIn(candidates_[static_cast<std::size_t>(candidate)], from, to, found);
        passed.clear();
        FilterObjects(found.data(), static_cast<int>(found.size()), passed, activeFilter_);
        for (const CBooking* booking : passed) SortOutBooking(candidate, *booking, bookings, columns);
    }
    CountColumnDepths(all, bookings, CountRules(), out);
}

// rows_ from the candidates: each row's lines are its most bookings on one
// slot of the stretch; with unused rows hidden an item row without a
// booking in the stretch's period goes. Bars laid out before are kept for
// the rows the last commit did not touch while the stretch stays.
void CScheduleModel::PlaceShownRows(bool keepBars, const std::vector<int>& touched) {
    std::vector<const ColumnDepths*> depths;
    for (const ScheduleColumn& column : columns_) depths.push_back(&counted_.at(MinuteKey(column.start)).depths);
    const std::size_t count = candidates_.size();
    std::vector<std::uint32_t> lines(count, 1);
    for (const ColumnDepths* column : depths)
        for (std::size_t i = 0; i < count; ++i) lines[i] = std::max(lines[i], column->depth[i]);
    std::vector<std::uint8_t> present(count, inputs_.hideUnused ? 0 : 1);
    if (inputs_.hideUnused) {
        for (std::size_t c = 0; c < depths.size(); ++c)
            for (std::size_t i = 0; i < count; ++i)
                present[i] |= depths[c]->present[i] | (c > 0 ? depths[c]->gapPresent[i] : 0);
    }

    // Rows with bookings whose minutes lie outside their days: laid out.
    std::vector<int> irregular;
    for (const ScheduleColumn& column : columns_) {
        const CountedColumn& counted = counted_.at(MinuteKey(column.start));
        irregular.insert(irregular.end(), counted.irregular.begin(), counted.irregular.end());
        if (&column != &columns_.front())
            irregular.insert(irregular.end(), counted.gapIrregular.begin(), counted.gapIrregular.end());
    }
    std::sort(irregular.begin(), irregular.end());
    irregular.erase(std::unique(irregular.begin(), irregular.end()), irregular.end());
    std::vector<std::pair<int, RowBars>> laidOut;
    for (int candidate : irregular) {
        RowBars bars;
        bool used = false;
        lines[static_cast<std::size_t>(candidate)] =
            static_cast<std::uint32_t>(LayOutRow(candidates_[static_cast<std::size_t>(candidate)], bars, used));
        present[static_cast<std::size_t>(candidate)] = used ? 1 : 0;
        laidOut.emplace_back(candidate, std::move(bars));
    }

    std::vector<RowBars> oldBars = std::move(rowBars_);
    const std::vector<int> oldShown = std::move(shownCandidate_);
    std::vector<int> oldRowOf(keepBars ? count : 0, -1);
    if (keepBars) {
        for (std::size_t row = 0; row < oldShown.size(); ++row)
            oldRowOf[static_cast<std::size_t>(oldShown[row])] = static_cast<int>(row);
        for (int candidate : touched) oldRowOf[static_cast<std::size_t>(candidate)] = -1;
    }
    rows_.clear();
    rowBars_.clear();
    shownCandidate_.clear();
    totalLines_ = 0;
    for (std::size_t i = 0; i < count; ++i) {
        const ScheduleRowItem& item = candidates_[i];
        if (present[i] == 0 && !item.IsGroup()) continue;
        ScheduleRow row;
        row.item = item;
        row.firstLine = totalLines_;
        row.lineCount = static_cast<int>(std::min<std::uint32_t>(lines[i], INT32_MAX / 2));
        totalLines_ += row.lineCount;
        rows_.push_back(row);
        const auto laid = std::lower_bound(laidOut.begin(), laidOut.end(), static_cast<int>(i),
                                           [](const auto& entry, int c) { return entry.first < c; });
        if (laid != laidOut.end() && laid->first == static_cast<int>(i))
            rowBars_.push_back(std::move(laid->second));
        else if (keepBars && oldRowOf[i] >= 0)
            rowBars_.push_back(std::move(oldBars[static_cast<std::size_t>(oldRowOf[i])]));
        else
            rowBars_.push_back(RowBars{});
        shownCandidate_.push_back(static_cast<int>(i));
    }
    // The same rows as before show the same records.
    if (shownCandidate_ != oldShown) shownRecordsValid_ = false;
}
