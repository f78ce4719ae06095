// The chart painted from the screen's layout (counted lines, bars laid out
// while painting) equals the chart painted from a fresh full layout, pixel
// for pixel, with a selected booking, selected cells and a drag frame; on
// random plans, after scrolls and after changes of bookings.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "drawing.h"
#include "grid_hit_test.h"
#include "random_schedules.h"
#include "schedule_chart_paint.h"

namespace {

constexpr int kLineHeight = 18;
constexpr int kBarHeight = 12;

class ChartStretchPaintTest : public ::testing::TestWithParam<int>, public RandomSchedules {
protected:
    // Seeding the random source from the parameter makes each instance's plans, scrolls and marks
    // repeatable.
    ChartStretchPaintTest() : RandomSchedules(static_cast<unsigned>(GetParam())) {}

    // Marks are drawn at random from the plan, so some rounds paint no selection or no frame.
    ChartMarks RandomMarks(const CScheduleModel& model, RandomPlan& plan, CellSelection& cells) {
        ChartMarks marks;
        std::vector<CBooking*> all(static_cast<std::size_t>(plan.root.bookings->GetCount()));
        plan.root.bookings->GetAll(all.data());
        if (!all.empty() && Chance(70)) marks.selected = all[static_cast<std::size_t>(Pick(0, static_cast<int>(all.size()) - 1))];
        const int rows = static_cast<int>(model.Rows().size());
        const int columns = static_cast<int>(model.Columns().size());
        if (rows > 0 && columns > 0 && Chance(60)) {
            // Two columns, then two rows, each picked on its own, so either end may come first.
            cells = {Pick(0, columns - 1), Pick(0, columns - 1), Pick(0, rows - 1), Pick(0, rows - 1)};
            // The marks only point at the caller's selection, so that selection must outlive every
            // paint made with these marks.
            marks.cells = &cells;
        }
        if (Chance(50)) marks.feedback = {Pick(0, 200), Pick(0, 100), Pick(200, 500), Pick(100, 300)};
        return marks;
    }

    QImage Paint(const CScheduleModel& model, int width, int height, int firstLine, const ChartMarks& marks) {
        QImage image(width, height, QImage::Format_RGB32);
        // Filling with black first means any pixel neither paint touches is equal in both images.
        image.fill(Qt::black);
        QPainter painter(&image);
        QelDC dc(painter);
        dc.SelectFont(CreateSizedFont(9, "DejaVu Sans", 400));
        const ui::Rect window{0, 0, width, height};
        PaintScheduleChart(dc, model, {window, firstLine, kLineHeight, kBarHeight, 0x336699}, window, marks);
        return image;
    }

    // Paints the kept layout first, so its bars are laid out by the paint.
    void ExpectSamePixels(const CScheduleModel& lazy, const CDateTime& first, int columns, RandomPlan& plan) {
        // A second model made from the lazy one, then laid out in full, is the reference.
        CScheduleModel full = lazy;
        full.LayoutRows(first, columns);
        CellSelection cells;
        const ChartMarks marks = RandomMarks(full, plan, cells);
        // The width is kept between 1 and 900 pixels: 40 columns of 20 give 800, 60 give 900, and
        // no columns give 1.
        const int width = std::min(900, std::max(1, columns * full.ColumnWidth()));
        const int firstLine = full.GetTotalLines() > 0 ? Pick(0, full.GetTotalLines() - 1) : 0;
        const QImage got = Paint(lazy, width, 300, firstLine, marks);
        const QImage want = Paint(full, width, 300, firstLine, marks);
        EXPECT_TRUE(got == want) << "first line " << firstLine;
        const GridGeometry geometry{width, 300, firstLine, kLineHeight, kBarHeight};
        for (int probe = 0; probe < 20; ++probe) {
            // Probes reach two pixels past every edge, so misses outside the chart must agree as
            // well.
            const int x = Pick(-2, width + 2), y = Pick(-2, 302);
            const GridHit a = HitTestBooking(lazy, geometry, x, y, 4);
            const GridHit b = HitTestBooking(full, geometry, x, y, 4);
            // Bookings are compared rather than bars, because each model holds bars of its own.
            EXPECT_EQ(a.bar != nullptr ? a.bar->booking : nullptr, b.bar != nullptr ? b.bar->booking : nullptr);
            EXPECT_EQ(a.part, b.part);
            EXPECT_EQ(a.rect, b.rect);
        }
    }
};

TEST_P(ChartStretchPaintTest, EqualsThePaintOfAFreshLayout) {
    for (int round = 0; round < 100; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        Round r = NewRound(40);
        CScheduleModel& lazy = *r.model;
        CDateTime first = RandomFirst(lazy, r.position);
        for (int step = 0; step < 4; ++step) {
            SCOPED_TRACE(r.Describe(step));
            // Steps 0 and 2 scroll to a new first moment, while steps 1 and 3 change bookings and
            // keep the place.
            if (step % 2 == 1) ChangeBookings(*r.plan);
            else first = RandomFirst(lazy, r.position);
            // The lazy model is laid out only as a stretch, which leaves its bars to be laid out
            // by the paint.
            lazy.LayoutStretch(first, r.columns);
            ExpectSamePixels(lazy, first, r.columns, *r.plan);
        }
    }
}

// The seeds run from 1 to 4, giving four instances of 100 rounds each.
INSTANTIATE_TEST_SUITE_P(RandomPlans, ChartStretchPaintTest, ::testing::Range(1, 5));

}  // namespace
