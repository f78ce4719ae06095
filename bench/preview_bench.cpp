// The print preview of large reports, from the preview's start to its
// first page drawn, and from "Last Page" to the last page drawn:
// - the booking list of 1,000,000 bookings (300 resources, 100 tasks, as
//   qel-genplan makes them) over the 13 months a window shows by months,
//   about 11,000 pages;
// - the calendar report of the plan of 1,000,000 bookings (10,000
//   resources) over eleven weeks, about 2,300 pages.
// Each runs in the program's preview and, for comparison, in Qt's print
// preview widget as the program used it before (every page recorded before
// the first shows). The fill of the booking list alone is measured too.
// QEL_BENCH_SIZE=small runs the same on plans a thousand times smaller.

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>

#include <malloc.h>

#include <functional>
#include <memory>
#include <string>

#include "no_history.h"
#include "peak_memory.h"
#include "plan_generator.h"
#include "plan_root.h"
#include "qt_device.h"
#include "report_document_impl.h"
#include "report_preview.h"
#include "report_printing.h"
#include "reports/booking_list_print.h"
#include "reports/calendar_report_print.h"
#include "support/calendar_values.h"
#include "ui/painter.h"

namespace {

// Formats a Julian day as the yyyyMMdd text that the report settings below hand back for their
// fixed date ranges.
std::string SettingDate(std::int32_t day) { return CDate::FromJulianDay(day).Format(0, "yyyyMMdd"); }

// history is declared before root, so it is built first: root takes its address in the initializer
// list. Members are destroyed in reverse order, so root goes before history.
struct BenchPlan {
    explicit BenchPlan(const PlanShape& shape) : root(&history) { GeneratePlan(root, shape); }
    NoHistory history;
    PlanRoot root;
};

// Both plans are centred on this day, and the fixed report ranges are counted from it.
const std::int32_t kCentre = DateToJulianDay(3, 15, 2025);

// The booking list's plan is built on the first call and kept for the whole run. A small run makes
// 30 resources, 10 tasks and 1,000 bookings.
BenchPlan& ListPlan() {
    static BenchPlan plan([] {
        PlanShape shape;
        shape.resources = IsSmallBenchRun() ? 30 : 300;
        shape.tasks = IsSmallBenchRun() ? 10 : 100;
        shape.bookings = IsSmallBenchRun() ? 1000 : 1000000;
        shape.centreDay = kCentre;
        return shape;
    }());
    return plan;
}

// The calendar plan uses the shared benchmark shape, with only its centre day moved to kCentre.
BenchPlan& CalendarPlan() {
    static BenchPlan plan([] {
        PlanShape shape = BenchPlanShape();
        shape.centreDay = kCentre;
        return shape;
    }());
    return plan;
}

// The fixed range runs from kCentre - 42 to kCentre + 353, which is 42 + 353 + 1 = 396 days, the
// thirteen months of the list.
PlanContext ListContext() {
    return PlanContext{&ListPlan().root, nullptr, nullptr, [](std::string_view key) -> std::string {
                           if (key == "ReportsBookingListDateRangeFixed") return "1";
                           if (key == "ReportsBookingListDateRangeFixedStart") return SettingDate(kCentre - 42);
                           if (key == "ReportsBookingListDateRangeFixedEnd") return SettingDate(kCentre + 353);
                           return {};
                       }};
}

// The fixed range runs from kCentre - 38 to kCentre + 38, which is 77 days, or eleven weeks.
PlanContext CalendarContext() {
    return PlanContext{&CalendarPlan().root, nullptr, nullptr, [](std::string_view key) -> std::string {
                           if (key == "ReportsCalendarDateRangeFixed") return "1";
                           if (key == "ReportsCalendarDateRangeFixedStart") return SettingDate(kCentre - 38);
                           if (key == "ReportsCalendarDateRangeFixedEnd") return SettingDate(kCentre + 38);
                           return {};
                       }};
}

// The reports' print callbacks as the plugin has them.
std::int32_t PrintBookingList(CReportDocument* document, QelDC* printer, QelDC* attributes) {
    // The context and model are built again on each call, so each preview's fill includes building
    // the booking list's model. The page size comes from the attributes device.
    const PlanContext context = ListContext();
    CBookingListPrint report(context.settings);
    report.BuildModel(context);
    return report.Print(*document, &printer->painter(), attributes->painter().device());
}

std::int32_t PrintCalendar(CReportDocument* document, QelDC* printer, QelDC* attributes) {
    CCalendarPrint report(CalendarContext(), {});
    return report.Print(*document, &printer->painter(), attributes->painter().device());
}

// Both preview kinds and the fill share this one printer. Landscape is set on every call, so each
// user sees it before it lays out pages.
QPrinter& Printer() {
    static QPrinter printer;
    printer.setPageOrientation(QPageLayout::Landscape);
    return printer;
}

// A preview shown at the size of a full-screen window, filled, then at
// its last page; each step ends when its pages are drawn.
class Preview {
public:
    virtual ~Preview() = default;
    virtual QWidget& Widget() = 0;
    virtual bool Open() = 0;
    virtual void LastPage() = 0;
    virtual int Pages() const = 0;
};

class ProgramPreview : public Preview {
public:
    // run_ is started before the view is made from it and from the document. Declaration order
    // destroys view_ before document_ and run_.
    explicit ProgramPreview(ReportPrintCallback print) : document_(std::make_unique<doc::QtDevice>()) {
        run_.Start(ReportRequest{REPORT_REQUEST_PREVIEW, print, nullptr, nullptr});
        view_ = std::make_unique<CNewPreviewView>(run_, &document_, &Printer(), CNewPreviewView::Actions{});
    }
    // The view's pages are released while the document and run still exist.
    ~ProgramPreview() override { view_->ReleasePages(); }
    QWidget& Widget() override { return *view_; }
    bool Open() override { return view_->Paginate(); }
    // Triggers the view's Last Page button, as a click on it would.
    void LastPage() override { view_->Button(CNewPreviewView::ID_LAST_PAGE)->trigger(); }
    int Pages() const override { return view_->PageCount(); }

private:
    CReportRun run_;
    doc::ReportDocument document_;
    std::unique_ptr<CNewPreviewView> view_;
};

// The program's preview before: Qt's widget recording every page.
class RecordingPreview : public Preview {
public:
    explicit RecordingPreview(ReportPrintCallback print)
        : document_(std::make_unique<doc::QtDevice>()), widget_(&Printer()) {
        run_.Start(ReportRequest{REPORT_REQUEST_PREVIEW, print, nullptr, nullptr});
        widget_.setZoomMode(QPrintPreviewWidget::FitInView);
        // Qt asks for the pages through this handler. It fills the document and replays every page
        // into the widget's printer, so all pages are recorded before the first one shows.
        QObject::connect(&widget_, &QPrintPreviewWidget::paintRequested, [this](QPrinter* target) {
            QPainter painter(target);
            filled_ = run_.Fill(&document_, painter);
            painter.setRenderHint(QPainter::Antialiasing);
            // The && skips the replay when the fill failed, and filled_ stays false if either step
            // fails.
            filled_ = filled_ && run_.Replay(&document_, painter, *target);
        });
    }
    QWidget& Widget() override { return widget_; }
    bool Open() override {
        // Regenerating the preview emits paintRequested and runs the handler above. That handler
        // sets filled_ before this returns it.
        widget_.updatePreview();
        return filled_;
    }
    // The widget numbers its pages from 1, so pageCount() is the last page.
    void LastPage() override { widget_.setCurrentPage(widget_.pageCount()); }
    int Pages() const override { return widget_.pageCount(); }

private:
    CReportRun run_;
    doc::ReportDocument document_;
    QPrintPreviewWidget widget_;
    bool filled_ = false;
};

using MakePreview = std::function<std::unique_ptr<Preview>()>;

// Each iteration times making the preview, showing it, filling it and grabbing it. grab() renders
// the widget, so the first page is really drawn. Teardown is left out of the timing.
void ShowFirstPage(benchmark::State& state, const MakePreview& make) {
    int pages = 0;
    for (auto _ : state) {
        std::unique_ptr<Preview> preview = make();
        preview->Widget().resize(1600, 940);
        preview->Widget().show();
        if (!preview->Open()) state.SkipWithError("not filled");
        benchmark::DoNotOptimize(preview->Widget().grab());
        pages = preview->Pages();
        state.PauseTiming();
        preview.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = PeakMegabytes();
}

// Making, filling and drawing the first page happen before the loop, so only the jump to the last
// page and its draw are timed.
void ShowLastPage(benchmark::State& state, const MakePreview& make) {
    std::unique_ptr<Preview> preview = make();
    preview->Widget().resize(1600, 940);
    preview->Widget().show();
    if (!preview->Open()) state.SkipWithError("not filled");
    preview->Widget().grab();
    for (auto _ : state) {
        preview->LastPage();
        benchmark::DoNotOptimize(preview->Widget().grab());
    }
    state.counters["pages"] = preview->Pages();
}

// Each factory captures the print callback by value and makes a new preview on every call.
MakePreview Program(ReportPrintCallback print) {
    return [print] { return std::make_unique<ProgramPreview>(print); };
}
MakePreview Recording(ReportPrintCallback print) {
    return [print] { return std::make_unique<RecordingPreview>(print); };
}

// One iteration each, since a single fill lays out thousands of pages.
BENCHMARK_CAPTURE(ShowFirstPage, BookingList, Program(PrintBookingList))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ShowLastPage, BookingList, Program(PrintBookingList))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ShowFirstPage, BookingListRecorded, Recording(PrintBookingList))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(ShowLastPage, BookingListRecorded, Recording(PrintBookingList))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK_CAPTURE(ShowFirstPage, Calendar, Program(PrintCalendar))->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(ShowFirstPage, CalendarRecorded, Recording(PrintCalendar))
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The fill alone: the booking list laid out in the document for the
// printer's page and resolution, and the memory its pages hold.
void BM_BookingListFill(benchmark::State& state) {
    int pages = 0;
    for (auto _ : state) {
        // Each iteration gets a new document, so no page is carried over from an earlier fill.
        auto document = std::make_unique<doc::ReportDocument>(std::make_unique<doc::QtDevice>());
        CReportRun run;
        run.Start(ReportRequest{0, PrintBookingList, nullptr, nullptr});
        // A PDF writer on an in-memory buffer gives a painter with the printer's resolution and
        // page layout, without printing or writing a file.
        QBuffer sink;
        sink.open(QIODevice::WriteOnly);
        QPdfWriter device(&sink);
        device.setResolution(Printer().resolution());
        device.setPageLayout(Printer().pageLayout());
        QPainter painter(&device);
        // uordblks is the number of bytes the allocator has handed out. Its growth across the
        // fill, read before the document is freed, is the memory the filled pages hold.
        const double before = static_cast<double>(mallinfo2().uordblks);
        if (!run.Fill(document.get(), painter)) state.SkipWithError("not filled");
        pages = run.PageCount();
        state.counters["held_MB"] = (static_cast<double>(mallinfo2().uordblks) - before) / 1e6;
        // Freeing the document is kept out of the timing.
        state.PauseTiming();
        document.reset();
        state.ResumeTiming();
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_BookingListFill)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    // The offscreen platform must be set before QApplication is created, so widgets can show and
    // be grabbed without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Both plans are generated before any benchmark starts, so building them falls outside every
    // timed loop and every per-benchmark peak.
    ListPlan();
    CalendarPlan();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
