// The schedule's figures on a large plan: 10,000 resources, 2,000 tasks and
// 1,000,000 bookings over one year, plus one resource with 5,000
// overlapping bookings in the visible stretch. Day unit, 40 columns:
// LayoutRows, one horizontal scroll step (new stretch, layout and paint),
// one line's vertical step, and painting one 1920 x 1080 chart window
// (background, grid and bars) into an offscreen image, at the top and at
// the crowded resource. The booking grid: a hit test under the mouse, one
// step of a move drag (new range and frame, no layout), and a drop
// (transaction, commit, listener, layout of the stretch, paint); the first
// scroll step and the first drop after opening the plan from its file.
// Steps and drops run the view's own path (LayoutStretch, /view) beside the
// full layout each time (LayoutRows, /full), which is what the view ran
// before it kept its counts.
// QEL_BENCH_SIZE=small runs the same on a plan a thousand times smaller.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "booking_drag.h"
#include "booking_placement.h"
#include "drawing.h"
#include "grid_hit_test.h"
#include "no_history.h"
#include "plan_generator.h"
#include "plan_root.h"
#include "plat/resource_strings.h"
#include "qt_bench_main.h"
#include "schedule_chart_paint.h"
#include "schedule_model.h"
#include "string_ids.h"

namespace {

constexpr int kColumns = 40;
constexpr int kWindowWidth = 1920;
constexpr int kWindowHeight = 1080;
constexpr int kLineHeight = 20;
constexpr int kBarHeight = 14;

struct BenchPlan {
    BenchPlan() : root(&history) {
        PlanShape shape = BenchPlanShape();
        shape.spanDays = 365;
        GeneratePlan(root, shape);
        middle = (root.properties->periodStart + root.properties->periodEnd) / 2;
        AddCrowdedResource(shape.bookings / 200);
    }

    // One resource whose bookings all overlap the stretch from the middle.
    void AddCrowdedResource(int count) {
        root.BeginTransaction(nullptr);
        crowded = root.resources->Create();
        crowded->SetName("Crowded");
        crowded->orderIndex = -1;
        root.resources->Add(crowded);
        CTask* task = root.tasks->GetAt(0);
        for (int i = 0; i < count; ++i) {
            CBooking* booking = root.bookings->Create();
            booking->resource = crowded;
            booking->task = task;
            booking->startDay = middle + i % 30;
            booking->startMinutes = static_cast<int16_t>(480 + 15 * (i % 32));
            booking->endDay = booking->startDay + 1 + i % 9;
            booking->endMinutes = 1020;
            root.bookings->Add(booking);
        }
        root.CommitTransaction();
    }

    NoHistory history;
    PlanRoot root;
    CResource* crowded = nullptr;
    int32_t middle = 0;
};

BenchPlan& Plan() {
    static BenchPlan plan;
    return plan;
}

CScheduleModel MakeModel() {
    CScheduleModel model(PlanContext{&Plan().root, nullptr, nullptr, [](std::string_view) { return std::string(); }});
    model.baseUnit = 4;
    model.columnWidth = kWindowWidth / kColumns;
    model.BuildDayTable();
    return model;
}

CDateTime Middle() { return CDateTime(CDate::FromJulianDay(Plan().middle)); }

// The view lays out what it shows; the full layout is the reference.
void Lay(CScheduleModel& model, const CDateTime& start, bool view) {
    if (view) model.LayoutStretch(start, kColumns);
    else model.LayoutRows(start, kColumns);
}

void PaintChart(const CScheduleModel& model, QImage& image, int firstLine) {
    QPainter painter(&image);
    QelDC dc(painter);
    dc.SelectFont(CreateSizedFont(12, "DejaVu Sans", 400));
    const ui::Rect window{0, 0, kWindowWidth, kWindowHeight};
    PaintScheduleChart(dc, model, {window, firstLine, kLineHeight, kBarHeight}, window);
}

void PaintWindow(const CScheduleModel& model, QImage& image, int firstLine, const CDateTime& start) {
    QPainter painter(&image);
    QelDC dc(painter);
    dc.SelectFont(CreateSizedFont(12, "DejaVu Sans", 400));
    const ui::Rect window{0, 0, kWindowWidth, kWindowHeight};
    model.PaintBackground(dc, window, start);
    dc.SelectPen(0);
    for (int line = firstLine, y = 0; y < kWindowHeight && line < model.GetTotalLines(); ++line, y += kLineHeight)
        DrawBookingRow(dc, line, {0, y, kWindowWidth, y + kLineHeight}, window, model, nullptr, 0, kBarHeight);
}

int CrowdedFirstLine(const CScheduleModel& model) {
    for (const ScheduleRow& row : model.Rows())
        if (row.item.resource == Plan().crowded) return row.firstLine;
    return 0;
}

void BM_LayoutRows(benchmark::State& state) {
    CScheduleModel model = MakeModel();
    for (auto _ : state) model.LayoutRows(Middle(), kColumns);
    std::size_t bars = 0;
    for (int line = 0; line < model.GetTotalLines(); ++line) bars += model.BarsOfLine(line).size();
    state.counters["rows"] = static_cast<double>(model.Rows().size());
    state.counters["bars"] = static_cast<double>(bars);
    state.counters["lines"] = model.GetTotalLines();
}
BENCHMARK(BM_LayoutRows)->Unit(benchmark::kMillisecond);

void BM_PaintChart(benchmark::State& state, bool atCrowded) {
    CScheduleModel model = MakeModel();
    model.LayoutRows(Middle(), kColumns);
    const int firstLine = atCrowded ? CrowdedFirstLine(model) : 0;
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        PaintWindow(model, image, firstLine, Middle());
    }
}
BENCHMARK_CAPTURE(BM_PaintChart, top, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PaintChart, crowded, true)->Unit(benchmark::kMillisecond);

