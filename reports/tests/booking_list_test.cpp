/*
 * Tests the booking list report on the fixture's plan of resources, tasks and bookings. They check
 * the order of resource and task item lists with groups, and the per-item and total minutes for
 * visible and fixed ranges under various settings. They also check the range and title read from
 * settings, and that the start and end labels the report makes once per moment equal
 * FormatTimeBarLabel's.
 */
#include <gtest/gtest.h>

#include <random>

#include "booking_list_fixture.h"
#include "reports/report_item_lists.h"
#include "reports/report_period.h"
#include "support/time_bar_labels.h"

namespace {

using Lines = std::vector<std::string>;

// A null group or item prints as "-", so a group's own row reads "G1/-"; each row's unused fields
// must stay 0.
std::vector<std::string> RowNames(const std::vector<ReportItemRow>& rows) {
    std::vector<std::string> names;
    for (const ReportItemRow& row : rows) {
        const std::string group = row.group != nullptr ? row.group->name : "-";
        const std::string item = row.item != nullptr ? row.item->name : "-";
        names.push_back(group + "/" + item);
        EXPECT_EQ(row.unused1, 0);
        EXPECT_EQ(row.unused2, 0);
    }
    return names;
}

// Ungrouped items stand among the groups by order index, members follow
// their group, an empty group stands alone, and without groups the items
// come in order index.
TEST_F(BookingListReportTest, ItemListsFollowTreeOrder) {
    // Order indexes interleave: A 0, G1 1, B 2, G2 3, E 4, while inside G1 D (4) comes before C
    // (5).
    CResourceGroup* first = Added(root.resourceGroups, "G1", [](CResourceGroup* g) { g->orderIndex = 1; });
    Added(root.resourceGroups, "G2", [](CResourceGroup* g) { g->orderIndex = 3; });
    Resource("C", 5, first);
    Resource("B", 2);
    Resource("D", 4, first);
    Resource("E", 4);
    Resource("A", 0);
    Task("t3", 2);
    Task("t1", 0);
    Task("t2", 1);

    // The list starts with three rows; the build resizes it to the seven it makes rather than
    // appending.
    std::vector<ReportItemRow> rows(3);
    EXPECT_EQ(BuildResourceItemList(&root, rows), 7);
    EXPECT_EQ(RowNames(rows), (Lines{"-/A", "G1/-", "G1/D", "G1/C", "-/B", "G2/-", "-/E"}));
    EXPECT_EQ(BuildTaskItemList(&root, rows), 3);
    EXPECT_EQ(RowNames(rows), (Lines{"-/t1", "-/t2", "-/t3"}));
    // A null plan returns 0 and leaves the list empty.
    EXPECT_EQ(BuildTaskItemList(nullptr, rows), 0);
    EXPECT_TRUE(rows.empty());
}

// A case's settings are laid over the fixture's for that case only, with the summary lines the
// model must give.
struct ModelCase {
    const char* name;
    std::vector<std::pair<std::string, std::string>> settings;
    Lines expected;
};

// Anna has two bookings in the visible week, Ben one, Cleo none; a booking
// on the 13th lies just past a visible range that ends at 0:00 of that day;
// one on the 3rd runs into the week and counts from the 6th at 0:00.
TEST_F(BookingListReportTest, ModelEdgeCases) {
    CResource* anna = Resource("Anna", 0);
    CResource* ben = Resource("Ben", 1);
    Resource("Cleo", 2);
    CTask* build = Task("Build", 0);
    CTask* test = Task("Test", 1);
    AddBooking(anna, build, Day(6), 540, Day(6), 720);
    AddBooking(anna, test, Day(7), 600, Day(7), 660);
    AddBooking(ben, build, Day(3), 900, Day(6), 600);
    AddBooking(ben, test, Day(13), 480, Day(13), 540);

    const std::vector<ModelCase> cases = {
        {"visible week without its 0:00 end day", {},
         {"Anna: Build 180 min, Test 60 min, | 240 min", "Ben: Build 120 min,", "Cleo:"}},
        {"visible end later that day includes it", {{"ViewVisibleTimeLast", "600"}},
         {"Anna: Build 180 min, Test 60 min, | 240 min", "Ben: Build 120 min, Test 60 min, | 180 min", "Cleo:"}},
        {"range without bookings lists every item",
         {{"ViewVisibleDateFirst", "20250120"}, {"ViewVisibleDateLast", "20250124"}},
         {"Anna:", "Ben:", "Cleo:"}},
        {"duration off hides every total", {{"ReportsBookingListDateShowDuration", "0"}},
         {"Anna: Build 180 min, Test 60 min,", "Ben: Build 120 min,", "Cleo:"}},
        {"total off", {{"ReportsBookingListDateShowDurationTotal", "0"}},
         {"Anna: Build 180 min, Test 60 min,", "Ben: Build 120 min,", "Cleo:"}},
        {"by tasks", {{"ReportsBookingListGroupByResources", "0"}},
         {"Build: Ben 120 min, Anna 180 min, | 300 min", "Test: Anna 60 min,"}},
        {"fixed range of one day",
         {{"ReportsBookingListDateRangeFixed", "1"}, {"ReportsBookingListDateRangeFixedStart", "20250113"},
          {"ReportsBookingListDateRangeFixedEnd", "20250113"}},
         {"Anna:", "Ben: Test 60 min,", "Cleo:"}},
        {"single visible day ending at 0:00 of the same day stays",
         {{"ViewVisibleDateFirst", "20250107"}, {"ViewVisibleDateLast", "20250107"}},
         {"Anna: Test 60 min,", "Ben:", "Cleo:"}},
    };
    for (const ModelCase& c : cases) {
        // The settings are saved and restored around each case so one case's overrides cannot leak
        // into the next.
        reports_test::Settings saved = settings;
        for (const auto& [key, value] : c.settings) settings.Set(key, value);
        CBookingListReport report(true);
        report.BuildModel(Context());
        EXPECT_EQ(Summary(report), c.expected) << c.name;
        settings = saved;
    }
}

// The fixture's visible range is read back as the report's range.
TEST_F(BookingListReportTest, RangeAndTitleFromSettings) {
    CDate first, last;
    CBookingListReport::ReadRange(settings.Getter(), first, last);
    EXPECT_EQ(first, CDate(6, 1, 2025));
    EXPECT_EQ(last, CDate(12, 1, 2025));

    EXPECT_EQ(CBookingListReport::ReportTitle(settings.Getter()), "Booking List");
    settings.Set("ReportsBookingListTitle", "Week plan");
    EXPECT_EQ(CBookingListReport::ReportTitle(settings.Getter()), "Week plan");
    // TitleEmpty blanks the title even with a title text set.
    settings.Set("ReportsBookingListTitleEmpty", "1");
    EXPECT_EQ(CBookingListReport::ReportTitle(settings.Getter()), "");

    CBookingListReport report(true);
    report.BuildModel(Context());
    // The subtitle must have every placeholder filled and must show the year.
    EXPECT_EQ(report.subtitle.find('%'), std::string::npos) << report.subtitle;
    EXPECT_NE(report.subtitle.find("2025"), std::string::npos) << report.subtitle;
}

// A list repeats a few moments over and over, so their labels are made
// once; whatever the order of asking and the date format, each is the
// label of its moment.
TEST_F(BookingListReportTest, MomentLabelsAreTheLabelsOfTheirMoments) {
    CResource* anna = Resource("Anna", 0);
    CTask* build = Task("Build", 0);
    // A fixed seed keeps the random bookings and the order of asking the same on every run.
    std::mt19937 random(3);
    std::vector<CBooking*> bookings;
    for (int i = 0; i < 300; ++i) {
        const int day = Day(1) + static_cast<int>(random() % 40);
        // A quarter of the starts fall at 1440, the end of a day; the rest are whole half hours.
        const auto minutes = static_cast<std::int16_t>(random() % 4 == 0 ? 1440 : 30 * (random() % 48));
        bookings.push_back(AddBooking(anna, build, day, minutes, day + static_cast<int>(random() % 3),
                                      static_cast<std::int16_t>(30 * (random() % 49))));
    }
    CBookingListReport report(true);
    for (int round = 0; round < 3000; ++round) {
        // About one round in a hundred changes the date format, so labels made earlier must not be
        // reused under another format.
        if (random() % 100 == 0) report.dateFormat = 1 + static_cast<int>(random() % 6);
        const CBooking& booking = *bookings[random() % bookings.size()];
        SCOPED_TRACE(::testing::Message() << "format " << report.dateFormat << " booking " << booking.startDay << " "
                                          << booking.startMinutes);
        // Start labels are formatted with false and end labels with true; ASSERT stops at the
        // first mismatch, with the trace naming the format and booking.
        ASSERT_EQ(report.FormatStart(booking),
                  FormatTimeBarLabel(BookingMoment(booking.startDay, booking.startMinutes), report.dateFormat, false));
        ASSERT_EQ(report.FormatEnd(booking),
                  FormatTimeBarLabel(BookingMoment(booking.endDay, booking.endMinutes), report.dateFormat, true));
    }
}

}  // namespace
