// The exports of a plan: the resource and task lists, the booking list, and
// the export command's choice applied to them.

#include <gtest/gtest.h>

#include <random>

#include "booking_list_fixture.h"
#include "export_support.h"
#include "reports/delimited_export.h"
#include "reports/settings_dialogs.h"
#include "testing/temp_directory.h"
#include "tools/plan_generator.h"

namespace {

using testing::ReadFile;
using Lines = std::vector<std::string>;

// The file's lines, its title line first.
Lines SplitLines(const std::string& text) {
    // Starts with one empty line and breaks only at a CRLF pair, so a lone \n stays inside its
    // line. Empty text yields one empty line, and a text ending in CRLF yields an empty last line,
    // which none of the expected lists here hold.
    Lines lines(1);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // At the last character compare sees only one character, so a trailing lone \r never
        // matches and is kept as text.
        if (text.compare(i, 2, "\r\n") == 0) {
            lines.emplace_back();
            // Skips the \n of the pair so that it is not appended to the new line.
            ++i;
        } else {
            lines.back() += text[i];
        }
    }
    return lines;
}

class ExportPlanTest : public BookingListReportTest {
protected:
    // Lets ExportChosen store settings: each call copies key and value into the fixture's
    // settings, so the test can read back what the run stored, such as ReportsExportFilename and
    // ReportsExportSelectionLast.
    SettingSetter Setter() {
        return [this](std::string_view key, std::string_view value) { settings.Set(std::string(key), std::string(value)); };
    }

    // Machines (Crane, Digger) and an ungrouped Anna; tasks Build (in Work)
    // and an ungrouped Test.
    void SmallPlan() {
        machines = Added(root.resourceGroups, "Machines", [](CResourceGroup* g) { g->orderIndex = 0; });
        work = Added(root.taskGroups, "Work", [](CTaskGroup* g) { g->orderIndex = 0; });
        // The number is the item's place: Digger at 0 is listed before Crane at 1, and ungrouped
        // Anna comes after the Machines group.
        crane = Resource("Crane", 1, machines);
        // The description is changed inside a transaction opened by Begin and closed by
        // CommitTransaction, with BeginChange on the resource before its setter; its line break
        // comes back in the item list as a space.
        Begin();
        crane->BeginChange();
        crane->SetDescription("lifts\n40 t");
        root.CommitTransaction();
        digger = Resource("Digger", 0, machines);
        anna = Resource("Anna", 1);
        build = Task("Build", 0, work);
        test = Task("Test", 1);
    }

    // Set by SmallPlan; they stay null in tests that build their own items.
    CResourceGroup* machines = nullptr;
    CTaskGroup* work = nullptr;
    CResource *crane = nullptr, *digger = nullptr, *anna = nullptr;
    CTask *build = nullptr, *test = nullptr;
    testing::TempDirectory dir;
};

TEST_F(ExportPlanTest, ItemListsInTreeOrderWithGroupsAndDescriptions) {
    SmallPlan();
    // The filter excludes only Anna, and it applies to the list only when ViewFilterActive is "1",
    // as the first two cases show.
    CFilter* filter = root.filters->Create();
    filter->SetExcludedResources(&anna, 1);
    struct Case {
        const char* name;
        bool resources;
        const char* filterActive;
        Lines lines;
    };
    const Case cases[] = {
        {"resources", true, "0",
         {"Resource\tResource Group\tDescription", "Digger\tMachines\t", "Crane\tMachines\tlifts 40 t", "Anna\t\t"}},
        {"resources through the public filter", true, "1",
         {"Resource\tResource Group\tDescription", "Digger\tMachines\t", "Crane\tMachines\tlifts 40 t"}},
        {"tasks", false, "0", {"Task\tTask Group\tDescription", "Build\tWork\t", "Test\t\t"}},
    };
    for (const Case& c : cases) {
        settings.Set("ViewFilterActive", c.filterActive);
        // A fresh export per case: the bool picks resources (true) or tasks, and only the body is
        // written, in memory, to be read back through Text().
        CItemListExport file(settings.Getter(), c.resources);
        file.WriteBody(PlanContext{&root, filter, nullptr, settings.Getter()});
        EXPECT_EQ(SplitLines(file.Text()), c.lines) << c.name;
    }
    filter->Delete();
}

