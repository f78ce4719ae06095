#pragma once

// The layout of a schedule with no window: the time axis (base unit, shown
// days and the shown part of each day, the columns of a visible stretch),
// the rows (resources or tasks with their groups, filtered and collapsed),
// the packing of each row's bookings into lines, and the painting of the
// background and the bars through the painter wrapper.

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "plan_context.h"
#include "row_depths.h"
#include "schedule_rows.h"
#include "support/calendar_values.h"
#include "support/time_bar_units.h"
#include "support/working_time.h"
#include "ui/painter.h"

// A row after layout: its item, its lines and the global index of its first line.
struct ScheduleRow {
    ScheduleRowItem item;
    int lineCount = 1;
    int firstLine = 0;
};

// A booking's bar: pixels from the first column (right inclusive), whether
// its start and end lie in the visible time (so they may be dragged), and
// its global line.
struct ScheduleBar {
    CBooking* booking = nullptr;
    int left = 0;
    int right = 0;
    bool startGrip = false;
    bool endGrip = false;
    int line = 0;
};

// One column of the visible stretch. Week and month columns know their
// days and pixels per day; others have 0.
struct ScheduleColumn {
    CDateTime start;
    CDateTime end;
    int days = 0;
    int pixelsPerDay = 0;
};

class StretchGeometry;

struct RowPacking;

class CScheduleModel {
public:
    explicit CScheduleModel(PlanContext context);
    virtual ~CScheduleModel();

    PlanContext& Context() { return context_; }
    const PlanContext& Context() const { return context_; }

    void SetDefaults();
    // The keys, each with the current value as its default.
    void LoadSettings();
    bool IsMultiDayUnit() const { return baseUnit > 4; }

    // The time axis from the plan's period and working time.
    void BuildDayTable();
    CDateTime StepUnits(const CDateTime& dateTime, int n) const;
    CDate AddWorkingDays(const CDate& date, int n) const;
    // The shown days from a up to b (not b); negative when b is before a.
    long long ShownDaysBetween(const CDate& a, const CDate& b) const;
    int CellsFromMinutes(int minutes, bool roundDown) const;
    // Columns in the whole period.
    int GetUnitCount() const;
    bool IsNonWorkingCell(const CDateTime& dateTime) const;
    // True when dateTime lies in visible time (always, while non-working
    // time is shown); an end at 0:00 counts as 24:00 of the day before.
    bool IsNonWorkingTime(const CDateTime& dateTime, bool isEnd) const;
    // With toWorkingDay the date moves forward to a working weekday; for day
    // and coarser units the time becomes the working day's start, or 0:00
    // with atMidnight.
    CDateTime AdjustToWorkingDay(const CDateTime& dateTime, int unit, bool toWorkingDay,
                                 bool atMidnight) const;

    // Columns, rows, lines and bars of columnCount columns from firstVisible.
    void LayoutRows(const CDateTime& firstVisible, int columnCount);
    // The same layout as the screen needs it: every row's lines at once, the
    // bars of a row when they are first asked for. What the last stretch
    // counted is kept: a scroll counts only the columns that came into view,
    // a commit of bookings alone only the rows it touched (read from the
    // plan's commit record), so the result always equals LayoutRows'.
    void LayoutStretch(const CDateTime& firstVisible, int columnCount);
    // The public filter changed, or anything else the model cannot see:
    // the next LayoutStretch counts afresh.
    void InvalidateLayout();
    // True when the last layout counted lines and lays out bars on demand;
    // false when it laid out everything (LayoutRows, or where counts cannot
    // give what packing gives).
    bool LaysOutOnDemand() const { return lazy_; }
    // Removes filtered, hidden and collapsed rows; returns the row count.
    int BuildRows(std::vector<ScheduleRowItem>& rows) const;

    int GetTotalLines() const { return totalLines_; }
    // The row of a global line, the line's index in it and whether it is the
    // row's last; false for a line outside the layout.
    bool RowFromLine(int line, int& row, int& lineInRow, bool& isLast) const;
    // The bars of a global line, in packing order; valid until the next layout.
    std::span<const ScheduleBar> BarsOfLine(int line) const;
    // Every bar laid out so far, for callers that must not lay out more.
    template <class Visit>
    void ForEachLaidOutBar(Visit visit) const {
        for (std::size_t row = 0; row < rowBars_.size(); ++row)
            if (rowBars_[row].laidOut)
                for (const ScheduleBar& bar : EnsureRowBars(static_cast<int>(row)).bars) visit(bar);
    }
    const std::vector<ScheduleRow>& Rows() const { return rows_; }
    const std::vector<ScheduleColumn>& Columns() const { return columns_; }

