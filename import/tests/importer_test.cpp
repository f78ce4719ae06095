/*
 * Tests the shared import driver through NoteImporter, a minimal CImporterOf subclass that maps
 * two columns onto a name and a note and records what it commits. Each test writes a file into a
 * temporary directory and sets the separator, names line, file name and column mapping. It then
 * calls Run and checks the result code, the committed names, the questions asked through
 * ScriptedPrompts, and the errors kept afterwards. ImportErrorList is also tested on its own, for
 * how it limits and orders the errors it lists.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/importer.h"
#include "import_texts.h"
#include "plan_fixture.h"
#include "string_ids.h"
#include "testing/temp_directory.h"
#include "ui/scripted_prompts.h"
#include "ui/win_types.h"

namespace {

using importtest::Text;

// The fields are views of the text handed to SetField. Commit copies the names into owned strings.
struct NoteRecord : CImportRecord {
    std::string_view name, note;
};

// The smallest kind of import: a required name and an optional note,
// committed into a list.
class NoteImporter : public CImporterOf<NoteRecord> {
public:
    using CImporterOf::CImporterOf;

    // A non-zero return reports a failed commit. The "commit failed" case expects Run to turn it
    // into kImportFailed and the IMPORT_COMMIT_FAILED message.
    int Commit() override {
        if (failCommit) return 1;
        for (const NoteRecord& record : records) committed.emplace_back(record.name);
        return 0;
    }
    // The names declared here are what ImportError.field reports, as "Name" in the error-listing
    // test.
    int GetFieldList(std::vector<ImportField>& list) override {
        list = {{"Name", true}, {"Note", false}};
        return 2;
    }
    // Fails for any field index past the two declared, and for every field when refuseFields is
    // set. Run reports that as IMPORT_BUILD_FAILED with kImportInvalid.
    bool SetField(CImportRecord& record, int field, std::string_view text) override {
        auto& note = static_cast<NoteRecord&>(record);
        if (refuseFields || field > 1) return false;
        (field == 0 ? note.name : note.note) = text;
        return true;
    }
    // Returns only the errors this call added, as the change in errors.Total(), because earlier
    // checks may already have filled the list. Error takes the record index, and the importer
    // reports the file line instead.
    std::size_t ValidateRows(ImportErrorList& errors, ImportErrorList&) override {
        const std::size_t before = errors.Total();
        for (std::size_t i = 0; i < records.size(); ++i) {
            if (records[i].name.empty()) errors.Add(Error(i, 0, records[i].name, ids::IMPORT_VALUE_MISSING));
        }
        return errors.Total() - before;
    }

    bool failCommit = false;
    bool refuseFields = false;
    std::vector<std::string> committed;
};

// Adds the texts that Text(id) compares against and a temporary directory to PlanTest, whose root
// is the document the importers work on.
class ImporterTest : public PlanTest {
protected:
    importtest::ProgramTexts texts;
    testing::TempDirectory dir;
};

TEST_F(ImporterTest, RunAsksReportsAndReturnsItsResult) {
    struct Case {
        const char* what;
        std::string file;   // "" : no such file
        bool names;
        std::vector<int> answers;
        bool failCommit;
        int expected;
        std::vector<std::string> committed;
        std::vector<std::string> messages;
    };
    const std::string path = dir.File("notes.txt");
    // "only names" and "empty file" still return kImportDone but show IMPORT_NO_RECORDS with the
    // path. "declined" answers IDNO to the confirmation. "invalid" has an empty second name and
    // asks nothing.
    const Case cases[] = {
        {"imported", "Ann;x\nBen\n", false, {ui::IDYES}, false, kImportDone, {"Ann", "Ben"},
         {Text(ids::IMPORT_CONFIRM), Text(ids::IMPORT_DONE, {2})}},
        {"only names", "Name;Note\r\n", true, {}, false, kImportDone, {},
         {Text(ids::IMPORT_NO_RECORDS, {path})}},
        {"empty file", "", false, {}, false, kImportDone, {}, {Text(ids::IMPORT_NO_RECORDS, {path})}},
        {"declined", "Ann\n", false, {ui::IDNO}, false, kImportDeclined, {}, {Text(ids::IMPORT_CONFIRM)}},
        {"commit failed", "Ann\n", false, {ui::IDYES}, true, kImportFailed, {},
         {Text(ids::IMPORT_CONFIRM), Text(ids::IMPORT_COMMIT_FAILED)}},
        {"unreadable", "", false, {}, false, kImportFailed, {}, {Text(ids::IMPORT_CANNOT_READ, {path + ".none"})}},
        {"invalid", "Ann\n;note\n", false, {}, false, kImportInvalid, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("notes.txt", c.file);
        ui::ScriptedPrompts prompts;
        for (int answer : c.answers) prompts.AnswerMessage(answer);
        NoteImporter importer(&root, {});
        importer.failCommit = c.failCommit;
        importer.SetSeparator(';');
        importer.SetFirstLineNames(c.names);
        // The "unreadable" case points at a path that was never written. The empty file written
        // for it is not read.
        importer.SetFileName(std::string(c.what) == "unreadable" ? path + ".none" : path);
        importer.SetColumn(0, 0);
        importer.SetColumn(1, 1);
        EXPECT_EQ(importer.Run(true), c.expected);
        EXPECT_EQ(importer.committed, c.committed);
        std::vector<std::string> asked;
        for (const auto& question : prompts.asked()) asked.push_back(question.text);
        EXPECT_EQ(asked, c.messages);
        // Each scripted answer must have been used, so a case that expects a question fails if Run
        // skips it.
        EXPECT_TRUE(prompts.allAnswered());
    }
}

// Lines are 0-based file lines that count the names line, so the empty names on the third and
// fifth lines are 2 and 4. After failed validation the records and loaded lines are cleared, and
// the error view receives the list instead of a prompt being asked.
TEST_F(ImporterTest, ErrorsAreListedWithTheirFileLinesAndNothingIsKept) {
    dir.Write("notes.txt", "Name;Note\nAnn;1\n;2\nCid;3\n;4");
    ui::ScriptedPrompts prompts;
    NoteImporter importer(&root, {});
    std::vector<ImportError> shown;
    importer.SetErrorView([&](const std::vector<ImportError>& errors, std::size_t) { shown = errors; });
    importer.SetSeparator(';');
    importer.SetFirstLineNames(true);
    importer.SetFileName(dir.File("notes.txt"));
    importer.SetColumn(0, 0);
    EXPECT_EQ(importer.Run(true), kImportInvalid);
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].line, 2);
    EXPECT_EQ(shown[1].line, 4);
    EXPECT_EQ(shown[0].field, "Name");
    EXPECT_EQ(shown[0].message, Text(ids::IMPORT_VALUE_MISSING));
    EXPECT_EQ(importer.LastErrors().size(), 2u);
    EXPECT_EQ(importer.RecordCount(), 0u);
    EXPECT_EQ(importer.Lines().LineCount(), 0u);
    EXPECT_TRUE(importer.committed.empty());
    EXPECT_TRUE(prompts.asked().empty());
}

// Only the first errors by line are kept, whichever check found them; all are counted.
TEST(ImportErrorList, KeepsTheFirstByLineAndCountsAll) {
    struct Case {
        std::size_t keep;
        std::vector<int> lines;                        // as added; the message is the index
        std::vector<std::string> listed;               // "line/index"
    };
    // First case traced: the lowest lines are 0 (indexes 5 and 8) and then 1 (indexes 1, 3 and 7).
    // Only index 1 fits under keep 3, so errors on equal lines keep the order they were added.
    // Total still counts all nine, also after TakeListed.
    const Case cases[] = {
        {3, {5, 1, 4, 1, 3, 0, 2, 1, 0}, {"0/5", "0/8", "1/1"}},
        {3, {0, 0, 0, 0, 0, 0, 0, 0}, {"0/0", "0/1", "0/2"}},
        {4, {2, 1}, {"1/1", "2/0"}},
        {2, {}, {}},
    };
    for (const Case& c : cases) {
        ImportErrorList list(c.keep);
        for (std::size_t i = 0; i < c.lines.size(); ++i) list.Add({c.lines[i], "", "", std::to_string(i)});
        EXPECT_EQ(list.Total(), c.lines.size());
        std::vector<std::string> listed;
        for (const ImportError& error : list.TakeListed())
            listed.push_back(std::to_string(error.line) + "/" + error.message);
        EXPECT_EQ(listed, c.listed);
        EXPECT_EQ(list.Total(), c.lines.size());
    }
}

// A file with an error on every line: the list holds the first ones, by
// line, of the NUL check and the validation together, and knows the total.
TEST_F(ImporterTest, ErrorsBeyondTheListedAreOnlyCounted) {
    // 2.5 times the cap yields more errors than can be listed. Even lines are empty (a missing
    // name) and odd lines hold a NUL in the name, so each line has exactly one error. No separator
    // is set here.
    const std::size_t lines = kMaxImportListRows * 5 / 2;
    std::string text;
    for (std::size_t i = 0; i < lines; ++i) text += i % 2 == 0 ? std::string("\n") : std::string("B\0n\n", 4);
    dir.Write("notes.txt", text);
    ui::ScriptedPrompts prompts;
    NoteImporter importer(&root, {});
    std::size_t shownTotal = 0, shownRows = 0;
    importer.SetErrorView([&](const std::vector<ImportError>& errors, std::size_t total) {
        shownRows = errors.size();
        shownTotal = total;
    });
    importer.SetFileName(dir.File("notes.txt"));
    importer.SetColumn(0, 0);
    EXPECT_EQ(importer.Run(true), kImportInvalid);
    EXPECT_EQ(shownRows, kMaxImportListRows);
    // The total given to the view counts every line's error, not just the listed ones.
    EXPECT_EQ(shownTotal, lines);
    EXPECT_EQ(importer.LastErrorTotal(), lines);
    const std::vector<ImportError>& listed = importer.LastErrors();
    ASSERT_EQ(listed.size(), kMaxImportListRows);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        // Listed in line order from 0, interleaving errors from the NUL check and from
        // ValidateRows.
        ASSERT_EQ(listed[i].line, static_cast<int>(i));
        ASSERT_EQ(listed[i].message, Text(i % 2 == 0 ? ids::IMPORT_VALUE_MISSING : ids::IMPORT_NUL_IN_FIELD));
    }
}

// A line shorter than an assigned column leaves that field empty.
TEST_F(ImporterTest, ShortLinesLeaveFieldsEmpty) {
    dir.Write("notes.txt", "x\tAnn\tn\nx\n");
    NoteImporter importer(&root, {});
    importer.SetFileName(dir.File("notes.txt"));
    importer.SetColumn(0, 1);
    importer.SetColumn(1, 2);
    EXPECT_EQ(importer.Run(false), kImportInvalid);
    ASSERT_EQ(importer.LastErrors().size(), 1u);
    EXPECT_EQ(importer.LastErrors()[0].line, 1);
}

TEST_F(ImporterTest, NulByteInAnAssignedFieldIsAnError) {
    dir.Write("notes.txt", std::string("Ann\nB\0n\n", 8));
    NoteImporter importer(&root, {});
    importer.SetFileName(dir.File("notes.txt"));
    importer.SetColumn(0, 0);
    EXPECT_EQ(importer.Run(false), kImportInvalid);
    ASSERT_EQ(importer.LastErrors().size(), 1u);
    EXPECT_EQ(importer.LastErrors()[0].line, 1);
    EXPECT_EQ(importer.LastErrors()[0].message, Text(ids::IMPORT_NUL_IN_FIELD));
}

// A value beyond the fields of the file's first line has no column: the
// line is an error, listed before its other errors, and nothing is imported.
// Empty fields there are trailing separators, not values.
TEST_F(ImporterTest, ValueBeyondTheFirstLinesFieldsIsAnError) {
    struct Listed {
        int line;
        std::string field, value;
        unsigned message;
    };
    struct Case {
        const char* what;
        std::string file;
        bool names;
        std::vector<Listed> errors;   // none: imported
        std::vector<std::string> committed;
    };
    // "Ben;x" gives 2 fields and each of the 9998 further separators adds one, so "far" is field
    // 10,000.
    const std::string wide = "Ben;x" + std::string(9998, ';') + "far";   // 10,000 fields
    // The reported value is the first non-empty field past the first line's count: z rather than
    // the empty field before it. A line's extra-fields error comes before its NUL and validation
    // errors. When the wide line is the first line, its 10,000 fields become the count, so nothing
    // is flagged.
    const Case cases[] = {
        {"beyond the names line", "Name;Note\nAnn;x\nBen;y;z\n", true,
         {{2, "", "z", ids::IMPORT_MORE_FIELDS}}, {}},
        {"the names line counts though it is skipped", "Name\nAnn;x\n", true,
         {{1, "", "x", ids::IMPORT_MORE_FIELDS}}, {}},
        {"beyond the first data line", "Ann;x\nBen;y;z\nCid\n", false,
         {{1, "", "z", ids::IMPORT_MORE_FIELDS}}, {}},
        {"the first data line is never flagged", "Ann;x;y\nBen;y\n", false, {}, {"Ann", "Ben"}},
        {"trailing separators", "Name;Note\nAnn;x;;;\nBen;;\n", true, {}, {"Ann", "Ben"}},
        {"the first value beyond", "Ann;x\nBen;y;;z;w\n", false, {{1, "", "z", ids::IMPORT_MORE_FIELDS}}, {}},
        {"listed first, the other checks still run", "Name;Note\n;x;y\n" + std::string("B\0n", 3) + ";x;y\n", true,
         {{1, "", "y", ids::IMPORT_MORE_FIELDS},
          {1, "Name", "", ids::IMPORT_VALUE_MISSING},
          {2, "", "y", ids::IMPORT_MORE_FIELDS},
          {2, "Name", std::string("B\0n", 3), ids::IMPORT_NUL_IN_FIELD}},
         {}},
        {"ten thousand fields", "Ann;x\n" + wide + "\n", false, {{1, "", "far", ids::IMPORT_MORE_FIELDS}}, {}},
        {"ten thousand fields on every line", wide + "\n" + wide + "\n", false, {}, {"Ben", "Ben"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dir.Write("notes.txt", c.file);
        NoteImporter importer(&root, {});
        importer.SetSeparator(';');
        importer.SetFirstLineNames(c.names);
        importer.SetFileName(dir.File("notes.txt"));
        importer.SetColumn(0, 0);
        importer.SetColumn(1, 1);
        // Every invalid case also expects nothing committed, so one bad line keeps all lines out.
        EXPECT_EQ(importer.Run(false), c.errors.empty() ? kImportDone : kImportInvalid);
        EXPECT_EQ(importer.committed, c.committed);
        EXPECT_EQ(importer.LastErrorTotal(), c.errors.size());
        ASSERT_EQ(importer.LastErrors().size(), c.errors.size());
        for (std::size_t i = 0; i < c.errors.size(); ++i) {
            const ImportError& error = importer.LastErrors()[i];
            EXPECT_EQ(error.line, c.errors[i].line) << i;
            EXPECT_EQ(error.field, c.errors[i].field) << i;
            EXPECT_EQ(error.value, c.errors[i].value) << i;
            EXPECT_EQ(error.message, Text(c.errors[i].message)) << i;
        }
    }
}

// The first block refuses every field, which Run reports with exactly one prompt. The second has
// no document and fails outright.
TEST_F(ImporterTest, RefusedFieldOrNoDocument) {
    dir.Write("notes.txt", "Ann\n");
    {
        ui::ScriptedPrompts prompts;
        NoteImporter importer(&root, {});
        importer.refuseFields = true;
        importer.SetFileName(dir.File("notes.txt"));
        importer.SetColumn(0, 0);
        EXPECT_EQ(importer.Run(true), kImportInvalid);
        ASSERT_EQ(prompts.asked().size(), 1u);
        EXPECT_EQ(prompts.asked()[0].text, Text(ids::IMPORT_BUILD_FAILED));
    }
    NoteImporter importer(nullptr, {});
    importer.SetFileName(dir.File("notes.txt"));
    importer.SetColumn(0, 0);
    EXPECT_EQ(importer.Run(false), kImportFailed);
}

}  // namespace
