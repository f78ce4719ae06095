#pragma once

// How many lines each row needs in each column of a stretch, counted from
// the row's bookings without laying out a bar. First fit by left edge packs
// a row's bars into as many lines as the most bars over one pixel; where
// every bar covers whole slots (columns, or days of week and month columns)
// and no two bars that share no slot touch, that is the most bookings on
// one slot. The model checks that condition before it trusts the counts.

#include <cstdint>
#include <span>
#include <vector>

// A column as the count sees it, in minute keys.
struct DepthColumn {
    long long start = 0;
    long long end = 0;
    long long gapStart = 0;   // where the hidden time before it starts; == start when there is none
    int days = 1;             // day slots of a week or month column, else 1
};

// A booking of a row.
struct RowBooking {
    int row = 0;
    long long start = 0;
    long long end = 0;
};

// What one column holds for every row.
struct ColumnDepths {
    std::vector<std::uint32_t> depth;      // the most bookings on one slot of the column
    std::vector<std::uint8_t> present;     // a booking in the column's period (only with presence)
    std::vector<std::uint8_t> gapPresent;  // a booking in the hidden time before it (only with presence)
};

struct DepthRules {
    bool daySlots = false;   // week and month columns: bars start and end on their days
    bool narrowBars = false; // a minimum bar width above 0 gives a bar to bookings that end before they start
    bool presence = false;   // also tell which rows have bookings in each period
};

// The slots of column that a bar of the booking covers: [first, last], or
// false when it covers none. The bar's ends as the layout places them.
bool SlotsOf(const DepthColumn& column, long long start, long long end, const DepthRules& rules, int& first,
             int& last);

// Counts the bookings into out[i] for columns[i]. The columns are in time
// order and do not overlap; out[i] is sized for every row the bookings name
// and holds zeros for them, and every booking of such a row in the columns
// is among bookings (a row's depth is a most, not a sum).
void CountColumnDepths(std::span<const DepthColumn> columns, std::span<const RowBooking> bookings,
                       const DepthRules& rules, std::span<ColumnDepths* const> out);
