// Files made by another program's delimited writer, in every combination of
// separator, line end, encoding and names line, and files quoted as a
// spreadsheet saves them.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/booking_importer.h"
#include "import/name_group_importer.h"
#include "import_texts.h"
#include "plan_fixture.h"
#include "string_ids.h"
#include "testing/fake_locales.h"

namespace {

// One generated file: its kind picks the expected rows, and the separator and names flag are
// passed to the reader and importer.
struct GeneratedFile {
    const char* name;
    const char* kind;
    char separator;
    bool names;
};

// One booking as the plan must hold it after the three imports, compared with the booking at the
// same index.
struct ExpectedBooking {
    const char* resource;
    const char* task;
    int32_t startDay, startMinutes, endDay, endMinutes;
    const char* text;
    bool flag;
};

// Bookings with texts quoted around the separator or a line break: the
// file line and the first piece of each.
struct QuotedFile {
    const char* name;
    char separator;
    std::vector<std::pair<int, std::string>> cuts;
};

// Resources whose quoted names hold no separator: the names and groups as
// they stand in the file.
struct BalancedFile {
    const char* name;
    std::vector<std::vector<std::string>> rows;
};

#include "import_files.inc"

using Rows = std::vector<std::vector<std::string>>;

// IMPORT_FILES_DIR is the directory that holds the generated files.
std::string PathOf(const std::string& name) {
    return std::string(IMPORT_FILES_DIR) + "/" + name;
}

// Any kind other than "resources" or "tasks" is compared with the booking rows.
const Rows& RowsOf(std::string_view kind) {
    return kind == "resources" ? kResourcesRows : kind == "tasks" ? kTasksRows : kBookingsRows;
}

// Every variant of one kind, whatever its separator, line end, encoding or names line, must read
// back as the same rows.
TEST(RealFiles, LinesAreThoseTheCsvReaderReadsBack) {
    for (const GeneratedFile& file : kFiles) {
        ImportTable table;
        ASSERT_TRUE(ReadImportTable(PathOf(file.name), file.separator, file.names, table)) << file.name;
        Rows rows;
        std::vector<std::string_view> line;
        for (std::size_t i = 0; i < table.LineCount(); ++i) {
            table.GetLine(i, line);
            rows.emplace_back(line.begin(), line.end());
        }
        EXPECT_EQ(rows, RowsOf(file.kind)) << file.name;
    }
}

// Resources, tasks and bookings of one kind of file, imported in that
// order into an empty plan.
TEST(RealFiles, ImportedRecordsAreThoseTheFilesMeant) {
    importtest::ProgramTexts texts;
    testing::ScopedLocale locale(testing::GermanGermany());
    int variants = 0;
    for (const GeneratedFile& file : kFiles) {
        // Only resource files start a variant. The matching tasks and bookings files are named by
        // the same suffix after "resources".
        if (std::string_view(file.kind) != "resources") continue;
        ++variants;
        const std::string resources = file.name;
        const std::string suffix = resources.substr(std::string_view("resources").size());
        SCOPED_TRACE(resources);
        // A fresh plan for each variant, so counts start at zero and GetAt indices follow the file
        // rows.
        FakeHistory history;
        PlanRoot root(&history);
        auto run = [&](CImporter& importer, const std::string& name, int fields) {
            importer.SetFileName(PathOf(name));
            importer.SetSeparator(file.separator);
            importer.SetFirstLineNames(file.names);
            // Column k is mapped to field k, so the files' columns must come in the importers'
            // field order.
            for (int k = 0; k < fields; ++k) importer.SetColumn(k, k);
            return importer.Run(false);
        };
        CResourceImporter resourceImporter(&root, {});
        CTaskImporter taskImporter(&root, {});
        CBookingImporter bookingImporter(&root, {});
        // Bookings name a resource and a task, so those are imported first.
        ASSERT_EQ(run(resourceImporter, resources, 2), kImportDone);
        ASSERT_EQ(run(taskImporter, "tasks" + suffix, 2), kImportDone);
        ASSERT_EQ(run(bookingImporter, "bookings" + suffix, CBookingImportRecord::kFieldCount),
                  kImportDone)
            << (bookingImporter.LastErrors().empty() ? "" : bookingImporter.LastErrors()[0].message);

        // Works for resources and tasks alike through name and group. A row with one entry expects
        // no group.
        auto check = [](auto* items, const Rows& expected) {
            ASSERT_EQ(items->GetCount(), static_cast<int32_t>(expected.size()));
            for (std::size_t i = 0; i < expected.size(); ++i) {
                const auto* item = items->GetAt(static_cast<uint32_t>(i));
                EXPECT_EQ(item->name, expected[i][0]);
                EXPECT_EQ(item->group ? std::string(item->group->name) : "",
                          expected[i].size() > 1 ? expected[i][1] : "");
            }
        };
        check(root.resources, kResourcesRows);
        check(root.tasks, kTasksRows);
        ASSERT_EQ(root.bookings->GetCount(), static_cast<int32_t>(std::size(kBookings)));
        for (std::size_t i = 0; i < std::size(kBookings); ++i) {
            const ExpectedBooking& e = kBookings[i];
            const CBooking* b = root.bookings->GetAt(static_cast<int32_t>(i));
            EXPECT_STREQ(b->resource->name, e.resource);
            EXPECT_STREQ(b->task->name, e.task);
            EXPECT_EQ(b->startDay, e.startDay);
            EXPECT_EQ(b->startMinutes, e.startMinutes);
            EXPECT_EQ(b->endDay, e.endDay);
            EXPECT_EQ(b->endMinutes, e.endMinutes);
            EXPECT_STREQ(b->text, e.text);
            EXPECT_EQ(b->flag != 0, e.flag);
        }
    }
    // Guards that the loop ran over every resource variant in the table.
    EXPECT_EQ(variants, 48);
}

// Quoted where needed or every cell, UTF-8 or UTF-16: each text cut at the
// separator or a line break is listed on its first line, and nothing is
// written.
TEST(RealFiles, SpreadsheetQuotedValuesAreListedAndNothingIsImported) {
    importtest::ProgramTexts texts;
    testing::ScopedLocale locale(testing::GermanGermany());
    for (const QuotedFile& file : kQuotedFiles) {
        SCOPED_TRACE(file.name);
        FakeHistory history;
        PlanRoot root(&history);
        // Anna and Build are added in one transaction so that the bookings name an existing
        // resource and task.
        ASSERT_EQ(root.BeginTransaction("Add"), kDataOk);
        CResource* anna = root.resources->Create();
        anna->SetName("Anna");
        ASSERT_EQ(root.resources->Add(anna), kDataOk);
        CTask* build = root.tasks->Create();
        build->SetName("Build");
        ASSERT_EQ(root.tasks->Add(build), kDataOk);
        ASSERT_EQ(root.CommitTransaction(), kDataOk);

        CBookingImporter importer(&root, {});
        importer.SetFileName(PathOf(file.name));
        importer.SetSeparator(file.separator);
        importer.SetFirstLineNames(true);
        for (int k = 0; k < CBookingImportRecord::kFieldCount; ++k) importer.SetColumn(k, k);
        EXPECT_EQ(importer.Run(false), kImportInvalid);
        std::vector<std::pair<int, std::string>> cuts;
        for (const ImportError& error : importer.LastErrors()) {
            // Other messages, such as extra-fields errors from a spilled piece, are skipped. Only
            // the quote errors are compared.
            if (error.message != importtest::Text(ids::IMPORT_QUOTED_VALUE)) continue;
            EXPECT_EQ(error.field, "Text");
            cuts.emplace_back(error.line, error.value);
        }
        EXPECT_EQ(cuts, file.cuts);
        // No booking is written, although some lines in these files may be valid on their own.
        EXPECT_EQ(root.bookings->GetCount(), 0);
    }
}

// Quotes that hold no separator stay part of the names, as any other mark.
TEST(RealFiles, BalancedQuotesAreReadAsTheyStand) {
    importtest::ProgramTexts texts;
    for (const BalancedFile& file : kBalancedFiles) {
        SCOPED_TRACE(file.name);
        FakeHistory history;
        PlanRoot root(&history);
        CResourceImporter importer(&root, {});
        importer.SetFileName(PathOf(file.name));
        importer.SetSeparator(';');
        importer.SetFirstLineNames(true);
        importer.SetColumn(0, 0);
        importer.SetColumn(1, 1);
        ASSERT_EQ(importer.Run(false), kImportDone);
        Rows read;
        // The loop ends when GetAt returns null past the last resource.
        for (uint32_t i = 0; const CResource* r = root.resources->GetAt(i); ++i)
            read.push_back({r->name, r->group ? r->group->name : ""});
        EXPECT_EQ(read, file.rows);
    }
}

}  // namespace
