/*
 * Converts a booking drag on the schedule grid between cells, date-times, pixels and new booking
 * ranges, reading its layout from the CScheduleModel's column list and keeping nothing between
 * calls. A cell is named by the date-time where it begins (CellStart, CellAtTime), so columns can
 * scroll under a held drag; CellLeft and CellRight turn cells back into pixels. A resize goes
 * through ResizedRange and ResizeFeedback, a move through MovedRange, framed from CellOfStart to
 * CellOfEnd by MoveFeedback.
 */
#include "booking_drag.h"

#include <algorithm>
#include <climits>

namespace {

// Clamps the index into the column list, so a cell before the first column reads the first
// column's data and one beyond reads the last; null only when there are no columns.
const ScheduleColumn* ColumnOf(const CScheduleModel& model, int column) {
    const auto& columns = model.Columns();
    if (columns.empty()) return nullptr;
    return &columns[static_cast<std::size_t>(std::clamp(column, 0, static_cast<int>(columns.size()) - 1))];
}

// The unit a border snaps to: the base unit, a day for longer ones.
int SnapUnit(const CScheduleModel& model) { return std::min(model.baseUnit, 4); }

int ToInt(long long n) { return static_cast<int>(std::clamp<long long>(n, INT_MIN, INT_MAX)); }

// The columns from the one beginning at from to the one beginning at to,
// for units up to a day.
long long ColumnsBetween(const CScheduleModel& model, const CDateTime& from, const CDateTime& to) {
    const long long days = model.ShownDaysBetween(from.date, to.date);
    if (model.baseUnit == 4) return days;
    const int cellMinutes = model.CellMinutes();
    // Whole shown days times cells per day, plus the difference of the cell indexes inside the
    // day; e.g. with 60-minute cells, 9:30 to 11:00 on the same day gives 0 + 11 - 9 = 2.
    return days * model.CellsPerDay() + to.time.GetMinutes() / cellMinutes - from.time.GetMinutes() / cellMinutes;
}

}  // namespace

CDateTime CellStart(const CScheduleModel& model, GridCell cell) {
    const ScheduleColumn* column = ColumnOf(model, cell.column);
    // With no columns there is no cell start; the invalid date makes CellAtTime return an empty
    // cell.
    if (column == nullptr) return CDateTime(CDate::FromJulianDay(CDate::kInvalid));
    CDateTime start = column->start;
    if (model.IsMultiDayUnit()) start.date = AddDays(start.date, cell.day);
    return start;
}

CDateTime CellEnd(const CScheduleModel& model, const WorkingTime& wt, const CDateTime& cellStart, bool realTime) {
    CDateTime at = cellStart;
    if (SnapUnit(model) < 4) return at.AddMinutes(model.CellMinutes());
    if (realTime) return CDateTime(AddDays(at.date, 1));
    // The working day's end as a clock time, clamped to 23:59; an end of 24:00 or later becomes
    // 0:00 of the next day instead.
    at.time = CTimeOfDay(std::clamp(wt.End(), 0, 1439));
    if (wt.End() >= CTimeOfDay::kMinutesPerDay) at = CDateTime(AddDays(at.date, 1));
    return at;
}

GridCell CellAtTime(const CScheduleModel& model, const CDateTime& cellStart) {
    const auto& columns = model.Columns();
    if (columns.empty() || !cellStart.date.IsValid()) return {};
    const CDate& first = columns.front().start.date;
    const CDate& at = cellStart.date;
    switch (model.baseUnit) {
    case 5: {
        const int days = at.GetJulianDay() - first.GetJulianDay();
        // Floor division for days before the first column: days -1 gives column -1, day 6; days -7
        // gives column -1, day 0.
        const int column = days >= 0 ? days / 7 : -((6 - days) / 7);
        return {column, days - 7 * column};
    }
    case 6: return {(at.GetYear() - first.GetYear()) * 12 + at.GetMonth() - first.GetMonth(), at.GetDay() - 1};
    case 7: return {at.GetYear() - first.GetYear(), 0};
    default: return {ToInt(ColumnsBetween(model, columns.front().start, cellStart)), 0};
    }
}

int CellLeft(const CScheduleModel& model, GridCell cell) {
    const ScheduleColumn* column = ColumnOf(model, cell.column);
    const int left = model.ColumnWidth() * cell.column;
    return model.IsMultiDayUnit() && column != nullptr ? left + column->pixelsPerDay * cell.day : left;
}