    void SetResourceGroupCollapsed(const CResourceGroup* group, bool collapsed);
    void SetTaskGroupCollapsed(const CTaskGroup* group, bool collapsed);
    bool IsResourceGroupCollapsed(const CResourceGroup* group) const;
    bool IsTaskGroupCollapsed(const CTaskGroup* group) const;
    void ClearCollapsedGroups(bool resourceMode);
    // Forgets groups that are no longer in the plan.
    void PruneCollapsedGroups();
    // The ids of the collapsed groups, ascending, separated by one space.
    void FormatCollapsedGroups(std::string& resourceText, std::string& taskText) const;

    // 1 for an expanded group row, 2 for a collapsed one, 0 for an item row
    // (indented when group rows are on and its group's row is shown); -1
    // for a row outside the layout.
    int GetRowLabel(int row, std::string& text, bool& isGroup, bool& indented) const;
    const ScheduleBar* FindBookingEntry(const CBooking* booking) const;
    bool FindRange(const ScheduleRowItem& item) const;

    // Day columns, then the major grid lines, from start at rect's left.
    void PaintBackground(QelDC& dc, const ui::Rect& rect, const CDateTime& start) const;
    void PaintDayColumns(QelDC& dc, const ui::Rect& rect, const CDateTime& start) const;
    void PaintGrid(QelDC& dc, const ui::Rect& rect, const CDateTime& start) const;

    // The time axis as built.
    int VisibleMinutesPerDay() const { return visibleMinutes_; }
    int VisibleHoursPerDay() const { return visibleMinutes_ / 60; }
    int DayCount() const { return dayCount_; }
    int CellsPerDay() const { return cellsPerDay_; }
    int CellMinutes() const { return cellMinutes_; }
    int DayStart() const { return dayStart_; }
    int DayEnd() const { return dayEnd_; }
    const CDate& FirstDay() const { return firstDay_; }
    const CDate& LastDay() const { return lastDay_; }
    int MajorUnit() const { return majorUnit_; }
    int MajorLabelCode() const { return majorLabelCode_; }
    int MinorLabelCode() const { return minorLabelCode_; }
    int UnitClass() const { return unitClass_; }
    bool IsShownWeekday(const CDate& date) const;
    // No day or no visible time to show: no columns at all.
    bool IsEmptyAxis() const { return emptyAxis_; }
    // Wider than any window or page image, and far enough from the int
    // range that painting can add it to a position.
    static constexpr int kMaxColumnWidth = 1 << 24;
    // At least one pixel, at most kMaxColumnWidth.
    int ColumnWidth() const { return std::clamp(columnWidth, 1, kMaxColumnWidth); }

    // Settings; the view sets the column width, minimum bar width and today marks.
    bool resourceMode = true;
    int columnWidth = 20;
    int baseUnit = 4;
    UnitsOnScreen unitsOnScreen{};
    bool hideNonWorkingTime = false;
    ui::COLORREF nonWorkingColor = 0xD4D4D4;
    LabelCodes majorLabelCodes{};
    LabelCodes minorLabelCodes{};
    int durationStyle = 4;
    std::array<ui::COLORREF, 7> weekdayColors{};
    ui::COLORREF majorGridColor = 0;
    ui::COLORREF minorGridColor = 0x808080;
    ui::COLORREF horzGridColor = 0;
    bool notesOnBookings = false;
    bool groupRows = true;
    int minimumBarWidth = 0;
    bool markToday = true;
    ui::COLORREF todayColor = 0x80C0FF;

private:
    // One row's bars for the stretch, by line, each line in packing order.
    struct RowBars {
        bool laidOut = false;
        int firstLine = 0;                        // the row's first line when they were laid out
        std::vector<ScheduleBar> bars;
        std::vector<std::uint32_t> lineStarts;    // line i of the row: [lineStarts[i], lineStarts[i + 1])
    };
    // What a layout read besides the plan: when any of it changes, nothing
    // counted before holds.
    struct LayoutInputs {
        const CPlanData* plan = nullptr;
        const CFilter* filter = nullptr;
        bool resourceMode = true;
        bool hideGroups = false;
        bool hideUnused = false;
        int columnWidth = 0;
        int minimumBarWidth = 0;
        friend bool operator==(const LayoutInputs&, const LayoutInputs&) = default;
    };
    // A column of the stretch as last counted, by its start.
    struct CountedColumn {
        DepthColumn column;
        ColumnDepths depths;
        // Candidates with a booking whose minutes lie outside its day, taken
        // by the column's period (or the hidden time's before it): their
        // lines come from laying the row out.
        std::vector<int> irregular, gapIrregular;
    };

