// The screen's layout (LayoutStretch: lines from counts, bars on demand,
// kept across scrolls and commits) against a fresh full layout (LayoutRows)
// on random plans: every unit, hidden time, least bar widths of 0, 3 and
// wider than a column, collapsed groups, a filter, hidden groups and unused
// rows; after scrolls of every size and after moves, resizes, pastes,
// deletes, edits, undo and redo.

#include <gtest/gtest.h>

#include <string>

#include "plan_generator.h"
#include "random_schedules.h"
#include "schedule_fixture.h"

namespace {

class StretchTest : public ::testing::TestWithParam<int>, public RandomSchedules {
protected:
    StretchTest() : RandomSchedules(static_cast<unsigned>(GetParam())) {}
};

std::string Describe(const ScheduleBar& bar) {
    return std::to_string(bar.booking != nullptr ? bar.booking->id : 0) + " " + std::to_string(bar.left) + ".." +
           std::to_string(bar.right) + " line " + std::to_string(bar.line) + (bar.startGrip ? " <" : "") +
           (bar.endGrip ? " >" : "");
}

std::vector<std::string> Describe(std::span<const ScheduleBar> bars) {
    std::vector<std::string> text;
    for (const ScheduleBar& bar : bars) text.push_back(Describe(bar));
    return text;
}

// Everything a window reads of a layout.
void ExpectSameLayout(const CScheduleModel& got, const CScheduleModel& want, RandomPlan& plan) {
    ASSERT_EQ(got.Columns().size(), want.Columns().size());
    for (std::size_t i = 0; i < got.Columns().size(); ++i) {
        EXPECT_EQ(got.Columns()[i].start, want.Columns()[i].start);
        EXPECT_EQ(got.Columns()[i].end, want.Columns()[i].end);
    }
    // A booking's bar asked for before its row was drawn.
    std::vector<CBooking*> all(static_cast<std::size_t>(plan.root.bookings->GetCount()));
    plan.root.bookings->GetAll(all.data());
    for (CBooking* booking : all) {
        const ScheduleBar* a = got.FindBookingEntry(booking);
        const ScheduleBar* b = want.FindBookingEntry(booking);
        ASSERT_EQ(a == nullptr, b == nullptr) << "booking " << booking->id;
        if (a != nullptr) {
            EXPECT_EQ(Describe(*a), Describe(*b));
        }
    }
    ASSERT_EQ(got.Rows().size(), want.Rows().size());
    for (std::size_t i = 0; i < got.Rows().size(); ++i) {
        EXPECT_TRUE(got.Rows()[i].item == want.Rows()[i].item) << "row " << i;
        EXPECT_EQ(got.Rows()[i].firstLine, want.Rows()[i].firstLine) << "row " << i;
        EXPECT_EQ(got.Rows()[i].lineCount, want.Rows()[i].lineCount) << "row " << i;
        std::string gotText, wantText;
        bool gotGroup, wantGroup, gotIndent, wantIndent;
        EXPECT_EQ(got.GetRowLabel(static_cast<int>(i), gotText, gotGroup, gotIndent),
                  want.GetRowLabel(static_cast<int>(i), wantText, wantGroup, wantIndent));
        EXPECT_EQ(gotIndent, wantIndent);
    }
    ASSERT_EQ(got.GetTotalLines(), want.GetTotalLines());
    for (int line = -1; line <= got.GetTotalLines(); ++line) {
        int gotRow = -1, wantRow = -1, gotIn = -1, wantIn = -1;
        bool gotLast = false, wantLast = false;
        EXPECT_EQ(got.RowFromLine(line, gotRow, gotIn, gotLast), want.RowFromLine(line, wantRow, wantIn, wantLast));
        EXPECT_EQ(std::tie(gotRow, gotIn, gotLast), std::tie(wantRow, wantIn, wantLast)) << "line " << line;
        EXPECT_EQ(Describe(got.BarsOfLine(line)), Describe(want.BarsOfLine(line))) << "line " << line;
    }
}

// Scrolls of one column, pages and jumps, each compared with a fresh layout.
TEST_P(StretchTest, ScrollingEqualsAFreshLayout) {
    int onDemand = 0, layouts = 0;
    for (int round = 0; round < 250; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Round r = NewRound(45);
        CScheduleModel& lazy = *r.model;
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(r.Describe(step));
            const CDateTime first = RandomFirst(lazy, r.position);
            lazy.LayoutStretch(first, r.columns);
            CScheduleModel full = lazy;
            full.LayoutRows(first, r.columns);
            onDemand += lazy.LaysOutOnDemand() ? 1 : 0;
            ++layouts;
            ExpectSameLayout(lazy, full, *r.plan);
            if (HasFatalFailure()) return;
        }
    }
    // Many shapes are counted, not laid out in full.
    EXPECT_GT(onDemand * 4, layouts);
}