// One row per booking, the grouping item first; an end at 24:00 is written
// as 0:00 of the next day, which reads back as the same moment.
TEST_F(ExportPlanTest, BookingRowsFollowTheGrouping) {
    SmallPlan();
    // Crane books Build from minute 540 (9:00 AM) to 720 (12:00 PM) of Day(6), 180 min; the tab in
    // its notes comes out as a space, so the row keeps its column count.
    CBooking* first = AddBooking(crane, build, Day(6), 540, Day(6), 720, "north\tgate");
    Begin();
    first->BeginChange();
    // Colours are written from the low byte up as red, green, blue: 0x00FF8000 gives 0 128 255 and
    // 0x000000FF gives 255 0 0.
    first->color1 = 0x00FF8000;   // blue 255, green 128, red 0
    first->color2 = 0x000000FF;
    // The second booking keeps its defaults, which come out as flag 1, text colour 0 0 0 and
    // background 255 255 255.
    first->flag = 0;
    root.CommitTransaction();
    // Ends at minute 1440 of Day(8), which the row writes as 12:00 AM on the following date.
    AddBooking(anna, test, Day(7), 900, Day(8), 1440);
    struct Case {
        const char* name;
        const char* byResources;
        Lines lines;
    };
    const Case cases[] = {
        {"by resources", "1",
         {"Resource\tGroup Resource\tTask\tGroup Task\tStart Date\tStart Time\tEnd Date\tEnd Time\tDuration\tNotes\t"
          "Flag\tColor Text\tColor Background",
          "Crane\tMachines\tBuild\tWork\t1/6/2025\t9:00 AM\t1/6/2025\t12:00 PM\t180 min\tnorth gate\t0\t0 128 255\t"
          "255 0 0",
          "Anna\t\tTest\t\t1/7/2025\t3:00 PM\t1/9/2025\t12:00 AM\t660 min\t\t1\t0 0 0\t255 255 255"}},
        {"by tasks", "0",
         {"Task\tGroup Task\tResource\tGroup Resource\tStart Date\tStart Time\tEnd Date\tEnd Time\tDuration\tNotes\t"
          "Flag\tColor Text\tColor Background",
          "Build\tWork\tCrane\tMachines\t1/6/2025\t9:00 AM\t1/6/2025\t12:00 PM\t180 min\tnorth gate\t0\t0 128 255\t"
          "255 0 0",
          "Test\t\tAnna\t\t1/7/2025\t3:00 PM\t1/9/2025\t12:00 AM\t660 min\t\t1\t0 0 0\t255 255 255"}},
    };
    for (const Case& c : cases) {
        // Only the order of the first four columns changes: the grouping item and its group lead,
        // and the other item and its group follow.
        settings.Set("ReportsBookingListGroupByResources", c.byResources);
        CBookingListExport file(settings.Getter());
        file.WriteBody(Context());
        EXPECT_EQ(SplitLines(file.Text()), c.lines) << c.name;
    }
}