int CellRight(const CScheduleModel& model, GridCell cell) {
    const ScheduleColumn* column = ColumnOf(model, cell.column);
    if (!model.IsMultiDayUnit() || column == nullptr || column->pixelsPerDay <= 0)
        return model.ColumnWidth() * (cell.column + 1);
    return model.ColumnWidth() * cell.column + column->pixelsPerDay * (cell.day + 1);
}

int MinFeedbackWidth(int baseUnit, int columnWidth) {
    switch (baseUnit) {
    case 5: return columnWidth / 7;
    case 6: return std::min(columnWidth / 31, 4);
    case 7: return std::min(columnWidth / 365, 4);
    default: return columnWidth;
    }
}

CDateTime LimitResizeCell(const CDateTime& cellStart, bool start, const CDateTime& barStart,
                          const CDateTime& barEnd) {
    return start ? std::min(cellStart, barEnd) : std::max(cellStart, barStart);
}

ui::Rect ScrolledBar(const ui::Rect& bar, long long columns, int columnWidth, int clientWidth) {
    // Long long keeps columns times width from overflowing; each edge is then clamped to two
    // columns either side of the client area, e.g. -100 to 900 for 50-pixel columns in an
    // 800-pixel client.
    const long long shift = columns * columnWidth;
    const auto x = [&](int edge) {
        return static_cast<int>(std::clamp(edge + shift, -2LL * columnWidth, 2LL * columnWidth + clientWidth));
    };
    return {x(bar.left), bar.top, x(bar.right), bar.bottom};
}

ui::Rect ResizeFeedback(const CScheduleModel& model, const ui::Rect& bar, bool start, const CDateTime& cellStart) {
    GridCell cell = CellAtTime(model, cellStart);
    // A border outside the stretch stands just out of sight.
    const int count = static_cast<int>(model.Columns().size());
    // Only the column is pinned; the day resets to 0, so CellLeft and CellRight measure from the
    // edge of a whole column.
    if (cell.column < 0) cell = {-1, 0};
    else if (cell.column >= count) cell = {count, 0};
    ui::Rect rect = bar;
    if (start) rect.left = CellLeft(model, cell);
    else rect.right = CellRight(model, cell);
    return rect;
}

BookingRange ResizedRange(const CScheduleModel& model, const WorkingTime& wt, const BookingRange& booking,
                          bool start, const CDateTime& borderCell, const CDateTime& cellStart, bool realTime) {
    // Back on the border's own cell, or no columns: the booking is returned as it was, so a press
    // without a move changes nothing.
    if (cellStart == borderCell || model.Columns().empty()) return booking;
    BookingRange range = booking;
    if (start) {
        // The start snaps to at most a day and, when non-working time is hidden, onto a working
        // day; a start that passes the end collapses onto it, leaving a booking of no length.
        range.start = model.AdjustToWorkingDay(cellStart, SnapUnit(model), model.hideNonWorkingTime, realTime);
        if (!(range.start < range.end)) range.start = range.end;
    } else {
        range.end = CellEnd(model, wt, cellStart, realTime);
        if (!(range.start < range.end)) range.end = range.start;
    }
    return range;
}

