// The booking-list report over 100,000 bookings (10,000 resources, 2,000
// tasks, one year): the model alone, the model and the HTML page written to a file, and the
// printed report laid out in the report document (what the preview needs to
// count its pages). Each run reports the pages or bytes and the peak memory.
// The schedule report of one month as HTML with its PNG images, on the plan
// of 1,000,000 bookings with a public filter that keeps 1,000 resources, and
// of the six weeks a new window shows on that plan with every resource; and
// the first images of that report encoded with the zlib levels, strategies
// and row filters worth trying.
// QEL_BENCH_SIZE=small runs the same on a plan a thousand times smaller.

#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <png.h>
#include <zlib.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "no_history.h"
#include "peak_memory.h"
#include "plan_generator.h"
#include "plan_root.h"
#include "qt_bench_main.h"
#include "qt_device.h"
#include "report_document_impl.h"
#include "reports/booking_list_html.h"
#include "reports/booking_list_print.h"
#include "reports/png_image.h"
#include "reports/schedule_report_html.h"
#include "support/calendar_values.h"

namespace {

// Holds one generated plan and the first and last days of its period as yyyyMMdd text, which the
// settings callback hands to the booking-list report.
struct BenchPlan {
    // history is declared before root, so it is already constructed when root receives its
    // address.
    BenchPlan() : root(&history) {
        PlanShape shape = BenchPlanShape();
        // Only the booking count shrinks to a tenth; the other fields keep the bench shape's
        // values, and spanDays sets the period to one year.
        shape.bookings /= 10;
        shape.spanDays = 365;
        GeneratePlan(root, shape);
        // Turns a Julian day number into yyyyMMdd text through CDate.
        const auto day = [](std::int32_t julian) { return CDate::FromJulianDay(julian).Format(0, "yyyyMMdd"); };
        first = day(root.properties->periodStart);
        last = day(root.properties->periodEnd);
    }

    // The settings callback fixes the list's date range to the plan's own first and last day and
    // turns notes on; any other key gets an empty string. The lambda captures this, so the context
    // must not outlive the plan, which the static in Plan() keeps for the whole process.
    PlanContext Context() {
        return PlanContext{&root, nullptr, nullptr, [this](std::string_view key) -> std::string {
                               if (key == "ReportsBookingListDateRangeFixed") return "1";
                               if (key == "ReportsBookingListDateRangeFixedStart") return first;
                               if (key == "ReportsBookingListDateRangeFixedEnd") return last;
                               if (key == "ReportsBookingListDateShowNotes") return "1";
                               return {};
                           }};
    }