// The command's choice: the dialog's range and the active view's grouping
// hold for the run only; the booking list's own settings stay as they were.
TEST_F(ExportPlanTest, ChosenExportUsesTheDialogRangeAndKeepsTheBookingListSettings) {
    SmallPlan();
    // Bookings on Day(2), Day(20) and Day(21); the dialog range below covers only the last two.
    AddBooking(crane, build, Day(2), 540, Day(2), 600);
    AddBooking(digger, test, Day(20), 540, Day(20), 600);
    AddBooking(anna, build, Day(21), 540, Day(21), 600);
    // Booking-list settings that must survive the run, although the run uses a different range and
    // a different grouping.
    const std::map<std::string, std::string> kept = {
        {"ReportsBookingListDateRangeFixed", "0"},
        {"ReportsBookingListDateRangeFixedStart", "20250101"},
        {"ReportsBookingListDateRangeFixedEnd", "20250103"},
        {"ReportsBookingListGroupByResources", "1"},
    };
    for (const auto& [key, value] : kept) settings.Set(key, value);
    // With ViewActive "1" the rows below come out task first although
    // ReportsBookingListGroupByResources is "1", so the run takes its grouping from the active
    // view.
    settings.Set("ViewActive", "1");
    // Dates are written as plain digits beginning with the year, so the first tab followed by the
    // year marks where the start-date column begins.
    settings.Set("ReportsExportUseLocalizedDate", "0");

    // Fields in order: what (2 for bookings), range start, range end and the target path.
    ExportChoice choice{2, CDate(20, 1, 2025), CDate(21, 1, 2025), dir.File("bookings.csv")};
    ASSERT_EQ(ExportChosen(Context(), Setter(), choice), CExportFile::kWritten);
    const Lines lines = SplitLines(ReadFile(choice.fileName));
    ASSERT_EQ(lines.size(), 3u);
    // Keeps the columns before the start date: Anna has no group, so an empty column leaves the
    // prefix ending in a tab, while Digger's prefix ends in its group, Machines.
    EXPECT_EQ(lines[1].substr(0, lines[1].find("\t2025")), "Build\tWork\tAnna\t");
    EXPECT_EQ(lines[2].substr(0, lines[2].find("\t2025")), "Test\t\tDigger\tMachines");
    const SettingGetter get = settings.Getter();
    for (const auto& [key, value] : kept) EXPECT_EQ(get(key), value) << key;
    // The run stores the target path and the chosen export for the next use of the command.
    EXPECT_EQ(get("ReportsExportFilename"), choice.fileName);
    EXPECT_EQ(get("ReportsExportSelectionLast"), "2");

    struct ListCase {
        int what;
        const char* title;
    };
    // what 0 and 1 write the resource and task lists; each file opens with its title row, and each
    // run stores its own choice.
    for (const ListCase& c : {ListCase{0, "Resource\t"}, ListCase{1, "Task\t"}}) {
        choice.what = c.what;
        choice.fileName = dir.File("list" + std::to_string(c.what) + ".csv");
        ASSERT_EQ(ExportChosen(Context(), Setter(), choice), CExportFile::kWritten);
        EXPECT_TRUE(ReadFile(choice.fileName).starts_with(c.title)) << c.what;
        EXPECT_EQ(get("ReportsExportSelectionLast"), std::to_string(c.what));
    }
    // 3 matches none of the exports: the call returns 0 and ReadFile finds nothing at the path.
    choice.what = 3;
    choice.fileName = dir.File("nothing.csv");
    EXPECT_EQ(ExportChosen(Context(), Setter(), choice), 0);
    EXPECT_EQ(ReadFile(choice.fileName), "");
}

// The dialog starts on the view's visible range (an end at 0:00 names the
// day before), or on the stored export range when that is switched on.
TEST_F(ExportPlanTest, TheDialogStartsOnTheVisibleOrTheStoredRange) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> settings;
        CDate start, end;
        int what;
    };
    // With the last visible time at its default, the end names the day before the last visible
    // date; an end at minute 480 (8:00) keeps that date. The stored range replaces both ends when
    // ReportsExportDateRangeReset is "1" and also brings back the last choice, 2.
    const Case cases[] = {
        {"visible range", {}, CDate(6, 1, 2025), CDate(12, 1, 2025), 0},
        {"visible range ending at 8:00", {{"ViewVisibleTimeLast", "480"}}, CDate(6, 1, 2025), CDate(13, 1, 2025), 0},
        {"stored range",
         {{"ReportsExportDateRangeReset", "1"}, {"ReportsExportDateRangeStart", "20250201"},
          {"ReportsExportDateRangeEnd", "20250228"}, {"ReportsExportSelectionLast", "2"}},
         CDate(1, 2, 2025), CDate(28, 2, 2025), 2},
    };
    for (const Case& c : cases) {
        // Each case starts from the same two visible dates and adds its own settings on top.
        reports_test::Settings values{{"ViewVisibleDateFirst", "20250106"}, {"ViewVisibleDateLast", "20250113"}};
        for (const auto& [key, value] : c.settings) values.Set(key, value);
        ExportChoice choice;
        // Fills range start, range end and what of a default-constructed choice from the settings
        // alone.
        ReadExportStart(values.Getter(), choice);
        EXPECT_EQ(choice.rangeStart, c.start) << c.name;
        EXPECT_EQ(choice.rangeEnd, c.end) << c.name;
        EXPECT_EQ(choice.what, c.what) << c.name;
    }
}

