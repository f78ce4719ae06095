/*
 * Tests table layout both through the document's calls and directly on Table models. The first
 * kind of test opens a table with AddTable, adds header, group and data rows, ends it with
 * EndTable, and then reads back the strings, texts or lines drawn on each page. Those tests cover
 * page breaks, repeated headers and continuation titles, group titles kept with the next row, rows
 * cut at the limit, refused calls and extreme values. The last test lays random tables out with
 * LayOutTable and with LayOutTableMeasuredFirst, and requires the same pages, op for op.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <random>
#include <sstream>

#include "fixed_backend.h"
#include "table_layout.h"

namespace doc {
namespace {

using testing::MakeDocument;
using testing::OpsOn;
using testing::StringsOn;
using testing::TextsOn;

// Font size 100 throughout: lines are 42 high, characters 18 wide.
constexpr int kLine = 42;
// Every TableTest document is made from this paper in SetUp, so each test starts from one empty
// page.
const Paper kShortPage{1000, 1000, {}};

class TableTest : public ::testing::Test {
protected:
    void SetUp() override { document_ = MakeDocument(kShortPage); }

    // Returns the id that SetColumnWidths gives the new row: 0 when the call is refused, as
    // RowIdsAndRefusedCalls checks. Header rows are numbered on their own, while group and data
    // rows share one numbering.
    int Row(int kind, std::initializer_list<int> widths) {
        const std::vector<int> w(widths);
        return document_->SetColumnWidths(kind, static_cast<int>(w.size()), w.data());
    }
    // A row with one 1000-wide column holding the text. At a table width of 1000 this spans the
    // table; narrower tables clip it at their right edge.
    int TextRow(int kind, const std::string& text, int column = 0) {
        const int id = Row(kind, {1000});
        document_->SetCellText(kind, id, column, text.c_str());
        return id;
    }

    std::unique_ptr<ReportDocument> document_;
};

// A booking-list table: two header rows, a group title, 50 bookings and the
// group's continuation title, from y 100 to 900 on every page.
TEST_F(TableTest, LongGroupRepeatsHeaderAndContinuationTitleOnEveryPage) {
    // The table runs from x 0, 1000 wide, from y 100 down to a bottom limit of 900, and later
    // pages start at y 100.
    ASSERT_EQ(document_->AddTable(0, 100, 1000, 900, 100), 0);
    TextRow(kReportRowHeader, "Resources");
    const int titles = Row(kReportRowHeader, {100, 450, 450});
    document_->SetCellText(kReportRowHeader, titles, 1, "Task");
    document_->SetCellText(kReportRowHeader, titles, 2, "Start");
    // The group title spans all three columns, and its space before (25) and after (5) add to its
    // 42 of text, giving a height of 72.
    const int title = Row(kReportRowGroup, {100, 450, 450});
    document_->SpanCells(kReportRowGroup, title, 0, 3);
    document_->SetCellText(kReportRowGroup, title, 0, "Alice");
    document_->MarkGroupRow(kReportRowGroup, title, 0);
    document_->SetRowSpaceBefore(kReportRowGroup, title, 25);
    document_->SetRowSpaceAfter(kReportRowGroup, title, 5);
    int last = 0;
    for (int i = 1; i <= 50; ++i) {
        last = Row(kReportRowData, {100, 450, 450});
        document_->SetCellText(kReportRowData, last, 1, ("Booking " + std::to_string(i)).c_str());
    }
    // The continuation title is the data row right after the last booking. GroupRows from the
    // title to `last` is what lets it be shown at the top of each later page.
    TextRow(kReportRowData, "Alice (continued)");
    ASSERT_EQ(document_->GroupRows(0, title, last), 0);
    // Vertical padding is 0 and horizontal padding is 10, so every row here is exactly 42 high
    // except the group title.
    document_->SetHeaderGridIndent(0, 10);
    document_->SetTableModeFirst(1);
    document_->SetTableModeSecond(0);
    ASSERT_EQ(document_->EndTable(), 0);

    // Page 1: headers to 184, the title to 256, 15 bookings; later pages:
    // headers and continuation title to 226, then 16 bookings each.
    ASSERT_EQ(document_->GetPageCount(), 4);
    // The document's current page is left on the page the table ends on.
    EXPECT_EQ(document_->currentPage, 4);
    std::vector<std::string> bookings;
    for (int page = 1; page <= 4; ++page) {
        const std::vector<std::string> strings = StringsOn(*document_, page);
        ASSERT_GE(strings.size(), 4u);
        // The first four strings of each page are the two header rows and then the group title
        // (page 1) or the continuation title (later pages).
        EXPECT_EQ(std::vector<std::string>(strings.begin(), strings.begin() + 4),
                  (std::vector<std::string>{"Resources", "Task", "Start",
                                            page == 1 ? "Alice" : "Alice (continued)"}))
            << "page " << page;
        for (std::size_t i = 4; i < strings.size(); ++i) bookings.push_back(strings[i]);
        // No text may reach past the bottom limit of 900.
        for (const auto& text : TextsOn(*document_, page)) EXPECT_LE(text.y + kLine, 900) << text.text;
    }
    ASSERT_EQ(bookings.size(), 50u);
    for (int i = 1; i <= 50; ++i) EXPECT_EQ(bookings[i - 1], "Booking " + std::to_string(i));
    // The page counts trace as follows. Page 1 has bookings from 256, and (900 - 256) / 42 rounds
    // down to 15. Pages 2 and 3 have bookings from 226, and (900 - 226) / 42 rounds down to 16
    // each. That leaves 50 - 15 - 16 - 16 = 3 bookings on page 4.
    EXPECT_EQ(StringsOn(*document_, 4).size(), 4u + 3u);
}

TEST_F(TableTest, HeaderRowsOnlyOnTheFirstPageWhenNotRepeated) {
    // The limit of 420 holds ten 42-high rows. Page 1 takes the header and 9 rows, and page 2
    // takes the other 3 with no header.
    ASSERT_EQ(document_->AddTable(0, 0, 1000, 420, 0), 0);
    TextRow(kReportRowHeader, "Header");
    for (int i = 0; i < 12; ++i) TextRow(kReportRowData, "row");
    document_->SetTableModeFirst(0);
    ASSERT_EQ(document_->EndTable(), 0);
    ASSERT_EQ(document_->GetPageCount(), 2);
    EXPECT_EQ(StringsOn(*document_, 1).front(), "Header");
    EXPECT_EQ(StringsOn(*document_, 2), std::vector<std::string>(3, "row"));
}

// 14 rows fill all but the last line of the page; a group title follows.
class GroupTitleTest : public TableTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

// With a limit of 630, the 14 rows end at 588, so the title alone fits exactly. Kept with the next
// row it needs 84, which reaches 672, so the title moves to page 2.
TEST_P(GroupTitleTest, TitleStaysWithTheRowAfterIt) {
    const auto [modeSecond, titlePage] = GetParam();
    ASSERT_EQ(document_->AddTable(0, 0, 1000, 15 * kLine, 0), 0);
    for (int i = 0; i < 14; ++i) TextRow(kReportRowData, "row");
    const int title = TextRow(kReportRowGroup, "Title");
    document_->MarkGroupRow(kReportRowGroup, title, 0);
    TextRow(kReportRowData, "first of group");
    document_->SetTableModeSecond(modeSecond);
    ASSERT_EQ(document_->EndTable(), 0);
    ASSERT_EQ(document_->GetPageCount(), 2);
    const auto strings = StringsOn(*document_, titlePage);
    EXPECT_NE(std::find(strings.begin(), strings.end(), "Title"), strings.end());
    // Either way, the row after the title ends up on page 2.
    EXPECT_EQ(StringsOn(*document_, 2).back(), "first of group");
}

// Each case pairs a value for SetTableModeSecond with the page that should hold the title.
INSTANTIATE_TEST_SUITE_P(Modes, GroupTitleTest,
                         ::testing::Values(std::pair{0, 2},   // kept with the next row
                                           std::pair{1, 1}),  // may end a page
                         [](const auto& info) { return "ModeSecond" + std::to_string(info.param.first); });

TEST_F(TableTest, RowTallerThanAPageIsCutAndTheTableEnds) {
    // The limit is 420. The tall row has 31 lines, 1302 high, which fits no page.
    ASSERT_EQ(document_->AddTable(0, 0, 1000, 10 * kLine, 0), 0);
    TextRow(kReportRowData, "short 1");
    std::string tall = "tall";
    for (int i = 0; i < 30; ++i) tall += "\nline";
    TextRow(kReportRowData, tall);
    TextRow(kReportRowData, "short 2");
    ASSERT_EQ(document_->EndTable(), 0);

    // The tall row does not fit after "short 1" and moves to page 2. There it is the page's first
    // row, so it is taken and cut at 420. "short 2" then starts below the limit and goes to page
    // 3.
    ASSERT_EQ(document_->GetPageCount(), 3);
    EXPECT_EQ(StringsOn(*document_, 1), std::vector<std::string>{"short 1"});
    const auto cut = OpsOn<TextOp>(*document_, 2);
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_TRUE(cut[0].clipped);
    // The clip ends at the bottom limit, not at the bottom of the row.
    EXPECT_EQ(cut[0].clip.Bottom(), 10 * kLine);
    EXPECT_EQ(StringsOn(*document_, 3), std::vector<std::string>{"short 2"});
}

// In each case the layout must fail with status 2 and leave the single page without ops.
TEST_F(TableTest, TableThatCannotBePlacedDrawsNothing) {
    struct Case {
        const char* name;
        TableFrame frame;
        int headerLines;
    };
    // Each case fails in its own way. NoWidth has width 0, which is refused at once. In
    // LaterPages, later pages have 420 - 420 = 0 room, so the first break fails. In HeaderTaller,
    // 11 header rows (462) leave the first page no room, and the next page has none either.
    for (const Case& c : {Case{"NoWidth", {0, 0, 0, 420, 0}, 0},
                          Case{"LaterPagesStartBelowTheLimit", {0, 0, 1000, 420, 420}, 0},
                          Case{"HeaderTallerThanAPage", {0, 0, 1000, 420, 0}, 11}}) {
        // Printing is begun again for each case before the asserts read page 1.
        document_->BeginPrinting(nullptr, nullptr);
        const TableFrame& f = c.frame;
        ASSERT_EQ(document_->AddTable(f.x, f.top, f.width, f.bottomLimit, f.topLater), 0);
        for (int i = 0; i < c.headerLines; ++i) TextRow(kReportRowHeader, "header");
        for (int i = 0; i < 20; ++i) TextRow(kReportRowData, "row");
        EXPECT_EQ(document_->EndTable(), 2) << c.name;
        EXPECT_EQ(document_->GetPageCount(), 1) << c.name;
        EXPECT_TRUE(document_->Pages().At(1)->ops.empty()) << c.name;
    }
}

TEST_F(TableTest, TableWithoutRoomForItsFirstRowStartsOnTheNextPage) {
    document_->DrawText("above", 0, 0, 1000, 100, 0, 0, 0, 0);
    // The header ends at 392 and the first row would end at 434, past the limit of 420. Because
    // the 28 left are less than a later page's 420, the table moves to page 2 with its header.
    ASSERT_EQ(document_->AddTable(0, 350, 1000, 420, 0), 0);
    TextRow(kReportRowHeader, "Header");
    for (int i = 0; i < 3; ++i) TextRow(kReportRowData, "row");
    document_->SetTableModeFirst(0);  // the header still opens the table
    ASSERT_EQ(document_->EndTable(), 0);
    ASSERT_EQ(document_->GetPageCount(), 2);
    EXPECT_EQ(StringsOn(*document_, 1), std::vector<std::string>{"above"});
    EXPECT_EQ(StringsOn(*document_, 2), (std::vector<std::string>{"Header", "row", "row", "row"}));
}

TEST_F(TableTest, TableFlowsOntoTheNextExistingPage) {
    // Pages 2 and 3 already exist, and the table starts back on page 1.
    document_->NewPage();
    document_->NewPage();
    document_->currentPage = 1;
    ASSERT_EQ(document_->AddTable(0, 0, 1000, 10 * kLine, 0), 0);
    for (int i = 0; i < 15; ++i) TextRow(kReportRowData, "row");
    // At ten rows a page, 15 rows use pages 1 and 2. No page is added, and page 3 stays empty.
    ASSERT_EQ(document_->EndTable(), 0);
    EXPECT_EQ(document_->GetPageCount(), 3);
    EXPECT_EQ(document_->currentPage, 2);
    EXPECT_EQ(StringsOn(*document_, 2).size(), 5u);
    EXPECT_TRUE(StringsOn(*document_, 3).empty());
}

// Covers spans, right alignment, wrapping, cell and row lines, space before, and a row font, all
// in one row followed by a second row.
TEST_F(TableTest, CellsOfARow) {
    ASSERT_EQ(document_->AddTable(0, 0, 600, 1000, 0), 0);
    const int row = Row(kReportRowData, {100, 200, 300});
    // The expectations below read this as vertical padding 5 and horizontal padding 10.
    document_->SetHeaderGridIndent(5, 10);
    ASSERT_EQ(document_->SpanCells(kReportRowData, row, 0, 2), 0);
    document_->SetCellText(kReportRowData, row, 0, "abcd");
    document_->SetCellAlignment(kReportRowData, row, 0, kReportAlignRight);
    document_->SetCellText(kReportRowData, row, 1, "covered");
    // The wrap width is 300 - 2 * 10 = 280. "aaaa bbbb cccc" is 14 * 18 = 252 wide, while adding "
    // dddd" makes 342, so the text breaks into two lines.
    document_->SetCellText(kReportRowData, row, 2, "aaaa bbbb cccc dddd");  // 280 wide: two lines
    document_->SetPen(5, 0x112233);
    document_->SetRowLines(kReportRowData, row, kReportLineTop | kReportLineBottom);
    document_->SetPen(2, 0);
    document_->SetCellLines(kReportRowData, row, 2, kReportLineLeft);
    document_->SetRowSpaceBefore(kReportRowData, row, 20);
    const int next = TextRow(kReportRowData, "next");
    document_->SetFont(200, 1, 0, 0, 0, 0);
    document_->textColor = 0xFF;
    document_->SetRowFont(kReportRowData, next);
    document_->SetCellOption(kReportRowData, row, 2, kReportCellWrap, 1);
    ASSERT_EQ(document_->EndTable(), 0);

    // The row's box starts at 20; text at 25; two lines end at 109, the box at 114.
    const auto texts = TextsOn(*document_, 1);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[0].text, "abcd");
    // The span gives column 0 a width of 300. Right-aligned "abcd" (4 * 18 = 72) inside padding 10
    // starts at 218.
    EXPECT_EQ(texts[0].x, 300 - 10 - 72);
    EXPECT_EQ(texts[0].y, 25);
    EXPECT_EQ(texts[1].text, "aaaa bbbb cccc");
    // Column 2 starts at 300, and its text starts after the horizontal padding.
    EXPECT_EQ(texts[1].x, 310);
    EXPECT_EQ(texts[2].y, 25 + kLine);
    EXPECT_EQ(texts[3].text, "next");
    // The next row's box starts at 114, and its text starts after the 5 of vertical padding.
    EXPECT_EQ(texts[3].y, 114 + 5);

    const auto lines = OpsOn<LineOp>(*document_, 1);
    ASSERT_GE(lines.size(), 3u);
    // Cell lines are emitted before the row's lines, so the 2-wide left line of column 2 comes
    // first.
    EXPECT_EQ(lines[0].x1, 300);  // the cell's left line
    EXPECT_EQ(lines[0].pen.width, 2);
    EXPECT_EQ(lines[1].y1, 20);   // the row's top and bottom over its cells
    // The row's lines run from the table's x to the right edge of its last cell, which is 600.
    EXPECT_EQ(lines[1].x2, 600);
    EXPECT_EQ(lines[1].pen.colour, 0x112233u);
    EXPECT_EQ(lines[2].y1, 114);

    const TextOp nextText = OpsOn<TextOp>(*document_, 1).back();
    EXPECT_EQ(nextText.font.size, 200);
    EXPECT_EQ(nextText.colour, 0xFFu);
}

// With wrap off, the text keeps one line of 252 even though the table is 100 wide. Its clip ends
// at the table's right edge, not at the cell's 1000.
TEST_F(TableTest, CellWithoutWrapKeepsItsLineAndIsCut) {
    ASSERT_EQ(document_->AddTable(0, 0, 100, 1000, 0), 0);
    const int row = TextRow(kReportRowData, "aaaa bbbb cccc");
    ASSERT_EQ(document_->SetCellOption(kReportRowData, row, 0, kReportCellWrap, 0), 0);
    ASSERT_EQ(document_->EndTable(), 0);
    const auto texts = OpsOn<TextOp>(*document_, 1);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].lines.size(), 1u);
    EXPECT_TRUE(texts[0].clipped);
    EXPECT_EQ(texts[0].clip.Right(), 100);
}

// Refused calls return 1, or 0 where the call returns a row id.
TEST_F(TableTest, RowIdsAndRefusedCalls) {
    EXPECT_EQ(Row(kReportRowData, {100}), 0);  // no table yet
    ASSERT_EQ(document_->AddTable(0, 0, 1000, 1000, 0), 0);
    EXPECT_EQ(Row(kReportRowHeader, {100}), 1);
    EXPECT_EQ(Row(kReportRowGroup, {100, 100}), 1);
    EXPECT_EQ(Row(kReportRowHeader, {100}), 2);
    EXPECT_EQ(Row(kReportRowData, {100, 100}), 2);
    EXPECT_EQ(Row(kReportRowData, {100}), 3);

    // 257 entries, one more column than is accepted.
    const std::vector<int> many(257, 1);
    struct Call {
        const char* name;
        std::function<int()> call;
        int result;
    };
    ReportDocument& d = *document_;
    for (const Call& c : std::vector<Call>{
             {"SecondTable", [&] { return d.AddTable(0, 0, 1, 1, 0); }, 1},
             {"UnknownKind", [&] { return d.SetColumnWidths(3, 1, many.data()); }, 0},
             {"NoColumns", [&] { return d.SetColumnWidths(2, 0, many.data()); }, 0},
             {"TooManyColumns", [&] { return d.SetColumnWidths(2, 257, many.data()); }, 0},
             {"NoWidths", [&] { return d.SetColumnWidths(2, 1, nullptr); }, 0},
             {"WrongKindForId", [&] { return d.SetCellText(kReportRowData, 1, 0, "x"); }, 1},
             {"UnknownId", [&] { return d.SetRowFont(kReportRowData, 9); }, 1},
             {"ColumnOutside", [&] { return d.SetCellText(kReportRowData, 2, 2, "x"); }, 1},
             {"NegativeColumn", [&] { return d.SetCellLines(kReportRowData, 2, -1, 1); }, 1},
             {"SpanPastTheRow", [&] { return d.SpanCells(kReportRowData, 2, 1, 2); }, 1},
             {"UnknownOption", [&] { return d.SetCellOption(kReportRowData, 2, 0, 6, 0); }, 1},
             {"OtherMark", [&] { return d.MarkGroupRow(kReportRowGroup, 1, 1); }, 1},
             {"GroupBackwards", [&] { return d.GroupRows(0, 3, 2); }, 1},
             {"GroupPastTheRows", [&] { return d.GroupRows(0, 1, 4); }, 1},
             {"GroupFromZero", [&] { return d.GroupRows(0, 0, 2); }, 1},
             {"Group", [&] { return d.GroupRows(0, 1, 2); }, 0},
             {"EndTable", [&] { return d.EndTable(); }, 0},
             {"EndTableAgain", [&] { return d.EndTable(); }, 1},
             {"RowAfterTheTable", [&] { return d.SetRowLines(kReportRowData, 2, 3); }, 1},
         })
        EXPECT_EQ(c.call(), c.result) << c.name;
}

TEST_F(TableTest, OverlappingJoinsAreRefused) {
    ASSERT_EQ(document_->AddTable(0, 0, 1000, 1000, 0), 0);
    const int row = Row(kReportRowData, {10, 10, 10, 10});
    // Columns 1 and 2 are joined, with column 2 covered by column 1.
    EXPECT_EQ(document_->SpanCells(kReportRowData, row, 1, 2), 0);
    EXPECT_EQ(document_->SpanCells(kReportRowData, row, 0, 2), 1);  // would take in column 1's join
    EXPECT_EQ(document_->SpanCells(kReportRowData, row, 2, 2), 1);  // column 2 is covered
    EXPECT_EQ(document_->SpanCells(kReportRowData, row, 1, 3), 0);  // column 1's join grows
    EXPECT_EQ(document_->SpanCells(kReportRowData, row, 1, 1), 0);  // and shrinks again
    // After column 1's join shrank back to one column, column 2 is free to start its own join.
    EXPECT_EQ(document_->SpanCells(kReportRowData, row, 2, 2), 0);
}

// Extreme values are held to bounds: no overflow, and the table still ends.
TEST_F(TableTest, ExtremeValuesDoNotOverflow) {
    constexpr int kBig = std::numeric_limits<int>::max();
    constexpr int kSmall = std::numeric_limits<int>::min();
    ASSERT_EQ(document_->AddTable(kSmall, kSmall, kBig, kBig, kSmall), 0);
    document_->SetHeaderGridIndent(kBig, kBig);
    const int row = Row(kReportRowData, {kBig, kBig, kBig});
    document_->SetRowSpaceBefore(kReportRowData, row, kBig);
    document_->SetRowSpaceAfter(kReportRowData, row, kBig);
    document_->SetCellText(kReportRowData, row, 0, "text");
    document_->SetPen(kBig, 0);
    document_->SetRowLines(kReportRowData, row, 15);
    TextRow(kReportRowData, "after");
    EXPECT_EQ(document_->EndTable(), 0);

    document_->SetBrush(0, kBig);
    document_->FillRect(kBig, kBig, kBig, kBig);
    document_->DrawText("x", kSmall, kSmall, kBig, kBig, 1, 1, 1, 1);
    document_->DrawLine(kSmall, kSmall, kBig, kBig);
    const ReportPoint points[] = {{kBig, kBig}, {kSmall, kBig}, {kSmall, kSmall}};
    document_->Polygon(points, 3);
    EXPECT_GE(document_->GetPageCount(), 1);
}

TEST_F(TableTest, EndPrintingLaysOutAnOpenTable) {
    ASSERT_EQ(document_->AddTable(0, 0, 1000, 1000, 0), 0);
    TextRow(kReportRowData, "kept");
    // EndPrinting lays out the open table, so its row is drawn and no table is left for EndTable
    // to end.
    document_->EndPrinting();
    EXPECT_EQ(StringsOn(*document_, 1), std::vector<std::string>{"kept"});
    EXPECT_EQ(document_->EndTable(), 1);
}

// What a page holds, op by op, as text: equal pages give equal texts.
std::string Describe(const Page& page) {
    // Fills, lines and texts are written with every field the comparison needs, one op per line.
    // Ops of any other kind add nothing.
    std::ostringstream out;
    for (const DrawOp& op : page.ops) {
        if (const auto* fill = std::get_if<FillOp>(&op)) {
            out << "fill " << fill->box.x << ' ' << fill->box.y << ' ' << fill->box.width << ' ' << fill->box.height
                << ' ' << fill->fill << ' ' << fill->outline.width << ' ' << fill->outline.colour << '\n';
        } else if (const auto* line = std::get_if<LineOp>(&op)) {
            out << "line " << line->x1 << ' ' << line->y1 << ' ' << line->x2 << ' ' << line->y2 << ' '
                << line->pen.width << ' ' << line->pen.colour << '\n';
        } else if (const auto* text = std::get_if<TextOp>(&op)) {
            out << "text " << text->font.face << ' ' << text->font.size << ' ' << text->font.bold << ' '
                << text->colour << ' ' << text->clipped << ' ' << text->clip.x << ' ' << text->clip.y << ' '
                << text->clip.width << ' ' << text->clip.height;
            // Each placed line adds its position and text, so a line moved or lost changes the
            // description.
            for (const TextLine& placed : text->lines) out << " [" << placed.x << ' ' << placed.y << ' ' << placed.text << ']';
            out << '\n';
        }
    }
    return out.str();
}

// Random tables laid out as the flow reaches each row, and with every row
// measured first: the same pages, op for op.
TEST(TableLayoutDifferentialTest, MeasuringInTurnGivesThePagesOfMeasuringFirst) {
    // The seed is fixed, so every run builds the same 400 tables.
    std::mt19937 random(11);
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    const char* const words[] = {"Alice", "Procurement 7", "12/01/2026, 12:00", "a much longer text that wraps",
                                 "", "Review\nwith notes", "x"};
    FixedTextMeasure measure;
    int repeatedTitles = 0;
    for (int round = 0; round < 400; ++round) {
        SCOPED_TRACE(round);
        const int top = 50 + pick(200);
        // Top is 50 to 249, and the limit is 200 to 999 below the top, so some frames hold few
        // rows. Later pages start at 0 to 149.
        Table table(TableFrame{pick(50), top, 300 + pick(700), top + 200 + pick(800), pick(150)});
        table.repeatHeaders = pick(2) == 0;
        table.keepTitleWithNext = pick(3) != 0;
        table.paddingVertical = pick(10);
        table.paddingHorizontal = pick(20);
        const int columns = 1 + pick(4);
        std::vector<int> widths;
        for (int c = 0; c < columns; ++c) widths.push_back(50 + pick(300));
        const auto style = [&] {
            TextStyle text;
            text.font.size = 60 + pick(200);
            text.font.bold = pick(2) == 0;
            text.colour = static_cast<ReportColor>(pick(4) * 0x3F3F3F);
            return text;
        };
        const auto fillRow = [&](int kind, int id) {
            TableRow& row = *table.Row(kind, id);
            row.spaceBefore = pick(3) == 0 ? pick(40) : 0;
            row.spaceAfter = pick(3) == 0 ? pick(40) : 0;
            // Line flags 0 to 15 cover every mix of the four edges.
            if (pick(3) == 0) row.lines = {pick(16), {1 + pick(4), 0x112233}};
            for (TableCell& cell : row.cells) {
                cell.text = words[pick(7)];
                cell.alignment = pick(3);
                cell.wrap = pick(4) != 0;
                if (pick(4) == 0) cell.style = style();
                if (pick(5) == 0) cell.lines = {pick(16), {1 + pick(3), 0x445566}};
            }
            // The span starts at column 0 and covers 2 to `columns` columns.
            if (columns > 1 && pick(3) == 0) table.Span(kind, id, 0, 1 + pick(columns - 1));
        };
        for (int h = pick(3); h > 0; --h) fillRow(kReportRowHeader, table.AddRow(kReportRowHeader, columns, widths.data(), style()));
        for (int group = pick(6); group > 0; --group) {
            const int title = table.AddRow(kReportRowGroup, columns, widths.data(), style());
            fillRow(kReportRowGroup, title);
            // About one title in four is not a group title, so keep-with-next applies only to some
            // of them.
            table.Row(kReportRowGroup, title)->groupTitle = pick(4) != 0;
            int last = title;
            for (int r = pick(30); r > 0; --r) {
                last = table.AddRow(kReportRowData, columns, widths.data(), style());
                fillRow(kReportRowData, last);
            }
            // The continuation row follows the group's last data row and is recognisable by its
            // "(continued)" text. AddGroup then spans from the title to `last`.
            if (last > title && pick(4) != 0) {
                const int continuation = table.AddRow(kReportRowData, columns, widths.data(), style());
                fillRow(kReportRowData, continuation);
                table.Row(kReportRowData, continuation)->cells[0].text = "(continued)";
                table.AddGroup(title, last);
            }
        }
        PageStore inTurn, first;
        inTurn.EnsureCount(1);
        first.EnsureCount(1);
        // LayOutTable draws each flow row once and moves its lines away, while the measured-first
        // layout keeps them. Equal pages show that moving the lines changes nothing drawn.
        const TableLayoutResult a = LayOutTable(table, measure, inTurn, 1);
        const TableLayoutResult b = LayOutTableMeasuredFirst(table, measure, first, 1);
        ASSERT_EQ(a.status, b.status);
        ASSERT_EQ(a.lastPage, b.lastPage);
        ASSERT_EQ(inTurn.Count(), first.Count());
        int continued = 0;
        for (int page = 1; page <= first.Count(); ++page) {
            const std::string expected = Describe(*first.At(page));
            ASSERT_EQ(Describe(*inTurn.At(page)), expected) << "page " << page;
            if (expected.find("(continued)") != std::string::npos) ++continued;
        }
        // Counts rounds whose "(continued)" text appears on two or more pages.
        if (continued >= 2) ++repeatedTitles;
    }
    // Makes sure enough rounds actually repeat a continuation title for the comparison to test
    // that path.
    EXPECT_GT(repeatedTitles, 20);   // the rounds show continuation titles on several pages
}

}  // namespace
}  // namespace doc