void BM_ScrollStep(benchmark::State& state, bool view) {
    CScheduleModel model = MakeModel();
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    CDateTime start = Middle();
    Lay(model, start, view);
    for (auto _ : state) {
        start = model.StepUnits(start, 1);
        Lay(model, start, view);
        image.fill(Qt::white);
        PaintWindow(model, image, 0, start);
    }
}
BENCHMARK_CAPTURE(BM_ScrollStep, full, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ScrollStep, view, true)->Unit(benchmark::kMillisecond);

// The same step as the schedule view's chart paints it: row lines included,
// and only the lines on screen.
void BM_ChartScrollStep(benchmark::State& state, bool atCrowded, bool view) {
    CScheduleModel model = MakeModel();
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    CDateTime start = Middle();
    Lay(model, start, view);
    const int firstLine = atCrowded ? CrowdedFirstLine(model) : 0;
    for (auto _ : state) {
        start = model.StepUnits(start, 1);
        Lay(model, start, view);
        PaintChart(model, image, firstLine);
    }
}
BENCHMARK_CAPTURE(BM_ChartScrollStep, top/full, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartScrollStep, top/view, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartScrollStep, crowded/full, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChartScrollStep, crowded/view, true, true)->Unit(benchmark::kMillisecond);

// One line down, as the view scrolls: the layout stays, the chart is
// painted from the next line (its rows laid out when they come into view).
void BM_VerticalScrollStep(benchmark::State& state, bool view) {
    CScheduleModel model = MakeModel();
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    Lay(model, Middle(), view);
    const int lastFirst = std::max(0, model.GetTotalLines() - kWindowHeight / kLineHeight);
    int firstLine = 0;
    for (auto _ : state) {
        firstLine = firstLine < lastFirst ? firstLine + 1 : 0;
        PaintChart(model, image, firstLine);
    }
}
BENCHMARK_CAPTURE(BM_VerticalScrollStep, full, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_VerticalScrollStep, view, true)->Unit(benchmark::kMillisecond);

GridGeometry CrowdedGeometry(const CScheduleModel& model) {
    return {kWindowWidth, kWindowHeight, CrowdedFirstLine(model), kLineHeight, kBarHeight};
}