    // The column that starts at position (moved onto a shown day); false past the calendar.
    bool ColumnAt(const CDateTime& position, ScheduleColumn& column) const;
    void BuildColumns(const CDateTime& firstVisible, int columnCount);
    LayoutInputs ReadInputs() const;
    // Every row's bookings of the stretch, one after the other; the bookings
    // of row i are [rowStarts[i], rowStarts[i + 1]).
    void FetchRowBookings(const std::vector<ScheduleRowItem>& rows, CFilter* filter,
                          std::vector<CBooking*>& bookings, std::vector<std::size_t>& rowStarts) const;
    // The row's bars from its bookings; returns the lines they take (at least 1).
    int LayOutRowBars(const CBooking* const* bookings, std::size_t count, const StretchGeometry& geometry,
                      RowPacking& packing, RowBars& out) const;
    // The bookings of the row's item in the stretch, or from..to.
    void FetchItemBookings(const ScheduleRowItem& item, std::vector<CBooking*>& out) const;
    void FetchItemBookingsIn(const ScheduleRowItem& item, const CDateTime& from, const CDateTime& to,
                             std::vector<CBooking*>& out) const;
    // The item's bars for the stretch from its own bookings; used: the
    // filter let one of them through. Returns the lines they take.
    int LayOutRow(const ScheduleRowItem& item, RowBars& out, bool& used) const;
    const RowBars& EnsureRowBars(int row) const;
    std::vector<ScheduleRowItem> RowList() const;

    // The lazy path (schedule_stretch.cpp).
    bool DepthsHoldFor() const;
    void ForgetCounts();
    // Takes in the plan's commits since the last layout; false when what was
    // counted no longer holds. touched: the candidates a commit of bookings
    // alone changed.
    bool FollowCommits(std::vector<int>& touched);
    bool PlanChangedSinceCounts() const;
    std::vector<DepthColumn> DepthColumns(const std::vector<ScheduleColumn>& columns) const;
    long long GapStartBefore(const ScheduleColumn& column) const;
    DepthRules CountRules() const;
    void SizeCounts(ColumnDepths& depths) const;
    void CountMissingColumns();
    void RecountRows(const std::vector<int>& touched);
    void PlaceShownRows(bool keepBars, const std::vector<int>& touched);
    // A regular booking goes to regular, to be counted; one with minutes
    // outside its days is noted in the counted columns whose periods take it.
    void SortOutBooking(int candidate, const CBooking& booking, std::vector<RowBooking>& regular,
                        std::span<CountedColumn* const> columns) const;
    // The record whose row holds a booking of this resource and task.
    const void* OwnerOf(const CResource* resource, const CTask* task) const {
        return resourceMode ? static_cast<const void*>(resource) : static_cast<const void*>(task);
    }
    // The working time whose working days are the shown weekdays.
    WorkingTime ShownWeek() const;
    // Moves date forward (or back) to a shown weekday; false when none is.
    bool MoveToShownDay(CDate& date, bool forward) const;
    void ClearLayout();

    PlanContext context_;
    WorkingTime workingTime_;
    std::array<bool, 7> shownWeekdays_{};
    int visibleMinutes_ = 1440;
    int dayCount_ = 0;
    int cellsPerDay_ = 1440;
    int cellMinutes_ = 1;
    int dayStart_ = 0;
    int dayEnd_ = 1440;
    CDate firstDay_, lastDay_;
    int majorUnit_ = 6;
    int majorLabelCode_ = 0;
    int minorLabelCode_ = 0;
    int unitClass_ = 3;
    bool emptyAxis_ = false;

    std::vector<ScheduleColumn> columns_;
    std::vector<ScheduleRow> rows_;
    mutable std::vector<RowBars> rowBars_;   // per row of rows_
    int totalLines_ = 0;
    const std::unordered_set<const void*>& ShownRecords() const;
    mutable std::unordered_set<const void*> shownRecords_;   // the groups and items that have a row
    mutable bool shownRecordsValid_ = false;
    CFilter* activeFilter_ = nullptr;                        // the filter the last layout applied

    // What LayoutStretch keeps between calls.
    bool lazy_ = false;                                   // bars are laid out when first asked for
    bool countsValid_ = false;                            // the candidates and counted columns hold
    LayoutInputs inputs_;
    std::uint64_t serial_ = 0;                            // the plan's commit the counts follow
    std::vector<ScheduleRowItem> candidates_;             // the rows before unused ones are hidden
    std::unordered_map<const void*, int> candidateOf_;    // item record -> candidate
    std::vector<int> shownCandidate_;                     // per row of rows_
    std::map<long long, CountedColumn> counted_;

    std::set<std::int32_t> collapsedResourceGroups_;   // by id: ids are never reused
    std::set<std::int32_t> collapsedTaskGroups_;
};

// The bars of one line, in lineRect shifted left by scrollX, clipped to
// clip: fill, the sides of the frame that survive the clip with the current
// pen, the name (and the notes), and the hatched frame of selected.
void DrawBookingRow(QelDC& dc, int line, const ui::Rect& lineRect, const ui::Rect& clip,
                    const CScheduleModel& model, const CBooking* selected, int scrollX, int barHeight);
