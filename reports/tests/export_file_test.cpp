// The delimited file itself: how fields are encoded, how lines end, which
// settings it reads, and what a failed write leaves behind.

#include <gtest/gtest.h>

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <optional>

#include "export_support.h"
#include "plat/files.h"
#include "report_test_support.h"
#include "reports/delimited_export.h"
#include "testing/fake_locales.h"
#include "testing/temp_directory.h"
#include "ui/scripted_prompts.h"

namespace {

using testing::ReadFile;
using testing::TempDirectory;

class ExportFileTest : public ::testing::Test {
protected:
    reports_test::ReportEnvironment environment;
    ::testing::ScopedLocale locale{::testing::GermanGermany()};
    reports_test::Settings settings;
};

TEST_F(ExportFileTest, FieldsAreEncodedAsTheSettingsSay) {
    struct Case {
        const char* name;
        reports_test::Settings settings;
        std::string text;
        std::string encoded;
    };
    const Case cases[] = {
        {"defaults: line feed and tab become blanks", {}, "one\ntwo\tthree", "one two three"},
        {"carriage returns are line ends too", {}, "a\r\nb\rc\n\nd", "a b c  d"},
        {"own replacements", {{"ReportsExportNewlineReplacement", " / "}, {"ReportsExportTabReplacement", "->"}},
         "a\nb\tc", "a / b->c"},
        {"empty settings keep the defaults",
         {{"ReportsExportSeparator", ""}, {"ReportsExportNewlineReplacement", ""}, {"ReportsExportTabReplacement", ""}},
         "a\nb\tc", "a b c"},
        {"a separator in the text would shift the columns", {{"ReportsExportSeparator", ";"}}, "a;b", "a b"},
        {"a quote as delimiter encloses the text", {{"ReportsExportDelimiter", "\""}}, "Crane 5", "\"Crane 5\""},
        {"a quote inside is doubled", {{"ReportsExportDelimiter", "\""}}, "the \"big\" one",
         "\"the \"\"big\"\" one\""},
        {"inside quotes the separator stays", {{"ReportsExportDelimiter", "\""}, {"ReportsExportSeparator", ";"}},
         "a;b\nc", "\"a;b c\""},
        {"an empty text with a delimiter", {{"ReportsExportDelimiter", "'"}}, "", "''"},
        {"non-ASCII text is kept", {}, "K\xC3\xB6ln \xE2\x82\xAC", "K\xC3\xB6ln \xE2\x82\xAC"},
    };
    for (const Case& c : cases) {
        CExportFile file(c.settings.Getter());
        EXPECT_EQ(file.EncodeField(c.text), c.encoded) << c.name;
        file.AddField(c.text);
        EXPECT_EQ(file.Text(), c.encoded) << c.name;
    }
}

// The title line always ends in CR LF; rows are separated by CR LF and the
// last one has no line end.
TEST_F(ExportFileTest, LinesEndBetweenRowsButNotAfterTheLast) {
    struct Case {
        const char* name;
        std::vector<std::string> titles;
        std::vector<std::vector<std::string>> rows;
        std::string text;
    };
    const Case cases[] = {
        {"title and two rows", {"A", "B"}, {{"1", "2"}, {"3", "4"}}, "A\tB\r\n1\t2\r\n3\t4"},
        {"title only", {"A", "B"}, {}, "A\tB\r\n"},
        {"no title", {}, {{"1"}, {"2"}}, "1\r\n2"},
        {"titles are not encoded", {"A\tB"}, {{"x"}}, "A\tB\r\nx"},
        {"an empty row", {"A"}, {{}, {"x"}}, "A\r\n\r\nx"},
        {"nothing", {}, {}, ""},
    };
    for (const Case& c : cases) {
        CExportFile file(settings.Getter());
        for (const std::string& title : c.titles) file.AddTitle(title);
        for (const auto& row : c.rows) {
            file.NewRow();
            for (const std::string& field : row) file.AddField(field);
        }
        EXPECT_EQ(file.Text(), c.text) << c.name;
    }
}

TEST_F(ExportFileTest, NumbersDatesAndTimes) {
    const CDate day(6, 1, 2025);
    struct Case {
        const char* name;
        const char* localized;
        std::string text;
    };
    const Case cases[] = {
        {"the locale's short date", "", "06.01.2025\t9\t14:05\t-3\t00:00"},
        {"dates as yyyyMMdd, times still the locale's", "0", "20250106\t9\t14:05\t-3\t00:00"},
    };
    for (const Case& c : cases) {
        CExportFile file(reports_test::Settings{{"ReportsExportUseLocalizedDate", c.localized}}.Getter());
        file.AddDate(day);
        file.AddNumber(9);
        file.AddTime(CTimeOfDay(14, 5));
        file.AddNumber(-3);
        file.AddTime(CTimeOfDay(0));
        EXPECT_EQ(file.Text(), c.text) << c.name;
    }
}

// What python's csv module reads is what was added, separators and quotes
// inside fields included when a quote encloses them.
TEST_F(ExportFileTest, PythonReadsTheFieldsBack) {
    const std::vector<std::vector<std::string>> rows = {
        {"Kran \xC3\x9C", "Gruppe \"A\"", "a;b"},
        {"", "\xE6\x97\xA5\xE6\x9C\xAC", "x"},
    };
    TempDirectory dir;
    for (const char* delimiter : {"\"", ""}) {
        CExportFile file(reports_test::Settings{{"ReportsExportSeparator", ";"}, {"ReportsExportDelimiter", delimiter}}
                             .Getter());
        file.AddTitle("One");
        file.AddTitle("Two");
        file.AddTitle("Three");
        const std::string path = dir.File("fields.csv");
        ASSERT_EQ(file.WriteFile(path,
                                 [&] {
                                     for (const auto& row : rows) {
                                         file.NewRow();
                                         for (const std::string& field : row) file.AddField(field);
                                     }
                                 }),
                  CExportFile::kWritten);
        export_test::Records expected = {{"One", "Two", "Three"}};
        expected.insert(expected.end(), rows.begin(), rows.end());
        if (*delimiter == '\0') {
            // Without quoting the separator inside a field is replaced, the quotes stay.
            expected[1][2] = "a b";
            expected[2][0] = "";
        }
        EXPECT_EQ(export_test::ReadByPython(path, ";", delimiter), expected) << delimiter;
    }
}

TEST_F(ExportFileTest, AnEmptyPathWritesNothing) {
    ui::ScriptedPrompts prompts;
    CExportFile file(settings.Getter());
    bool made = false;
    EXPECT_EQ(file.WriteFile("", [&] { made = true; }), CExportFile::kNotWritten);
    EXPECT_FALSE(made);
    EXPECT_TRUE(prompts.asked().empty());
}

// The rows that fill the buffer many times over: what goes to the file as
// it is made.
void AddRows(CExportFile& file, int rows) {
    for (int i = 0; i < rows; ++i) {
        file.NewRow();
        file.AddField("row " + std::to_string(i));
        file.AddField(std::string(40, 'x'));
    }
}

// Unwritable places, an overlong name and a full disk, at once or after
// the buffer went to the file a few times: a clear message, and nothing
// under the final name (an older file stays whole) or beside it.
TEST_F(ExportFileTest, FailedWritesLeaveNothingBehind) {
    TempDirectory dir;
    dir.Write("plain-file", "x");
    const std::string older = dir.Write("older.csv", "older export");
    struct Case {
        const char* name;
        std::string path;
        std::int64_t failAfter;
        rlim_t sizeLimit;
        const char* reason;
    };
    const Case cases[] = {
        {"missing folder", dir.File("missing/export.csv"), -1, 0, "No such file or directory"},
        {"folder is a file", dir.File("plain-file/export.csv"), -1, 0, "Not a directory"},
        {"name of 300 characters", dir.File(std::string(296, 'n') + ".csv"), -1, 0, "File name too long"},
        {"path is a folder", dir.path(), -1, 0, "Is a directory"},
        {"full disk at once", older, 3, 0, "cannot write"},
        {"full disk after some rows", older, 20000, 0, "cannot write"},
        {"file size limit", older, -1, 30000, "File too large"},
    };
    for (const Case& c : cases) {
        ui::ScriptedPrompts prompts;
        CExportFile file(settings.Getter());
        file.bufferBytes = 4096;
        file.AddTitle("Title");
        plat::SetWriteFailureForTesting(c.failAfter);
        int result = 0;
        {
            std::optional<export_test::FileSizeLimit> limit;
            if (c.sizeLimit > 0) limit.emplace(c.sizeLimit);
            result = file.WriteFile(c.path, [&] { AddRows(file, 2000); });
        }
        plat::SetWriteFailureForTesting(-1);
        EXPECT_EQ(result, CExportFile::kNotWritten) << c.name;
        EXPECT_NE(file.LastError().find(c.reason), std::string::npos) << c.name << ": " << file.LastError();
        ASSERT_EQ(prompts.asked().size(), 1u) << c.name;
        EXPECT_NE(prompts.asked()[0].text.find("could not be written"), std::string::npos) << c.name;
        EXPECT_NE(prompts.asked()[0].text.find(c.reason), std::string::npos) << c.name;
        EXPECT_EQ(prompts.asked()[0].type, ui::MB_OK | ui::MB_ICONSTOP) << c.name;
        EXPECT_EQ(plat::ReadDirectory(dir.path()).size(), 2u) << c.name;
    }
    EXPECT_EQ(ReadFile(older), "older export");

    // The message can be switched off; the result still says it failed.
    ui::ScriptedPrompts prompts;
    CExportFile quiet(reports_test::Settings{{"ReportsErrorMessage", "0"}}.Getter());
    EXPECT_EQ(quiet.WriteFile(cases[0].path, [] {}), CExportFile::kNotWritten);
    EXPECT_TRUE(prompts.asked().empty());
}

// A file of many buffers replaces the older one whole, with the bytes the
// same export makes in memory.
TEST_F(ExportFileTest, AWrittenFileReplacesTheOlderOneWhole) {
    TempDirectory dir;
    const std::string path = dir.Write("export.csv", std::string(10000, 'o'));
    CExportFile inMemory(settings.Getter());
    inMemory.AddTitle("A");
    AddRows(inMemory, 3000);
    CExportFile file(settings.Getter());
    file.bufferBytes = 1000;
    file.AddTitle("A");
    ASSERT_EQ(file.WriteFile(path, [&] { AddRows(file, 3000); }), CExportFile::kWritten);
    EXPECT_EQ(ReadFile(path), inMemory.Text());
    EXPECT_EQ(plat::ReadDirectory(dir.path()).size(), 1u);
}

// The prompts of a test that also note whether the wait cursor showed.
class CursorNotingPrompts : public ui::ScriptedPrompts {
public:
    int MessageBox(QWidget* parent, const std::string& text, const std::string& caption, unsigned type) override {
        waitCursorAtMessage = QGuiApplication::overrideCursor() != nullptr;
        return ScriptedPrompts::MessageBox(parent, text, caption, type);
    }
    bool waitCursorAtMessage = false;
};

// Counts the paint events of a window.
class PaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* event) override {
        paints += event->type() == QEvent::Paint;
        return false;
    }
    int paints = 0;
};