// Points over the crowded resource's lines, on bars and between them.
void BM_GridHitTest(benchmark::State& state) {
    CScheduleModel model = MakeModel();
    model.LayoutRows(Middle(), kColumns);
    const GridGeometry g = CrowdedGeometry(model);
    int i = 0, found = 0;
    for (auto _ : state) {
        const int x = (i * 37) % kWindowWidth, y = (i * 13) % kWindowHeight;
        found += HitTestBooking(model, g, x, y, 4).bar != nullptr ? 1 : 0;
        ++i;
        benchmark::DoNotOptimize(found);
    }
    state.counters["hits"] = benchmark::Counter(found, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GridHitTest)->Unit(benchmark::kMicrosecond);

// The last laid-out bar, moved to another cell at every step; the window
// finds the booking again by its id (and the line it was seen on) at each step.
void BM_DragMoveStep(benchmark::State& state) {
    CScheduleModel model = MakeModel();
    model.LayoutRows(Middle(), kColumns);
    int last = model.GetTotalLines() - 1;
    while (last > 0 && model.BarsOfLine(last).empty()) --last;
    const ScheduleBar* bar = model.BarsOfLine(last).data();
    const BookingRange range = RangeOf(*bar->booking);
    const WorkingTime wt = WorkingTimeOf(*Plan().root.properties);
    const CDateTime pressed = CellStart(model, CellOfStart(model, range.start));
    const int minWidth = MinFeedbackWidth(model.baseUnit, model.ColumnWidth());
    int i = 0;
    for (auto _ : state) {
        const CDateTime cell = CellStart(model, {i++ % kColumns, 0});
        benchmark::DoNotOptimize(FindBarById(model, bar->booking->id, bar->line));
        const BookingRange moved = MovedRange(model, wt, range, pressed, cell, DragRules{});
        const ui::Rect frame = MoveFeedback(model, CellOfStart(model, moved.start), CellOfEnd(model, moved.end), 200,
                                            400, kBarHeight, kWindowHeight, minWidth);
        benchmark::DoNotOptimize(frame);
    }
}
BENCHMARK(BM_DragMoveStep)->Unit(benchmark::kMicrosecond);

CScheduleModel* g_dropModel = nullptr;
QImage* g_dropImage = nullptr;
bool g_dropView = true;

// What the program does after a commit: the stretch laid out again and painted.
void RelayoutAndPaint(uint32_t) {
    if (g_dropModel == nullptr) return;
    Lay(*g_dropModel, Middle(), g_dropView);
    PaintChart(*g_dropModel, *g_dropImage, 0);
}

CBooking* FirstBarBooking(const CScheduleModel& model) {
    for (int line = 0; line < model.GetTotalLines(); ++line)
        if (!model.BarsOfLine(line).empty()) return model.BarsOfLine(line)[0].booking;
    return nullptr;
}

// The booking one day later, or back where it was.
void DropOneDay(CPlanData& root, CBooking* booking, bool later) {
    BookingRange range = RangeOf(*booking);
    const int days = later ? 1 : -1;
    range.start.date = AddDays(range.start.date, days);
    range.end.date = AddDays(range.end.date, days);
    WriteBookingPlacement(root, booking, {range.start, range.end, booking->resource, booking->task},
                          ids::UNDO_MOVE_BOOKING, {});
}

// A booking of the first row dropped one day later, then back.
void BM_Drop(benchmark::State& state, bool view) {
    plat::SetResourceStringSource([](unsigned) { return "Move Booking"; });
    CScheduleModel model = MakeModel();
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    Lay(model, Middle(), view);
    PaintChart(model, image, 0);
    CBooking* booking = FirstBarBooking(model);
    if (booking == nullptr) {
        state.SkipWithError("no booking in the stretch");
        return;
    }
    static bool listening = false;
    if (!listening) listening = Plan().root.AddListener(&RelayoutAndPaint);
    g_dropModel = &model;
    g_dropImage = &image;
    g_dropView = view;
    int i = 0;
    for (auto _ : state) DropOneDay(Plan().root, booking, i++ % 2 == 0);
    if (i % 2 != 0) DropOneDay(Plan().root, booking, false);
    g_dropModel = nullptr;
    g_dropImage = nullptr;
    plat::SetResourceStringSource(nullptr);
}
BENCHMARK_CAPTURE(BM_Drop, full, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Drop, view, true)->Unit(benchmark::kMillisecond);

// The plans at the edges: one row of 100,000 bookings, and 100,000 rows
// of one booking each; bookings of no length, of hours, of days and of ten
// years among them.
struct EdgePlan {
    EdgePlan(int rows, int bookings) : root(&history) {
        GenerateRowsPlan(root, rows, bookings, DateToJulianDay(1, 1, 2026), 7);
    }

    NoHistory history;
    PlanRoot root;
};

EdgePlan& EdgePlanOf(bool oneRow) {
    const int size = IsSmallBenchRun() ? 100 : 100000;
    if (oneRow) {
        static EdgePlan plan(1, size);
        return plan;
    }
    static EdgePlan plan(size, size);
    return plan;
}

// A scroll step and a drop on the plans at the edges, from the middle of the year.
void BM_EdgeStep(benchmark::State& state, bool oneRow, bool drop, bool view) {
    plat::SetResourceStringSource([](unsigned) { return "Move Booking"; });
    EdgePlan& plan = EdgePlanOf(oneRow);
    CScheduleModel model(PlanContext{&plan.root, nullptr, nullptr, [](std::string_view) { return std::string(); }});
    model.baseUnit = 4;
    model.columnWidth = kWindowWidth / kColumns;
    model.BuildDayTable();
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    CDateTime start(CDate::FromJulianDay(plan.root.properties->periodStart + 180));
    Lay(model, start, view);
    PaintChart(model, image, 0);
    CBooking* booking = FirstBarBooking(model);
    int i = 0;
    for (auto _ : state) {
        if (drop && booking != nullptr) {
            BookingRange range = RangeOf(*booking);
            const int days = i++ % 2 == 0 ? 1 : -1;
            range.start.date = AddDays(range.start.date, days);
            range.end.date = AddDays(range.end.date, days);
            WriteBookingPlacement(plan.root, booking, {range.start, range.end, booking->resource, booking->task},
                                  ids::UNDO_MOVE_BOOKING, {});
        } else {
            start = model.StepUnits(start, i++ % 80 < 40 ? 1 : -1);
        }
        Lay(model, start, view);
        PaintChart(model, image, 0);
    }
    plat::SetResourceStringSource(nullptr);
}
BENCHMARK_CAPTURE(BM_EdgeStep, one_row/scroll/full, true, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EdgeStep, one_row/scroll/view, true, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EdgeStep, one_row/drop/full, true, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EdgeStep, one_row/drop/view, true, true, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EdgeStep, many_rows/scroll/full, false, false, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EdgeStep, many_rows/scroll/view, false, false, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EdgeStep, many_rows/drop/full, false, true, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EdgeStep, many_rows/drop/view, false, true, true)->Unit(benchmark::kMillisecond);

// The benchmark plan in a file, opened afresh for each first step.
const std::string& PlanFile() {
    static const std::string path = [] {
        const char* dir = std::getenv("TMPDIR");
        std::string file = std::string(dir != nullptr ? dir : "/tmp") + "/schedule_bench_plan.qel";
        Plan().root.Save(file.c_str());
        return file;
    }();
    return path;
}

// Right after opening the plan the view lays out its stretch and paints it
// (the open's own cost, not measured); then the first step or the first
// drop is what the user waits for.
void BM_FirstAfterOpen(benchmark::State& state, bool drop, bool view) {
    plat::SetResourceStringSource([](unsigned) { return "Move Booking"; });
    const std::string& path = PlanFile();
    double firstLayout = 0;
    for (auto _ : state) {
        NoHistory history;
        PlanRoot root(&history);
        // The generated plan holds the file, so this one opens read-only.
        const int32_t opened = root.Open(path.c_str(), false, nullptr, false);
        if (opened != kDataOk && opened != kDataReadOnly) {
            state.SkipWithError("open failed");
            break;
        }
        CScheduleModel model(PlanContext{&root, nullptr, nullptr, [](std::string_view) { return std::string(); }});
        model.baseUnit = 4;
        model.columnWidth = kWindowWidth / kColumns;
        model.BuildDayTable();
        QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
        const auto shown = std::chrono::steady_clock::now();
        Lay(model, Middle(), view);
        PaintChart(model, image, 0);
        const auto start = std::chrono::steady_clock::now();
        firstLayout += std::chrono::duration<double>(start - shown).count();
        if (drop) {
            CBooking* booking = FirstBarBooking(model);
            g_dropModel = &model;
            g_dropImage = &image;
            g_dropView = view;
            root.AddListener(&RelayoutAndPaint);
            if (booking != nullptr) DropOneDay(root, booking, true);
            g_dropModel = nullptr;
        } else {
            Lay(model, model.StepUnits(Middle(), 1), view);
            PaintChart(model, image, 0);
        }
        state.SetIterationTime(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        root.Close();
    }
    state.counters["layout_at_open_ms"] = benchmark::Counter(firstLayout * 1000, benchmark::Counter::kAvgIterations);
    plat::SetResourceStringSource(nullptr);
}
BENCHMARK_CAPTURE(BM_FirstAfterOpen, scroll/full, false, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FirstAfterOpen, scroll/view, false, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FirstAfterOpen, drop/full, true, false)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(BM_FirstAfterOpen, drop/view, true, true)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv, [] { Plan(); }); }