// Moves, resizes, pastes, deletes, edits, undo and redo, each taken in by
// the kept layout (with some bars laid out before), sometimes with a scroll.
TEST_P(StretchTest, CommitsOfBookingsEqualAFreshLayout) {
    for (int round = 0; round < 150; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Round r = NewRound(45);
        CScheduleModel& lazy = *r.model;
        CDateTime first = RandomFirst(lazy, r.position);
        lazy.LayoutStretch(first, r.columns);
        for (int step = 0; step < 8; ++step) {
            SCOPED_TRACE(r.Describe(step));
            for (int i = Pick(0, 4); i > 0 && lazy.GetTotalLines() > 0; --i) lazy.BarsOfLine(Pick(0, lazy.GetTotalLines() - 1));
            ChangeBookings(*r.plan);
            if (Chance(25)) first = RandomFirst(lazy, r.position);
            lazy.LayoutStretch(first, r.columns);
            CScheduleModel full = lazy;
            full.LayoutRows(first, r.columns);
            ExpectSameLayout(lazy, full, *r.plan);
            if (HasFatalFailure()) return;
        }
    }
}

// Plans at the edges: no row at all, one row of thousands of bookings,
// thousands of rows of one booking each; bookings of no length and of
// ten years among them. Scrolled and changed, each as a fresh layout.
TEST(StretchEdgeTest, PlansAtTheEdgesEqualAFreshLayout) {
    testing::ScopedClock clock{plat::LocalDateTime{2026, 6, 10, 10, 0, 0}};
    FakeSettings settings;
    for (const auto& [rows, bookings] : {std::pair{0, 0}, std::pair{1, 3000}, std::pair{3000, 3000}}) {
        SCOPED_TRACE(::testing::Message() << rows << " rows, " << bookings << " bookings");
        RandomPlan plan;
        PlanRoot& root = plan.root;
        const int32_t first = DateToJulianDay(1, 1, 2026);
        ASSERT_EQ(GenerateRowsPlan(root, rows, bookings, first, 5), kDataOk);
        plan.resources.resize(static_cast<std::size_t>(root.resources->GetCount()));
        root.resources->GetAll(plan.resources.data());
        CScheduleModel lazy(PlanContext{&root, nullptr, nullptr, settings.Getter()});
        lazy.BuildDayTable();
        CDateTime start(CDate::FromJulianDay(first + 180));
        for (int step = 0; step < 6; ++step) {
            SCOPED_TRACE(::testing::Message() << "step " << step);
            if (step == 3 && bookings > 0) {
                CBooking* moved = root.bookings->GetAt(static_cast<int32_t>(bookings / 2));
                root.BeginTransaction("Move");
                moved->BeginChange();
                moved->startDay = start.date.GetJulianDay() + 2;
                moved->endDay = moved->startDay + 1;
                moved->resource = plan.resources.back();
                root.CommitTransaction();
            } else {
                start = lazy.StepUnits(start, step == 5 ? 37 : 1);
            }
            lazy.LayoutStretch(start, 40);
            EXPECT_TRUE(lazy.LaysOutOnDemand());
            CScheduleModel full = lazy;
            full.LayoutRows(start, 40);
            ExpectSameLayout(lazy, full, plan);
        }
    }
}

// A file can hold minutes outside the day: the plan's queries order such a
// booking by its day, the layout places it where its minutes carry it, so
// whether a stretch shows it depends on the stretch. Its row is laid out.
TEST_F(ScheduleTest, MinutesOutsideTheDayGoWhereTheFullLayoutPutsThem) {
    SetPlan(Day(6), Day(31));
    CResource* r = Resource("r", 0);
    CResource* s = Resource("s", 1);
    CTask* task = Task("T", 0);
    // Day 10 at 8:00, stored as day 15 less five days of minutes.
    AddBooking(r, task, Day(15), static_cast<int16_t>(480 - 5 * 1440), Day(10), 1020);
    AddBooking(r, task, Day(10), 480, Day(10), 1020);
    // Day 12 at 9:00 to day 13, stored from day 9.
    AddBooking(s, task, Day(9), static_cast<int16_t>(540 + 3 * 1440), Day(13), 600);
    AddBooking(s, task, Day(12), 600, Day(12), 700);
    model.baseUnit = 4;
    model.columnWidth = 20;
    model.BuildDayTable();
    for (const int first : {Day(8), Day(9), Day(10), Day(11), Day(10), Day(9), Day(12), Day(13), Day(6), Day(15)}) {
        for (const int count : {3, 6}) {
            SCOPED_TRACE(::testing::Message() << "first " << first - Day(6) << " count " << count);
            model.LayoutStretch(CDateTime(CDate::FromJulianDay(first)), count);
            CScheduleModel full = model;
            full.LayoutRows(CDateTime(CDate::FromJulianDay(first)), count);
            ASSERT_EQ(model.Rows().size(), full.Rows().size());
            for (std::size_t i = 0; i < full.Rows().size(); ++i)
                EXPECT_EQ(model.Rows()[i].lineCount, full.Rows()[i].lineCount) << "row " << i;
            for (int line = 0; line < full.GetTotalLines(); ++line)
                EXPECT_EQ(Describe(model.BarsOfLine(line)), Describe(full.BarsOfLine(line))) << "line " << line;
        }
    }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(RandomPlans, StretchTest, ::testing::Range(1, 9));