namespace {

// Where a start lies on the axis of a unit finer than a day: a start in
// hidden time moves on to the next shown minute, as its bar does.
CDateTime ShownStart(const CScheduleModel& model, CDateTime at) {
    if (!model.hideNonWorkingTime) return at;
    const int minutes = at.time.GetMinutes();
    if (minutes >= model.DayEnd()) at = CDateTime(AddDays(at.date, 1), CTimeOfDay(model.DayStart()));
    else if (minutes < model.DayStart()) at.time = CTimeOfDay(model.DayStart());
    // At most seven steps, so a model that shows no weekday stops after a week instead of looping.
    for (int i = 0; i < 7 && at.date.IsValid() && !model.IsShownWeekday(at.date); ++i)
        at = CDateTime(AddDays(at.date, 1), CTimeOfDay(model.DayStart()));
    return at;
}

CDateTime MovedStart(const CScheduleModel& model, const CDateTime& start, const CDateTime& pressed,
                     const CDateTime& cellStart) {
    if (model.baseUnit > 4) {
        // Week, month and year units: the days between the two cells' start dates, e.g. from a
        // month column's day 3 cell to its day 10 cell moves the start 7 days at the same clock
        // time.
        const int days = cellStart.date.GetJulianDay() - pressed.date.GetJulianDay();
        return CDateTime(AddDays(start.date, days), start.time);
    }
    const int steps = ToInt(ColumnsBetween(model, pressed, cellStart));
    if (steps == 0) return start;
    if (model.baseUnit == 4) return model.StepUnits(start, steps);
    // Finer units step from where the start shows on the axis, then pass through
    // AdjustToWorkingDay with the base unit, never in real time.
    const CDateTime moved = model.StepUnits(ShownStart(model, start), steps);
    return model.AdjustToWorkingDay(moved, model.baseUnit, model.hideNonWorkingTime, false);
}

// The cell of a date-time in the column found for it.
GridCell CellIn(const CScheduleModel& model, int column, const CDate& date) {
    const ScheduleColumn& found = model.Columns()[static_cast<std::size_t>(column)];
    // Expects a valid column index; the day offset is clamped into the column's days, so a date
    // outside it lands on its first or last day.
    if (!model.IsMultiDayUnit() || found.days <= 0) return {column, 0};
    return {column, std::clamp(date.GetJulianDay() - found.start.date.GetJulianDay(), 0, found.days - 1)};
}

}  // namespace

BookingRange MovedRange(const CScheduleModel& model, const WorkingTime& wt, const BookingRange& booking,
                        const CDateTime& pressed, const CDateTime& cellStart, const DragRules& rules) {
    if (model.Columns().empty()) return booking;
    const CDateTime start = MovedStart(model, booking.start, pressed, cellStart);
    if (start == booking.start || !start.date.IsValid()) return booking;
    const CDateTime end =
        MovedBookingEnd(wt, booking.start, booking.end, start, rules.keepWorkingTime && !rules.realTime);
    if (!end.date.IsValid()) return booking;
    return {start, end};
}

GridCell CellOfStart(const CScheduleModel& model, const CDateTime& start) {
    const auto& columns = model.Columns();
    if (columns.empty()) return {};
    // The first column ending after the start.
    const auto after = std::partition_point(columns.begin(), columns.end(),
                                            [&](const ScheduleColumn& c) { return !(start < c.end); });
    // Needs columns ordered by end; a start past every end finds none and takes the last column,
    // one before them all takes column 0.
    const int column = std::min(static_cast<int>(after - columns.begin()), static_cast<int>(columns.size()) - 1);
    return CellIn(model, column, start.date);
}

GridCell CellOfEnd(const CScheduleModel& model, const CDateTime& end) {
    const auto& columns = model.Columns();
    if (columns.empty()) return {};
    // The last column starting before the end.
    const auto after = std::partition_point(columns.begin(), columns.end(),
                                            [&](const ScheduleColumn& c) { return c.start < end; });
    const int column = std::max(0, static_cast<int>(after - columns.begin()) - 1);
    // An end at 0:00 belongs to the day before, so a booking ending at midnight does not claim the
    // next day's cell; an end at or before the first column's start still gives column 0.
    return CellIn(model, column, end.time.GetMinutes() == 0 ? AddDays(end.date, -1) : end.date);
}

ui::Rect MoveFeedback(const CScheduleModel& model, GridCell startCell, GridCell endCell, int y, int rowBottom,
                      int barHeight, int clientHeight, int minWidth) {
    // The top stays between 0 and the higher of the row bottom and client bottom, less a bar
    // height; when the bar is taller than that room it sits at 0.
    const int top = std::clamp(y, 0, std::max(0, std::min(rowBottom, clientHeight) - barHeight));
    const int left = CellLeft(model, startCell);
    const int right = std::max(CellRight(model, endCell), left + minWidth);
    return {left, top, right, std::min(top + barHeight, clientHeight)};
}

MoveTarget MoveTargetOf(const ScheduleRowItem& row, bool resourceMode, const CBooking& booking) {
    // Resource mode: the row gives the resource and the booking keeps its task; otherwise the
    // reverse. onGroup comes from whether the row's group pointer for that mode is set.
    if (resourceMode) return {row.resource, booking.task, row.resourceGroup != nullptr};
    return {booking.resource, row.task, row.taskGroup != nullptr};
}