    NoHistory history;
    PlanRoot root;
    std::string first, last;
};

// Built on first call; main passes a lambda that calls this to RunQtBenchmarks.
BenchPlan& Plan() {
    static BenchPlan plan;
    return plan;
}

// Sums the bookings of every group; groups of 3 and 5 give 8.
std::size_t Listed(const CBookingListReport& report) {
    std::size_t listed = 0;
    for (const BookingListGroup& group : report.groups) listed += group.bookings.size();
    return listed;
}

// The model alone, which both forms share.
void BM_BookingListModel(benchmark::State& state) {
    std::size_t listed = 0;
    for (auto _ : state) {
        // A fresh report each pass, so construction is timed with the model.
        CBookingListReport report(true);
        report.BuildModel(Plan().Context());
        listed = Listed(report);
    }
    // With Iterations(1) this is the count of the single pass.
    state.counters["bookings"] = static_cast<double>(listed);
}
BENCHMARK(BM_BookingListModel)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_BookingListHtml(benchmark::State& state) {
    // The process id in the name keeps two runs on one machine from writing the same file.
    const std::string path = "/tmp/qel-report-bench-" + std::to_string(getpid()) + ".html";
    std::size_t listed = 0;
    for (auto _ : state) {
        const PlanContext context = Plan().Context();
        CBookingListHtml page(context.settings);
        page.BuildModel(context);
        if (page.Render(path) != 0) state.SkipWithError("page not written");
        listed = Listed(page);
    }
    // The page file is removed once the timed loop is done.
    std::remove(path.c_str());
    state.counters["bookings"] = static_cast<double>(listed);
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_BookingListHtml)->Unit(benchmark::kMillisecond)->Iterations(1);

// A4 at 100 dpi: the document measures text for the device it is given.
void BM_BookingListLayout(benchmark::State& state) {
    // 210 mm is 8.27 inches and 297 mm is 11.69 inches, which gives 827 by 1169 pixels at 100 dpi.
    QImage device(827, 1169, QImage::Format_RGB32);
    int pages = 0;
    for (auto _ : state) {
        // A painter per pass, released at the end of the pass, so only one painter is open on the
        // image at a time.
        QPainter painter(&device);
        // The document takes ownership of the device through the unique_ptr.
        doc::ReportDocument document(std::make_unique<doc::QtDevice>());
        const PlanContext context = Plan().Context();
        CBookingListPrint report(context.settings);
        report.BuildModel(context);
        if (report.Print(document, &painter, &device) != 0) state.SkipWithError("layout failed");
        pages = document.GetPageCount();
    }
    state.counters["pages"] = pages;
    state.counters["peak_MB"] = PeakMegabytes();
}
BENCHMARK(BM_BookingListLayout)->Unit(benchmark::kMillisecond)->Iterations(1);

// The full plan and a public filter that keeps every tenth resource.
struct FilteredPlan {
    FilteredPlan() : root(&history) {
        GeneratePlan(root, BenchPlanShape());
        // Sized to the resource count so that GetAll can fill it in place.
        std::vector<CResource*> resources(static_cast<std::size_t>(root.resources->GetCount()));
        root.resources->GetAll(resources.data());
        std::vector<CResource*> excluded;
        // Index 0, 10, 20 and so on stay, so 10,000 resources leave 1,000 kept and 9,000 excluded.
        for (std::size_t i = 0; i < resources.size(); ++i)
            if (i % 10 != 0) excluded.push_back(resources[i]);
        kept = static_cast<int>(resources.size() - excluded.size());
        // Created from the plan's filters and released by Delete in the destructor.
        filter = root.filters->Create();
        filter->SetExcludedResources(excluded.data(), static_cast<std::int32_t>(excluded.size()));
        // The month in the middle of the plan.
        CDate start = CDate::FromJulianDay((root.properties->periodStart + root.properties->periodEnd) / 2);
        // Moves start back to the first day of the month that holds the middle day.
        start = CDate(1, start.GetMonth(), start.GetYear());
        CDate end = start;
        // One month on; a start on 1 March gives an end on 1 April.
        end.AddMonths(1);
        first = start.Format(0, "yyyyMMdd");
        last = end.Format(0, "yyyyMMdd");
    }
    // LargePlan's plan is static, so this runs at process exit.
    ~FilteredPlan() { filter->Delete(); }

    PlanContext Context() {
        // The context carries the filter and marks it active; base unit 4 and the month's bounds
        // apply to every report built from it.
        return PlanContext{&root, filter, nullptr, [this](std::string_view key) -> std::string {
                               if (key == "ViewFilterActive") return "1";
                               if (key == "ViewScheduleBaseUnit") return "4";
                               if (key == "ViewVisibleDateFirst") return first;
                               if (key == "ViewVisibleDateLast") return last;
                               if (key == "ReportsErrorMessage") return "0";
                               return {};
                           }};
    }

    // Every resource over six weeks from the middle of the plan.
    PlanContext WideContext() {
        // The bounds are stored in members because the lambda reads them later through this; a
        // second call writes the same values again.
        const std::int32_t middle = (root.properties->periodStart + root.properties->periodEnd) / 2;
        wideFirst = CDate::FromJulianDay(middle).Format(0, "yyyyMMdd");
        wideLast = CDate::FromJulianDay(middle + 42).Format(0, "yyyyMMdd");
        // No filter in this context, so every resource is included.
        return PlanContext{&root, nullptr, nullptr, [this](std::string_view key) -> std::string {
                               if (key == "ViewScheduleBaseUnit") return "4";
                               if (key == "ViewVisibleDateFirst") return wideFirst;
                               if (key == "ViewVisibleDateLast") return wideLast;
                               if (key == "ReportsErrorMessage") return "0";
                               return {};
                           }};
    }