// Python's csv module reads back exactly the plan's records, non-ASCII
// names included, with a tab and no quoting and with ";" and quotes.
TEST_F(ExportPlanTest, PythonReadsThePlansRecordsBack) {
    // Non-ASCII bytes in the group, names and notes must pass through the export and Python
    // unchanged.
    CResourceGroup* group = Added(root.resourceGroups, "Gr\xC3\xB6\xC3\x9F" "e", [](CResourceGroup* g) { g->orderIndex = 0; });
    CResource* zoe = Resource("Zo\xC3\xAB", 0, group);
    CResource* lukasz = Resource("\xC5\x81ukasz", 1);
    CTask* nihon = Task("\xE6\x97\xA5\xE6\x9C\xAC", 0);
    AddBooking(zoe, nihon, Day(6), 480, Day(6), 600, "caf\xC3\xA9 \xE2\x82\xAC");
    // Runs from minute 0 of Day(8) to minute 30 of Day(9), so its end comes back as 12:30 AM of
    // the next date.
    AddBooking(lukasz, nihon, Day(8), 0, Day(9), 30);
    settings.Set("ReportsExportUseLocalizedDate", "0");
    settings.Set("ViewFormatDuration", "1");
    const export_test::Records resources = {
        {"Resource", "Resource Group", "Description"},
        {"Zo\xC3\xAB", "Gr\xC3\xB6\xC3\x9F" "e", ""},
        {"\xC5\x81ukasz", "", ""},
    };
    const export_test::Records bookings = {
        {"Resource", "Group Resource", "Task", "Group Task", "Start Date", "Start Time", "End Date", "End Time",
         "Duration", "Notes", "Flag", "Color Text", "Color Background"},
        {"Zo\xC3\xAB", "Gr\xC3\xB6\xC3\x9F" "e", "\xE6\x97\xA5\xE6\x9C\xAC", "", "20250106", "8:00 AM", "20250106",
         "10:00 AM", "120 min", "caf\xC3\xA9 \xE2\x82\xAC", "1", "0 0 0", "255 255 255"},
        {"\xC5\x81ukasz", "", "\xE6\x97\xA5\xE6\x9C\xAC", "", "20250108", "12:00 AM", "20250109", "12:30 AM",
         "540 min", "", "1", "0 0 0", "255 255 255"},
    };
    // A tab with no quoting, then ";" with double quotes; ReadByPython is given the same pair to
    // parse with.
    for (const auto& [separator, quote] : {std::pair{"\t", ""}, std::pair{";", "\""}}) {
        settings.Set("ReportsExportSeparator", separator);
        settings.Set("ReportsExportDelimiter", quote);
        ExportChoice choice{0, CDate(1, 1, 2025), CDate(31, 1, 2025), dir.File("resources.csv")};
        ASSERT_EQ(ExportChosen(Context(), Setter(), choice), CExportFile::kWritten);
        EXPECT_EQ(export_test::ReadByPython(choice.fileName, separator, quote), resources) << separator;
        choice.what = 2;
        choice.fileName = dir.File("bookings.csv");
        ASSERT_EQ(ExportChosen(Context(), Setter(), choice), CExportFile::kWritten);
        EXPECT_EQ(export_test::ReadByPython(choice.fileName, separator, quote), bookings) << separator;
    }
}

