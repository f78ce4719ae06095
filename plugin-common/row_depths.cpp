#include "row_depths.h"

#include <algorithm>

#include "schedule_bars.h"

namespace {

constexpr long long kMinutesPerDay = 1440;

long long DayIndex(long long key, long long columnStart) { return DayOfKey(key) - DayOfKey(columnStart); }

// A booking in [first, last] of the columns by the layout's rule: it starts
// before a column's end and ends after its start; one of no length counts
// for the column at whose start it lies.
bool OverlappedColumns(const std::vector<long long>& starts, const std::vector<long long>& ends, long long bs,
                       long long be, int& first, int& last) {
    first = static_cast<int>(std::upper_bound(ends.begin(), ends.end(), bs) - ends.begin());
    const auto after = bs == be ? std::upper_bound(starts.begin(), starts.end(), be)
                                : std::lower_bound(starts.begin(), starts.end(), be);
    last = static_cast<int>(after - starts.begin()) - 1;
    return first <= last;
}

// Marks the pieces [from[i], to[i]) whose period query takes the booking:
// the one that holds its start, and every one that starts after its start
// and before its end. The pieces are in time order; empty ones take none.
void MarkPresent(const std::vector<long long>& from, const std::vector<long long>& to, long long bs, long long be,
                 std::uint8_t* const* marks, int row) {
    const auto holding = std::upper_bound(from.begin(), from.end(), bs);
    auto i = static_cast<std::size_t>(holding - from.begin());
    if (i > 0 && bs < to[i - 1]) marks[i - 1][row] = 1;
    for (; i < from.size() && from[i] < be; ++i)
        if (from[i] < to[i]) marks[i][row] = 1;
}

struct SlotEntry {
    int row;
    int first;
    int last;
};

}  // namespace

bool SlotsOf(const DepthColumn& column, long long bs, long long be, const DepthRules& rules, int& first, int& last) {
    if (!((bs < column.end && column.start < be) || (bs == be && bs == column.start))) return false;
    if (!rules.daySlots || column.days <= 1) {
        first = last = 0;
        return true;
    }
    first = bs >= column.start && bs < column.end ? static_cast<int>(DayIndex(bs, column.start)) : 0;
    last = column.days - 1;
    if (be >= column.start && be < column.end) {
        // An end at 0:00 closes the day before, unless the booking starts there too.
        const bool atMidnight = be % kMinutesPerDay == 0;
        last = static_cast<int>(DayIndex(be, column.start)) - (atMidnight && bs != be ? 1 : 0);
    }
    if (last >= first) return true;
    // A booking that ends before it starts gets a bar only from the least width.
    last = first;
    return rules.narrowBars;
}

void CountColumnDepths(std::span<const DepthColumn> columns, std::span<const RowBooking> bookings,
                       const DepthRules& rules, std::span<ColumnDepths* const> out) {
    const int count = static_cast<int>(columns.size());
    std::vector<long long> starts, ends, gapStarts;
    for (const DepthColumn& column : columns) {
        starts.push_back(column.start);
        ends.push_back(column.end);
        gapStarts.push_back(std::min(column.gapStart, column.start));
    }
    std::vector<std::vector<SlotEntry>> entries(columns.size());
    std::vector<std::uint8_t*> present, gapPresent;
    if (rules.presence) {
        for (ColumnDepths* depths : out) {
            present.push_back(depths->present.data());
            gapPresent.push_back(depths->gapPresent.data());
        }
    }
    for (const RowBooking& booking : bookings) {
        int first = 0, last = -1;
        if (OverlappedColumns(starts, ends, booking.start, booking.end, first, last)) {
            for (int c = first; c <= last; ++c) {
                const DepthColumn& column = columns[static_cast<std::size_t>(c)];
                int from = 0, to = 0;
                if (!SlotsOf(column, booking.start, booking.end, rules, from, to)) continue;
                if (column.days <= 1 || !rules.daySlots)
                    ++out[static_cast<std::size_t>(c)]->depth[static_cast<std::size_t>(booking.row)];
                else
                    entries[static_cast<std::size_t>(c)].push_back({booking.row, from, to});
            }
        }
        if (!rules.presence) continue;
        MarkPresent(starts, ends, booking.start, booking.end, present.data(), booking.row);
        MarkPresent(gapStarts, starts, booking.start, booking.end, gapPresent.data(), booking.row);
    }
    // Day slots: per row, the most bookings on one day of the column.
    std::vector<int> perDay;
    for (int c = 0; c < count; ++c) {
        std::vector<SlotEntry>& list = entries[static_cast<std::size_t>(c)];
        if (list.empty()) continue;
        std::sort(list.begin(), list.end(), [](const SlotEntry& a, const SlotEntry& b) { return a.row < b.row; });
        const int days = columns[static_cast<std::size_t>(c)].days;
        for (std::size_t i = 0; i < list.size();) {
            const int row = list[i].row;
            perDay.assign(static_cast<std::size_t>(days) + 1, 0);
            for (; i < list.size() && list[i].row == row; ++i) {
                ++perDay[static_cast<std::size_t>(list[i].first)];
                --perDay[static_cast<std::size_t>(list[i].last) + 1];
            }
            int running = 0, most = 0;
            for (int d = 0; d < days; ++d) most = std::max(most, running += perDay[static_cast<std::size_t>(d)]);
            out[static_cast<std::size_t>(c)]->depth[static_cast<std::size_t>(row)] = static_cast<std::uint32_t>(most);
        }
    }
}