    NoHistory history;
    PlanRoot root;
    CFilter* filter = nullptr;
    int kept = 0;
    std::string first, last, wideFirst, wideLast;
};

// Generated only when a schedule benchmark or ScheduleImages first needs it.
FilteredPlan& LargePlan() {
    static FilteredPlan plan;
    return plan;
}

// Renders the page into its own temporary folder, where its images are also written, and reports
// the last pass's lines, images and pixel width.
void RunScheduleHtml(benchmark::State& state, const PlanContext& context) {
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("qel-schedule-bench-" + std::to_string(getpid()));
    // remove_all afterwards clears the page and every image written beside it.
    std::filesystem::create_directories(folder);
    int images = 0, lines = 0, width = 0;
    for (auto _ : state) {
        CScheduleHtmlRenderer page(context);
        if (page.Render((folder / "schedule.html").string()) != 0) state.SkipWithError("page not written");
        images = page.imageCount;
        lines = page.GetTotalLines();
        // Width is the label column plus all day columns; for instance 200 + 31 × 40 = 1440.
        width = page.htmlLabelWidth + page.columnCount * page.columnWidth;
    }
    std::filesystem::remove_all(folder);
    state.counters["lines"] = lines;
    state.counters["images"] = images;
    state.counters["width"] = width;
    state.counters["peak_MB"] = PeakMegabytes();
}

void BM_ScheduleHtmlMonth(benchmark::State& state) {
    RunScheduleHtml(state, LargePlan().Context());
    // kept is the number of resources that the filter leaves.
    state.counters["resources"] = LargePlan().kept;
}
BENCHMARK(BM_ScheduleHtmlMonth)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ScheduleHtmlAllResources(benchmark::State& state) {
    RunScheduleHtml(state, LargePlan().WideContext());
    state.counters["resources"] = LargePlan().root.resources->GetCount();
}
BENCHMARK(BM_ScheduleHtmlAllResources)->Unit(benchmark::kMillisecond)->Iterations(1);

// The report's own images, written and read back.
const std::vector<QImage>& ScheduleImages() {
    // Rendered and read back only once, so that every encoding run compresses the same pixels.
    static const std::vector<QImage> images = [] {
        constexpr int kImages = 8;
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("qel-png-bench-" + std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        CScheduleHtmlRenderer page(LargePlan().WideContext());
        page.Render((folder / "schedule.html").string());
        std::vector<QImage> read;
        for (int i = 1; i <= std::min(kImages, page.imageCount); ++i) {
            // A report with several images numbers them schedule1.png, schedule2.png and so on; a
            // single image is schedule.png.
            const std::string name = page.imageCount > 1 ? "schedule" + std::to_string(i) + ".png" : "schedule.png";
            const QImage image(QString::fromStdString((folder / name).string()));
            // Converted to RGB32 so that every image reaches the encoder in one pixel format.
            read.push_back(image.convertToFormat(QImage::Format_RGB32));
        }
        std::filesystem::remove_all(folder);
        return read;
    }();
    return images;
}

void BM_SchedulePngEncoding(benchmark::State& state) {
    // The three arguments in ArgNames order: zlib level, strategy and PNG row filters.
    const PngCompression compression{static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                                     static_cast<int>(state.range(2))};
    const std::vector<QImage>& images = ScheduleImages();
    double bytes = 0;
    // The sink only adds up the encoded bytes and always returns true.
    const PngSink count = [&](const unsigned char*, std::size_t length) {
        bytes += static_cast<double>(length);
        return true;
    };
    for (auto _ : state) {
        // Reset each pass so that bytes covers one pass over the images.
        bytes = 0;
        for (const QImage& image : images)
            if (!EncodePng(image, count, nullptr, compression)) state.SkipWithError("not encoded");
    }
    state.counters["images"] = static_cast<double>(images.size());
    // The empty check prevents a division by zero; eight images totalling 400,000 bytes give 50 kB
    // each.
    state.counters["kB_per_image"] = images.empty() ? 0 : bytes / 1000 / static_cast<double>(images.size());
}
// 3 levels × 3 strategies × 5 filter choices make 45 runs.
BENCHMARK(BM_SchedulePngEncoding)
    ->ArgNames({"level", "strategy", "filters"})
    ->ArgsProduct({{1, 3, 6},
                   {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_RLE},
                   {PNG_FILTER_NONE, PNG_FILTER_SUB, PNG_FILTER_UP, PNG_FILTER_PAETH, PNG_ALL_FILTERS}})
    ->Unit(benchmark::kMillisecond);

}  // namespace

// Building the report plan is passed to RunQtBenchmarks as a lambda.
int main(int argc, char** argv) { return RunQtBenchmarks(argc, argv, [] { Plan(); }); }