// The export streams its rows through a small buffer into the file; the
// file must hold the bytes today's builder makes in memory from the whole
// booking-list model. Random plans (notes with line ends, tabs, separators
// and quotes), both groupings, quoting on and off, localized dates or not,
// with the public filter or without, buffers from one byte up.
TEST_F(ExportPlanTest, StreamedFilesHoldTheBytesTheWholeModelMakes) {
    // Notes meant to upset a writer: line ends, a CRLF, tabs, separators, quotes alone and inside
    // text, and non-ASCII bytes.
    const char* const notes[] = {"", "on site", "two\nlines", "tab\there", "a;b", "say \"hi\"", "crlf\r\nend",
                                 "caf\xC3\xA9", "\"", "\t"};
    // A fixed seed, so every run draws the same plans, settings and buffer sizes.
    std::mt19937 random(7);
    for (int plan = 0; plan < 6; ++plan) {
        FakeHistory planHistory;
        // Each round has its own plan and history, shadowing the fixture's root.
        PlanRoot root(&planHistory);
        PlanShape shape;
        // Ranges: 1 to 4 resource groups, 5 to 34 resources, 0 to 2 task groups, 2 to 11 tasks and
        // 50 to 849 bookings, spread over 20 days around Day(15).
        shape.resourceGroups = 1 + static_cast<int>(random() % 4);
        shape.resources = 5 + static_cast<int>(random() % 30);
        shape.taskGroups = static_cast<int>(random() % 3);
        shape.tasks = 2 + static_cast<int>(random() % 10);
        shape.bookings = 50 + static_cast<int>(random() % 800);
        shape.seed = random();
        shape.centreDay = Day(15);
        shape.spanDays = 20;
        ASSERT_EQ(GeneratePlan(root, shape), kDataOk);
        // Sized from GetCount so that GetAll can fill the array in place.
        std::vector<CBooking*> bookings(static_cast<std::size_t>(root.bookings->GetCount()));
        root.bookings->GetAll(bookings.data());
        // All note changes go into one transaction, with BeginChange before each SetText.
        ASSERT_EQ(root.BeginTransaction("Notes"), kDataOk);
        for (CBooking* booking : bookings) {
            booking->BeginChange();
            booking->SetText(notes[random() % std::size(notes)]);
        }
        root.CommitTransaction();
        CFilter* filter = root.filters->Create();
        std::vector<CResource*> resources(static_cast<std::size_t>(root.resources->GetCount()));
        root.resources->GetAll(resources.data());
        // Excludes the first third of the resources, rounded down: with 34 resources, 11.
        filter->SetExcludedResources(resources.data(), static_cast<std::int32_t>(resources.size() / 3));

        // Each round draws the grouping, separator, quoting, localized dates and whether the
        // filter applies; the fixed range limits the booking list to part of the generated span.
        reports_test::Settings values{
            {"ReportsBookingListDateRangeFixed", "1"},
            {"ReportsBookingListDateRangeFixedStart", "20250108"},
            {"ReportsBookingListDateRangeFixedEnd", "20250122"},
            {"ReportsBookingListGroupByResources", random() % 2 ? "1" : "0"},
            {"ReportsExportSeparator", random() % 2 ? ";" : ""},
            {"ReportsExportDelimiter", random() % 2 ? "\"" : ""},
            {"ReportsExportUseLocalizedDate", random() % 2 ? "1" : "0"},
            {"ViewFilterActive", random() % 2 ? "1" : "0"},
        };
        const PlanContext context{&root, filter, nullptr, values.Getter()};
        // A power of two from 1 up to 32768 bytes (1 << 15).
        const std::size_t buffer = std::size_t{1} << (random() % 16);
        SCOPED_TRACE(testing::Message() << "plan " << plan << ", buffer " << buffer);

        // The reference: the whole model built first, the titles added, then every group written
        // to the in-memory text.
        CBookingListExport whole(context.settings);
        whole.model.BuildModel(context);
        whole.AddTitles();
        for (const BookingListGroup& group : whole.model.groups) whole.WriteGroup(group);
        CBookingListExport streamed(context.settings);
        // The streamed export writes through a buffer of this size, and its file must equal the
        // reference byte for byte.
        streamed.bufferBytes = buffer;
        ASSERT_EQ(streamed.Write(context, dir.File("bookings.csv")), CExportFile::kWritten);
        EXPECT_EQ(ReadFile(dir.File("bookings.csv")), whole.Text());
        // Makes sure the reference is not nearly empty, so the comparison covers many rows.
        EXPECT_GT(whole.Text().size(), 1000u);

        // The resource and task lists get the same comparison: written in memory, then streamed to
        // a file with the same buffer.
        for (const bool byResources : {true, false}) {
            CItemListExport list(context.settings, byResources);
            list.WriteBody(context);
            CItemListExport streamedList(context.settings, byResources);
            streamedList.bufferBytes = buffer;
            ASSERT_EQ(streamedList.Write(context, dir.File("items.csv")), CExportFile::kWritten);
            EXPECT_EQ(ReadFile(dir.File("items.csv")), list.Text()) << byResources;
        }
        filter->Delete();
    }
}

}  // namespace
