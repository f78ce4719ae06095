#pragma once

// The calendar view's laid-out weeks, kept by the first day of each week,
// so that a scroll lays out only the weeks that come into view. A week's
// layout (its cells, its bookings in order, their lines) depends on that
// week, the plan, the filter and the settings alone: a kept week is what
// the model's full Layout gives for it. A commit that changed bookings
// alone drops the kept weeks their old and new places touch; any other
// change drops them all.

#include <cstdint>
#include <map>
#include <vector>

#include "calendar_model.h"
#include "plan_data.h"

class CalendarWeekCache {
public:
    // Lays out through model, with its plan, filter and settings; the
    // owner drops every week when any of those changes other than by a
    // commit of bookings.
    explicit CalendarWeekCache(CCalendarModel& model) : model_(model) {}
    CalendarWeekCache(const CalendarWeekCache&) = delete;
    CalendarWeekCache& operator=(const CalendarWeekCache&) = delete;

    CCalendarModel& Model() { return model_; }

    // Makes the model's weeks and cells those of first..last, exactly as
    // its Layout(first, last) would, laying out only the weeks not kept.
    // The weeks within a page before and after stay kept; the rest go.
    void Show(const CDate& first, const CDate& last);

    // After a commit: mask as the listeners got it, record the plan's last
    // commit (null when the plan keeps none). Drops the weeks the bookings
    // of the record touch when it is the commit after the last one seen and
    // changed bookings alone; otherwise every week.
    void ApplyChange(std::uint32_t mask, const CommitRecord* record);
    // Drops every week; current is the plan's last commit (null: none).
    void DropAll(const CommitRecord* current);

    // The weeks laid out since the cache was made, and those kept now.
    long long WeeksLaidOut() const { return laidOut_; }
    std::size_t KeptWeeks() const { return weeks_.size(); }

private:
    // A week's cells, and its segments unless they are lent to the model
    // to be shown.
    struct Week {
        std::vector<CalendarDayCell> cells;
        std::vector<CalendarSegment> segments;
        bool lent = false;
    };

    void TakeBack();
    void LayOut(std::int32_t firstKey, int count);
    void DropTouched(const BookingPlace& place);
    void Remember(const CommitRecord* record);

    CCalendarModel& model_;
    std::map<std::int32_t, Week> weeks_;   // by the julian day the week's cells start from
    // The weeks lent to the model in its order, and its layout count then:
    // a Layout of the model's own since has used up what was lent.
    std::vector<std::int32_t> shown_;
    std::uint64_t shownLayout_ = 0;
    bool knowsSerial_ = false;
    std::uint64_t serial_ = 0;
    long long laidOut_ = 0;
};
