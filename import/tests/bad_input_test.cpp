// Files no user meant to import: each gives a listed error or imports as a
// well-formed file would; nothing is ever written in part.

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "import/booking_importer.h"
#include "import/name_group_importer.h"
#include "import_run.h"
#include "import_texts.h"
#include "plan_fixture.h"
#include "string_ids.h"
#include "testing/fake_locales.h"

namespace {

using importtest::RunOn;
using importtest::Text;
using Record = CBookingImportRecord;

// The plan holds only the resource Anna and the task Build, so any other name in a booking line is
// unknown.
class BadInputTest : public PlanTest {
protected:
    BadInputTest() {
        AddResource("Anna");
        AddTask("Build");
    }
    // Each call builds a fresh importer on the same plan, so bookings written by an earlier call
    // in a test stay counted.
    importtest::RunResult Bookings(const std::string& content) {
        CBookingImporter importer(&root, {});
        return RunOn(importer, dir, content, Record::kFieldCount);
    }

    importtest::ProgramTexts texts;
    testing::TempDirectory dir;
    // In the German locale, dates are read day first, as in 1.3.2005.
    testing::ScopedLocale locale{testing::GermanGermany()};
};

TEST_F(BadInputTest, BinaryFileIsListedAndNothingWritten) {
    // The fixed seed gives the same 64 KiB of bytes on every run.
    std::mt19937 random(7);
    std::string bytes(1 << 16, '\0');
    for (char& c : bytes) c = static_cast<char>(random());
    const auto run = Bookings(bytes);
    EXPECT_EQ(run.result, kImportInvalid);
    ASSERT_FALSE(run.errors.empty());
    const int lines = static_cast<int>(std::count(bytes.begin(), bytes.end(), '\n')) + 1;
    for (const ImportError& error : run.errors) {
        EXPECT_GE(error.line, 0);
        EXPECT_LT(error.line, lines);
    }
    EXPECT_EQ(root.bookings->GetCount(), 0);
}

TEST_F(BadInputTest, OneLineOf100MegabytesIsCutToTheField) {
    // 100 MiB of text in the last field must come through as a single booking whose text keeps
    // only its first 199 characters.
    const std::string huge(100 << 20, 'x');
    auto run = Bookings("Anna;Build;1.3.2005;8:00;1.3.2005;9:00;" + huge);
    ASSERT_EQ(run.result, kImportDone);
    ASSERT_EQ(root.bookings->GetCount(), 1);
    EXPECT_EQ(std::string(root.bookings->GetAt(0)->text), huge.substr(0, 199));

    // As a date it is no date.
    run = Bookings("Anna;Build;" + std::string(1 << 20, '1') + ";8:00;1.3.2005;9:00");
    ASSERT_EQ(run.result, kImportInvalid);
    ASSERT_EQ(run.errors.size(), 1u);
    EXPECT_EQ(run.errors[0].message, Text(ids::IMPORT_DATE_INVALID));
    // This is still the one booking from the first run: the refused file writes nothing.
    EXPECT_EQ(root.bookings->GetCount(), 1);
}

TEST_F(BadInputTest, TenThousandColumns) {
    std::string line;
    // First 9992 numbered columns, then the booking values from column 9992 up to column 9999,
    // which makes 10000 columns in all.
    for (int i = 0; i < 9992; ++i) line += std::to_string(i) + ";";
    line += "Anna;Build;1.3.2005;8:00;1.3.2005;9:00;far;no\n";
    CBookingImporter importer(&root, {});
    importer.SetFileName(dir.Write("wide.txt", line + line));
    importer.SetSeparator(';');
    // Field k reads column 9992 + k; the leading columns are mapped to no field.
    for (int k = 0; k < Record::kFieldCount; ++k) importer.SetColumn(k, 9992 + k);
    ASSERT_EQ(importer.Run(false), kImportDone);
    ASSERT_EQ(root.bookings->GetCount(), 2);
    EXPECT_STREQ(root.bookings->GetAt(1)->text, "far");
    // The text 'no' gives flag 0.
    EXPECT_EQ(root.bookings->GetAt(1)->flag, 0);
}

// A value quoted around the separator, as spreadsheets write it, splits into
// one field more than the names line has, and its first piece opens a quote
// it does not close: every kind of import refuses the line instead of
// cutting the value.
TEST_F(BadInputTest, SeparatorInsideAQuotedValueStopsEveryKindOfImport) {
    CBookingImporter bookings(&root, {});
    CResourceImporter resources(&root, {});
    CTaskImporter tasks(&root, {});
    struct Case {
        const char* what;
        CImporter& importer;
        std::string file;
        int fields;
        std::string field, piece, beyond;
    };
    // Each case gives the importer, a file with a names line and CRLF line ends, the field count,
    // and the expected field name, first piece and piece beyond.
    const Case cases[] = {
        {"bookings", bookings,
         "Resource,Task,Start date,Start time,End date,End time,Text\r\n"
         "Anna,Build,1.3.2005,8:00,1.3.2005,9:00,Plain\r\n"
         "Anna,Build,2.3.2005,8:00,2.3.2005,9:00,\"Imported B, with comma\"\r\n",
         7, "Text", "\"Imported B", " with comma\""},
        {"resources", resources, "Name,Group\r\nZoe,Crew\r\nYan,\"Crew, north\"\r\n", 2, "Group", "\"Crew",
         " north\""},
        {"tasks", tasks, "Name,Group\r\nDig,Site\r\nFill,\"Site, east\"\r\n", 2, "Group", "\"Site", " east\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto run = RunOn(c.importer, dir, c.file, c.fields, true, ',');
        EXPECT_EQ(run.result, kImportInvalid);
        ASSERT_EQ(run.errors.size(), 2u);
        EXPECT_EQ(run.errors[0].line, 2);
        // The piece beyond has no column, so its error names no field.
        EXPECT_EQ(run.errors[0].field, "");
        EXPECT_EQ(run.errors[0].value, c.beyond);
        EXPECT_EQ(run.errors[0].message, Text(ids::IMPORT_MORE_FIELDS));
        EXPECT_EQ(run.errors[1].line, 2);
        EXPECT_EQ(run.errors[1].field, c.field);
        EXPECT_EQ(run.errors[1].value, c.piece);
        EXPECT_EQ(run.errors[1].message, Text(ids::IMPORT_QUOTED_VALUE));
    }
    EXPECT_EQ(root.bookings->GetCount(), 0);
    // Only the fixture's Anna and Build remain: the valid Zoe and Dig lines were not written
    // either.
    EXPECT_EQ(root.resources->GetCount(), 1);
    EXPECT_EQ(root.tasks->GetCount(), 1);
}

// A spreadsheet would read the whole file as one value; the import lists
// the opening piece and writes none of the lines after it.
TEST_F(BadInputTest, QuoteOpenedByTheFirstValueAndNeverClosed) {
    // A single quote opens the first value of the first line and is never closed.
    std::string file = "\"";
    for (int i = 0; i < 100000; ++i)
        file += "Anna;Build;1.3.2005;8:00;1.3.2005;9:00;Line " + std::to_string(i) + ";no\n";
    ASSERT_GT(file.size(), 5u << 20);
    const auto run = Bookings(file);
    EXPECT_EQ(run.result, kImportInvalid);
    ASSERT_EQ(run.errors.size(), 2u);
    EXPECT_EQ(run.errors[0].line, 0);
    EXPECT_EQ(run.errors[0].field, "Resource");
    EXPECT_EQ(run.errors[0].value, "\"Anna");
    EXPECT_EQ(run.errors[0].message, Text(ids::IMPORT_QUOTED_VALUE));
    // The piece '"Anna' is also read as a resource name and is unknown; the remaining lines give
    // no errors.
    EXPECT_EQ(run.errors[1].message, Text(ids::IMPORT_RESOURCE_UNKNOWN));
    EXPECT_EQ(root.bookings->GetCount(), 0);
}

TEST_F(BadInputTest, MixedLineEndsAndStrayCarriageReturns) {
    CResourceImporter importer(&root, {});
    // A CR before LF ends the line; a CR anywhere else is part of the name.
    const auto run = RunOn(importer, dir, "Ben\r\nCid\nDan\r\nE\rd\n", 1);
    ASSERT_EQ(run.result, kImportDone);
    std::vector<std::string> names;
    // Names are collected in collection order, with the fixture's Anna first; the loop stops at
    // the first null that GetAt returns.
    for (uint32_t i = 0; CResource* r = root.resources->GetAt(i); ++i) names.emplace_back(r->name);
    EXPECT_EQ(names, (std::vector<std::string>{"Anna", "Ben", "Cid", "Dan", "E\rd"}));
}

TEST_F(BadInputTest, ErrorsOfEveryKindInOneFileWriteNothing) {
    const auto run = Bookings(
        "Anna;Build;1.3.2005;8:00;1.3.2005;9:00\n"
        "Anna;Build;31.2.2024;8:00;1.3.2024;9:00\n" +
        std::string("Anna;Bu\0ld;1.3.2005;8:00;1.3.2005;9:00\n", 39) +
        "\n"
        "Anna;Build;1.3.2005;8:00;1.3.2005;9:00\n");
    EXPECT_EQ(run.result, kImportInvalid);
    std::vector<int> lines;
    for (const ImportError& error : run.errors) lines.push_back(error.line);
    EXPECT_EQ(lines, (std::vector<int>{1, 2, 2, 3, 3, 3, 3, 3, 3}));
    EXPECT_EQ(run.errors[1].message, Text(ids::IMPORT_NUL_IN_FIELD));
    EXPECT_EQ(root.bookings->GetCount(), 0);
}

}  // namespace