// Before the rows are made, a window waiting to be painted is painted (a
// dialog closed just before would otherwise stay drawn over it); then the
// wait cursor shows while the rows are made and written, and is gone again
// before a failure is told.
TEST_F(ExportFileTest, TheWindowIsPaintedAndTheWaitCursorShowsWhileTheExportRuns) {
    TempDirectory dir;
    QWidget window;
    window.resize(60, 40);
    window.show();
    QCoreApplication::processEvents();
    PaintCounter counter;
    window.installEventFilter(&counter);
    for (const bool fails : {false, true}) {
        CursorNotingPrompts prompts;
        CExportFile file(settings.Getter());
        Qt::CursorShape during = Qt::ArrowCursor;
        int paintsBeforeRows = 0;
        window.update();
        counter.paints = 0;
        plat::SetWriteFailureForTesting(fails ? 0 : -1);
        file.WriteFile(dir.File("export.csv"), [&] {
            paintsBeforeRows = counter.paints;
            if (const QCursor* cursor = QGuiApplication::overrideCursor()) during = cursor->shape();
            AddRows(file, 10);
        });
        plat::SetWriteFailureForTesting(-1);
        EXPECT_EQ(paintsBeforeRows, 1) << fails;
        EXPECT_EQ(during, Qt::WaitCursor) << fails;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr) << fails;
        EXPECT_EQ(prompts.asked().size(), fails ? 1u : 0u);
        EXPECT_FALSE(prompts.waitCursorAtMessage) << fails;
    }
}

}  // namespace
