/*
 * Checks the text layer of the import: splitting one line into fields at a separator with no
 * quoting, building a table of lines from a whole text, turning file bytes into UTF-8, and reading
 * just the first line of a file. Each test walks a table of cases and attaches the input to any
 * failure. The helper Rows copies an ImportTable into owned strings so that whole tables can be
 * compared with EXPECT_EQ.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "import/import_table.h"
#include "testing/temp_directory.h"
#include "utf16_file.h"

namespace {

using importtest::Utf16File;

using Fields = std::vector<std::string>;

// Reads every line through GetLine and copies its views into strings, so the result can be
// compared and printed without depending on the table's storage.
std::vector<Fields> Rows(const ImportTable& table) {
    std::vector<Fields> rows;
    std::vector<std::string_view> line;
    for (std::size_t i = 0; i < table.LineCount(); ++i) {
        table.GetLine(i, line);
        rows.emplace_back(line.begin(), line.end());
    }
    return rows;
}

TEST(SplitImportLine, SeparatorTable) {
    struct Case {
        std::string line;
        Fields expected;
    };
    // Only a final empty field after a separator is dropped: "a;b;;" keeps one empty field and
    // ";;" yields two. An empty line and a lone ";" both still yield one empty field. Quotes, CR
    // and NUL bytes are ordinary data.
    const Case cases[] = {
        {"a;;b", {"a", "", "b"}},
        {"a;", {"a"}},
        {";a", {"", "a"}},
        {"", {""}},
        {";", {""}},
        {";;", {"", ""}},
        {"a;b;", {"a", "b"}},
        {"a;b;;", {"a", "b", ""}},
        {"\"a;b\"", {"\"a", "b\""}},   // no quoting
        {"a\rb;c\r", {"a\rb", "c\r"}},
        {std::string("a\0b;c", 5), {std::string("a\0b", 3), "c"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string_view> fields;
        SplitImportLine(c.line, ";\n", fields);
        EXPECT_EQ(Fields(fields.begin(), fields.end()), c.expected) << c.line;
    }
}

// Line ends: LF, or CR LF (the CR belongs to the line end); a CR anywhere
// else is data. A final line end adds no line; an empty line is a line.
// The first line's fields are counted, a skipped names line too.
TEST(ImportTable, LinesAndLineEnds) {
    struct Case {
        std::string text;
        bool skipFirst;
        std::vector<Fields> expected;
        std::size_t firstFields;
    };
    // The first-line count follows the same trailing-separator rule: "names;x;y;" counts 3. A CR
    // that is not directly before LF is data, so "a;b\rc;d" is one line of 3 fields. In
    // "a;b\r\r\n" the first CR stays in the field.
    const Case cases[] = {
        {"", false, {}, 0},
        {"a;b\nc;d\n", false, {{"a", "b"}, {"c", "d"}}, 2},
        {"a;b\r\nc;d\r\n", false, {{"a", "b"}, {"c", "d"}}, 2},
        {"a;b\r\nc;d\ne;f", false, {{"a", "b"}, {"c", "d"}, {"e", "f"}}, 2},
        {"a;b\rc;d\n", false, {{"a", "b\rc", "d"}}, 3},
        {"a;b\r\r\n", false, {{"a", "b\r"}}, 2},
        {"a\n\nb\n", false, {{"a"}, {""}, {"b"}}, 1},
        {"names;x\n", true, {}, 2},
        {"names;x\r\na;b", true, {{"a", "b"}}, 2},
        {"names;x;y;\r\na;b", true, {{"a", "b"}}, 3},
        {"\na;b", false, {{""}, {"a", "b"}}, 1},
        {"a\r", false, {{"a\r"}}, 1},
    };
    for (const Case& c : cases) {
        ImportTable table;
        table.Assign(c.text, ';', c.skipFirst);
        EXPECT_EQ(Rows(table), c.expected) << c.text;
        EXPECT_EQ(table.FirstLineFieldCount(), c.firstFields) << c.text;
    }
}

TEST(DecodeImportText, ByteOrderMarksUtf8AndWindows1252) {
    struct Case {
        std::string bytes, text;
    };
    // A leading byte order mark selects UTF-8 or UTF-16 in either byte order and is not part of
    // the text. Without a mark, text that is not valid UTF-8 is read as Windows-1252 and
    // converted, so even a single stray byte at the end changes.
    const Case cases[] = {
        {"plain", "plain"},
        {"\xEF\xBB\xBFM\xC3\xBCller", "M\xC3\xBCller"},
        {"M\xFCller \x80", "M\xC3\xBCller \xE2\x82\xAC"},
        {"abc\xC3", "abc\xC3\x83"},
        {std::string("\xFF\xFEM\0\xFC\0\x3D\xD8\x00\xDE", 10), "M\xC3\xBC\xF0\x9F\x98\x80"},
        {std::string("\xFE\xFF\0M\0\xFC", 6), "M\xC3\xBC"},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeImportText(c.bytes), c.text) << c.bytes;
}

// The first line is cut after decoding: in UTF-16 a line feed is two bytes,
// and a byte 0x0A can be half of another character.
TEST(ReadImportFirstLine, DecodedBeforeItIsCut) {
    struct Case {
        const char* what;
        std::string bytes, line;
    };
    const std::string names = "Resource;Task";
    // Utf16File builds a file from UTF-8 text, and its bool picks big-endian, as the case names
    // show. The two hand-built cases each hold a character with a 0x0A byte inside its code unit.
    const Case cases[] = {
        {"UTF-16 LE, LF", Utf16File(names + "\nAnna;Build\n", false), names},
        {"UTF-16 LE, CR LF", Utf16File(names + "\r\nAnna;Build\r\n", false), names},
        {"UTF-16 BE, LF", Utf16File(names + "\nAnna;Build\n", true), names},
        {"UTF-16 BE, CR LF", Utf16File(names + "\r\nAnna;Build\r\n", true), names},
        {"UTF-16 LE, U+010A", std::string("\xFF\xFE" "A\0\x0A\x01;\0B\0\n\0", 12), "A\xC4\x8A;B"},
        {"UTF-16 BE, U+0A0D", std::string("\xFE\xFF" "\x0A\x0D\0;\0\n\0x", 10), "\xE0\xA8\x8D;"},
        {"UTF-8 with mark, CR LF", "\xEF\xBB\xBFM\xC3\xBCller;x\r\ny", "M\xC3\xBCller;x"},
        {"Windows-1252", "M\xFCller;x\nM\xFCller", "M\xC3\xBCller;x"},
        {"one line, no line end", "a;b", "a;b"},
        {"empty file", "", ""},
    };
    testing::TempDirectory dir;
    for (const Case& c : cases) {
        // Starting from "stale" shows that the call overwrites the output, including with an empty
        // string for an empty file.
        std::string line = "stale";
        ASSERT_TRUE(ReadImportFirstLine(dir.Write("first.txt", c.bytes), line)) << c.what;
        EXPECT_EQ(line, c.line) << c.what;
    }
    std::string line;
    // A missing file is the only case that returns false, and the output is not checked then.
    EXPECT_FALSE(ReadImportFirstLine(dir.File("missing.txt"), line));
}

}  // namespace
